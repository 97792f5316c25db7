// The two network flags the ball's contact code asks about. Both follow the
// ball token: the machine that reports the ball decides what touches it,
// and a machine that only mirrors the ball leaves it alone while it is
// catching up on what the reporting machine sent.
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/sync/gameSync.h"

// Remote control: this machine does not hold the ball token and a received
// ball record is being caught up (or was applied within the last few
// frames). Meanwhile the ball moves as the reporting machine said, and a
// touch of this machine's own would only fight it.
bool gameNetRemoteControl()
{
    if (!gameIsNetworkMatch())
        return false;
    const gameSyncStateRecord& s = gameSyncState();
    return s.ballToken == 0 && s.catchUp != 0;
}

// The AI override: the machine that holds the ball token makes the
// decisions about the ball (traps, first touches, strikes, claims), the
// same machine that the shared AI decision record answers to; in a local
// match every decision is local.
bool gameNetAiOverride() { return gameIsSyncHost(); }
