#pragma once
// Match values that the cut-scene hooks read.
#include <cstdint>

namespace game {
class Player;
}

bool demoSceneBlockFlag();
game::Player* demoCursorBlockPlayer();
std::uint8_t demoRefereeStateByte();
std::uint8_t demoSituationByte();
std::uint8_t demoCelebrationPattern();
