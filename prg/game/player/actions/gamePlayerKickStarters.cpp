// The name the saved on-ball kick 9 (a ball into the box) uses for the
// cross starter.
#include "prg/game/player/gamePlayer.h"

namespace game {

std::int32_t Player::startKick9() { return tryStartCross() ? 1 : 0; }

}  // namespace game
