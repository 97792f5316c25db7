// The paces of the dead-ball run (action 253's run sub-state).
#pragma once

#include <cstdint>

namespace game {

class Player;
struct MatchState;

enum class RunPace : std::uint8_t { kHurry, kSlow, kNormal };

// The easing-in run's speed: the stepping run's lower speed, (448 - speed
// reduction) x 12, below the hurried 6400 - 12 x reduction.
constexpr std::int32_t deadBallSlowSpeed(std::int32_t speedReduction) { return (448 - speedReduction) * 12; }

// The run's pace for a player d (squared) from his target, toTarget being
// the angle to it.
RunPace deadBallRunPace(const Player& p, const MatchState& s, std::int32_t d, std::uint16_t toTarget);

// The normal pace's run motion by his dead-ball pace byte: 851, 854 or 17.
std::uint16_t normalRunMotion(const Player& p);

}  // namespace game
