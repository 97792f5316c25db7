// Team settings that the push-level and strategy choices read and that the
// team manager does not keep yet.
#include <cstdint>

#include "prg/game/teamAi/gameAiSelect.h"
#include "zq/zqUnbuilt.h"

std::uint8_t gameAiPassStyleSettingNext(std::uint8_t) { KLV_UNBUILT(); return 0; }
std::uint8_t gameAiWingSetting(std::uint8_t, std::uint8_t) { KLV_UNBUILT(); return 0; }
std::uint8_t gameAiTacticsAdvice(std::uint8_t) { KLV_UNBUILT(); return 0; }
