// Placeholder of the box save's motion choice, still to come.
#include "prg/game/player/gamePlayer.h"

#include "zq/zqUnbuilt.h"

namespace game {

std::int32_t Player::keeperBoxSaveRun(void*) { KLV_UNBUILT(); return 0; }

}  // namespace game
