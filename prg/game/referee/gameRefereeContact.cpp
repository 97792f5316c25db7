// The referee's geometric tests behind the foul judgement: whether a contact
// was only incidental, whether a tackle fouled the man rather than the
// ball, who reaches the ball first after a foul, and whether the ball stays
// in play or is already on its way into the goal. All are pure queries.
#include <algorithm>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEnds.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameMatchResult.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/referee/gameRefereeRunStep.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

namespace game {

namespace {

// Answers yes-or-no questions about two players in contact and estimates, in frames, how soon a
// player can be at the ball. The contact tests compare facings, bearings and squared distances
// with the log of recent touchers. The advantage tests take the victim from the foul record, so a
// foul has to be recorded before they are asked, and they weigh the arrival frames of both sides'
// ball pairs. The last tests read the ball's position and its stored path. The constant is the
// largest 32-bit value, so a missing player loses any minimum against a real arrival time.
constexpr std::int32_t kNoArrival = 0x7FFFFFFF;

std::int32_t diff(std::uint16_t a, std::uint16_t b) { return plAngleDiff(a, b); }

bool inList(std::int32_t v, std::initializer_list<std::int32_t> list)
{
    return std::find(list.begin(), list.end(), v) != list.end();
}

// Yields 255 when there are no cursors or the side is out of range. numbered() turns that into a
// null player, because it accepts 1 to 22 only.
std::uint8_t pairEntry(int side, int which)
{
    Manager* m = Manager::current();
    if (m == nullptr || m->cursors == nullptr || side < 0 || side > 1)
        return 255;
    return m->cursors->ballPlayerPair(side)[which];
}

// Slot 0 is rejected before the compare, so a pair entry of 0 cannot match a player without a
// slot.
bool isPairFirst(const Player* p, int side) { return p != nullptr && p->st.slot != 0 && pairEntry(side, 0) == p->st.slot; }

// Folds any non-zero side to 1, which lets callers write side ^ 1 for the opponents.
int sideOf(const Player* p) { return p->st.side != 0 ? 1 : 0; }

Player* numbered(std::uint8_t n)
{
    Manager* m = Manager::current();
    return m != nullptr && n >= 1 && n <= 22 ? m->getPlayerRef(n) : nullptr;
}

// The controller is stored as a player id, while the toucher log and the ball pairs hold slots;
// the two must not be compared with each other.
bool isController(const MatchState& s, const Player* p) { return p->st.playerId == s.ballControllerId; }

// The controller as a player of side `side` (false when none or a non-player).
bool controllerOfSide(const MatchState& s, int side)
{
    std::uint8_t id = s.ballControllerId;
    const Player* c = gameGetPlayerById(&id);
    return c != nullptr && sideOf(c) == side;
}

std::uint8_t victimId(RefereeManager* rm) { return refByte(rm->foulRecord.bytes, refFoul::kVictimId); }

}  // namespace

// The run step of the arrival estimates; its divisor is kept at 1 or more.
std::int32_t gameRefereeRunStep(const Player* p)
{
    const std::int32_t a7 = p->ability(7);
    // Ability counts only above 50. With no penalties, 50 or less gives 6400 / 40 = 160, and 100
    // gives k = 100, a divisor of 30 and a step of 213.
    const std::int32_t k = a7 <= 50 ? 0 : (a7 - 50) * 100 / 50;
    const std::int32_t d = std::max<std::int32_t>(1, p->st.staminaPenalty2 - k / 10 + 40);
    // The result is held at 1 or more as well, because the arrival estimates divide by it.
    return std::max<std::int32_t>(1, (6400 - 12 * p->st.speedPenalty) / d);
}

// Looks for any claim to the ball by either man and answers false at the first one found. Only
// when none is found does the contact kind of r's motion decide.
bool RefereeManager::isIncidentalContact(Player* q, Player* r)
{
    const MatchState* s = gameMatch();
    if (s == nullptr || q == nullptr || r == nullptr)
        return false;
    const int rSide = sideOf(r);
    // 0x1900000 is 5120 squared, so this covers r leading his side's pair within 5120 units of the
    // ball.
    if (isPairFirst(r, rSide) && r->st.ballDistSq < 0x1900000)
        return false;
    if (isController(*s, q))
        return false;
    if (q->st.slot != 0 && s->gameToucherLog[0] == q->st.slot) {
        const std::uint16_t kind = Manager::current()->ball != nullptr ? Manager::current()->ball->touchKind : 0;
        if (kind == 0)
            return false;
        // These touch kinds count only while fresh: at 60 fps the touch must be under 30 frames
        // old. An older one falls through to the remaining tests.
        if (inList(kind, {1, 2, 3, 4, 5, 8, 11}) && s->gameToucherFrames[0] < gameFps() / 2)
            return false;
    }
    // The pair looked up is that of the side opposing r, and the reach is much shorter than r's:
    // 512 units, squared.
    if (isPairFirst(q, rSide ^ 1) && q->st.ballDistSq < 0x40000)
        return false;
    const std::int32_t klass = plMotionContactKind(r->anime);
    return inList(klass, {0, 1, 2, 3, 4, 13, 14});
}

// Judges r's challenge on q by three rules in turn, where the first that holds makes it a foul. A
// mode of 0 opens the trip rule and one extra way of being involved; any other mode adds a
// stricter comparison of both men's lines to the ball.
bool RefereeManager::isTackleFoul(Player* r, Player* q, std::int32_t mode)
{
    const MatchState* s = gameMatch();
    Manager* m = Manager::current();
    if (s == nullptr || m == nullptr || m->ball == nullptr || r == nullptr || q == nullptr)
        return false;
    const Ball& b = *m->ball;
    const std::int32_t fps = gameFps();
    const std::int32_t w = diff(q->st.facing, r->st.facing) / 4096;
    // A clearance that grows with the facing difference w, counted in steps of 4096. It is used
    // only for w above 6: w = 7 gives 96, so the contact point must lie at least 96 units from the
    // start of the ball path.
    const std::int64_t i = w == 0 ? 2 : 82 + 2 * w;
    const std::uint16_t aR = r->angleToPoint(b.pos[0], b.pos[2]);
    const std::uint16_t aQ = q->angleToPoint(b.pos[0], b.pos[2]);
    const float* cp = s->gameMotionContactPoint;
    const std::uint16_t c = r->angleToPoint(cp[0], cp[2]);
    const std::int32_t f = diff(r->st.facing, aQ);
    const std::int32_t g = diff(r->angleFromPlayer(r, q), aQ);
    const std::int64_t dR0 = r->distSqToPoint(b.pathX[0], b.pathZ[0]);
    const std::int64_t dQ0 = q->distSqToPoint(b.pathX[0], b.pathZ[0]);
    // Positive when r is nearer than q to the start of the ball path. It is a difference of
    // squares, not a distance.
    const std::int64_t d = dQ0 - dR0;
    const std::int64_t dRb = r->distSqToPoint(b.pos[0], b.pos[2]);
    const std::int64_t dQb = q->distSqToPoint(b.pos[0], b.pos[2]);
    const std::int64_t dRc = r->distSqToPoint(cp[0], cp[2]);
    const std::int64_t dx = static_cast<std::int64_t>(cp[0] - b.pathX[0]);
    const std::int64_t dz = static_cast<std::int64_t>(cp[2] - b.pathZ[0]);
    const std::int64_t h = dx * dx + dz * dz;

    // Ahead of the ball.
    if (f < 5376 && g < 5376 && d > 0 && dR0 < 0x190000)
        return true;

    // The challenge rule.
    const bool rIs0 = r->st.slot != 0 && s->gameToucherLog[0] == r->st.slot;
    const bool qIs0 = q->st.slot != 0 && s->gameToucherLog[0] == q->st.slot;
    const bool rIs1 = r->st.slot != 0 && s->gameToucherLog[1] == r->st.slot;
    // Involvement needs one of four things: r touched last, r touched second to last with the
    // newest touch under a tenth of a second old, r is within 64 units of the ball, or in mode 0
    // neither man touched last and r faces roughly along q's line to the ball.
    bool involved = rIs0 || (rIs1 && s->gameToucherFrames[0] < fps / 10) || dRb < 4096 ||
                    (mode == 0 && !rIs0 && !qIs0 && f < 0x6000);
    if (!involved && isPairFirst(r, sideOf(q) ^ 1)) {
        // An x of 32767 means that there is no landing point, so it must be ruled out before the
        // distance is taken.
        const bool landing = s->ballLandingPoint[0] != 32767 &&
                             r->distSqToPoint(static_cast<float>(s->ballLandingPoint[0]),
                                              static_cast<float>(s->ballLandingPoint[1])) < 0x1900000;
        involved = r->st.ballDistSq < 0x1900000 || landing;
    }
    // From here on each step can only clear the flag; nothing sets it again once it is false.
    bool challenge = involved;
    if (challenge && w > 6 && !(h >= i * i))
        challenge = false;
    if (challenge && qIs0 && inList(b.touchKind, {10, 11, 15}))
        challenge = false;
    // The same touch kinds one touch further back: q made the second newest touch. At 60 fps that
    // touch must be under 10 frames old and the newest under 30.
    if (challenge && inList(b.firstTouchKinds[1], {10, 11, 15}) && q->st.slot != 0 &&
        s->gameToucherLog[1] == q->st.slot && s->gameToucherFrames[1] < fps / 6 && s->gameToucherFrames[0] < fps / 2)
        challenge = false;
    if (challenge) {
        const std::int32_t ff = diff(q->st.facing, r->st.facing);
        // Clears the challenge when the men meet at a moderate angle, both face the contact point,
        // and the ball path starts no more than marginally farther from r than that point.
        if (ff > 0x2000 && ff < 0x5000 && diff(r->st.facing, c) < 0x5000 && diff(q->st.facing, c) < 0x5000 &&
            dR0 < dRc + 64)
            challenge = false;
    }
    if (challenge && mode != 0) {
        const bool controller = isController(*s, r);
        // q is nearer the ball on nearly the same line, so the challenge stands only if r is not
        // the controller and q is more than about 512 units from the ball.
        if (dQb < dRb && diff(r->st.facing, q->st.facing) < 0x4000 && diff(aR, aQ) < 0x1000) {
            challenge = !(controller || dQb < 0x40000);
        } else {
            // One condition out of line is enough. The first compares squares: with r 160 units
            // from the ball (25600), q must be at 51200 or more, about 226 units.
            const bool loose = dQb >= dRb + 25600 || diff(r->st.facing, q->st.facing) >= 0x3000 ||
                               diff(r->st.moveDir, q->st.moveDir) >= 10240 || diff(aQ, q->st.facing) >= 0x3000 ||
                               diff(aQ, q->st.moveDir) >= 10240 || diff(aR, r->st.facing) >= 0x3000 ||
                               diff(aR, r->st.moveDir) >= 10240;
            challenge = loose || !(controller || dQb < 0x40000);
        }
    }
    if (challenge)
        return true;

    // The trip rule.
    return mode == 0 && (w == 0 || (w == 1 && d >= 0 && d < 4096)) && dR0 < h;
}

std::int32_t RefereeManager::ballArrivalFrames(Player* p)
{
    Manager* m = Manager::current();
    const MatchState* s = gameMatch();
    if (p == nullptr || m == nullptr || s == nullptr || m->ball == nullptr)
        return kNoArrival;
    // The search runs first because the target frame, and further down the result point, are read
    // as its outcome for this player.
    p->findInterceptFrame(0x2100, 0, 0, -256);
    std::int32_t t = m->ball->targetFrame;
    // A true answer costs time here: the rest of the current motion is added, or a fixed table
    // delay when the motion has no length.
    if (gamePlayerIsFreeForAction(p)) {
        const std::int32_t length = plMotionLength(p->anime);
        if (length != 0) {
            // The floor of 0 matters because the value is cast to unsigned next, where a negative
            // remainder would become a huge wait.
            const std::int32_t left = std::max(0, length - plMotionFrame(p->anime));
            t += static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(left)));
        } else {
            t += s->clock.framesTable[10];
        }
    }
    if (p->st.action == 20)
        t += static_cast<std::int32_t>(gameScaleFrames(100));
    if (!inList(p->st.action, {2, 4, 5, 6, 8, 9, 14})) {
        const std::uint32_t step = static_cast<std::uint32_t>(gameRefereeRunStep(p));
        const float* rp = m->actors.ballResultPoint;
        const std::int32_t v = gameAngleX(static_cast<std::uint16_t>(diff(p->angleToPoint(rp[0], rp[2]), p->st.moveDir)),
                                          p->st.speed);
        // Half the steps needed to make up the missing speed are added. With v = 0 and a step of
        // 160 that is 8448 / 160 = 52, halved to 26 frames before scaling. The unsigned cast
        // relies on v being at most 8448.
        const std::uint32_t gap = static_cast<std::uint32_t>(0x2100 - v);
        t += static_cast<std::int32_t>(gameScaleFrames((gap / step) / 2));
    }
    return t;
}

namespace {

// Arrival frames of a pair entry; an empty entry never arrives.
std::int32_t arrival(RefereeManager* rm, std::uint8_t n)
{
    Player* p = numbered(n);
    return p != nullptr ? rm->ballArrivalFrames(p) : kNoArrival;
}

// Arrival frames of the asked side's two pair entries (a1, a2) and of the opponents' (o1, o2). The
// defaults make a side without players come last.
struct PairTimes {
    std::int32_t a1 = kNoArrival, a2 = kNoArrival, o1 = kNoArrival, o2 = kNoArrival;
    std::int32_t own() const { return std::min(a1, a2); }
    std::int32_t other() const { return std::min(o1, o2); }
};

PairTimes pairTimes(RefereeManager* rm, int side)
{
    PairTimes t;
    t.a1 = arrival(rm, pairEntry(side, 0));
    t.a2 = arrival(rm, pairEntry(side, 1));
    t.o1 = arrival(rm, pairEntry(side ^ 1, 0));
    t.o2 = arrival(rm, pairEntry(side ^ 1, 1));
    return t;
}

}  // namespace

bool RefereeManager::advantageTest()
{
    const MatchState* s = gameMatch();
    std::uint8_t vid = victimId(this);
    Player* v = gameGetPlayerById(&vid);
    if (s == nullptr || v == nullptr)
        return false;
    const int side = sideOf(v);
    const PairTimes t = pairTimes(this, side);
    // Widened to 64 bits so that adding the margin below to kNoArrival cannot overflow. A tie is
    // not a win for the victim's side and goes on to the later rules.
    const std::int64_t a = t.own(), o = t.other();
    if (a < o)
        return true;
    // A team mate as last toucher is enough, but the victim's own touch does not count.
    Player* last = numbered(s->gameToucherLog[0]);
    if (last != nullptr && last != v && sideOf(last) == side)
        return true;
    if (controllerOfSide(*s, side))
        return true;
    // As a last resort the victim's side may arrive later by less than the table margin, provided
    // that the other side's attack mode is non-zero and no offside delay is running.
    return gameAiAttackMode(side ^ 1) != 0 && refHalf(offsideRecord.bytes, refOffside::kDelay) == 0 &&
           a < o + s->clock.framesTable[30];
}

bool RefereeManager::lastTouchAdvantageTest()
{
    const MatchState* s = gameMatch();
    std::uint8_t vid = victimId(this);
    Player* v = gameGetPlayerById(&vid);
    Manager* m = Manager::current();
    if (s == nullptr || v == nullptr || m == nullptr || m->ball == nullptr)
        return false;
    const int side = sideOf(v);
    const PairTimes t = pairTimes(this, side);
    // The quicker man of each pair; on equal times the second entry is taken.
    Player* f = numbered(t.a1 < t.a2 ? pairEntry(side, 0) : pairEntry(side, 1));
    Player* g = numbered(t.o1 < t.o2 ? pairEntry(side ^ 1, 0) : pairEntry(side ^ 1, 1));
    // The margin grows by three per attack mode. Mode 10 reads table entry 30, while mode 11 gives
    // 33, which is past the limit for the table and is scaled directly.
    const std::uint32_t mm = 3u * gameAiAttackMode(side ^ 1);
    const std::int64_t margin = mm < 33 ? s->clock.framesTable[mm] : gameScaleFrames(mm);
    if (static_cast<std::int64_t>(t.own()) < static_cast<std::int64_t>(t.other()) + margin)
        return true;
    if (controllerOfSide(*s, side))
        return true;
    // A side without its pair cannot be judged by the last rule.
    if (f == nullptr || g == nullptr)
        return false;
    const float bx = m->ball->pos[0], bz = m->ball->pos[2];
    const std::int64_t df = f->distSqToPoint(bx, bz);
    const std::int64_t dg = g->distSqToPoint(bx, bz);
    // f must be between 85 and 640 units from the ball. The doubling applies to squares, so with f
    // at 200 units g has to be beyond about 283.
    return f->st.action != 17 && f->st.action != 20 && df > 7225 && df < 409600 && dg > 2 * df &&
           diff(f->angleToPoint(bx, bz), v->st.moveDir) <= 0x2000;
}

bool RefereeManager::ballStaysInPlay()
{
    Manager* m = Manager::current();
    const std::int32_t fps = gameFps();
    if (fps < 2)
        return true;
    if (m == nullptr || m->ball == nullptr)
        return true;
    // Looks half a second ahead, 30 frames at 60 fps, but never past the end of the stored path.
    const std::int32_t n = std::min<std::int32_t>(fps / 2, kBallPathFrames);
    for (std::int32_t i = 0; i < n; ++i) {
        // The cast drops the fraction, so an x of 13465.9 still counts as in play.
        if (std::abs(static_cast<std::int32_t>(m->ball->pathX[i])) > 13465 ||
            std::abs(static_cast<std::int32_t>(m->ball->pathZ[i])) > 8729)
            return false;
    }
    return true;
}

bool RefereeManager::ballNotDeepInOwnHalf(std::int32_t side)
{
    Manager* m = Manager::current();
    if (m == nullptr || m->ball == nullptr)
        return false;
    // Multiplying by the attack direction puts the side's own end at negative x. With direction -1
    // and the ball at 11000 the product is -11000, so the answer is false.
    return static_cast<float>(gameSideAttackDir(side)) * m->ball->pos[0] >= -10764.0f;
}

// True when the ball path leads to the goal the victim attacks and none of the 22 players, of
// either side, can reach the point where it crosses the line.
bool RefereeManager::playOnTest()
{
    Manager* m = Manager::current();
    std::uint8_t vid = victimId(this);
    Player* v = gameGetPlayerById(&vid);
    if (m == nullptr || m->ball == nullptr || v == nullptr)
        return false;
    const Ball& b = *m->ball;
    if (b.touchKind == 4 || gameBallPathGoalSide(224, 0, 0, 0) != v->st.attackDir)
        return false;
    // Index of the first path frame beyond the goal line; 223, the last one examined, stands if
    // none is.
    std::int32_t i = 223;
    for (std::int32_t k = 0; k <= 222; ++k) {
        if (std::abs(b.pathX[k]) > 13465.0f) {
            i = k;
            break;
        }
    }
    const float x = b.pathX[i], z = b.pathZ[i];
    for (std::uint32_t n = 1; n <= 22; ++n) {
        Player* p = m->getPlayerRef(n);
        if (p == nullptr)
            continue;
        std::int32_t r = i;
        if (gamePlayerIsFreeForAction(p))
            r -= 10;
        // Frames lost to getting up to speed come off the frames available. With i = 40, speed 448
        // and step 160 the loss is 8000 / 160 / 2 = 25, which leaves 15.
        r -= ((0x2100 - p->st.speed) / gameRefereeRunStep(p)) / 2;
        r = std::max(0, r);
        // A player covers 33 units per remaining frame, so 15 frames reach 495 units. With none
        // left the radius is 0 and he cannot stop the ball.
        if (static_cast<std::int64_t>(p->distSqToPoint(x, z)) < static_cast<std::int64_t>(33 * r) * (33 * r))
            return false;
    }
    return true;
}

}  // namespace game
