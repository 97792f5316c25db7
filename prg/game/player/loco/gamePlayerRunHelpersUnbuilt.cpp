// The body contact a marker starts against the runner beside him belongs
// to the contact work still to come.
#include "prg/game/player/gamePlayer.h"
#include "zq/zqUnbuilt.h"

namespace game {

void Player::startBodyContact(Player*) { KLV_UNBUILT(); }

}  // namespace game
