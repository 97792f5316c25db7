// A player's place in his side's line-up.
#include "prg/game/player/gamePlayer.h"

namespace game {

void Player::setFormationPosition(std::uint8_t position, std::uint8_t code, std::uint8_t flag)
{
    formationPosition = position;
    formationByte = code;
    formationFlag = flag;
}

}  // namespace game
