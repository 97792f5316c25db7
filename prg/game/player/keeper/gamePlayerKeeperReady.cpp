// The goalkeeper's ready action (130 in play, 157 while he steps or rushes
// out, 163 waiting at a point in the special mode): each frame it picks a
// ready mode and a movement kind, moves him toward the ball point and keeps
// the point where he should stand in his wait point.
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/gameAnime/gameAnime.h"

using namespace gameKeeper;

namespace {

std::int32_t behaviourOf(game::Player* p)
{
    auto* tp = game::teamPlayerOf(p);
    return tp != nullptr ? tp->aiRecord.behaviour : 0;
}

// Arrived within r of a point w away.
bool arrived(std::int32_t w, std::int32_t r) { return w <= r; }

std::int32_t roundDistance(float sq) { return sq > 0.0f ? static_cast<std::int32_t>(std::lround(std::sqrt(sq))) : 0; }

// The ready action's speed toward a point d away: d per step at this rate.
std::int32_t stepSpeed(std::int32_t d) { return d * 256 * game::gameFps() / 60; }

}  // namespace

namespace game {

void Player::actKeeperReady()
{
    float* p = aiPoint();
    Ball* b = ball();
    setHeadLook(1);
    setEyeLook(1);
    setAiPoint(st.targetX, st.targetZ);
    // 2. Only a goalkeeper in goal runs this action.
    if ((st.slot != 1 && st.slot != 12) || st.role != 0) {
        if (st.role == 0 && gameKeeperSpecialMode()) {
            st.waitX = static_cast<std::int16_t>(std::lround(st.targetX));
            st.waitZ = static_cast<std::int16_t>(std::lround(st.targetZ));
            setAction(163, 0);
        } else {
            setAction(7, 0);
        }
        return;
    }
    // The guard's two step bytes are holds set in frames (the arc kind
    // kept, the loose-ball race left alone for a while): they run down here,
    // a frame at a time. Left standing, a hold set while his side had the
    // ball made him lose every race for the ball afterwards: he covered 9 m
    // from a still ball in his own box, and the team-mate nearest it was
    // told to stand off, again each second, for the rest of the half.
    if (keeper.stepDelay != 0)
        --keeper.stepDelay;
    if (keeper.stepCount != 0)
        --keeper.stepCount;
    keeperReadyDecide();
    if (keeper.readyAnswer != 0)
        return;
    addStamina(-100);
    st.contactState = 1;
    const std::int32_t d = roundDistance(static_cast<float>(distSqToPoint(p[0], p[2])));
    const std::uint16_t a = angleToPoint(p[0], p[2]);
    float e = p[0], f = p[2];
    // The guard angle is his line toward the ball, the angle the think step
    // keeps watching each frame. The save direction's word would be stale
    // here: it still holds the last save's or kick's direction, which can
    // face him at his own goal while he walks.
    const std::uint16_t guard = keeper.watchAngle;
    std::uint8_t& mode = st.workByteA;
    switch (mode) {
    case 2: {
        keeper.moveKind = static_cast<std::uint16_t>(keeperRunKindFor(d, guard, a));
        std::int32_t v = stepSpeed(d);
        if (v > st.topSpeed)
            v = st.topSpeed;
        if (d < 256 && d8(a, guard) <= 22)
            v = 3200;
        keeperMoveStep(v, a, guard, d);
        break;
    }
    case 3: {
        std::uint16_t c = guard;
        if (b != nullptr && st.ballDist >= 320 && st.slot == holderSlot() && b->speed < 4096 && pathY(0) < -512.0f)
            c = b->dir;
        else if (b != nullptr && st.holdIds[0] != 0xFF && (b->state == 11 || b->state == 4) && b->speed < 0x3000 &&
                 pathX(0) * static_cast<float>(st.attackDir) < -13305.0f &&
                 st.pos[0] * static_cast<float>(st.attackDir) < -12953.0f && d8(a, st.baseFacing) <= 74)
            c = plTurnToward(a, guard, 4096);
        std::int32_t kind = keeperStepKindFor(d, c, a);
        if (kind == 2 && behaviourOf(this) == 4)
            kind = 0;
        if (kind != 6 && d8(a, c) >= 32 && d8(st.heldFacing, a) >= 36)
            kind = 4;
        keeper.moveKind = static_cast<std::uint16_t>(kind);
        keeperMoveStep(b != nullptr && b->state == 3 ? 3328 : stepSpeed(d), a, c, d);
        break;
    }
    case 4: {
        std::uint16_t w = guard;
        if (b != nullptr && !(b->speed < 1536 || b->state == 4)) {
            w = angleToPoint(pathX(b->targetFrame), pathZ(b->targetFrame));
            if (d8(w, guard) >= 48)
                w = guard;
        }
        startStanceMotion(302, w);
        break;
    }
    case 5: {
        // The approach step asks his own side's lead player to give way,
        // as it does from every other keeper action; handed the opposing
        // lead, it would order the attacker to stand off. The order is
        // there to let him take the ball: standing by a still ball that
        // nobody holds, with the point he works toward more than 160 from
        // it, he is not going for it, and ordered off every frame his lead
        // never played it either.
        const float ox = b != nullptr ? p[0] - b->pos[0] : 0.0f;
        const float oz = b != nullptr ? p[2] - b->pos[2] : 0.0f;
        const bool standsOff = b != nullptr && b->speed == 0 && holder() == nullptr && taker() == nullptr &&
                               ox * ox + oz * oz > 160.0f * 160.0f;
        if (!standsOff)
            keeperApproachStep(ballPlayer(sideOf(this), 0), 1);
        Player* lead = ballPlayer(static_cast<std::uint8_t>(sideOf(this) ^ 1), 0);
        const std::uint32_t ls = lead != nullptr && lead->st.slot < kGameSlots ? lead->st.slot : 0;
        if (lead != nullptr && st.distSqTo[ls] <= static_cast<float>(0x1000000) &&
            static_cast<float>(st.attackDir) * st.pos[0] < -static_cast<float>(kBoxDepth))
            startStanceMotion(302, guard);
        break;
    }
    case 96: case 97: case 98:
        if (mode == 98)
            st.turnRate = 0;
        stepMotion();
        if (anime != nullptr && plMotionFrame(anime) >= plMotionLength(anime)) {
            st.waitX = static_cast<std::int16_t>(std::lround(st.pos[0]));
            st.waitZ = static_cast<std::int16_t>(std::lround(st.pos[2]));
            anime->startMotion(423, 1.0f, 0, 0);
            if (mode == 96) {
                reduceSpeed(static_cast<std::int32_t>(1024.0f * gameFrameFactor()));
            } else {
                st.speed = st.speed * 40 / 100;
            }
            setAction(157, 0);
        }
        e = static_cast<float>(st.waitX);
        f = static_cast<float>(st.waitZ);
        break;
    case 144:
        keeper.moveKind = 6;
        keeperMoveStep(1664, a, guard, d);
        break;
    case 145:
        if (standStill(0) != 0)
            startStanceMotion(447, guard);
        else {
            e = static_cast<float>(st.waitX);
            f = static_cast<float>(st.waitZ);
        }
        break;
    default: {
        if (mode != 1) {
            st.vel[1] = 0.0f;
            st.pos[1] = 0.0f;
        }
        std::int32_t kind = 4;
        if (b != nullptr && d8(b->dir, guard) <= 48 && d8(a, guard) <= 48)
            kind = 2;
        else if (d8(a, guard) <= 22 && d >= 384) {
            Player* h = holder();
            if (st.ballDist > 4096 || (h != nullptr && sideOf(h) == sideOf(this)))
                kind = 2;
        }
        keeper.moveKind = static_cast<std::uint16_t>(kind);
        std::int32_t v = stepSpeed(d);
        if (v < 0x20000 && d < 512)
            v = 4352;
        if (restartKind() == 1 && gameKeeperMatchMode() == 4 && d > 512) {
            keeper.readyFrame = static_cast<std::uint8_t>(frames(0));
            if (v > st.topSpeed)
                v = st.topSpeed;
        } else if (v > 6400) {
            v = 6400;
        }
        keeperMoveStep(v, a, guard, d);
        break;
    }
    }
    // 6. The stored point never lies behind his own goal line.
    if (static_cast<float>(st.attackDir) * e < -13385.0f)
        e = static_cast<float>(-13385 * st.attackDir);
    st.waitX = static_cast<std::int16_t>(std::lround(e));
    st.waitZ = static_cast<std::int16_t>(std::lround(f));
    postSyncEvent(9);
}

void Player::keeperReadyDecide()
{
    float* p = aiPoint();
    Ball* b = ball();
    keeper.readyAnswer = 0;
    const bool keeps = keeperKeepsWaitPoint() != 0;
    if (keeps)
        setAiPoint(static_cast<float>(st.waitX), static_cast<float>(st.waitZ));
    if (behaviourOf(this) != 24 && !keeps && gameIsPlayOn() && st.action != 130 && st.action != 137 &&
        st.action != 150 && st.action != 157)
        setAction(130, 0);
    const std::int32_t w = roundDistance(static_cast<float>(distSqToPoint(p[0], p[2])));
    const std::uint16_t u = angleToPoint(p[0], p[2]);
    std::uint8_t& mode = st.workByteA;
    if (mode >= 96 && mode <= 98)
        return;
    if (keeperRushOut(ballPlayer(static_cast<std::uint8_t>(sideOf(this) ^ 1), 0), u, w) != 0) {
        keeper.readyAnswer = 1;
        return;
    }
    const std::int32_t six = frames(6);
    auto advance144 = [&] {
        // The slow walk of 144 holds a point close by. A point he does not
        // keep that now lies more than 2 m off (it moved, or the walk's
        // turn carried him away) goes back to the approach, which runs to
        // it: the walk starts facing the ball with the point behind him, and
        // 144 and 145 alone would walk him forward and turn him round again
        // and again, a little farther from his goal each time.
        if (!keeps && w > 512) {
            mode = 1;
            keeper.readyFrame = 0;
            return;
        }
        if ((st.speed > 512 && d8(u, st.moveDir) > 79) || arrived(w, 320)) {
            runToward(keeper.watchAngle);
            mode = 145;
            st.waitX = static_cast<std::int16_t>(trunc(p[0]));
            st.waitZ = static_cast<std::int16_t>(trunc(p[2]));
            postSyncEvent(2);
        } else if (keeperShouldAdvanceFor(w, 1) == 0) {
            mode = 4;
        }
    };
    switch (mode) {
    case 1:
        if (arrived(w, 32)) {
            mode = 4;
        } else if (keeper.readyFrame == six) {
            if (!keeps && (w > 512 || (w > 320 && gameKeeperPassLaneTest(this) == 1))) {
                mode = 2;
                keeper.readyFrame = 0;
            } else if (keeperShouldAdvanceFor(w, 0) != 0) {
                mode = 144;
            } else {
                keeper.readyFrame = 0;
            }
        } else {
            ++keeper.readyFrame;
        }
        break;
    case 2:
        if (arrived(w, 32))
            mode = 4;
        break;
    case 3: case 5: {
        std::int32_t r = 80;
        if (b != nullptr && b->state == 4 && static_cast<float>(st.attackDir) * st.pos[0] > -13209.0f)
            r = 160;
        std::int32_t ww = w;
        if (b != nullptr && d8(b->dir, u) <= 48 && w >= 129 && w <= 255 && b->speed > 2048 && std::fabs(b->pos[2]) < 939.0f)
            ww = 512;
        mode = arrived(ww, mode == 3 ? r / 2 : r) ? 5 : 3;
        break;
    }
    case 4:
        if (!arrived(w, 32) || (!gameIsPlayOn() && restartKind() != 1 && !arrived(w, 80)))
            mode = 1;
        break;
    case 144:
        advance144();
        break;
    case 145:
        if (st.speed == 0) {
            if (!arrived(w, 320))
                mode = 144;
            advance144();
        }
        break;
    default:
        st.vel[1] = 0.0f;
        st.pos[1] = 0.0f;
        if (st.action == 157) {
            keeper.readyFrame = static_cast<std::uint8_t>(six);
            mode = 3;
        } else {
            mode = 1;
        }
        break;
    }
    postSyncEvent(9);
}

void Player::keeperMoveStep(std::int32_t speed, std::uint16_t a, std::uint16_t guard, std::int32_t distance)
{
    std::uint16_t kind = keeper.moveKind;
    if (kind == 0 && st.controlKind == 1 && gameComLevelSetting() <= 1)
        kind = 2;
    const std::int32_t behaviour = behaviourOf(this);
    if (kind == 4 && (behaviour == 8 || behaviour == 22 || behaviour == 24 || behaviour == 25 || behaviour == 26))
        kind = 2;
    if (kind != 0 && speed > 6400)
        speed = 6400;
    switch (kind) {
    case 0: keeperBallStep(speed); break;
    case 1: moveStartChecked(a, guard, speed, distance); break;
    case 3: moveStepF(a, guard, speed, distance); break;
    case 4: keeperSideStep(speed, a, guard); break;
    case 5: startMotion865(a, guard, speed, distance); break;
    case 6: moveStepG(a); break;
    case 8: moveStepC(a, 851); break;
    default: updateLocomotion(a, guard, speed, distance); break;
    }
}

bool Player::keeperBallPassing()
{
    const Ball* b = ball();
    if (b == nullptr)
        return false;
    if (st.ballDist >= 1024 || std::fabs(st.pos[0]) < 9264.0f || d8(b->dir, st.ballAngle) <= 80)
        return false;
    // Where his run carries him in 16 frames, against the ball point and the
    // ball's path point 8 frames ahead.
    const float ahead = st.vel[0] * static_cast<float>(frames(16));
    const float x1 = aiPoint()[0] + ahead;
    const float x2 = static_cast<float>(trunc(pathX(frames(8)))) + ahead;
    return std::fabs(x1) <= 9264.0f && std::fabs(x2) <= 9264.0f;
}

// The run to a far target: a plain run when the target lies near his
// guard line, else steps that keep him facing out.
std::int32_t Player::keeperRunKindFor(std::int32_t d, std::uint16_t guard, std::uint16_t a)
{
    return d >= 256 && d8(a, guard) > 48 ? 3 : 2;
}

// The near step: stays facing c, side steps when the target lies off it.
std::int32_t Player::keeperStepKindFor(std::int32_t d, std::uint16_t c, std::uint16_t a)
{
    if (d < 32)
        return 6;
    return d8(a, c) >= 32 ? 4 : 2;
}

// Whether he should step forward to the ball point rather than hold.
std::int32_t Player::keeperShouldAdvanceFor(std::int32_t w, std::int32_t stage)
{
    const std::int32_t limit = stage == 0 ? 160 : 96;
    return w > limit && keeper.situationMode != 25 ? 1 : 0;
}

// A keeper waits at his point in action 163 through a stoppage (a corner's
// or a long throw's waiting keeper) and all the time in the special mode;
// once play is on again outside that mode he goes back to guarding his
// goal, or he would stand at the old point for the rest of the match.
std::int32_t Player::keeperKeepsWaitPoint()
{
    return st.action == 163 && (gameKeeperSpecialMode() || !gameIsPlayOn()) ? 1 : 0;
}

}  // namespace game
