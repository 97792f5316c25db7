#include "prg/draw/scene/dsSceneManager.h"
#include "prg/game/gameManagerHooks.h"

// After every match step the display scenes take the camera the step just
// moved, so this frame is drawn from it. Without a manager (no display)
// there are no scenes to update.
void gameDisplaySceneUpdate()
{
    if (dsSceneManager* m = dsSceneManagerGet())
        m->updateLocked();
}
