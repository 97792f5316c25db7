// Tactic sliders A, B, D and E of a side's team settings (0..100 each),
// which the holder's think, its tempo and the pass choosers weigh as
// chances; kept in the side's tactic bytes (gameTeamSettings.h).
#include <cstdint>

#include "prg/game/gameTeamSettings.h"
#include "prg/game/teamAi/gameAiHolder.h"

namespace {
std::uint8_t slider(std::uint8_t side, std::uint32_t at) { return gameTeamTacticAround(side, at, 50, 0, 100); }
}  // namespace

std::uint8_t gameAiTacticSliderA(std::uint8_t side) { return slider(side, kGameTacticSliderA); }
std::uint8_t gameAiTacticSliderB(std::uint8_t side) { return slider(side, kGameTacticSliderB); }
std::uint8_t gameAiTacticSliderD(std::uint8_t side) { return slider(side, kGameTacticSliderD); }
std::uint8_t gameAiTacticSliderE(std::uint8_t side) { return slider(side, kGameTacticSliderE); }
