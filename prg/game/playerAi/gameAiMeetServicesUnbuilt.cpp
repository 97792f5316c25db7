// Placeholders of the services meeting the ball and the cover behaviours
// reach whose own topics are not built yet: the first-touch decisions, the
// receive and pass choices, the clearance test of the off-ball run and the
// team AI's role test.
#include <cstdint>

#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiTeamTasksCommon.h"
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
// The team side's should-end test; its rules for the pressing and the
// goal-side cover behaviours (51, 52) are not built yet.
bool plAiRoleCheckFor(game::Player* player, std::int32_t behaviour)
{
    if (behaviour == 51 || behaviour == 52) {
        KLV_UNBUILT();
        return false;
    }
    return player != nullptr && behaviour >= 0 && behaviour <= 255 &&
           aitask::behaviourShouldEnd(player, static_cast<std::uint8_t>(behaviour));
}
