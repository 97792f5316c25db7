// Action 0, the idle action: the neutral state of a player with no task.
// A computer-driven player leaves it on his first frame; a player held by a
// controller stands here, turns to the ball, keeps the ball at his feet and
// shields it, and his inputs start his next action.
#include <cmath>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/actions/gamePlayerIdleFields.h"
#include "prg/game/player/loco/gamePlayerRunServices.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

using namespace plact;

// Runs one frame of the idle action as a state machine keyed on st.subState. actIdle sets the head
// and eye look, drops early stick input and calls one handler, which may change the sub-state or
// the action. Entry leads to the idle stance (1) or to standing on the ball (2); from 2 a close
// opponent leads to shielding (3 or 5). The handlers share the match's controller and holder ids
// and the player's work fields, so the opponent's slot and the hold timer must be written before a
// shielding state starts.
std::int32_t motionOf(const Player& p) { return plMotionId(p.anime); }

// The ball is low (at the feet) when its height now is below the knee.
bool ballLow(const Player& p) { return ballHeightAt(0) > static_cast<float>(reachLevel(p, 144)); }

// The row of the other side in the distance-sorted lists (slots 1-11, 12-22).
int otherRow(const Player& p) { return p.st.slot >= 12 ? 0 : 1; }

// An opponent met by slot; none for a slot outside the pitch's 22.
Player* opponent(std::uint32_t slot) { return playerAt(slot); }

// O's place some frames ahead.
void aheadOf(const Player& o, std::int32_t n, float& x, float& z)
{
    x = o.st.pos[0] + o.st.vel[0] * static_cast<float>(n);
    z = o.st.pos[2] + o.st.vel[2] * static_cast<float>(n);
}

// Picks the first state: the ball's controller starts standing on it (2), anybody else in the idle
// stance (1). A pending saved action is dropped, as 255 stands for none.
void idleEntry(Player& p)
{
    p.st.pos[1] = 0.0f;
    p.st.savedAction = 255;
    if (isController(p)) {
        if (ballLow(p) && motionOf(p) != 25)
            startMotion(p, 25, 0.0f, 4);
        if (isHolder(p))
            p.dribbleTouch();
        ballStance(p) = 4;
        if (p.anime != nullptr)
            p.anime->f.mirror = (p.abilities != nullptr ? p.abilities[0] : 0) & 1u;
        p.st.subState = 2;
        p.decideNextAction(0);
        return;
    }
    const std::int32_t m = motionOf(p);
    // Motion 0 and these five carry on if already playing; a restart would cut them back to frame
    // 0.
    if (m != 0 && m != 447 && m != 626 && m != 638 && m != 665 && m != 1216)
        startMotion(p, 0, 0.0f, 4);
    const std::int32_t a = p.ability(2), b = p.ability(4);
    // Stretches 20..100 to 0..100: 60 gives 40 * 100 / 80 = 50. The test keeps out a negative
    // difference, which the unsigned cast would turn into a huge number.
    abilityScaleA(p) = static_cast<std::uint8_t>(a > 20 ? static_cast<std::uint32_t>(a - 20) * 100u / 80u : 0u);
    // The same for 50..100: 75 gives 25 * 100 / 50 = 50.
    abilityScaleB(p) = static_cast<std::uint8_t>(b > 50 ? static_cast<std::uint32_t>(b - 50) * 100u / 50u : 0u);
    ballStance(p) = 1;
    p.st.subState = 1;
}

// The stance by the ball distance, keeping the motion's normalised time.
void stanceByDistance(Player& p)
{
    if (p.anime == nullptr)
        return;
    const std::int32_t d = p.st.ballDist;
    const std::int32_t m = motionOf(p);
    std::int32_t next = -1;
    // The limits overlap so that a ball near one of them does not make the motion flicker: 668
    // gives way to 683 below 384, but 683 goes back only above 512. At 450 whichever of the two is
    // playing stays. Likewise 668 starts below 640 and drops to motion 0 only above 768.
    if (m == 668)
        next = d < 384 ? 683 : (d > 768 ? 0 : -1);
    else if (m == 683)
        next = d > 512 ? 668 : -1;
    else if (d < 640)
        next = 668;
    if (next < 0)
        return;
    plMotionPlayAtWrapped(p.anime, next, static_cast<std::int32_t>(p.anime->getNormTime() * 10000.0f));
    p.anime->setBlend(4, 2);
}

void idleStance(Player& p)
{
    p.ballTargetReach();
    if (!playGoesOn(p)) {
        if (heldByController(p))
            writeAction(p, 1, 48);
        else
            p.setAction(7, 0);
        p.postSyncEvent(3);
        return;
    }
    // A negative control time makes his own facing the turn target, so he does not turn to the
    // ball yet.
    const std::uint16_t toward = controlTime(p) >= 0.0f ? p.st.ballAngle : p.st.facing;
    // The stance may change only when startTurn returns 0; otherwise its motion would replace the
    // turn.
    if (p.startTurn(toward) == 0)
        stanceByDistance(p);
    if (!isAutoPlayer(p)) {
        if (p.decideGoForBall() != 0)
            return;
        if (p.situationEvalG() != 0)
            return;
        p.situationEvalC();
        const Ball* b = ball();
        // Distances are in 1/256 m, so 384 is 1.5 m. isController is false without a match state,
        // so match() needs no test of its own here.
        if (isController(p) && b != nullptr && b->touchKind == 5 && p.st.ballDist >= 384)
            match()->ballControllerId = 0xFF;
    }
    if (isHolder(p)) {
        p.dribbleTouch();
        p.st.subState = 2;
        p.postSyncEvent(3);
        return;
    }
    if (heldByController(p)) {
        p.decideNextAction(0);
        return;
    }
    // Nobody steers him: the computer's run takes him (the keeper his own).
    if (p.st.role != 0)
        writeAction(p, 7, 13);
    else
        p.setAction(130, 0);
    p.postSyncEvent(3);
}

// Standing on the ball: shield it from the nearest opponent when he comes.
void onBall(Player& p)
{
    ballStance(p) = 3;
    std::uint16_t a = p.st.ballAngle;
    // Within 192 (0.75 m) the turn target stays at most 10240, about 56 degrees, from his facing:
    // the angle to a ball this near swings widely when either moves a little.
    if (p.st.ballDist <= 192)
        a = plTurnToward(p.st.facing, a, 10240);
    if (p.startTurn(a) == 0 && p.anime != nullptr) {
        const std::int32_t m = motionOf(p);
        if (!ballLow(p)) {
            if (m != 0)
                startMotion(p, 0, 0.0f, 4);
            else
                p.anime->loopMotion();
        } else if (m == 0 || m == 25) {
            p.anime->loopMotion();
        } else {
            startMotion(p, 25, 0.0f, 4);
        }
    }
    p.ballTargetReach();
    p.startJostle();
    Ball* b = ball();
    MatchState* s = match();
    if (p.st.ballDist < 384 && b != nullptr && s != nullptr) {
        const std::uint8_t slotO = p.st.nearBySide[otherRow(p)][0];
        // This test also vets slotO: playerAt answers only for 1 to 22, so distSqTo and angleTo
        // are not indexed with an empty entry.
        if (Player* o = opponent(slotO)) {
            float px, pz;
            aheadOf(*o, frames(16), px, pz);
            const std::int32_t D = roundedDist(p.st.pos[0], p.st.pos[2], px, pz);
            const std::uint16_t A = p.st.angleTo[slotO];
            const std::uint16_t B = p.st.slot < kGameSlots ? o->st.angleTo[p.st.slot] : 0;
            // Close is within 160 now (160 squared is 25600), or within 256 of the opponent's
            // place in 16 frames while he heads this way. The second part starts the shield before
            // a fast opponent arrives.
            const bool close = p.st.distSqTo[slotO] <= 25600.0f || (D < 256 && plAngleDiff8(o->st.moveDir, B) <= 64);
            if (plAngleDiff8(A, p.st.facing) >= 48 && close) {
                if (plAngleDiff8(B, o->st.facing) <= 16 && plAngleDiff8(p.st.facing, B) < 32 &&
                    plAngleDiff8(o->st.ballAngle, p.st.ballAngle) <= 8) {
                    // Straight from behind, through him to the ball: back in.
                    startMotion(p, 531, 0.0f, 4);
                    // Both shielding handlers hold back one of their exits until this reaches
                    // zero, so that exit cannot end the shield right after it began.
                    holdTimer(p) = static_cast<std::uint8_t>(frames(16));
                    p.st.savedAction = 255;
                    // Kept as a slot and looked up again each frame by the shielding handlers,
                    // which return to sub-state 2 if nobody is found.
                    actionWordA(p) = slotO;
                    p.st.subState = 3;
                    p.decideNextAction(22);
                    return;
                }
                // The 16-bit subtraction wraps, so it tells on which side of his facing the
                // opponent's line lies: 0x3000 - 0x1000 = 0x2000 mirrors, 0x1000 - 0x3000 = 0xE000
                // does not.
                const bool mirror = static_cast<std::uint16_t>(p.st.facing - B) <= 0x8000;
                startMotion(p, 969, 10.0f, 4, mirror ? 1 : 0);
                holdTimer(p) = static_cast<std::uint8_t>(frames(16));
                holdAngle(p) = o->st.ballAngle;
                // The opponent's direction to the ball, turned by half a circle, points from the
                // ball back to him. The target is therefore 0.75 m from the ball on the opponent's
                // side.
                const auto away = static_cast<std::uint16_t>(o->st.ballAngle + 0x8000u);
                p.st.targetX = b->pos[0] + gameAngleXf(away, 192.0f);
                p.st.targetZ = b->pos[2] + gameAngleZf(away, 192.0f);
                p.st.savedAction = 255;
                actionWordA(p) = slotO;
                // A holder gives up his hold here, so the isHolder test further down fails and no
                // dribble touch follows in this frame.
                if (isHolder(p)) {
                    s->ballHolderId = 0xFF;
                    b->state = 0;
                }
                ballStance(p) = 0;
                p.st.kickPower = 0;
                p.st.subState = 5;
            }
        }
    }
    if (isHolder(p))
        p.dribbleTouch();
    if (p.decideNextAction(0) != 0)
        return;
    if (b != nullptr && std::abs(b->vspeed) > 2256.0f && p.decideBallReceive(p.st.ballAngle) != 0)
        return;
    // The newest toucher gains control of a slow ball within 288. This needs touch kind 11 and the
    // release below needs kind 5, so the two cannot undo each other in one frame.
    if (b != nullptr && s != nullptr && b->touchKind == 11 && p.st.slot == holderSlot() && b->speed < 3072 &&
        p.st.ballDist < 288)
        s->ballControllerId = p.st.playerId;
    // A ball he controlled by a touch that has since rolled 1.5 m or more
    // away is no longer his, as in the idle stance: standing on here as its
    // controller, he would keep it from everybody else while it lies out of
    // his reach.
    if (b != nullptr && s != nullptr && isController(p) && b->touchKind == 5 && p.st.ballDist >= 384)
        s->ballControllerId = 0xFF;
    if (!isController(p)) {
        p.st.subState = 1;
        p.postSyncEvent(3);
    }
}

// Back to the ball after shielding: the saved action, or standing on it.
void backToBall(Player& p, std::int32_t blend)
{
    startMotion(p, 0, 0.0f, blend);
    if (p.st.savedAction != 255) {
        p.resumeSavedAction();
    } else {
        p.st.subState = 2;
        p.decideNextAction(0);
    }
}

// Shielding with the back to the opponent (motion 531).
void shieldBack(Player& p)
{
    Player* o = opponent(actionWordA(p));
    const Ball* b = ball();
    if (o == nullptr || b == nullptr) {
        p.st.subState = 2;
        p.postSyncEvent(3);
        return;
    }
    const std::uint8_t me = p.st.slot < kGameSlots ? p.st.slot : 0;
    std::uint16_t d = p.st.ballAngle;
    // Nearer to the ball than the opponent, he turns his back on him: the angle from the ball to
    // the opponent's next place, plus half a turn. Otherwise he faces the ball.
    if (p.st.ballDistSq < o->st.ballDistSq) {
        float nx, nz;
        aheadOf(*o, 1, nx, nz);
        d = static_cast<std::uint16_t>(angleFrom(b->pos[0], b->pos[2], nx, nz) + 0x8000u);
    }
    p.ballTargetReach();
    // The target is limited to 4096 from his facing, then the facing is brought to within 512 of
    // it. From 0 with 8000 wanted, the target becomes 4096 and the facing 3584; with 300 wanted
    // the facing stays 0, which keeps him from jittering.
    d = plTurnToward(p.st.facing, d, 4096);
    p.st.facing = plTurnToward(d, p.st.facing, 512);
    float px, pz;
    aheadOf(*o, frames(16), px, pz);
    std::int32_t D = roundedDist(p.st.pos[0], p.st.pos[2], px, pz);
    const std::uint16_t oToMe = o->st.angleTo[me];
    // An opponent who moves across his facing, or does not face him, gets the largest distance:
    // the player then stops and near below is false.
    if (plAngleDiff8(p.st.facing, o->st.moveDir) >= 48 || plAngleDiff8(oToMe, o->st.facing) >= 64)
        D = 0x7FFFFFFF;
    p.startJostle();
    // Once the action is 16 he is no longer idle, and the steering below would disturb the new
    // action.
    if (p.st.action == 16)
        return;
    if ((plAngleDiff8(o->st.ballAngle, oToMe) <= 8 && D < 23104 && p.st.slot == holderSlot()) || D >= 50176) {
        p.st.speed = 0;
    } else {
        // His place is on the opponent's side of the ball, along the opponent's line to him and at
        // his present distance from the ball.
        const float rx = b->pos[0] - gameAngleXf(oToMe, static_cast<float>(p.st.ballDist));
        const float rz = b->pos[2] - gameAngleZf(oToMe, static_cast<float>(p.st.ballDist));
        p.st.moveDir = p.angleToPoint(rx, rz);
        // This means farther than 8: 9 gives 2304 and he moves, 8 gives 2048 and he stops, so he
        // does not tremble around the spot.
        if (256 * roundedDist(p.st.pos[0], p.st.pos[2], rx, rz) > 2048)
            p.accelerate(2048, 8);
        else
            p.st.speed = 0;
    }
    if (p.anime != nullptr)
        p.anime->loopMotion();
    const bool near = D <= 50176 && p.st.ballDistSq <= 262144;
    if (near && ballHeightAt(frames(8)) > -96.0f && holdTimer(p) == 0 &&
        (p.st.ballDistSq >= 102400 || D > 65536 || p.st.slot != holderSlot())) {
        backToBall(p, 8);
        return;
    }
    if (!near && p.isSyncOwner() && stick() == 0) {
        backToBall(p, 8);
        p.postSyncEvent(2);
        return;
    }
    if (p.decideNextAction(0) != 0)
        return;
    if (p.isSyncOwner() && stick() == 0 && p.st.savedAction == 255) {
        if (plAngleDiff8(o->st.ballAngle, oToMe) >= 16 || plAngleDiff8(o->st.ballAngle, p.st.ballAngle) >= 16) {
            p.st.subState = 2;
            p.postSyncEvent(3);
            return;
        }
    }
    // A saved action waits for speedToLanding to pass 4352, or for a ball lower than 0.625 m (up
    // is negative) with little vertical speed. The return in both cases keeps the dribble start
    // below from cutting in.
    if (p.st.savedAction != 255) {
        if (p.speedToLanding() > 4352 || (ballHeightAt(0) > -160.0f && std::abs(b->vspeed) < 3760.0f))
            p.resumeSavedAction();
        return;
    }
    // Under pressure from behind, a dribble starts only if the stick points more than 40 away from
    // the direction to the nearest opponent.
    if (p.isPressedFromBehind() != 0) {
        const std::uint8_t nearest = p.st.nearBySide[otherRow(p)][0];
        const std::uint16_t toNearest = nearest < kGameSlots ? p.st.angleTo[nearest] : p.st.facing;
        if (stick() == 0 || plAngleDiff8(plInputDirection(&p), toNearest) <= 40)
            return;
    }
    if (stick() != 0) {
        startMotion(p, 0, 0.0f, 4);
        p.startDribble();
    }
}

// Shielding sideways (motion 969); the kick power may be charged.
void shieldSide(Player& p)
{
    p.updateKickPower();
    p.showKickPower(p.st.kickPower);
    p.ballTargetReach();
    Player* o = opponent(actionWordA(p));
    const Ball* b = ball();
    if (o == nullptr || b == nullptr) {
        p.st.subState = 2;
        p.postSyncEvent(3);
        return;
    }
    std::int32_t r = 192;
    std::uint16_t e;
    if (p.st.ballDist <= 256) {
        // Half the opponent's ball distance, but at least 64: 300 gives 150, 100 gives 64. The
        // target moves in toward the ball as he comes closer.
        r = o->st.ballDist / 2 < 64 ? 64 : o->st.ballDist / 2;
        e = static_cast<std::uint16_t>(o->st.ballAngle + 0x8000u);
    } else {
        float ox, oz;
        aheadOf(*o, frames(8), ox, oz);
        e = angleFrom(b->pathX[0], b->pathZ[0], ox, oz);
    }
    const float tx = b->pathX[0] + gameAngleXf(e, static_cast<float>(r));
    const float tz = b->pathZ[0] + gameAngleZf(e, static_cast<float>(r));
    // Leaves him at most 1280 off the held angle, which is the opponent's direction to the ball
    // when the shield began.
    p.st.facing = plTurnToward(holdAngle(p), p.st.facing, 1280);
    p.startJostle();
    const std::int32_t T = roundedDist(p.st.pos[0], p.st.pos[2], tx, tz);
    if (T < 24) {
        startMotion(p, 531, 0.0f, 4);
        p.st.subState = 3;
        p.reduceSpeed(static_cast<std::int32_t>(1024.0f * gameFrameFactor()));
    } else {
        const MatchState* s = match();
        const float unit = s != nullptr ? s->clock.unitsPerFrame : 256.0f;
        // The wanted speed grows with the distance up to 4352. With the fallback of 256, even the
        // shortest distance here, 24, gives 6144 and is capped.
        const float want = static_cast<float>(T) * unit;
        p.accelerate(want < 4352.0f ? static_cast<std::int32_t>(want) : 4352, p.st.speedPenalty + 12);
        p.st.moveDir = p.angleToPoint(tx, tz);
    }
    if (p.decideNextAction(3) != 0)
        return;
    if (p.st.savedAction == 255 && holdTimer(p) == 0 && stick() != 0) {
        p.setAction(19, 0);
        p.postSyncEvent(3);
        return;
    }
    // The choice below is made only after the motion has ended and tryResumeOrChallenge returns 0:
    // the saved action first, then the back shield if the stick is idle.
    if (p.anime != nullptr && p.anime->isFinished() && p.tryResumeOrChallenge() == 0) {
        if (p.st.savedAction != 255) {
            startMotion(p, 0, 6.0f, 4);
            p.resumeSavedAction();
        } else if (stick() == 0) {
            startMotion(p, 531, 0.0f, 4);
            p.st.subState = 3;
        } else {
            startMotion(p, 0, 6.0f, 4);
        }
        p.postSyncEvent(2);
    }
}

// Stepping round the ball to face the attacked goal.
void roundBall(Player& p)
{
    p.setHeadLook(0);
    ballStance(p) = 0;
    p.ballTargetReach();
    Ball* b = ball();
    if (b == nullptr)
        return;
    const float gx = static_cast<float>(p.st.attackDir * kGameGoalLineX), gz = 0.0f;
    const std::uint16_t toGoal = angleFrom(b->pathX[0], b->pathZ[0], gx, gz);
    // A spot 128 (0.5 m) from the ball toward the goal, rounded to whole units.
    const float qx = std::floor(b->pathX[0] + gameAngleXf(toGoal, 128.0f) + 0.5f);
    const float qz = std::floor(b->pathZ[0] + gameAngleZf(toGoal, 128.0f) + 0.5f);
    const std::uint16_t a = p.angleToPoint(qx, qz);
    std::uint16_t g = angleFrom(qx, qz, gx, gz);
    const std::int32_t dist = roundedDist(p.st.pos[0], p.st.pos[2], qx, qz);
    // Farther out than 192, the end direction is bent toward his path by up to a quarter turn, so
    // he runs more nearly forward and squares up when close.
    if (dist > 192)
        g = plTurnToward(g, a, 16384);
    // Standing in motion 0 within 40 of the spot counts as there, and he is not moved again.
    if (motionOf(p) != 0 || dist > 40) {
        if (dist <= 320)
            p.steerRun(a, g, 4352, dist);
        else
            p.updateLocomotion(a, g, 5376, dist);
    }
    if (p.decideNextAction(3) == 0) {
        if (p.st.savedAction == 255 && p.decideTakeBall() != 0) {
            p.postSyncEvent(2);
            return;
        }
        if (!isController(p)) {
            p.st.subState = 1;
        } else if (p.turnEndCheck(dist, 64) != 0) {
            if (p.st.savedAction != 255) {
                startMotion(p, 0, 0.0f, 4);
                p.resumeSavedAction();
            } else {
                b->takeTimer = static_cast<std::uint8_t>(frames(3));
                p.st.subState = 2;
            }
        }
        p.postSyncEvent(3);
    }
    p.tryResumeOrChallenge();
}

// Slowing to a stop, then the computer's run.
void slowDown(Player& p)
{
    p.reduceSpeed(static_cast<std::int32_t>(1024.0f * gameFrameFactor()));
    // The null test must come first, as the others read the motion. Without one there is nothing
    // to wait for and he goes on at once.
    if (p.anime == nullptr || plMotionFrame(p.anime) == 36 || p.anime->isFinished()) {
        startMotion(p, 0, 0.0f, 6);
        p.setAction(7, 0);
        p.postSyncEvent(2);
    }
}

}  // namespace

void Player::actIdle()
{
    setHeadLook(1);
    setEyeLook(1);
    addStamina(-100);
    // Must come before the switch, as the handlers read stick(): input left from before he took
    // the ball would otherwise steer him in the first 8 frames.
    if (isController(*this) && controlTime(*this) <= static_cast<float>(frames(8)))
        clearStick();
    switch (st.subState) {
    case 1: idleStance(*this); break;
    case 2:
        setHeadLook(0);
        onBall(*this);
        break;
    case 3:
        setHeadLook(2);
        shieldBack(*this);
        break;
    case 5:
        setHeadLook(2);
        shieldSide(*this);
        break;
    case 6:
        roundBall(*this);
        break;
    case 7: slowDown(*this); break;
    // Sub-state 0 and any value without a case, such as 4, go through the entry.
    default:
        idleEntry(*this);
        // The stance runs in the entry frame too, so no frame is lost. The action is tested as
        // well because decideNextAction in the entry may have started another action that uses
        // sub-state 1.
        if (st.action == 0 && st.subState == 1)
            idleStance(*this);
        break;
    }
    postSyncEvent(11);
}

}  // namespace game
