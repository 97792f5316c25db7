// The small tests and set-ups the keeper's decision steps share with his
// action handlers: a team-mate in front of the ball point, a ball going
// wide behind his line, an opponent's strike on its way, a busy save
// motion, the step at which the ball passes him, his reaction delay and
// the set-up of the intercept run.
#include "prg/datman/player/datmanAbility.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/game/player/keeper/gamePlayerKeeperStepPlan.h"

using namespace gameKeeper;

namespace game {

bool Player::mateBlocksBallPoint(std::int32_t i)
{
    const float x = pathX(i), y = pathY(i), z = pathZ(i);
    if (y < -384.0f)
        return false;
    const std::int32_t q = distSqToPoint(x, z);
    const std::uint16_t a = angleToPoint(x, z);
    const std::uint8_t side = sideOf(this);
    for (int which = 0; which < 2; ++which) {
        Player* mate = ballPlayer(side, which);
        if (mate == nullptr || mate == this)
            continue;
        if (distSqToPoint(mate->st.pos[0], mate->st.pos[2]) < q &&
            d8(angleToPoint(mate->st.pos[0], mate->st.pos[2]), a) <= 32)
            return true;
    }
    return false;
}

bool Player::ballWideOfGoalCheck(std::int32_t i, std::uint16_t angle)
{
    if (keeper.ballOnTarget != 0 || holds(this))
        return false;
    if (d8(angle, st.baseFacing) > 56)
        return false;
    return pathX(i + frames(16)) * static_cast<float>(st.attackDir) < -static_cast<float>(kGoalLine);
}

std::int32_t Player::opponentStrikeCheck(Player* o)
{
    if (o == nullptr || !isStrikeAction(o->st.action))
        return 0;
    // The kick has to be made at the ball and toward his half of the pitch.
    const float dir = static_cast<float>(st.attackDir);
    if (o->st.ballDist > 384 || o->st.pos[0] * dir > 0.0f)
        return 0;
    return 1;
}

bool Player::keeperMotionBusy()
{
    const std::int32_t m = motionOf(this), f = frameOf(this);
    return (m == 795 && f < 34) || (m == 828 && f < 16);
}

std::int32_t Player::keeperBallPassStep()
{
    const Ball* b = ball();
    if (b == nullptr)
        return frames(16);
    const std::int32_t last = frames(16);
    for (std::int32_t k = frames(2); k < last; ++k) {
        const float x = pathX(k), z = pathZ(k);
        if (std::fabs(x) > static_cast<float>(kGoalLine))
            return k;
        const float px = st.pos[0] + static_cast<float>(k) * st.vel[0];
        const float pz = st.pos[2] + static_cast<float>(k) * st.vel[2];
        if (d8(plAngleBetween(px, pz, x, z), b->dir) <= 64)
            return k;
    }
    return last;
}

std::int32_t Player::keeperWaitDelay()
{
    // Up to four steps for the slowest reflexes, none for the quickest.
    const std::int32_t slow = (100 - reflexOf(this)) / 25;
    return frames(gameRandomBelow(slow + 1));
}

void Player::keeperInterceptSetup()
{
    st.motionSpeed = st.speed;
    contactLock(this) = 0;
    planFacing(this) = static_cast<std::uint16_t>(mirrorOf(this) != 0 ? st.moveDir - 0x2000 : st.moveDir + 0x2000);
    if (anime != nullptr)
        anime->f.mirror = keeper.motionMirror != 0 ? 1 : 0;
    toGround(this);
    keeper.planMotion = 778;
}

}  // namespace game
