// The kick feint out of a challenge: the challenge families hand a person
// who asks for the feint over to the kick feint (action 64). That start is
// the one the kick wind-ups use (feintShot): the feint button held without
// the cancelling bit, a motion outside group C, motion 704 and action 64
// sub-state 0; it answers 1 when it started the feint.
#include "prg/game/player/gamePlayer.h"

namespace game {

std::int32_t Player::tryStartKickFeint() { return feintShot(); }

}  // namespace game
