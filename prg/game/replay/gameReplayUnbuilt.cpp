// Placeholders of what the replay uses of work still to come: the menus'
// dialogs, the stadium's display object, the referee's foul-replay facts
// and the highlight candidates.
#include "prg/game/replay/gameReplayParts.h"

#include <cstring>
#include <string>

#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "zq/zqUnbuilt.h"

namespace game {

bool gameReplayDialogAllowsSkip()
{
    KLV_UNBUILT();
    return true;
}

// The referee side keeps no marker value of a foul yet (the place of the
// line its replay shows).
float gameReplayRefereeMarkerValue()
{
    KLV_UNBUILT();
    return 0.0f;
}

// The match display object (its mode byte) comes with the stadium's display
// of the match.
std::uint8_t gameReplayPresentationByte([[maybe_unused]] Manager* m)
{
    KLV_UNBUILT();
    return 0;
}

// The incident's arming of the first replay object (its armed byte and clip
// count) and the kept highlight clips come with highlight selection: a
// replay request after a cut-scene lets go of them here.
void gameHighlightIncidentRelease([[maybe_unused]] Manager* m) { KLV_UNBUILT(); }

// The stoppage facts that the replays of a stoppage read (the referee's
// foul player, spot, marker and foul length; the reference player and the
// recorded touches) are not taken from the match yet: until they are, no
// foul or last-stoppage replay is asked for after a cut-scene.
bool gameReplayStoppageFactsReady()
{
    KLV_UNBUILT();
    return false;
}

}  // namespace game
