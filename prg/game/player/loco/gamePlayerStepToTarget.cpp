// One frame of running toward the move target, used by the handlers that
// hand a player over to another action (or make him wait) and want him to
// keep heading for his posted point meanwhile. It is the point steering:
// toward targetX/targetZ while the point lies within 95/256 turn of the
// present movement (farther off, the present direction is kept rather
// than swinging round), braking to face the ball once within 64 units.
#include "prg/game/player/gamePlayer.h"

namespace game {

void Player::moveStepB() { steerToPoint(); }

}  // namespace game
