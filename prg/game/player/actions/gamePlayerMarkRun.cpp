// Action 22, the marking run: a defender runs to the point the marking
// plan gives him close to the opposing ball player, watching the ball; he
// runs, turns, side-steps or dashes there, waits in a ready stance once near
// enough, and leaves when one of the decisions takes over.
#include <algorithm>
#include <cmath>

#include "prg/game/player/actions/gamePlayerDefendCommon.h"
#include "prg/datman/player/datmanAbility.h"
#include "prg/game/playerAi/plAi.h"

namespace game {

using namespace defend;

namespace {

using pldef::dashTimer;
using pldef::moveMode;
using pldef::moveModeTimer;
using pldef::pressSlot;
using pldef::pressTimer;

// The wait after a stop, by skill level.
constexpr std::int32_t kWait[6] = {10, 10, 6, 4, 3, 3};

// Not a player whose sync slot another machine owns.
bool local(Player& p)
{
    // Without a manager or a network game each player counts as local.
    const Manager* m = Manager::current();
    return m == nullptr || m->network == 0 || p.isSyncOwner();
}

// The rate factor: frames per second / 60 x 256.
std::int32_t rateFactor() { return fps() * 256 / 60; }

// Only computer players of skill 2 or less are capped: a top speed of 8000 becomes 7552, while
// 7000 stays as it is.
std::int32_t dashSpeed(const Player& p)
{
    std::int32_t s = p.st.topSpeed;
    if (computer(p) && skill() <= 2)
        s = std::min(s, 7552);
    return s;
}

void toSub(Player& p, std::uint16_t s, std::int32_t post)
{
    p.st.subState = s;
    p.postSyncEvent(post);
}

}  // namespace

// Runs one frame of the action: plan, timers, target, one sub-state step, then the decisions that
// may replace it. Sub-state 1 runs to the target, 2 waits, 3 dashes and 4 carries an overrunning
// player straight on. Whatever may change the action is followed by a check or a return, so that
// no step of this action runs on top of a new one.
void Player::actMarkRun()
{
    Ball* b = plcBall();
    st.pos[1] = 0.0f;
    // Has to come first: it refreshes the marking point used below, and it may end the action,
    // which is why st.action is tested right after it.
    decideMarkSwitch();
    if (st.action != 22 || b == nullptr)
        return;
    const bool owner = local(*this);
    setHeadLook(1);
    setEyeLook(1);
    // While this is above zero the plan neither hands the player back to the cursor nor releases
    // the run to a team-mate.
    if (pressSlot(*this) != 0)
        --pressSlot(*this);
    defendZone() = ballZone();
    addStamina(-100);
    ++pldef::runFrames(*this);
    if (dashTimer(*this) != 0)
        --dashTimer(*this);
    pldef::ballStance(*this) = st.kickClock < static_cast<float>(frames(8)) ? 3 : 2;
    std::uint16_t La = st.ballAngle;
    Player* O = opposingLead(*this);

    // Lead the target along the ball's run while the opponent carries it.
    const std::uint16_t aG = angleToPoint(st.targetX, st.targetZ);
    // Applies only while the ball runs roughly towards the target but across his line of sight,
    // and not within the last stretch before the goal line.
    if (owner && d8(b->dir, aG) <= 64 && O != nullptr && plcIsPossessor(*O) &&
        static_cast<float>(st.attackDir) * st.pos[0] > -13209.0f && d8(La, b->dir) >= 32 && d8(La, b->dir) <= 96) {
        // A sixteenth of the ball speed is added per frame: a speed of 1600 moves the target by
        // 100.
        st.targetX += static_cast<float>(gameAngleX(b->dir, b->speed / 16));
        st.targetZ += static_cast<float>(gameAngleZ(b->dir, b->speed / 16));
    }
    pldef::runTargetX(*this) = plcTrunc(st.targetX);
    pldef::runTargetZ(*this) = plcTrunc(st.targetZ);
    // Distance and angle are taken after the target has been shifted; measured earlier they would
    // belong to the old point.
    std::int32_t dT = dist(st.pos[0], st.pos[2], st.targetX, st.targetZ);
    std::uint16_t aT = angleToPoint(st.targetX, st.targetZ);
    // Turns a distance into a run speed: at 60 frames per second it is 256, so 10 units give 2560.
    const std::int32_t Rf = rateFactor();

    if (st.subState == 0) {
        pldef::holdTimer(*this) = 0;
        pldef::actRegB(*this) = sideMargin(sideOf(*this));
        pldef::pressSkill(*this) = skill() * 100 + datmanScaleAbove(ability(3), 20);
    }
    // Sub-state 0 and any value above 4 start the run afresh. The sub-state becomes 1 here, so the
    // first running step is made in this same frame.
    if (st.subState == 0 || st.subState > 4) {
        pldef::runAux(*this) = 0;
        pldef::runTargetX(*this) = plcTrunc(st.pos[0] + st.vel[0] * static_cast<float>(frames(32)));
        pldef::runTargetZ(*this) = plcTrunc(st.pos[2] + st.vel[2] * static_cast<float>(frames(32)));
        pldef::runFrames(*this) = 0;
        pressTimer(*this) = 0;
        // The cover timer becomes the time for which the run is kept, at most half a second: a
        // timer of 2 gives 2 frames.
        if (computer(*this))
            pressSlot(*this) = static_cast<std::uint8_t>(std::min<std::int32_t>(pldef::coverTimer(*this), fps() / 2));
        st.pos[1] = 0.0f;
        st.vel[1] = 0.0f;
        moveModeTimer(*this) = 0;
        st.savedAction = 255;
        toSub(*this, 1, 2);
    }

    bool stopped = false;
    switch (st.subState) {
    case 1: {
        const std::int32_t K = markDistance();
        if (owner && moveModeTimer(*this) == 0) {
            moveModeTimer(*this) = static_cast<std::uint8_t>(frames(4));
            setResult(st.targetX, st.targetZ);
            moveMode(*this) = chooseTurnRun(La, aT, dT) ? 4 : 2;
        }
        // A needed side-step overrides the mode chosen above and sets the timer to 8 scaled frames
        // instead of 4.
        if (needsSideStep(aT, La, dT, dT * Rf)) {
            moveMode(*this) = 5;
            moveModeTimer(*this) = static_cast<std::uint8_t>(frames(8));
        }
        if (d8(st.heldFacing, aT) >= 32 && moveMode(*this) == 2 && d8(La, st.facing) <= 32 && isSyncOwner())
            moveMode(*this) = 4;
        // The sub-state changes but the case runs on: mode 0 already makes the dash step this
        // frame, unless the stop test below puts him in sub-state 2.
        if (owner && st.speed > 5888 && d8(aT, st.moveDir) <= 32 && decideDash(La, aT, dT)) {
            moveMode(*this) = 0;
            dashTimer(*this) = static_cast<std::uint8_t>(frames(8));
            toSub(*this, 3, 2);
        }
        // Makes him slow down on arrival: at 60 frames per second the cap of 6400 holds from 25
        // units outwards, and below that the speed falls with the distance.
        const std::int32_t h = std::min(dT * Rf, 6400);
        // A weaker computer player who is fast and close to the ball cannot turn back at once: he
        // keeps his direction of movement and overruns in sub-state 4.
        if (owner && d8(aT, st.moveDir) > 95 && st.ballDist < 896 && st.speed > 5888 && computer(*this) &&
            skill() <= 2) {
            moveMode(*this) = 2;
            aT = st.moveDir;
            dashTimer(*this) = static_cast<std::uint8_t>(frames(8));
            toSub(*this, 4, 3);
        }
        if (owner) {
            bool stop = O != nullptr && canChallengeHolder(O, dT);
            if (!stop) {
                // Without a challenge he stops only if the ball is controlled, fast and off his
                // line, at least 512 away, high, or rising or falling fast. He must also be near
                // the target and facing away from it, or pass the turn-end check.
                const bool loose = someoneControls() || (d8(b->dir, La) > 64 && b->speed >= 8192) || st.ballDist >= 512 ||
                                   plBallPathAt(0).y <= -384.0f || std::fabs(b->vspeed) >= 6016.0f;
                stop = loose && ((d8(st.heldFacing, aT) > 47 && st.speed > 2048 && dT < 256) || turnEndCheck(dT, K) != 0);
            }
            if (stop) {
                moveModeTimer(*this) = 0;
                // Skill 0 waits 10 scaled frames and skill 5 waits 3; the clamp keeps the index
                // inside the table.
                pressTimer(*this) = static_cast<std::uint8_t>(frames(kWait[std::clamp(skill(), 0, 5)]));
                pldef::actRegC(*this) = K;
                st.subState = 2;
                moveStepB();
                postSyncEvent(2);
                stopped = true;
                break;
            }
        }
        {
            // The result point is posted before it is overwritten with the target; the other way
            // round, the target would be posted in its place.
            float* r = resultPoint();
            postTargetPoint(r[0], r[2]);
            setResult(st.targetX, st.targetZ);
        }
        // Only modes 4 and 5 use the reduced speed: 6400 becomes 5120 for a weaker computer
        // player.
        const std::int32_t s = computer(*this) && skill() <= 2 ? h * 8 / 10 : h;
        if (moveMode(*this) != 5 && runAlongside(aT, h) != 0)
            break;
        switch (moveMode(*this)) {
        case 0:
            ballStepA(dashSpeed(*this), 1, 0);
            break;
        case 3:
            moveStepF(aT, La, h, dT);
            break;
        case 4:
            // La itself is changed, so the decisions after the switch also get the turned angle,
            // not the plain angle to the ball.
            if (st.speed > 6656)
                La = plTurnToward(La, st.facing, 0x4800);
            steerRun(aT, La, s, dT);
            break;
        case 5:
            startMotion865(aT, La, s, dT);
            break;
        default:
            updateLocomotion(aT, La, h, dT);
            break;
        }
        break;
    }
    case 2: {
        // Second count in the same frame: waiting runs towards the press limits twice as fast, 100
        // frames of waiting counting as 200.
        ++pldef::runFrames(*this);
        if (pressTimer(*this) != 0)
            --pressTimer(*this);
        const bool C = O != nullptr && canChallengeHolder(O, dT);
        bool resume = false;
        if (!C && distToOpponentLead() < 65536) {
            if (plBallPathAt(0).y < -384.0f && b->speed < 6144 && O != nullptr)
                La = O->st.facing;
            startMotion865(aT, La, dT * Rf, dT);
            resume = true;
        } else if (!C && !(!tryStartRun(302, La) && st.speed >= 1024)) {
            // He may resume if a run was started or if he is slower than 1024. The start is tried
            // only when he cannot challenge the holder.
            resume = true;
        }
        if (resume && isSyncOwner() && (pressTimer(*this) == 0 || skill() >= 3)) {
            std::int32_t r;
            // The distance for setting off again lies 64 beyond the marking distance (256 gives
            // 320), so small shifts of the target do not make him start and stop by turns. Against
            // a slow controlled ball 64 is enough, and with a loose ball it is 160.
            if (someoneControls())
                r = b->speed < 1024 ? 64 : markDistance() + 64;
            else
                r = 160;
            if (dT > r) {
                st.subState = 1;
                postSyncEvent(3);
            }
        }
        break;
    }
    case 3: {
        addStamina(-200);
        setResult(st.targetX, st.targetZ);
        dT = dist(st.pos[0], st.pos[2], st.targetX, st.targetZ);
        if (d8(aT, st.moveDir) >= 64 && d8(La, st.moveDir) >= 64 && d8(b->dir, st.moveDir) <= 32 && st.ballDist < 896 &&
            st.speed > 5888 && computer(*this) && skill() <= 2) {
            // Starts the overrun from the dash at 95 percent of his speed: 6000 becomes 5700.
            updateLocomotion(st.moveDir, aT, st.speed * 95 / 100, dT);
            dashTimer(*this) = static_cast<std::uint8_t>(frames(8));
            st.subState = 4;
            break;
        }
        ballStepA(dashSpeed(*this), 1, 0);
        // A dash lasts until its timer has run out, unless he is marking tightly (kickKind 1), and
        // even then ends only when the dash decision no longer wants it.
        if (isSyncOwner() && (dashTimer(*this) == 0 || pldef::kickKind(*this) == 1) && !decideDash(La, aT, dT)) {
            pressTimer(*this) = 0;
            toSub(*this, 1, 3);
        }
        break;
    }
    case 4:
        updateLocomotion(st.moveDir, La, 6400, dT);
        // The overrun ends once he faces roughly towards the ball or the ball is 1024 or more
        // away.
        if (d8(st.facing, st.ballAngle) <= 48 || st.ballDist >= 1024)
            toSub(*this, 1, 3);
        break;
    default:
        break;
    }
    (void)stopped;

    // The decisions that may take over, in this order.
    if (decideLooseBall(La) != 0) {
        postSyncEvent(2);
        return;
    }
    if (restartEvalB() != 0)
        return;
    if (decideGoForBall() != 0) {
        postSyncEvent(2);
        return;
    }
    // The return value is not used, because it can be 1 without a change of action; st.action
    // tells whether the marking run goes on.
    decideMarkPress(La);
    if (st.action != 22)
        return;
    TeamPlayer** entry = gameTeamPlayerEntry(st.slot);
    const std::int32_t r = plAiMarkKickChoice(entry != nullptr ? *entry : nullptr);
    if (r == 0 || r == 2 || r == 3) {
        if (skill() >= 2 && st.savedAction == 255) {
            const std::int32_t c = chooseReceive(*this, b->pos[0], b->pos[2]);
            // Half of a height scaled by ability, negative upwards: an ability of 52 gives -200 x
            // 256 / 100 = -512, halved to -256. A pass is considered only while the ball is lower
            // than that.
            const std::int32_t half = ((-148 - ability(40)) * 256 / 100) / 2;
            if (c == 1) {
                plAiPressShoot(this, 2);
            } else if (c == 0 && b->pos[1] > static_cast<float>(half)) {
                const std::int32_t k = choosePass(*this, r == 2 ? 0 : 1);
                if (k != 0)
                    plAiPressPass(this, static_cast<std::uint8_t>(k), 0, 0x4000, 0);
            }
        }
        if (decideNextAction(23) != 0)
            return;
    }
    // A saved action is taken up only after all the other decisions have left the marking run in
    // place.
    if (st.savedAction != 255)
        tryResumeOrChallenge();
    avoidGoalFrame();
    postSyncEvent(17);
}

}  // namespace game
