// Placeholders of the cursor and controller work that later issues build.
#include "prg/game/cursor/gameCursor.h"

#include "zq/zqUnbuilt.h"


// The restart actions own the wait count.
void gameRestartWaitRaise() { KLV_UNBUILT(); }



// The set-piece record belongs to the restart set-up.
bool gameRestartTwoManFreeKick()
{
    KLV_UNBUILT();
    return false;
}

void gameRestartWaitClear() { KLV_UNBUILT(); }




