// The fouled player's reaction when a stoppage notes a foul against him.
#include "prg/game/restart/gameRestartFlow.h"

void gameStartFoulReaction(game::Player* p, std::uint8_t kind)
{
    // See the declaration: none of its steps has anything to do here.
    (void)p;
    (void)kind;
}
