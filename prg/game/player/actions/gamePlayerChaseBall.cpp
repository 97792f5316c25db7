// Action 27, the chase: the player his side chose to win a free, passed or
// deflected ball runs to the point of the ball's path where he can meet
// it, plans that point anew as the path changes, and hands over to the
// contact, reception, take-ball and loose-ball decisions as soon as one
// fires. A goalkeeper who may take the ball in his hands waits for it
// (130); a player who is no longer one of his side's ball players drops
// back to the free run (7).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/player/actions/gamePlayerChaseCommon.h"
#include "prg/game/player/actions/gamePlayerChaseFields.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "zq/zqUnbuilt.h"

std::int32_t gameComLevelSetting();

namespace game {

namespace {

using namespace plchase;

using namespace chasecommon;

// The ability rating of byte n above the floor f over the span w (0..100).
std::uint8_t rating(const Player& p, int n, std::int32_t f, std::int32_t w)
{
    const std::int32_t v = p.ability(n);
    return static_cast<std::uint8_t>(v > f ? (v - f) * 100 / w : 0);
}

}  // namespace

// ---- the frame

void Player::actOffBallMove()
{
    Ball* b = theBall();
    if (b == nullptr)
        return;

    // Preamble.
    setHeadLook(1);
    setEyeLook(1);
    std::int32_t S = 1;
    if (std::fabs(b->pathX[0]) > kPitchX || std::fabs(b->pathZ[0]) > kPitchZ ||
        (st.controlKind == 1 && gameComLevelSetting() <= 1))
        S = 0;
    st.pos[1] = 0.0f;
    st.vel[1] = 0.0f;
    active(*this) = 1;
    addStamina(-300);
    const std::uint16_t m = st.ballAngle;

    switch (st.subState) {
    case 0: chaseEntry(m); break;
    case 1: chaseFromAfar(m, S); break;
    case 2:
    case 8: chaseRun(m, S); break;
    case 3: chaseToPoint(m); break;
    case 32:
    case 33:
    case 34: chaseAlongBall(m, S); break;
    case 40: chaseFromBehind(m, S); break;
    case 48: chaseStandOff(m); break;
    case 49: chaseCover(m, S); break;
    case 96: chaseFinalRun(m); break;
    case 98: chaseLastSteps(m, S); break;
    case 64: chaseToReach(m); break;
    case 160: chaseTimedMotion(); break;
    default:
        entrySubState(*this) = kNoEntry;
        st.subState = 0;
        chaseEntry(m);
        break;
    }

    // Common tail.
    postSyncEvent(21);
    avoidGoalFrame();
}

// ---- sub-state 0: entry

void Player::chaseEntry(std::uint16_t m)
{
    Manager* mg = Manager::current();
    Ball* b = theBall();
    const MatchState* s = gameMatch();
    if (mg == nullptr || b == nullptr || s == nullptr)
        return;

    st.contactState = 2;
    chaseHold(*this) = 0;
    st.skillA = rating(*this, 2, 20, 80);
    st.skillC = rating(*this, 4, 50, 50);

    // A goalkeeper who may take the ball in his hands waits for it.
    const bool human = mg->cursors != nullptr && mg->cursors->isHumanPlayer(this);
    if (st.role == 0 && mayHandleBall(0) && !isDesignatedSlot() && !human) {
        st.waitX = static_cast<std::int16_t>(roundToInt(st.pos[0]));
        st.waitZ = static_cast<std::int16_t>(roundToInt(st.pos[2]));
        chaseNear(*this) = 0;
        setAction(130, 0);
        postSyncEvent(3);
        return;
    }
    if (!isDesignatedSlot() && !isSideBallPlayer()) {
        st.savedAction = 255;
        setAction(7, 0);
        postSyncEvent(3);
        return;
    }
    if (decideLooseBall(m) != 0)
        return;
    moveStepB();
    makeTeamMatesGiveWay(0);

    float* rp = resultPoint();
    if (nobodyHolds() && situationEvalD() == 0) {
        ballTargetReachWith(-768);  // renews his ball target with that reach
        if (rp[1] > static_cast<float>(-scaleByStature(64)) && st.speed < 2560 &&
            b->pathY[10] > static_cast<float>(-scaleByStature(64))) {
            if (decideBallReceive(st.ballAngle) != 0)
                return;
        }
        // The wait steers to whatever move target the action he came from
        // left. When that lies behind a running player the steering keeps
        // his run (it never turns him that far), so he ran on and away
        // from the ball for good; such a player takes his meeting point
        // with the ball as his target instead.
        if (freeBallWait(*this) == FreeBallWait::kWaits && st.speed > 0 &&
            plAngleDiff8(angleToPoint(st.targetX, st.targetZ), st.moveDir) >= 96 && isSyncOwner())
            postTargetPoint(rp[0], rp[2]);
        return;
    }

    chaseFrame(*this) = 0;
    chaseFrameB(*this) = 0;
    st.waitX = st.waitZ = 0;
    targetX(*this) = roundToInt(st.targetX);
    targetZ(*this) = roundToInt(st.targetZ);
    height(*this) = kNoPlan;
    firstPlan(*this) = kNoPlan;
    runSpeed(*this) = st.speed;
    approach(*this) = 0;
    chaseSide(*this) = 0;
    noTouch(*this) = 0;
    chaseNear(*this) = 0;
    moveMode(*this) = motionClassA() ? 4 : 128;
    moveModeHold(*this) = 0;
    moveModeArg(*this) = 0;
    offBallMode(*this) = 0;  // a byte another action may have left set
    st.kickPower = 0;
    st.waitTimer = 0;
    waitCountB(*this) = static_cast<std::uint8_t>(frames(4));
    active(*this) = 0;

    if (decideNextAction(17) != 0 || decideGoForBall() != 0)
        return;
    getBallTarget(this);
    clearBallTarget();

    const std::int32_t e = entrySubState(*this);
    toSubState(*this, (e == 1 || e == 2 || e == 8 || e == 32 || e == 40 || e == 48) ? static_cast<std::uint16_t>(e) : 2);

    // The reach: wider near either goal.
    const float x = st.pos[0], z = st.pos[2];
    const std::int32_t ax = std::abs(roundToInt(x)), az = std::abs(roundToInt(z));
    const std::int32_t lead = distToOpponentLead();
    const bool wideA = (b->touchKind != 11 || st.attackDir * x > 0.0f || lead < 4096 * 4096) && ax > 9264 && az < 5160;
    const bool wideB = lead < 2048 * 2048 && st.attackDir * x < -9264.0f && az < 5160;
    const bool wideC = intDistSq(rp[0], rp[2], static_cast<float>(st.attackDir) * kPitchX, 0.0f) <=
                       static_cast<std::int64_t>(4096) * 4096;
    reach(*this) = scaleByStature(wideA || wideB || wideC ? 544 : 448);

    const std::int32_t k10 = pathIndex(frames(10));
    if ((std::fabs(b->pathX[k10]) > 9264.0f || std::fabs(x) > 9264.0f) && std::fabs(z) < 5160.0f)
        chaseKind(*this) = 1;
    else if (isOffBall())
        chaseKind(*this) = 2;
    else if (b->touchKind == 2 || b->touchKind == 6 || b->touchKind == 8)
        chaseKind(*this) = 0;
    else
        chaseKind(*this) = 2;
}

}  // namespace game
