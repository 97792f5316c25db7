#pragma once
// The halt's stoppage test: 1 while the match's set-piece flag is set, else
// 0 while play counts as on (a free kick waiting on its taker counts), else
// 2. The halt treats any non-zero answer as "back to the stand".
#include <cstdint>

namespace game {
class Player;
}

std::int32_t plSignOf(game::Player* player);
