// Placeholders of the match helpers that need the camera, the replay side
// or the cursors' preferred slots.
#include "prg/game/gameHelpers.h"
#include "zq/zqUnbuilt.h"

std::uint8_t gameKickOffCursorSlot(int)
{
    KLV_UNBUILT();  // reads the cursor entries' preferred slots
    return 1;
}

void gameStartReplayWork(bool)
{
    KLV_UNBUILT();  // the replay manager belongs to the records side
}

std::uint16_t gameCameraDirection()
{
    KLV_UNBUILT();  // the camera belongs to the camera side
    return 0;
}

