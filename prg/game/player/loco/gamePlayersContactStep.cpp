// The players' contact step as the restart placement runs it once by
// itself: the same separation pass the players' frame ends with, so that
// players just put in their places do not stand inside each other.
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"

void gamePlayersContactStep() { gamePlayersSeparate(); }
