#pragma once
// Match situations the shot start and the after-kick notice read.
#include <cstdint>

namespace game {
class Player;
}

// The goal-line defence situation of the practice mode.
bool gameIsGoalLineDefence();
// The aim at the post away from an off-centre keeper, for a shooter in the
// goal area (false: no such aim).
bool plKeeperSideAim(game::Player& p, std::uint16_t& direction);
