// Placeholders of the later motion families not in play yet.
#include "prg/game/player/gamePlayer.h"
#include "zq/zqUnbuilt.h"

namespace game {

std::int32_t Player::stepAimFlightControlMotion(std::int32_t)
{
    KLV_UNBUILT();
    return 0;
}

}  // namespace game
