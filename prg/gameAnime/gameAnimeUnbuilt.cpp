// Placeholders of the motion channel as the match sees it: the channel
// belongs to the drawing side and is built by a later issue.
#include "prg/gameAnime/gameAnime.h"

#include "zq/zqUnbuilt.h"

// Defaulted, so it runs only the destructors of members and bases and frees nothing held through a
// plain pointer.
gameAnime::~gameAnime() = default;

bool gameAnime::isReady() const
{
    KLV_UNBUILT();
    // The return after the marker gives the function a defined result; false reads as not ready.
    return false;
}

bool gameAnime::allowBind() const
{
    KLV_UNBUILT();
    return false;
}

void gameAnime::bindPlayer(anmPlayer*)
{
    KLV_UNBUILT();
}

void gameAnime::readBackPlayer()
{
    KLV_UNBUILT();
}

void gameAnime::syncPlayer()
{
    KLV_UNBUILT();
}

void gameAnime::stopPlayer()
{
    KLV_UNBUILT();
}

void gameAnime::release()
{
    KLV_UNBUILT();
}

void gameAnime::submit()
{
    KLV_UNBUILT();
}

void gameAnime::setModelActive(bool)
{
    KLV_UNBUILT();
}

void gameAnime::startMotion(std::int32_t, float, std::int32_t, std::int32_t)
{
    KLV_UNBUILT();
}

void gameAnime::startMotionBlend(std::int32_t, std::int32_t)
{
    KLV_UNBUILT();
}

void gameAnime::startMotionHold(std::uint8_t, const void*)
{
    KLV_UNBUILT();
}

void gameAnime::setMotion(std::int32_t)
{
    KLV_UNBUILT();
}

void gameAnime::loopMotion()
{
    KLV_UNBUILT();
}

void gameAnime::resetMotion()
{
    KLV_UNBUILT();
}

void gameAnime::setFrame(float)
{
    KLV_UNBUILT();
}

void gameAnime::setBlend(std::int32_t, std::int32_t)
{
    KLV_UNBUILT();
}

void gameAnime::stopBlend()
{
    KLV_UNBUILT();
}

void gameAnime::setMirrorKeepPhase(std::int32_t, std::int32_t, bool)
{
    KLV_UNBUILT();
}

void gameAnime::switchMotionKeepPhase(std::int32_t)
{
    KLV_UNBUILT();
}

void gameAnime::syncAndStep()
{
    KLV_UNBUILT();
}

void gameAnime::setPosition(const float*)
{
    KLV_UNBUILT();
}

void gameAnime::setAngle(std::uint16_t)
{
    KLV_UNBUILT();
}

void gameAnime::setAngleBlended(std::uint16_t, std::int32_t)
{
    KLV_UNBUILT();
}

bool gameAnime::isFinished() const
{
    KLV_UNBUILT();
    // False is also the answer of the frame, key-frame and ratio tests below, so no caller is told
    // that a motion has reached a point.
    return false;
}

bool gameAnime::isAtFrame(float) const
{
    KLV_UNBUILT();
    return false;
}

bool gameAnime::isAtKeyFrame(std::int32_t) const
{
    KLV_UNBUILT();
    return false;
}

bool gameAnime::isAtRatio(float) const
{
    KLV_UNBUILT();
    return false;
}

float gameAnime::getNormTime() const
{
    KLV_UNBUILT();
    // Zero stands for the start of the motion here, and is the neutral value of the other numeric
    // queries too.
    return 0;
}

float gameAnime::getBlendLeft() const
{
    KLV_UNBUILT();
    return 0;
}

std::uint16_t gameAnime::getBodyAngle() const
{
    KLV_UNBUILT();
    return 0;
}

bool gameAnime::footSupportAt(std::int32_t) const
{
    KLV_UNBUILT();
    return false;
}

// No statement here writes the output array, so a caller that reads it afterwards finds its own
// earlier values. The same holds for the other position queries below.
void gameAnime::bonePointPos(std::int32_t, float*) const
{
    KLV_UNBUILT();
}

float gameAnime::boneAxisAngle(std::int32_t) const
{
    KLV_UNBUILT();
    return 0;
}

void gameAnime::bodyPartPos(std::int32_t, float*) const
{
    KLV_UNBUILT();
}

void gameAnime::pointAt(std::int32_t, float*) const
{
    KLV_UNBUILT();
}

void gameAnime::partTargetAt(std::int32_t, float*) const
{
    KLV_UNBUILT();
}

void gameAnime::setPartTarget(std::int32_t, const float*)
{
    KLV_UNBUILT();
}

void gameAnime::setPartTargetTimed(std::int32_t, const float*, std::int32_t)
{
    KLV_UNBUILT();
}

float gameAnime::getTargetWeight(std::int32_t) const
{
    KLV_UNBUILT();
    return 0;
}

bool gameAnime::goalContact() const
{
    KLV_UNBUILT();
    return false;
}

void gameAnime::footEffect(std::int32_t)
{
    KLV_UNBUILT();
}

void gameAnime::setModelSwitchA(bool)
{
    KLV_UNBUILT();
}

void gameAnime::setModelSwitchB(bool)
{
    KLV_UNBUILT();
}

void gameAnime::setModelSwitchC(bool)
{
    KLV_UNBUILT();
}

// The buffer is left as it came, so its contents are whatever the caller put there.
void gameAnime::saveRecord(std::uint8_t*) const
{
    KLV_UNBUILT();
}

void gameAnime::loadRecord(std::uint32_t, const std::uint8_t*)
{
    KLV_UNBUILT();
}

void gameAnime::restoreSnapshot()
{
    KLV_UNBUILT();
}

gameAnime* gameAnimeChannelNew(const void*)
{
    KLV_UNBUILT();
    return nullptr;
}
