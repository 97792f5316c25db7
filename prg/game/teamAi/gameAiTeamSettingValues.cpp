// The tactic settings of a side that the team and player AI weigh: the
// attack, through-ball and pass-style settings, the
// forward-pass and forward-run rates with their three-way steps, the
// pressing byte and the keeper's style.
//
// The side's tactics record is copied into the team settings whole, but no
// byte of it is known to carry these values, and neither the set-up nor
// the editor writes them. Until one does, every side plays them at the
// middle of their range: a rate of 0..100 reads 50, and every
// three-way setting (0 up, 1 as set, 2 down) reads 1, so the rules that
// weigh them neither lean to one end nor drop out.
#include <cstdint>

#include "prg/game/player/actions/gamePlayerPressCommon.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiCarry.h"
#include "prg/game/teamAi/gameAiHolder.h"
#include "prg/game/teamAi/gameAiSelect.h"

namespace {
constexpr std::uint8_t kMiddleRate = 50;
constexpr std::uint8_t kAsSet = 1;
}  // namespace

std::uint8_t gameAiForwardRunRate(std::uint8_t) { return kMiddleRate; }
std::uint8_t gameAiForwardRunStep(std::uint8_t) { return kAsSet; }
std::uint8_t gameAiForwardPassRate(std::uint8_t) { return kMiddleRate; }
std::uint8_t gameAiForwardPassShift(std::uint8_t) { return kAsSet; }
std::uint8_t gameAiAttackSetting(std::uint8_t) { return kMiddleRate; }
std::uint8_t gameAiThroughBallSetting(std::uint8_t) { return kMiddleRate; }
std::uint8_t gameAiPassStyleSetting(std::uint8_t) { return kMiddleRate; }

// The pressing byte: 0 presses harder, 2 holds back, 1 weighs the
// players' own pressing.
namespace game {
std::uint8_t gameTeamPressingByte(std::uint8_t) { return kAsSet; }
}  // namespace game
namespace pldef {
std::uint8_t teamPressByte(std::uint8_t) { return kAsSet; }
}  // namespace pldef

// The keeper's style: 0 stays home, 2 comes out, 1 between.
std::int32_t gameTeamKeeperStyle(game::Player*) { return kAsSet; }
