// Team settings of the ball side that the holding modes read and whose
// place in the team settings record is not given yet (both answer the
// middle of their 0..100 range, at which no rule adds or takes anything),
// and a player query the mode-2 direction choice asks.
#include <cstdint>

#include "prg/game/playerAi/plAiHold.h"
#include "zq/zqUnbuilt.h"

std::uint8_t gameAiHolderSetting(std::uint8_t) { KLV_UNBUILT(); return 50; }
std::uint8_t gameAiPassRiskSetting(std::uint8_t) { KLV_UNBUILT(); return 50; }

std::uint16_t gamePlayerPressureTurnAngle(game::Player*, std::uint16_t direction, std::int32_t)
{
    KLV_UNBUILT();
    return direction;
}
