// The chase questions the neutral and running handlers ask every frame
// after the ball-contact decision: whether the player goes after the ball
// again against the opposing chaser (tryGoForBall), and the side's re-check
// of who chases (updateBallChase) with its hand-over to a team-mate.
// The ball-play handlers know the three as situation steps G, C and H.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "zq/zqUnbuilt.h"

namespace game {

namespace {

// Decides for a single player whether to go for the ball again, and settles which two players of
// his side are its ball players. Each judgement rests on meeting points, and these pass through
// one shared work point in the manager: planning for another player overwrites it, so the code
// saves this player's own point first and puts it back afterwards. The chase re-check weighs him
// against the opposing ball players and his nearest team-mate, then asks handOverJudge. A refusal
// leads to sendSupport; an approval rewrites the pair and gives the team-mate a new action.
// Squared distances and frame counts are passed along side by side.
constexpr std::int32_t kPathFrames = static_cast<std::int32_t>(kBallPathFrames);

// The result may be 0 or run past the ball path, so callers that index the path cap it at
// kPathFrames - 1 and callers that divide by it raise it to at least 1.
std::int32_t F(std::int32_t n) { return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n))); }

// Slots 1 to 11 are side 0 and 12 to 22 side 1. Slot 0 also answers 0, so a caller that needs a
// real player has to test the slot itself.
std::uint8_t sideOf(const Player& p) { return p.st.slot > 11 ? 1 : 0; }

bool isSlot(std::uint32_t s) { return s >= 1 && s <= 22; }

bool someoneHoldsBall()
{
    // A controller id of 0xFF means nobody has the ball. The answer does not say which side has
    // it; callers combine it with isOffBall() for that.
    const MatchState* s = gameMatch();
    return s != nullptr && s->ballControllerId != 0xFF && gameActorKind(s->ballControllerId) <= 1;
}

std::uint16_t touchState()
{
    const Ball* b = plact::ball();
    return b != nullptr ? b->touchKind : 0;
}

std::int32_t skillLevel(const Player& p)
{
    // The level belongs to the team, not to the player. Without a team it is 0, which passes the
    // "below 4" and "3 or less" tests but fails the "equals 1" test.
    const gameAiTeam* t = gameAiTeamOf(sideOf(p));
    return t != nullptr ? t->comLevel : 0;
}

// The test for slot 0 keeps a player without a slot from matching a holder slot of 0.
bool isLastToucher(const Player& p) { return p.st.slot != 0 && p.st.slot == plact::holderSlot(); }

// The ball lies in the player's own half.
bool ballInOwnHalf(const Player& p)
{
    const Ball* b = plact::ball();
    // Multiplying by attackDir makes one test serve both sides: with attackDir -1 and the ball at
    // x = 500 the product is -500, so the ball is in his half. A ball exactly on the halfway line
    // is not.
    return b != nullptr && b->pos[0] * static_cast<float>(p.st.attackDir) < 0.0f;
}

// The result is squared, and so are the limits it is compared with: 102400 is 320, 262144 is 512
// and 589824 is 768 units.
std::int32_t roundedDistSqTo(const Player& p, std::uint8_t slot)
{
    return static_cast<std::int32_t>(std::lround(p.st.distSqTo[slot]));
}

// The manager's work point, saved and put back.
struct WorkPoint {
    float v[3] = {};
    static float* live()
    {
        Manager* m = Manager::current();
        static float none[3] = {};
        // Without a manager, reads and writes go to one static array, so callers need no null
        // test.
        return m != nullptr ? m->actors.ballResultPoint : none;
    }
    void save()
    {
        for (int i = 0; i < 3; ++i)
            v[i] = live()[i];
    }
    // The saved copy is left as it is, so restore() can be called again after each new plan.
    void restore() const
    {
        for (int i = 0; i < 3; ++i)
            live()[i] = v[i];
    }
};

// Another player's meeting point with the ball as the asker sees it: his
// shared target when fresh, else a plan made now. Leaves the point in the
// work point and answers the frame.
std::int32_t targetOf(Player& x, Player& asker)
{
    if (!x.getBallTarget(&asker)) {
        // The plan uses x's speed but the asker's reach, so both players' points are judged at the
        // height the asker can play.
        x.findInterceptFrame(x.st.speed, 0, 192, plact::reachLevel(asker, 420) + 1);
        if (x.st.action == 7)
            x.storeBallTarget();
    }
    // The frame is a single field on the ball, not one for each player. Read it straight after the
    // plan it belongs to, before planning for anyone else.
    const Ball* b = plact::ball();
    return b != nullptr ? b->targetFrame : 223;
}

std::int32_t distSqToWork(const Player& x)
{
    // Measures to whatever point was planned last, so call it directly after targetOf() for the
    // same player and before any restore().
    const float* w = WorkPoint::live();
    return x.distSqToPoint(w[0], w[2]);
}

void setPair(std::uint8_t side, int which, std::uint8_t slot)
{
    // Quietly does nothing without a manager or cursors, so code that depends on the pair reads it
    // again instead of assuming the write took place. The index is not checked and must be 0 or 1.
    Manager* m = Manager::current();
    if (m == nullptr || m->cursors == nullptr || side > 1)
        return;
    m->cursors->ballPlayerPair(side)[which] = slot;
}

}  // namespace

// ------------------------------------------------------------ small queries

std::int32_t Player::opponentLeadRef()
{
    const std::uint8_t other = sideOf(*this) ^ 1;
    const std::uint8_t first = gameSideBallPlayer(other, 0);
    Player* o = isSlot(first) ? plact::playerAt(first) : nullptr;
    // The first opposing ball player is passed over when he is absent, in action 16 or not in an
    // active action. The second is then taken without the last two tests, and 0 means there is
    // neither.
    if (o == nullptr || o->st.action == 16 || !plIsActiveAction(o)) {
        const std::uint8_t second = gameSideBallPlayer(other, 1);
        o = isSlot(second) ? plact::playerAt(second) : nullptr;
    }
    return o != nullptr ? o->st.slot : 0;
}

void Player::postTargetPoint(float x, float z)
{
    if (!isSyncOwner())
        return;
    // Keeps the target within fixed limits on both axes: an x of 14000 is stored as 13449.
    st.targetX = std::clamp(x, -13449.0f, 13449.0f);
    st.targetZ = std::clamp(z, -8713.0f, 8713.0f);
}

bool Player::isAvailableForChase(std::int32_t)
{
    // Some actions leave the player free only in their early stages: action 4 in sub-states 0 to
    // 3, action 10 in 0 and 1. Actions not listed depend on isBusy(). The argument is not used.
    switch (st.action) {
    case 4:
        return st.subState < 4;
    case 10: case 36: case 37:
        return st.subState < 2;
    case 15: case 67:
        return true;
    case 38: case 40:
        return false;
    default:
        return !isBusy();
    }
}

bool Player::mayLeaveChase(float, std::int32_t a, std::int32_t b)
{
    // The two integers are arrival frames: updateBallChase passes the team-mate's own and the
    // opposing chaser's. They matter only in actions 22 and 23, where a player under control is
    // released only if he arrives no later than the opponent.
    const MatchState* s = gameMatch();
    switch (st.action) {
    case 5: case 6: case 15:
        return false;
    case 19: case 25:
        // Without the ball he is free at once; with it he falls through to the cursor test below.
        if (s == nullptr || s->ballControllerId != st.playerId)
            return true;
        [[fallthrough]];
    case 1: case 3:
        return !gameIsCursorPlayer(this);
    case 22: case 23:
        return st.controlKind != 0 ? a <= b : true;
    case 27:
        return st.subState == 64;
    case 67: case 69: case 130: case 157:
        return true;
    default:
        if (!isBusy())
            return true;
        {
            // A busy player is still released if he is in one of these two motions and it has
            // reached its release frame.
            const std::int32_t m = plMotionId(anime);
            return (m == 803 || m == 804) && plMotionFrame(anime) >= plMotionRelease(anime);
        }
    }
}

// ------------------------------------------------------------ going for the ball again

bool Player::tryGoForBall()
{
    const Ball* b = plact::ball();
    if (b == nullptr || st.slot == 0)
        return false;
    // The player's own meeting point must already be in the work point when this is called; it is
    // read here, not planned. Up to the opponent's plan below nothing overwrites it, so the early
    // exits need no restore, while each exit after that plan puts it back.
    WorkPoint mine;
    mine.save();
    const float px = mine.v[0], pz = mine.v[2];
    const std::int32_t w = distSqToPoint(px, pz);
    const std::uint16_t touch = b->touchKind;
    const bool holds = someoneHoldsBall();
    const bool ownSideLast = !isOffBall();
    const float K = st.kickClock;

    // updateBallChase sets this count on a player who has just handed the chase over, so he cannot
    // take it straight back while it is nonzero.
    if (st.countF != 0)
        return false;
    // Angle differences run from 0 to 128, half a circle. At 112 or more the ball runs almost
    // straight back along his line to it, so it comes to him anyway.
    if (ownSideLast && touch == 1 && plAngleDiff8(b->dir, st.ballAngle) >= 112)
        return false;
    if (w > 147456 && b->landingMarkerOn != 0)
        return false;
    if (isLastToucher(*this) && st.speed < 4352) {
        if (st.ballDist < 384 && b->speed < 3584)
            return false;
        if (touch == 5)
            return false;
    }
    if (st.controlKind == 1 && skillLevel(*this) == 1)
        return false;
    if (!isLastToucher(*this) && !holds && K <= static_cast<float>(F(20)))
        return false;
    if (ownSideLast) {
        if (holds || b->landingMarkerOn != 0)
            return false;
        // For these touches by his own side, a meeting point more than 384 away (147456 squared)
        // is worth a run only in his own half. A fast ball must also be heading within 32/256, or
        // 45 degrees, of his way to the point.
        const bool listed = (touch >= 1 && touch <= 6) || touch == 8 || touch == 9 || touch == 15;
        if (listed && w > 147456) {
            if (!ballInOwnHalf(*this))
                return false;
            if (b->speed >= 4096 && plAngleDiff8(b->dir, angleToPoint(px, pz)) > 32)
                return false;
        }
    }

    // 8-9: the opposing chaser and his meeting point.
    Player* o = plact::playerAt(static_cast<std::uint32_t>(opponentLeadRef()));
    if (o == nullptr)
        return false;
    // From here on the work point holds the opponent's meeting point, so this player's own is used
    // through px and pz.
    if (!o->getBallTarget(this)) {
        o->findInterceptFrame(o->st.speed, 0, 192, plact::reachLevel(*this, 420) + 1);
        if (o->st.action == 7)
            o->storeBallTarget();
    }
    const float* op = WorkPoint::live();
    const float ox = op[0], oz = op[2];

    // 10-12: who is nearer his point, measured from the ball.
    std::int64_t d = gameBallDistSqToPoint(static_cast<std::int32_t>(px), static_cast<std::int32_t>(pz));
    // A held ball adds 1024 squared to his side of the comparison only, so he needs a clear lead
    // over the opponent's point to go.
    if (holds)
        d += 1048576;
    const std::int64_t e = gameBallDistSqToPoint(static_cast<std::int32_t>(ox), static_cast<std::int32_t>(oz));
    const std::uint16_t g = angleToPoint(px, pz);
    // The free-ball limit is 1024 units. With a held ball the limit is 4194304 after the addition:
    // a raw 2000000 becomes 3048576 and passes, provided the opponent's e is at least as large.
    const bool ahead = (d < 1048576 || (holds && d < 4194304)) && d <= e;
    if (!ahead) {
        // A second way to qualify when he is not ahead: running fast within 320 of a moving
        // opponent, about as near the ball, in a similar direction and with the opponent roughly
        // on his way to the point.
        const bool alongside = st.speed > 5888 && roundedDistSqTo(*this, o->st.slot) <= 102400 && o->st.speed > 3200 &&
                               st.ballDist < o->st.ballDist + 64 && plAngleDiff8(st.moveDir, o->st.moveDir) <= 48 &&
                               plAngleDiff8(st.angleTo[o->st.slot], g) <= 80;
        if (!alongside) {
            mine.restore();
            return false;
        }
    }

    // 13: the second ball player gives way to the first when that one is nearer.
    const std::uint8_t side = sideOf(*this);
    Player* x = o;
    Player* f = nullptr;
    const bool second = st.slot == gameSideBallPlayer(side, 1);
    if (second) {
        f = plact::playerAt(gameSideBallPlayer(side, 0));
        if (f != nullptr && f != this && d > distSqToWork(*f)) {
            mine.restore();
            return false;
        }
        // For the second ball player the later ball-distance test is made against his own side's
        // first player instead of the opponent.
        if (f != nullptr)
            x = f;
    }

    if (st.action == 15 || st.action == 67) {
        // 14: the pressing player gets nearer: he and the first swap.
        st.workByteD = static_cast<std::uint8_t>(st.workByteD + 2);
        // The swap needs him nearer the ball than the first player. Beyond 512 from the ball the
        // two must be within 512 of each other, and beyond 320 the first player must stand well
        // off his line to the ball, by 80/256 or more.
        if (second && f != nullptr && st.ballDist < f->st.ballDist &&
            (st.ballDist < 512 || roundedDistSqTo(*this, f->st.slot) <= 262144) &&
            (st.ballDist < 320 || plAngleDiff8(st.angleTo[f->st.slot], st.ballAngle) >= 80)) {
            setPair(side, 1, f->st.slot);
            setPair(side, 0, st.slot);
        }
    } else if (!holds && st.ballDist < x->st.ballDist) {
        // 15.
        setAction(27, 0);
        // The saved point is posted because the work point still holds the opponent's.
        postTargetPoint(px, pz);
        st.actionWork[7] = 255;
        postSyncEvent(3);
    } else {
        setAction(15, 0);
        postSyncEvent(3);
    }
    mine.restore();
    return true;
}

// ------------------------------------------------------------ the chase re-check

bool Player::updateBallChase()
{
    // Returns false only when the player has just given his place to a team-mate, either as second
    // at a dropping ball or after the main check. Every other exit, including those where nothing
    // could be judged, returns true.
    Manager* m = Manager::current();
    Ball* b = m != nullptr ? m->ball : nullptr;
    const MatchState* s = gameMatch();
    if (b == nullptr || s == nullptr || !isSlot(st.slot))
        return true;

    // 1-2: once a frame, in play.
    if ((st.frameFlags & 0x40000u) != 0)
        return true;
    // The mark is set before the remaining tests, so a later call finds it and returns at once
    // even if this one stopped early.
    st.frameFlags |= 0x40000u;
    if (!gameIsPlayOn())
        return true;
    if (s->status.byte(MatchStatus::kKeeperHolds) != 0 && b->state != 0)
        return true;

    const std::uint16_t touch = b->touchKind;
    const bool ownSideLast = !isOffBall();
    const bool holds = someoneHoldsBall();
    CursorManager* cm = m->cursors;
    const std::uint8_t side = sideOf(*this);

    // 3: how far a person steers this chase.
    std::int32_t h = 0;
    if (st.controlKind == 1 && touch != 1 && (touch != 3 || !ownSideLast)) {
        h = 1;
    } else if (cm != nullptr) {
        const Player* keeper = plact::playerAt(side == 0 ? 1 : 12);
        const std::int32_t mine = cm->cursorIndexOf(this);
        // Index 255 means no cursor. Here the goalkeeper shares this player's cursor and is run by
        // a person, which gives the middle case 2; later code treats 2 as reason enough to keep
        // the team-mate in second place.
        if (keeper != nullptr && mine != 255 && cm->cursorIndexOf(keeper) == mine && cm->isHumanPlayer(keeper))
            h = 2;
    }
    {
        std::int32_t i = F(128);
        if (i > kPathFrames - 1)
            i = kPathFrames - 1;
        // This test comes last and can turn a 2 into a 1. It holds back when the path has the ball
        // at -13337 or beyond, counted along his attack direction, so behind his own end.
        if (b->pathX[i] * static_cast<float>(st.attackDir) > -13337.0f && cm != nullptr && cm->isCursorActive(this) &&
            (st.controlKind == 1 || !holds || ownSideLast))
            h = 1;
    }

    // 4: a ball his side played that runs away from him.
    const bool landing = b->landingMarkerOn != 0;
    // Since the condition also requires ownSideLast, the part for touch 3 comes down to touch 3
    // with the landing marker on.
    if ((touch == 2 || touch == 6 || (touch == 3 && !(ownSideLast && !landing))) && ownSideLast &&
        plAngleDiff8(b->dir, st.ballAngle) >= 64)
        return true;

    // 5: his own meeting point and frame.
    getBallTarget(this);
    WorkPoint mine;
    mine.save();
    std::int32_t t = b->targetFrame;
    if (st.controlKind != 0 && skillLevel(*this) < 4 && st.topSpeed > 0) {
        const float speedScale = 256.0f * static_cast<float>(gameFps()) / 60.0f;
        // Frames needed to run to the point at top speed. At 60 frames a second the scale is 256,
        // so 1024 units at top speed 6400 take 40 frames; a planned frame of 30 is then raised to
        // 40. The frame is only ever raised, and the test of topSpeed above guards the division.
        const auto run = static_cast<std::int32_t>(std::sqrt(distSqToPointF(mine.v[0], mine.v[2])) * speedScale /
                                                   static_cast<float>(st.topSpeed));
        if (run > t)
            t = run;
    }

    // 6.
    if (b->stateFlags != 0)
        return true;
    if (ownSideLast && b->speed > 10240 && touch == 4 && st.action != 22 && st.action != 27)
        return true;

    // 7: who goes on.
    const std::uint8_t first = gameSideBallPlayer(side, 0), secondSlot = gameSideBallPlayer(side, 1);
    const bool keeper = st.slot == 1 || st.slot == 12;
    // The pair can name one player twice; he then counts as the first and goes on to the main
    // check.
    if (st.slot == secondSlot && st.slot != first) {
        // 8: the second ball player's re-check at a dropping ball.
        const std::int32_t f8 = std::max(F(8), 1);
        const std::int32_t counter = plShared().frameCounter;
        // Spreads the work over frames: with f8 at 8, slot 10 is judged only when the counter
        // leaves remainder 2.
        if (st.slot % f8 != counter % f8 || st.kickClock <= static_cast<float>(F(24)) || !landing)
            return true;
        const float lx = b->landingPoint[0], lz = b->landingPoint[2];
        float* wp = WorkPoint::live();
        // The landing point replaces his own in the work point while the candidates' frames are
        // taken, so they are judged for the same spot. The restore after the loops puts his own
        // back.
        wp[0] = lx;
        wp[2] = lz;
        const std::int32_t own = keeperBallFrame();
        Player* best = nullptr;
        std::int32_t bestFrame = 0;
        float bestD = 0.0f, nextD = 0.0f;
        Player* next = nullptr;
        // Starts at slot 2 or 13, leaving out slots 1 and 12, the goalkeepers.
        const std::uint32_t from = side == 0 ? 2 : 13;
        for (std::uint32_t n = from; n < from + 10; ++n) {
            Player* q = plact::playerAt(n);
            if (q == nullptr || q == this || q->st.active == 0 || q->st.action == 53 || q->st.action == 255)
                continue;
            // This player is himself the second and was skipped above, so what remains are
            // team-mates in action 7 or 21 who are not the first ball player.
            if (q->st.slot != secondSlot && ((q->st.action != 7 && q->st.action != 21) || q->st.slot == first))
                continue;
            // Candidates are measured from where 16 steps of their present velocity would take
            // them, which favours those already running towards the landing point.
            const float dx = q->st.pos[0] + 16.0f * q->st.vel[0] - lx;
            const float dz = q->st.pos[2] + 16.0f * q->st.vel[2] - lz;
            const float c = dx * dx + dz * dz;
            // Keeps the two nearest in one pass. A new best pushes the old one down to next, and
            // on a tie the later slot wins.
            if (best == nullptr || c <= bestD) {
                next = best;
                nextD = bestD;
                best = q;
                bestD = c;
            } else if (next == nullptr || c <= nextD) {
                next = q;
                nextD = c;
            }
        }
        Player* pick = nullptr;
        for (Player* q : {best, next}) {
            if (q == nullptr)
                continue;
            const std::int32_t fr = q->keeperBallFrame();
            if (pick == nullptr || fr < bestFrame) {
                pick = q;
                bestFrame = fr;
            }
        }
        mine.restore();
        // The pick must arrive sooner than this player, or at most F(8) frames later if he already
        // faces the ball. With own at 40 and F(8) at 8, a frame of 48 still passes for a player
        // facing it.
        if (pick != nullptr && !pick->isLocked() &&
            (bestFrame < own || (bestFrame <= own + F(8) && plAngleDiff8(pick->st.ballAngle, pick->st.facing) <= 32))) {
            setPair(side, 1, pick->st.slot);
            pick->setAction(27, 0);
            pick->postSyncEvent(66);
            return false;
        }
        return true;
    }
    // A goalkeeper goes on only if he has a cursor; an outfield player only if he is the first
    // ball player.
    if (keeper ? (cm == nullptr || cm->cursorIndexOf(this) == 255) : st.slot != first)
        return true;

    // 9: staggered.
    {
        const std::int32_t counter = plShared().frameCounter;
        const bool middle = std::fabs(st.pos[0]) <= 8752.0f && st.kickClock > static_cast<float>(F(16));
        // Away from the ends and once kickClock is past F(16), the check runs half as often,
        // spaced by F(8) instead of F(4). Each slot again waits for its own remainder.
        const std::int32_t k = std::max(F(middle ? 8 : 4), 1);
        if (st.slot % k != counter % k)
            return true;
    }

    // 10: the main check against the opposing chaser and the nearest team-mate.
    const std::int32_t dP = distSqToPoint(mine.v[0], mine.v[2]);
    const std::uint8_t other = side ^ 1;
    Player* o = nullptr;
    std::int32_t tO = 223, dO = 0;
    for (int which = 0; which < 2; ++which) {
        Player* c = plact::playerAt(gameSideBallPlayer(other, which));
        if (c == nullptr)
            continue;
        // The order matters: targetOf() leaves c's point in the work point and distSqToWork() then
        // measures to it. The player with the earliest frame is kept, and a tie stays with the
        // first ball player.
        const std::int32_t fr = targetOf(*c, *this);
        std::int32_t dc = distSqToWork(*c);
        // An opponent in action 16 counts as farther off, by 512 squared. His frame, which decides
        // the choice between the two, is not changed.
        if (c->st.action == 16)
            dc += 262144;
        if (o == nullptr || fr < tO) {
            o = c;
            tO = fr;
            dO = dc;
        }
    }
    Player* T = nullptr;
    float bestT = 0.0f;
    // The nearest team-mate to this player's own point. Unlike the search at a dropping ball, this
    // one includes the goalkeeper.
    for (std::uint32_t n = side == 0 ? 1u : 12u; n < (side == 0 ? 12u : 23u); ++n) {
        Player* q = plact::playerAt(n);
        if (q == nullptr || q == this || q->st.active == 0 || q->st.action == 255)
            continue;
        const float c = q->distSqToPointF(mine.v[0], mine.v[2]);
        if (T == nullptr || c < bestT) {
            T = q;
            bestT = c;
        }
    }
    mine.restore();
    if (T == nullptr || o == nullptr)
        return true;
    const std::int32_t tT = targetOf(*T, *this);
    const std::int32_t dT = distSqToWork(*T);
    // handOverJudge and sendSupport read this player's point from the work point, so it has to be
    // back before either is called.
    mine.restore();

    // 11: once the main check is done, a player nobody needs any more
    // (another first ball player is on the chase) stands down.
    const auto standDownIfNotNeeded = [&]() {
        // The pair is read when this is called, not when it is defined, so changes made to it in
        // between count.
        const Player* f1 = plact::playerAt(gameSideBallPlayer(side, 0));
        if (h == 0 && f1 != nullptr && f1 != this && f1->st.action == 27 && !isBallChaser()) {
            plact::writeAction(*this, 24, 16);
            postSyncEvent(3);
        }
    };

    if (!handOverJudge(T->st.slot, o, dP, dT, dO, t, tT, tO)) {
        sendSupport(T->st.slot, dP, dO);
        if (dP < 262144 && cm != nullptr)
            cm->request(this, 1);
        // Stepping back is for an uncontrolled chaser 512 to 2048 from his point, when the
        // opponent is within 1536 of his own and clearly nearer: with dO at 1000000, dP must be
        // above 1262144.
        if (st.controlKind == 0 && st.action == 27 && dP > 262144 && dP < 4194304 && (touch == 15 || touch == 10) &&
            dO <= 2359296 && !isLocked() && static_cast<std::int64_t>(dO) + 262144 < dP) {
            const std::int32_t own = gameBallDistSqToPoint(static_cast<std::int32_t>(mine.v[0]),
                                                           static_cast<std::int32_t>(mine.v[2]));
            mine.restore();
            targetOf(*o, *this);
            const float* w = WorkPoint::live();
            const std::int32_t theirs =
                gameBallDistSqToPoint(static_cast<std::int32_t>(w[0]), static_cast<std::int32_t>(w[2]));
            mine.restore();
            // He drops to action 1 only if his point also lies farther from the ball than the
            // opponent's. His own point is still posted as the target.
            if (own > theirs) {
                setAction(1, 0);
                postTargetPoint(mine.v[0], mine.v[2]);
                postSyncEvent(3);
            }
        }
        mine.restore();
        standDownIfNotNeeded();
        return true;
    }

    // a.
    if ((st.action == 11 && T->st.action == 27 && T->st.subState == 64) || (!(T->st.slot == 1 || T->st.slot == 12) && T->st.countF != 0)) {
        // The hand-over was approved but is called off here: the team-mate is already at a late
        // stage of action 27, or is an outfield player whose countF is still set, as it is after
        // giving up a chase himself.
        mine.restore();
        return true;
    }
    // b: the pair.
    const std::uint8_t firstBefore = first, secondBefore = secondSlot;
    bool tSecond = false;
    // An uncontrolled player without a cursor takes the team-mate as second when that one is
    // already chasing, or when kickClock is past F(48) and he is not in action 7.
    if ((T->st.action == 27 || (st.kickClock > static_cast<float>(F(48)) && T->st.action != 7)) && st.controlKind == 0 &&
        (cm == nullptr || cm->cursorIndexOf(this) == 255)) {
        tSecond = true;
    } else {
        std::int32_t i8 = F(8);
        if (i8 > kPathFrames - 1)
            i8 = kPathFrames - 1;
        // Otherwise the team-mate is second if he is more than 512 from where the ball will be in
        // F(8) frames and beats neither this player nor the opponent to his point.
        if (T->distSqToPointF(b->pathX[i8], b->pathZ[i8]) > 262144.0f && (tT >= t || tT >= tO))
            tSecond = true;
        else if (h == 2 || (h != 0 && T->st.ballDist >= 640))
            tSecond = true;
    }
    if (tSecond) {
        setPair(side, 1, T->st.slot);
    } else {
        if (gameSideBallPlayer(side, 0) == gameSideBallPlayer(side, 1)) {
            // Both places name the same player, so the second is refilled from the side's
            // candidates, or with this player if the candidate is that same one.
            const std::uint8_t* cand = gameAiCandidatePair(side);
            setPair(side, 1, cand[1] == gameSideBallPlayer(side, 0) ? st.slot : cand[1]);
        }
        if (cm != nullptr)
            cm->request(T, 1);
        // The pair is read again after the cursor request. If 9 was first and both places now name
        // 10, then 9 becomes second; if the former first is the doubled one, the former second is
        // used.
        if (gameSideBallPlayer(side, 0) == gameSideBallPlayer(side, 1))
            setPair(side, 1, firstBefore != gameSideBallPlayer(side, 0) ? firstBefore : secondBefore);
    }
    mine.restore();

    // c: he steps aside for a team-mate right at the ball.
    const MatchState* ms = gameMatch();
    // 0x7FFF in the first coordinate means no kick target is set. A missing match state counts as
    // none too.
    const bool aimNone = ms == nullptr || ms->kickTarget[0] == 0x7FFF;
    if (dT < 147456 && dT < dO && aimNone && st.speed > 5376 && !isBusy() && roundedDistSqTo(*this, T->st.slot) <= 589824 &&
        plAngleDiff8(st.ballAngle, b->dir) <= 32 && plAngleDiff8(st.moveDir, st.facing) <= 32 &&
        plAngleDiff8(st.angleTo[T->st.slot], st.facing) <= 48) {
        plact::writeAction(*this, 24, 16);
        postSyncEvent(3);
    }

    // d.
    if (!T->mayLeaveChase(0.0f, tT, tO)) {
        // The team-mate may not leave what he is doing, so he gets no new action, only second
        // place if he was not yet in the pair.
        if (T->st.slot != gameSideBallPlayer(side, 0) && T->st.slot != gameSideBallPlayer(side, 1))
            setPair(side, 1, T->st.slot);
        if (h == 0 && T->st.action == 27 && !isLocked()) {
            plact::writeAction(*this, 24, 16);
            postSyncEvent(3);
        }
        standDownIfNotNeeded();
        return true;
    }

    // e: the team-mate's new action, by this player's action.
    const bool tWasFree = T->st.action == 7;
    const std::uint32_t fps = gameFps();
    const auto give = [&](std::uint8_t action) {
        // Event 66 goes with an action given to another player; a player changing his own action
        // posts 3.
        T->setAction(action, 0);
        T->postSyncEvent(66);
    };
    const auto chase = [&]() {
        give(27);
        // Written after setAction. sendSupport looks for 48 and 49 in this slot when the player is
        // in action 27, and 255 is neither.
        T->st.actionWork[7] = 255;
    };
    const auto hold = [&]() {
        give(22);
        // sendSupport leaves a player in action 22 alone as long as this byte is nonzero.
        T->st.workByteE = static_cast<std::uint8_t>(fps);
    };
    bool skipF = false;
    switch (st.action) {
    case 10: case 11: case 27: case 36: case 37: case 38: case 40: case 42: case 65:
        chase();
        // A controlled player at level 3 or below passes his saved action 10 on, so the kick
        // choice goes with the chase.
        if (st.controlKind != 0 && st.savedAction == 10 && skillLevel(*this) <= 3) {
            T->st.savedAction = 10;
            T->st.subState = 0;
        }
        break;
    case 15:
        if (T->st.controlKind == 0) {
            // With a cursor on this player, an uncontrolled team-mate does not copy action 15 but
            // holds if someone has the ball, or chases if it is free.
            if (cm != nullptr && cm->cursorIndexOf(this) != 255)
                holds ? hold() : chase();
            else
                give(15);
        } else {
            (holds || isOffBall()) ? hold() : chase();
        }
        break;
    case 22:
        if (T->st.controlKind != 0) {
            hold();
            T->st.countF = static_cast<std::uint8_t>(fps / 2);
        } else {
            chase();
        }
        break;
    default:
        if (holds && isOffBall()) {
            // A team-mate already in action 23 is left as he is, and the swap of places below is
            // skipped with him.
            if (T->st.action == 23)
                skipF = true;
            else
                hold();
        } else if (isOffBall() && touch == 1) {
            give(23);
        } else if (!T->isLocked()) {
            chase();
        }
        break;
    }
    if (skipF) {
        standDownIfNotNeeded();
        return true;
    }

    // f.
    if (h != 0 || tWasFree) {
        // With the chase steered by a person, or a team-mate who was in action 7, the first place
        // stays as it is. He is only made second if he is in neither place.
        if (T->st.slot != gameSideBallPlayer(side, 0) && T->st.slot != gameSideBallPlayer(side, 1))
            setPair(side, 1, T->st.slot);
        standDownIfNotNeeded();
        return true;
    }
    if (cm != nullptr && (cm->cursorIndexOf(this) != 255 || st.controlKind != 0))
        cm->request(this, 3);
    // Tested before the first place is written, so the two trade places: pair 9 and 10 with
    // team-mate 10 becomes 10 and 9. With team-mate 7 it becomes 7 and 10, and 9 drops out.
    if (T->st.slot == gameSideBallPlayer(side, 1))
        setPair(side, 1, st.slot);
    setPair(side, 0, T->st.slot);
    st.countF = static_cast<std::uint8_t>(F(16));
    return false;
}

// ------------------------------------------------------------ hand-over and support

bool Player::handOverJudge(std::int32_t tSlot, Player* O, std::int32_t dP, std::int32_t dT, std::int32_t dO,
                           std::int32_t tP, std::int32_t tT, std::int32_t tO)
{
    // True means the chase should go to T. The rules run in order and the first that applies
    // decides, so moving one changes the result. This player's own meeting point must be in the
    // work point.
    Player* T = plact::playerAt(static_cast<std::uint32_t>(tSlot));
    const Ball* b = plact::ball();
    const MatchState* ms = gameMatch();
    if (T == nullptr || O == nullptr || b == nullptr || ms == nullptr)
        return false;
    const auto root = [](std::int32_t d) {
        return static_cast<std::int32_t>(std::lround(std::sqrt(static_cast<double>(d < 0 ? 0 : d))));
    };
    // Plain distances for the rules that add a margin in units; the d values stay squared, so the
    // same number means different things in the two.
    const std::int32_t sP = root(dP), sT = root(dT), sO = root(dO);
    const bool holds = someoneHoldsBall();
    const std::uint16_t touch = b->touchKind;
    const float K = st.kickClock;
    const std::uint8_t side = sideOf(*this);

    // 1-2.
    if (st.action == 20)
        return true;
    if (holds && tO < tT && st.controlKind == 0 && plAngleDiff8(O->st.angleTo[st.slot], O->st.goalAngle) <= 32)
        return false;
    // 4.
    if (st.ballDist <= 384)
        return false;
    if (!holds && K <= static_cast<float>(F(8)))
        return false;
    // 5.
    if (std::lround(std::fabs(T->st.pos[0])) > 13593 || std::lround(std::fabs(T->st.pos[2])) > 8793)
        return false;
    if (ms->ballControllerId == T->st.playerId)
        return false;
    {
        const std::int32_t m = plMotionId(T->anime);
        if (m == 112 || m == 820)
            return false;
    }
    // 6.
    switch (T->getBallAction()) {
    case 5: case 6:
        if (T->st.subState < 128)
            return false;
        break;
    case 17: case 20: case 26:
        return false;
    case 36: case 37: case 38: case 39: case 40:
        if (T->st.slot == plact::holderSlot())
            return false;
        break;
    default:
        break;
    }
    // 7.
    if (st.goalDistSq <= 26214400 && dP > dT && tP > tT)
        return true;
    // He would come after the opponent but the team-mate before him, as with frames 50, 45 and 40.
    if (tP > tO && tT < tO)
        return true;
    // 8.
    if (plAngleDiff8(st.ballAngle, st.facing) <= 64 && st.ballDist < 320)
        return false;
    // 9.
    switch (getBallAction()) {
    case 4: case 5: case 6: case 8: case 9: case 10: case 65:
        break;
    default:
        // Unless he is in one of the ball actions above, he gives way when still more than 384
        // from his point while the team-mate is within 320 of the ball.
        if (dP > 147456 && T->st.ballDistSq < 102400)
            return true;
        break;
    }
    // 10b: he is nearer than the opposing first ball player to where the ball goes.
    if (holds || touch == 1) {
        Player* o1 = plact::playerAt(gameSideBallPlayer(side ^ 1, 0));
        std::int32_t i10 = F(10);
        if (i10 > kPathFrames - 1)
            i10 = kPathFrames - 1;
        // The 256 is added to a squared distance, so it is only a hair: at 1000 units it allows
        // about 0.13 more than the team-mate's distance.
        if (o1 != nullptr && distSqToPoint(b->pathX[i10], b->pathZ[i10]) < o1->distSqToPoint(b->pathX[i10], b->pathZ[i10]) &&
            dP < dT + 256)
            return false;
    }
    // 11.
    if (T->st.role == 0 && sT + 1536 > sO)
        return false;
    // 12.
    if (sT > sO && roundedDistSqTo(*this, O->st.slot) < roundedDistSqTo(*T, O->st.slot)) {
        const float dir = static_cast<float>(st.attackDir);
        // He keeps the chase if the ball is ahead of him along his attack direction or less than
        // 256 behind. Attacking towards positive x from 1000, that is any ball beyond 744.
        if (dir * b->pathX[0] + 256.0f > dir * st.pos[0])
            return false;
    }
    // 13.
    if (T->st.action == 16 || T->st.action == 20 || T->st.action == 24 || T->st.action == 67)
        return false;
    // More than 4096 from his own goal the team-mate must be at least 8 frames sooner: 30 against
    // 38 passes, 31 against 38 does not.
    if (tT + 8 > tP && T->st.ownGoalDistSq > 16777216)
        return false;
    // 14.
    if (ms->kickTarget[0] != 0x7FFF) {
        const float* w = WorkPoint::live();
        // With a kick target set, he stays on a ball that runs back towards him, judged both from
        // the ball and from his meeting point. Touches 8 and 11 are excepted.
        if (plAngleDiff8(st.ballAngle, b->dir) >= 96 && plAngleDiff8(angleToPoint(w[0], w[2]), b->dir) >= 96 &&
            touch != 8 && touch != 11)
            return false;
    }
    // 15.
    if (b->landingMarkerOn != 0 && sT + 384 > sP)
        return false;
    // 16.
    if (!holds && !(touch == 1 && sT >= 512)) {
        // For a free ball a large gain is enough if the two players are at least 768 apart. A gain
        // of more than 256 is enough if the team-mate is also nearer the ball.
        if (sT + 1536 < sP && roundedDistSqTo(*this, T->st.slot) >= 589824)
            return true;
        if (sT + 256 < sP && st.ballDistSq > T->st.ballDistSq)
            return true;
    }
    // 17.
    if (sP > sO) {
        if (tP < tT && plAngleDiff8(st.ballAngle, b->dir) >= 112)
            return false;
        if ((st.action == 16 || st.action == 20 || st.action == 24) && holds &&
            plAngleDiff8(st.ballAngle, b->goalAngle) < plAngleDiff8(T->st.ballAngle, b->goalAngle))
            return true;
    }
    // 18.
    if (!holds && std::fabs(T->st.pos[0]) > 9264.0f && std::fabs(T->st.pos[2]) < 5160.0f)
        return true;
    // 19.
    if (st.slot != plact::holderSlot())
        return true;
    // 20.
    const float dir = static_cast<float>(st.attackDir);
    // Only the last toucher gets this far; anyone else who reaches the end gives the chase up. He
    // does so too if his point is not ahead of him in his attack direction.
    if (dir * WorkPoint::live()[0] <= dir * st.pos[0])
        return true;
    // The last toucher keeps the chase only while he is nearer to his point than the opponent is
    // to his own.
    return sP >= sO;
}

void Player::sendSupport(std::int32_t tSlot, std::int32_t a, std::int32_t b2)
{
    Player* T = plact::playerAt(static_cast<std::uint32_t>(tSlot));
    const Ball* b = plact::ball();
    const MatchState* ms = gameMatch();
    Manager* m = Manager::current();
    if (T == nullptr || b == nullptr || ms == nullptr || m == nullptr)
        return;
    // The caller has put the chaser's own point back, so this is where the ball will be met. The
    // arguments a and b2 are the squared distances of the chaser and the opponent to their own
    // points.
    const float* w = WorkPoint::live();
    const float px = w[0], pz = w[2];
    const std::uint8_t ta = T->st.action;

    // 1.
    if (!plIsActiveAction(T) || st.action == 16 || st.action == 24)
        return;
    if ((ta == 5 || ta == 6) && T->st.subState >= 128 && T->st.subState <= 130)
        return;
    if (ta == 37 || ta == 40 || ta == 42 || ta == 71)
        return;
    const std::uint8_t side = sideOf(*T);
    const bool available = T->isAvailableForChase(0);
    // 2: a team-mate right at the point steps away.
    if (available && T->st.slot != gameSideBallPlayer(side, 1) && ta != 7 && ta != 69 && a < b2) {
        const float dx = T->st.pos[0] - px, dz = T->st.pos[2] - pz;
        const auto d = static_cast<std::int64_t>(static_cast<std::int32_t>(dx)) * static_cast<std::int32_t>(dx) +
                       static_cast<std::int64_t>(static_cast<std::int32_t>(dz)) * static_cast<std::int32_t>(dz);
        // 82944 is 288 squared. So near the point he would be in the chaser's way, but he is
        // cleared out only if the chaser is nearer his point than the opponent.
        if (d <= 82944) {
            T->setAction(24, 0);
            T->postSyncEvent(66);
            return;
        }
    }
    // 3.
    if (px * static_cast<float>(st.attackDir) <= -9264.0f && std::fabs(pz) <= 5160.0f && a >= b2 &&
        (someoneHoldsBall() || ms->kickTarget[0] != 0x7FFF))
        return;
    // 4.
    if (!available || T->st.speed < 1024 || (m->cursors != nullptr && m->cursors->cursorIndexOf(T) != 255))
        return;
    // 5: by the team-mate's action.
    switch (ta) {
    case 0: case 7: case 23: case 24: case 69: case 253:
        return;
    case 10:
        if (T->st.subState > 1)
            return;
        break;
    case 22:
        if (T->st.workByteE != 0)
            return;
        break;
    case 27:
        if (T->st.subState == 64)
            return;
        // The limit is 3072 squared plus one, so exactly 3072 from the goal still counts. A
        // team-mate this close keeps running if the opponent is nearer, since the chaser may not
        // get there first.
        if (T->st.actionWork[7] == 48 || T->st.actionWork[7] == 49 || T->st.goalDistSq < 9437185) {
            if (b2 < a)
                return;
            if (st.goalDistSq < 9437185 && (a < 1048576 || T->distSqToPointF(px, pz) < 262144.0f))
                return;
        }
        break;
    case 36: case 38:
        if (plAngleDiff8(b->dir, T->st.ballAngle) > 32 || (a >= 1048576 && roundedDistSqTo(*this, T->st.slot) >= 589824)) {
            // Heights are negative upwards, so this asks for a ball 160 or more up, one with much
            // vertical speed, or one low down in the area before either goal. In those cases the
            // team-mate carries on.
            if (b->pathY[0] <= -160.0f || std::fabs(b->vspeed) >= 3760.0f ||
                (std::fabs(b->pathX[0]) >= 9264.0f && std::fabs(b->pathZ[0]) <= 5160.0f))
                return;
            plact::writeAction(*T, 24, 16);
            T->postSyncEvent(66);
            return;
        }
        T->setAction(24, 0);
        T->postSyncEvent(66);
        return;
    case 67:
        if ((m->cursors != nullptr && m->cursors->cursorIndexOf(T) != 255) || someoneHoldsBall())
            return;
        break;
    default:
        if (ta >= 128)
            return;
        if (T->isDesignatedSlot())
            return;
        break;
    }
    // 6.
    T->setAction(7, 0);
    // In action 7 he becomes a candidate for the second place at a dropping ball, and targetOf()
    // stores the plans made for him.
    T->postSyncEvent(66);
}

void Player::updateBallChaseIfLoose()
{
    const std::uint16_t touch = touchState();
    if (touch == 11 || touch == 15 || (someoneHoldsBall() && isOffBall())) {
        // updateBallChase plans the point as well, but may return before it gets there; planning
        // it first refreshes the point in either case.
        getBallTarget(this);
        updateBallChase();
    }
}

// ------------------------------------------------------------ the handlers' names

std::int32_t Player::situationEvalG() { return tryGoForBall() ? 1 : 0; }

// Here 0 means the place was handed over and 1 that nothing was given away.
std::int32_t Player::situationEvalC() { return updateBallChase() ? 1 : 0; }

std::int32_t Player::situationEvalH()
{
    // The result is dropped and the step answers 0 either way, so the calling handler is not told
    // of a hand-over made here.
    updateBallChaseIfLoose();
    return 0;
}

// The handlers' name for the frame's ball-winning judgement.
std::int32_t Player::situationEvalD() { return canWinBall() ? 1 : 0; }

}  // namespace game
