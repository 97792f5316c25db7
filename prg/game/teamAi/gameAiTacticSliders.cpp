// Tactic sliders A, B, D and E of a side's team settings (0..100 each),
// which the holder's think, its tempo and the pass choosers weigh as
// chances. The settings bytes keep them after the forward-run rate, but
// no byte of the side's tactics record is known to be that rate, and
// neither the set-up nor the editor writes the sliders. Like the side's
// other rates, every side plays them at the middle of their range, so
// that no rule that weighs them leans to one end or drops out.
#include <cstdint>

#include "prg/game/teamAi/gameAiHolder.h"

namespace {
constexpr std::uint8_t kMiddleSlider = 50;
}  // namespace

std::uint8_t gameAiTacticSliderA(std::uint8_t) { return kMiddleSlider; }
std::uint8_t gameAiTacticSliderB(std::uint8_t) { return kMiddleSlider; }
std::uint8_t gameAiTacticSliderD(std::uint8_t) { return kMiddleSlider; }
std::uint8_t gameAiTacticSliderE(std::uint8_t) { return kMiddleSlider; }
