// The save handlers start the motion the decision chain planned for the
// keeper (its id and mirror flag in his plan fields) the way the chain
// itself does.
#include "prg/game/player/gamePlayer.h"

namespace game {

void Player::startPlannedMotion() { startKeeperMotion(); }

}  // namespace game
