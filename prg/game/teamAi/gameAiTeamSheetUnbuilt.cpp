// Placeholders of the screens that take the team management's changes;
// each says so once. Nothing waits for them.
#include "prg/game/teamAi/gameAiPlanHandOver.h"
#include "zq/zqUnbuilt.h"

void gameAiPlanAnnounceChange(std::uint8_t, std::uint8_t) { KLV_UNBUILT(); }
