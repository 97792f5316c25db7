// The heading and the locomotion mode of the pass run's long run
// (sub-state 3).
#include "prg/game/player/actions/gamePlayerPassRunCommon.h"

namespace game {

// A run toward a point is headed straight at it.
std::uint16_t Player::steerHeading(float x, float z) { return angleToPoint(x, z); }

// The long run takes the pursuit's mode choice over: the distance d and the
// speed v of the run, the ball angle as the run's reference direction, the
// direction to the pass target and the frames the ball still needs to it.
// The turns a1 and a2 the run to the point uses are not read here.
std::int32_t Player::choosePassRunMoveB(std::int32_t d, std::int32_t v, std::int32_t, std::int32_t)
{
    const Ball* b = passrun::theBall();
    const std::int32_t* t = plpassrun::passTarget();
    const std::uint16_t toTarget = angleToPoint(static_cast<float>(t[0]), static_cast<float>(t[1]));
    const std::int32_t frames = b != nullptr ? b->pathLength : 1;
    return chaseChooseMoveMode(d, v, st.ballAngle, toTarget, frames, 0);
}

}  // namespace game
