// The heading of the pass run's long run (sub-state 3).
#include "prg/game/player/actions/gamePlayerPassRunCommon.h"

namespace game {

// A run toward a point is headed straight at it.
std::uint16_t Player::steerHeading(float x, float z) { return angleToPoint(x, z); }

}  // namespace game
