// The per-frame match steps that only a network match fills in, and the
// flush of the animation players queued during the frame.
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"

namespace {

bool networkMatch()
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr && m->network != 0;
}

}  // namespace

// A local match has no message records to reset, apply or send.
void gameSyncReset()
{
    if (networkMatch())
        gameSyncResetRecords();
}

void gameSyncApplyStep(int which)
{
    if (networkMatch())
        gameSyncApplyReceived(which);
}

void gameSyncSendStep()
{
    if (networkMatch())
        gameSyncSendPosted();
}

void gameAnimeUpdaterFlush() { anmPlayerUpdater::flushIfAny(); }
