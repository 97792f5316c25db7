// Placeholders of what the shoot-out asks of the cut-scenes, the camera,
// the cursors, the players' ball watch, the screens, the statistics and the
// records. Each says so once; the waits answer "nothing to wait for".
#include "prg/game/restart/gameShootoutServices.h"

#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"

#include "zq/zqUnbuilt.h"

bool gameShootoutSceneReady(game::Manager*)
{
    KLV_UNBUILT();
    return true;
}
void gameShootoutSceneStep(game::Manager*) { KLV_UNBUILT(); }
void gameShootoutSceneKickStep(game::Manager*) { KLV_UNBUILT(); }
void gameShootoutSceneTellKick(game::Manager* m)
{
    KLV_UNBUILT();
    // No scene is asked for this kick.
    if (m != nullptr)
        m->state.shootout[game::ShootoutState::kSceneRequest] = 0;
}
void gameShootoutSceneManagerStep(game::Manager*) { KLV_UNBUILT(); }
void gameShootoutSceneChoose(game::Manager*, std::int32_t) { KLV_UNBUILT(); }
void gameShootoutSceneStart(game::Manager*, std::uint8_t) { KLV_UNBUILT(); }
void gameShootoutSceneFocus(game::Manager*, bool) { KLV_UNBUILT(); }
bool gameShootoutEndSceneDone(game::Manager*)
{
    KLV_UNBUILT();
    return true;
}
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
