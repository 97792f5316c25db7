// Placeholders of the services the pass run calls whose own topics are not
// built yet.
#include "prg/game/player/gamePlayer.h"

#include "zq/zqUnbuilt.h"

namespace game {

void Player::moveStepE(std::int32_t, std::uint16_t, std::uint16_t, std::int32_t) { KLV_UNBUILT(); }

}  // namespace game
