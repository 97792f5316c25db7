// Action 21, the attacking run into the box, comes with the restart takers.
// Until then a player sent on it (the clearing of the penalty area before a
// penalty or a free kick) is not left frozen in it: he goes back to the
// waiting action at once, as a run that has ended would.
#include "prg/game/player/gamePlayer.h"
#include "zq/zqUnbuilt.h"

namespace game {

void Player::actAction21()
{
    KLV_UNBUILT();
    setAction(7, 0);
}

}  // namespace game
