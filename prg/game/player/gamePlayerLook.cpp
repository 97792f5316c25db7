// The end-of-frame hold step of the hands: a hand that holds an opponent
// follows his body part until the grip lets go.
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

namespace game {

void Player::updateLook(std::int32_t hand, std::int32_t part) { updateHold(static_cast<int>(hand), part); }

void Player::updateHold(int hand, std::int32_t part)
{
    if (hand < 0 || hand > 1 || st.holdIds[hand] == 0xFF)
        return;
    gamePlayerHoldStep(this, hand, part);
}

}  // namespace game
