#pragma once
// The speed a player gains a frame, as the referee's arrival estimates take
// it: the play-on test and the loose-ball prediction count with the same step.

#include <cstdint>

namespace game {
class Player;

// Never 0, so that it can divide.
std::int32_t gameRefereeRunStep(const Player* p);
}  // namespace game
