// The throw-in's receivers. The team AI lists up to three players in the
// current restart object (the first of them the restart's partner): the
// throw-in record's bytes 14..16, which the placement, the thrower and the
// marking's threat levels read. The cursor manager's receiver is
// another value: the player the thrower has chosen to throw to.
#include <cstdint>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"

std::uint8_t gameRestartTakerTarget();

std::uint8_t gameThrowInReceiverSlot(int which)
{
    const game::MatchState* s = game::gameMatch();
    if (s == nullptr || which < 0 || which > 2)
        return 255;
    return s->restart.throwIn.data[14 + which];
}

void gameSetThrowInReceiverSlot(int which, std::uint8_t number)
{
    game::MatchState* s = game::gameMatch();
    if (s == nullptr || which < 0 || which > 2)
        return;
    s->restart.throwIn.data[14 + which] = number;
}

// At a throw-in the cursor manager sends the thrower's chosen receiver to
// his restart place with the players the cursors hold: the thrower's target
// slot (255 while he has chosen nobody).
std::uint8_t gameThrowInReceiver() { return gameRestartTakerTarget(); }
