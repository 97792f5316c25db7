// What the replay asks of the menus and of the match's display object.
#include "prg/game/replay/gameReplayParts.h"

#include "prg/game/gameManager.h"
#include "prg/game/replay/gameReplayManager.h"

namespace game {

// The skip test asks the menu layer whether its current dialog entry is of
// a kind other than 6 (such a dialog keeps the skip button for itself). The
// least that asks: the menus keep no list of dialog entries with kinds, and
// no dialog is up while a replay steps (the match host's pages hold the
// match and its replay with it, and in its replay and highlight states the
// host only passes the frame tick on), so none stands in the way.
bool gameReplayDialogAllowsSkip() { return true; }

// The display object's mode byte, kept with the match's replay manager.
std::uint8_t gameReplayPresentationByte(Manager* m)
{
    const ReplayManager* r = m != nullptr ? m->recordStore : nullptr;
    return r != nullptr ? r->displayModeByte : 0;
}

}  // namespace game
