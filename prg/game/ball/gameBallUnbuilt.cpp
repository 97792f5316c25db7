// Placeholders of the ball's work that other issues build.
#include "prg/game/ball/gameBall.h"

#include "zq/zqUnbuilt.h"

namespace game {

// The players' contact check with the ball.
void Ball::contactCheck() { KLV_UNBUILT(); }

}  // namespace game
