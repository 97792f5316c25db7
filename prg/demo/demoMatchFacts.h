#pragma once
// Match values that the cut-scene hooks read.
#include <cstdint>

namespace game {
class Player;
}

bool demoSceneBlockFlag();
game::Player* demoCursorBlockPlayer();
std::uint8_t demoRefereeStateByte();
std::uint8_t demoSituationByte();
std::uint8_t demoCelebrationPattern();
// The match rules' decisive-goal flag (a goal in a match that must be
// decided, scored in its second period).
bool demoDecisiveGoalFlag();
// The time-up scene's standing test of a side.
bool demoSideStandingTest(std::uint8_t side);
