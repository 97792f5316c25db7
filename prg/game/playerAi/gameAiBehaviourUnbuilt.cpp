// Placeholders of the computer player's think: the behaviour handlers, the
// order handlers, and the services of other areas the think calls.
#include <cstdint>

#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/player/gamePlayer.h"
#include "zq/zqUnbuilt.h"

// ------------------------------------------------------------ behaviour handlers

void plAiBehKeeperBallShape(game::Player*) { KLV_UNBUILT(); }
void plAiBehAttackShape(game::Player*) { KLV_UNBUILT(); }
void plAiBehHoldLine(game::Player*) { KLV_UNBUILT(); }
void plAiBehRunMaker(game::Player*) { KLV_UNBUILT(); }
void plAiBehChaseBall(game::Player*) { KLV_UNBUILT(); }
void plAiBehStrikerRun(game::Player*) { KLV_UNBUILT(); }
void plAiBehCoverMate(game::Player*) { KLV_UNBUILT(); }
void plAiBehSupportAngle(game::Player*) { KLV_UNBUILT(); }
void plAiBehRunBehind(game::Player*) { KLV_UNBUILT(); }
void plAiBehBallSupport(game::Player*) { KLV_UNBUILT(); }
void plAiBehHoldingMid(game::Player*) { KLV_UNBUILT(); }
void plAiBehOverlap(game::Player*) { KLV_UNBUILT(); }
void plAiBehBoxFront(game::Player*) { KLV_UNBUILT(); }
void plAiBehWideChannel(game::Player*) { KLV_UNBUILT(); }
void plAiBehForwardRun(game::Player*) { KLV_UNBUILT(); }
void plAiBehWideDefender(game::Player*) { KLV_UNBUILT(); }
void plAiBehSweeper(game::Player*) { KLV_UNBUILT(); }
void plAiBehEdgeOfBox(game::Player*) { KLV_UNBUILT(); }
void plAiBehPlayOffMarker(game::Player*) { KLV_UNBUILT(); }
void plAiBehGuardGoal(game::Player*) { KLV_UNBUILT(); }
void plAiWingPlay(game::Player*, std::int32_t) { KLV_UNBUILT(); }

// ------------------------------------------------------------ order handlers

std::int32_t plAiOrderStepOut(std::int32_t, game::Player*, gameAiPlayerOrder*) { KLV_UNBUILT(); return 0; }
std::int32_t plAiOrderKeepOff(std::int32_t, game::Player*, gameAiPlayerOrder*) { KLV_UNBUILT(); return 0; }
std::int32_t plAiOrderStepUp(std::int32_t, game::Player*, gameAiPlayerOrder*) { KLV_UNBUILT(); return 0; }
std::int32_t plAiOrderWingRun(std::int32_t, game::Player*, gameAiPlayerOrder*) { KLV_UNBUILT(); return 0; }
std::int32_t plAiOrderDropToLine(std::int32_t, game::Player*, gameAiPlayerOrder*) { KLV_UNBUILT(); return 0; }
std::int32_t plAiOrderAttackRun(std::int32_t, game::Player*, gameAiPlayerOrder*) { KLV_UNBUILT(); return 0; }
std::int32_t plAiOrderLoseMarker(std::int32_t, game::Player*, gameAiPlayerOrder*) { KLV_UNBUILT(); return 0; }
std::int32_t plAiOrderCurlRun(std::int32_t, game::Player*, gameAiPlayerOrder*) { KLV_UNBUILT(); return 0; }
std::int32_t plAiOrderChannelRun(std::int32_t, game::Player*, gameAiPlayerOrder*) { KLV_UNBUILT(); return 0; }
std::int32_t plAiOrderThroughRun(std::int32_t, game::Player*, gameAiPlayerOrder*) { KLV_UNBUILT(); return 0; }
std::int32_t plAiOrderFallBack(std::int32_t, game::Player*, gameAiPlayerOrder*) { KLV_UNBUILT(); return 0; }
std::int32_t plAiOrderGoalMouth(std::int32_t, game::Player*, gameAiPlayerOrder*) { KLV_UNBUILT(); return 0; }
std::int32_t plAiOrderGoalSide(std::int32_t, game::Player*, gameAiPlayerOrder*) { KLV_UNBUILT(); return 0; }
std::int32_t plAiOrderGoToPoint(std::int32_t, game::Player*, gameAiPlayerOrder*) { KLV_UNBUILT(); return 0; }
std::int32_t plAiOrderCentreForward(std::int32_t, game::Player*, gameAiPlayerOrder*) { KLV_UNBUILT(); return 0; }
std::int32_t plAiOrderHoldCourse(std::int32_t, game::Player*, gameAiPlayerOrder*) { KLV_UNBUILT(); return 0; }

// ------------------------------------------------------------ role positions and the engage test

std::int32_t plAiEngageTest(game::Player*) { KLV_UNBUILT(); return 0; }
void plAiAttackPosWideBack(game::Player*) { KLV_UNBUILT(); }
void plAiAttackPosHoldingMid(game::Player*) { KLV_UNBUILT(); }
void plAiAttackPosWideMid(game::Player*) { KLV_UNBUILT(); }
void plAiAttackPosCentralMid(game::Player*) { KLV_UNBUILT(); }
void plAiAttackPosAttackMid(game::Player*) { KLV_UNBUILT(); }
void plAiAttackPosForward(game::Player*) { KLV_UNBUILT(); }

// ------------------------------------------------------------ services of other areas

void gameAiRoleCheck(game::Player*) { KLV_UNBUILT(); }

namespace game {


}  // namespace game
