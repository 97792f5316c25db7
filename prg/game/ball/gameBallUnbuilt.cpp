// Placeholders of the ball's work that the ball issues build.
#include "prg/game/ball/gameBall.h"
#include "prg/game/ball/gameBallModel.h"
#include "prg/game/ball/gameGoal.h"

#include "zq/zqUnbuilt.h"

namespace game {

bool Ball::canEnd()
{
    KLV_UNBUILT();
    return true;
}

bool Ball::handleMessage(sysActorMessage*)
{
    KLV_UNBUILT();
    return true;
}

void Ball::frameUpdate() { KLV_UNBUILT(); }

void Ball::save(std::uint8_t* dst) const
{
    KLV_UNBUILT();
    for (std::uint32_t i = 0; i < kSize; ++i)
        dst[i] = 0;
}

void Ball::load(std::uint32_t, const std::uint8_t*) { KLV_UNBUILT(); }

bool Ball::reset()
{
    KLV_UNBUILT();
    return true;
}

void Ball::reboundAtSurroundings() { KLV_UNBUILT(); }
void Ball::step(BallMotion*) { KLV_UNBUILT(); }
void Ball::airStep(BallMotion*) { KLV_UNBUILT(); }
void Ball::bounce(BallMotion*) { KLV_UNBUILT(); }
void Ball::carryStep(BallMotion*) { KLV_UNBUILT(); }
void Ball::setSpinVisual(float, std::uint16_t, float) { KLV_UNBUILT(); }
void Ball::predictPath(std::int32_t) { KLV_UNBUILT(); }
void Ball::stepAhead(BallMotion*, std::int32_t) { KLV_UNBUILT(); }

std::int32_t Ball::findPathFrame(std::int32_t, std::int32_t)
{
    KLV_UNBUILT();
    return -1;
}

void Ball::kick(Player*, std::int32_t, std::uint16_t, float) { KLV_UNBUILT(); }
void Ball::launch(Player*, std::uint16_t, std::int32_t, float, const void*) { KLV_UNBUILT(); }
void Ball::setLastToucher(std::uint16_t) { KLV_UNBUILT(); }
void Ball::takeByPlayer(Player*) { KLV_UNBUILT(); }
void Ball::randomDeflect(std::int32_t, Player*) { KLV_UNBUILT(); }

std::uint16_t Ball::angleToPlayer(Player*)
{
    KLV_UNBUILT();
    return 0;
}

void Ball::velocityToPoint(std::int32_t, float, float, float) { KLV_UNBUILT(); }
void Ball::touchHistoryPush(std::uint8_t) { KLV_UNBUILT(); }
void Ball::recordBallAsKicker() { KLV_UNBUILT(); }
void Ball::placeAt(float, float, float) { KLV_UNBUILT(); }
void Ball::landingEffect(const float*, const float*) { KLV_UNBUILT(); }


void Goal::update() { KLV_UNBUILT(); }
void Goal::netHit(const float*, std::int32_t) { KLV_UNBUILT(); }
void Goal::resetNet() { KLV_UNBUILT(); }

bool Goal::frameHit(BallMotion*)
{
    KLV_UNBUILT();
    return false;
}

void Goal::watchLine(Ball*) { KLV_UNBUILT(); }

bool Goal::postTest(const float*)
{
    KLV_UNBUILT();
    return false;
}

bool Goal::crossbarTest(const float*)
{
    KLV_UNBUILT();
    return false;
}

bool BallModel::request()
{
    KLV_UNBUILT();
    return false;
}

bool BallModel::isReady() const
{
    KLV_UNBUILT();
    return false;
}

void BallModel::place(const float*, const float*) { KLV_UNBUILT(); }
void BallModel::draw() { KLV_UNBUILT(); }
void BallModel::setVisible(bool) { KLV_UNBUILT(); }
void BallModel::release() { KLV_UNBUILT(); }

}  // namespace game
