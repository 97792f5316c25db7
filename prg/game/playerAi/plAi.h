#pragma once
// The player AI's input, its decisions on the ball and its situation
// questions: the virtual controller (stick, pass and shot input as the
// computer writes it), the decisions that describe each touch in the
// decision record, and the side-effect-free questions about the touch
// history, positions, zones, counts and the state of play.
//
// Names. The team tactics (the other share of the AI) call several of the
// operations here and in the team AI by other names; the name of the code
// that specifies an operation holds, and the team tactics call it so:
//   gameAiAddTactic1          = gameAiAddStickEntry
//   gameAiAddTactic5          = gameAiAddRunEntry
//   plAiPassDecision          = plAiTryPassKind
//   plAiWingDelivery          = plAiPressCross
//   plAiClearanceTest         = plAiStopTest
//   plAiBackPassTest          = plAiKeeperBackPassTest
//   plAiTouchCount            = plAiConsecutiveTouches
//   plAiShorterPassAlternative = plAiCloserReceiver
//   plAiHolderFeintPhase      = gameAiHolderFeintKind
//   gameAiEventList           = the touch history of gameAiDecision
//   gameAiDecision::flagWord  = gameAiDecision::flags
//   gameAiAttackStateTask     = gameAiUpdateAttackState
//   gameAiSpaceAheadTask      = gameAiUpdateRunOn
//   gameAiTrackPossession     = gameAiUpdateAttackTimers
// and of the team record (field names of the team record hold):
//   passClock = framesSinceKick, longBallFlag = lineReceiverFlag,
//   runOn = spaceAhead, runOnHold = spaceAheadHold,
//   attackLaneOpen = goalPathOpen, laneHold = goalPathHold,
//   attackPhase = pressingCountdown, possessionClock = possessionTicks,
//   longPossession = possessionShortFlag, settledPossession =
//   possessionLongFlag, attackTimer = advanceTimer, attackTimerSide =
//   lastPossession, attackCountdown = possessionTimer,
//   defLineX = defensiveLineX.
// Bit 0 of the decision record's flags is set by the flag step after each
// commit: the newest history entry was made this frame. The team tactics'
// "restart being set up" reading of it is this same bit (a match restart
// enters the history as a kind-11 entry on the frame it is made).
#include <cstdint>

namespace game {
class Player;
}

// ------------------------------------------------------------ virtual controller

// Stick bits of octant 0..7 (0 along +x, 2 toward -z).
std::uint32_t plAiStickBits(std::uint32_t octant);
// The stick word toward the angle's octant (dash adds 0x800); a player in
// behaviour 12 also keeps it as his saved stick word and gives his side its
// carrier stick angle and dash.
std::uint32_t plAiPushStick(std::uint16_t angle, game::Player* player, std::uint8_t dash);
void plAiReleaseStick(game::Player* player);
// Pass input: target slot, kick kind, button word; leave-mode ends the
// holding mode first.
void plAiPressPass(game::Player* player, std::uint8_t target, std::uint8_t kind, std::uint32_t buttons,
                   std::uint8_t leaveMode);
// Shot input (button 0x8000; kick kind 1 for type 3, 2 for type 4). Answers 0.
std::int32_t plAiPressShoot(game::Player* player, std::int32_t type);

// The holding mode and step of the ball holder (a stopped stick marks the
// side's carrier stop flag).
void plAiSetHoldStep(game::Player* player, std::int32_t step);
void plAiSetHoldMode(game::Player* player, std::int32_t mode, std::int32_t step = 0);
