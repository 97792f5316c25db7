// Services the challenge families call that are not built yet: the body
// cross angle. It answers the facing until it is built.
#include "prg/game/player/gamePlayer.h"
#include "zq/zqUnbuilt.h"

namespace game {

std::uint16_t Player::bodyCrossAngle()
{
    KLV_UNBUILT();
    return st.facing;
}

}  // namespace game
