// Placeholders of what the direct run calls that the restart positioning
// helpers keep.
#include "prg/game/playerAi/gameAiRunTo.h"
#include "zq/zqUnbuilt.h"

std::int32_t plAiRestartTargetAdjust(game::Player*) { KLV_UNBUILT(); return 0; }
