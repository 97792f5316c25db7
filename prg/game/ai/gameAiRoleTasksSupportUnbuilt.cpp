// Placeholders of what the support runs read of the per-player think.
#include "prg/game/ai/gameAiTeamTasks.h"

#include "zq/zqUnbuilt.h"

bool plAiPassLaneOpen(const game::Player*) { KLV_UNBUILT(); return false; }
