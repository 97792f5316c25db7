// Services the long clearance asks that are not written yet: each gives
// its neutral answer (nothing started, nothing blocked, the direction as
// given).
#include "prg/game/player/gamePlayer.h"
#include "zq/zqUnbuilt.h"

namespace game {

std::int32_t Player::tryReachBall() { KLV_UNBUILT(); return 0; }
bool Player::turnBlocked(std::int32_t, std::uint16_t, float, float) { KLV_UNBUILT(); return false; }
bool Player::canStartClearanceHeader() { KLV_UNBUILT(); return false; }
bool Player::kickFollowOk() { KLV_UNBUILT(); return false; }
std::uint16_t Player::adjustKickDir(std::uint16_t direction) { KLV_UNBUILT(); return direction; }
void Player::correctRunUp(std::int32_t) { KLV_UNBUILT(); }
bool Player::tryLandingContact() { KLV_UNBUILT(); return false; }

}  // namespace game
