// Operations the role positions and cover behaviour call that are still to
// come.
#include <cstdint>

#include "prg/game/playerAi/gameAiBehaviour.h"
#include "zq/zqUnbuilt.h"

std::uint8_t gameAiForwardPassRate(std::uint8_t) { KLV_UNBUILT(); return 0; }
std::uint8_t gameAiForwardPassShift(std::uint8_t) { KLV_UNBUILT(); return 1; }
