// The player AI's restart reset, run by the restart set-up: the orders the
// players were given in open play (runs, marking, stand-offs) belong to the
// play that has just stopped, so every side's per-player orders are
// cleared before the players walk to their restart places.
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/playerAi/gameAiBehaviour.h"

void plAiRestartReset() { plAiOrderClearAll(); }
