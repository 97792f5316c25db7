// Action 15, the press on the ball holder, comes with the defensive runs.
// Until then a player sent on it (a chaser whose ball is deep in his own
// half, or the go-for-ball decision) is not left frozen in it: he goes back
// to the waiting action at once, as a press that has ended would.
#include "prg/game/player/gamePlayer.h"
#include "zq/zqUnbuilt.h"

namespace game {

void Player::actGoalLinePlay()
{
    KLV_UNBUILT();
    setAction(7, 0);
}

}  // namespace game
