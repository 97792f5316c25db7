// Services the reception hands over to that later topics build: the
// follow-up steps after a touch and the run on after a header.
#include "prg/game/player/gamePlayer.h"
#include "zq/zqUnbuilt.h"

namespace game {

std::int32_t Player::tryContactStep() { KLV_UNBUILT(); return 0; }
void Player::startAfterTouchRun() { KLV_UNBUILT(); }

}  // namespace game
