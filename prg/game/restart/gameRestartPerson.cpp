// Whether a person steers a side: the restarts that wait for a press wait
// for his only then. A cursor on a pad alone does not say so: the cursor
// manager hands pad 0 a cursor of side 0 when it is built, whoever sits at
// the pads.
#include "prg/game/restart/gameRestartPerson.h"

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"

namespace {

// The match mode the title demonstration sets: the computer plays both
// sides and a press ends the demonstration instead of playing.
constexpr std::int8_t kDemonstrationMode = 4;

}  // namespace

bool gameRestartPersonSteers(int side)
{
    const game::Manager* m = game::Manager::current();
    if (m == nullptr || m->cursors == nullptr || (side != 0 && side != 1))
        return false;
    const game::MatchState& s = m->state;
    if (s.clock.modeByte1 == kDemonstrationMode)
        return false;
    for (const gameCursor& c : m->cursors->cursor)
        if (c.controller < 8 && c.side == side)
            return true;
    return false;
}
