// After a card both sides' team managers refresh who is available.
#include "prg/game/gameManager.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/gameTeamManager.h"

namespace game {

void gameRefreshBothTeams(Manager* manager)
{
    if (manager == nullptr)
        return;
    for (TeamManager* team : manager->teams)
        if (team != nullptr)
            gameTeamRefreshAvailability(team);
}

}  // namespace game
