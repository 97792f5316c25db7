// Placeholders of the ball's work that other issues build: the contact of
// the ball with the players and the possession record of the dribble code.
#include "prg/game/ball/gameBall.h"

#include "zq/zqUnbuilt.h"

namespace game {

void Ball::gainBy(Player*, std::int32_t) { KLV_UNBUILT(); }
void Ball::contactCheck() { KLV_UNBUILT(); }
bool Ball::contactTest(Player*, std::int32_t) { KLV_UNBUILT(); return false; }
std::int32_t Ball::ballEscapes(Player*, std::int32_t) { KLV_UNBUILT(); return 0; }
bool Ball::deflectOffBody(Player*) { KLV_UNBUILT(); return false; }
bool Ball::playerKeepsBall(Player*) { KLV_UNBUILT(); return false; }
bool Ball::isContactMotion(Player*) { KLV_UNBUILT(); return false; }
bool Ball::withinReach(Player*) { KLV_UNBUILT(); return false; }
bool Ball::pokeAway(Player*) { KLV_UNBUILT(); return false; }
void Ball::dribblePush(Player*) { KLV_UNBUILT(); }
void Ball::heavyTouch(Player*, std::uint16_t, std::int32_t, std::int32_t) { KLV_UNBUILT(); }
void Ball::trapLow(Player*, std::uint16_t) { KLV_UNBUILT(); }

}  // namespace game
