// Placeholders of what the tactic handlers, the receiver rating and the
// pass pickers ask and other work builds. What each stands for:
//   plAiCloserReceiver    a nearer team-mate on the way to the receiver
//   plAiChooseReceive     the receive choice near the ball's path
//   plAiTryPassKind       the holder's pass decision of a kind
//   plAiWantsEarlyClear   an early clearance after a reception (the
//                         holder's standard think)
//   plAiPressCross        the cross from the wing
//   plAiKeeperBackPassTest the back pass to the own goalkeeper
//   gameAiRestartFlagByte the side's flag byte of the restart record (not
//                         given)
#include <cstdint>

#include "prg/game/player/gamePlayer.h"
#include "prg/game/teamAi/gameAiTactics.h"
#include "zq/zqUnbuilt.h"

// ------------------------------------------------------------ the carrier's think


// ------------------------------------------------------------ shot and pass handlers


// ------------------------------------------------------------ receivers and choosers


// ------------------------------------------------------------ services the rating and the pickers ask

std::uint8_t gameAiRestartFlagByte(std::uint8_t) { KLV_UNBUILT(); return 1; }
