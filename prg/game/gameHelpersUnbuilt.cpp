// Placeholders of the match helpers that need the camera, the replay side,
// the cursors' preferred slots or the database.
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

std::int16_t gameLegGoalDifference(bool, bool, bool, bool, bool)
{
    KLV_UNBUILT();  // reads the first-leg goals of the database
    return 0;
}

std::uint8_t gamePlayerValueClasses(std::uint8_t*)
{
    KLV_UNBUILT();  // the injury durations of the database
    return 0;
}

bool gameAnyTeamFlag()
{
    KLV_UNBUILT();  // the team record has no special flag yet
    return false;
}
