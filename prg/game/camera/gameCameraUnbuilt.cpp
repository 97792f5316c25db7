// Camera work still to come: the view record, the director camera's
// programs, the scripted event views and the restart
// set-up's facts about set-piece takers.
#include "prg/game/camera/gameCamera.h"
#include "prg/game/camera/gameCameraReplay.h"
#include "prg/game/camera/gameCameraView.h"
#include "prg/game/camera/gameCameraDirectorServices.h"
#include "prg/game/camera/gameMatchHelpers.h"
#include "zq/zqUnbuilt.h"

bool gameCameraTeamEntryFlag([[maybe_unused]] const game::Player* player)
{
    KLV_UNBUILT();
    return false;
}

// The cut-scene system's side of the director: its special case comes with
// the cut-scenes.
bool gameCameraCutsceneSpecialCase()
{
    KLV_UNBUILT();
    return false;
}

// The highlight and replay summary program (director mode 12) comes with
// the replay manager's summary record.
void gameCameraHighlightSummaryPending() { KLV_UNBUILT(); }

// The running cut-scene record and its focus actor come with the cut-scene
// system's queries.
bool gameCameraCutsceneQuery(gameCameraCutsceneInfo* out)
{
    KLV_UNBUILT();
    *out = gameCameraCutsceneInfo{};
    return false;
}

// The key player is the cut-scene manager's answer (the match answers none).
std::uint8_t gameCameraKeyPlayer()
{
    KLV_UNBUILT();
    return 29;
}

// The cut-scene side's injury, foul and shoot-out answers come with the
// cut-scene system's queries.
std::int32_t gameCameraInjuryQuery()
{
    KLV_UNBUILT();
    return 3;  // the query word as it starts
}

std::int32_t gameCameraFoulQuery(std::uint8_t pair[2])
{
    KLV_UNBUILT();
    pair[0] = pair[1] = 255;
    return 0;
}

std::int32_t gameCameraShootoutFlag()
{
    KLV_UNBUILT();
    return 0;
}

// The shoot-out's state, the set-piece words and the cut-scene side's
// penalty notice come with the cut-scenes and the restart set-up.
bool gameCameraShootoutQuery(gameCameraShootout* out)
{
    KLV_UNBUILT();
    *out = gameCameraShootout{};
    return false;
}

void gameCameraSetPieceWords(std::int32_t* setPiece, std::int32_t* second)
{
    KLV_UNBUILT();
    *setPiece = 0;
    *second = 0;
}

void gameCameraPenaltyNotice() { KLV_UNBUILT(); }
