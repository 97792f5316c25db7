// The side's score word follows the goals of the team statistics blocks:
// the blocks hold the match score, and the team manager's word is what the
// result rules, the AI and the summaries read of it.
#include "prg/game/records/gameTeamStats.h"

#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"

namespace {

game::TeamManager* teamOf(int side)
{
    game::Manager* m = game::Manager::current();
    if (m == nullptr || side < 0 || side > 1)
        return nullptr;
    return m->teams[side];
}

}  // namespace

void gameTeamScoreAddGoal(int side)
{
    if (game::TeamManager* t = teamOf(side))
        ++t->scoreWord;
}

void gameTeamScoreSync()
{
    for (int side = 0; side < 2; ++side)
        if (game::TeamManager* t = teamOf(side))
            t->scoreWord = gameTeamStats(side).header.goals;
}
