// Camera work still to come: the raw-pack pool, the view record, the
// director camera's programs, the scripted event views and the restart
// set-up's facts about set-piece takers.
#include "prg/game/camera/gameCamera.h"
#include "zq/zqUnbuilt.h"

void* poolAcquireRaw([[maybe_unused]] std::uint32_t fileId)
{
    KLV_UNBUILT();
    return nullptr;
}

bool poolReleaseByKeyRaw([[maybe_unused]] std::uint32_t fileId)
{
    KLV_UNBUILT();
    return true;  // a key that is not in the pool releases at once
}

bool poolAllLoadedRaw()
{
    KLV_UNBUILT();
    return true;  // nothing acquired, nothing loading
}

void gameCameraViewResetForMatch() { KLV_UNBUILT(); }

void gameCameraViewResetAll() { KLV_UNBUILT(); }

void gameCameraEvent::scriptedStep() { KLV_UNBUILT(); }

void gameCameraDirectorCamera::activate() { KLV_UNBUILT(); }

void gameCameraDirectorCamera::deactivate() { KLV_UNBUILT(); }

void gameCameraDirectorCamera::step([[maybe_unused]] gameCameraManager* context) { KLV_UNBUILT(); }

std::int32_t gameCameraTakerSetPieceRole([[maybe_unused]] const game::Player* taker)
{
    KLV_UNBUILT();
    return 0;
}

bool gameCameraTakerSetPieceFlag([[maybe_unused]] const game::Player* taker)
{
    KLV_UNBUILT();
    return false;
}

std::int32_t gameCameraSetPieceCount()
{
    KLV_UNBUILT();
    return 0;
}

bool gameCameraSetPieceStops()
{
    KLV_UNBUILT();
    return false;
}

bool gameCameraTeamEntryFlag([[maybe_unused]] const game::Player* player)
{
    KLV_UNBUILT();
    return false;
}

bool gameCameraInputPressed([[maybe_unused]] std::int32_t cursor, [[maybe_unused]] std::int32_t input)
{
    KLV_UNBUILT();
    return false;
}
