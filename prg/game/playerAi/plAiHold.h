#pragma once
// The computer's ball holder in holding modes 1, 2 and 3: the run-entry
// choice, the yes/no tests the modes ask, the common late choice of shot,
// dribble at goal or pass, the step moves of mode 1 and the three mode
// routines with their helpers.
//
// Holding state of a player in behaviour 12 (his work words): 0 the
// holding mode, 1 the holding step, 4 the turn delay, 5 the countdown.
#include <cstdint>

#include "prg/game/teamAi/gameAiTeam.h"

namespace game {
class Player;
}

// ------------------------------------------------------------ run entries

// 1 when a run entry was made and the caller treats the run as started.
std::int32_t plAiPickRunEntry(game::Player* player);
// The run kind 0..6 that fits, 7 none.
std::int32_t plAiRunEntryKind(game::Player* player);
bool plAiCounterRunTest(game::Player* player);
bool plAiSpaceRunTest(game::Player* player);
// A team-mate free ahead toward the attacked goal (his number), 0 none.
std::uint8_t plAiPickForwardMate(game::Player* player);

// ------------------------------------------------------------ tests of the holding modes

bool plAiHoldAheadOfTeam(game::Player* player);
bool plAiHoldWideRunRoll(game::Player* player);
bool plAiHoldFreeDribbleChance(game::Player* player, std::uint16_t dir);
bool plAiHoldBreakForwardChance(game::Player* player, std::int32_t a);
bool plAiHoldStepChoice(game::Player* player, std::int32_t a);
bool plAiHoldCutInsideChance(game::Player* player, std::uint16_t a);
bool plAiHoldSkillMoveChance(game::Player* player, std::uint16_t dir);
bool plAiHoldBackPassAngle(game::Player* player, std::uint16_t dir);
// 0: a direction was stored as the side's stick angle (entries may have
// been made as well); -1: none.
std::int32_t plAiHoldPickRunDirection(game::Player* player);

// ------------------------------------------------------------ the late choice

// True when it started a shot, a dribble at goal, a pass or mode 3.
// When the holder faces backwards with his direction still good, the
// hold entry that turns him toward goal is made when the goal direction is
// clear, or else only when dir lies within 0x1000 of the goal angle.
bool plAiHoldPassOrRun(game::Player* player, std::uint16_t dir);

// ------------------------------------------------------------ mode 1

void plAiHoldBallMode1(game::Player* player);
// Step moves of phase B: true ends the frame, false hands dir back.
bool plAiHoldStepTwoMove(game::Player* player, std::uint16_t* dir);
bool plAiHoldStepThreeMove(game::Player* player, std::uint16_t* dir);
void plAiHoldStepSixMove(game::Player* player);
void plAiHoldStepEightMove(game::Player* player, std::uint16_t* dir);
bool plAiHoldStepNineMove(game::Player* player, std::uint16_t* dir);

// ------------------------------------------------------------ mode 3

void plAiHoldBallMode3(game::Player* player);
bool plAiHoldModeThreeExit(game::Player* player);
bool plAiHoldCutInChance(game::Player* player);
// score: 0 or 100 (null allowed).
bool plAiHoldCrossChance(game::Player* player, std::int32_t* score);
// 1 turned back into mode 3 step 2, 2 into step 5, 0 nothing.
std::int32_t plAiHoldWingTurnBack(game::Player* player);
bool plAiHoldWideTurnIn(game::Player* player, std::uint16_t dir);
bool plAiOnStrongFootSide(const game::Player* player);
// 1 something started, -1 none, 0 a direction stored as the stick angle.
std::int32_t plAiHoldWingDirection(game::Player* player);

// ------------------------------------------------------------ mode 2

void plAiHoldBallMode2(game::Player* player);
bool plAiHoldModeTwoKeep(game::Player* player);
// 1 started something, 0 a direction stored as the stick angle, 255 none.
std::int32_t plAiHoldModeTwoDirection(game::Player* player);

// ------------------------------------------------------------ shared state

// The side's wide-play flag: set by the step moves of mode 1, read by the
// tests and by mode 2. The team record keeps it in its first spare byte.
inline std::uint8_t& gameAiWidePlayFlag(gameAiTeam* t) { return t->workBytes134[0]; }
// Direction-order rows of the holder: forward and inward by his attack
// direction and half across; straight across toward the long axis by his
// half across; straight ahead by his attack direction.
std::uint32_t plAiHoldEndRow(const game::Player* player);
std::uint32_t plAiHoldAcrossRow(const game::Player* player);
std::uint32_t plAiHoldAheadRow(const game::Player* player);

// ------------------------------------------------------------ services of other areas

// Team settings of the ball side that the tactics data gives no byte for:
// the byte that lowers the open-direction limit below 40 (also read for
// the one-two and the cross score) and the pass-risk setting. Both, like
// the switch-of-play setting, answer the middle of their range.
constexpr std::uint8_t kGameAiMiddleSetting = 50;
std::uint8_t gameAiHolderSetting(std::uint8_t side);
std::uint8_t gameAiPassRiskSetting(std::uint8_t side);
// The player's turn away from the pressure near a direction: the direction
// turned by at most a quarter turn away from the nearest opponent when he
// stands within the squared range, else the direction itself.
std::uint16_t gamePlayerPressureTurnAngle(game::Player* player, std::uint16_t direction, std::int32_t rangeSq);
// The pass decisions and tests of the holder's team-mate search.
bool plAiTryThroughPass(game::Player* player, std::int32_t mode);
bool plAiTryPassKindB(game::Player* player, std::int32_t flag);
bool plAiTryPassKindC(game::Player* player);
bool plAiTryPassKindD(game::Player* player);
bool plAiTryOneTwo(game::Player* player, std::int32_t flag);
bool plAiPassSituation(game::Player* player, std::uint16_t dir);
bool plAiPassOpening(game::Player* player);
bool plAiTryPassToReceiverList(game::Player* player, std::int32_t wide);
bool plAiHoldFacesAway(game::Player* player, std::uint16_t dir);
bool plAiTryPassKind(game::Player* player, std::int32_t kind);
