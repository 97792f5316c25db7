// The end-of-turn test of a player heading for a point: he has arrived, and
// should stop turning toward the point and stand, once he is within the
// caller's window of it. A negative distance (none measured) never counts
// as arrived.
#include "prg/game/player/gamePlayer.h"

namespace game {

std::int32_t Player::turnEndCheck(std::int32_t dist, std::int32_t limit)
{
    return dist >= 0 && dist <= limit ? 1 : 0;
}

}  // namespace game
