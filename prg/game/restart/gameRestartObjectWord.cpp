// The state word of the match's restart object: the byte the throw-in
// receivers and the aim of a free kick read, which the set-up of the
// penalty stage (action 54) sets when it goes out to the other machine.
#include <cstdint>

#include "prg/game/gameMatchState.h"

void gameRestartStateWordSet(std::uint32_t word)
{
    game::MatchState* s = game::gameMatch();
    if (s == nullptr)
        return;
    s->restart.object.stateFlag = static_cast<std::uint8_t>(word);
}
