// Match events 24 and 27 go to the injured player's scene through the
// match object (every match is a cut-scene match; a bare manager has no
// scene and consumes them).
#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"

void game::Manager::injuryEvent(gameEventRequest* r)
{
    if (r != nullptr)
        r->handled = 1;
}

void gameSceneEvent24(game::Manager* m, gameEventRequest* r)
{
    if (m != nullptr)
        m->injuryEvent(r);
    else if (r != nullptr)
        r->handled = 1;
}

void gameSceneEvent27(game::Manager* m, gameEventRequest* r)
{
    gameSceneEvent24(m, r);
}
