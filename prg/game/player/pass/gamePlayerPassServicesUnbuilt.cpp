// Placeholders of the services the pass calls whose own topics are not
// built yet.
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/pass/gamePlayerPassServices.h"
#include "prg/game/player/gamePlayer.h"

#include "zq/zqUnbuilt.h"

namespace game {

void Player::assignOwnChasers(std::int32_t) { KLV_UNBUILT(); }

}  // namespace game


