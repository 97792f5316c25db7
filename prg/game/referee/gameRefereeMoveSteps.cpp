// The locomotion steps the referee's action names: walks with a given gait,
// steps that keep an eye on the ball, and the standing turn toward a
// direction. Each moves the body one step toward the direction and chooses
// its own motions through the walking gait.
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

namespace game {

namespace {

// Slow and facing well away from a, he sets off toward it at a jog through
// the run steps, which turn him on the way (true when that took the step).
bool turnFirst(Player& p, std::uint16_t a)
{
    if (p.st.speed >= 1024 || plAngleDiff8(a, p.st.facing) <= 64)
        return false;
    p.moveStepF(a, a, 3072, 1024);
    return true;
}

}  // namespace

void Player::moveStepC(std::uint16_t a, std::int32_t motion)
{
    if (!turnFirst(*this, a))
        walkWithMotion(a, static_cast<std::uint16_t>(motion));
}

void Player::moveStepD(std::uint16_t a)
{
    if (!turnFirst(*this, a))
        walkToward(a);
}

// Close to the target with the ball near: walk there facing the ball.
void Player::moveStepH(std::uint16_t a)
{
    if (!turnFirst(*this, a))
        walkFacing(a, st.ballAngle);
}

void Player::turnStop(std::uint16_t w)
{
    // Already facing it (within 1/32 turn): stand.
    if (plAngleDiff8(w, st.facing) < 8) {
        st.speed = 0;
        return;
    }
    startStandingTurn(w);
}

}  // namespace game
