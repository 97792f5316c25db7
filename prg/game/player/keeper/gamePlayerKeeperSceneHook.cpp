// The match manager's hook 27 as the goalkeeper asks it: whether the goal's
// cut-scene is playing. The plain match never plays one and answers false;
// the cut-scene manager answers true while the match is in its cut-scene
// phase with the goal scene current. The keeper then counts the scene as a
// restart phase for his side, and his claim goes ahead as in play.
#include "prg/game/gameManager.h"
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"

bool gameManagerHook27()
{
    game::Manager* m = game::Manager::current();
    return m != nullptr && m->isScene0();
}
