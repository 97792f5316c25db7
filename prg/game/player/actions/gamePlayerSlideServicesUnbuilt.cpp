// Placeholders of the services the slides call whose own topics are not
// built yet.
#include "prg/game/player/actions/gamePlayerSlideFields.h"
#include "prg/game/player/gamePlayer.h"

#include "zq/zqUnbuilt.h"

namespace game {

std::int32_t Player::slideEarlyRecover(std::int32_t)
{
    KLV_UNBUILT();
    return 0;
}
bool gameCutSceneFlagSet()
{
    KLV_UNBUILT();
    return false;
}

}  // namespace game
