// What the holder's think and the tempo ask that is still to come:
//   gameAiAssistTest      the assist switch of a person's side
#include <cstdint>

#include "prg/game/teamAi/gameAiHolder.h"
#include "zq/zqUnbuilt.h"

std::int32_t gameAiAssistTest(game::Player*) { KLV_UNBUILT(); return 0; }
