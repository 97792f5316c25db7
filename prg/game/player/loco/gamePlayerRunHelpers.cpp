// The speed rules of a player running with an opponent beside or ahead of
// him, and the small helpers of the free run: the speed the run aims at,
// the reach of its target, its partner, its frame tail and the side-on run.
#include <algorithm>
#include <cmath>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "zq/zqUnbuilt.h"

namespace game {

namespace {

constexpr std::int32_t kRunSpeed = 6400;

// The player's nearest opponent, none when his list is empty.
Player* nearestOpponent(const Player& p)
{
    const std::uint8_t slot = p.st.nearBySide[p.st.side == 0 ? 1 : 0][0];
    return slot >= 1 && slot < kGameSlots ? plact::playerAt(slot) : nullptr;
}

std::int32_t motionOf(const Player& p) { return plMotionId(p.anime); }

// Strength in a duel: ability 4 above 50.
std::int32_t strength(const Player& p) { return datmanScaleAbove(p.ability(4), 50); }

// A faster opponent close ahead and running the same way: the speed stays
// 512 under his.
std::int32_t capBehind(const Player& p, const Player& m, std::int32_t speed)
{
    const std::uint8_t slot = m.st.slot;
    const bool ahead = plAngleDiff8(p.st.angleTo[slot], p.st.moveDir) <= 16 && p.st.distSqTo[slot] < 30976.0f;
    if (ahead && m.st.speed > 4864 && plAngleDiff8(m.st.moveDir, p.st.moveDir) <= 48)
        return std::min(speed, m.st.speed - 512);
    return speed;
}

// True on the match frames that count a duel timer down.
bool duelFrame()
{
    const std::int32_t n = std::max<std::int32_t>(plact::frames(8), 1);
    return plShared().frameCounter % n == 0;
}

bool runsShoulderToShoulder(std::int32_t motion)
{
    return (motion >= 39 && motion <= 42) || motion == 664 || motion == 708;
}

}  // namespace

std::int32_t Player::capSpeedBehindOpponent(std::int32_t speed)
{
    const Player* m = nearestOpponent(*this);
    return m != nullptr ? capBehind(*this, *m, speed) : speed;
}

// The marker's bump is a body contact like any other an opponent makes:
// the runner falls or is pushed, and the referee judges it when the runner
// is in play for the ball.
void Player::startBodyContact(Player* victim) { resolveContact(this, victim, 0); }

std::int32_t Player::markerSpeedLimit(std::int32_t speed)
{
    Player* m = nearestOpponent(*this);
    if (m == nullptr)
        return speed;
    const std::int32_t input = speed;
    const std::uint8_t mSlot = m->st.slot;
    speed = capBehind(*this, *m, speed);

    const std::int32_t pMotion = motionOf(*this);
    const std::int32_t mMotion = motionOf(*m);
    const std::int32_t reach = (pMotion == 664 || mMotion == 664) ? 32 : 16;
    const auto distance = static_cast<std::int32_t>(std::sqrt(static_cast<double>(st.distSqTo[mSlot])));
    if (distance > (st.speed - m->st.speed) / 32 + reach + 176)
        return speed;

    // Who wins the shoulder duel: stamina loss and strength of both.
    std::int32_t w = m->st.speedPenalty + strength(*this) - st.speedPenalty - strength(*m);
    if (plact::isHolder(*this) && st.kickClock <= static_cast<float>(plact::frames(8)))
        w = std::max(w, 10);
    const Ball* b = plact::ball();
    if (plact::isHolder(*m) && st.kickClock <= static_cast<float>(plact::frames(24)) && b != nullptr &&
        plAngleDiff8(b->dir, st.ballAngle) >= 48 && w > -10)
        w = -10;

    const std::int32_t mOff = plAngleDiff8(st.angleTo[mSlot], st.moveDir);
    if (pMotion == 708 && plMotionFrame(anime) > 15 && mOff > 113)
        return w <= 0 ? speed * 98 / 100 : speed;

    if (mOff <= 48 && w < 0)
        speed = std::min(speed, m->st.speed + 128);
    speed = std::max(speed, w * 51 + input - 3072);
    speed = std::min(std::max(speed, 4864), input);
    if (st.action == 16 && m->isInActionGroupA() && w >= -19)
        w = -20;
    if (w <= 0) {
        speed = std::max(speed - 32 * std::min(-w, 50), 0);
        if (duelFrame() && m->st.skillC > 0)
            --m->st.skillC;
    } else {
        w = std::min(w, 50);
        if (4 * w < 77 && 4 * w < st.speed)
            speed -= 4 * w;
        if (duelFrame())
            m->st.skillC = static_cast<std::uint8_t>(std::max(m->st.skillC - 4 * w / 10, 0));
    }

    // A marker who is not running along the player's line and whose duel
    // timer has run out bumps into him.
    if (runsShoulderToShoulder(pMotion) && st.action != 12 && !m->isLocked()) {
        const bool across = plAngleDiff8(m->st.moveDir, st.moveDir) > 32 ||
                            plAngleDiff8(st.ballAngle, st.angleTo[mSlot]) > 32 ||
                            plAngleDiff8(m->st.facing, st.moveDir) > 32 ||
                            plAngleDiff8(m->st.angleTo[st.slot], m->st.facing) > 47;
        if (across && m->st.skillC == 0)
            m->startBodyContact(this);
    }
    return speed;
}

// The free run aims at the plain running speed (never above his own top).
std::int32_t Player::runSpeedTarget()
{
    return st.topSpeed > 0 ? std::min(kRunSpeed, st.topSpeed) : kRunSpeed;
}

// The side-on run: moves along the angle while facing the heading.
void Player::startMotion865(std::uint16_t angle, std::uint16_t heading, std::int32_t speed, std::int32_t dist)
{
    steerRun(angle, heading, speed, dist);
}

}  // namespace game
