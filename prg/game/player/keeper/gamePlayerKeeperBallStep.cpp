// The ready action's movement kind 0: the ball step, a run toward the AI
// ball point (the point the keeper works toward). It is the one kind whose
// speed is not held to the full run of 6400, so the step may sprint.
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"

namespace game {

void Player::keeperBallStep(std::int32_t speed) { ballStepA(speed, 1, 0); }

}  // namespace game
