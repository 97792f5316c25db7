// Action 23, the positioning run: a defender runs to a covering position
// between the ball and his own goal while he watches the ball; he walks or
// runs there, waits in the ready stance, sprints when the position is far,
// and hands over when the ball comes within reach. The position itself is
// computed each frame by the covering decision, which also ends the run.
#include <algorithm>
#include <cmath>

#include "prg/game/player/actions/gamePlayerDefendCommon.h"

namespace game {

using namespace defend;

namespace {

using pldef::moveMode;
using pldef::moveModeTimer;
using pldef::pressSlot;
using pldef::pressTimer;

// Without a manager or a network game every player is local; otherwise just the sync owner is. It
// gates the choice of the movement mode in sub-state 1.
bool local(Player& p)
{
    const Manager* m = Manager::current();
    return m == nullptr || m->network == 0 || p.isSyncOwner();
}

// A computer player at skill 2 or lower is capped: a topSpeed of 8000 becomes 7552, one of 7000
// stays.
std::int32_t sprintSpeed(const Player& p)
{
    std::int32_t s = p.st.topSpeed;
    if (computer(p) && skill() <= 2)
        s = std::min(s, 7552);
    return s;
}

void toSub(Player& p, std::uint16_t s)
{
    p.st.subState = s;
    p.postSyncEvent(3);
}

}  // namespace

void Player::actPositionRun()
{
    // Must come first: it may change the action, and the test below then stops this handler from
    // moving a player who belongs to another one.
    decidePositionSwitch();
    Ball* b = plcBall();
    if (st.action != 23 || b == nullptr)
        return;
    const bool owner = local(*this);
    setHeadLook(1);
    setEyeLook(1);
    pldef::ballStance(*this) = 2;
    addStamina(-100);
    pldef::runTargetX(*this) = plcTrunc(st.targetX);
    pldef::runTargetZ(*this) = plcTrunc(st.targetZ);
    std::int32_t dT = dist(st.pos[0], st.pos[2], st.targetX, st.targetZ);
    const std::uint16_t aT = angleToPoint(st.targetX, st.targetZ);
    const std::uint16_t La = st.ballAngle;
    if (pressSlot(*this) != 0)
        --pressSlot(*this);
    const std::uint8_t side = sideOf(*this);

    // The keeper's side has the ball in the hands: the side's cursor goes
    // to this player when he is the better placed.
    if (!someoneControls() && keeperBallFlag(side) && b->touchKind == 1) {
        Player* P1 = lead(side, 0);
        const float gx = ownGoalX(*this);
        // The request is made within 32 frames of the kick clock, and only if the side's lead is
        // another player who is nearer the ball than this one.
        if (st.kickClock <= static_cast<float>(frames(32)) && P1 != nullptr && P1 != this &&
            P1->st.ballDistSq < st.ballDistSq && d8(angleFromTo(b->pos[0], b->pos[2], gx, 0.0f), La) <= 112) {
            Manager* m = Manager::current();
            if (m != nullptr && m->cursors != nullptr)
                m->cursors->request(this, 2);
        }
    }

    // Sub-states above 3 are set up afresh like 0. The switch below then runs sub-state 1 in the
    // same frame.
    if (st.subState == 0 || st.subState > 3) {
        pldef::coverTimer(*this) = 0;
        st.pos[1] = 0.0f;
        st.vel[1] = 0.0f;
        st.savedAction = 255;
        pldef::runAux(*this) = 0;
        // For this frame the stored run target becomes the point he would reach in 32 frames: from
        // x 1000 at 10 a frame, 1320. The next frame writes the real target again.
        pldef::runTargetX(*this) = plcTrunc(st.pos[0] + st.vel[0] * static_cast<float>(frames(32)));
        pldef::runTargetZ(*this) = plcTrunc(st.pos[2] + st.vel[2] * static_cast<float>(frames(32)));
        pldef::runFrames(*this) = 0;
        pressTimer(*this) = 0;
        pressSlot(*this) = 0;
        st.subState = 1;
        postSyncEvent(2);
    }

    // Scales distance to speed by frame rate: 256 at 60 fps, 128 at 30. A distance of 100 asks for
    // 25600 or 12800.
    const std::int32_t Rf = fps() * 256 / 60;
    switch (st.subState) {
    case 1: {
        // The mode is held for 8 frames, so that he does not flicker between walking and running
        // when a distance lies near a limit.
        if (owner && moveModeTimer(*this) == 0) {
            moveModeTimer(*this) = static_cast<std::uint8_t>(frames(8));
            if (chooseWalkMode(dT, d8(b->goalAngle, La)))
                moveMode(*this) = 4;
            else if (!someoneControls() && dT >= 1024 && d8(aT, st.ownGoalAngle) <= 48)
                moveMode(*this) = 2;
            else
                moveMode(*this) = 1;
        }
        const std::int32_t m = markDistance();
        // Close enough to stop: the mark distance is stored because sub-state 2 measures against
        // it before letting him go again.
        if (turnEndCheck(dT, m) != 0 && isSyncOwner()) {
            pressTimer(*this) = static_cast<std::uint8_t>(frames(12));
            pldef::actRegC(*this) = m;
            toSub(*this, 2);
            break;
        }
        if (!(computer(*this) && !decideDash(La, aT, dT)) && d8(aT, st.moveDir) <= 32) {
            const std::int32_t M = d8(La, b->goalAngle);
            // With N at 0 the angle no longer counts and 768 is the whole limit. With N at 1 and M
            // at 20 he needs more than 848; at M 40 the second test asks for at least 1184.
            const std::int32_t N = (gameAiSideFlag(side) || teamFlagB(side ^ 1) != 0) ? 0 : 1;
            if (M * 4 * N + 768 < dT && M <= 96 &&
                (dT >= M * 4 + 1024 || N == 0 || M < 33 || (someoneControls() && gameAiSideFlag(side))))
                toSub(*this, 3);
        }
        const std::int32_t motion = plMotionId(anime);
        // Just after the switch to 3, motions 17 and 190 take the sprint step at once. From any
        // other motion he moves normally for one more frame.
        if (st.subState == 1 || (motion != 17 && motion != 190)) {
            const std::int32_t s = dT * Rf;
            // The modes matter only if runAlongside answers 0, that is, did not move him itself.
            if (runAlongside(aT, s) == 0) {
                if (moveMode(*this) == 1)
                    moveStartChecked(aT, La, s, s);
                else if (moveMode(*this) == 4)
                    steerRun(aT, La, s, s);
                else
                    updateLocomotion(aT, La, s, s);
            }
        } else {
            setResult(st.targetX, st.targetZ);
            ballStepA(sprintSpeed(*this), 1, 0);
        }
        break;
    }
    case 2:
        if (pressTimer(*this) != 0)
            --pressTimer(*this);
        // He leaves the stance when the target has moved off far enough, sooner with a high
        // skillB: a stored 600 and skillB 80 give 600 - 80 + 64 = 584.
        if ((tryStartRun(302, La) || st.speed < 1024) && isSyncOwner() && pressTimer(*this) == 0 &&
            pldef::actRegC(*this) - st.skillB + 64 < dT)
            toSub(*this, 1);
        break;
    case 3: {
        // Comes on top of the 100 taken above, so a sprinting frame costs 300.
        addStamina(-200);
        setResult(st.targetX, st.targetZ);
        if (isSyncOwner() && moveModeTimer(*this) == 0) {
            moveModeTimer(*this) = static_cast<std::uint8_t>(frames(16));
            moveMode(*this) = 0;
            const plBallPathPoint p16 = plBallPathAt(frames(16));
            if (someoneControls() && std::fabs(st.pos[2] - p16.z) <= 768.0f && std::fabs(st.targetZ - p16.z) <= 768.0f &&
                std::fabs(p16.z) <= 7705.0f && d8(aT, st.baseFacing) > 79 && d8(aT, La) <= 40)
                moveMode(*this) = 128;
        }
        // He sprints only when nearly lined up with the target. Otherwise he first curves round at
        // 6400, turning the held direction in steps.
        if (d8(st.heldFacing, aT) < 32) {
            ballStepA(sprintSpeed(*this), 1, 0);
        } else {
            moveMode(*this) = 4;
            steerRun(plTurnToward(aT, st.heldFacing, 8192), La, 6400, dT);
        }
        // Under 512 the sprint ends in any case, well below the 768 needed to start it, so he does
        // not switch back and forth. Up to 1024 it ends if the ball lies badly or he is deep in
        // the attacking end.
        if (dT < 512 || (dT < 1024 && (d8(La, b->goalAngle) > 103 || d8(La, st.facing) > 87 ||
                                       st.pos[0] * static_cast<float>(st.attackDir) >= 13209.0f))) {
            moveMode(*this) = 0;
            moveModeTimer(*this) = 0;
            st.subState = 1;
            pldef::holdTimer(*this) = static_cast<std::uint8_t>(frames(4));
            postSyncEvent(3);
        }
        break;
    }
    default:
        break;
    }

    // decideLooseBall is asked every frame; the later tests follow only if it answers 0. 262144 is
    // 512 squared, measured to the ball's place in 10 frames.
    if (decideLooseBall(La) == 0 && st.kickClock >= static_cast<float>(frames(12)) && !selectBlockTechnique() &&
        !someoneControls()) {
        const plBallPathPoint p10 = plBallPathAt(frames(10));
        if (distSqToPointF(p10.x, p10.z) <= 262144.0f) {
            st.targetFacing = st.facing;
            decideGoForBall();
        }
    }
    postSyncEvent(17);
}

}  // namespace game
