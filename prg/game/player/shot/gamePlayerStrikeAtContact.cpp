// The speed a kick really gives the ball: the wanted speed against the
// incoming ball, the kicker's composure and the kick's lift. Every kick
// executor asks it.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/game/player/pass/gamePlayerPassFields.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"

namespace game {

std::int32_t Player::computeKickSpeed(std::int32_t w, std::int32_t L, std::int32_t m, std::int32_t q)
{
    const Ball* b = plMatchBall();
    q += (L - 16) * 256;
    // Pressed or just touched: the upper margin shrinks by up to a tenth,
    // the less the calmer the kicker (ability byte 4).
    if (distToOpponentLead() < 0x10000 || plpass::kickCountdown(*this) != 0)
        m = (datmanScaleAbove(ability(4), 50) + 900) * m / 1000;
    std::int32_t v = 0;
    if (b != nullptr) {
        v = static_cast<std::int32_t>(std::fabs(b->vspeed) * 0.5f + static_cast<float>(b->speed));
        const std::int32_t a = plAngleDiff8(b->dir, st.moveDir);
        if (a < 64)
            v = ((a + 192) / 3) * v / 64;
    }
    const std::int32_t h = std::abs(L) / 2 + w;
    v = std::clamp(v, 6144, 14336);
    m += v;
    if (m < h)
        return m < 0 ? 2048 : m;
    if (h + q < v)
        return std::max(v - q, 2048);
    return w;
}

}  // namespace game
