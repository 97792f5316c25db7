#pragma once
// The ends of the pitch each side attacks. Each side keeps its side byte and
// its half of the slot table for the whole match; the ends change at half
// time and at the half time of extra time, so that in the second half (and
// in the second half of extra time) side 0 attacks the goal at -x and side 1
// the goal at +x. Whatever places a side's players, keeper or attack asks
// here (or reads a player's attack direction, which follows these ends).
#include <cstdint>

namespace game {
class Player;
}

// True while the sides play toward the ends opposite to those of the first
// half (periods 1 and 3).
bool gameEndsChanged();
// +1 when side s attacks the goal at +x in the current period, else -1.
std::int32_t gameSideAttackDir(std::int32_t side);
// The player takes the ends of his side in the current period: his attack
// direction and the facing he starts from (0 toward +x, 0x8000 toward -x).
// His side byte is left as it is.
void gamePlayerTakeEnds(game::Player* p);
