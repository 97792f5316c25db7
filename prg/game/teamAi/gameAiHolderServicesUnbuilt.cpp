// What the holder's think and the tempo ask that is still to come:
//   plAiHolderDecisionB   the decision beside a close team-mate with the
//                         way ahead shut (true when it acted)
//   gameAiAssistTest      the assist switch of a person's side
#include <cstdint>

#include "prg/game/teamAi/gameAiHolder.h"
#include "zq/zqUnbuilt.h"

bool plAiHolderDecisionB(game::Player*) { KLV_UNBUILT(); return false; }
std::int32_t gameAiAssistTest(game::Player*) { KLV_UNBUILT(); return 0; }
