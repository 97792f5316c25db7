#pragma once
// Small helpers the tactic handlers and the ball-holder decisions share:
// the player's heading, whether ball control is momentarily lost, foot-side
// and goal-angle tests, a few rolls and distance helpers. None of them has
// a side effect (the rolls draw from the program's generator).
#include <cstdint>

namespace game {
class Player;
}

// The global computer level: the match's setting within 0..5.
std::int32_t gameAiComLevel();
// The direction the player is really going, turned toward the attacked
// goal by at most 16 (the goal angle itself once within 16).
std::uint16_t plAiHeading(const game::Player* player);
bool plAiIsBallControlBusy(const game::Player* player);
bool plAiIsTurning(const game::Player* player);
bool plAiIsChallenging(const game::Player* player);
bool plAiHasRatedTeamMate(const game::Player* player);
std::int32_t plAiLevelPenaltyPercent(const game::Player* player);
bool plAiTraitMoveRoll(game::Player* player);
bool plAiOnFootSide(const game::Player* player);
bool plAiHasFootAngleOnGoal(const game::Player* player);
bool plAiOpposingKeeperOffLine(const game::Player* player);
// 1 the ball moves away from the player, 0 square, -1 toward him.
std::int32_t plAiBallRelativeMotion(const game::Player* player);
bool plAiBallTargetLow(game::Player* player);
bool plAiChaserBehindChance(const game::Player* player, const game::Player* chaser);
std::uint16_t plAiAngleBehindRunner(const game::Player* player, const game::Player* runner);
// The other side's first ball player when he runs beside the player, else 0.
std::uint8_t plAiChasingBallPlayer(std::uint16_t a, const game::Player* player, std::uint8_t wide);
std::uint16_t gameAiVectorAngleDiff(float x1, float z1, float x2, float z2, std::uint16_t e);
std::int32_t gameAiSquaredDistanceInt(float x1, float z1, float x2, float z2);
// Frames to cover distance d at step a (at least 0; 0 when the step is 0
// at the frame rate or the distance is too short to need a frame).
std::int32_t gameAiFramesToCover(std::int32_t a, std::int32_t d);
