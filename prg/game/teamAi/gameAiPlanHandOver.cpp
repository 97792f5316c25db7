// The team management's hand-over to the match at stoppages and after a
// team change.
#include "prg/game/teamAi/gameAiPlanHandOver.h"

#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/teamAi/gameAiTeamPlan.h"
#include "prg/game/teamAi/gameAiTeamWork.h"

bool gameAiPlanStoppageHandOver(game::Manager* m)
{
    if (m == nullptr || m->changesAllowed == 0)
        return false;
    for (std::uint8_t side = 0; side < 2; ++side)
        gameAiPlanRefreshStatus(gameAiPlanOf(side));
    // Runs after both sides' status is refreshed, since this one call decides for the two of them.
    const bool changed = gameAiPlanAtStoppage(m->network != 0 ? 1 : 0);
    for (std::uint8_t side = 0; side < 2; ++side) {
        gameAiTeamPlan& plan = gameAiPlanOf(side);
        if (plan.changeMinute == 0)
            continue;
        // With no substitutions planned, the announcement commits the plan at once through
        // gameAiPlanTeamChangeApplied.
        if (gameAiPlanPendingValid(plan))
            gameAiPlanAnnounceChange(side, gameAiPlanChangeKind(plan));
        else
            gameAiPlanDropPending(plan);
    }
    // Still true when the change just decided was dropped in the loop above.
    return changed;
}

void gameAiPlanTeamChangeApplied(std::uint8_t side)
{
    if (side <= 1)
        gameAiPlanCommit(gameAiPlanOf(side));
}

void gameAiTeamSheetApplied(int side)
{
    // Checked before the narrowing cast, which would turn 256 into side 0.
    if (side == 0 || side == 1)
        gameAiPlanResync(static_cast<std::uint8_t>(side));
}
