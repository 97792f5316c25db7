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
void Ball::createModel() { KLV_UNBUILT(); }
bool Ball::createMarker() { KLV_UNBUILT(); return false; }
bool Ball::isReady() { KLV_UNBUILT(); return false; }
void Ball::updateModel() { KLV_UNBUILT(); }
void Ball::spinAxis(std::int32_t, std::uint16_t, std::uint16_t, std::uint8_t, float* tilt, std::uint16_t* heading,
                    float* rate)
{
    KLV_UNBUILT();
    *tilt = 0.0f;
    *heading = 0;
    *rate = 0.0f;
}
void Ball::notifyCamera() { KLV_UNBUILT(); }
void Ball::resetKindHistory() { KLV_UNBUILT(); }
void Ball::gainBy(Player*, std::int32_t) { KLV_UNBUILT(); }
const float* Ball::getPosition() const { KLV_UNBUILT(); return pos; }
void Ball::copyPosition(float out[4]) const
{
    KLV_UNBUILT();
    for (int i = 0; i < 4; ++i)
        out[i] = pos[i];
}
void Ball::stepUpdate() { KLV_UNBUILT(); }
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
void Ball::goalLineWatch() { KLV_UNBUILT(); }
void Ball::landingEffect(const float*, const float*) { KLV_UNBUILT(); }


void Goal::ballStep(BallMotion*, std::int32_t) { KLV_UNBUILT(); }
void Goal::pushNet(const float*, std::int32_t, float, std::int32_t, std::int32_t) { KLV_UNBUILT(); }
void Goal::frameCollision() { KLV_UNBUILT(); }
void Goal::frameHit(std::int32_t) { KLV_UNBUILT(); }
void Goal::reflect(std::uint16_t, std::uint16_t, std::int32_t, std::int32_t) { KLV_UNBUILT(); }

std::int32_t Goal::frameHitTest(float, float, float)
{
    KLV_UNBUILT();
    return 0;
}

void BallModel::load(BallModel*, std::int32_t) { KLV_UNBUILT(); }

bool BallModel::build(BallModel*)
{
    KLV_UNBUILT();
    return true;
}

bool BallModel::ensureBuilt(BallModel*)
{
    KLV_UNBUILT();
    return false;
}

void* BallModel::setPosition(BallModel*, const float*)
{
    KLV_UNBUILT();
    return nullptr;
}

void BallModel::worldMatrix(const BallModel*, float out[16])
{
    KLV_UNBUILT();
    for (int i = 0; i < 16; ++i)
        out[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

bool BallModel::release(BallModel* holder)
{
    KLV_UNBUILT();
    delete holder;
    return true;
}

}  // namespace game
