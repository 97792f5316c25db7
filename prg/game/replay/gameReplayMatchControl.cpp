// What the match's events ask of the replay side besides a replay itself.
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/replay/gameReplayRecorder.h"

// A free kick whose wall kept the taker waiting goes back to its set-up:
// the live recording stops, so that the long wait is not what a replay of
// the kick shows; the set-up's arming starts it again for the kick.
void gameReplayStop(game::Manager* m)
{
    if (m != nullptr && m->recorder != nullptr)
        m->recorder->stop();
}
