// The body-contact check a player runs every frame after his touch: only
// its summary names it (a check with the nearest opponents), so it is the
// least that asks for: the clash of his feet with the nearest opponent's,
// which turns into a body contact between the two.
#include "prg/game/player/gamePlayer.h"

namespace game {

void Player::checkNearContact() { checkFootClash(); }

}  // namespace game
