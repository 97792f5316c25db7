// Whether the match runs in its special mode (the match's special-mode byte
// at 1, as the restart framework reads it): the goalkeeper's steps then
// take their special-mode branches.
#include "prg/game/gameMatchState.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"

bool gameKeeperSpecialMode()
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr && s->specialMode == 1;
}
