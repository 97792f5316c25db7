#pragma once
// The computer's ball carrier: the evaluators the holding modes ask, the
// stick, hold and run tactic entries with their makers and handlers, the
// shot decisions of the carry handlers, and the carrier's think with its
// holding-mode helpers.
//
// The makers and handlers of the entries are declared with the walk that
// runs them (gameAiTactics.h); the other share of the team tactics calls
// them gameAiAddTactic1 (stick) and gameAiAddTactic5 (run), and the hold
// handlers are rows 5, 7, 8, 9, 10, 13, 14, 15, 17 and 18 of its move
// tactic table.
#include <cstdint>

#include "prg/game/teamAi/gameAiTactics.h"

// ------------------------------------------------------------ ball-holder evaluators

bool plAiCheckModeThree(game::Player* player, std::int32_t f);
std::int32_t plAiCarrierClosedDown(game::Player* player);
std::int32_t plAiTurnDelayStep(game::Player* player);
bool plAiCheckHoldChance(game::Player* player);
bool plAiCheckHoldTurn(game::Player* player);
bool plAiDirectionStillGood(game::Player* player, std::uint16_t a);
bool plAiGoalRunChance(game::Player* player, std::int32_t t);
std::int32_t plAiTryBeatOpponent(game::Player* player, std::int32_t a);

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
// The designated ball player's receiver in a cone (a slot, 255 none).
std::uint8_t gameAiPickReceiverInCone(game::Player* player, std::uint16_t direction, std::int32_t rating,
                                      std::uint16_t width, std::int32_t a, std::int32_t b);
// Team settings of a side the carrier reads.
std::uint8_t gameAiThroughBallSetting(std::uint8_t side);
std::uint8_t gameAiAttackSetting(std::uint8_t side);
