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
// Whether the side's standing favours it (the match's per-side flag).
bool demoSideStandingTest(std::uint8_t side);
// Whether the goal's restart starts from a ball at rest with nobody holding
// it: the match's game type above 1 with its restart state asking for it.
bool demoGoalRestartBallAtRest();
