#pragma once
// The contact-type byte the foul judgement leaves on both players of a
// judged contact (0 obstruction or a plain contact, 1 a standing
// challenge, 2 a trip). Kept per player number for the match and cleared
// when a match is built.
#include <cstdint>

#include "prg/game/gameTypes.h"

namespace game {
// The byte of a player (0 for no player or an official).
std::uint8_t gamePlayerContactType(const Player* player);
// Every player's byte back to 0.
void gamePlayerContactTypesReset();
}  // namespace game
