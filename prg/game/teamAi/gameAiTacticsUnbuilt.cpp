// Placeholders of the tactic entries' walk: the entries the ball carrier's
// think makes and works (stick, hold and run rows), the pass receiver's
// follow-up entry, and the shot and pass handlers still to come.
#include <cstdint>

#include "prg/game/teamAi/gameAiTactics.h"
#include "zq/zqUnbuilt.h"

// ------------------------------------------------------------ the carrier's think

std::int32_t gameAiAddStickEntry(game::Player*, std::int32_t, std::uint16_t) { KLV_UNBUILT(); return 0; }
std::int32_t gameAiAddRunEntry(game::Player*, std::int32_t, std::uint16_t) { KLV_UNBUILT(); return 0; }
std::int32_t gameAiAddType6Entry(game::Player*) { KLV_UNBUILT(); return 0; }
std::int32_t gameAiType6Handler(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiStickGoalDrive(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiStickRun(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiStickZigZag(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiStickTakeOn(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiStickHoldCourse(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiStickBurstDribble(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiStickFreeRun(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiStickGoPast(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiStickWideRun(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiHoldDashReceive(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiHoldControlTurn(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiHoldStopAndGo(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiHoldAngledRun(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiHoldLookAround(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiHoldSprint(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiHoldCarry(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiHoldStepOver(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiHoldDribbleOn(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiHoldSideCut(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiRunToGoal(game::Player*, float, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiRunWide(game::Player*, float, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiRunFlank(game::Player*, float, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiRunOverlap(game::Player*, float, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiRunBack(game::Player*, float, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiRunIntoSpace(game::Player*, float, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiRunCounter(game::Player*, float, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiRunStraight(game::Player*, float, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiRunKnockOn(game::Player*, float, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiRunClearOrHold(game::Player*, float, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }

// ------------------------------------------------------------ shot and pass handlers

std::int32_t gameAiShotDrive(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiShotOnSight(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiShotNow(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiShotRunIn(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiShotCutIn(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
bool gameAiPassToShooter(game::Player*) { KLV_UNBUILT(); return false; }
std::int32_t gameAiPassPlay(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiPassOneTwo(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiPassWithTrick(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiPassWhenReady(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiPassOrShot(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiPassReturn(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiPassBack(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiPassLineUp(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::int32_t gameAiPassFindPartner(game::Player*, gameAiTacticEntry*) { KLV_UNBUILT(); return 1; }
std::uint16_t gameAiPartnerAngleError(game::Player*, std::uint8_t) { KLV_UNBUILT(); return 0; }
bool gameAiPartnerUnusable(game::Player*, game::Player*, const gameAiTacticEntry*) { KLV_UNBUILT(); return true; }
bool gameAiPassLaneBlocked(game::Player*, std::uint8_t, std::int32_t, const gameAiTacticEntry*) { KLV_UNBUILT(); return true; }
bool gameAiPassNow(game::Player*, std::uint8_t, std::uint16_t, std::int32_t) { KLV_UNBUILT(); return false; }
std::uint8_t gameAiPickPartner(game::Player*, const gameAiTacticEntry*) { KLV_UNBUILT(); return 255; }
std::uint16_t gameAiPassRunLine(game::Player*, game::Player*, const gameAiTacticEntry*) { KLV_UNBUILT(); return 0; }
bool gameAiWantReturnPass(game::Player*) { KLV_UNBUILT(); return false; }
std::int32_t gameAiChoosePassKind(game::Player*, game::Player*, std::int32_t) { KLV_UNBUILT(); return 0; }

// ------------------------------------------------------------ receivers and choosers

std::int32_t plAiCanPassBackToKeeper(game::Player*, std::uint16_t) { KLV_UNBUILT(); return 0; }
std::int32_t plAiCanWallPass(game::Player*, game::Player*) { KLV_UNBUILT(); return 0; }
std::int32_t plAiThroughPassKind(game::Player*, game::Player*, std::int32_t) { KLV_UNBUILT(); return 0; }
std::int32_t plAiCanPassWide(game::Player*, game::Player*) { KLV_UNBUILT(); return 0; }
std::int32_t plAiCanPassIntoRun(game::Player*, game::Player*) { KLV_UNBUILT(); return 0; }
std::int32_t plAiCanPassForward(game::Player*, game::Player*) { KLV_UNBUILT(); return 0; }
std::int32_t plAiCanPassToRunner(game::Player*, game::Player*) { KLV_UNBUILT(); return 0; }
std::int32_t gameAiTryOneTwo(game::Player*, game::Player*, float) { KLV_UNBUILT(); return 0; }

// ------------------------------------------------------------ services the rating and the pickers ask

std::uint16_t gameAiSteerOctant(game::Player*, std::uint16_t angle) { KLV_UNBUILT(); return angle; }
std::int32_t gameAiPitchZone(std::uint8_t, float, float) { KLV_UNBUILT(); return 0; }
std::uint8_t plAiCloserReceiver(game::Player*, std::uint8_t) { KLV_UNBUILT(); return 0; }
