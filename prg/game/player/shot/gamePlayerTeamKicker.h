#pragma once
// The one player a side's team record marks: its captain. Rolls on that
// player's drive (ability 26) get 10 more.
#include "prg/game/player/gamePlayer.h"

namespace game {

// True when the player's squad index is the one his side's team record
// marks; false without a match or a team manager for his side.
bool plIsTeamKicker(const Player& p);

}  // namespace game
