// The throw-in's marking of one marker: once the restart set-up has made
// him a marker of one of the throw-in's chosen players (behaviour 39 with
// its throw-in step), his place is the marking behaviour's own throw-in
// placement: goal-side of his man, written into his side's aim point,
// from which the set-up may take his move target.
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiBehaviour.h"

void plAiMarkingAssign(game::Player* p)
{
    if (p != nullptr)
        plAiMarkAtRestart(p);
}
