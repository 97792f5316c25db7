#pragma once
// The kick motion's set-up: the run speed a kick motion needs so that its
// contact point, started at a frame, meets the ball at a path frame.
#include <cstdint>

namespace game {

class Player;

// Sets motion m up on the player (its contact point for the aim and the
// limb) and answers the run speed it needs to meet the ball's path point i
// when started at frame k and played at the given speed. The run-up
// motions 213, 395, 975 and 1161 take the distance 16 shorter when the
// speed is above both 4096 and the run speed + 512, and 32 shorter when it
// is still above both. This is Player::setKickMotion of the player's
// operations, kept out of the class header.
std::int32_t gamePlayerSetKickMotion(Player& p, std::int32_t m, std::int32_t k, std::uint16_t aim, std::int32_t mirror,
                                     std::int32_t i, float speed);

}  // namespace game
