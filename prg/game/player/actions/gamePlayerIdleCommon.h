#pragma once
// Small questions the idle action, the free run and the on-ball decisions
// share: who holds the ball, the stick, the cursor holding a player, the
// motion starts with a blend, and the ball's predicted heights.
#include <cstdint>

#include "prg/game/player/gamePlayer.h"

namespace game {
class Ball;
struct MatchState;
}  // namespace game

namespace plact {

game::MatchState* match();
game::Ball* ball();
// The player in a slot (1..22), none for any other value.
game::Player* playerAt(std::uint32_t slot);
// gameBallControlId / gameBallHolderId name this player.
bool isController(const game::Player& p);
bool isHolder(const game::Player& p);
// gameBallControlId names a player (kind 0 or 1).
bool controllerIsPlayer();
// The slot of the newest toucher (gameBallHolderSlot).
std::uint8_t holderSlot();
// The stick word the handlers steer by (gameStickDir) and its angle.
std::uint32_t stick();
void clearStick();
std::uint16_t stickAngle();
// A person's controller cursor holds the player (the cursor manager's
// isPlayerLocked).
bool heldByController(const game::Player& p);
bool isAutoPlayer(const game::Player& p);
// Play goes on for the player: not blocked by a keeper holding the ball,
// and play on or a free kick with its taker; or he holds the ball.
bool playGoesOn(const game::Player& p);
// Writes the action and sub-state directly (the step counter is cleared
// when the action changes).
void writeAction(game::Player& p, std::uint8_t action, std::uint16_t subState);
// Starts a motion from a frame and blends into it over b frames (mode 2);
// mirror -1 keeps the channel's.
void startMotion(game::Player& p, std::int32_t motion, float frame, std::int32_t blend, std::int32_t mirror = -1);
// The ball's predicted height n frames ahead (negative is up), clamped to
// the predicted path.
float ballHeightAt(std::int32_t n);
// The ball turns too fast to be taken at the feet. A ball at rest turns no
// more, whatever rotation the roll that ended there left in its spin word
// (a back-spun roll stops with it below zero): that word alone would keep a
// still ball from being taken by anyone for the rest of the half.
bool stillBallSpins(const game::Ball& b);
// R(k): the reach level k of the player's stature (1/256 m, negative up).
std::int32_t reachLevel(const game::Player& p, std::int32_t k);
// The angle from point a to point b.
std::uint16_t angleFrom(float ax, float az, float bx, float bz);
std::int32_t roundedDist(float ax, float az, float bx, float bz);
// n frames of 1/60 s at the current rate.
std::int32_t frames(std::int32_t n);

}  // namespace plact
