#pragma once
// A computer player standing at a loose ball that lies still.
#include <cstdint>

namespace game {

class Player;

// A computer outfield player standing at a loose ball that lies still (or
// all but) at his feet takes it: the ball is his and he stands on it in
// the dribble's stopping step. 1 when he took it.
std::int32_t plTakeStillBall(Player& p);

}  // namespace game
