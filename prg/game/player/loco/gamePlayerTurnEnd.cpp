// The arrival test of the runs and walks: whether the player has come
// within the caller's window of his point. Callers pass the distance in the
// same measure as the window (some pass a squared distance with a small
// window, which asks for a near-exact arrival).
#include "prg/game/player/gamePlayer.h"

namespace game {

std::int32_t Player::turnEndCheck(std::int32_t dist, std::int32_t limit)
{
    // A negative distance is a wrapped squared distance: never arrived.
    return dist >= 0 && dist <= limit ? 1 : 0;
}

}  // namespace game
