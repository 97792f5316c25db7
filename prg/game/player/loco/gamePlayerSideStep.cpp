// The sideways walk of a player waiting for a restart: he walks along one
// direction while looking another way (toward the ball or the corner), so
// he keeps his eye on play as he shuffles to his place. The walking gait's
// face-and-walk entry does the work: it walks, turns on the walk or steps
// backward by how far the two directions lie apart.
#include "prg/game/player/gamePlayer.h"

namespace game {

void Player::moveStepSide(std::uint16_t a, std::uint16_t b) { walkFacing(a, b); }

}  // namespace game
