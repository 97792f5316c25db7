// The judgements behind a first touch: how far it strays, the extra pace a
// fast ball lends it, the base speed of a touch that pushes the ball on,
// the way out from an opponent who runs at the player, the take at the
// contact frame, and whether the ball lies in the running motion's contact
// zone.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"

namespace game {

namespace {

std::int32_t rnd() { return static_cast<std::int32_t>(sysRandomNext() & 0x7FFFFFFFu); }

}  // namespace

std::int32_t Player::firstTouchSpread(std::uint16_t b)
{
    const Ball* ball = plcBall();
    if (ball == nullptr)
        return 0;
    const std::int32_t s = datmanScaleAbove(ability(24), 40);
    const float K = st.kickClock;
    // 1-2.
    const std::int32_t f = plcTrunc(std::fabs(ball->vspeed) + static_cast<float>(ball->speed));
    const std::int32_t g = 22528 - st.speed;
    std::int32_t c;
    if (f <= 28672)
        c = f < g ? gameRandomBelow(396 - 4 * s) : (ball->speed - g) / 4 + 512;
    else
        c = (f - 28672) / 2 + 512;
    std::int32_t h = c * 12 / 10;
    // 3. A fast ball soon after the kick.
    const auto f48 = static_cast<float>(gameScaleFrames(48));
    if (f > g * 8 / 10 && K <= f48) {
        const float q = rnd() % 100 < s ? 1.0f / 256.0f : 1.0f / 128.0f;
        h = plcTrunc(static_cast<float>(h) + (f48 - K) * static_cast<float>(ball->speed) * q);
    }
    // 4.
    if (st.jostleTime != 0)
        h = h * (100 + rnd() % 20) / 100;
    // 5.
    const float av = std::fabs(ball->vspeed);
    if (av > 4512.0f)
        h = plcTrunc((av - 4512.0f) * 100.0f / static_cast<float>(2 * s + 400) + static_cast<float>(h));
    // 6. The weak foot.
    std::int32_t w = 0;
    if (anime != nullptr && (anime->f.mirror & 1u) != static_cast<std::uint32_t>(plcStrongFoot(*this))) {
        h = classPercent(h);
        w = classPercent(100) - 100;
    }
    // 7-8.
    h = kickSpeedByAbility(rnd() % 100 < s - w ? h : 2 * h);
    h += extraSpeedFromBall(b);
    // 9.
    if (!plcIsPossessor(*this) && K <= 8.0f)
        h += st.speed / 4 + 256;
    return h;
}

std::int32_t Player::extraSpeedFromBall(std::uint16_t b)
{
    const Ball* ball = plcBall();
    if (ball == nullptr)
        return 0;
    const std::int32_t e = plAngleDiff8(ball->dir, b);
    if (e < 64 && ball->speed > 12288)
        return kickSpeedByAbility((ball->speed - 12288) * 7 / 10 * (64 - e) / 40);
    return 0;
}

std::int32_t Player::firstTouchSpeed()
{
    const Ball* ball = plcBall();
    if (ball == nullptr)
        return 4352;
    // 1.
    std::int32_t v = std::max(plMotionBaseSpeed(anime) + 512 + ball->speed / 64, 4352);
    // 2. Part of the ball's pace.
    const std::int32_t a = plAngleDiff8(ball->dir, st.facing);
    if (st.speed < ball->speed && a <= 40) {
        const bool won = rnd() % 100 < datmanScaleAbove(ability(24), 40) - 50;
        std::int32_t t;
        if (a <= 16)
            t = won ? (24 - a) * ball->speed / 192 : (40 - a) * ball->speed / 192;
        else
            t = won ? (40 - a) * ball->speed / 256 : (40 - a) * ball->speed / 192;
        v = v - 512 + t;
    }
    // 3.
    if (st.slot == plcHolderSlot() || rnd() % 100 < datmanScaleAbove(ability(24), 40))
        return v;
    // 4. A falling or rising ball adds its pace.
    const auto w = static_cast<std::int32_t>(std::lround(std::fabs(ball->vspeed)));
    return v + w / 16 + gameRandomBelow(w / 8);
}

std::uint16_t Player::evadeDirection(std::int32_t rangeRSquared, std::uint16_t angle)
{
    std::int32_t side = 0;
    std::uint16_t away = 0;
    if (!plcAwayFromOpponent(*this, rangeRSquared, away, &side) || side == 0)
        return angle;
    return static_cast<std::uint16_t>(angle + (side > 0 ? 0x6000 : -0x6000));
}

std::int32_t Player::situationEvalE(std::int32_t mode) { return takeBallAtContact(mode); }

std::int32_t Player::ballInContactZone()
{
    const Ball* ball = plcBall();
    if (anime == nullptr || ball == nullptr)
        return 0;
    const std::int32_t m = plMotionId(anime);
    motionContactPoint(m, plMotionFrame(anime), st.facing, anime->f.mirror);
    const float* cp = plcContactPoint();
    // The zone of a take at the contact point (the holder's take): a ball
    // not more than 128 above it, nor above 2.5 m, within 80 across.
    if (ball->pos[1] < -640.0f || ball->pos[1] < cp[1] - 128.0f)
        return 0;
    const float dx = ball->pos[0] - cp[0], dz = ball->pos[2] - cp[2];
    return dx * dx + dz * dz <= 6400.0f ? 1 : 0;
}

}  // namespace game
