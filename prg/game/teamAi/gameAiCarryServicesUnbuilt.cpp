// Operations of other areas that the ball carrier's think and its tactic
// entries call and that are still to come: two bytes of the side's team
// settings (the through-ball and attack settings) whose place in the
// record no rule gives.
#include <cstdint>

#include "prg/game/teamAi/gameAiCarry.h"
#include "zq/zqUnbuilt.h"

std::uint8_t gameAiThroughBallSetting(std::uint8_t) { KLV_UNBUILT(); return 0; }
std::uint8_t gameAiAttackSetting(std::uint8_t) { KLV_UNBUILT(); return 0; }
