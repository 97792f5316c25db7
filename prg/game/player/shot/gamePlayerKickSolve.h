// The kick speed that carries the ball a wanted distance along a direction
// with a guessed lift, found by stepping the ball's flight.
#pragma once

#include <cstdint>

namespace game {

class Player;

// (player, direction, wanted distance, lift guess, spin) -> the kick speed;
// the lift of that kick is written to liftOut. The speed lies in
// 2048..0x10000; a distance of 0 or less, or no match ball, answers 2048.
std::int32_t solveKickForDistance(Player& p, std::uint16_t d, std::int32_t dist, std::int32_t lift,
                                  std::int32_t spin, std::int32_t& liftOut);

}  // namespace game
