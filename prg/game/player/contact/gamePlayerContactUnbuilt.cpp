// Placeholders of what the contact reaction calls that the ball-play
// actions, the ball's possession record and the computer's event logic keep.
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "zq/zqUnbuilt.h"


namespace game {

void Player::touchFollowUp() { KLV_UNBUILT(); }

}  // namespace game
