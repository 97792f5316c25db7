#pragma once
// The skill-based chance test that player code runs for a trick or a
// feint: two direct draws against the player's abilities 1 and 2 in the
// ordinary match modes, else a long-odds draw of the match generator.
#include <cstdint>

namespace game {
class Player;
}

// Ability a above `floor` scaled to 0..100 over the rest of the 0..100
// range (integer division); 0 at or below the floor.
std::int32_t gameSkillScale(std::int32_t a, std::int32_t floor);
// The bound of the long-odds draw: 5 s - (99 - sa) / 10 + 8.
std::int32_t gameSkillChanceBound(std::int32_t sa, std::int32_t special);
// A match draw below n that stays within its bounds: 0..n-1 for a positive
// n, -(r mod -n) for a negative one, 0 for 0.
std::int32_t gameSkillMatchDraw(std::int32_t n);
bool gameSkillChance(game::Player* player);
