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
