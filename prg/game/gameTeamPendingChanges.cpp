// A team's pending changes at a stoppage: the substitutions waiting in its
// list are carried out when the match allows changes now.
#include <algorithm>

#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameTeamManager.h"

bool gameTeamApplyPendingChanges(game::TeamManager* team, bool allowed)
{
    if (team == nullptr || !allowed || team->subsPending == 0)
        return false;
    const game::MatchState* s = game::gameMatch();
    std::uint8_t minute = 0;
    if (s != nullptr)
        minute = static_cast<std::uint8_t>(std::min<std::uint32_t>(s->status.timer.minute(s->status.timer.period >= 2), 255));
    return game::gameTeamApplySubstitutions(team, minute);
}
