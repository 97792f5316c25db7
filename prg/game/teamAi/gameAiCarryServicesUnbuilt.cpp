// Operations of other areas that the ball carrier's think and its tactic
// entries call and that are still to come: the holder's tempo and standard
// think; the answer to a caller, the three holding modes, the scored
// through ball, the strong-foot test and the stop test of the holding
// modes; and two bytes of the side's team settings (the through-ball and
// attack settings) whose place in the record no rule gives.
#include <cstdint>

#include "prg/game/teamAi/gameAiCarry.h"
#include "zq/zqUnbuilt.h"

void plAiHoldAnswerCall(game::Player*) { KLV_UNBUILT(); }
bool plAiTryThroughPassB(game::Player*, std::int32_t) { KLV_UNBUILT(); return false; }
bool plAiStopTest(game::Player*) { KLV_UNBUILT(); return false; }
std::uint8_t gameAiThroughBallSetting(std::uint8_t) { KLV_UNBUILT(); return 0; }
std::uint8_t gameAiAttackSetting(std::uint8_t) { KLV_UNBUILT(); return 0; }
