// The team management at the start of a match: each side's plan record is
// reset and takes its team's line-up, learns whether a person holds the
// side, and joins the match's retry records.
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/teamAi/gameAiTeamPlan.h"

namespace {

// The plan records' retry slots, side 0 then side 1: two free places of
// the recorders' table, beside the team AI's learning record (413).
constexpr std::uint32_t kPlanRetrySlot[2] = {411, 412};

}  // namespace

void gameAiTeamManagementInit(game::Manager* m)
{
    if (m == nullptr)
        return;
    gameAiPlanResetAll();
    for (std::uint8_t side = 0; side < 2; ++side) {
        gameAiPlanUpdateComputerSide(side);
        gameRetryRegister(&gameAiPlanOf(side), kPlanRetrySlot[side]);
    }
}
