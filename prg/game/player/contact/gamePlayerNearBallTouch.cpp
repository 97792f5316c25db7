// The short touch of a ball lying at the player's feet, asked by the
// go-for-ball and touch decisions before they plan a longer reach.
#include "prg/game/player/gamePlayer.h"

#include "zq/zqUnbuilt.h"

namespace game {

// Not built yet: it starts no touch, so the callers fall through to their
// own touch and reach starters, which cover a ball at the feet too.
std::int32_t Player::tryNearBallTouch(std::int32_t, std::uint16_t)
{
    KLV_UNBUILT();
    return 0;
}

}  // namespace game
