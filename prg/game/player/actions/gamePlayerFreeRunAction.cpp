// Action 1, the free run of a player without the ball: a player held by a
// controller runs where the stick points (or on toward his ball target), a
// player nobody steers is handed on to the computer's run; the run ahead
// (sub-states 32, 33) and the walk of a locked player to his restart place
// (48). Stick directions are kept on the pitch.
#include <cmath>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/actions/gamePlayerIdleFields.h"
#include "prg/game/player/loco/gamePlayerRunServices.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

using namespace plact;

// Distances from the centre lines at which clampRunDirection starts to bend the stick's direction,
// the first for z and the second for x.
constexpr std::int32_t kTouchLineBand = 8841;
constexpr std::int32_t kGoalLineBand = 13577;
constexpr std::int32_t kRunSpeed = 6400;

// The stick run's direction: the stick's, kept on the pitch, or the held
// run direction without a stick.
std::uint16_t stickRunDirection(Player& p)
{
    return stick() != 0 ? p.clampRunDirection(stickAngle()) : holdAngle(p);
}

// The player held by a cursor while play is blocked: a locked one walks to
// his restart place, the others go back to the computer's run.
bool blockedPlay(Player& p)
{
    // True means the action has been changed here, and the caller must stop working on the run in
    // this frame.
    if (!heldByController(p) || playGoesOn(p))
        return false;
    const Manager* m = Manager::current();
    const bool locked = m != nullptr && m->cursors != nullptr && m->cursors->isPlayerLocked(&p);
    if (locked)
        writeAction(p, 1, 48);
    else
        p.setAction(7, 0);
    p.postSyncEvent(3);
    return true;
}

void stickRun(Player& p)
{
    const std::uint16_t dir = stickRunDirection(p);
    // The owner stores the direction so that the run carries on along it once the stick is
    // released.
    if (p.isSyncOwner())
        holdAngle(p) = dir;
    // runAlongside is tried first; the ordinary locomotion moves him when it answers zero, so the
    // two do not both move him in one frame.
    if (p.runAlongside(dir, kRunSpeed) == 0)
        p.updateLocomotion(dir, dir, kRunSpeed, 2048);
    p.decideNextAction(1);
}

// The run toward the ball target (a computer-run or ball-seeking player).
void ballRun(Player& p)
{
    MatchState* s = match();
    Ball* b = ball();
    Manager* m = Manager::current();
    if (s == nullptr || b == nullptr || m == nullptr)
        return;
    const bool owner = p.isSyncOwner();
    std::int32_t lead = 0;
    // A stored ball target is used again; the intercept is searched, and the result stored, when
    // there is none.
    if (!p.getBallTarget(&p)) {
        const std::int32_t sprint = sprintSpeed(p);
        std::int32_t v = sprint * 90 / 100;
        const std::int32_t d8 = plAngleDiff8(p.st.moveDir, holdAngle(p));
        // The computer gets the higher share if he already runs nearly the right way (under 24
        // degrees off) or fast; otherwise the search is given a lead of 64. A sprint of 6000 gives
        // 5700 or 5400.
        if (!controllerIsPlayer() && (d8 < 17 || p.st.speed > sprint * 90 / 100))
            v = sprint * 95 / 100;
        else
            lead = 64;
        // A slow runner is rated between his present speed and the wanted one: at 3000 with 5400
        // wanted, the search assumes 4200, so it does not count on speed he has yet to gain.
        if (p.st.speed < v)
            v = (v + p.st.speed) / 2;
        p.findInterceptFrame(v, 0, lead, 384);
        p.storeBallTarget();
    }
    const float tx = m->actors.ballResultPoint[0], tz = m->actors.ballResultPoint[2];
    const std::uint16_t t = p.angleToPoint(tx, tz);
    std::uint16_t dir = t;
    std::int32_t dist = roundedDist(p.st.pos[0], p.st.pos[2], tx, tz);
    if (p.situationEvalG() == 0) {
        b->targetFrame = static_cast<std::uint8_t>(lead);
        // If the target is out of reach, he keeps to the stick or his held direction, and a fixed
        // distance replaces the one to the target he no longer runs at.
        if (!p.isTargetReachable(t) || (!controllerIsPlayer() && p.situationEvalD() == 0)) {
            dir = stickRunDirection(p);
            dist = 2048;
        }
    }
    // This counter stops rising at 33, well past the 16 that the choices of run below compare it
    // with.
    if (chargeCount(p) < 33)
        ++chargeCount(p);
    if (owner)
        holdAngle(p) = dir;
    actionWordA(p) = holdAngle(p);
    // A non-zero answer ends the ball run here, before any movement is applied for this frame.
    if (p.decideNextAction(isController(p) ? 16 : 1) != 0 || p.decideGoForBall() != 0)
        return;
    const std::int32_t d8 = plAngleDiff8(p.st.moveDir, dir);
    // Height is negative upward, so this means more than 384 above the ground. Such a ball, or a
    // fast one whose course is nearly opposite to his ballAngle, makes him stop and turn instead
    // of running on.
    const bool ballHigh = ballHeightAt(0) < -384.0f;
    const bool ballFast = b->speed > 8192 && plAngleDiff8(b->dir, p.st.ballAngle) >= 96;
    if (!isController(p) && (ballHigh || ballFast) && p.turnEndCheck(d8, 80) != 0) {
        // canStartRun also brakes him, so returning here spends the frame on slowing down; the
        // turn starts once he stands.
        if (p.canStartRun() == 0)
            return;
        p.startTurn(dir);
        return;
    }
    if (isController(p) && plAngleDiff8(p.st.facing, dir) <= 16) {
        p.startDribble();
        const std::int32_t v = p.ability(7);
        // Ability above 50 lowers the penalty: 75 gives 50 and takes off 5, 100 takes off 10, and
        // 50 or less takes off nothing.
        const std::int32_t scaled = v > 50 ? (v - 50) * 100 / 50 : 0;
        p.approachRunSpeed(p.st.topSpeed, p.st.speedPenalty - scaled / 10 + 28);
        p.postPosition();
        return;
    }
    const std::int32_t S = p.capSpeedBehindOpponent(p.runSpeedTarget());
    if (p.findRunPartner() == 255) {
        // The owner goes over to mode 4 for a turn of more than about 100 degrees once the counter
        // has reached 16, or at once with the button. Clearing the counter keeps him in that mode
        // for a while.
        if (owner && ((d8 > 71 && chargeCount(p) >= 16) || (p.st.stickInput & 0x200u) != 0)) {
            chargeCount(p) = 0;
            moveMode(p) = 4;
        }
        if (!owner) {
            if (p.runAlongside(dir, S) != 0)
                moveMode(p) = 2;
            else
                p.startMotion865(dir, dir, S, dist);
        } else if (S > 4351 && (moveMode(p) != 4 || (chargeCount(p) > 16 && S > 4863))) {
            // Leaving mode 4 is harder than staying out of it: from another mode a speed of 4352
            // is enough, from mode 4 it takes 4864 and a counter above 16. This keeps him from
            // switching back and forth.
            if (p.runAlongside(dir, S) == 0)
                p.updateLocomotion(dir, dir, S, dist);
            moveMode(p) = 2;
        } else {
            p.startMotion865(dir, dir, S, dist);
            moveMode(p) = 4;
        }
        return;
    }
    if (d8 < 32) {
        dist = p.st.ballDistSq;
        if (owner)
            chargeCount(p) = static_cast<std::uint8_t>(frames(40));
    } else {
        dist = 4096;
    }
    // A sharp turn, the button, a low speed or a near ball clears the counter, so that the counter
    // alone no longer forces the straight run below.
    if ((d8 >= 32 && moveMode(p) == 4) || d8 >= 96 || (p.st.stickInput & 0x200u) != 0 || p.st.speed < 1024 ||
        (d8 >= 64 && p.st.ballDist < 288))
        chargeCount(p) = 0;
    const std::int32_t v = p.capSpeedBehindOpponent(kRunSpeed);
    // One true condition is enough. At rest of the others, a turn of 90 steps (about 127 degrees)
    // runs straight on with the ball 1200 away, but takes the other motion with it 800 away.
    const bool straight = (b->touchKind == 11 && p.st.ballDist >= 640) || p.st.speed > 7424 ||
                          (d8 < 96 && p.st.ballDist > 1024) || d8 < 80 || (d8 < 48 && p.st.speed > 4608) ||
                          chargeCount(p) > 16;
    if (straight) {
        if (p.runAlongside(dir, v) == 0)
            p.updateLocomotion(dir, dir, v, dist);
        // A counter above 16 makes the straight run hold by itself, so setting it high here keeps
        // him in that run until one of the resets above clears it.
        chargeCount(p) = static_cast<std::uint8_t>(frames(48));
        moveMode(p) = 2;
    } else {
        p.startMotion865(dir, dir, v, dist);
        moveMode(p) = 4;
    }
}

bool heldByAnyCursor(const Player& p)
{
    const Manager* m = Manager::current();
    if (m == nullptr || m->cursors == nullptr)
        return false;
    // A cursor with controller 0xFF is passed over, so a slot number left in it does not count as
    // holding the player.
    for (const gameCursor& c : m->cursors->cursor)
        if (c.controller != 0xFF && c.held == p.st.slot)
            return true;
    return false;
}

void running(Player& p)
{
    p.setHeadLook(1);
    p.setEyeLook(1);
    p.addStamina(-200);
    if (dashCount(p) != 0)
        --dashCount(p);
    ballStance(p) = (!gameIsPlayOn() || controlTime(p) < static_cast<float>(frames(8))) ? 3 : 2;
    // The holder skips this test. For another player a true result means that his action has
    // already been changed.
    if (!isHolder(p) && blockedPlay(p))
        return;
    // Nobody steers him: handed on as from the idle action (the computer's
    // run, the keeper his own), or a computer player would keep running on
    // his last heading. A player a cursor holds, a person's or the
    // computer's, stays: the computer's cursor runs him by the ball run
    // below, and the free run's own hand-back (leaveRunForBall) would only
    // send him here again, frame after frame. Nor does the ball's
    // controller go: he runs after the ball he played on (the ball run has
    // his own steps), or he would stay its controller away from it and
    // nobody else could win it.
    if (!isHolder(p) && !isController(p) && !heldByAnyCursor(p)) {
        if (p.st.role != 0)
            writeAction(p, 7, 13);
        else
            p.setAction(130, 0);
        p.postSyncEvent(3);
        return;
    }
    // Both buttons together send a held player without the ball to the ball run; for the holder
    // they make no difference, and he stays on the stick.
    const bool bothButtons = (p.st.stickInput & 0xA00u) == 0xA00u;
    if (p.isSyncOwner() && !isAutoPlayer(p) && heldByController(p) && (isHolder(p) || !bothButtons))
        stickRun(p);
    else
        ballRun(p);
}

void stopping(Player& p)
{
    p.setHeadLook(1);
    p.setEyeLook(1);
    p.addStamina(-200);
    // moveStart brakes him frame by frame and answers once he stands. Until then the turn is not
    // started.
    if (p.moveStart(0) != 0) {
        p.startTurn(p.st.facing);
        if (p.st.speed < 3072) {
            p.setAction(0, 0);
            p.postSyncEvent(3);
        }
    }
    if (isController(p) && p.isBallAwayFromInput()) {
        // The lower of the landing speed and his top speed decides: with 5000 and 4000 it is 4000,
        // below 4352, and the stick is cleared.
        const std::int32_t e = p.speedToLanding();
        if ((e < p.st.topSpeed ? e : p.st.topSpeed) < 4352)
            clearStick();
    }
    // He may have gone to the idle action just above, and the decisions below belong to the run.
    if (p.st.action != 1)
        return;
    if (p.decideNextAction(8) != 0 || p.selectReceiveTechniqueA() != 0)
        return;
    if (!controllerIsPlayer()) {
        p.ballTargetReach();
        if (p.situationEvalG() == 0)
            p.situationEvalC();
    }
}

void runAheadStart(Player& p)
{
    if ((p.st.stickInput & 0xA00u) == 0xA00u)
        p.st.savedAction = 255;
    // The point is where his present velocity takes him in 16 scaled frames, rounded to whole
    // units: at x 100 with 20 a frame, 420. runAhead makes for it while holdTimer is zero.
    const float n = static_cast<float>(frames(16));
    p.st.targetX = std::floor(p.st.pos[0] + p.st.vel[0] * n + 0.5f);
    p.st.targetZ = std::floor(p.st.pos[2] + p.st.vel[2] * n + 0.5f);
    holdTimer(p) = 0;
    dashCount(p) = 0;
    holdAngle(p) = p.st.moveDir;
    p.st.subState = 33;
}

void runAhead(Player& p)
{
    p.addStamina(-200);
    ballStance(p) = 1;
    p.setHeadLook(1);
    p.setEyeLook(1);
    const bool owner = p.isSyncOwner();
    if (!owner) {
        // chargeCount carries the owner's timer: the owner copies his into it, and a player who is
        // not the owner reads it back. An active stick sets both afresh.
        holdTimer(p) = chargeCount(p);
    } else if (stick() == 0) {
        chargeCount(p) = holdTimer(p);
    } else {
        holdAngle(p) = stickAngle();
        holdTimer(p) = chargeCount(p) = static_cast<std::uint8_t>(frames(6));
    }
    if (!p.getBallTarget(&p)) {
        p.findInterceptFrame(sprintSpeed(p), 0, 256, -576);
        p.storeBallTarget();
    }
    p.makeTeamMatesGiveWay(0);
    // The action is checked again after the team-mates have been moved, as the steps below apply
    // to this run alone.
    if (p.st.action != 1)
        return;
    const Ball* b = ball();
    const Manager* m = Manager::current();
    // Without a running timer he makes for the stored point; with one he follows the held
    // direction, with the ball's result point as the guide.
    if (holdTimer(p) == 0) {
        const std::uint16_t a = p.angleToPoint(p.st.targetX, p.st.targetZ);
        const std::int32_t dist = roundedDist(p.st.pos[0], p.st.pos[2], p.st.targetX, p.st.targetZ);
        if (p.turnEndCheck(dist, 80) != 0) {
            if (p.canStartRun() != 0)
                p.startTurn(a);
            moveMode(p) = 4;
        } else if (p.runAlongside(a, kRunSpeed) == 0) {
            if (moveMode(p) == 3)
                p.moveStepF(a, a, kRunSpeed, 2048);
            else if (moveMode(p) == 4)
                p.steerRun(a, a, kRunSpeed, dist);
            else
                p.updateLocomotion(a, a, kRunSpeed, dist);
        }
    } else if (m != nullptr) {
        const float px = m->actors.ballResultPoint[0], pz = m->actors.ballResultPoint[2];
        std::uint16_t dir = holdAngle(p);
        const std::uint16_t toPoint = p.angleToPoint(px, pz);
        const std::int32_t dist = roundedDist(p.st.pos[0], p.st.pos[2], px, pz);
        // When the ball will be low in 12 frames and its point is within 256, the held direction
        // gives way to the straight line to that point.
        if (ballHeightAt(frames(12)) > -384.0f && dist <= 256)
            dir = toPoint;
        // The owner picks a new mode when the timer is out and then sets it again, so the style of
        // run does not change from frame to frame.
        if (owner && moveModeTimer(p) == 0) {
            moveModeTimer(p) = static_cast<std::uint8_t>(frames(8));
            const bool along = (plAngleDiff8(dir, toPoint) <= 40 || dist > 256) && b != nullptr &&
                               plAngleDiff8(b->dir, dir) <= 121;
            moveMode(p) = along ? (dist < 1024 ? 3 : 2) : 4;
        }
        if (dir == toPoint && p.turnEndCheck(dist, 128) != 0) {
            if (p.canStartRun() != 0)
                p.startTurn(dir);
        } else if (p.runAlongside(dir, kRunSpeed) == 0) {
            if (moveMode(p) == 3)
                p.moveStepF(dir, dir, kRunSpeed, 2048);
            else if (moveMode(p) == 4)
                p.steerRun(dir, dir, kRunSpeed, dist);
            else
                p.updateLocomotion(dir, dir, kRunSpeed, dist);
        }
        // The stored point follows him while the timer runs, so when it ends he makes for a place
        // beside him and not the old one far behind.
        p.st.targetX = std::floor(p.st.pos[0] + 0.5f);
        p.st.targetZ = std::floor(p.st.pos[2] + 0.5f);
    }
    if (b != nullptr) {
        const bool settled = b->touchKind == 13 || b->touchKind == 11 ||
                             (ballHeightAt(0) > -160.0f && std::fabs(b->vspeed) < 3760.0f) ||
                             (plAngleDiff8(b->dir, holdAngle(p)) <= 48 && ballHeightAt(0) > -256.0f &&
                              plAngleDiff8(p.st.facing, holdAngle(p)) <= 32 &&
                              plAngleDiff8(p.st.facing, p.st.ballAngle) <= 32);
        // A settled ball ends the run ahead: the next call takes the ordinary run. The rest of
        // this frame is still worked through and may choose another action.
        if (settled)
            p.st.subState = 1;
    }
    if (p.decideGoForBall() != 0)
        return;
    const bool cursorWithBall = heldByController(p) && (isController(p) || !controllerIsPlayer());
    // These players look for a new action first, and go back to action 7 when neither call finds
    // one.
    if (!owner || cursorWithBall) {
        if (p.decideNextAction(15) == 0 && p.situationEvalC() == 0) {
            p.setAction(7, 0);
            p.postSyncEvent(3);
        }
        return;
    }
    const Manager* mm = Manager::current();
    if (mm != nullptr && mm->cursors != nullptr && mm->cursors->isHumanPlayer(&p)) {
        // Sub-state 0 makes actRun set its fields afresh; a person's player who has come to rest
        // goes to idle instead.
        if (p.st.speed > 0)
            p.setAction(1, 0);
        else
            p.setAction(0, 0);
        p.postSyncEvent(3);
    }
}

void restartWalk(Player& p)
{
    ballStance(p) = 0;
    p.prepareRestartStance();
    if (p.isSyncOwner())
        plAiCursorRunStep(&p);
    const std::uint16_t a = p.st.ballAngle;
    if (!heldByController(p)) {
        p.setAction(24, 0);
        p.postSyncEvent(3);
        return;
    }
    const MatchState* s = match();
    const std::uint8_t kind = s != nullptr ? s->restartKind : 0;
    const bool dash = (p.st.stickInput & 0x800u) != 0;
    std::int32_t D = roundedDist(p.st.pos[0], p.st.pos[2], p.st.targetX, p.st.targetZ);
    if (p.turnEndCheck(D, 64) == 0) {
        if (kind == 0) {
            const float ax = std::fabs(p.st.pos[0]), az = std::fabs(p.st.pos[2]);
            // Behind the goal line and close beside the goal, z between 951 and 1219, he is sent
            // wide first, so that his way does not lead through the goal. At z -1000 the new
            // target is x 0, z -8729.
            if (ax > static_cast<float>(kGameGoalLineX) && az > 951.0f && az <= 963.0f + 256.0f) {
                p.st.targetX = 0.0f;
                p.st.targetZ = p.st.pos[2] < 0.0f ? -8729.0f : 8729.0f;
                D = roundedDist(p.st.pos[0], p.st.pos[2], p.st.targetX, p.st.targetZ);
            }
        }
        const std::uint16_t dir = p.angleToPoint(p.st.targetX, p.st.targetZ);
        // The speed is capped by the distance left, so he slows as he arrives: 9000 away gives
        // 6400, 2000 away gives 2000.
        const std::int32_t v = D < kRunSpeed ? D : kRunSpeed;
        switch (kind) {
        case 0: p.moveStepF(dir, dir, v, D); break;
        case 1:
        case 3:
        case 6:
            if (dash)
                p.moveStepF(dir, dir, v + 768, D);
            else
                p.steerRun(dir, dir, v, D);
            break;
        case 2:
            if (moveModeTimer(p) == 0) {
                moveModeTimer(p) = static_cast<std::uint8_t>(frames(16));
                // Within 256 he steers, beyond 512 he runs, and between the two the present mode
                // decides. The timer set above spaces these choices out; below 128 mode 4 is
                // forced regardless.
                moveMode(p) = D <= 512 && (D <= 256 || moveMode(p) != 1) ? 4 : 2;
            }
            if (D < 128)
                moveMode(p) = 4;
            if (moveMode(p) == 2 || dash)
                p.updateLocomotion(dir, dir, v + 768, D);
            else
                p.steerRun(dir, dir, v, D);
            break;
        default:
            if (D > 256)
                p.updateLocomotion(dir, dir, v, D);
            else
                p.steerRun(dir, dir, v, D);
            break;
        }
        return;
    }
    // He has arrived: from here he turns toward the ball's angle, and for restart kinds other than
    // 0 he stays in this sub-state.
    moveMode(p) = 4;
    if (kind == 2)
        p.tryStartRun(0, a);
    else if (p.canStartRun() != 0)
        p.startTurn(a);
    if (kind != 0)
        return;
    if (gamePlayMode() == 1)
        return;
    p.setAction(7, 0);
    p.postSyncEvent(3);
}

}  // namespace

std::uint16_t Player::clampRunDirection(std::uint16_t direction)
{
    // Near a touch line, then near a goal line: a push over the line runs
    // along it, straight out stops the stick run.
    struct Band {
        float coordinate;
        std::int32_t limit;
        bool alongZ;
    };
    // The touch line is handled first and the goal line then works on the direction already bent,
    // so in a corner both limits apply.
    const Band bands[2] = {{st.pos[2], kTouchLineBand, true}, {st.pos[0], kGoalLineBand, false}};
    for (const Band& band : bands) {
        if (std::fabs(band.coordinate) < static_cast<float>(band.limit))
            continue;
        // The angle straight back to the centre line. Anything within a quarter turn of it is
        // replaced by it, so an inward push near the line runs straight in.
        const std::uint16_t a = band.alongZ ? angleToPoint(st.pos[0], 0.0f) : angleToPoint(0.0f, st.pos[2]);
        if (plAngleDiff8(direction, a) <= 64) {
            direction = a;
            continue;
        }
        const auto out = static_cast<std::uint16_t>(a + 0x8000u);
        // Exactly outward there is no side to prefer, so the stick is cleared and the direction
        // goes back unchanged.
        if (direction == out) {
            clearStick();
            return direction;
        }
        // The 16-bit difference wraps and tells on which side of outward he pushes. With out
        // 0x8000, a direction of 0x9000 becomes 0xC000 and one of 0x7000 becomes 0x4000, both
        // along the line.
        const bool left = static_cast<std::uint16_t>(direction - out) <= 32768;
        direction = static_cast<std::uint16_t>(out + (left ? 0x4000u : 0xC000u));
    }
    return direction;
}

void Player::actRun()
{
    addStamina(-100);
    switch (st.subState) {
    case 1: running(*this); break;
    case 24: stopping(*this); break;
    case 32:
        // The start sets sub-state 33 and the run follows in the same frame, so the set-up costs
        // no frame of movement.
        runAheadStart(*this);
        runAhead(*this);
        break;
    case 33: runAhead(*this); break;
    case 48: restartWalk(*this); break;
    default:
        // Sub-state 2 is a fresh start that keeps the player's height and saved action; the other
        // values that end up here reset both.
        if (st.subState != 2) {
            st.pos[1] = 0.0f;
            st.savedAction = 255;
        }
        dashCount(*this) = 0;
        chargeCount(*this) = 0;
        clearBallTarget();
        // The owner alone sets the mode and the held direction, so a player who is not the owner
        // keeps the values he has.
        if (isSyncOwner()) {
            moveMode(*this) = 2;
            holdAngle(*this) = st.moveDir;
        }
        st.kickPower = 0;
        holdTimer(*this) = 0;
        st.subState = 1;
        running(*this);
        break;
    }
    // These steps follow whichever sub-state ran, even when it has already moved him to another
    // action.
    runFrameTail();
    avoidGoalFrame();
    postSyncEvent(12);
}

std::int32_t Player::moveStart(std::int32_t mode)
{
    // The stopping step of the locomotion: brakes into the stand and
    // answers non-zero once the player stands and may start a new move.
    return standStill(mode == 1 ? 1 : 0);
}

// Not a mere question: it runs the braking step through moveStart, so a call slows the player even
// when the answer is no.
std::int32_t Player::canStartRun() { return moveStart(0) != 0 ? 1 : 0; }

}  // namespace game
