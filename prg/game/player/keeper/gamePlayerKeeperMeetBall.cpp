// Goalkeeper decision step 2: a fast ball whose path comes through his box
// and past him. He runs to intercept it (action 147), meets it with a quick
// step (action 137, sub-state 32) or plans a meet toward a path point
// (action 137, sub-state 0).
#include <algorithm>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/player/keeper/gamePlayerKeeperStepPlan.h"

using namespace gameKeeper;

namespace game {

std::int32_t Player::keeperDecideMeetBall()
{
    const Ball* b = ball();
    if (b == nullptr)
        return 0;
    const float dir = static_cast<float>(st.attackDir);
    const float t = st.kickClock;
    const std::uint16_t w = keeper.watchAngle;
    const std::uint16_t att = st.baseFacing;
    const std::int32_t bs = b->speed;
    const std::int32_t r1 = ability(27), r2 = ability2(27);
    const std::int32_t sc = datmanScaleAbove(r1, 20);
    const std::int32_t rf = gameBallStateClass(this);
    const std::int32_t f10 = frames(10), f12 = frames(12);
    auto before = [&](std::int32_t n) { return t < static_cast<float>(frames(n)); };
    // 1. Reaction time, unless his reflexes are quick and the ball is near.
    if (!(r2 >= 75 && st.ballDist <= 1024) && before(rf + 4))
        return 0;
    // 2. A slow long ball that has been travelling a while.
    const std::int32_t extra = (pathY(0) < reachHeight(this, 512) && bs > (sc + 640) * 32) ? frames(14)
                                                                                                          : frames(10);
    const std::int32_t sum = f12 + frames(rf + 20 + bs / 4096) + extra;
    if (t >= static_cast<float>(sum) && pathSpeed(f12) < (sc + 576) * 32 &&
        pathY(f12) >= reachHeight(this, 576) + 56.0f && st.ballDist > 256)
        return 0;
    // 3. Going wide behind his line.
    if (pathX(f12) * dir < -13401.0f && std::fabs(pathZ(f12)) > 939.0f)
        return 0;
    // 4.
    if (static_cast<std::int64_t>(pathSpeed(f12)) * 100 / 30340 < 60 && !before(52))
        return 0;
    // 5.
    if (bs < 8192 || st.slot == holderSlot())
        return 0;
    // 6. The first step he looks at, by his reflexes.
    const std::int32_t i0 = r2 > 95 ? frames(2) : (r2 > 60 ? frames((99 - r2) / 10 + 2) : frames(10));
    // 7.
    if (pathX(i0) * dir < -13401.0f && keeper.ballOnTarget == 0 &&
        (std::fabs(pathZ(i0)) > 939.0f || pathX(0) * dir < -13417.0f))
        return 0;
    // 8.
    if (mateBlocksBallPoint(i0))
        return 0;
    // 9. The point where the ball goes past him.
    std::int32_t i = i0;
    if (i0 <= f10) {
        i = f10 + 1;
        for (std::int32_t j = i0; j <= f10; ++j) {
            const std::uint16_t aj = angleToPoint(pathX(j), pathZ(j));
            if (d8(aj, att) > 64 && d8(aj, b->dir) <= 60) {
                i = j;
                break;
            }
        }
    }
    const float px = pathX(i), pz = pathZ(i), py = pathY(i);
    const float y0 = pathY(0);
    // 10. Too high.
    if (y0 < -240.0f && py < -880.0f)
        return 0;
    if (bs < 12288 && y0 < -496.0f && py < -624.0f)
        return 0;
    // 11.
    if (t > static_cast<float>(f12) && bs < (sc + 640) * 32 && py < -624.0f)
        return 0;
    // 12.
    if (d8(att, w) > 88 || d8(st.facing, w) >= 64 || d8(att, b->dir) <= 56)
        return 0;
    // 13.
    if (!before(16) && pathY(f10) < reachHeight(this, 832))
        return 0;
    // 14. The point lies in a penalty-area band.
    if (std::fabs(pz) > 5160.0f || std::fabs(px) < 9328.0f)
        return 0;
    // 15.
    std::int32_t c = keeperBallPassStep();
    if (std::fabs(st.pos[2]) < 939.0f && std::fabs(pathZ(c)) > 939.0f && pathX(c) * dir < -13401.0f)
        return 0;
    if (d8(b->dir, st.moveDir) <= 32)
        c /= 2;
    // 16. Where he will be.
    const float kcx = st.pos[0] + static_cast<float>(c) * st.vel[0];
    const float kcz = st.pos[2] + static_cast<float>(c) * st.vel[2];
    const float kfx = st.pos[0] + static_cast<float>(f10) * st.vel[0];
    const float kfz = st.pos[2] + static_cast<float>(f10) * st.vel[2];
    const std::int32_t qc = sqDist(kcx, kcz, px, pz);
    const std::int32_t qc1 = sqDist(kcx, kcz, pathX(i + 1), pathZ(i + 1));
    // 17.
    if (py < reachHeight(this, 640) && px * dir >= -13401.0f && bs < 11264)
        return 0;
    // 18.
    if (pathX(0) * dir < -static_cast<float>(kGoalLine) && px * dir <= -13657.0f)
        return 0;
    // 19.
    const std::uint16_t ai = angleToPoint(px, pz);
    // 20.
    if (qc > reachSq(this, 512) && d8(b->dir, ai) >= 48 && (r2 < 75 || !before(rf + 4)))
        return 0;
    // 21.
    if (d8(b->dir, w) <= 40)
        return 0;
    // 22.
    const std::int32_t e1 = d8(st.moveDir, st.facing);
    if (e1 <= 32 && d8(b->dir, st.facing) <= 24)
        return 0;
    // 23.
    if (t >= static_cast<float>(frames(rf + 14) + frames(2)) && qc > reachSq(this, 448) && d8(st.facing, ai) <= 64)
        return 0;
    // 24. Quick step.
    const std::int32_t g = d8(b->dir, st.moveDir);
    const std::int32_t cur = motionOf(this);
    if (g >= 24 && g <= 104 && qc > reachSq(this, 256) && keeper.ballOnTarget != 0 && cur != 419 && cur != 423 &&
        cur != 1150 && d8(b->dir, st.ballAngle) <= 112 && st.ballDist > 384 && d8(st.moveDir, ai) >= 80 &&
        st.speed > 1536) {
        st.motionSpeed = st.speed;
        if (st.speed > 6400) {
            keeper.motionMirror = sideOf(st.moveDir, b->dir);
            keeperInterceptSetup();
            setAction(147, 0);
            return 1;
        }
        if (st.speed < 4352) {
            keeper.planMotion = 1133;
            keeper.motionMirror = sideOf(st.facing, b->dir);
        } else {
            keeper.planMotion = 1132;
            keeper.motionMirror = sideOf(st.moveDir, b->dir);
            st.facing = st.ballAngle;
        }
        storeAction(this, 137, 32);
        return 1;
    }
    // 25.
    if (qc > reachSq(this, 960))
        return 0;
    // 26.
    if (keeper.ballOnTarget == 0 && d8(st.facing, ai) > 64 && qc > reachSq(this, 448))
        return 0;
    // 27. A dropping ball, or one that has been in the air a while.
    if (b->vspeed > 0.0f || t > static_cast<float>(frames(24))) {
        if (pathY(f10) < reachHeight(this, 704))
            return 0;
        if (pathY(f10) < reachHeight(this, 584) && d8(b->dir, st.ballAngle) <= 104)
            return 0;
    }
    // 28.
    if (qc > qc1 && !(pathY(f10 + 1) < reachHeight(this, 832)))
        return 0;
    // 29. Intercept run.
    if (pathY(frames(18)) >= -592.0f && d8(b->dir, w) >= 32 && d8(b->dir, w) <= 80 && qc > 512 * 512 && y0 > -384.0f &&
        st.speed >= 3200 && e1 <= 32 && d8(ai, st.moveDir) >= 80 && g < 96) {
        keeper.motionMirror = sideOf(st.moveDir, b->dir);
        keeperInterceptSetup();
        setAction(147, 0);
        return 1;
    }
    // 30. Planned meet: the facing he turns to.
    const std::uint16_t back = static_cast<std::uint16_t>(b->dir + 0x8000);
    std::uint16_t ts = back;
    if (!rollPercent(sc - 40) && (r2 <= 80 || t <= static_cast<float>(frames(20))))
        ts = plTurnToward(back, w, static_cast<std::uint16_t>(diff16(w, back) / 2));
    // 31.
    if (st.speed > 5760 && d8(ts, st.facing) >= 96)
        return 0;
    // 32.
    contactLock(this) = 0;
    st.vel[1] = 0.0f;
    const std::uint16_t as = plAngleBetween(kfx, kfz, pathX(0), pathZ(0));
    keeper.motionMirror = sideOf(ai, as);
    setTarget(this, px, py, pz);
    planAim(this) = ai;
    const std::int32_t da = d8(ai, b->dir);
    if (qc > 384 * 384 && da >= 48 && da <= 80)
        planFacing(this) = static_cast<std::uint16_t>(keeper.motionMirror == 1 ? ai - 0x4000 : ai + 0x4000);
    else
        planFacing(this) = ts;
    // In this sub-state the planned "motion" is the distance to cover.
    keeper.planMotion = isqrt(static_cast<float>(qc));
    // One drawing call a statement: the order of the draws must not be left
    // to the compiler, or two builds would play two different matches.
    const std::int32_t settle = frames(gameRandomBelow((99 - datmanScaleAbove(ability(8), 50)) / 20));
    const std::int32_t wait = settle + keeperWaitDelay();
    waitFrames(this) = static_cast<std::uint8_t>(std::clamp(wait, 0, 255));
    setAction(137, 0);
    return 1;
}

}  // namespace game
