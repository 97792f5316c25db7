// Services the long clearance asks that are not written yet: each gives
// its neutral answer (nothing started, nothing blocked, no contact).
#include "prg/game/player/gamePlayer.h"
#include "zq/zqUnbuilt.h"

namespace game {

// Neither has steps of its own yet. Tried from the clearance's wait, the
// first-time reach near the own goal line plays the ball along the
// player's facing, back over his own line; and a turn judged blocked by
// where he meets the ball keeps a defender on the goal line from getting
// his clearance off. Both stay out until their rules are settled.
std::int32_t Player::tryReachBall() { KLV_UNBUILT(); return 0; }
bool Player::turnBlocked(std::int32_t, std::uint16_t, float, float) { KLV_UNBUILT(); return false; }
bool Player::canStartClearanceHeader() { KLV_UNBUILT(); return false; }
void Player::correctRunUp(std::int32_t) { KLV_UNBUILT(); }
bool Player::tryLandingContact() { KLV_UNBUILT(); return false; }

}  // namespace game
