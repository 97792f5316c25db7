// The special mode's throw-in: the match waits in its restart state with a
// throw-in set up while the special mode runs.
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"

bool gameIsSpecialThrowIn()
{
    const game::Manager* m = game::Manager::current();
    const game::MatchState* s = game::gameMatch();
    // Restart set-up type 1 is the throw-in.
    return m != nullptr && s != nullptr && m->topState == 2 && s->specialMode == 1 && s->restartType == 1;
}
