// The locomotion step that keeps the facing: the player moves toward one
// direction while his body stays turned the way he is asked to face.
#include "prg/game/player/gamePlayer.h"

namespace game {

void Player::moveStepE(std::int32_t speed, std::uint16_t direction, std::uint16_t facing, std::int32_t limit)
{
    updateLocomotion(direction, facing, speed, limit);
}

}  // namespace game
