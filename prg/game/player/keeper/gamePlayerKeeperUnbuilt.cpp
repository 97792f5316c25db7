// Placeholders of what the goalkeeper's think step asks of other areas and
// that is not built yet.
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"

#include "zq/zqUnbuilt.h"

namespace game {

void Player::keeperAiDecideFromEvents() { KLV_UNBUILT(); }

}  // namespace game
