// The touch selectors of the touch decision: a dribble touch of a ball
// that comes across (955, 961), the standing or running control touch
// (952, 511) and the turning touch with the ball (973 to 979).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/player/reception/gamePlayerReceiveCommon.h"

namespace game {

namespace {

using namespace plrecv;

// Shared ending of the two receive techniques. The ball action is saved before the action or
// sub-state changes, and the sync event goes out last, when both hold their new values.
void startTouch(Player& p, std::int32_t sub)
{
    p.saveBallAction();
    dashFlag(p) = 0;
    // A player already in action 14 keeps it and gets just the new sub-state; writeAction runs on
    // entry from another action.
    if (p.st.action != 14)
        plact::writeAction(p, 14, static_cast<std::uint16_t>(sub));
    else
        p.st.subState = static_cast<std::uint16_t>(sub);
    p.postSyncEvent(2);
}

}  // namespace

// Works through the refusals in order and answers 0 at the first that holds, otherwise starts the
// touch and answers 1. mArg is a first choice: 955 can turn into 378 or 1163 on the way, while 961
// stays as it is.
std::int32_t Player::selectReceiveTechniqueB(std::int32_t mArg, std::uint16_t b, std::uint16_t a, std::int32_t side,
                                             std::int32_t i)
{
    const Ball* ball = plcBall();
    if (anime == nullptr || ball == nullptr)
        return 0;
    std::int32_t m = mArg;
    const std::uint16_t input = plInputDirection(this);
    const bool stickSet = plact::stick() != 0;
    const std::uint32_t held = st.stickInput;
    const plBallPathPoint pi = plBallPathAt(i);
    // 1.
    std::int32_t mirror = side;
    // The caller's side holds while the ball's direction is within 48/256 of a turn of ballAngle;
    // from 49 on, the side comes from comparing b with the ball's direction.
    if (d8(ball->dir, st.ballAngle) >= 49)
        mirror = sideOf(b, ball->dir);
    // 2.
    if (plcIsHolder(*this) || (!stickSet && (held & 0x800u) != 0))
        return 0;
    if ((held & 0x200u) != 0 && (held & 0x800u) == 0)
        return 0;
    if (st.savedAction != 255)
        return 0;
    // 3.
    if (std::fabs(pi.x + static_cast<float>(gameAngleX(b, 896))) > 13593.0f)
        return 0;
    // 4. How far the ball's line passes beside him.
    {
        const auto dist = static_cast<std::int32_t>(std::sqrt(static_cast<float>(st.ballDistSq)));
        const auto off = static_cast<float>(
            std::abs(gameAngleZ(static_cast<std::uint16_t>(ball->dir + 0x8000 - st.ballAngle), dist)));
        if (m == 955 && off <= 64.0f)
            return 0;
    }
    // 5.
    const std::uint16_t aim = turn(input, b, 3072);
    if (plcIsPossessor(*this) && d8(st.ballAngle, st.facing) <= 31 && d8(aim, input) >= 16)
        return 0;
    // 6.
    if (m == 955) {
        // The distance is squared: 288 * 288 is 82944, so 378 replaces 955 once the ball's point
        // at frame i lies more than 288 units away.
        if (distSqToPoint(pi.x, pi.z) >= 82945)
            m = 378;
        if (pi.speed >= 5377 && pi.speed > st.speed + 2048 && d8(ball->dir, aim) <= 47)
            return 0;
    } else {
        if (d8(ball->dir, a) <= 72 || d8(st.facing, aim) >= 32 || d8(ball->dir, aim) <= 4)
            return 0;
    }
    // 7.
    setUp(*this, m, aim, mirror);
    std::int32_t need = contactNeed(i);
    // A ball a quarter turn or more off the aim, whose need is over 1024 below his present speed,
    // gets 1163. The new motion has its own contact point, so setUp and contactNeed both run
    // again.
    if ((m == 955 || m == 378) && d8(st.ballAngle, aim) >= 64 && need < st.speed - 1024) {
        m = 1163;
        setUp(*this, m, aim, mirror);
        need = contactNeed(i);
    }
    // 8.
    if (m == 961 && need >= 4353 && need > st.speed + 2048)
        return 0;
    // 9.
    const std::int32_t stature = ability(40) + 148;
    // Heights are negative upward. With ability(40) at 32 the stature is 180 and the limit -96, so
    // a ball higher than 96 units is left alone.
    if (pi.y < static_cast<float>(-(stature * 96 / 180)) || std::fabs(ball->vspeed) > 4512.0f ||
        (st.speed < 6400 && !stickSet) ||
        (std::abs(st.speed - ball->speed) >= 1536 && st.speed < ball->speed && d8(a, st.facing) <= 31))
        return 0;
    // 10.
    if (d8(aim, input) >= 49 || d8(aim, st.facing) >= 49)
        return 0;
    if (m != 961) {
        // The faster the ball, the narrower the band of angles to the aim: at speed 6000 it is 0
        // to 80, at 9000 it is 0 to 20, and at 12000 just 17 to 20 passes.
        const std::int32_t bd = d8(ball->dir, aim);
        if (bd < 17 && pi.speed >= 11777)
            return 0;
        if (pi.speed < 6401 ? bd >= 81 : bd >= 21)
            return 0;
    }
    // 11.
    const float sf = motionSpeedFactor();
    // Last gate. The motion is started right after it and the player's fields are overwritten, so
    // any further refusal belongs above this call.
    if (checkContactMotion(static_cast<std::uint16_t>(m), 0, aim, st.speed, mirror, 0, i, sf, 1) == 0)
        return 0;
    // 12.
    startDefault(*this, m, 0.0f, mirror);
    anime->f.frameStep = progress(*this, i);
    anime->setBlend(6, 2);
    anime->f.mirror = static_cast<std::uint8_t>(mirror);
    st.speed = st.motionSpeed = need;
    setUp(*this, m, aim, mirror);
    st.moveDir = contactAngleTo(i);
    st.targetFacing = aim;
    st.turnRate = static_cast<std::int16_t>(facingDiffDiv(aim, i));
    plact::ballStance(*this) = 0;
    dashFlag(*this) = 0;
    startTouch(*this, 129);
    return 1;
}

// Picks one of two touches by his own speed, 511 below 2048 and 952 from there on, and plans it
// for the frame i at which the motion's key frame comes up when it begins at frame start. The same
// start must go to startDefault, or the contact falls on another frame than the one tested.
std::int32_t Player::selectReceiveTechniqueA()
{
    const Ball* ball = plcBall();
    if (anime == nullptr || ball == nullptr)
        return 0;
    // 1.
    const std::int32_t cur = plMotionId(anime);
    if (cur == 477 || cur == 478 || cur == 874)
        return 0;
    // 2.
    const bool standing = st.speed < 2048;
    const std::int32_t m = standing ? 511 : 952;
    const std::int32_t start = standing ? 10 : 2;
    const float sf = motionSpeedFactor();
    const std::int32_t i = plMotionFrameCount(plMotionKeyFrameOf(m) - start, sf);
    const plBallPathPoint pi = plBallPathAt(i);
    // 3.
    if (plcIsPossessor(*this) && d8(ball->dir, st.facing) >= 32)
        return 0;
    if (plcIsHolder(*this))
        return 0;
    // 4.
    const std::int32_t stature = ability(40) + 148;
    if (!(pi.y > static_cast<float>(-(stature * 96 / 180))))
        return 0;
    if (!plcPossessorIsPlayer() && st.speed < ball->speed)
        return 0;
    // 5.
    const bool stickSet = plact::stick() != 0;
    const std::uint16_t input = plInputDirection(this);
    if (plcIsPossessor(*this) && stickSet && d8(input, st.facing) >= 14)
        return 0;
    // 6.
    std::uint16_t aim = turn(st.facing, facingForBall(st.facing, i), 2048);
    if (stickSet)
        aim = turn(aim, input, 4096);
    // 7.
    if (d8(st.ballAngle, st.facing) <= 31 || (st.ballDist >= 96 && d8(st.ballAngle, st.facing) <= 55))
        return 0;
    const std::int32_t mirror = sideOf(st.ballAngle, st.facing);
    // 8.
    setUp(*this, m, aim, mirror);
    // Measured from the contact point of the setUp call above, so it has to follow the final
    // choice of aim and mirror.
    const std::uint16_t aC = contactAngleTo(i);
    if ((st.speed >= 1025 && d8(aC, st.facing) >= 48) || d8(aC, aim) >= 48)
        return 0;
    const std::int32_t need = contactNeed(i);
    if (need >= 6401)
        return 0;
    // 9.
    startDefault(*this, m, static_cast<float>(start), mirror);
    anime->setBlend(8, 2);
    // The running touch snaps to the aim at once; the standing one sets it as a target to turn to.
    if (m == 952)
        st.facing = aim;
    else
        st.targetFacing = aim;
    anime->f.frameStep = progress(*this, i);
    anime->f.mirror = static_cast<std::uint8_t>(mirror);
    st.moveDir = aC;
    st.speed = need;
    plact::ballStance(*this) = 0;
    clearFlagF(*this);
    startTouch(*this, 48);
    return 1;
}

// Looks for a start frame d from which the turning motion meets the ball at its frame 10. A start
// further into the motion leaves fewer frames, so each pass tests an earlier point of the ball's
// path, and the first that fits is started.
std::int32_t Player::tryTurnTouch(std::uint16_t a, std::uint16_t b)
{
    const Ball* ball = plcBall();
    if (anime == nullptr || ball == nullptr)
        return 0;
    // 1.
    if (!plcPossessorIsPlayer() && !(st.kickClock > static_cast<float>(F(24))))
        return 0;
    // 2.
    const std::uint32_t held = st.stickInput;
    if (((held & 0x200u) != 0 && (held & 0x800u) == 0) || plcIsPossessor(*this) || st.savedAction != 255)
        return 0;
    // 3.
    const std::uint16_t aim = turn(plInputDirection(this), a, 2048);
    if (!canTurnReceive(aim, b))
        return 0;
    // 4.
    const plBallPathPoint p6 = plBallPathAt(static_cast<std::int32_t>(gameScaleFrames(6)));
    if ((p6.speed > st.topSpeed && d8(ball->dir, aim) <= 16) ||
        (d8(ball->dir, aim) <= 56 && std::fabs(ball->vspeed) > 3008.0f) ||
        (st.speed < ball->speed && ball->speed >= 6401 && d8(ball->dir, aim) <= 16))
        return 0;
    // 5.
    const float sf = motionSpeedFactor();
    const std::int32_t mirror = sideOf(st.ballAngle, aim);
    setUp(*this, 973, aim, mirror);
    // If F leaves counts as they are, d is 0, 2 and 4. The floor of 1 keeps the loop moving should
    // F(2) come out as 0.
    for (std::int32_t d = 0; d <= F(4); d += std::max(F(2), 1)) {
        const std::int32_t i = plMotionFrameCount(10 - d, sf);
        // Set up afresh on each pass, because the pass before may have left the set-up of 974
        // behind.
        setUp(*this, 973, aim, mirror);
        if (aboveContact(i, 32.0f))
            continue;
        const std::int32_t t = pickLowTurnMotion(i);
        // 974 has another contact point than 973, so the height test is repeated for it.
        if (t == 974) {
            setUp(*this, 974, aim, mirror);
            if (aboveContact(i, 32.0f))
                continue;
        }
        if (checkContactMotion(static_cast<std::uint16_t>(t), 10, aim, st.speed * 95 / 100, mirror, d, i, sf, 1) == 0)
            continue;
        // 6.
        startDefault(*this, t, static_cast<float>(d), mirror);
        anime->f.frameStep = progress(*this, i);
        anime->f.mirror = static_cast<std::uint8_t>(mirror);
        st.targetFacing = aim;
        setMotionToBallFrame(aim, 0, i);
        st.turnRate = static_cast<std::int16_t>(facingDiffDiv(aim, i));
        anime->setBlend(8, 2);
        plact::ballStance(*this) = 3;
        saveBallAction();
        dashFlag(*this) = 0;
        // Written directly and not through startTouch, so writeAction runs here even if the action
        // is already 14.
        plact::writeAction(*this, 14, 160);
        postSyncEvent(2);
        return 1;
    }
    return 0;
}

}  // namespace game
