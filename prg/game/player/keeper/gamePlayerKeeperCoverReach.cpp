// How far out along the rival's line to goal the keeper can still get in
// time: the same measure the defenders' cover uses, asked for the keeper.
#include "prg/game/player/gamePlayer.h"

namespace game {

std::int32_t Player::reachAlongLine(Player* reference, std::int32_t n)
{
    return coverSpacing(reference, n);
}

}  // namespace game
