#pragma once
// The run helpers under plAiRunTo: wanted speed and the course-hold check,
// the urgency and dash rules, and the small questions they ask.
#include <cstdint>

namespace game {
class Player;
}

void plAiSetRunSpeed(game::Player* player, float x, float z);
void plAiCheckHoldCourse(game::Player* player, float D);

// The urgency of a run through plAiRunTo by the player's behaviour (D the
// squared distance to his move target), and whether he should dash.
void plAiUpdateRunUrgency(game::Player* player, float D);
bool plAiDashTest(game::Player* player, float D);
// The fatigue caps on the urgency (a marker keeps his).
void plAiAdjustUrgency(game::Player* player);
// 0 while a running player has not yet reached his pace, else 1 or 2.
std::int32_t plAiPaceReached(const game::Player* player);
bool plAiInOwnPenaltyAreaById(const game::Player* player);
// Whether the player is one of his side's three runners (roleSlot9..11).
bool plAiHoldsTeamRole(const game::Player* player);
// The side's offside line as it will stand in `frames` frames.
float gameAiOffsideLineX(std::uint8_t side, std::int32_t frames);
// The order handlers' run: the move target with the turn limit of a player
// at full speed and the field clamps.
void plAiMoveTo(game::Player* player, float x, float z);
// The urgency set to `level`, then capped for fatigue.
void plAiSetUrgencyCapped(std::uint8_t level, game::Player* player);
// The urgency of a straight run (plAiRunDirect) by the player's behaviour.
void plAiDirectRunUrgency(game::Player* player, float D);
// While a restart is pending: keeps the player's move target off the spot;
// 1 when it moved the target.
std::int32_t plAiRestartTargetAdjust(game::Player* player);
