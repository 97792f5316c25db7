// Placeholders of what the tactic handlers, the receiver rating and the
// pass pickers ask and other work builds. What each stands for:
//   gameAiPitchZone       the pitch zone 0..9 of a point seen from the
//                         side's attack (no rule given yet)
//   plAiCloserReceiver    a nearer team-mate on the way to the receiver
//   plAiChooseReceive     the receive choice near the ball's path
//   plAiTryPassInstead    a pass in place of the shot, with its entries
//                         (no rule given yet)
//   gameAiTacticSliderA/B tactic sliders A and B of the side's team
//                         settings (their place in the record is not given)
//   plAiChoosePartner     a partner for a pass entry made without one
//                         (no rule given yet)
//   plAiTryPassKind       the holder's pass decision of a kind
//   plAiWantsEarlyClear   an early clearance after a reception (the
//                         holder's standard think)
//   plAiPressCross        the cross from the wing
//   plAiKeeperBackPassTest the back pass to the own goalkeeper
//   gameAiRestartFlagByte the side's flag byte of the restart record (not
//                         given)
//   plAiPartnerOverride   another partner for the pass (no rule given yet)
//   plAiGoalLaneBlockers  the lane to the attacked goal with tolerances by
//                         role class, 0 free (no rule given yet)
#include <cstdint>

#include "prg/game/player/gamePlayer.h"
#include "prg/game/teamAi/gameAiTactics.h"
#include "zq/zqUnbuilt.h"

// ------------------------------------------------------------ the carrier's think


// ------------------------------------------------------------ shot and pass handlers


// ------------------------------------------------------------ receivers and choosers


// ------------------------------------------------------------ services the rating and the pickers ask

std::int32_t gameAiPitchZone(std::uint8_t, float, float) { KLV_UNBUILT(); return 0; }
std::uint8_t plAiCloserReceiver(game::Player*, std::uint8_t) { KLV_UNBUILT(); return 0; }
std::int32_t plAiChooseReceive(game::Player*, float, float) { KLV_UNBUILT(); return 0; }
bool plAiTryPassInstead(game::Player*, std::int32_t) { KLV_UNBUILT(); return false; }
std::uint8_t gameAiTacticSliderB(std::uint8_t) { KLV_UNBUILT(); return 0; }
std::uint8_t plAiChoosePartner(game::Player*) { KLV_UNBUILT(); return 0; }
std::uint8_t gameAiTacticSliderA(std::uint8_t) { KLV_UNBUILT(); return 0; }
bool plAiTryPassKind(game::Player*, std::int32_t) { KLV_UNBUILT(); return false; }
void plAiPressCross(game::Player*) { KLV_UNBUILT(); }
bool plAiKeeperBackPassTest(game::Player*) { KLV_UNBUILT(); return false; }
std::uint8_t gameAiRestartFlagByte(std::uint8_t) { KLV_UNBUILT(); return 1; }
std::uint8_t plAiPartnerOverride(game::Player*, std::uint8_t) { KLV_UNBUILT(); return 0; }
std::int32_t plAiGoalLaneBlockers(game::Player*, std::uint16_t) { KLV_UNBUILT(); return 0; }
