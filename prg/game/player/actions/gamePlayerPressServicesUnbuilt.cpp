// Placeholders of what the defensive runs read of the team AI and the
// player AI that those topics do not keep yet.
#include "prg/game/player/actions/gamePlayerPressCommon.h"
#include "zq/zqUnbuilt.h"

namespace pldef {

bool teamWorkFlagA(std::uint8_t)
{
    KLV_UNBUILT();
    return false;
}
bool teamWorkFlagB(std::uint8_t)
{
    KLV_UNBUILT();
    return false;
}
bool noHoldByte()
{
    KLV_UNBUILT();
    return false;
}
std::uint16_t sidePush(std::uint8_t)
{
    KLV_UNBUILT();
    return 0;
}

}  // namespace pldef


namespace game {

bool Player::isBallPlayerInWay()
{
    KLV_UNBUILT();
    return false;
}

}  // namespace game
