// Whether the keeper's hold, throw and kick are played inside a cut-scene:
// while the match is in its cut-scene phase the scene drives him, so a
// kick from the hands hands him back to the scene's action and the checks
// that keep a holder from catching again are off.
#include "prg/game/player/keeper/gamePlayerKeeperHold.h"

#include "prg/game/gameManager.h"

bool gameIsCutSceneMatch()
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr && m->phase == 5;
}
