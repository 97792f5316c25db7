#pragma once
// What the ball reach (actions 36 and 37) shares between its planner, its
// handler and its small rules.
#include <cstdint>

namespace game {
class Player;
}

// The contact frame of the reach being tried.
extern std::uint8_t plReachContactFrame;
// The mirror flag the motion chooser proposes with motion 145.
extern std::int32_t plReachMirrorOut;
// The vertical speed the jump rules leave beside plContactRunSpeed.
extern std::int32_t plReachVSpeedOut;

// The side line x of a side (the team AI's defensive line).
float gameAiSideLineX(std::uint8_t side);

namespace game::plreach {

// Ability n rescaled above 50.
std::int32_t s50(const Player& p, int n);
// 0 for slots 1..11, 1 for 12..22.
std::int32_t sideIndex(const Player& p);
// The own side's other ball player (the first, or the second when the
// first is this player); the opposing side's first ball player.
Player* otherBallPlayer(const Player& p);
Player* opposingFirst(const Player& p);
bool plays(const Player* p, std::int32_t motion);
// 3 or 5 times ability 22 rescaled: the smaller lift when an opponent
// within 0.875 m wins the duel roll.
std::int32_t k5For(Player& p, std::int32_t L);
// The run and jump limits of a reach with a given k5, into
// plContactRunSpeed and plReachVSpeedOut.
void jumpSpeeds(Player& p, std::uint16_t D, std::int32_t R, std::int32_t Vy, std::int32_t mode, std::int32_t k5);

}  // namespace game::plreach
