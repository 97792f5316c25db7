// The player AI's on-ball assessment and its give-way orders, not built yet.
#include "prg/game/player/contact/gamePlayerPossession.h"
#include "zq/zqUnbuilt.h"

void plAiAssessOnBall(game::Player*) { KLV_UNBUILT(); }
std::int32_t plAiGiveOrder(game::TeamPlayer**, std::uint8_t, float) { KLV_UNBUILT(); return 0; }
