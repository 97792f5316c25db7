// The kick motion's set-up speed.
#include "prg/game/player/pass/gamePlayerKickSetup.h"

#include <cmath>

#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

namespace game {

namespace {

bool isRunUpMotion(std::int32_t m) { return m == 213 || m == 395 || m == 975 || m == 1161; }

}  // namespace

std::int32_t gamePlayerSetKickMotion(Player& p, std::int32_t m, std::int32_t k, std::uint16_t aim, std::int32_t mirror,
                                     std::int32_t i, float speed)
{
    p.motionContactPoint(m, 0, aim, mirror);
    const float* c = plcContactPoint();
    const plBallPathPoint b = plBallPathAt(i);
    const float dx = b.x - c[0], dz = b.z - c[2];
    const std::int32_t d = plcTrunc(std::sqrt(dx * dx + dz * dz));
    const std::int32_t travel = plMotionDistance(m, static_cast<float>(k), 0, speed);
    std::int32_t v = plcSpeedFor(d, travel);
    if (!isRunUpMotion(m))
        return v;
    // A run-up motion reaches a little further with its last stride: a
    // speed above both limits is asked again for a shorter distance.
    const auto aboveBoth = [&](std::int32_t s) { return s > 4096 && s > p.st.speed + 512; };
    if (aboveBoth(v)) {
        v = plcSpeedFor(d - 16, travel);
        if (aboveBoth(v))
            v = plcSpeedFor(d - 32, travel);
    }
    return v;
}

}  // namespace game
