// Placeholders of the player AI's decision record that the AI issues build.
#include "prg/game/playerAi/gameAiDecision.h"

#include "zq/zqUnbuilt.h"

void gameAiDecision::reset() { KLV_UNBUILT(); }
void gameAiDecision::setKickOff() { KLV_UNBUILT(); }
void gameAiDecision::setUntargetedKick() { KLV_UNBUILT(); }
void gameAiDecision::setMatchRestart(std::int32_t, const char*) { KLV_UNBUILT(); }
void gameAiDecision::commit() { KLV_UNBUILT(); }
void gameAiDecision::stepFlags() { KLV_UNBUILT(); }
void gameAiDecision::registerSnapshot() { KLV_UNBUILT(); }
