// The small helpers the running touches and the reception's dribble motion
// call: the touch's power bonus, the note of a chained touch asked with the
// stick, the directed touch of dribble motion 100; and the name the saved
// kick uses for the clearance starter.
#include <cstdint>

#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/actions/gamePlayerIdleFields.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

namespace game {

// A touch made while running above his top speed goes that much further.
std::int32_t Player::touchPowerBonus() { return st.speed > st.topSpeed ? st.speed - st.topSpeed : 0; }

// A person asks for a chained touch by pushing the stick off the touch's
// direction by 1/8 to 3/8 turn; bit 1 of the touch flags keeps the request.
void Player::noteChainTouchInput()
{
    if (!plact::heldByController(*this) || plact::stick() == 0)
        return;
    const std::uint16_t s = plact::stickAngle();
    if (s == 0xFFFF)
        return;
    const std::int32_t d = plAngleDiff8(s, plact::holdAngle(*this));
    if (d >= 32 && d <= 96)
        st.workByteF = static_cast<std::uint8_t>(st.workByteF | 2u);
}

// The holder's touch along a given direction: the dribble touch with the
// direction standing in for the facing.
void Player::ballPlayHelperF(std::uint16_t direction)
{
    if (!plcIsHolder(*this))
        return;
    const std::uint16_t facing = st.facing;
    st.facing = direction;
    dribbleTouch();
    st.facing = facing;
}

// The saved clearance (action 10, 37, 40 or 65) resumes through the
// clearance starter.
std::int32_t Player::startKick10() { return startClearance(); }

}  // namespace game
