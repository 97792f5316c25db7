// Whether a substitution is due at this stoppage: a side has changes waiting
// or the screens asked for one. A kick-off with no time left in the period
// has no stoppage to make them in, unless the match ignores the time.
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"

bool gameSubstitutionCheck(game::Manager* m)
{
    if (m == nullptr)
        return false;
    const game::MatchState& s = m->state;
    if (s.restartKind == 7 && !m->isSpecialMatch() && s.status.timer.remainingFrames == 0)
        return false;
    // The team-change test: substitutions entered but not yet made.
    for (const game::TeamManager* t : m->teams)
        if (t != nullptr && t->subsPending != 0)
            return true;
    return s.restart.substitutionRequest != 0;
}
