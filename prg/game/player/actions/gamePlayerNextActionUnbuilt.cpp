// Neighbour services the idle action, the free run and the on-ball
// decisions call whose own work is not written yet (the locomotion
// starters, ball-play helpers, situation tests and kick starters of the
// player object).
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "zq/zqUnbuilt.h"

namespace game {

std::int32_t Player::startKick9() { KLV_UNBUILT(); return {}; }

}  // namespace game

