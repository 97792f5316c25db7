// The team AI's tests that the open-play behaviours and run orders consult,
// not built yet: they answer "no" until the team side gives them bodies.
#include <cstdint>

#include "prg/game/playerAi/gameAiOpenPlay.h"
#include "zq/zqUnbuilt.h"

bool plAiCanMakeForwardRun(game::Player*) { KLV_UNBUILT(); return false; }
bool plAiWantsBehaviour18(game::Player*) { KLV_UNBUILT(); return false; }
bool plAiWantsWideRun(game::Player*) { KLV_UNBUILT(); return false; }
bool plAiWideDefenderKeep(game::Player*) { KLV_UNBUILT(); return false; }
bool plAiWantsCutInside(game::Player*) { KLV_UNBUILT(); return false; }
bool plAiAttackerRunTest(game::Player*) { KLV_UNBUILT(); return false; }
