// The chase's smaller sub-states (3, 64, 160) and the steps only the chase
// calls: planning the meeting point, the kind of chase, the locomotion
// mode, the turn round a ball that passes behind, the end of the run; and
// the ball tests the run asks (the ball comes past, drops onto the run,
// the side's ball players, giving way to the keeper).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerChaseCommon.h"
#include "prg/game/player/actions/gamePlayerChaseFields.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

using namespace plchase;

using namespace chasecommon;

}  // namespace

// ---- sub-state 3: go to a fixed point

void Player::chaseToPoint(std::uint16_t m)
{
    Manager* mg = Manager::current();
    Ball* b = theBall();
    if (mg == nullptr || b == nullptr)
        return;
    float* rp = resultPoint();
    st.contactState = 1;
    const float px = static_cast<float>(targetX(*this)), pz = static_cast<float>(targetZ(*this));
    if (mg->cursors != nullptr && mg->cursors->cursorIndexOf(this) != 255 && mg->cursors->isHumanPlayer(this)) {
        setAction(1, 0);
        postSyncEvent(3);
        return;
    }
    const std::uint16_t a = angleToPoint(px, pz);
    const std::int32_t d = plcTrunc(distToPoint(px, pz));
    const std::int32_t f = std::max<std::int32_t>(chaseFrame(*this), 1);
    const std::int32_t v = d * speedScale() / f;
    if (distToOpponentLead() < 224 * 224) {
        startMotion865(a, m, v, d);
    } else if (turnEndCheck(d, 80) == 0 && (f > frames(16) || plcD8(m, b->dir) < 112) &&
               (st.speed <= 512 || plcD8(st.moveDir, a) < 64)) {
        steerRun(a, m, v, d);
    } else if (canStartRun() != 0) {
        startTurn(m);
    }
    getBallTarget(opposingLead(*this));  // his point as the opposing chaser sees it
    if (isSyncOwner())
        postTargetPoint(rp[0], rp[2]);
    rp[0] = st.targetX;
    rp[2] = st.targetZ;
    const std::uint16_t bAngle = angleToPoint(rp[0], rp[2]);
    if (decideLooseBall(m) != 0)
        return;
    const bool lowOwn = st.slot == plcHolderSlot() && b->pathY[0] > static_cast<float>(-scaleByStature(432));
    const bool alongRun = plcD8(b->dir, bAngle) <= 32 && distSqToPointF(rp[0], rp[2]) >= 102400.0f &&
                          plcD8(bAngle, m) <= 32;
    if (!nobodyHolds() || lowOwn || alongRun) {
        reach(*this) = scaleByStature(384);
        toSubState(*this, 2);
        return;
    }
    makeTeamMatesGiveWay(0);
    if (st.action != 27)
        return;
    if (chaseCutIn(m, d) != 0)
        return;
    rp[0] = st.targetX;
    rp[2] = st.targetZ;
    if (decideNextAction(17) != 0)
        return;
    refDir(*this) = st.facing;
    decideGoForBall();
}

// ---- sub-state 64: run to the reach point

void Player::chaseToReach(std::uint16_t m)
{
    float* rp = resultPoint();
    ballTargetReach();
    postTargetPoint(rp[0], rp[2]);
    rp[0] = st.targetX;
    rp[2] = st.targetZ;
    chaseReachStep(m);
}

// ---- sub-state 160: the timed turn

void Player::chaseTimedMotion()
{
    updateMotionSpeed();
    if (anime != nullptr && anime->isFinished()) {
        plMotionReplayBlend(anime);
        st.contactState = 1;
        firstPlan(*this) = kNoPlan;
        const std::int32_t e = entrySubState(*this);
        st.subState = static_cast<std::uint16_t>(e >= 0 && e <= 160 ? e : 0);
    }
    if (decideNextAction(22) == 0)
        decideGoForBall();
}

// ---- the chase's own steps

// The stick's pull on the run's point, the wide mode and the planning of
// the meeting point are the off-ball run's own steps.
void Player::chaseSteerOffset() { steerOffBallTarget(); }

void Player::chaseUpdateKind() { updateOffBallMode(); }

std::int32_t Player::chasePlanPoint(std::int32_t speed, std::int32_t kind, std::int32_t cost)
{
    return planOffBallTarget(speed, kind, cost);
}

std::int32_t Player::chaseChooseMoveMode(std::int32_t u, std::int32_t speed, std::uint16_t m, std::uint16_t a,
                                         std::int32_t f, std::int32_t S)
{
    (void)S;
    // The off-ball run's classifier, with its mode-keeping rules.
    return chooseRunMoveMode(u, speed, m, a, f, 1);
}

bool Player::chaseContactMove(std::uint16_t a, std::uint16_t m, std::int32_t u, std::int32_t speed)
{
    (void)a;
    (void)m;
    // Side-on when an opponent is on the ball's way close by and the run
    // is short and slow.
    return u < 512 && speed < 4352 && distToOpponentLead() < 224 * 224;
}

std::int32_t Player::chaseCutIn(std::uint16_t m, std::int32_t u)
{
    (void)m;
    // A ball coming back against the run: turn back for it (98), or stop
    // on the spot in the box (action 1).
    const std::uint8_t action = st.action;
    const std::uint16_t sub = st.subState;
    checkRunTurnBack(st.moveDir, u);
    if (st.action == action && st.subState == sub)
        return 0;
    postSyncEvent(3);
    return 1;
}

std::int32_t Player::chaseTurnAround(std::uint16_t m)
{
    if (!startOvertakeMotion(m))
        return 0;
    postSyncEvent(3);
    return 1;
}

void Player::chaseRunStep(std::int32_t v, std::uint16_t a, std::uint16_t m, std::int32_t u, std::int32_t dsq)
{
    (void)m;
    // He has the ball at his feet: on with the interrupted action, or dribble.
    if (plcIsHolder(*this)) {
        if (st.savedAction != 255 && resumeSavedAction() != 0)
            return;
        setAction(19, 0);
        postSyncEvent(3);
        return;
    }
    const std::uint8_t action = st.action;
    if (checkRunFollowUp(st.moveDir, a, v, u, dsq) && st.action == action)
        postSyncEvent(3);
}

std::int32_t Player::chaseCloseStep(std::int32_t f, std::uint16_t m, std::uint16_t u, std::int32_t s, std::int32_t d,
                                    std::int32_t ballDist)
{
    (void)m;
    if (!checkRunStop(f, st.moveDir, u, s, d, ballDist, plcTrunc(st.pos[2])))
        return 0;
    postSyncEvent(3);
    return 1;
}

void Player::chaseReachStep(std::uint16_t m)
{
    const Ball* b = theBall();
    if (b == nullptr)
        return;
    const float* rp = resultPoint();
    const std::uint16_t a = angleToPoint(rp[0], rp[2]);
    const std::int32_t d = plcTrunc(distToPoint(rp[0], rp[2]));
    const std::int32_t f = std::max<std::int32_t>(b->targetFrame, 1);
    steerRun(a, m, std::min(d * speedScale() / f, 6400), d);
    if (plcIsHolder(*this)) {
        setAction(19, 0);
        postSyncEvent(3);
        return;
    }
    if (decideNextAction(17) == 0)
        decideGoForBall();
}

// ---- tests the run asks

bool Player::isSideBallPlayer()
{
    const std::uint8_t side = sideOf(*this);
    if (st.slot == gameSideBallPlayer(side, 0) || st.slot == gameSideBallPlayer(side, 1))
        return true;
    Manager* mg = Manager::current();
    if (mg == nullptr || mg->cursors == nullptr)
        return false;
    Player* p0 = plcPlayerAt(gameSideBallPlayer(side, 0));
    Player* p1 = plcPlayerAt(gameSideBallPlayer(side, 1));
    return p0 != nullptr && p1 != nullptr && mg->cursors->isHumanPlayer(p0) && mg->cursors->isHumanPlayer(p1);
}

std::int32_t Player::turnRunCost(std::int32_t d) { return d >= 96 ? 64 : 192 - 2 * std::abs(64 - d); }

std::int32_t Player::speedRuleA(std::int32_t c)
{
    // Planning speed: the full run along the ball, the cruise when turning.
    return c >= 96 ? st.baseSpeed : st.topSpeed;
}

bool Player::ballComesPast()
{
    const Ball* b = theBall();
    if (b == nullptr || !nobodyHolds())
        return false;
    return st.kickClock <= static_cast<float>(frames(32)) && st.speed > 4352 && plcD8(st.moveDir, b->dir) <= 32 &&
           plcD8(st.moveDir, st.ballAngle) >= 96 && b->speed > 8192;
}

bool Player::ballDropsOnRun()
{
    const Ball* b = theBall();
    if (b == nullptr)
        return false;
    // From behind along his run...
    if (plcD8(b->dir, st.moveDir) > 32 || plcD8(st.moveDir, st.ballAngle) < 96)
        return false;
    // ...falling into the band above sbs(256) and below sbs(448), within
    // 128 of his run line.
    const float hi = static_cast<float>(-scaleByStature(448)), lo = static_cast<float>(-scaleByStature(256));
    for (int i = 0; i < kBallPathFrames; ++i) {
        if (b->pathVspeed[i] <= 0)
            continue;
        const float y = b->pathY[i];
        if (y > hi && y < lo) {
            const float dx = b->pathX[i] - st.pos[0], dz = b->pathZ[i] - st.pos[2];
            const float side = dx * gameAngleZf(st.moveDir, 1.0f) - dz * gameAngleXf(st.moveDir, 1.0f);
            return std::fabs(side) <= 128.0f;
        }
    }
    return false;
}

std::int32_t Player::yieldToKeeper()
{
    if (st.speed < 3840)
        return 0;
    const std::uint8_t other = sideOf(*this) ^ 1;
    const std::uint32_t from = other == 0 ? 1 : 12;
    for (std::uint32_t slot = from; slot < from + 11; ++slot) {
        const Player* k = plcPlayerAt(slot);
        if (k == nullptr || k->st.role != 0)
            continue;
        if (plcD8(st.angleTo[slot], st.moveDir) <= 24 && st.distSqTo[slot] < 288.0f * 288.0f && k->st.speed < 2048) {
            setAction(24, 7);
            st.waitTimer = static_cast<std::uint8_t>(frames(16));
            postSyncEvent(3);
            return 1;
        }
    }
    return 0;
}

}  // namespace game
