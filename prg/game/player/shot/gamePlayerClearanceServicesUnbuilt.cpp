// Services the long clearance asks that are not written yet: each gives
// its neutral answer (no header, no run-up correction, no contact).
#include "prg/game/player/gamePlayer.h"
#include "zq/zqUnbuilt.h"

namespace game {

bool Player::canStartClearanceHeader() { KLV_UNBUILT(); return false; }
void Player::correctRunUp(std::int32_t) { KLV_UNBUILT(); }
bool Player::tryLandingContact() { KLV_UNBUILT(); return false; }

}  // namespace game
