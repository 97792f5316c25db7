// The guard that keeps a ball struck near the own goal line out of the
// own goal mouth (see gamePlayerOwnGoalMouth.cpp).
#pragma once

#include <cstdint>

namespace game {

// d when the ball at (bx, bz), played along d, does not cross its own goal
// line (x = -13465 x attackDir) between the posts (|z| < 939); otherwise
// the direction from the ball to the goal line a metre outside the post on
// the side where it would have crossed.
std::uint16_t plKeepOutOfOwnGoalMouth(std::int32_t attackDir, float bx, float bz, std::uint16_t d);

}  // namespace game
