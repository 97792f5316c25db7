// The stance of a player a cursor walks to his restart place.
#include "prg/game/player/gamePlayer.h"

namespace game {

// With the ball stance cleared for the walk, he keeps head and eyes on the
// ball as in the free run's other steps: a player walking to a restart
// watches the ball that is about to be played.
void Player::prepareRestartStance()
{
    setHeadLook(1);
    setEyeLook(1);
}

}  // namespace game
