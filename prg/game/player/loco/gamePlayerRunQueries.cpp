// What the dribble, the free run and the sprint dribble ask about the
// stick, the ball and the runner beside: whether the ball or the target
// lies off the stick, whether the ball runs away, the dribble's run
// motions, the racing partner and the run frame's tail.
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/loco/gamePlayerRunServices.h"
#include "prg/game/player/plHelpers.h"

namespace game {

namespace {

std::int32_t motionOf(const Player& p) { return plMotionId(p.anime); }

bool inRange(std::int32_t m, std::int32_t a, std::int32_t b) { return m >= a && m <= b; }

// The stick's direction, or none (false) when no single octant is held.
bool stickDirection(std::uint16_t& angle)
{
    if (plact::stick() == 0)
        return false;
    angle = plact::stickAngle();
    return angle != 0xFFFF;
}

}  // namespace

// The stick points a quarter turn or more away from the ball.
bool Player::isBallAwayFromInput()
{
    std::uint16_t s = 0;
    return stickDirection(s) && plAngleDiff8(s, st.ballAngle) >= 64;
}

// The ball has got away: 2 m or more ahead of him, travelling on along his
// line to it (within 32/256) faster than his top speed. (A fresh dribble
// touch also outruns him for a moment, but within his reach.)
bool Player::isBallRunningAway()
{
    const Ball* b = plact::ball();
    if (b == nullptr)
        return false;
    return st.ballDist >= 512 && b->speed > st.topSpeed && plAngleDiff8(b->dir, st.ballAngle) < 32;
}

// Built to the least its callers need: a player waiting for the ball can
// no longer play it once it runs away from him, as above.
bool Player::isBallUnplayable() { return isBallRunningAway(); }

// The dribble's running motions, from which a player can step aside.
bool Player::isInFreeRunMotion()
{
    const std::int32_t m = motionOf(*this);
    return m == 20 || m == 38 || m == 484 || m == 491 || inRange(m, 558, 561) || m == 705 || m == 712 || m == 809 ||
           m == 842 || m == 1153 || m == 1154 || m == 1170 || m == 1284;
}

// The dribble touch follows the stick within 56/256 of the facing; a stick
// farther off asks for a turn off the running line.
bool Player::isTurnOffLine()
{
    std::uint16_t s = 0;
    return stickDirection(s) && plAngleDiff8(s, st.facing) >= 56;
}

// A target the stick does not lead away from (within a quarter turn of it,
// or no stick at all) is one he runs for.
bool Player::isTargetReachable(std::uint16_t angle)
{
    std::uint16_t s = 0;
    return !stickDirection(s) || plAngleDiff8(s, angle) < 64;
}

// The opponent racing him: his nearest opponent, within 2 m, at running
// speed (4352 or more) and heading the same way within 32/256. 255: none.
std::int32_t Player::findRunPartner()
{
    const std::uint8_t slot = st.nearBySide[st.slot >= 12 ? 0 : 1][0];
    const Player* o = slot >= 1 && slot < kGameSlots ? plact::playerAt(slot) : nullptr;
    if (o == nullptr || st.distSqTo[slot] > 262144.0f)
        return 255;
    if (o->st.speed < 4352 || plAngleDiff8(o->st.moveDir, st.moveDir) > 32)
        return 255;
    return slot;
}

// Every run frame ends with the runner on the ground: no height and no
// vertical speed left from a jump or a bump.
void Player::runFrameTail()
{
    st.pos[1] = 0.0f;
    st.vel[1] = 0.0f;
}

}  // namespace game

namespace plrun {

// A player of the squad may decide anew once he has slowed to 3584 or less.
bool squadRestartTest(const game::Player& p) { return p.st.speed <= 3584; }

}  // namespace plrun
