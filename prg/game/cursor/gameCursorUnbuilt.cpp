// Placeholders of the cursor and controller work that later issues build.
#include "prg/game/cursor/gameCursor.h"

#include "zq/zqUnbuilt.h"


// The restart actions own the wait count.
void gameRestartWaitRaise() { KLV_UNBUILT(); }

// The referee's foul record belongs to the referee work.
std::uint8_t gameRefereeFoulCursor()
{
    KLV_UNBUILT();
    return 0;
}


// The set-piece record belongs to the restart set-up.
bool gameRestartTwoManFreeKick()
{
    KLV_UNBUILT();
    return false;
}

void gameRestartWaitClear() { KLV_UNBUILT(); }




