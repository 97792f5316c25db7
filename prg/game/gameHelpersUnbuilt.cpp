// Placeholders of the match helpers that need the cursors' preferred slots.
#include "prg/game/gameHelpers.h"
#include "zq/zqUnbuilt.h"

std::uint8_t gameKickOffCursorSlot(int)
{
    KLV_UNBUILT();  // reads the cursor entries' preferred slots
    return 1;
}



