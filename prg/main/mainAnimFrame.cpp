// The animation layer's step at the end of each game update.
#include "prg/draw/anm/anmManager.h"
#include "prg/main/mainServices.h"

void anmFrameStep()
{
    // Archives that finished loading this frame enter the motion table now,
    // on the main thread, so the next frame's motion look-ups see them.
    if (anmManager* m = anmManager::peek())
        m->poll();
}
