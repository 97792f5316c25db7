// Placeholders of the player object's operations that the player issues
// build (the match only creates, holds and tears down its players so far).
#include "prg/game/player/gamePlayer.h"

#include "zq/zqUnbuilt.h"

void gameFieldObject::getPoint(int, float out[4]) const
{
    KLV_UNBUILT();
    out[0] = out[1] = out[2] = out[3] = 0.0f;
}

void gameFieldObject::getSecondPoint(float out[4]) const
{
    out[0] = out[1] = out[2] = out[3] = 0.0f;
}

void gameAnimeSnapshot::save(std::uint8_t* dst) const
{
    KLV_UNBUILT();
    for (std::uint32_t i = 0; i < 520; ++i)
        dst[i] = 0;
}

void gameAnimeSnapshot::load(std::uint32_t, const std::uint8_t*) { KLV_UNBUILT(); }

namespace game {

bool Player::handleMessage(sysActorMessage*)
{
    KLV_UNBUILT();
    return true;
}

void Player::initialise() { KLV_UNBUILT(); }

bool Player::release()
{
    KLV_UNBUILT();
    return true;
}

bool Player::isLoaded()
{
    KLV_UNBUILT();
    return true;
}

void Player::preUpdate() { KLV_UNBUILT(); }
void Player::stepUpdate() { KLV_UNBUILT(); }
void Player::postUpdate() { KLV_UNBUILT(); }
void Player::dispatchAction() { KLV_UNBUILT(); }

void Player::save(std::uint8_t* dst) const
{
    KLV_UNBUILT();
    for (std::uint32_t i = 0; i < 532; ++i)
        dst[i] = 0;
}

void Player::load(std::uint32_t, const std::uint8_t*) { KLV_UNBUILT(); }
void Player::createAnime(const void*) { KLV_UNBUILT(); }
void Player::think() { KLV_UNBUILT(); }

void Player::setAction(std::uint16_t, std::uint16_t) { KLV_UNBUILT(); }

void Player::tickTimers() { KLV_UNBUILT(); }

std::uint8_t Player::abilityBand() const
{
    KLV_UNBUILT();
    return 0;
}

void Player::moveStartChecked() { KLV_UNBUILT(); }
void Player::updateLocomotion() { KLV_UNBUILT(); }

bool Player::runStepChecked()
{
    KLV_UNBUILT();
    return false;
}

void Player::stepMotion() { KLV_UNBUILT(); }

void TeamPlayer::save(std::uint8_t* dst) const
{
    KLV_UNBUILT();
    for (std::uint32_t i = 0; i < 628; ++i)
        dst[i] = 0;
}

void TeamPlayer::load(std::uint32_t, const std::uint8_t*) { KLV_UNBUILT(); }
void TeamPlayer::chooseLook(bool) { KLV_UNBUILT(); }
void TeamPlayer::updateCondition() { KLV_UNBUILT(); }

}  // namespace game

namespace game {

std::int32_t Player::speedForDistance(std::int32_t, std::int32_t)
{
    KLV_UNBUILT();
    return 0;
}

std::int32_t Player::kickSpeedForDistance(std::int32_t, std::int32_t, std::int32_t)
{
    KLV_UNBUILT();
    return 0;
}

bool Player::isBallOutOfReach()
{
    KLV_UNBUILT();
    return false;
}

bool Player::isBallOutOfAerialReach()
{
    KLV_UNBUILT();
    return false;
}

float Player::clampJumpSpeed(float, float, float vy)
{
    KLV_UNBUILT();
    return vy;
}

void Player::clampJumpVelocity() { KLV_UNBUILT(); }

}  // namespace game

namespace game {

void Player::playersStep() { KLV_UNBUILT(); }

std::int32_t Player::controlMode()
{
    KLV_UNBUILT();
    return 0;
}

void Player::integrateMotion() { KLV_UNBUILT(); }
void Player::copyTargetSlots() { KLV_UNBUILT(); }
void Player::actGiveWay() { KLV_UNBUILT(); }
void Player::makeTeamMatesGiveWay() { KLV_UNBUILT(); }

bool Player::tryStartAction24(Player*)
{
    KLV_UNBUILT();
    return false;
}

void Player::updateBallCall() { KLV_UNBUILT(); }
void Player::keeperThink() { KLV_UNBUILT(); }

const float* Player::getPositionRef() const
{
    KLV_UNBUILT();
    return st.pos;
}

std::uint16_t Player::getFacing() const
{
    KLV_UNBUILT();
    return 0;
}

bool Player::inTeamMask() const
{
    KLV_UNBUILT();
    return false;
}

bool Player::isBehindLinePlayer() const
{
    KLV_UNBUILT();
    return false;
}

std::uint8_t Player::countKickOffReady(int)
{
    KLV_UNBUILT();
    return 0;
}

std::uint8_t Player::nearestToGoal(int)
{
    KLV_UNBUILT();
    return 0;
}

std::uint16_t Player::angleToPoint(float, float) const
{
    KLV_UNBUILT();
    return 0;
}

std::int32_t Player::distSqToPoint(float, float) const
{
    KLV_UNBUILT();
    return 0;
}

float Player::distSqToPointF(float, float) const
{
    KLV_UNBUILT();
    return 0.0f;
}

float Player::distToPoint(float, float) const
{
    KLV_UNBUILT();
    return 0.0f;
}

std::int32_t Player::distToPointInt(float, float) const
{
    KLV_UNBUILT();
    return 0;
}

void Player::bodyPoint(float out[4], int) const
{
    KLV_UNBUILT();
    out[0] = out[1] = out[2] = out[3] = 0.0f;
}

std::uint8_t Player::recordSlot() const
{
    KLV_UNBUILT();
    return 22;
}

void Player::saveSnapshot(std::uint8_t*) const { KLV_UNBUILT(); }
void Player::loadSnapshot(std::uint32_t, const std::uint8_t*) { KLV_UNBUILT(); }
void Player::applySnapshot() { KLV_UNBUILT(); }
void Player::packSnapshot(std::uint8_t*, const std::uint8_t*) const { KLV_UNBUILT(); }
void Player::unpackSnapshot(std::uint8_t*, const std::uint8_t*) const { KLV_UNBUILT(); }

std::uint32_t Player::writeDemoState(void*) const
{
    KLV_UNBUILT();
    return 0;
}

void Player::applyDemoState(const void*) { KLV_UNBUILT(); }
void Player::setHeadLook(Player*) { KLV_UNBUILT(); }
void Player::setEyeLook(std::int32_t) { KLV_UNBUILT(); }
void Player::lookAtPlayer(Player*) { KLV_UNBUILT(); }
void Player::eyeLookAtPlayer(Player*) { KLV_UNBUILT(); }
void Player::lookAtOpposingKeeper(Player*) { KLV_UNBUILT(); }
void Player::stopHeadLook() { KLV_UNBUILT(); }
void Player::chooseFreeLook() { KLV_UNBUILT(); }
void Player::stepLookHold() { KLV_UNBUILT(); }
void Player::updateEyeFromMotionKeys() { KLV_UNBUILT(); }
void Player::updateHold(int, std::int32_t) { KLV_UNBUILT(); }
void Player::moveBallToMotionHand() { KLV_UNBUILT(); }
void Player::aimHandsAtBallPath(std::int32_t, std::int32_t) { KLV_UNBUILT(); }
void Player::setPartTargetAtBallPath(std::int32_t, float, std::int32_t, std::uint16_t) { KLV_UNBUILT(); }
void Player::setBallTouchTiming(Player*) { KLV_UNBUILT(); }

}  // namespace game
