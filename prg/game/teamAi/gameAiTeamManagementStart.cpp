// The team management at the start of a match: each side's plan record is
// reset and takes its team's line-up, and learns whether a person holds
// the side.
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/teamAi/gameAiTeamPlan.h"

void gameAiTeamManagementInit(game::Manager* m)
{
    if (m == nullptr)
        return;
    gameAiPlanResetAll();
    for (std::uint8_t side = 0; side < 2; ++side)
        gameAiPlanUpdateComputerSide(side);
}
