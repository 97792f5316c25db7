// Two starters of the side's ball players besides the go-for-ball
// decision: whether a player who has played the ball keeps following it
// (and where he heads meanwhile), and the second ball player's run after a
// loose ball to support the first.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/teamAi/gameAiTeam.h"

namespace game {

namespace {

// Decides in two separate chains whether a ball player goes on after the ball. In
// updateFollowTarget the first matching test answers, the hold in countE carries a yes over to
// later calls, and the target point moves only through the update lambda. trySupportChase passes a
// row of gates and then starts or keeps action 27 for the side's second ball player. Time limits
// go through F, which scales frame counts, and many distance limits are squares, so 262144 stands
// for 512 units.
std::int32_t F(std::int32_t n) { return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n))); }
float Ff(std::int32_t n) { return static_cast<float>(F(n)); }
std::uint8_t sideOf(const Player& p) { return p.st.slot > 11 ? 1 : 0; }
std::int32_t d8(std::uint16_t a, std::uint16_t b) { return plAngleDiff8(a, b); }

// A side without team data counts as level 0, which the callers treat like the lowest computer
// level.
std::int32_t skillLevel(const Player& p)
{
    const gameAiTeam* t = gameAiTeamOf(sideOf(p));
    return t != nullptr ? t->comLevel : 0;
}

bool someoneHoldsBall() { return plcPossessorIsPlayer(); }
// Slot 0 is refused, so a holder slot of 0 cannot match a player.
bool lastToucher(const Player& p) { return p.st.slot != 0 && plcHolderSlot() == p.st.slot; }

std::int32_t roundedDistSqTo(const Player& p, std::uint8_t slot)
{
    // A slot outside the table gives the largest value, so "near" tests fail and "far" tests pass.
    return slot < kGameSlots ? static_cast<std::int32_t>(std::lround(p.st.distSqTo[slot])) : 0x7FFFFFFF;
}

// The manager's work point, kept and put back.
struct KeptWorkPoint {
    float v[3] = {};
    // Without a manager this points at a shared dummy, so the copy and the restore need no null
    // test.
    static float* live()
    {
        Manager* m = Manager::current();
        static float none[3] = {};
        return m != nullptr ? m->actors.ballResultPoint : none;
    }
    KeptWorkPoint()
    {
        for (int i = 0; i < 3; ++i)
            v[i] = live()[i];
    }
    // Running on scope exit, the restore covers every return of the function that holds the
    // object.
    ~KeptWorkPoint()
    {
        for (int i = 0; i < 3; ++i)
            live()[i] = v[i];
    }
};

// Squared distance from a point to the centre of the player's own goal,
// each difference truncated first.
std::int64_t toOwnGoalSq(const Player& p, float x, float z)
{
    // His own goal lies at x = -attackDir * 13465 and z = 0. Truncation drops the fraction before
    // squaring, so 100.9 counts as 100.
    const auto dx = static_cast<std::int64_t>(x - static_cast<float>(-p.st.attackDir * 13465));
    const auto dz = static_cast<std::int64_t>(z);
    return dx * dx + dz * dz;
}

}  // namespace

// True means that he keeps following. Many of the true results leave targetX and targetZ as they
// were, so the order of the tests also decides whether his target moves.
bool Player::updateFollowTarget()
{
    const Ball* b = plcBall();
    if (b == nullptr)
        return false;
    // Needed because getBallTarget in step 9 leaves its result in the shared work point.
    KeptWorkPoint kept;
    std::uint8_t& hold = st.countE;  // followHold
    const float K = st.kickClock;
    const std::uint16_t a = st.ballAngle;
    const std::int32_t s = st.ballDistSq;
    const std::uint16_t touch = b->touchKind;
    const bool holds = someoneHoldsBall();
    const bool last = lastToucher(*this);
    // Steps 3 to 5 stand before the hold test, so a refusal there must also cancel a hold still
    // running. Past step 8 the hold is known to be zero.
    const auto no = [&]() {
        hold = 0;
        return false;
    };
    // Heads for his look-ahead point.
    const auto update = [&]() {
        // Only the owning machine writes the target; elsewhere the answer is still true with the
        // old point. With n = 32, x = 12000 and a velocity of 60, the point is 13920, cut to
        // 13449.
        if (isSyncOwner()) {
            const float n = Ff(32);
            st.targetX = std::clamp(st.pos[0] + n * st.vel[0], -13449.0f, 13449.0f);
            st.targetZ = std::clamp(st.pos[2] + n * st.vel[2], -8713.0f, 8713.0f);
        }
        return true;
    };
    // 1.
    if (last && K >= Ff(4) && (touch == 15 || touch == 5))
        return true;
    // 2.
    if (touch == 11 && ability2(8) >= 95 && d8(b->dir, a) <= 32 && d8(st.facing, a) <= 48 && st.speed < 1024) {
        hold = static_cast<std::uint8_t>(F(8));
        return true;
    }
    // 3.
    if (d8(st.facing, a) >= 104 && K <= static_cast<float>(st.speed / 1024))
        return no();
    // 4.
    if (holds && isOffBall() && touch == 5 && K < Ff(4))
        return no();
    // 5.
    if (!plcIsPossessor(*this) && K <= Ff(2))
        return no();
    // 6, 7.
    if (K >= Ff(2) && touch != 11 && !holds && d8(st.facing, a) <= 32)
        return true;
    // The longer the kick clock has run, the wider the facing may be: 32 from two frames, 72 from
    // four.
    if (K >= Ff(4) && touch != 11 && !holds && d8(st.facing, a) <= 72)
        return true;
    // 8.
    if (hold != 0)
        return true;
    // 9. The opposing first ball player runs for his point near by.
    const MatchState* ms = gameMatch();
    const std::uint8_t oSlot = gameSideBallPlayer(sideOf(*this) ^ 1, 0);
    const bool oIsPlayer = oSlot >= 1 && oSlot <= 22;
    if (!holds && touch != 11 && K >= Ff(6) && (st.controlKind == 0 || skillLevel(*this) > 2) &&
        ((ms != nullptr && ms->clock.modeByte1 != 4) || oIsPlayer)) {
        Player* o = plcPlayerAt(oSlot);
        // getBallTarget stands last because it overwrites the work point, which is read straight
        // after it; the cheaper tests keep it from running needlessly.
        if (o != nullptr && roundedDistSqTo(*this, oSlot) <= 262144 && o->getBallTarget(this)) {
            const float* w = KeptWorkPoint::live();
            if (d8(o->angleToPoint(w[0], w[2]), o->st.moveDir) <= 32) {
                hold = static_cast<std::uint8_t>(F(8));
                return true;
            }
        }
    }
    // 10.
    if (!holds && K >= Ff(20) && distSqToPoint(st.targetX, st.targetZ) <= 4096) {
        // He has come within 64 units of his target, 4096 being 64 squared. Unlike the holds of
        // F(8) and F(10), this one is not scaled.
        hold = 64;
        return true;
    }
    // 11.
    if ((ms != nullptr && gameIsPlayerId(&ms->ballHolderId)) || holds || K >= Ff(80)) {
        hold = 0;
        return update();
    }
    // 12.
    if (last && touch != 11) {
        if (K > Ff(6) || touch == 15)
            return update();
        return false;
    }
    // 13.
    if (b->pathY[0] > -96.0f && s <= 25600 && (K >= Ff(20) || b->speed < 6144))
        return update();
    // 14.
    const std::int32_t e = d8(a, st.facing);
    if (e <= 40 && K >= Ff(16) && distToOpponentLead() < 262144) {
        hold = 64;
        return true;
    }
    if (!holds && e <= 64 && K > Ff(32) && s < 1048576) {
        hold = 64;
        return true;
    }
    // 15.
    if (K >= Ff(8) && d8(b->dir, a) >= 80 && b->speed < 16384 && st.speed <= 6656 && (b->speed < 4096 || K > Ff(8)) &&
        (e <= 56 || hold != 0)) {
        hold = static_cast<std::uint8_t>(F(10));
        return update();
    }
    // 16. How long he waits, by his reading of the game and the ball's fall.
    const std::int32_t s8 = datmanScaleAbove(ability(8), 50);
    // A faster vertical ball lengthens the wait: a vspeed of 6016 gives 6016 / 188 / 8 = 4 frames.
    const float drop = static_cast<float>(plcTrunc(std::fabs(b->vspeed) / 188.0f * 0.125f));
    // With speedPenalty 10, s8 40 and drop 4 this is 5 - 4 + 6 + 4 = 11. For touch kind 11 with
    // ability2(8) below 95, (99 - 40) / 20 adds 2 more.
    std::int32_t t = plcTrunc(static_cast<float>(st.speedPenalty) / 2.0f - static_cast<float>(s8) / 10.0f + 6.0f + drop);
    if (touch == 11 && ability2(8) < 95)
        t += (99 - s8) / 20;
    if (!holds && d8(st.facing, a) <= 32 && d8(st.moveDir, a) <= 32 &&
        (st.speed < 2048 || (s < 9437184 && st.speed < 4352)) && K >= Ff(8))
        t -= 4;
    const std::int32_t level = skillLevel(*this);
    // High ability and the cut of 4 can push t below zero. For these low levels it is held at zero
    // before the bonus is added.
    if (st.controlKind != 0 && level <= 2)
        t = std::max(t, 0);
    // 17.
    if (last && (K > Ff(10) || d8(st.facing, a) <= 32))
        return true;
    // 18.
    if (K < Ff(4))
        return false;
    // 19.
    if (isOffBall() && touch == 6 && b->vspeed > 0.0f && t < 24)
        t = 24;
    // 20.
    static const std::int32_t kLevelBonus[7] = {40, 40, 24, 8, 4, 4, 4};
    // Low computer levels react later: t = 11 at level 2 becomes 35, at level 4 only 15. The clamp
    // keeps the index inside the seven entries.
    t += st.controlKind != 1 ? 4 : kLevelBonus[std::clamp(level, 0, 6)];
    if (K <= Ff(t))
        return false;
    hold = 0;
    return update();
}

// True means that he is in action 27 when the call ends. A false result has started no action,
// though keeperBallFrame may already have been called.
bool Player::trySupportChase()
{
    const Ball* b = plcBall();
    if (b == nullptr || st.slot < 1 || st.slot > 22)
        return false;
    const std::uint8_t side = sideOf(*this);
    Player* f1 = plcPlayerAt(gameSideBallPlayer(side, 0));
    const std::int32_t d = distToOpponentLead();
    const std::uint16_t touch = b->touchKind;
    const std::int32_t level = skillLevel(*this);
    // 1.
    if (st.controlKind == 1) {
        if (level <= 2)
            return false;
        if (level == 3 && touch == 3 && isOffBall())
            return false;
    }
    // 2, 3.
    if (touch == 1 && (st.action == 22 || st.action == 23))
        return false;
    if (someoneHoldsBall())
        return false;
    // 4.
    if (isBusy() || st.countF != 0 || gameSideBallPlayer(side, 1) != st.slot || !gameIsPlayOn())
        return false;
    // 5. Leave the ball to a first ball player who is on it.
    if (f1 != nullptr) {
        const std::int32_t toF1 = roundedDistSqTo(*this, f1->st.slot);
        // The test for leaving the ball is skipped when the opposing lead is close (d below 65536)
        // and the first ball player is at least 1024 units away.
        if (!(d < 65536 && f1 != this && toF1 >= 1048576)) {
            if ((f1->st.action == 27 || f1->st.action == 11) && gameAiBallLowCentral() && toF1 < 1048576 &&
                d8(f1->st.ballAngle, st.ballAngle) <= 48)
                return false;
            if (f1->getBallAction() == 10 && toF1 < 262144)
                return false;
        }
    }
    // 6.
    if (st.kickClock <= Ff(16))
        return false;
    // 7. Both targets as the opposing keeper sees them.
    keeperBallFrame();
    if (f1 != nullptr && f1 != this)
        f1->keeperBallFrame();
    // 8.
    if (st.action == 69 && touch != 3 && st.waitTimer != 0)
        return false;
    // 9. The goal-side chase.
    if (f1 != nullptr && st.goalDistSq < 37748736 && roundedDistSqTo(*this, f1->st.slot) >= 262144 &&
        f1->st.ballDistSq < st.ballDistSq && touch != 11 && touch != 13 && touch != 15 && d8(b->dir, st.ballAngle) >= 64) {
        // A player already in action 27 is not restarted and raises no second event, so repeated
        // calls let the run go on.
        if (st.action != 27) {
            setAction(27, 0);
            st.actionWork[7] = 255;  // chaseOrder
            postSyncEvent(3);
        }
        return true;
    }
    // 10. Only near his own goal, or where the ball comes down near it.
    const std::int64_t lim = (st.controlKind == 1 && level >= 5) ? 21233664 : 16777216;
    // Within 4096 units of his own goal he passes at once. Otherwise the landing point must be
    // near it: 4500 units passes at computer level 5, where the limit is 4608, but fails at level
    // 4.
    if (st.ownGoalDistSq >= 16777216) {
        if (b->landingMarkerOn == 0 || toOwnGoalSq(*this, b->landingPoint[0], b->landingPoint[2]) >= lim)
            return false;
    }
    // 11.
    if (d >= 4194304 || touch == 11)
        return false;
    // 12.
    if (st.action != 27) {
        setAction(27, 0);
        postSyncEvent(3);
    }
    // Written even when action 27 was already running; the goal-side chase above returns before
    // reaching it.
    st.savedAction = 10;
    return true;
}

}  // namespace game
