// The run steering's target speed in a duel: the speed the runner may keep
// with his nearest opponent beside or ahead of him.
#include "prg/game/player/gamePlayer.h"

namespace game {

std::int32_t Player::duelSpeedTarget(std::int32_t wantedSpeed) { return markerSpeedLimit(wantedSpeed); }

}  // namespace game
