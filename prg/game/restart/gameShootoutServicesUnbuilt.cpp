// Placeholders of what the shoot-out asks of the kick request, the camera,
// the cursors, the players' ball watch, the screens, the statistics and the
// records. Each says so once; the waits answer "nothing to wait for".
#include "prg/game/restart/gameShootoutServices.h"

#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"

#include "zq/zqUnbuilt.h"

void gameShootoutPostKickRequest(game::Manager*, std::uint8_t, std::uint8_t) { KLV_UNBUILT(); }

void gameShootoutCameraStep(game::Manager*) { KLV_UNBUILT(); }
void gameShootoutCursorStep(game::Manager*) { KLV_UNBUILT(); }
bool gameShootoutCameraReplayView(game::Manager*)
{
    KLV_UNBUILT();
    return false;
}
void gameShootoutBallWatchStep(game::Manager*) { KLV_UNBUILT(); }

std::uint32_t gameShootoutTakerMotionSet(game::Manager*)
{
    KLV_UNBUILT();
    return 0;
}
bool gameShootoutTakerMotionsLoaded(game::Manager*)
{
    KLV_UNBUILT();
    return true;
}

void gameStatisticsReset(game::Manager*) { KLV_UNBUILT(); }
void gameRetryRecordStep(std::uint32_t) { KLV_UNBUILT(); }
void gameResourceReleaseFlush() { KLV_UNBUILT(); }
