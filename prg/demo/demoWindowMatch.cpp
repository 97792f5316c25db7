// What the demo window reads of the match itself.
#include "prg/demo/demoWindowParts.h"

#include "prg/game/gameManager.h"

// The window stays shut in the title's demonstration match: the manager's
// demonstration byte is 4 there.
std::uint8_t demoWindowMatchModeByte()
{
    const game::Manager* m = game::Manager::current();
    return m != nullptr ? m->demonstrationMode : 0;
}
