// The ready test the action handlers ask once a motion may be left: past
// the motion's release frame the player is sent after the ball.
#include "prg/game/player/gamePlayer.h"

namespace game {

bool Player::isKickReady() { return runToBallAfterRelease() != 0; }

}  // namespace game
