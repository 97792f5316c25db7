// Placeholders of what the goalkeeper's think step asks of other areas and
// that is not built yet.
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"

#include "zq/zqUnbuilt.h"

std::int32_t gameKeeperCameraViewState() { KLV_UNBUILT(); return 0; }
bool gameKeeperBallChaseTest(game::Player*) { KLV_UNBUILT(); return false; }

namespace game {

void Player::keeperAiDecideFromEvents() { KLV_UNBUILT(); }
std::int32_t Player::reachAlongLine(Player*, std::int32_t) { KLV_UNBUILT(); return 0; }

}  // namespace game
