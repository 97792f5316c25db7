#pragma once
// The computer's ball carrier: the evaluators the holding modes ask, the
// stick, hold and run tactic entries with their makers and handlers, the
// shot decisions of the carry handlers, and the carrier's think with its
// holding-mode helpers.
//
// Names the other share of the team tactics uses for the same things:
//   gameAiAddTactic1 = gameAiAddStickEntry, gameAiAddTactic5 =
//   gameAiAddRunEntry, gameAiTactic1Handlers / gameAiTactic5Handlers =
//   the stick and run handler tables below; the hold handlers are rows 5,
//   7, 8, 9, 10, 13, 14, 15, 17 and 18 of its move tactic table.
#include <cstdint>

struct gameAiTacticEntry;
namespace game {
class Player;
}

// ------------------------------------------------------------ ball-holder evaluators

bool plAiCheckModeThree(game::Player* player, std::int32_t f);
std::int32_t plAiCarrierClosedDown(game::Player* player);
std::int32_t plAiTurnDelayStep(game::Player* player);
bool plAiCheckHoldChance(game::Player* player);
bool plAiCheckHoldTurn(game::Player* player);
bool plAiDirectionStillGood(game::Player* player, std::uint16_t a);
bool plAiGoalRunChance(game::Player* player, std::int32_t t);
std::int32_t plAiTryBeatOpponent(game::Player* player, std::int32_t a);

// ------------------------------------------------------------ entry makers

// 1 made, 0 not made. The angle is snapped to its octant except for stick
// sub-kinds 4 and 8. A run request at skill levels 0 and 1 becomes a stick
// entry of sub-kind 1 (and answers 0).
std::int32_t gameAiAddStickEntry(game::Player* player, std::int32_t subKind, std::uint16_t angle);
std::int32_t gameAiAddRunEntry(game::Player* player, std::int32_t subKind, std::uint16_t angle);

// ------------------------------------------------------------ handlers

// (player, entry) -> 1 clear, 2 handled, 3 stop, 4 clear and stop.
using gameAiEntryHandler = std::int32_t (*)(game::Player*, gameAiTacticEntry*);
// Run handlers also get A, the squared distance from the player to the
// entry's origin.
using gameAiRunEntryHandler = std::int32_t (*)(game::Player*, float, gameAiTacticEntry*);

extern const gameAiEntryHandler gameAiTactic1Handlers[11];
extern const gameAiRunEntryHandler gameAiTactic5Handlers[10];
// The hold handler of a move-tactic row 0..18 built here (rows 5, 7, 8, 9,
// 10, 13, 14, 15, 17, 18); null for the other rows.
gameAiEntryHandler gameAiHoldHandlerOf(std::uint32_t row);

std::int32_t gameAiStickGoalDrive(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiStickRun(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiStickZigZag(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiStickTakeOn(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiStickHoldCourse(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiStickBurstDribble(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiStickFreeRun(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiStickGoPast(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiStickWideRun(game::Player* player, gameAiTacticEntry* entry);

std::int32_t gameAiHoldDashReceive(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiHoldControlTurn(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiHoldStopAndGo(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiHoldAngledRun(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiHoldLookAround(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiHoldSprint(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiHoldCarry(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiHoldStepOver(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiHoldDribbleOn(game::Player* player, gameAiTacticEntry* entry);
std::int32_t gameAiHoldSideCut(game::Player* player, gameAiTacticEntry* entry);

std::int32_t gameAiRunToGoal(game::Player* player, float A, gameAiTacticEntry* entry);
std::int32_t gameAiRunWide(game::Player* player, float A, gameAiTacticEntry* entry);
std::int32_t gameAiRunFlank(game::Player* player, float A, gameAiTacticEntry* entry);
std::int32_t gameAiRunOverlap(game::Player* player, float A, gameAiTacticEntry* entry);
std::int32_t gameAiRunBack(game::Player* player, float A, gameAiTacticEntry* entry);
std::int32_t gameAiRunIntoSpace(game::Player* player, float A, gameAiTacticEntry* entry);
std::int32_t gameAiRunCounter(game::Player* player, float A, gameAiTacticEntry* entry);
std::int32_t gameAiRunStraight(game::Player* player, float A, gameAiTacticEntry* entry);
std::int32_t gameAiRunKnockOn(game::Player* player, float A, gameAiTacticEntry* entry);
std::int32_t gameAiRunClearOrHold(game::Player* player, float A, gameAiTacticEntry* entry);

// The move request of hold sub-kind 10 (code 8 or 4 and its angle), which
// the carrier's think clears each frame before the entries run.
void plAiClearMoveRequest(const game::Player* player);
std::uint8_t plAiMoveRequestCode(const game::Player* player);
std::uint16_t plAiMoveRequestAngle(const game::Player* player);

// ------------------------------------------------------------ helpers of the entries

bool plAiBurstAllowed(game::Player* player, std::uint16_t a, const gameAiTacticEntry* entry);
bool plAiCourseBlocked(game::Player* player, std::uint16_t a);
bool plAiRollHoldDash(game::Player* player, std::uint16_t a);
bool plAiFreeRunAtGoal(game::Player* player);
bool plAiCutInsideOpen(game::Player* player);
bool plAiTurnInsideOpen(game::Player* player);
bool plAiRunFinished(game::Player* player, float A);
bool plAiRoomToTouchline(game::Player* player);
bool plAiKnockOnSpace(game::Player* player, std::uint16_t a);
bool plAiDashLaneFree(game::Player* player, std::uint16_t a);

// ------------------------------------------------------------ shot decisions of the carry handlers

// 0 nothing, 1 a shot entry, 2 a lay-off pass with a shot entry for its
// receiver.
std::int32_t gameAiTryShot(game::Player* player);
std::int32_t gameAiTryShotFrom(game::Player* player, std::uint16_t a);
std::uint16_t plAiShotApproach(game::Player* player, bool* flag1, bool* flag2);
bool plAiKeeperOneOnOne(game::Player* player);
bool plAiShotLaneOpen(game::Player* player);
std::uint16_t plAiOpenDirectionBySide(game::Player* player, std::uint32_t limit);
std::int32_t plAiDropSavedKick(game::Player* player);
bool plAiShotTestPower(game::Player* player);
bool plAiShotTestLane(game::Player* player);
bool plAiShotTestClose(game::Player* player);
bool plAiShotTestFirstTouch(game::Player* player);
bool plAiShotTestBreak(game::Player* player);
bool plAiShotTestLayOff(game::Player* player);
bool plAiShotTestKeeperOut(game::Player* player);

// ------------------------------------------------------------ the carrier's think

void plAiCarrierThink(game::Player* player);
// Mode 0 from the think, 1 from the holding-mode-0 routine.
void plAiPickOrderSet(game::Player* player, std::int32_t mode);
bool plAiOneTouchPassChance(game::Player* player);
std::int32_t plAiCarrierTrapStep(game::Player* player);
std::int32_t plAiCarrierReceiveStep(game::Player* player);
std::int32_t plAiCarrierChallengeStep(game::Player* player);
std::int32_t plAiCarrierLooseStep(game::Player* player);
void plAiCarrierBurstStep(game::Player* player);
void plAiCarrierFreeRunStep(game::Player* player);
void plAiCarrierKeepStep(game::Player* player);
// The run direction a free player with or near the ball takes; 0xFFFF none.
std::uint16_t plAiChooseRunDirection(game::Player* player);

// ------------------------------------------------------------ holding-mode helpers

// Holding mode 3 at the given step.
void plAiSetHoldModeStep(game::Player* player, std::int32_t step);
// Once a frame of the carrier's think: the holding countdown and the turn
// delay fall, the side's frames since the last kick rise.
void plAiHoldTick(game::Player* player);
// The holding countdown and the turn delay (work words 6 and 5 while the
// player holds the ball).
std::int32_t& plAiHoldCountdown(game::Player* player);
std::int32_t& plAiTurnDelay(game::Player* player);

// ------------------------------------------------------------ services this uses from other areas

// The carrier's situation class (stored in attackSituation) and the
// holding-mode-0 routine.
std::uint8_t gameAiChooseHolderTempo(game::Player* player);
void gameAiHolderThink(game::Player* player);
// The holding modes 1 to 3 and their pre-step.
void plAiHoldAnswerCall(game::Player* player);
void plAiHoldBallMode1(game::Player* player);
void plAiHoldBallMode2(game::Player* player);
void plAiHoldBallMode3(game::Player* player);
bool plAiTryThroughPassB(game::Player* player, std::int32_t mode);
bool plAiOnStrongFootSide(const game::Player* player);
std::int32_t plAiStopTest(game::Player* player);
// The tactic-entry dispatcher and the makers and queries of the other
// share.
std::int32_t gameAiRunTacticEntries(game::Player* player);
std::int32_t gameAiAddMoveTactic(game::Player* player, std::int32_t subKind);
std::int32_t gameAiAddShotTactic(std::int32_t subKind, game::Player* player);
std::int32_t gameAiAddPassTactic(std::int32_t subKind, game::Player* player, std::uint8_t partner);
bool gameAiHasTacticEntry(std::int32_t type, game::Player* player);
std::uint8_t gameAiPickPassReceiver(game::Player* player, std::uint16_t direction, std::uint16_t width,
                                    std::int32_t minRating);
std::uint8_t gameAiPickReceiverInCone(game::Player* player, std::uint16_t direction, std::int32_t rating,
                                      std::uint16_t width, std::int32_t a, std::int32_t b);
// Team settings of a side the carrier reads.
std::uint8_t gameAiThroughBallSetting(std::uint8_t side);
std::uint8_t gameAiAttackSetting(std::uint8_t side);
