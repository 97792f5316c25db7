// Placeholders of the services meeting the ball and the cover behaviours
// reach whose own topics are not built yet: the first-touch decisions, the
// receive and pass choices and the clearance test of the off-ball run.
#include <cstdint>

#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "zq/zqUnbuilt.h"

std::int32_t plAiFirstTouchDefend(game::Player*)
{
    KLV_UNBUILT();
    return 0;
}
std::int32_t plAiFirstTouchAttack(game::Player*)
{
    KLV_UNBUILT();
    return 0;
}
std::int32_t plAiChoosePass(game::Player*, std::int32_t)
{
    KLV_UNBUILT();
    return 0;
}
bool plAiShouldClearBall(game::Player*, float, float)
{
    KLV_UNBUILT();
    return false;
}
