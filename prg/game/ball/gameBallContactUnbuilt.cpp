// Placeholders of what the ball's contact asks of its neighbours that
// other issues build: the player code's ball-play evaluation, reception
// kick and trap motion, and the network layer's ball ownership.
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

#include "zq/zqUnbuilt.h"

bool gameNetRemoteControl()
{
    KLV_UNBUILT();
    return false;
}

bool gameNetAiOverride()
{
    KLV_UNBUILT();
    return false;
}

