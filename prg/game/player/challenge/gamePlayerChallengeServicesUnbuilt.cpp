// Services the challenge families call that are not built yet: the touch
// power bonus and the chained-touch input note of the running touches.
// Each answers "nothing" until it is built.
#include "prg/game/player/gamePlayer.h"
#include "zq/zqUnbuilt.h"

namespace game {

std::int32_t Player::touchPowerBonus()
{
    KLV_UNBUILT();
    return 0;
}

void Player::noteChainTouchInput() { KLV_UNBUILT(); }

std::uint16_t Player::bodyCrossAngle()
{
    KLV_UNBUILT();
    return st.facing;
}

}  // namespace game
