// The short touch of a ball lying at the player's feet, asked by the
// go-for-ball and touch decisions before they plan a longer reach.
#include "prg/game/player/gamePlayer.h"

namespace game {

// No dedicated short touch exists for a ball at the feet: the decisions
// that ask fall through to their own touch and reach starters, which
// cover that ball too. It therefore never starts anything.
std::int32_t Player::tryNearBallTouch(std::int32_t, std::uint16_t)
{
    return 0;
}

}  // namespace game
