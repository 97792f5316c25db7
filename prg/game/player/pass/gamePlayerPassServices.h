#pragma once
// The team AI searches the pass asks for that have no home yet: each fills
// a side's candidate pair (two player numbers, 255 none).
#include <cstdint>

namespace game {
class Player;
// The style byte of the last pass kicked: 16 a high point pass, 9 a flat
// one (the others leave it).
std::uint8_t& gamePassStyle();
}

// The side's nearest two to the point scanning from a start slot (flag 1:
// the search of a free pass and of the receiver check).
void gameAiFindNearestTwoFrom(std::uint8_t side, float x, float z, std::int32_t flag);
// The nearest active player of the player's side to the point.
void gameAiFindNearestActive(game::Player* player, float x, float z);
// The side's team byte 0..2 that shortens the run after a pass.
std::uint8_t gameSideTactic(std::uint8_t side);
