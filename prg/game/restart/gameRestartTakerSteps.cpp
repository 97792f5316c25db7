// What the free kick's hand-over and the clearing of the penalty area do to
// a restart's taker: the second man of a two-man free kick takes the side's
// cursor with the kick, and a taker's restart step word is set before the
// area is cleared. The match's notes name these three steps and no more;
// each does the least its name asks.
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/restart/gameRestartFlow.h"

// The restart passes to him: the side's cursor follows the kick, as it
// follows any player who takes the ball over (nothing when his side has no
// cursor, or its cursor may not change now). The kick choice itself is
// copied by the caller.
void gameRestartHandOver(game::Player* p)
{
    game::Manager* m = game::Manager::current();
    if (p == nullptr || m == nullptr || m->cursors == nullptr)
        return;
    m->cursors->takeOver(p);
}

// A penalty (or shoot-out) taker keeps no restart step: the word serves the
// other restarts' takers, and his kick is driven by the penalty action.
void gamePenaltyTakerStep(game::Player* p)
{
    if (p != nullptr)
        p->restartStep = 0;
}

// Any other taker: his restart reset, kept in his restart step word.
void gamePlayerRestartTakerStep(game::Player* p)
{
    if (p != nullptr)
        p->restartStep = static_cast<std::uint32_t>(p->resetForRestart());
}
