// The player AI's give-way orders, not built yet.
#include "prg/game/player/contact/gamePlayerPossession.h"
#include "zq/zqUnbuilt.h"

std::int32_t plAiGiveOrder(game::TeamPlayer**, std::uint8_t, float) { KLV_UNBUILT(); return 0; }
