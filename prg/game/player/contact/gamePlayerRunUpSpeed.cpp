// The run-up's speed rules: the speed of the run to a kick's meeting point,
// the speed a kick run starts with, and the speed that brings a player under
// a dropping ball where it comes down to a playable height.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

constexpr std::int32_t kPct97 = 97;

// The ball counts as low and calm: below 160 at path frame 0 and with
// little vertical speed.
bool ballLowAndCalm(const Ball* b)
{
    return plcHeightAt(0) > -160.0f && b != nullptr && std::fabs(b->vspeed) < 3760.0f;
}

std::int32_t flatDist(const Player& p, float x, float z)
{
    const float dx = x - p.st.pos[0];
    const float dz = z - p.st.pos[2];
    return plcTrunc(std::sqrt(dx * dx + dz * dz));
}

}  // namespace

std::uint16_t Player::runUpSpeed(std::int32_t c)
{
    const Ball* b = plcBall();
    const std::int32_t top = st.topSpeed;
    const std::int32_t near = top * kPct97 / 100;
    if (c <= 16 && st.speed > 6912)
        return static_cast<std::uint16_t>(top);
    if (st.slot == plcHolderSlot() && b != nullptr &&
        (b->touchKind == 0 || b->touchKind == 11 || b->touchKind == 15))
        return static_cast<std::uint16_t>(near);
    if ((c <= 40 && ballLowAndCalm(b)) || c <= 16)
        return static_cast<std::uint16_t>(near);
    const std::int32_t v = c > 112 ? near : std::max(st.speed * kPct97 / 100, 6400);
    if (c <= 96)
        return static_cast<std::uint16_t>(v);
    return static_cast<std::uint16_t>(v * 64 / ((c - 96) / 2 + 64));
}

std::int32_t Player::speedByBallState()
{
    const Ball* b = plcBall();
    if (b != nullptr && b->speed == 0 && st.speed > 4352)
        return st.speed;
    if (plcD8(st.moveDir, st.facing) > 16)
        return st.speed >= 3840 ? st.speed + 512 : 4352;
    const std::int32_t m = anime != nullptr ? anime->f.motionId : -1;
    if (m == 1970 || m == 1971)
        return st.speed;
    // A low bouncing ball is met a little slower.
    const bool lowBounce = plcHeightAt(0) > static_cast<float>(plcReach(*this, 48)) && b != nullptr &&
                           std::fabs(b->vspeed) > 3008.0f;
    const std::int32_t s = st.speed + (lowBounce ? 1024 : 1536);
    return std::max(std::min(s, st.topSpeed), 5376);
}

std::int32_t Player::speedToLanding()
{
    if (!isOffBall()) {
        // The ball leaves the pitch before it comes down: no hurry.
        const plBallPathPoint q = plBallPathAt(plcT(16));
        if (std::fabs(q.x) > 13465.0f || std::fabs(q.z) > 8729.0f)
            return 6400;
    }
    const float level = static_cast<float>(plcReach(*this, distToOpponentLead() > 589824 ? 144 : 384));
    const std::int32_t last = std::max(plcT(128), 1);
    std::int32_t i = 1;
    while (i < last && plcHeightAt(i) < level)
        ++i;
    const plBallPathPoint at = plBallPathAt(i);
    std::int32_t d = std::max(flatDist(*this, at.x, at.z) - 96, 0);
    if (st.ballDist <= 320) {
        d = d * st.ballDist / 320;
    } else {
        const plBallPathPoint soon = plBallPathAt(plcT(8));
        const float dx = soon.x - st.pos[0];
        const float dz = soon.z - st.pos[2];
        const float sq = dx * dx + dz * dz;
        if (sq <= 102400.0f)
            d = d * plcTrunc(std::sqrt(sq)) / 320;
    }
    return plcTrunc(static_cast<float>(d) * plcSpeedScale() / static_cast<float>(i));
}

}  // namespace game
