// Camera work still to come: the raw-pack pool, the view record, the
// director camera's programs, the scripted event views and the restart
// set-up's facts about set-piece takers.
#include "prg/game/camera/gameCamera.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/camera/gameCameraDirectorServices.h"
#include "prg/game/camera/gameMatchHelpers.h"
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

void gameCameraTouchNotice() { KLV_UNBUILT(); }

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

// The replay and cut-scene player's playback channels: the camera reads them
// once the playback side offers them.
bool gameCameraPlaybackChannel([[maybe_unused]] std::int32_t channel, [[maybe_unused]] gameCameraPlaybackSubject* out)
{
    KLV_UNBUILT();
    return false;
}

// The replay's speed factor for subject velocities: 1 until the replay
// player offers its own.
float gameCameraReplaySpeedFactor()
{
    KLV_UNBUILT();
    return 1.0f;
}

// The lights' scene flag of a highlight slot: comes with the lights.
void gameLightSetSceneFlag([[maybe_unused]] std::int32_t slot) { KLV_UNBUILT(); }

// The kit-coloured team prop comes with the kits and the player model
// builder: until then no prop is made and no prop actor exists.
gameTeamProp* gameTeamPropMake([[maybe_unused]] std::uint8_t side)
{
    KLV_UNBUILT();
    return nullptr;
}

// The cut-scene system's side of the director: its special case and its
// camera actors come with the cut-scenes.
bool gameCameraCutsceneSpecialCase()
{
    KLV_UNBUILT();
    return false;
}

void gameCameraCutsceneActorsStart() { KLV_UNBUILT(); }

void gameCameraCutsceneActorsStep() { KLV_UNBUILT(); }

void gameCameraCutsceneActorsRelease() { KLV_UNBUILT(); }

// The replay store's recorded touch states come with replays.
bool gameCameraReplayPlayState([[maybe_unused]] bool firstFrame, std::uint8_t* state, std::uint16_t* frame,
                               std::uint16_t* mark)
{
    KLV_UNBUILT();
    *state = 17;
    *frame = 0;
    *mark = 0;
    return false;
}

// The team entry's facts about a player come with the team entries.
std::uint8_t gameCameraPlayerAttackParity([[maybe_unused]] std::uint8_t id)
{
    KLV_UNBUILT();
    return 0;
}

std::int32_t gameCameraPlayerClassValue([[maybe_unused]] std::uint8_t id)
{
    KLV_UNBUILT();
    return 0;
}

// The match event the director's programs show: from the match manager's
// event records.
bool gameCameraMatchEventQuery([[maybe_unused]] gameCameraMatchEvent* out)
{
    KLV_UNBUILT();
    return false;
}

// The director programs that read the cut-scenes' queries come with them.
void gameCameraDirectorProgramPending([[maybe_unused]] std::int32_t mode) { KLV_UNBUILT(); }
