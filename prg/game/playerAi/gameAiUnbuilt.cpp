// Placeholders of the player AI's decision record that the AI issues build.
#include "prg/game/playerAi/gameAiDecision.h"

#include "zq/zqUnbuilt.h"

void gameAiDecision::registerSnapshot() { KLV_UNBUILT(); }
