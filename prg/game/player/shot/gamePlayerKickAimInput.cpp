// How a person aims a kick: with the aim modifier held the second stick
// (aim A) may give the direction instead of the facing, a controller set up
// for it aims with the main stick (aim B), and a held pass button keeps the
// lofted kick charging. The last routine turns a direction against the
// ball's curl.
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

constexpr std::uint32_t kAimKeyB = 0x2;
constexpr std::uint32_t kAimKeyA = 0x4;
constexpr std::uint32_t kAimModifier = 0x400;
constexpr std::uint32_t kLoftButton = 0x2000;

// Byte n of the controller's option record; 0 for a player without one.
std::uint8_t padOptionByte(const Player& p, int n)
{
    const Manager* m = Manager::current();
    if (m == nullptr || p.st.padIndex >= 4)
        return 0;
    return m->padSetups[p.st.padIndex].record[n];
}

// Option A: aim A works through aim key A and the latch.
bool optionA(const Player& p) { return padOptionByte(p, 4) != 0; }

bool held(const Player& p, std::uint32_t bits) { return (p.st.stickInput & bits) != 0; }

// Aim A is the second stick, aim B the main one (a controller with option
// B set does not steer with its main stick's direction bits).
std::uint16_t aimA(const Player& p) { return gamePlayerSticks(&p)->stick2Angle; }
std::uint8_t aimAOn(const Player& p) { return gamePlayerSticks(&p)->stick2Magnitude; }
std::uint16_t aimB(const Player& p) { return gamePlayerSticks(&p)->stickAngle; }
std::uint8_t aimBOn(const Player& p) { return gamePlayerSticks(&p)->stickMagnitude; }

std::uint8_t framesPerSecond()
{
    const MatchState* s = gameMatch();
    return s != nullptr && s->clock.fps != 0 ? s->clock.fps : 60;
}

}  // namespace

std::int32_t Player::checkPadOption(std::int32_t mode)
{
    const bool a = optionA(*this);
    const bool keyA = held(*this, kAimKeyA);
    std::uint8_t& latch = gamePlayerSticks(this)->aimLatch;
    if (mode == 0) {
        if (keyA) {
            if (!a)
                return 0;
            latch = static_cast<std::uint8_t>(framesPerSecond() >> 1);
            return aimAOn(*this);
        }
        return a && latch == 0 ? 0 : aimAOn(*this);
    }
    if (mode != 1)
        return 0;
    if (a && latch != 0)
        return 0;
    // Key A and option A exclude each other: either one alone lets aim A
    // through.
    return keyA != a ? aimAOn(*this) : 0;
}

std::int32_t Player::isAimBActive()
{
    if (st.padIndex >= 4 || padOptionByte(*this, 2) == 0)
        return 0;
    const bool on = optionA(*this) ? aimBOn(*this) != 0 : held(*this, kAimKeyB);
    return on ? 1 : 0;
}

std::int32_t Player::isAimAHeld() { return held(*this, kAimModifier) && checkPadOption(1) != 0 ? 1 : 0; }

std::int32_t Player::isAimModifierOn() { return isAimAHeld() != 0 ? 1 : isAimBActive(); }

std::uint16_t Player::kickAimDirection()
{
    if (held(*this, kAimModifier) && checkPadOption(1) != 0)
        return aimAOn(*this) != 0 ? aimA(*this) : st.facing;
    if (isAimBActive() != 0 && aimBOn(*this) != 0)
        return aimB(*this);
    return st.facing;
}

void Player::readKickAim()
{
    // The stored input direction (plStickDir) of the lofted kick.
    st.workHalf2[0] = st.facing;
    if (MatchState* s = gameMatch())
        s->plSteerOverride = 0;
    if (isAimAHeld() != 0 || isAimBActive() != 0) {
        st.workBytes5[1] = 4;
        st.kickAim = kickAimDirection();
    } else {
        st.workBytes5[1] = 0;
        st.kickAim = st.facing;
    }
}

std::int32_t Player::isChargingKick()
{
    const bool aimed = isAimAHeld() != 0 || isAimBActive() != 0;
    return (held(*this, kLoftButton) || aimed) && st.kickPower < 128 ? 1 : 0;
}

void Player::initKickInput()
{
    readKickAim();
    st.contactState = 4;
    clearBallTarget();
    // The three run-state holds that a kick's aim clears.
    st.workBytes5[2] = 0;
    st.workByteA = 0;
    st.workByteE = 0;
}

std::uint16_t Player::curlAimOffset(std::uint16_t angle, std::int32_t amount)
{
    const Ball* b = plMatchBall();
    if (b == nullptr || b->curl == 0)
        return angle;
    const std::int64_t q = ((896 + static_cast<std::int64_t>(sysRandomNext() & 63u)) * amount) / b->curl;
    const auto u = static_cast<std::uint32_t>(q);
    return static_cast<std::uint16_t>(b->curlLeft != 0 ? angle - u : angle + u);
}

}  // namespace game
