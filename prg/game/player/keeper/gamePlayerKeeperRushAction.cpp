// The goalkeeper's rush out (action 147): the set-up picks the rush motion,
// he runs at his action target and plays it, the ball that meets his body
// is turned aside, and at the end he gets up, plays on or stands.
#include <algorithm>
#include <cmath>

#include "prg/game/player/keeper/gamePlayerKeeperSave.h"

using namespace gameKeeper;

namespace game {

// Only plans the rush: the motion number goes into keeper.planMotion, and keeperRushStep starts it
// in sub-state 128. motionSpeed is stored first, so it holds his speed before the 512 boost.
void Player::keeperRushSetup()
{
    st.contactState = 0;
    st.motionSpeed = st.speed;
    if (anime != nullptr)
        anime->f.mirror = keeper.motionMirror != 0 ? 1 : 0;
    toGround(this);
    // Bits 5 to 7 of the shared value give 0 to 7; 0x60, for example, gives 3 and takes the second
    // branch.
    const std::uint32_t variant = (plShared().keeperActVariant >> 5) & 7u;
    std::int32_t motion = 0;
    if (variant != 3 && variant != 6) {
        st.speed += 512;
        motion = 778;
        guardDir(this) = towardDiveSide(this, st.moveDir, 12288);
        st.facing = plTurnTowardScaled(8192, st.facing, st.moveDir);
    } else {
        bool fast = gameIsPlayOn();
        // About one time in three, a percentage roll on the mean of two ability ratings replaces
        // the play-on answer.
        if (rnd() % 3u == 0) {
            const std::int32_t p = (rating(ability(3), 20) + rating(ability(8), 50)) / 2;
            fast = gameRandomPercent(static_cast<std::uint16_t>(p));
        }
        if (fast) {
            st.speed += 512;
            motion = 2013;
        } else {
            st.turnRate = 910;
            motion = 2014;
        }
        st.facing = plTurnTowardScaled(8192, st.facing, st.moveDir);
    }
    keeper.planMotion = motion;
}

void Player::keeperRushRun()
{
    // motionOf below reads the motion still playing, because sub-state 128 calls this before
    // startMotionAt. The turning branch therefore depends on the motion he comes from, not on
    // planMotion.
    const std::uint16_t a = angleToPoint(st.specialTargetA, st.specialTargetB);
    const std::int32_t d = trunc(distToPoint(st.specialTargetA, st.specialTargetB) * gameFrameFactor());
    std::int32_t v = 3072;
    // Past 32768 the wanted speed grows with distance up to an ability-based cap: a scaled
    // distance of 132768 asks for 5000.
    if (d > 32768)
        v = std::min((d - 32768) / 20, 8320 + 5 * rating(ability(22), 50));
    if (st.speed < v || d8(a, st.moveDir) > 15)
        v = keeperRunSpeedRule();
    else
        v = std::min(v, 7168 - 12 * static_cast<std::int32_t>(st.speedPenalty));
    // Limits the result to 97 percent of his present speed, with 4864 as the least base: from 6000
    // he gets at most 5820, from 4000 at most 4718.
    st.speed = std::min(v, std::max(st.speed, 4864) * 97 / 100);
    const std::int32_t m = motionOf(this);
    if (m < 1934 && m != 432) {
        st.moveDir = a;
        guardDir(this) = towardDiveSide(this, a, 0x4000);
        // The integer division comes first, so the rate is even and about a ninth of the
        // difference: 4000 gives 444.
        st.turnRate = static_cast<std::int16_t>(plAngleDiff(a, st.facing) / 18 * 2);
        st.wantDir = a;
        setTurnRate(static_cast<std::uint16_t>(st.turnRate));
    } else if (m == 432 || m == 2000) {
        guardDir(this) = static_cast<std::uint16_t>(st.facing + 0x8000);
        // Spreads a half turn over the motion's length: 32 frames give 1024 a step.
        const std::int32_t len = anime != nullptr ? plMotionLength(anime) : 0;
        st.turnRate = static_cast<std::int16_t>(32768 / (len > 0 ? len : 1));
        st.facing = towardDiveSide(this, st.facing, st.turnRate);
    }
}

void Player::keeperRushMotionStep()
{
    const std::int32_t m = motionOf(this), frame = frameOf(this);
    if (m == 432 || m == 2000) {
        st.facing = towardDiveSide(this, st.facing, st.turnRate);
        updateMotionSpeed();
    } else if (m == 778) {
        st.turnRate = 4096;
        updateMotionSpeed();
    } else if (inList(m, {2001, 2002, 2013, 2014})) {
        // These numbers are also above 1934, so they must be tested before the plain slowdown
        // below.
        stepMotion();
    } else if (m >= 1934) {
        st.speed = st.speed * 96 / 100;
    } else {
        // Speed drops at frame 0, holds through frame 20, then falls again: 5000 becomes 4800,
        // 4320 at frame 21 and 4190 at frame 22.
        if (frame == 0)
            st.speed = st.speed * 96 / 100;
        if (frame <= 21)
            setTurnRate(static_cast<std::uint16_t>(st.turnRate));
        if (frame == 21)
            st.speed = st.speed * 90 / 100;
        else if (frame > 21)
            st.speed = st.speed * 97 / 100;
    }
}

// Sub-state 128 starts the planned motion and 129 plays it out; 0 leads to 1, a second path with
// its own endings. 144 waits for waitTimer to reach zero, then hands over to 128 on the next call.
// Stamina is charged while waiting too.
void Player::keeperRushStep()
{
    Ball* b = ball();
    if (b == nullptr || anime == nullptr)
        return;
    addStamina(-600);
    setHeadLook(1);
    setEyeLook(1);
    auto stepAndLand = [&]() {
        keeperRushMotionStep();
        if (frameOf(this) == endMarkOf(this))
            st.vel[1] = 0.0f;
    };
    switch (st.subState) {
    case 0:
        keeperRushMotionStep();
        st.subState = 1;
        break;
    case 1: {
        stepAndLand();
        if (motionDone(this)) {
            const std::int32_t m = motionOf(this);
            toGround(this);
            if (m == 2001 || m == 2014) {
                setAction(158, 32);
            } else if (inList(m, {2002, 2013, 778})) {
                stopToStand();
            } else {
                anime->startMotionAt(819, 0.0f, mirrorOf(this) != 0, static_cast<float>(frames(4)), 0);
                setAction(132, 4);
            }
        }
        break;
    }
    case 128:
        anime->f.mirror = keeper.motionMirror != 0 ? 1 : 0;
        keeperRushRun();
        anime->startMotionAt(keeper.planMotion, 0.0f, keeper.motionMirror != 0, static_cast<float>(frames(8)), 0);
        st.vel[1] = 0.0f;
        st.subState = 129;
        postSyncEvent(2);
        break;
    case 129: {
        stepAndLand();
        if (motionDone(this)) {
            const std::int32_t m = motionOf(this);
            toGround(this);
            // Motion 778 ends in startAction132 here, but in stopToStand from sub-state 1.
            if (m < 1934 && m != 432)
                startAction132();
            else if (m == 432 || m == 2000)
                stopToStand();
        }
        specialActHelperC(0);
        break;
    }
    case 144:
        if (st.waitTimer != 0)
            keeperIdleStep();
        else
            st.subState = 128;
        postSyncEvent(9);
        // Returning here skips the body contact test, so a waiting keeper does not turn the ball
        // aside through it.
        return;
    default:
        break;
    }
    specialActHelperD();
    // Turns the ball's direction by 135 degrees (24576 of 65536), the side following the mirror
    // flag. The cast wraps the sum: 50000 unmirrored becomes 9040.
    const std::uint16_t dir = static_cast<std::uint16_t>(mirrorOf(this) != 0 ? b->dir - 24576 : b->dir + 24576);
    if (bodyBallContact(27, dir, 0, trunc(-b->vspeed / 188.0f), 0, 0) != 0)
        postBallSyncEvent(1);
    postSyncEvent(69);
}

}  // namespace game
