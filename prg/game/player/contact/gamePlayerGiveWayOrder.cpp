// The slide and the lofted kick order their team-mates out of the way by
// this name: it is the ball player's give-way order itself.
#include "prg/game/player/gamePlayer.h"

namespace game {

void Player::startAction69(std::int32_t far) { makeTeamMatesGiveWay(far); }

}  // namespace game
