// The team AI's tests that the open-play behaviours and run orders consult,
// not built yet: they answer "no" until the team side gives them bodies.
#include <cstdint>

#include "prg/game/playerAi/gameAiOpenPlay.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "zq/zqUnbuilt.h"

bool plAiWantsBehaviour18(game::Player*) { KLV_UNBUILT(); return false; }
bool plAiWideDefenderKeep(game::Player*) { KLV_UNBUILT(); return false; }
bool plAiAttackerRunTest(game::Player*) { KLV_UNBUILT(); return false; }

// The team side's forward-run test under the name the behaviours use.
bool plAiCanMakeForwardRun(game::Player* player) { return gameAiCanMakeForwardRun(player); }
