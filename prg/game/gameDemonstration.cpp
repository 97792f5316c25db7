// The match's side of the title demonstration: the manager's stop, the
// cursors' clearing and the replay show's flags.
#include "prg/game/gameDemonstration.h"

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"

namespace {

constexpr std::uint8_t kDemonstration = 4;
constexpr std::uint8_t kNoPlayer = 255;

gameFlagsRecord gFlags;

}  // namespace

gameFlagsRecord& gameFlags() { return gFlags; }

void gameCursorsClearUnassigned(game::CursorManager* cursors)
{
    if (cursors == nullptr)
        return;
    for (gameCursor& c : cursors->cursor) {
        if (c.held != kNoPlayer)
            continue;
        c.prevHeld = kNoPlayer;
        c.heldAtRestart = kNoPlayer;
    }
}

namespace game {

// The host fades out and ends itself after this; the match must not go on
// playing under the fade, nor report a finished run to a host that is
// already ending.
void Manager::stopDemonstration()
{
    if (demonstrationMode != kDemonstration)
        return;
    runState = 0;
}

}  // namespace game
