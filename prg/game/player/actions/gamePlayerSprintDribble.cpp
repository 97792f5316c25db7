// Action 3, the dash: a player with the ball knocks it ahead along his
// facing and sprints after it (action 25); one without it sprints to his
// ball target and knocks the ball on once he has it. Action 25, the sprint
// dribble: the player sprints after a ball knocked well ahead and knocks it
// on at each contact, farther the more the dash is asked for.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerDribbleFields.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/contact/gamePlayerPossession.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

using namespace plact;

std::int32_t motionOf(const Player& p) { return plMotionId(p.anime); }
std::int32_t fps() { return static_cast<std::int32_t>(gameFps()); }
int otherSide(const Player& p) { return p.st.slot >= 12 ? 0 : 1; }

// Frames of the dash's own count (the way to the target is kept while it
// runs).
std::uint8_t& countByte(Player& p) { return p.st.workBytes6[4]; }

// Play is blocked for him (as for the idle action) and he does not hold
// the ball: a locked player walks to his place, any other gives up.
bool blockedPlay(Player& p, std::uint8_t otherAction)
{
    // True means the action has been changed and the caller has only to close its frame. Both
    // callers ask only when the player is not the holder, so a holder is never stopped here.
    if (playGoesOn(p))
        return false;
    const Manager* m = Manager::current();
    if (m != nullptr && m->cursors != nullptr && m->cursors->isPlayerLocked(&p))
        writeAction(p, 1, 48);
    else
        p.setAction(otherAction, 0);
    p.postSyncEvent(3);
    return true;
}

// Kicks the ball with the shared after-touch records; kNoSpin keeps the
// spin the kick gives.
constexpr std::int32_t kNoSpin = 0x7FFFFFFF;
void knock(Player& p, std::int32_t power, std::uint16_t dir, float lift, std::int32_t spin, std::int32_t lock, float work)
{
    Ball* b = ball();
    MatchState* s = match();
    // The remote side leaves here, so only the owning side moves the ball or changes the
    // controller.
    if (b == nullptr || s == nullptr || gameIsRemoteSide())
        return;
    b->kick(&p, power, dir, lift);
    // The controller is named before plAiAssessOnBall runs, and the spin is replaced before
    // predictPath, so that the prediction starts from the final spin. The touch lock is cut to
    // what its byte holds, at most 255.
    s->ballControllerId = p.st.playerId;
    plAiAssessOnBall(&p);
    if (spin != kNoSpin)
        b->spin = spin;
    b->predictPath(kBallPathFrames);
    gameTeamWorkSet(work);
    b->retouchDelay = static_cast<std::uint8_t>(std::clamp(lock, 0, 255));
}

// The dash's knock-on of a held ball along the facing, then the sprint.
void knockOnAndSprint(Player& p)
{
    Ball* b = ball();
    if (isHolder(p) && !gameIsRemoteSide() && b != nullptr) {
        knock(p, knockOnPower(p), p.st.facing, 4.0f, kNoSpin, frames(8), static_cast<float>(frames(4)));
        p.postBallSyncEvent(1);
    }
    p.updateLocomotion(p.st.ballAngle, p.st.ballAngle, 6400 - 12 * p.st.speedPenalty, 1024);
    writeAction(p, 25, 0);
    // The decisions are asked after action 25 is written, so an action they set is not overwritten
    // by it. decideTakeBall is asked only when decideNextAction found nothing.
    if (p.decideNextAction(4) == 0 && p.decideTakeBall() != 0)
        p.postSyncEvent(2);
}

}  // namespace

// A controller leaves on the set-up frame for action 25; another player sets sub-state 1 and goes
// straight on to the ball target in the same call. Once past the null checks, each way out runs
// runFrameTail and avoidGoalFrame, and a new exit has to do the same.
void Player::actDash()
{
    using namespace plact;
    Manager* mg = Manager::current();
    Ball* b = ball();
    if (mg == nullptr || b == nullptr || anime == nullptr)
        return;
    // 1.
    addStamina(-300);
    setHeadLook(1);
    setEyeLook(1);
    // 2.
    if (!isHolder(*this) && blockedPlay(*this, 7)) {
        runFrameTail();
        avoidGoalFrame();
        return;
    }
    // 3. The knock-on start.
    if (st.subState != 1) {
        if (st.subState == 0)
            st.savedAction = 255;
        ballStance(*this) = 2;
        touchFlags(*this) = 0;
        dashCount(*this) = 0;
        actionWordA(*this) = 0;
        moveModeTimer(*this) = 0;
        motionBusy(*this) = 0;
        // The controller gets half the time: with frames(12) at 12 that is 6 against 12. While
        // this timer runs, letting go of the dash button does not end the dash below.
        holdTimer(*this) = static_cast<std::uint8_t>(isController(*this) ? frames(12) / 2 : frames(12));
        if (isController(*this)) {
            knockOnAndSprint(*this);
            postSyncEvent(15);
            runFrameTail();
            avoidGoalFrame();
            return;
        }
        st.subState = 1;
    }
    // 4. The dash to the ball.
    ballStance(*this) = 2;
    if (!heldByController(*this) || isAutoPlayer(*this)) {
        if (st.speed > 6400) {
            keptSpeed(*this) = st.speed;
            setAction(7, 7);
        } else {
            setAction(7, 0);
        }
        postSyncEvent(3);
    } else {
        float* tp = mg->actors.ballResultPoint;
        const bool stickMode = isSyncOwner() && (held(*this) & 0xA00u) == 0xA00u && !isHolder(*this);
        if (!stickMode) {
            if (!getBallTarget(this)) {
                findInterceptFrame(runUpSpeed(plAngleDiff8(b->dir, st.ballAngle)), 0, 96, -256);
                storeBallTarget();
            }
            const std::uint16_t a = angleToPoint(tp[0], tp[2]);
            const std::int32_t off = plAngleDiff8(a, st.moveDir);
            // A target between 67.5 and 112.5 degrees off a fast, straight run is moved to a
            // smaller turn at the same distance. One at 90 degrees and 1000 units becomes a point
            // at 45 degrees and 1000 units.
            if (off < 80 && off > 48 && plAngleDiff8(st.facing, st.moveDir) < 32 && st.speed > 4352) {
                const float d = distToPoint(tp[0], tp[2]);
                const std::uint16_t toward = plTurnToward(st.moveDir, a, 0x2000);
                tp[0] = st.pos[0] + gameAngleXf(toward, d);
                tp[2] = st.pos[2] + gameAngleZf(toward, d);
            }
            if (decideNextAction(4) != 0 || decideGoForBall() != 0 || situationEvalG() != 0) {
                postSyncEvent(15);
                runFrameTail();
                avoidGoalFrame();
                return;
            }
            // Once the way to the target has been taken, the count holds that branch for a quarter
            // of a second, 15 frames at 60 a second, so a brief unreachable result does not switch
            // it. Only at 0 can the stick, or without it the kept angle, decide.
            if (!isTargetReachable(angleToPoint(tp[0], tp[2])) && countByte(*this) == 0) {
                holdAngle(*this) = clampRunDirection(stick() != 0 ? stickAngle() : holdAngle(*this));
            } else {
                holdAngle(*this) = angleToPoint(tp[0], tp[2]);
                countByte(*this) = countByte(*this) == 0 ? static_cast<std::uint8_t>(fps() / 4)
                                                         : static_cast<std::uint8_t>(countByte(*this) - 1);
            }
            // The side that does not own the player only changes the action; the kick is left to
            // the owner.
            if (isController(*this)) {
                if (isSyncOwner()) {
                    knockOnAndSprint(*this);
                } else {
                    setAction(25, 0);
                    postSyncEvent(3);
                }
                postSyncEvent(15);
                runFrameTail();
                avoidGoalFrame();
                return;
            }
            // Arrived where the ball comes down high: the chase takes over.
            if (b->state != 3 && distToPoint(tp[0], tp[2]) < 512.0f &&
                ballHeightAt(0) < static_cast<float>(reachLevel(*this, 384))) {
                postPosition();
                st.actionWork[7] = 255;
                setAction(27, 0);
                postSyncEvent(3);
                postSyncEvent(15);
                runFrameTail();
                avoidGoalFrame();
                return;
            }
            holdAngle(*this) = angleToPoint(st.targetX, st.targetZ);
            postTargetPoint(tp[0], tp[2]);
        } else {
            // The stick mode: the input direction, bent to the ball target
            // when an opponent has the ball.
            holdAngle(*this) = plInputDirection(this);
            isContactFrame();
            situationEvalH();
            const Player* c = gameGetPlayerById(&match()->ballControllerId);
            const std::int32_t i10 = std::min(frames(10), kBallPathFrames - 1);
            // 147456 is 384 squared: the ball must be predicted within 384 units of the player
            // before going for it is asked.
            const bool near = distSqToPointF(b->pathX[i10], b->pathZ[i10]) <= 147456.0f;
            if (near && decideGoForBall() != 0) {
                postSyncEvent(15);
                runFrameTail();
                avoidGoalFrame();
                return;
            }
            // An input 90 degrees off the way to the ball target gives a run 45 degrees off it, so
            // the stick cannot lead the player right away from an opponent's ball.
            if (c != nullptr && (c->st.slot >= 12) != (st.slot >= 12))
                holdAngle(*this) = plTurnToward(angleToPoint(tp[0], tp[2]), holdAngle(*this), 0x2000);
        }
        // Locomotion.
        const std::int32_t dist = static_cast<std::int32_t>(distToPoint(st.targetX, st.targetZ));
        if (turnPreCheck(holdAngle(*this), 2048) != 0) {
            if ((held(*this) & kDash) == 0 && holdTimer(*this) == 0) {
                setAction(1, 0);
                postSyncEvent(3);
            }
        } else {
            const bool controlled = controllerIsPlayer() || controlTime(*this) > static_cast<float>(frames(12));
            const std::uint16_t dir = controlled ? st.ballAngle : actionWordA(*this);
            if (isSyncOwner() && moveModeTimer(*this) == 0) {
                moveModeTimer(*this) = static_cast<std::uint8_t>(frames(8));
                // Straight at the attacked goal: closer to its line when the
                // ball is far or nearly on the way.
                const std::int32_t g = plAngleDiff8(st.goalAngle, dir);
                // The limit is 48 or 80 in 1/256 turns, 67.5 or 112.5 degrees. With the goal 60
                // off, a ball 1500 units away gives the strict limit and mode 3; a ball 500 away
                // whose angle is 70 off dir gives mode 0.
                const bool strict = st.ballDist > 1024 || plAngleDiff8(dir, st.ballAngle) < 64;
                moveMode(*this) = g < (strict ? 48 : 80) ? 0 : 3;
            }
            if (st.slot != holderSlot() || controlTime(*this) > static_cast<float>(frames(16)) ||
                plAngleDiff8(st.facing, dir) < 16) {
                if (moveMode(*this) == 3) {
                    if (runAlongside(dir, 6400 - 12 * st.speedPenalty) == 0)
                        moveStepF(dir, dir, 6400 - 12 * st.speedPenalty, dist);
                } else {
                    // runToBallPoint is given no point, so the goal of the run, 2560 units ahead,
                    // goes into the shared result point first.
                    tp[0] = st.pos[0] + gameAngleXf(dir, 2560.0f);
                    tp[2] = st.pos[2] + gameAngleZf(dir, 2560.0f);
                    runToBallPoint(st.topSpeed, 1, 0);
                }
                postPosition();
            } else {
                steerRun(st.moveDir, st.moveDir, 5376, dist);
            }
        }
    }
    postSyncEvent(15);
    runFrameTail();
    avoidGoalFrame();
}

// Sub-state 0 spends its frame on the start motion; sub-state 1 then works in a fixed order:
// target, speed, reasons to give up, knock level, touch, release test. The level gathered over the
// frames is spent by the next touch.
void Player::actSprintDribble()
{
    using namespace plact;
    Manager* mg = Manager::current();
    Ball* b = ball();
    MatchState* s = match();
    if (mg == nullptr || b == nullptr || s == nullptr || anime == nullptr)
        return;
    // 1.
    addStamina(-300);
    setHeadLook(1);
    setEyeLook(1);
    const std::int32_t T = cruiseSpeed(*this);
    float* tp = mg->actors.ballResultPoint;
    // The exits below close the frame with this, apart from the one taken when tryDribbleDodge
    // returns 2.
    const auto frameEnd = [&] {
        postSyncEvent(15);
        makeTeamMatesGiveWay(0);
        if (!controllerIsPlayer())
            situationEvalC();
    };
    // 2. The sprint start.
    if (st.subState == 0) {
        rearm(*this) = 0;
        knockLevel(*this) = 0;
        touchFlags(*this) = 0;
        plShared().padHoldCount = 4;
        const std::int32_t m = motionOf(*this);
        // A player already in one of these motions keeps it, so the run is not restarted. Motion
        // 24 counts only while the input is within 56.25 degrees of the facing.
        const bool running = m == 17 || m == 49 || m == 606 || m == 614 || m == 872 || m == 1201 || m == 1208 ||
                             (m == 24 && plAngleDiff8(plInputDirection(this), st.facing) < 40);
        if (!running && st.speed < sprintFormula(*this) && plAngleDiff8(st.facing, st.ballAngle) < 48) {
            anime->f.mirror = abilities != nullptr ? (abilities[0] & 1u) : 0;
            // The start motion goes by speed: 5500 gives 49 entered at frame 8, 3000 gives 614,
            // 1000 gives 606.
            if (st.speed > 4800) {
                anime->startMotionAt(49, 8.0f, anime->f.mirror != 0, 6.0f, 2);
            } else if (st.speed > 2048) {
                anime->startMotionAt(614, 0.0f, anime->f.mirror != 0, 6.0f, 2);
            } else {
                anime->startMotionAt(606, 0.0f, anime->f.mirror != 0, 6.0f, 2);
                st.targetFacing = st.ballAngle;
            }
            setPlaySpeedByAbility(gameFrameFactor());
            motionBusy(*this) = static_cast<std::uint8_t>(frames(2));
        }
        // motionBusy may stay set only while one of the three start motions is playing, because it
        // holds back the change to action 19 further down.
        const std::int32_t now = motionOf(*this);
        if (now != 49 && now != 606 && now != 614)
            motionBusy(*this) = 0;
        st.subState = 1;
        postSyncEvent(2);
        frameEnd();
        return;
    }
    if (st.subState != 1) {
        frameEnd();
        return;
    }
    // 3. The sprint with the ball.
    addStamina(-200);
    ballStance(*this) = 2;
    keepBallOffContact();
    if (!isHolder(*this) && blockedPlay(*this, 24)) {
        frameEnd();
        return;
    }
    ballTargetReach();
    steerDribbleTarget(st.moveDir);
    const std::int32_t i10 = std::min(frames(10), kBallPathFrames - 1);
    if (st.ballDist < 512 && plAngleDiff8(b->dir, angleToPoint(tp[0], tp[2])) < 24 &&
        plAngleDiff8(st.facing, angleToPoint(tp[0], tp[2])) < 32) {
        tp[0] = b->pathX[i10];
        tp[2] = b->pathZ[i10];
        steerDribbleTarget(st.moveDir);
    }
    postTargetPoint(tp[0], tp[2]);
    tp[0] = st.targetX;
    tp[2] = st.targetZ;
    Player* ctl = gameGetPlayerById(&s->ballControllerId);
    // While another player whom this side does not own has control, a target nearly behind or
    // closer than 256 units is replaced by one 1024 units straight ahead, which keeps the sprint
    // from turning back on itself.
    if (ctl != nullptr && ctl != this && !ctl->isSyncOwner() &&
        (plAngleDiff8(angleToPoint(tp[0], tp[2]), st.facing) > 96 || distToPoint(tp[0], tp[2]) < 256.0f)) {
        tp[0] = st.pos[0] + gameAngleXf(st.facing, 1024.0f);
        tp[2] = st.pos[2] + gameAngleZf(st.facing, 1024.0f);
    }
    // Target speed.
    std::int32_t S;
    const std::int32_t m = motionOf(*this);
    const float since = controlTime(*this);
    // A close, slower ball is followed at a share of the sprint speed once control has lasted long
    // enough: a value of 50 from s40 gives 50 / 10 + 90, so 95 percent.
    if (st.ballDist < 268 && since >= static_cast<float>(frames(24)) &&
        (st.speed > b->speed || m == 20 || m == 809 || m == 1170)) {
        S = sprintFormula(*this) * (s40(*this, 11) / 10 + 90) / 100;
    } else {
        // Level 1 also shuts out the slower speeds of the next test, so a ball running away gets
        // the full sprint speed there.
        if (st.ballDist > 431 && st.speed < b->speed)
            knockLevel(*this) = 1;
        const bool bothHigh = ability2(10) >= 80 && ability2(11) >= 80;
        // Keeps the player from running over a ball at his feet: one ability above 69 gives 97
        // percent of the sprint, otherwise 1.2 times the cruise speed. With both at 80 or more
        // there is no slowing.
        if (controllerIsPlayer() && !bothHigh && knockLevel(*this) == 0 && touchFlags(*this) == 0 &&
            st.ballDist < 288 && st.speed >= b->speed + 512)
            S = (ability2(10) > 69 || ability2(11) > 69) ? sprintFormula(*this) * 97 / 100 : T * 12 / 10;
        else
            S = sprintFormula(*this);
    }
    const std::int32_t knee = reachLevel(*this, 144);
    // Heights are negative upwards, so both tests mean a ball at or above the knee, now and a
    // little later. The landing speed replaces the one chosen above, and motion group 39 replaces
    // it again.
    if (ballHeightAt(0) <= static_cast<float>(knee) && ballHeightAt(frames(8)) <= static_cast<float>(knee))
        S = speedToLanding();
    if (tryDribbleDodge(1) == 2)
        return;
    if (isInMotionGroup39() != 0)
        S = st.topSpeed;
    runToBallPoint(S, 1, 0);
    // Giving up.
    if (isSyncOwner()) {
        const Player* lead = playerAt(gameSideBallPlayer(static_cast<std::uint8_t>(otherSide(*this)), 0));
        const bool loose = (!controllerIsPlayer() && st.ballDist < 320) || (isOffBall() && !isController(*this));
        // The opponent must be closer to the ball by more than 128 units: at 300 units against his
        // 150 the player gives up, at 300 against 200 he runs on.
        if (loose && lead != nullptr && st.ballDist > lead->st.ballDist + 128) {
            const bool turned = plAngleDiff8(b->dir, st.ballAngle) > 32 && plAngleDiff8(st.facing, st.ballAngle) > 32;
            setAction(turned ? 24 : 3, 0);
            postSyncEvent(3);
            frameEnd();
            return;
        }
        if (ctl != nullptr && ctl != this && (ctl->st.slot >= 12) == (st.slot >= 12)) {
            setAction(3, 0);
            postSyncEvent(3);
            frameEnd();
            return;
        }
    }
    // The knock level.
    if (isSyncOwner() && st.controlKind == 0 && st.padIndex < 4) {
        // The level runs from 0 to 3. Pushing the stick along the facing lifts it to 2 at most;
        // beyond that it takes a steady stick with rearm set on an earlier frame, or a press of
        // the dash button. A frame that uses both still stops at 3.
        std::uint16_t& level = knockLevel(*this);
        if (level < 2 && stick() != 0 && plAngleDiff8(stickAngle(), st.facing) < 16) {
            ++level;
        } else if (stickHeldSteady(st.facing) != 0 && rearm(*this) != 0) {
            ++level;
            plShared().padHoldCount = 4;
            rearm(*this) = 0;
        } else {
            rearm(*this) = 1;
        }
        if ((st.buttonInput & kDash) != 0)
            ++level;
        level = std::min<std::uint16_t>(level, 3);
        if ((held(*this) & kDash) != 0 && stick() != 0)
            holdTimer(*this) = static_cast<std::uint8_t>(frames(8));
    }
    // The knock power.
    const std::int32_t s10 = s40(*this, 10);
    std::int32_t K = knockOnPower(*this) + 1024 * knockLevel(*this) + 256;
    if (m >= 39 && m <= 41)
        K = K * (105 + static_cast<std::int32_t>(sysRandomNext() % 11)) / 100;
    // The power is scattered by up to 98 - s10 thousandths either way: with s10 at 60, a power of
    // 10000 ends between 9620 and 10380.
    const std::int32_t vary = gameRandomBelow(99 - s10);
    K = K * (1000 + ((sysRandomNext() & 1u) != 0 ? vary : -vary)) / 1000;
    if ((held(*this) & kDash) != 0 && stick() != 0)
        holdTimer(*this) = static_cast<std::uint8_t>(frames(8));
    // Does nothing for a player who is not the holder, so the callers need no test of their own.
    // The level has to be copied to touchFlags before it is cleared, because the speed choice of
    // later frames reads it there.
    const auto knockTouch = [&](std::uint16_t dir) {
        if (!isHolder(*this))
            return;
        float h;
        // A low ball gets a lift of 4 to 6; a higher one gets a twelfth of its height, so -96
        // gives -8.
        if (ballHeightAt(0) > static_cast<float>(reachLevel(*this, 48)))
            h = static_cast<float>(4 + gameRandomBelow(3));
        else
            h = static_cast<float>(static_cast<std::int32_t>(ballHeightAt(0) / 12.0f));
        const std::uint16_t d = dribbleTouchDirection(dir);
        // Level 0 gives a spin from -4095 to -2048, level 3 one from -5631 to -3584.
        const std::int32_t spin = -512 * (knockLevel(*this) + 4) - static_cast<std::int32_t>(sysRandomNext() & 2047u);
        knock(*this, K, d, h, spin, frames(16), static_cast<float>((1 - knockLevel(*this)) * frames(8)));
        postBallSyncEvent(8);
        touchFlags(*this) = static_cast<std::uint8_t>(knockLevel(*this));
        knockLevel(*this) = 0;
    };
    const auto towardInput = [&](std::int32_t limit) {
        // Adding 0x800 and masking rounds the facing to the nearest of 16 directions: 0x2A00
        // becomes 0x3000.
        return plTurnToward(plInputDirection(this), static_cast<std::uint16_t>((st.facing + 0x800u) & 0xF000u),
                            static_cast<std::uint16_t>(limit));
    };
    if (decideNextAction(4) != 0) {
        knockTouch(static_cast<std::uint16_t>((plTurnToward(plInputDirection(this), st.facing, 2048) + 0x800u) & 0xF000u));
    } else if ((held(*this) & (kDash | 0x400u)) == (kDash | 0x400u) && isSyncOwner()) {
        if (st.ballDist >= 192) {
            frameEnd();
            return;
        }
        const bool mirror = static_cast<std::uint16_t>(st.goalAngle - b->dir) <= 0x8000;
        anime->startMotionAt(46, 0.0f, mirror, 8.0f, 2);
        holdAngle(*this) = b->dir;
        holdTimer(*this) = static_cast<std::uint8_t>(2 * fps());
        touchCooldown(*this) = static_cast<std::uint8_t>(fps());
        dashCount(*this) = 0;
        writeAction(*this, 19, 48);
        postSyncEvent(2);
        frameEnd();
        return;
    } else {
        const bool askTouch = !(ballHeightAt(0) > -160.0f && std::abs(b->vspeed) < 3760.0f &&
                                plAngleDiff8(b->dir, st.ballAngle) < 16);
        if (!controllerIsPlayer() && askTouch && decideBallTouch(st.ballAngle, st.ballAngle, 1) != 0) {
            frameEnd();
            return;
        }
        // The hold timer is set again on each frame with stick and dash held, so a short release
        // does not break off the sprint.
        const bool released = stick() == 0 || (held(*this) & kDash) == 0;
        if (isSyncOwner() && released && holdTimer(*this) == 0 && m != 477) {
            if (decideTakeBall() != 0) {
                postSyncEvent(2);
            } else {
                const std::int32_t i8 = std::min(frames(8), kBallPathFrames - 1);
                const std::int32_t now = motionOf(*this);
                // 200704 is 448 squared. Action 19 needs the start motion to be over, the ball
                // slow enough and predicted within 448 units, and the input along the facing;
                // otherwise the sprint goes on.
                if (motionBusy(*this) == 0 && now != 49 && now != 606 && now != 614 &&
                    distSqToPointF(b->pathX[i8], b->pathZ[i8]) <= 200704.0f && b->speed <= 7552 &&
                    plAngleDiff8(plInputDirection(this), st.facing) < 14) {
                    if (now == 17 || now == 1201 || now == 1208 || now == 872)
                        anime->startMotionAt(0, 0.0f, anime->f.mirror != 0, 4.0f, 2);
                    setAction(19, 0);
                    postSyncEvent(2);
                }
            }
            if (isHolder(*this)) {
                const std::uint16_t d = towardInput(4096);
                // This touch has its own power, without the knock level. With T 5000, speed 6000,
                // s10 60 and 50 for the other ability it is 5500 + 2540 + 1280 = 9320.
                const std::int32_t P = (T + st.speed) / 2 + 2 * (1280 - s10 + s40(*this, 11)) + 1280;
                knock(*this, P, d, 0.0f, static_cast<std::int32_t>(sysRandomNext() & 511u) - 1024, frames(16),
                      static_cast<float>(frames(8)));
                postBallSyncEvent(8);
                touchFlags(*this) = static_cast<std::uint8_t>(knockLevel(*this));
                knockLevel(*this) = 0;
            }
        } else {
            knockTouch(towardInput(4096));
            if (!isHolder(*this)) {
                const bool dash = (held(*this) & kDash) != 0 && st.speed >= 6912;
                if ((dash ? continueChallenge() : decideTakeBall()) != 0)
                    postSyncEvent(2);
            }
        }
    }
    // The release test.
    const std::int32_t i4 = std::min(frames(4), kBallPathFrames - 1);
    const float d4 = distSqToPointF(b->pathX[i4], b->pathZ[i4]);
    // The limits are squared distances: 1280 units, or 1024 while repeatTouchCount is 1 or less.
    // Only a run within 90 degrees of the own goal's direction is tested.
    if (plAngleDiff8(st.moveDir, st.ownGoalAngle) < 64 &&
        (d4 > 1638400.0f || (d4 > 1048576.0f && s->repeatTouchCount <= 1))) {
        const bool wasController = isController(*this);
        // The controller is cleared before situationEvalC, so that it runs with none named. If
        // action 24 is not taken, a human's player gets control back.
        if (wasController)
            s->ballControllerId = gameNoneId;
        if (situationEvalC() == 0 || controllerIsPlayer()) {
            setAction(24, 0);
            postSyncEvent(3);
        } else if (wasController && mg->cursors != nullptr && mg->cursors->isHumanPlayer(this)) {
            s->ballControllerId = st.playerId;
        }
    }
    frameEnd();
}

}  // namespace game
