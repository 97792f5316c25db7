// Services the long clearance asks that are not written yet: each gives
// its neutral answer (no reach, nothing blocked, no header, no run-up correction, no contact).
#include "prg/game/player/gamePlayer.h"
#include "zq/zqUnbuilt.h"

namespace game {

// Tried from the clearance's wait, the first-time reach at a ball the
// player does not hold changes the run of open play in ways not yet
// understood (a side holding the ball in midfield loses its shape), so it
// stays out until that is settled.
std::int32_t Player::tryReachBall() { KLV_UNBUILT(); return 0; }
// A turn judged blocked by a ball met close in front of him changes the
// run of restarts in ways not yet understood (a throw-in's players no
// longer all reach their places), so it stays out too.
bool Player::turnBlocked(std::int32_t, std::uint16_t, float, float) { KLV_UNBUILT(); return false; }
bool Player::canStartClearanceHeader() { KLV_UNBUILT(); return false; }
void Player::correctRunUp(std::int32_t) { KLV_UNBUILT(); }
bool Player::tryLandingContact() { KLV_UNBUILT(); return false; }

}  // namespace game
