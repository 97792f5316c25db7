// The team AI's forward-run test under the name the open-play behaviours
// and run orders use.
#include <cstdint>

#include "prg/game/playerAi/gameAiOpenPlay.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"

// The team side's forward-run test under the name the behaviours use.
bool plAiCanMakeForwardRun(game::Player* player) { return gameAiCanMakeForwardRun(player); }
