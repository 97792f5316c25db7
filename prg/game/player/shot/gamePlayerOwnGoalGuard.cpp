// The own-goal guard of a first-time kick deep in the own half: a
// direction that would send the ball into the own goal mouth is turned
// out toward the corner on its side.
#include "prg/game/player/shot/gamePlayerOneTouchCommon.h"

namespace game {

using namespace plone;

std::uint16_t Player::avoidOwnGoalDir(std::uint16_t a)
{
    const float dir = static_cast<float>(st.attackDir);
    // 1. Not deep in the own half; 2. pointing up the pitch.
    if (dir * st.pos[0] > -9264.0f || d8(a, st.baseFacing) < 57)
        return a;
    // 3. Half the angle the goal mouth fills from here, and a's angle off
    // the goal's centre.
    const float gx = -13465.0f * dir;
    const std::uint16_t centre = angleToPoint(gx, 0.0f);
    const std::int32_t h = d8(angleToPoint(gx, 939.0f), centre);
    const std::int32_t g = d8(a, centre);
    // 4. It misses the goal.
    if (g > h + 8)
        return a;
    // 5. Out toward the corner on a's side.
    const std::uint16_t corner = angleToPoint(gx, a <= 0x8000 ? -8729.0f : 8729.0f);
    return turnFrom(a, corner, (h - g + 16) * 256);
}

}  // namespace game
