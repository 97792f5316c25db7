// Placeholders of what the replay uses of work still to come: the menus'
// dialogs and the stadium's display object.
#include "prg/game/replay/gameReplayParts.h"

#include <cstring>
#include <string>

#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "zq/zqUnbuilt.h"

namespace game {

// Stands for the menu layer's current dialog entry, whose kind 6 lets a
// replay be skipped: the menus keep no list of dialog entries with kinds,
// so a replay may always be skipped.
bool gameReplayDialogAllowsSkip()
{
    KLV_UNBUILT();
    return true;
}

// Stands for the mode byte of the match's display object, which every
// frame record keeps and the replay hands back to the scene owner, and
// which is the camera-view setting a replay saves and gives back: the match
// keeps no display object and nothing says who writes the byte, so the
// frames record 0.
std::uint8_t gameReplayPresentationByte([[maybe_unused]] Manager* m)
{
    KLV_UNBUILT();
    return 0;
}

}  // namespace game
