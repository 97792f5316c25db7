// A goalkeeper's save or recovery motion hands him back to his action chain
// once it is far enough along: the chain may start his next action there.
#include "prg/game/player/gamePlayer.h"

namespace game {

bool Player::restartEvalC(std::int32_t a, std::int32_t b)
{
    return resumeKeeperChain(a, b) != 0;
}

}  // namespace game
