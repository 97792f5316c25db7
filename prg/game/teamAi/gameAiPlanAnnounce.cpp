// The announcement of a side's uncommitted change at a stoppage: the team
// takes the plan's working line-up and its planned substitutions as the
// team change, and the screens are told of it by its kind.
#include <cstring>

#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/teamAi/gameAiPlanHandOver.h"
#include "prg/game/teamAi/gameAiTeamPlan.h"

void gameAiPlanAnnounceChange(std::uint8_t side, std::uint8_t kind)
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || side > 1 || m->teams[side] == nullptr)
        return;
    game::TeamManager* t = m->teams[side];
    gameAiTeamPlan& plan = gameAiPlanOf(side);
    // The working line-up is the order before its planned substitutions;
    // the team carries those out itself at the change phase.
    if (std::memcmp(plan.working.order, t->order, sizeof t->order) != 0)
        game::gameTeamApplyChange(t, plan.working.order, nullptr, nullptr);
    gameAiPlanSubsToTeam(plan);
    if (kind == 1 || kind == 2)
        m->state.teamChange[side] = kind;
    // Nothing left for the change phase: the team has the change already.
    if (plan.subs.planned == 0)
        gameAiPlanTeamChangeApplied(side);
}
