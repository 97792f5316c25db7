// Placeholders of what the defensive runs read of the team AI and the
// player AI that those topics do not keep yet.
#include "prg/game/player/actions/gamePlayerPressCommon.h"
#include "zq/zqUnbuilt.h"

namespace pldef {


}  // namespace pldef


namespace game {

bool Player::isBallPlayerInWay()
{
    KLV_UNBUILT();
    return false;
}

}  // namespace game
