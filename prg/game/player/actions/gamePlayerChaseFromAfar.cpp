// Action 27, sub-state 1: the approach from afar. The chaser plans where
// he meets the ball once (or takes the stored plan), picks his pace from
// the frames left against the opposing chaser's, and hands over to the
// final run (96) when he is at the point, or to the take-ball and
// loose-ball decisions on the way.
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

namespace game {

namespace {

using namespace plchase;

using namespace chasecommon;

}  // namespace

// The test is off while the opposing lead is within 512 of him (distances are compared squared),
// and a path that never comes within 256 also gives false. Up is negative in pathY, so with a
// scaled stature of 384 a point at -400 counts as high and one at -300 does not.
bool Player::ballHighAhead()
{
    const Ball* b = theBall();
    if (b == nullptr || distToOpponentLead() < 512 * 512)
        return false;
    // The first path point that comes within 256 of him decides: the ball
    // passes him high when it is above his stature-scaled 384 there.
    const std::int32_t n = std::min(frames(32), kBallPathFrames - 1);
    for (std::int32_t i = 0; i <= n; ++i) {
        if (distSqToPoint(b->pathX[i], b->pathZ[i]) <= 256 * 256)
            return b->pathY[i] < static_cast<float>(-scaleByStature(384));
    }
    return false;
}

void Player::chaseFromAfar(std::uint16_t m, std::int32_t S)
{
    Ball* b = theBall();
    const MatchState* s = gameMatch();
    if (b == nullptr || s == nullptr)
        return;
    float* rp = resultPoint();
    const std::uint8_t other = sideOf(*this) ^ 1;
    const std::int32_t cm = plcD8(b->dir, m);

    if (!plAiInPenaltyAreaAt(this, other) && st.kickClock > static_cast<float>(frames(24)) && b->speed <= 16384)
        st.contactState = 2;
    else
        st.contactState = cm < 80 ? 2 : 1;
    chaseUpdateKind();

    // The approach kind of the plan.
    std::int32_t u = 0;
    const std::uint32_t kind = chaseKind(*this);
    // Only kind 1 looks at the ball itself; kinds other than 0, 1 and 3 leave u at 0. The value
    // steers the intercept search and, below, the pace: only 1 or 7 can give a measured run.
    if (kind == 0 || kind == 3) {
        u = 5;
    } else if (kind == 1) {
        if (cm <= 32)
            u = 0;
        else if (b->touchKind == 11 || b->touchKind == 13)
            u = 7;
        else if (ballFlag(*b) && cm > 112)
            u = 1;
        else if (s->ballLandingPoint[0] == 0x7fff)
            u = static_cast<float>(st.attackDir) * st.pos[0] > 0.0f ? 7 : 4;
        else
            u = 7;
    }

    std::int32_t f = 0;
    if (getBallTarget(this)) {
        f = b->targetFrame;
    } else {
        // The search reckons with 95 percent of top speed, 7600 for 8000. The raw plan is copied
        // before decideOffBallMove because that call may shift the shared result point and frame;
        // both the shifted and the raw plan are then stored.
        findInterceptFrame(st.topSpeed * 95 / 100, u, turnRunCost(plcD8(b->dir, st.moveDir)), -256);
        const float P[3] = {rp[0], rp[1], rp[2]};
        const std::int32_t planned = b->targetFrame;
        decideOffBallMove(this, 1);
        chaseFrame(*this) = b->targetFrame;
        storeBallTarget();
        if (st.slot != 0)
            storeBallTargetFor(P[0], P[1], P[2], planned);
        height(*this) = std::abs(plcTrunc(b->pathY[pathIndex(b->targetFrame)]));
        f = b->targetFrame;
    }
    // The result point is shared by the whole match, and reading the lead's plan overwrites it. R
    // carries his own point past decideNextAction and is written back only when he stays in the
    // chase.
    const float R[3] = {rp[0], rp[1], rp[2]};
    Player* lead = opposingLead(*this);
    getBallTarget(lead);  // his point as the opposing chaser sees it
    if (decideNextAction(17) != 0)
        return;
    rp[0] = R[0];
    rp[1] = R[1];
    rp[2] = R[2];
    // Only the sync owner posts the point, yet every copy of the player then steers by st.targetX
    // and st.targetZ, not by its own plan.
    if (isSyncOwner())
        postTargetPoint(R[0], R[2]);
    rp[0] = st.targetX;
    rp[2] = st.targetZ;

    bool inputTest = false;
    if (nobodyHolds() && situationEvalD() == 0) {
        moveStepB();
    } else {
        // A high or steeply moving ball belongs to the run of sub-state 2. This pass still
        // finishes its movement, and an arrival below can replace sub-state 2 with 96.
        if (b->touchKind != 1 && b->touchKind != 15 && b->touchKind != 6 && st.action == 27 &&
            (b->pathY[0] <= -384.0f || std::fabs(b->vspeed) > 6016.0f)) {
            reach(*this) = scaleByStature(384);
            toSubState(*this, 2);
        }
        makeTeamMatesGiveWay(0);
        const std::int32_t d = plcTrunc(distToPoint(rp[0], rp[2]));
        bool arrived = false;
        if (d < 160 && turnEndCheck(d, 80) != 0) {
            targetX(*this) = roundToInt(st.pos[0]);
            targetZ(*this) = roundToInt(st.pos[2]);
            refDir(*this) = m;
            reach(*this) = height(*this);
            if (st.action == 27)
                toSubState(*this, 96);
            arrived = true;
        }
        if (!arrived) {
            // Pace and locomotion mode.
            const std::uint16_t a = angleToPoint(rp[0], rp[2]);
            const std::int32_t g = opponentLeadBallFrame();
            const std::int32_t fd = std::max(f, 1);
            const bool owner = isSyncOwner();
            std::int32_t v = 0;
            std::uint16_t mode = moveMode(*this);
            const bool attackingHalf = static_cast<float>(st.attackDir) * st.pos[0] > 0.0f;
            // When he beats the lead to the ball (f < g) he runs just fast enough: twice the
            // frames halve the pace. With no speed penalty, d 600 at 6500 gives mode 0, d 400 at
            // 6500 gives 2, and d 400 at 4000 gives 4, or 2 if the lead is no more than frames(8)
            // behind.
            if (f < g && (u == 1 || (u == 7 && attackingHalf))) {
                v = d * speedScale() / fd;
                if (owner && moveModeHold(*this) == 0) {
                    moveModeHold(*this) = static_cast<std::uint8_t>(frames(8));
                    if (d > 512 && v > 6400)
                        mode = 0;
                    else if (v >= 4352 - 12 * st.speedPenalty || f + frames(8) >= g)
                        mode = 2;
                    else
                        mode = 4;
                }
            } else {
                // This branch picks the mode on each pass and refills the hold, so a change to the
                // measured run keeps the current mode until the hold is 0.
                moveModeHold(*this) = static_cast<std::uint8_t>(frames(8));
                if (d > 640 || plcD8(st.ownGoalAngle, a) <= 80) {
                    v = st.topSpeed;
                    if (owner)
                        mode = 0;
                } else {
                    v = 6400;
                    if (owner)
                        mode = 2;
                }
            }
            if (ballHighAhead()) {
                inputTest = true;
                // Under a passing high ball the pace follows the ball's: at 5000 he runs 6000
                // beyond 224, 5500 beyond 160 and 4750 closer in.
                v = st.ballDist > 224 ? b->speed * 12 / 10 : st.ballDist > 160 ? b->speed * 11 / 10 : b->speed * 95 / 100;
                if (mode == 0 && v <= 6400)
                    mode = 2;
            }
            if (owner) {
                if (mode == 0 && nobodyHolds() && cm >= 104 && b->speed > 8192 && st.ballDistSq < 0x40000 &&
                    (lead == nullptr || st.ballDistSq < lead->st.ballDistSq) && f < g && d < 320)
                    mode = 4;
                if (plcD8(m, a) <= 32 && cm >= 96 && plcD8(st.moveDir, a) >= 32)
                    mode = 4;
                // Copies that are not the owner keep the pace already in runSpeed, which is why
                // the steps below read runSpeed and not v.
                runSpeed(*this) = v;
            }
            if (chaseContactMove(a, m, d, runSpeed(*this))) {
                mode = 5;
                moveModeHold(*this) = static_cast<std::uint8_t>(frames(8));
            }
            moveMode(*this) = mode;

            const std::int32_t sp = runSpeed(*this);
            const std::int32_t capped = std::min(sp, 6400);
            switch (mode) {
            case 0: ballStepA(S != 0 ? sp : capped, S, 1); break;
            case 4:
                if (runAlongside(a, sp) == 0)
                    steerRun(a, m, sp, d);
                break;
            case 5: startMotion865(a, m, sp, d); break;
            default: {
                // The other modes never run slower than 5120 less the penalty, so a penalty of 20
                // gives 4880. runAlongside is tried first, and the plain step is taken only when
                // it answers 0.
                const std::int32_t raised = std::max(sp, 5120 - 12 * st.speedPenalty);
                if (runAlongside(a, raised) == 0)
                    updateLocomotion(a, m, raised, d);
                break;
            }
            }
        }

        if (st.action == 27 && st.subState != 3) {
            refDir(*this) = st.facing;
            // Under a high ball, a player whose input points more than 32 away from his facing is
            // asked decideTakeBall instead of decideGoForBall.
            if (!inputTest || plcD8(plInputDirection(this), st.facing) <= 32) {
                if (decideGoForBall() != 0)
                    return;
            } else if (decideTakeBall() != 0) {
                postSyncEvent(2);
                return;
            }
        }
        if (st.action == 27 && decideLooseBall(m) != 0)
            return;
    }

    // This is also reached after the waiting branch above. He must be more than 256 nearer than
    // the lead: at 200 he goes if the lead is at 500, but not at 450.
    if (st.action == 27 && st.savedAction == 255 && b->speed < 4096 && st.ballDist < 512 &&
        (lead == nullptr || st.ballDist + 256 < lead->st.ballDist)) {
        setAction(25, 0);
        postSyncEvent(3);
    }
}

}  // namespace game
