#pragma once
// The small arithmetic the keeper's catch, deflect, save and covering plans
// share: reach heights and squared reaches by stature, the side of one
// angle from another, and the run speed that brings a probed contact point
// onto a ball point in time.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "prg/game/player/keeper/gamePlayerKeeperPlan.h"
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"

namespace gameKeeper {

// H(v): a height value scaled by stature (up is negative; a point is
// higher than H(v) when its y is below it).
inline float reachHeight(const game::Player* k, std::int32_t v)
{
    return static_cast<float>(-((stature(k) + 148) * v / 180));
}
// Q(v): a squared reach scaled by stature.
inline std::int32_t reachSq(const game::Player* k, std::int32_t v)
{
    const std::int64_t s = stature(k) + 148;
    const std::int64_t r = (v * s / 180) * s * v / 180;
    return static_cast<std::int32_t>(std::min<std::int64_t>(r, 0x7FFFFFFF));
}
// 1 when a lies within half a turn counting up from b.
inline std::int32_t sideOf(std::uint16_t a, std::uint16_t b)
{
    return static_cast<std::uint16_t>(a - b) <= 0x8000 ? 1 : 0;
}
// The factor from a distance a step to a speed: 256 at 60 frames a second.
inline std::int32_t stepScale() { return 256 * static_cast<std::int32_t>(game::gameFps()) / 60; }
// The whole horizontal distance from the last probe's contact point to
// (x, z).
inline std::int32_t probeGap(float x, float z)
{
    const float* c = contactPoint();
    const float dx = c[0] - x, dz = c[2] - z;
    return isqrt(dx * dx + dz * dz);
}
// The run speed that covers that gap in n steps; n of 0 or less is never
// asked for by the plans, and is answered as out of reach.
inline std::int32_t neededSpeed(float x, float z, std::int32_t n)
{
    if (n <= 0)
        return 0x7FFFFFFF;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(probeGap(x, z)) * stepScale() / n);
}
// The direction from the last probe's contact point to (x, z).
inline std::uint16_t probeDir(float x, float z)
{
    const float* c = contactPoint();
    return plAngleBetween(c[0], c[2], x, z);
}
// The integer squared distance between two points, axis differences
// truncated, stopped at INT32_MAX.
inline std::int32_t sqDist(float x0, float z0, float x1, float z1)
{
    const std::int64_t dx = trunc(x0 - x1), dz = trunc(z0 - z1);
    return static_cast<std::int32_t>(std::min<std::int64_t>(dx * dx + dz * dz, 0x7FFFFFFF));
}
inline std::int32_t pathSpeed(std::int32_t step)
{
    const game::Ball* b = ball();
    return b != nullptr ? b->pathSpeed[plBallPathIndex(step)] : 0;
}
// The keeper's reflexes (ability 27 above 20, 0..100) and spring (ability
// 22 above 50).
inline std::int32_t springOf(const game::Player* k) { return rating(k->ability(22), 50); }
// The keeper's top speed.
inline std::int32_t topSpeedOf(const game::Player* k) { return 6400 - 12 * k->st.speedPenalty; }
// The keeper's planned facing, target and its height.
inline std::uint16_t& planFacing(game::Player* k) { return k->st.workWordA; }
inline std::uint16_t& planAim(game::Player* k) { return k->st.plannedDir; }
inline std::uint8_t& coverFlag(game::Player* k) { return k->st.targetSlot; }
inline float targetX(const game::Player* k) { return k->st.specialTargetA; }
inline float targetZ(const game::Player* k) { return k->st.specialTargetB; }
inline void setTarget(game::Player* k, float x, float y, float z)
{
    k->st.specialTargetA = x;
    k->st.specialTargetB = z;
    diveTargetHeight(k) = trunc(y);
}

}  // namespace gameKeeper
