// The ball holder's pass decisions, pass tests and receiver pickers that
// the holding modes ask and that are still to come.
#include <cstdint>

#include "prg/game/playerAi/plAiHold.h"
#include "zq/zqUnbuilt.h"

bool plAiTryThroughPass(game::Player*, std::int32_t) { KLV_UNBUILT(); return false; }
bool plAiTryPassKindB(game::Player*, std::int32_t) { KLV_UNBUILT(); return false; }
bool plAiTryPassKindC(game::Player*) { KLV_UNBUILT(); return false; }
bool plAiTryPassKindD(game::Player*) { KLV_UNBUILT(); return false; }
bool plAiTryOneTwo(game::Player*, std::int32_t) { KLV_UNBUILT(); return false; }
bool plAiPassSituation(game::Player*, std::uint16_t) { KLV_UNBUILT(); return false; }
bool plAiPassOpening(game::Player*) { KLV_UNBUILT(); return false; }
bool plAiTryPassToReceiverList(game::Player*, std::int32_t) { KLV_UNBUILT(); return false; }
bool plAiHoldFacesAway(game::Player*, std::uint16_t) { KLV_UNBUILT(); return false; }
