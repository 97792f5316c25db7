// Offside: the marks taken at every kick, the countdown started when a
// marked player plays the ball or takes part in play, the call itself and
// the offside event that stops play for an indirect free kick.
#include <cmath>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameEnds.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/system/replay/datmanReplayDataManager.h"

namespace game {

using namespace refrec;

namespace {

// Bounds every category index. Each category owns four bytes of the offside record: a 16-bit
// player mask for the latest kick and one for the kick before it.
constexpr int kCategories = 7;

// A clock without a rate counts as 60 frames a second, so spans derived from it, such as fps / 6,
// do not collapse to zero.
std::int32_t fpsOf(const Manager* m) { return m->state.clock.fps != 0 ? m->state.clock.fps : 60; }

// The i-th player (0..10) of a side.
Player* sidePlayer(const Manager* m, std::int32_t side, std::int32_t i)
{
    // Slots count from 1: side 0 holds 1 to 11 and side 1 holds 12 to 22, so side 1 with i = 0
    // gives slot 12. Callers test the result for null.
    return m->getPlayerRef(static_cast<std::uint32_t>(side * 11 + 1 + i));
}

// Active, on the pitch, able to play and not out of the match.
bool takesPart(const Player* p)
{
    if (p == nullptr || !p->isActive() || p->st.action == 255)
        return false;
    // A player without a data block counts as able to play; the exclusions apply only where there
    // is data to read.
    return p->data == nullptr || (p->data->byte(64) == 0 && p->data->byte(66) == 0 && p->data->byte(65) < 2);
}

// Ground distance: the height in element 1 is left out. The result stays squared, so the limits
// compared with it are squares too, such as 65536 for 256 units.
float distSq(const float* a, const float* b)
{
    const float dx = a[0] - b[0], dz = a[2] - b[2];
    return dx * dx + dz * dz;
}

// Turns a slot into a mask bit, 0 to 10: slots 1 and 12 both give bit 0. The slot must be from 1
// to 22, because slot 0 would give -1 and an invalid shift; callers check this first.
std::int32_t indexInSide(const Player* p) { return p->st.slot >= 12 ? p->st.slot - 12 : p->st.slot - 1; }

// Kick 0 is the latest kick and kick 1 the one before. Category 5 of kick 1 lies 4 * 5 + 2 * 1 =
// 22 bytes after the first mask.
std::uint16_t categoryMask(const RefereeManager& r, std::int32_t category, std::int32_t kick)
{
    return get16(r.offsideRecord, kCategoryMasks + 4 * static_cast<std::uint32_t>(category) + 2 * static_cast<std::uint32_t>(kick));
}

void setCategoryMask(RefereeManager& r, std::int32_t category, std::int32_t kick, std::uint32_t v)
{
    set16(r.offsideRecord, kCategoryMasks + 4 * static_cast<std::uint32_t>(category) + 2 * static_cast<std::uint32_t>(kick), v);
}

// The categories of a distance d beyond the line (in pitch units).
std::uint32_t categoriesOf(float d)
{
    // The bands overlap, so one distance can set several bits. A d of 100 sets bits 0 and 5, 200
    // sets bits 0 and 2, 800 sets bits 0 and 4, and exactly 0 sets bit 1 alone. A d of -500 sets
    // none.
    std::uint32_t c = 0;
    if (d > 0.0f)
        c |= 1u << 0;
    if (d >= -256.0f && d <= 0.0f)
        c |= 1u << 1;
    if (d > 160.0f && d <= 256.0f)
        c |= 1u << 2;
    if (d <= -768.0f)
        c |= 1u << 3;
    if (d >= 768.0f)
        c |= 1u << 4;
    if (d > 0.0f && d <= 160.0f)
        c |= 1u << 5;
    return c;
}

// The player's position against the line as the referee sees it: his
// error of perception leans one way for one team and the other way for the
// other.
bool isBeyondPerceivedLine(const RefereeManager& r, const Player* p, float line)
{
    const std::int32_t range = offsideErrorRange(r);
    std::int32_t offset = 0;
    if (range > 0) {
        const std::int32_t k = gameActorKind(p->st.playerId) == 1 ? -1 : 1;
        // The offset is counted along the attack, so its sign means the same at both ends. With a
        // line at 1000, an attack direction of 1 and a draw of 4, actor kind 1 is measured against
        // 988 and the other kind against 1012. Each call draws again, so two players at one kick
        // can meet different lines.
        offset = 3 * k * static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>(range)));
    }
    const float a = p->st.attackDir;
    // Multiplying both sides by the attack direction lets one comparison serve both ends of the
    // pitch.
    return a * p->st.pos[0] > a * (line + a * static_cast<float>(offset));
}

}  // namespace

// ------------------------------------------------------------ lines

}  // namespace game

// One pass keeps the two largest positions measured toward the side's own goal. Where that goal
// lies at positive x, players at 12000, 9000 and 10000 leave first at 12000 and second at 10000,
// and 10000 is returned. Players who do not take part are skipped, so a sent-off defender cannot
// hold the line.
float gameRefereeSideLine(game::Manager* m, std::int32_t side)
{
    // The side's second-last player toward its own goal (keeper included).
    float first = 0.0f, second = 0.0f;
    int n = 0;
    const float toward = static_cast<float>(-gameSideAttackDir(side));  // sign of the own goal's x
    for (std::int32_t i = 0; i < 11; ++i) {
        const game::Player* p = game::sidePlayer(m, side, i);
        if (!game::takesPart(p))
            continue;
        const float v = toward * p->st.pos[0];
        // The tests on n let the first two players in whatever their values are. Someone in the
        // opponents' half has a negative v, which would lose against the starting zeros.
        if (n == 0 || v > first) {
            second = first;
            first = v;
        } else if (n == 1 || v > second) {
            second = v;
        }
        ++n;
    }
    // With nobody taking part the line falls back to the goal line; with a single player, his own
    // position serves.
    if (n == 0)
        return toward * 13465.0f;
    return toward * (n == 1 ? first : second);
}

// The result is signed along the kicking side's attack and lies 64 units past the second-last
// defender. For an attack direction of -1 and a defender at -5000 it is -5064.
float gameOffsideLineFor(game::Manager* m, std::int32_t kickingSide)
{
    const std::int32_t defending = kickingSide == 1 ? 0 : 1;
    const float g = static_cast<float>(gameSideAttackDir(kickingSide));
    float c = gameRefereeSideLine(m, defending);
    // A second-last defender inside the kicking side's half pulls the line back to the halfway
    // line, since nobody is offside in his own half. For an attack direction of -1, a defender at
    // 3000 gives 0 and then -64.
    if (g * c <= 0.0f)
        c = 0.0f;
    return g * (std::fabs(c) + 64.0f);
}

namespace game {

namespace {

// The marginal lenience: a narrow offside of a side that is not ahead is
// overlooked, unless the referee's chance says otherwise.
bool overlooksMarginal(RefereeManager& r, const Manager* m, Player* p)
{
    // Category 5 covers distances above 0 and up to 160 units. It is read from the masks of kick
    // 0, so markOffsidePositions must have filled those for the present kick before it asks.
    if (!r.isOffsideCategory(p, 0, 5))
        return false;
    const std::uint8_t kind = gameActorKind(p->st.playerId) == 1 ? 1 : 0;
    const TeamManager* own = m->teams[kind];
    const TeamManager* other = m->teams[kind ^ 1];
    if (own == nullptr || other == nullptr)
        return false;
    const bool behind = own->scoreWord < other->scoreWord;
    // A side that leads gets no lenience, and a level one gets it only while the home bias flag is
    // set.
    if (!behind && !(own->scoreWord == other->scoreWord && gameHomeBiasFlag()))
        return false;
    // Parameter 19 works as the percentage of narrow cases that are still called. At 30, a draw of
    // 20 keeps the mark and a draw of 45 overlooks it.
    return !(gameMatchRandom(100) < refereeParam(r, 19));
}

void linesmanSignalsOffside(RefereeManager& r)
{
    // The sign of the stored line tells which half the call belongs to, and that picks the
    // linesman.
    const std::int32_t i = getF(r.offsideRecord, kOffsideLine) > 0.0f ? 1 : 0;
    if (r.linesmen[i] != nullptr)
        r.linesmen[i]->signal(5);
}

bool ballPlayingClass(std::int32_t c) { return c == 5 || c == 6 || (c >= 8 && c <= 13) || c == 18 || c == 19; }

bool activelyMoving(const Player* p)
{
    const std::uint8_t a = p->st.action;
    const std::uint16_t s = p->st.subState;
    // Actions 2, 3 and 11 count by themselves, while 5 and 27 depend on the sub-state as well.
    return a == 2 || a == 3 || a == 11 || (a == 5 && s == 144) || (a == 27 && s != 64 && s != 160);
}

}  // namespace

bool RefereeManager::isOffsideCategory(Player* p, std::int32_t kick, std::int32_t category)
{
    if (p == nullptr || kick < 0 || kick > 1 || category < 0 || category >= kCategories || p->st.slot < 1 ||
        p->st.slot > 22)
        return false;
    // The masks hold indexes within a side, so without this test slot 1 would answer for slot 12.
    // The range checks above also keep the shift below valid.
    if (offsideRecord.bytes[kKickSide + kick] != p->st.side)
        return false;
    return (categoryMask(*this, category, kick) >> indexInSide(p) & 1u) != 0;
}

// Records the whole side against the line first, then marks the players who are beyond it and
// ahead of the kicker. The marks are what startOffsideCountdown and watchOffside work from until
// another kick replaces them or something clears them.
void RefereeManager::markOffsidePositions(Player* kicker)
{
    // A running countdown belongs to an earlier kick, and its flagged player, line and kick data
    // must survive until the call is made or dropped.
    if (offsideDelay(*this) != 0)
        return;
    // The old marks go before the checks below, so a kick that may not be marked still ends the
    // previous offside situation.
    setOffsideMask(*this, 0);
    setOffsideDelay(*this, 0);
    Manager* m = Manager::current();
    if (m == nullptr || m->ball == nullptr || kicker == nullptr || kicker->st.side > 1)
        return;
    // May this kick be marked at all?
    if (!m->isOffsideOn() || whistleCountdown(*this) != 0 || m->state.gameToucherLog[0] != kicker->st.slot)
        return;
    // During a stoppage a kick is marked only for restart type 4, and only once that restart has
    // been taken.
    if (m->state.status.byte(MatchStatus::kStoppageActive) != 0 &&
        !(m->state.restartType == 4 && gameRestartTakenFlag()))
        return;
    const std::int32_t side = kicker->st.side;
    // The latest kick moves to the place of the previous one before it is overwritten. Side and
    // masks must move together, because isOffsideCategory matches the mask of a kick with the side
    // stored for it.
    offsideRecord.bytes[kKickSide + 1] = offsideRecord.bytes[kKickSide];
    offsideRecord.bytes[kKickSide] = static_cast<std::uint8_t>(side);
    for (int c = 0; c < kCategories; ++c) {
        setCategoryMask(*this, c, 1, categoryMask(*this, c, 0));
        setCategoryMask(*this, c, 0, 0);
    }
    const float line = gameOffsideLineFor(m, side);
    setF(offsideRecord, kOffsideLine, line);
    offsideRecord.bytes[kTouchKindAtKick] = static_cast<std::uint8_t>(m->ball->touchKind);
    for (std::int32_t i = 0; i < 11; ++i) {
        const Player* p = sidePlayer(m, side, i);
        // Positive means beyond the line in the direction of attack, at either end. A missing
        // player is stored as 0 but enters no category mask.
        const float d = p != nullptr ? (p->st.pos[0] - line) * static_cast<float>(p->st.attackDir) : 0.0f;
        setF(offsideRecord, kDistanceBeyond + 4 * static_cast<std::uint32_t>(i), d);
        if (p == nullptr)
            continue;
        const std::uint32_t cats = categoriesOf(d);
        for (int c = 0; c < kCategories; ++c)
            if (cats >> c & 1u)
                setCategoryMask(*this, c, 0, categoryMask(*this, c, 0) | (1u << i));
    }
    const float a = kicker->st.attackDir;
    bool first = true;
    for (std::int32_t i = 0; i < 11; ++i) {
        Player* p = sidePlayer(m, side, i);
        // Someone level with or behind the kicker cannot be marked, even when he is beyond the
        // line.
        if (p == nullptr || p == kicker || !takesPart(p) || !(a * p->st.pos[0] > a * kicker->st.pos[0]))
            continue;
        if (!isBeyondPerceivedLine(*this, p, line) || overlooksMarginal(*this, m, p))
            continue;
        setOffsideMask(*this, offsideMask(*this) | (1u << i));
        // The age restarts with the marks; watchOffside waits for it to reach half a second before
        // it judges involvement.
        set32(offsideRecord, kMarkAge, 0);
        offsideRecord.bytes[kKickerSlot] = kicker->st.slot;
        offsideRecord.bytes[kMarkedSide] = static_cast<std::uint8_t>(side);
        setF(offsideRecord, kKickBallX, m->ball->pos[0]);
        setF(offsideRecord, kKickBallZ, m->ball->pos[2]);
        // The newest frame the live recording holds, which the offside
        // replay looks up; none (0xFFFF) while nothing is recorded. The
        // frame before slot 0 is the ring's last.
        const std::uint32_t next = gameReplayCurrentFrame();
        set16(offsideRecord, kReplayMark,
              datmanReplayPosSize(next) != 0 ? datmanReplayPosIndex(datmanReplayPosBack(next)) : 0xFFFFu);
        // The hook runs once per kick, with the marked player of the lowest index, however many
        // are marked.
        if (first) {
            first = false;
            m->onOffsidePosition(p);
        }
    }
}

// Three outcomes: a marked player starts the countdown, an unmarked team-mate changes nothing, and
// an opponent normally wipes the marks. The first caller wins, as a running countdown refuses
// another.
bool RefereeManager::startOffsideCountdown(Player* player, std::int32_t delay)
{
    if (player == nullptr || offsideDelay(*this) != 0 || offsideMask(*this) == 0)
        return false;
    const Manager* m = Manager::current();
    if (m == nullptr)
        return false;
    // Outside phase 0 even a player of the marked side falls through to the clearing below.
    if (offsideRecord.bytes[kMarkedSide] == player->st.side && m->phase == 0) {
        // A delay of zero is refused because zero in the record stands for no countdown.
        if (player->st.slot < 1 || player->st.slot > 22 || delay <= 0 ||
            (offsideMask(*this) >> indexInSide(player) & 1u) == 0)
            return false;
        offsideRecord.bytes[kFlaggedSlot] = player->st.slot;
        setOffsideDelay(*this, static_cast<std::uint32_t>(delay));
        return true;
    }
    // An opponent's touch ends the offside situation, except while the ball carries touch kind 11,
    // when the marks stay.
    if (m->ball == nullptr || m->ball->touchKind != 11)
        setOffsideMask(*this, 0);
    return false;
}

bool RefereeManager::noteOffsideTouch(Player* player)
{
    const Manager* m = Manager::current();
    const std::int32_t fps = m != nullptr ? fpsOf(m) : 60;
    // The delay is drawn from a sixth of a second, a span of 10 at 60 frames a second. A draw of 0
    // starts nothing and leaves a marked player's marks in place.
    return startOffsideCountdown(player, static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>(fps / 6))));
}

// Takes away both the marks and the countdown, so the next kick can be marked at once. The flagged
// slot, line and kick data stay in the record.
void RefereeManager::clearOffsideWatch()
{
    setOffsideMask(*this, 0);
    setOffsideDelay(*this, 0);
}

// Spreads the marks over one mask of 22 bits in which slot n has bit n - 1. Marks 0x009 on side 1
// become 0x4800, bits 11 and 14, for slots 12 and 15.
std::uint32_t RefereeManager::flaggedPlayerMask() const
{
    const std::uint32_t side = offsideRecord.bytes[kMarkedSide] == 1 ? 1 : 0;
    return static_cast<std::uint32_t>(offsideMask(*this) & 0x7FF) << (side * 11);
}

// Looks for involvement without waiting for a reported touch. The steps run from clearest to
// weakest: an onside team-mate playing the ball cancels the marks, active involvement brings a
// short delay, and passive involvement a longer one.
bool RefereeManager::watchOffside()
{
    // The age counts calls, so this must run once per frame for the half second below to hold: 30
    // calls at 60 frames a second.
    set32(offsideRecord, kMarkAge, get32(offsideRecord, kMarkAge) + 1);
    Manager* m = Manager::current();
    if (m == nullptr || m->ball == nullptr)
        return false;
    const std::int32_t fps = fpsOf(m);
    const std::uint16_t mask = offsideMask(*this);
    if (offsideDelay(*this) != 0 || mask == 0 || get32(offsideRecord, kMarkAge) < static_cast<std::uint32_t>(fps / 2))
        return false;
    const Ball& ball = *m->ball;
    const std::uint16_t tk = ball.touchKind;
    if (!(tk == 1 || tk == 2 || tk == 3 || tk == 8))
        return false;
    const std::int32_t side = offsideRecord.bytes[kMarkedSide] == 1 ? 1 : 0;
    const std::uint8_t latest = m->state.gameToucherLog[0];
    // a. A team-mate who was onside plays the ball: the marks go.
    for (std::int32_t i = 0; i < 11; ++i) {
        const Player* p = sidePlayer(m, side, i);
        // The latest toucher is left out, since his own touch is what created the marks. The limit
        // is 512 units squared.
        if (p == nullptr || p->st.slot == latest || distSq(p->st.pos, ball.pos) >= 262144.0f)
            continue;
        if (ballPlayingClass(plMotionClassValueOf(plMotionId(p->anime))) && (mask >> i & 1u) == 0) {
            setOffsideMask(*this, 0);
            return false;
        }
    }
    // b. The defender nearest the ball within a metre.
    const Player* nearest = nullptr;
    // The starting value is also the limit, 256 units squared, so nearest stays null when no
    // defender is that close.
    float nearestSq = 65536.0f;
    for (std::int32_t i = 0; i < 11; ++i) {
        const Player* q = sidePlayer(m, side ^ 1, i);
        if (!takesPart(q))
            continue;
        const float d = distSq(q->st.pos, ball.pos);
        if (d < nearestSq) {
            nearestSq = d;
            nearest = q;
        }
    }
    const float line = getF(offsideRecord, kOffsideLine);
    const float ballHeight = -ball.pos[1];
    // c. Active involvement of a marked player.
    std::int32_t from = -1;
    // Finds the first marked player on an active move. The loop after it begins with him and goes
    // on through the marked players behind him in index; without one it is skipped.
    for (std::int32_t i = 0; i < 11 && from < 0; ++i) {
        const Player* p = sidePlayer(m, side, i);
        if ((mask >> i & 1u) != 0 && p != nullptr && activelyMoving(p))
            from = i;
    }
    for (std::int32_t i = from < 0 ? 11 : from; i < 11; ++i) {
        Player* p = sidePlayer(m, side, i);
        if ((mask >> i & 1u) == 0 || p == nullptr)
            continue;
        const float a = p->st.attackDir;
        const bool atBall = distSq(p->st.pos, ball.pos) < 65536.0f && a * ball.pos[0] > a * line;
        bool nearDefender = false;
        if (nearest != nullptr) {
            const float d = distSq(nearest->st.pos, p->st.pos);
            // Within 256 units the defender is affected in any case. Out to 1024 units the two
            // must also be moving in clearly different directions.
            nearDefender = d < 65536.0f || (d < 1048576.0f && plAngleDiff(nearest->st.moveDir, p->st.moveDir) > 0x4000);
        }
        // Height is the negated y, so a ball more than 640 units up involves nobody here.
        if (!(atBall || nearDefender) || ballHeight > 640.0f)
            continue;
        if (p->st.action == 4 && (gameMatchRandom(2) & 1u) == 0)
            continue;
        if (startOffsideCountdown(p, static_cast<std::int32_t>(gameMatchRandom(static_cast<std::uint32_t>(fps / 6))))) {
            linesmanSignalsOffside(*this);
            return true;
        }
        // Reached when the countdown was refused, for instance on a delay of 0. The other marked
        // players are not tried, and the passive check follows.
        break;
    }
    // d. Passive involvement: every player of the side going for the ball.
    const std::int32_t landX = m->state.ballLandingPoint[0];
    // A landing x of 32767 means that no landing point is known.
    const bool hasLanding = landX != 32767;
    const float landing[3] = {static_cast<float>(landX), 0.0f, static_cast<float>(m->state.ballLandingPoint[1])};
    const std::uint8_t ballPlayer = gameSideBallPlayer(static_cast<std::uint8_t>(side), 0);
    std::uint16_t maskA = 0, maskB = 0;
    float q[11] = {};
    std::int32_t chosen = -1;
    float chosenSq = 0.0f;
    for (std::int32_t i = 0; i < 11; ++i) {
        const Player* p = sidePlayer(m, side, i);
        if (p == nullptr)
            continue;
        const bool marked = (mask >> i & 1u) != 0;
        // An unmarked player is free to go. A marked one is not while in action 7, or while
        // somebody else is named as the side's ball player; 0 and 255 name nobody.
        const bool free = !marked || (p->st.action != 7 && (p->st.slot == ballPlayer || ballPlayer == 0 || ballPlayer == 255));
        const float r = p->st.speed < 4353 ? 640.0f : 2560.0f;
        bool involved = activelyMoving(p) || p->st.action == 14;
        // The limit is twice r, squared: 1280 units for a slow player and 5120 for a fast one.
        if (!involved && free && hasLanding && distSq(p->st.pos, landing) < 4.0f * r * r)
            involved = true;
        if (involved)
            maskA = static_cast<std::uint16_t>(maskA | (1u << i));
        const bool goes = free && (involved || (!hasLanding && distSq(p->st.pos, ball.pos) < r * r &&
                                                m->state.ballControllerId != p->st.playerId));
        if (!goes)
            continue;
        const float target[3] = {p->st.targetX, 0.0f, p->st.targetZ};
        // Kept for step e, which drops players more than 1280 units from their target when several
        // are going.
        q[i] = distSq(p->st.pos, target);
        const std::uint16_t toTarget = p->angleToPoint(target[0], target[2]);
        // Someone whose movement points away from his target is not going for the ball if the
        // target is at least 640 units off. From 1280 units the movement alone decides; nearer
        // than that he must face away as well.
        const bool away = plAngleDiff(toTarget, p->st.moveDir) > 0x2fff && q[i] > 409599.0f && !involved &&
                          (q[i] > 1638399.0f || plAngleDiff(toTarget, p->st.facing) > 0x2fff);
        if (away)
            continue;
        maskB = static_cast<std::uint16_t>(maskB | (1u << i));
        const float d = distSq(p->st.pos, ball.pos);
        if (chosen < 0 || d < chosenSq) {
            chosen = i;
            chosenSq = d;
        }
    }
    // e. With several going, the far ones other than the nearest drop out.
    if ((maskB & (maskB - 1)) != 0)
        for (std::int32_t i = 0; i < 11; ++i)
            if ((maskB >> i & 1u) != 0 && i != chosen && q[i] > 1638400.0f)
                maskB = static_cast<std::uint16_t>(maskB & ~(1u << i));
    // f. Exactly the marked players go for the ball.
    if (maskB == mask && chosen >= 0) {
        // At 60 frames a second the draw is taken from 60 after touch kinds 2 and 3 and from 30
        // otherwise, on top of a fixed 50. A draw of 20 gives 70 frames, leaving time for an
        // onside team-mate or an opponent to settle the matter.
        const std::uint32_t span = static_cast<std::uint32_t>((tk == 2 || tk == 3) ? fps : fps / 2);
        const std::int32_t delay = static_cast<std::int32_t>(gameMatchRandom(span)) + 5 * fps / 6;
        if (startOffsideCountdown(sidePlayer(m, side, chosen), delay)) {
            linesmanSignalsOffside(*this);
            return true;
        }
    }
    return false;
}

namespace {

// In a network match only the judging machine posts, so that one decision goes out instead of one
// per machine.
bool mayPostJudgement(const Manager* m) { return m->network == 0 || m->netJudge != 0; }

float clampf(float v, float limit)
{
    // A NaN would pass both comparisons below unchanged, so it is caught first.
    if (!std::isfinite(v))
        return 0.0f;
    return v < -limit ? -limit : (v > limit ? limit : v);
}

// The offside judgement request (game event 19, sub-kind 1).
bool postOffsideJudgement(const RefereeManager& r, Manager* m, const Player* f)
{
    if (!mayPostJudgement(m))
        return false;
    gameEventJudgeRequest q;
    gameEventBuildHeader(&q, m->localPeer, 19);
    q.tag = 3;
    q.subKind = 1;
    // The place combines the line's x with the flagged player's z, so play restarts on the line
    // and not where he stands.
    q.place.pos[0] = clampf(getF(r.offsideRecord, kOffsideLine), 13337.0f);
    q.place.pos[1] = f->st.pos[1];
    q.place.pos[2] = clampf(f->st.pos[2], 8601.0f);
    q.place.a = f->st.playerId;
    // The first slot of the opposing side: 12 against side 0 and 1 against side 1.
    const Player* keeper = m->getPlayerRef(f->st.side == 0 ? 12 : 1);
    q.place.b = keeper != nullptr ? keeper->st.playerId : gameNoneId;
    // The latest toucher is in the low byte and the one before him in the high byte: 9 and 14 pack
    // to 0x0E09. gameOnOffsideEvent unpacks the same order.
    q.place.word = static_cast<std::uint16_t>(m->state.gameToucherLog[0] | (m->state.gameToucherLog[1] << 8));
    q.place.c = r.offsideRecord.bytes[kFlaggedSlot];
    q.place.d = r.offsideRecord.bytes[kKickerSlot];
    q.place.f[0] = getF(r.offsideRecord, kKickBallX);
    q.place.f[1] = getF(r.offsideRecord, kKickBallZ);
    gameEventPost(q);
    return true;
}

}  // namespace

// Runs the watch first, so a countdown begun in this step also loses its first frame in it.
// Returns true only in the step in which the judgement is posted.
bool RefereeManager::stepOffside()
{
    watchOffside();
    if (offsideDelay(*this) == 0)
        return false;
    Manager* m = Manager::current();
    if (m == nullptr || m->ball == nullptr)
        return false;
    const std::uint8_t flagged = offsideRecord.bytes[kFlaggedSlot];
    Player* f = (flagged >= 1 && flagged <= 22) ? m->getPlayerRef(flagged) : nullptr;
    // A countdown without a usable player has to be dropped, or it would go on blocking new marks.
    if (f == nullptr) {
        setOffsideDelay(*this, 0);
        return false;
    }
    const Ball& ball = *m->ball;
    const bool moves = std::fabs(f->st.pos[0] - ball.pos[0]) < 2816.0f;
    auto otherSide = [&](const Player* p) { return p != nullptr && p->st.side != f->st.side; };
    std::uint8_t controller = m->state.ballControllerId;
    const Player* c = gameIsPlayerId(&controller) ? gameGetPlayerById(&controller) : nullptr;
    const std::uint8_t latest = m->state.gameToucherLog[0];
    const Player* toucher = (latest >= 1 && latest <= 22) ? m->getPlayerRef(latest) : nullptr;
    const std::uint16_t tk = ball.touchKind;
    // The call lapses once the other side has the ball: by control, by a latest touch of one of
    // these kinds, or with a keeper holding it.
    if ((c != nullptr && c != f && otherSide(c)) ||
        ((tk == 1 || tk == 2 || tk == 5 || tk == 8) && otherSide(toucher)) ||
        m->state.status.byte(MatchStatus::kKeeperHolds) != 0) {
        setOffsideDelay(*this, 0);
        return false;
    }
    // While the flagged player is 2816 units or more from the ball along the pitch, the countdown
    // stands still instead of running out.
    if (!moves)
        return false;
    setOffsideDelay(*this, offsideDelay(*this) - 1u);
    if (offsideDelay(*this) != 0)
        return false;
    return postOffsideJudgement(*this, m, f);
}

}  // namespace game

// Makes the call at once for a flagged player, whatever the countdown says. It leaves the
// countdown alone, so the caller must clear it after a success.
bool gamePostOffsideJudgement(game::Manager* m)
{
    if (m == nullptr || m->referees == nullptr)
        return false;
    const std::uint8_t flagged = m->referees->offsideRecord.bytes[game::refrec::kFlaggedSlot];
    const game::Player* f = (flagged >= 1 && flagged <= 22) ? m->getPlayerRef(flagged) : nullptr;
    return f != nullptr && game::postOffsideJudgement(*m->referees, m, f);
}

void gameOnOffsideEvent(game::Manager* m, gameEventRequest* r)
{
    if (r == nullptr)
        return;
    // Set before the checks, so even a request that cannot be used counts as handled.
    r->handled = 1;
    auto* q = dynamic_cast<gameEventPlaceRequest*>(r);
    if (m == nullptr || q == nullptr || m->referees == nullptr)
        return;
    using namespace game::refrec;
    game::MatchState& s = m->state;
    game::RefereeManager& ref = *m->referees;
    const gameEventPlaceBlock& b = q->block;
    // The block may come from a peer: slots and floats are kept in range.
    auto slot = [](std::uint32_t v) { return static_cast<std::uint8_t>(v <= 22 ? v : 0); };
    s.gameToucherLog[0] = slot(b.word & 0xFF);
    s.gameToucherLog[1] = slot(b.word >> 8);
    s.status.setByte(game::outplay::kOutToucher, s.gameToucherLog[0]);
    s.status.setByte(game::MatchStatus::kRestartTakers, b.a);
    s.status.setByte(game::MatchStatus::kRestartTakers + 1, b.b);
    const float x = game::clampf(b.pos[0], 13337.0f);
    setF(ref.offsideRecord, kOffsideLine, x);
    s.stoppageSpot[0] = x;
    s.stoppageSpot[1] = game::clampf(b.pos[1], 2000.0f);
    s.stoppageSpot[2] = game::clampf(b.pos[2], 8601.0f);
    ref.offsideRecord.bytes[kFlaggedSlot] = slot(b.c);
    ref.offsideRecord.bytes[kKickerSlot] = slot(b.d);
    setF(ref.offsideRecord, kKickBallX, game::clampf(b.f[0], 14000.0f));
    setF(ref.offsideRecord, kKickBallZ, game::clampf(b.f[1], 9000.0f));
    // A quarter of a second, 15 frames at 60 a second.
    s.restartWait = static_cast<std::uint32_t>(game::fpsOf(m) / 4);
    // Comes after the spot, the takers and the wait are stored, so the stoppage is decided on a
    // complete state.
    gameDecideStoppage(m, 5);
    m->onDeadBall();
}

namespace game {

// The shared replay data's current frame word: the position word of the
// slot the live recording writes next (0 without a recording).
std::uint32_t gameReplayCurrentFrame()
{
    const datmanReplayDataManager* store = datmanReplayManager();
    return store != nullptr && store->currentRing != nullptr ? store->currentRing->next : 0;
}

}  // namespace game
