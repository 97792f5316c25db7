// Placeholders of the ball's work that other issues build: the possession
// record of the dribble code.
#include "prg/game/ball/gameBall.h"

#include "zq/zqUnbuilt.h"

namespace game {

void Ball::gainBy(Player*, std::int32_t) { KLV_UNBUILT(); }

}  // namespace game
