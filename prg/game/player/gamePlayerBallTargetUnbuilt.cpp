// Placeholders that the ball interception planning and the ball-contact
// decisions reach and that belong to other areas.
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

#include "zq/zqUnbuilt.h"

std::int32_t gameBallStateClass()
{
    KLV_UNBUILT();
    return 0;
}

namespace game {

std::int32_t Player::tryNearBallTouch(std::int32_t, std::uint16_t)
{
    KLV_UNBUILT();
    return 0;
}

}  // namespace game
