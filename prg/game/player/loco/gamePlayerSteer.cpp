// Locomotion steering: an action names every frame a direction to move in
// (a), one to face (b), a wanted speed and the distance still to go; the
// steering keeps or switches the forward, side and backward gaits and the
// turn-around, turns facing and movement in bounded steps and sets the
// motion speed from which the speed rules derive the real speed.
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/loco/gamePlayerRunFields.h"
#include "prg/game/player/loco/gamePlayerRunFacing.h"
#include "prg/game/player/loco/gamePlayerRunServices.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

using namespace plrun;

namespace {

// The angle class of two directions: 0..128 (a half turn).
std::int32_t cls(std::uint16_t p, std::uint16_t q) { return plAngleDiff(p, q) / 256; }

void startAt(Player& p, std::int32_t motion, float frame, float blend)
{
    // Keeps the mirror the player already has. A caller that wants another side sets f.mirror
    // before the call, as turnAround does, or corrects it afterwards, as the side gaits do.
    p.anime->startMotionAt(motion, frame, mirrorOf(p), blend, 2);
}

void loopOn(Player& p)
{
    if (p.anime->isFinished())
        p.anime->loopMotion();
}

// A drop of n a frame, scaled to the frame rate.
void dropSpeed(Player& p, std::int32_t n)
{
    // The half added before the cast rounds to the nearest whole unit: 512 at a factor of 0.5
    // takes 256 off. The speed stops at zero, so a long brake can't turn into negative speed.
    p.st.speed -= static_cast<std::int32_t>(static_cast<float>(n) * gameFrameFactor() + 0.5f);
    if (p.st.speed < 0)
        p.st.speed = 0;
}

// True for a player off the ball when kickClock is within n frames. Ability 8 narrows the window
// through v: a v of 40 takes 2 off the limit.
bool closeDefence(Player& p, std::int32_t n)
{
    const std::int32_t v = datmanScaleAbove(p.ability(8), 50);
    return p.isOffBall() && p.st.kickClock <= static_cast<float>(plrun::frames(n) - v / 20);
}

bool inList(std::int32_t m, std::initializer_list<std::int32_t> list)
{
    for (std::int32_t x : list)
        if (x == m)
            return true;
    return false;
}

// The turn-around toward the face direction b (183 fast, 187 slower).
void turnAround(Player& p, std::uint16_t a, std::uint16_t b, bool limited)
{
    const std::int32_t f = plAngleDiff(p.st.facing, b);
    const std::int32_t motion = plMotionId(p.anime);
    // 28672 is 157.5 degrees. So close to a half turn the nearer side can change from frame to
    // frame, so the listed running motions keep the mirror they have; otherwise the shorter way
    // round decides.
    const bool keep = f >= 28672 && (inList(motion, {182, 190, 1627}) || (motion >= 21 && motion <= 23) ||
                                     (motion >= 33 && motion <= 35) || (motion >= 194 && motion <= 199));
    if (!keep)
        p.anime->f.mirror = static_cast<std::uint16_t>(b - p.st.facing) > 32768 ? 1 : 0;
    const std::int32_t m = p.st.speed > 4864 ? 183 : 187;
    startAt(p, m, 4.0f, 4.0f);
    turnTarget2(p) = b;
    turnTarget(p) = plTurnToward(a, p.st.moveDir, 4096);
    if (limited) {
        // The remaining angle is shared over the motion's frames less six. A difference of 32000
        // in a motion of 26 frames gives 1600 a frame. The divisor is held at 1 or more for short
        // motions.
        const std::int32_t n = frameCount(m) - 6;
        p.st.turnRate = static_cast<std::int16_t>(plAngleDiff(p.st.facing, b) / (n > 0 ? n : 1));
    } else {
        p.turnPerFrameLeft(b);
    }
    // The first step of the turn is taken in the starting frame. It needs the turnRate set just
    // above, and a mirrored turn runs through falling angles.
    p.st.facing = static_cast<std::uint16_t>(p.st.facing + (mirrorOf(p) ? -1 : 1) * p.st.turnRate);
}

// The start rules of a side or backward gait motion M.
void startGait(Player& p, std::int32_t m, std::uint16_t a, std::uint16_t b)
{
    const std::int32_t motion = plMotionId(p.anime);
    // Coming out of a run, the gait begins at frame 2 with a short blend, after the facing has
    // been prepared for it.
    if (inList(motion, {182, 190, 198, 704, 842, 1627})) {
        p.preTurnForMotion(m, b);
        startAt(p, m, 2.0f, 2.0f);
    } else if (motion == 1128) {
        // Motion 1128 changes to the new gait just above speed 4352. At or below that it is left
        // as it is, and the caller does the looping.
        if (p.st.speed > 4352)
            startAt(p, m, 10.0f, 2.0f);
    } else if (motion == m) {
        loopOn(p);
    } else {
        p.preTurnForMotion(m, b);
        startAt(p, m, 0.0f, 4.0f);
        // Nearly standing, the movement can take the wanted direction at once. Above 2048 with a
        // direction already close to a, the motion skips to its start mark instead of playing the
        // first step from rest.
        if (p.st.speed < 1024)
            p.st.moveDir = a;
        if (p.st.speed > 2048 && cls(a, p.st.moveDir) <= 48)
            p.anime->setFrame(static_cast<float>(startMark(p)));
    }
}

}  // namespace

// Runs once a frame. Step and turn motions in progress are served first or handed to
// updateLocomotion; then the angle class c between movement a and face b picks the gait: up to 32
// forward, up to 96 sideways, above that backward. Each gait chooses its motion, turns facing and
// movement by bounded steps and sets motionSpeed.
void Player::steerRun(std::uint16_t a, std::uint16_t b, std::int32_t speed, std::int32_t dist)
{
    if (anime == nullptr)
        return;
    std::int32_t c = cls(a, b);
    speed = markerSpeedLimit(speed);
    // A non-zero result means the running step owns this frame. The listed motions may still be
    // left early: close to the goal, when the body already faces b at an angle to the path, or
    // after two thirds of the motion, which is past frame 20 of 30.
    if (runStepChecked(a, dist) != 0) {
        const std::int32_t m = plMotionId(anime);
        const bool may = inList(m, {26, 843, 844, 845, 847, 848}) &&
                         (dist < 320 || (c > 16 && cls(b, st.facing) <= 32) ||
                          plMotionFrame(anime) * 3 > plMotionLength(anime) * 2);
        if (!may)
            return;
    }
    // Copied before the gait code rewrites heldFacing; the backward gait turns from this older
    // value at the end.
    const std::uint16_t r0 = st.heldFacing;
    if (speed > 6400)
        speed = 6400;
    // Read after runStepChecked, which works on the running motion, so the choices below start
    // from the present one.
    const std::int32_t motion = plMotionId(anime);
    const std::int32_t frame = plMotionFrame(anime);
    // The captures are by reference, so a later call passes on the speed and distance as changed
    // by then, such as the close defence limit.
    auto delegate = [&] { updateLocomotion(a, b, speed, dist); };
    if (inList(motion, {18, 19, 108, 110, 193, 282, 606, 619, 641, 643, 843}) ||
        (motion == 3 && cls(b, st.targetFacing) <= 40) || (motion == 24 && frame <= 12) ||
        (motion == 36 && frame <= mark(*this)) || (motion == 107 && cls(b, st.facing) > 32) ||
        (motion == 850 && cls(st.targetFacing, a) <= 32)) {
        delegate();
        return;
    }
    if (motion == 183 || motion == 187) {
        delegate();
        // Still far from the face direction: the turn goes on next frame, and if it has already
        // ended in motion 2 it continues in motion 1 from frame 16. Within 48 the code falls
        // through and picks a gait in this same frame.
        if (cls(b, st.facing) > 48) {
            if (plMotionId(anime) == 2) {
                anime->f.mirror = sideOf(b, a) ? 1 : 0;
                startAt(*this, 1, 16.0f, 3.0f);
            }
            return;
        }
    }
    if (motion == 188) {
        // Motion 188 is left just when standStill reports a result or the player is settled for
        // play, and leaving it costs speed.
        if (standStill(0) == 0 && !isSettledForPlay())
            return;
        dropSpeed(*this, 1024);
    }
    // Bends c near the gait borders so that the present gait holds. In motion 287 a c of 30 would
    // mean forward, but becomes 33 and stays sideways; 98 becomes 95 for the same reason. In
    // motion 285 a c of 36 becomes 31 and stays forward.
    switch (motion) {
    case 1:
        if (c >= 88)
            c = 97;
        break;
    case 276:
    case 287:
        if (c >= 28 && c <= 32)
            c = 33;
        else if (c >= 96 && c <= 100)
            c = 95;
        break;
    case 283:
        if (c >= 92)
            c = 97;
        break;
    case 285:
        if (c <= 36)
            c = 31;
        break;
    case 296:
        if (c >= 108)
            c = 113;
        break;
    case 420:
    case 421:
    case 1128:
        if (c >= 44 && c <= 48)
            c = 49;
        else if (c >= 80 && c <= 84)
            c = 79;
        break;
    case 422:
        if (dist < 208)
            dist = 128;
        if (c >= 33 && c <= 48)
            c = 39;
        break;
    default: break;
    }
    // Close defence: cut the speed and side-step even straight on.
    bool forceSide = false;
    if (closeDefence(*this, 24) && st.ballDist < 512) {
        if (st.speed >= 3072 && speed > 4352)
            speed = 4352;
        const std::int32_t ca = cls(a, st.facing);
        // The body is a little off the path, faces the ball fairly well and is moving: a side step
        // is forced here although c alone would choose the forward gait.
        if (ca >= 32 && ca <= 40 && cls(b, st.facing) <= 40 && st.speed > 1024 && motion != 285)
            forceSide = true;
    }
    if (c <= 32 && !forceSide) {
        // Forward gait.
        if (st.speed > 6400 || (st.speed < 1024 && cls(b, st.facing) >= 48)) {
            delegate();
            return;
        }
        if (isInMotionGroupB()) {
            startAt(*this, 408, 0.0f, 4.0f);
            st.motionSpeed = st.speed;
            return;
        }
        // Either helper may take the frame for a cut or the end of a turn. The second is asked
        // just when the first has declined.
        if (startRunCut(b, a) != 0 || endRunTurn(a, b))
            return;
        std::uint16_t r = r0;
        if (plMotionId(anime) == 285) {
            loopOn(*this);
        } else {
            const bool m = cls(st.facing, b) >= 32 ? sideOf(b, st.facing) : sideOf(a, b);
            anime->startMotionAt(285, 0.0f, m, 6.0f, 2);
            // A fresh forward gait measures its turn from the real movement, not from the
            // direction held by the gait before it.
            st.heldFacing = st.moveDir;
            r = st.moveDir;
            if (st.speed >= 768 && cls(a, st.moveDir) <= 32)
                anime->setFrame(12.0f);
        }
        st.facing = plTurnTowardScaled(2048, st.facing, a);
        const std::int32_t e = cls(a, r);
        // The new direction is too far round to curve into. The player brakes, keeps his old
        // direction while he still has speed, and takes the new one at a standstill.
        if (e > 72) {
            dropSpeed(*this, 1024);
            if (st.speed == 0) {
                st.moveDir = a;
                st.heldFacing = a;
            }
            return;
        }
        // For small differences in movement the facing counts instead, so a body turned away still
        // limits the speed.
        const std::int32_t ep = e >= 16 ? e : cls(a, st.facing);
        // The sharper the turn, the lower the limit: 6400 at 0, 5120 at 40 and 4096 at 72.
        const std::int32_t cap = (200 - ep) * 32;
        st.motionSpeed = speed < cap ? speed : cap;
        updateMotionSpeed();
        st.moveDir = plTurnTowardScaled(2048, st.moveDir, a);
        st.heldFacing = st.moveDir;
        return;
    }
    if (c <= 96 || (forceSide && c <= 96)) {
        // Side gait.
        std::int32_t M = 0;
        // The choice between 287 and 420 has a gap to prevent flicker. From 420 it takes a speed
        // above 2048 and more than 192 to go; the way back needs at most 128 to go and a speed
        // below 1024.
        switch (motion) {
        case 420: M = (speed > 2048 && dist > 192) ? 287 : 420; break;
        case 421:
        case 276:
        case 287: M = (dist <= 128 && speed < 1024) ? 420 : 287; break;
        case 1128: M = 287; break;
        default: M = (speed > 2816 || dist > 224) ? 287 : 420; break;
        }
        // A turn started here takes the whole frame, so no gait motion is laid over it.
        if (chooseRunTurn(b, a, dist) != 0)
            return;
        if (motion == 421 || motion == 1128)
            loopOn(*this);
        startGait(*this, M, a, b);
        // startGait begins the motion with the old mirror, so the side is corrected after it. The
        // quarter turn below reads this flag and has to follow: with a at 20000 the facing aims at
        // 36384 unmirrored and at 3616 mirrored.
        anime->f.mirror = sideOf(a, b) ? 1 : 0;
        const auto side = static_cast<std::uint16_t>(mirrorOf(*this) ? a - 16384 : a + 16384);
        st.facing = plTurnTowardScaled(2048, st.facing, side);
        const std::int32_t e = cls(a, st.moveDir);
        if (e > 80) {
            dropSpeed(*this, 512);
            // The movement takes the new direction as soon as the speed is below 3584; the
            // sideways gait doesn't have to come to rest first.
            if (st.speed < 3584)
                st.moveDir = a;
            st.heldFacing = st.moveDir;
            return;
        }
        std::uint16_t step = 2048;
        // In close defence a side step that is still curving is held to 4352 and turns half as
        // fast, 1024 in place of 2048.
        if (e >= 16 && closeDefence(*this, 32) && st.speed >= 3072) {
            st.motionSpeed = speed < 4352 ? speed : 4352;
            step = 1024;
        } else {
            const std::int32_t v = speed * 20 / 16;
            st.motionSpeed = v < 6400 ? v : 6400;
        }
        st.moveDir = plTurnTowardScaled(step, st.moveDir, a);
        updateMotionSpeed();
        // motionSpeed aims a quarter above the wanted speed, while the real speed is held to a
        // fifth above it: a wanted 4000 sets 5000 and ends at 4800 at most.
        if (st.speed > speed * 12 / 10)
            st.speed = speed * 12 / 10;
        st.heldFacing = st.moveDir;
        return;
    }
    // Backward gait.
    const std::int32_t f = plAngleDiff(st.facing, b);
    // 18432 is just over 101 degrees. A body turned that far from b, with the movement roughly
    // right, turns around instead of starting to run backward. Within a distance of 384 this also
    // waits for stopFacingBall to return true.
    if (f >= 18432 && cls(a, st.moveDir) <= 64) {
        if (dist < 384 && !stopFacingBall())
            return;
        turnAround(*this, a, b, false);
        return;
    }
    std::int32_t M = 0;
    // Motion 296 goes over to 283 above speed 2048 with more than 192 to go, and 283 goes back
    // just when the distance is at most 128 and the speed below 1024.
    switch (motion) {
    case 283: M = (dist > 128 || speed >= 1024) ? 283 : 296; break;
    case 296: M = (speed > 2048 && dist > 192) ? 283 : 296; break;
    default: M = (speed > 2816 || dist > 224) ? 283 : 296; break;
    }
    startGait(*this, M, a, b);
    // a + 32768 is the direction opposite to the path, which the back of a backward runner points
    // away from; b and this direction together give the facing.
    const std::uint16_t back = plTurnToward(b, static_cast<std::uint16_t>(a + 32768), 4096);
    st.facing = plTurnTowardScaled(2048, st.facing, back);
    const std::int32_t e = cls(a, st.moveDir);
    if (e <= 80) {
        st.motionSpeed = speed < 6400 ? speed : 6400;
        approachMotionSpeed(speed * 20 / 16, 16);
        st.moveDir = plTurnTowardScaled(2048, st.moveDir, a);
        updateMotionSpeed();
        if (st.speed > 6400)
            st.speed = 6400;
    } else {
        dropSpeed(*this, 512);
        if (st.speed < 3584)
            st.moveDir = a;
    }
    // Below 2048 the held direction follows a at once. Faster, it turns in small steps from the
    // value at the start of the call, so changes made to heldFacing in between don't count.
    st.heldFacing = st.speed < 2048 ? a : plTurnTowardScaled(1024, r0, a);
}

// The same path as steerRun, with three differences in rule: the speed limit falls with the
// penalty, the side and forward gaits use motions 421, 1128, 299 and 422, and the gait is held by
// overriding the choice instead of bending c.
void Player::steerRunLimited(std::uint16_t a, std::uint16_t b, std::int32_t speed, std::int32_t dist)
{
    if (anime == nullptr)
        return;
    std::int32_t c = cls(a, b);
    speed = markerSpeedLimit(speed);
    if (runStepChecked(a, dist) != 0) {
        const std::int32_t m = plMotionId(anime);
        const bool may =
            inList(m, {26, 843, 844, 845, 847, 848}) && (dist < 320 || (c > 16 && cls(b, st.facing) <= 32));
        if (!may)
            return;
    }
    // A penalty of 50 lowers the limit from 6400 to 5800. The side gait uses it again, after
    // raising its motion speed.
    const std::int32_t cap = 6400 - 12 * st.speedPenalty;
    if (speed > cap)
        speed = cap;
    const std::uint16_t r0 = st.heldFacing;
    const std::int32_t motion = plMotionId(anime);
    auto delegate = [&] { updateLocomotion(a, b, speed, dist); };
    if (inList(motion, {19, 24, 103, 104, 109, 110, 193, 282, 606, 619, 641, 643}) ||
        (motion == 3 && cls(b, st.targetFacing) <= 40) || (motion == 850 && cls(st.targetFacing, a) <= 32)) {
        delegate();
        return;
    }
    // Unlike steerRun, this ends the frame even when the turn has brought the body round to b.
    if (motion == 183 || motion == 187) {
        delegate();
        if (plMotionId(anime) == 2 && cls(b, st.facing) > 48) {
            anime->f.mirror = sideOf(b, a) ? 1 : 0;
            startAt(*this, 1, 16.0f, 3.0f);
        }
        return;
    }
    // Counting distances under 208 as 128 keeps motion 422: at 180 to go and speed 3000 the
    // forward gait would otherwise swap to 299.
    if (motion == 422 && dist < 208)
        dist = 128;
    enum { kForward, kSide, kBack } gait = c <= 32 ? kForward : c <= 96 ? kSide : kBack;
    // Holds the present gait past its border. Motion 276 stays sideways up to a c of 104, and 299
    // stays forward up to 40, while a new choice would change at 96 and 32.
    if ((motion == 1 && c >= 88) || (motion == 296 && c >= 92))
        gait = kBack;
    else if ((motion == 276 && c >= 32 && c <= 104) ||
             (inList(motion, {287, 420, 421, 1128}) && ((c >= 28 && c <= 32) || (c >= 96 && c <= 100))))
        gait = kSide;
    else if ((motion == 299 || motion == 422) && c >= 25 && c <= 40)
        gait = kForward;
    if (gait == kForward) {
        if (isInMotionGroupB() || (st.speed < 1024 && cls(b, st.facing) >= 48) || cls(b, st.facing) >= 72) {
            delegate();
            return;
        }
        if (endRunTurn(a, b))
            return;
        const std::int32_t M = (dist < 160 || speed < 2048) ? 422 : 299;
        if (plMotionId(anime) == M) {
            loopOn(*this);
        } else {
            anime->startMotionAt(M, st.speed > 2048 ? 12.0f : 0.0f, sideOf(a, b), 6.0f, 2);
        }
        st.facing = plTurnTowardScaled(2048, st.facing, plTurnToward(a, b, 4096));
        const std::int32_t e = cls(a, r0);
        // Measured against the direction held when the call began, as endRunTurn has run since
        // then.
        if (e > 72) {
            dropSpeed(*this, 512);
            if (st.speed < 1024)
                st.moveDir = a;
            st.heldFacing = st.moveDir;
            return;
        }
        const std::int32_t ep = e >= 16 ? e : cls(a, st.facing);
        const std::int32_t lim = (200 - ep) * 32;
        st.motionSpeed = speed < lim ? speed : lim;
        // The movement takes a in full here. The test above has already sent differences over 72
        // to the braking branch.
        st.moveDir = a;
        st.heldFacing = a;
        updateMotionSpeed();
        return;
    }
    if (gait == kSide) {
        const Manager* mg = Manager::current();
        // The keeper's own ball: the ball in the goalkeeper's hold state.
        const bool keeperBall = st.role == 0 && mg != nullptr && mg->ball != nullptr && mg->ball->touchKind == 4;
        std::int32_t M = 0;
        const std::int32_t s = st.speed;
        // Entering 1128 from 421 needs more than 384 to go and a speed above 4096; once running it
        // holds while either the distance is over 256 or the speed over 3840. With the keeper's
        // own ball, 421 and the default case don't move up to 1128.
        switch (motion) {
        case 287: M = speed <= 4352 ? 287 : (dist > 1024 ? 1128 : 287); break;
        case 420: M = (speed > 4352 && dist > 128) ? 421 : 287; break;
        case 421:
            M = (dist > 384 && speed > 4096 && !keeperBall) ? 1128 : (dist > 96 || speed > 3328) ? 421 : 287;
            break;
        case 1128: M = (dist > 256 || speed > 3840) ? 1128 : 421; break;
        default:
            if (dist <= 128 || s < 4096 || (s <= 4352 && speed <= 3328 && dist <= 224))
                M = 287;
            else
                M = (dist <= 512 || keeperBall) ? 421 : 1128;
            break;
        }
        if (chooseRunTurn(b, a, dist) != 0)
            return;
        startGait(*this, M, a, b);
        anime->f.mirror = sideOf(a, b) ? 1 : 0;
        const auto side = static_cast<std::uint16_t>(mirrorOf(*this) ? a - 16384 : a + 16384);
        st.facing = plTurnTowardScaled(2048, st.facing, plTurnToward(b, side, 6144));
        if (cls(a, st.moveDir) <= 80) {
            // Aims at 22/16 of the wanted speed to make up for the sideways gait: 4000 gives 5500,
            // if cap allows it.
            const std::int32_t v = speed * 22 / 16;
            st.motionSpeed = v < cap ? v : cap;
            st.moveDir = plTurnTowardScaled(2048, st.moveDir, a);
            updateMotionSpeed();
        } else {
            dropSpeed(*this, 512);
            if (st.speed < 3584)
                st.moveDir = a;
        }
        st.heldFacing = st.moveDir;
        return;
    }
    const std::int32_t f = plAngleDiff(st.facing, b);
    if (f >= 18432 && cls(a, st.moveDir) <= 64) {
        turnAround(*this, a, b, true);
        return;
    }
    std::int32_t M = 0;
    // The borders overlap: at speed 3000 both 283 and 296 keep themselves, and a new start picks
    // 296 up to 3072.
    switch (motion) {
    case 283: M = speed >= 2816 ? 283 : 296; break;
    case 296: M = speed <= 3328 ? 296 : 283; break;
    default: M = speed <= 3072 ? 296 : 283; break;
    }
    startGait(*this, M, a, b);
    st.facing = plTurnTowardScaled(2048, st.facing, plTurnToward(b, static_cast<std::uint16_t>(a + 32768), 4096));
    if (cls(a, st.moveDir) <= 80) {
        st.motionSpeed = speed;
        approachMotionSpeed(speed * 20 / 16, 16);
        st.moveDir = plTurnTowardScaled(2048, st.moveDir, a);
        updateMotionSpeed();
    } else {
        dropSpeed(*this, 512);
        if (st.speed < 3584)
            st.moveDir = a;
    }
    st.heldFacing = st.speed < 2048 ? a : plTurnTowardScaled(1024, r0, a);
}

// Runs backward along a while looking toward b. If the two are less than 97 apart in class, or a
// listed motion is playing, updateLocomotion takes over. Otherwise the player keeps backing away,
// starts a turn-around, or stops and turns, depending on his speed, facing and movement.
void Player::steerBackpedal(std::uint16_t a, std::uint16_t b, std::int32_t speed, std::int32_t dist)
{
    if (anime == nullptr)
        return;
    if (runStepChecked(a, dist) != 0)
        return;
    if (speed > 6400)
        speed = 6400;
    speed = markerSpeedLimit(speed);
    const std::int32_t c = cls(a, b);
    const std::int32_t motion = plMotionId(anime);
    bool d = c < 97;
    if (inList(motion, {104, 106, 107, 109, 110, 183, 187}))
        d = true;
    else if (motion == 18)
        d = !(speed <= 6912 && c >= 97);
    if (d) {
        updateLocomotion(a, b, speed, dist);
        return;
    }
    const auto back = static_cast<std::uint16_t>(a + 32768);
    // b is used as it stands when it lies within 22.5 degrees of straight back; beyond that the
    // facing is limited by plTurnToward.
    const std::uint16_t g = plAngleDiff(b, back) <= 4096 ? b : plTurnToward(b, back, 4096);
    // Slow, or with the body within a quarter turn of g, he can run backward straight away in
    // motion 2. The sync event below is posted just when that motion starts, not while it loops.
    if (st.speed <= 2048 || plAngleDiff(st.facing, g) < 16384) {
        if (plMotionId(anime) == 2) {
            loopOn(*this);
        } else {
            if (st.speed < 1024) {
                startAt(*this, 2, 0.0f, 4.0f);
                st.moveDir = a;
            } else {
                startAt(*this, 2, 16.0f, 4.0f);
            }
            postSyncEvent(4);
        }
        st.facing = plTurnTowardScaled(1024, st.facing, back);
        if (st.speed < 2048)
            st.moveDir = a;
        // More than 45 degrees off the path he loses speed and gets no new motion speed until the
        // movement has come round.
        if (plAngleDiff(a, st.moveDir) > 8192) {
            dropSpeed(*this, 512);
            st.moveDir = plTurnToward(a, st.moveDir, 8192);
        } else {
            st.moveDir = plTurnToward(a, st.moveDir, 1024);
            const std::int32_t v = speed * 20 / 16;
            st.motionSpeed = v < 6400 ? v : 6400;
            updateMotionSpeed();
        }
        st.heldFacing = st.moveDir;
        return;
    }
    if (cls(a, st.moveDir) < 49) {
        const std::int32_t m0 = plMotionId(anime);
        if (!(inList(m0, {182, 188, 190, 1627}) || (m0 >= 33 && m0 <= 35) || (m0 >= 194 && m0 <= 199)))
            anime->f.mirror = static_cast<std::uint16_t>(g - st.facing) > 32768 ? 1 : 0;
        const std::int32_t m = speed <= 4864 ? 187 : 183;
        // The turn normally enters at a fifth of its length. Out of motion 3 the phase is
        // reflected: 0.7 there becomes 0.3, handed over as about 3000.
        float t = 0.2f;
        if (m0 == 3 && anime->getNormTime() <= 0.8f)
            t = 1.0f - anime->getNormTime();
        plMotionPlayAtWrapped(anime, m, static_cast<std::int32_t>(t * 10000.0f));
        anime->setBlend(4, 2);
        st.motionSpeed = speed;
        turnTarget2(*this) = g;
        turnTarget(*this) = plTurnToward(a, st.moveDir, 4096);
        // Shares the turn over the motion's frames less six, as turnAround does, and applies the
        // first step at once.
        const std::int32_t n = frameCount(m) - 6;
        st.turnRate = static_cast<std::int16_t>(plAngleDiff(st.facing, g) / (n > 0 ? n : 1));
        st.facing = static_cast<std::uint16_t>(st.facing + (mirrorOf(*this) ? -1 : 1) * st.turnRate);
        return;
    }
    // Here he is fast, turned away from g and moving off the path, so he has to stop before a
    // standing turn can start.
    if (stopFacingBall())
        startTurn(g);
}

void Player::steerSlow(std::uint16_t a, std::uint16_t b)
{
    if (anime == nullptr)
        return;
    // Too fast to walk. The run steering gets a modest wanted speed, and the walk takes over in a
    // later call once the speed has dropped to 4352.
    if (st.speed > 4352) {
        steerRun(a, b, 3840, 256);
        return;
    }
    std::int32_t c = cls(a, b);
    const std::int32_t motion = plMotionId(anime);
    // Motion 277 keeps the backward walk from a c of 92 and 279 the forward walk up to 36, so the
    // walk doesn't flicker at the borders.
    if (motion == 277 && c >= 92)
        c = 97;
    if (motion == 279 && c <= 36)
        c = 31;
    std::uint16_t walk = a;
    const bool slowGait = motion == 277 || motion == 279 || motion == 281;
    if (c >= 33 && c <= 96) {
        if (motion != 281) {
            startAt(*this, 281, 0.0f, 4.0f);
            // Entering the side walk while moving well off the path, he drops his speed and starts
            // anew along a.
            if (cls(st.moveDir, a) > 47) {
                st.moveDir = a;
                st.speed = 0;
            }
            anime->f.mirror = sideOf(a, b) ? 1 : 0;
            st.facing = static_cast<std::uint16_t>(mirrorOf(*this) ? a - 16384 : a + 16384);
        } else if (!(c >= 28 && c <= 100 && (anime->f.mirror != 0) == sideOf(a, b))) {
            // The wanted side no longer fits the running side walk. He passes through motion 277
            // at the same phase, walking directly away from b, and the blend covers the change.
            plMotionPlayAtWrapped(anime, 277, static_cast<std::int32_t>(anime->getNormTime() * 10000.0f));
            anime->setBlend(8, 2);
            walk = static_cast<std::uint16_t>(b + 32768);
        }
    } else {
        const std::int32_t M = c <= 32 ? 279 : 277;
        if (motion != M) {
            // The three slow walks share their phase, so the feet carry on in step. From other
            // motions the walk begins at frame 0.
            if (slowGait)
                plMotionPlayAtWrapped(anime, M, static_cast<std::int32_t>(anime->getNormTime() * 10000.0f));
            else
                startAt(*this, M, 0.0f, 4.0f);
            anime->setBlend(4, 2);
        } else {
            loopOn(*this);
        }
        if (M == 277) {
            st.facing = plTurnTowardScaled(4096, st.facing, static_cast<std::uint16_t>(a + 32768));
            anime->f.frameStep = 1.4f * gameFrameFactor();
        }
    }
    walkStep(walk);
}

// Brings the player to targetX, targetZ. The motion playing decides which steering runs; several
// cases end the frame there, the others go on to the checks at the end, which stop him near the
// target, off the pitch, or when a ball is coming at him.
void Player::steerToPoint()
{
    if (anime == nullptr)
        return;
    std::uint16_t dir = angleToPoint(st.targetX, st.targetZ);
    // A target behind him, from 135 degrees, doesn't make him reverse: he keeps his line.
    if (cls(dir, st.moveDir) >= 96)
        dir = st.moveDir;
    const std::int32_t motion = plMotionId(anime);
    // Taken before a case can start another motion, so it speaks of the one that was playing on
    // entry.
    const bool end = anime->isFinished();
    const std::int32_t s7 = datmanScaleAbove(ability(7), 50);
    // 2. Motions that carry themselves.
    if (inList(motion, {3, 104, 106, 107, 108, 109, 110, 183, 187, 619, 641, 643, 843, 844, 845, 847, 848})) {
        updateLocomotion(st.targetFacing, st.ballAngle, 6400, 1024);
        return;
    }
    switch (motion) {
    case 46: approachRunSpeed(st.baseSpeed, st.speedPenalty - s7 / 10 + 28); return;
    case 49:
        accelerate(st.topSpeed, st.staminaPenalty2 - s7 / 10 + 48);
        if (end)
            startAt(*this, 17, 0.0f, 4.0f);
        return;
    case 861:
        if (end) {
            startAt(*this, 1065, 18.0f, 3.0f);
        } else {
            st.facing = plTurnTowardScaled(2048, st.facing, st.targetFacing);
            st.moveDir = plTurnTowardScaled(2048, st.moveDir, st.targetFacing);
            st.speed = st.speed * 97 / 100;
            // Dropping 3 percent a call, the speed is kept at 1920 so that he still moves when
            // 1065 takes over.
            if (st.speed < 1920)
                st.speed = 1920;
        }
        return;
    case 949:
    case 1026:
    case 1027:
    case 1028:
    case 1030:
        dropSpeed(*this, 1024);
        if (end)
            startAt(*this, 0, 0.0f, 4.0f);
        return;
    case 1072: runStepChecked(st.facing, 256); return;
    default: break;
    }
    // In play he looks to the ball, otherwise where he is going.
    const std::uint16_t face = gameIsPlayOn() ? st.ballAngle : dir;
    const std::int32_t top = 6400 - 12 * st.speedPenalty;
    // The ball's predicted path passes within 1.5 m.
    auto pathNear = [&](std::int32_t first) {
        const Manager* m = Manager::current();
        const Ball* b = m != nullptr ? m->ball : nullptr;
        if (b == nullptr)
            return false;
        // A step of zero would keep the loop below from ending, so it is at least 1.
        const std::int32_t step = plrun::frames(4) > 0 ? plrun::frames(4) : 1;
        for (std::int32_t i = first; i < plrun::frames(32) && i < kBallPathFrames; i += step)
            if (distSqToPoint(b->pathX[i], b->pathZ[i]) <= 147456)
                return true;
        return false;
    };
    switch (motion) {
    case 0:
    case 447:
    case 1047:
    case 1048:
    case 1049:
    case 1050: startTurn(face); return;
    case 1:
    case 2:
    case 193:
    case 285:
    case 292:
    case 303:
    case 1063:
    case 1065:
        // Too slow to steer as a run, he goes to motion 0, and the next call turns him from there.
        if (st.speed < 2048)
            startAt(*this, 0, 0.0f, 4.0f);
        else
            steerRun(dir, face, 6400, 192);
        break;
    case 276:
        if ((st.slot == 1 || st.slot == 12) && plMotionFrame(anime) == 4) {
            if (st.speed >= 2048)
                steerRun(dir, face, 6400, 192);
            else
                startAt(*this, 276, 6.0f, 3.0f);
        } else if (st.speed < 2048) {
            startAt(*this, 0, 0.0f, 4.0f);
        } else {
            steerRun(dir, face, 6400, 192);
        }
        break;
    case 200:
    // The distance is a fixed 2048, not the real one, so the long-distance motions are chosen. A
    // wanted speed of at least 4352 keeps the step going.
    case 287: steerRun(dir, face, st.speed > 4352 ? st.speed : 4352, 2048); break;
    case 296:
    case 299:
    case 421:
    case 1128: steerRunLimited(dir, face, top, 2048); break;
    case 302:
    case 423: dropSpeed(*this, 1024); break;
    case 856:
    case 857:
        if (motion == 856)
            dropSpeed(*this, 1024);
        else
            stepMotion();
        if (end)
            startAt(*this, 0, 0.0f, 4.0f);
        targetAhead();
        return;
    default: {
        const bool running = inList(motion, {103, 182, 191, 198, 704, 842, 846, 851, 854, 1627});
        if (running)
            st.countH = 0;
        if (running || inList(motion, {18, 24, 26, 33, 34, 35, 43, 45, 194, 195, 196, 197, 408, 1059, 1247, 1248})) {
            // A sharp change of direction, or a ball passing close soon, needs the gaits of
            // steerRun; otherwise he may run alongside or keep to the plain run.
            if (cls(dir, st.heldFacing) >= 64 || pathNear(plrun::frames(4))) {
                steerRun(dir, face, 6400, 1024);
            } else {
                // When runAlongside takes the frame, the stopping checks at the end are passed
                // over as well.
                if (runAlongside(dir, 6400) != 0)
                    return;
                updateLocomotion(dir, face, 6400, 1024);
            }
            break;
        }
        if (cls(st.moveDir, st.facing) > 32 || st.speed <= 4352) {
            steerRun(dir, face, top, 192);
        } else if (pathNear(4)) {
            steerRun(dir, face, 6400, 192);
        } else {
            if (runAlongside(dir, 6400) != 0)
                return;
            updateLocomotion(dir, face, top, 1024);
        }
        break;
    }
    }
    // 4. Near the target, or outside the pitch: brake facing the ball.
    if (distSqToPoint(st.targetX, st.targetZ) < 4096) {
        st.countE = 64;
        if (motionClassA() && stopAndFace(0) == 1)
            plMotionSwitch(0, anime, 0.0f);
        return;
    }
    const Manager* m = Manager::current();
    const Ball* b = m != nullptr ? m->ball : nullptr;
    const bool outside = std::abs(st.pos[0]) > 13465.0f || std::abs(st.pos[2]) > 8729.0f;
    // ballAngle points from him to the ball, so a ball direction at least 135 degrees away from it
    // means the ball is travelling toward him. Role 0 is left out of this rule.
    const bool ballComing = b != nullptr && (b->touchKind == 4 || b->touchKind == 6) && st.role != 0 &&
                            st.ballDist < 4096 && cls(b->dir, st.ballAngle) >= 96;
    // stopAndFace is called just when one of the two conditions holds, as it acts on the player.
    // The motion test after it keeps motion 0 from being restarted each frame.
    if ((outside || ballComing) && stopAndFace(0) == 1 && plMotionId(anime) != 0)
        startAt(*this, 0, 0.0f, 4.0f);
}

}  // namespace game
