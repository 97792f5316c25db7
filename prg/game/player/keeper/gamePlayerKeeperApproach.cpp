// The keeper's approach step: while a keeper action takes him toward the
// ball, his side's lead player (and, close in, the opposing lead) is told
// to give way, so that the two do not run into each other. The mode is the
// give-way's flag: 0 when the action starts, 1 on the frames after it,
// when the order is given even without the near-ball tests asking for it.
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"

namespace game {

void Player::keeperApproachStep(Player* ownLead, std::int32_t stepMode)
{
    keeperMateGiveWay(ownLead, stepMode != 0 ? 1 : 0);
}

}  // namespace game
