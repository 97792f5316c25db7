// The guard that keeps a ball struck near the own goal line out of the
// own goal mouth (a reach's strike asks it).
#include <cmath>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/shot/gamePlayerOwnGoalMouth.h"

namespace game {

// The posts stand at |z| = 939 on the line; the way out is a metre wide
// of them. A ball on or behind the line, or played along or away from it,
// is left alone.
std::uint16_t plKeepOutOfOwnGoalMouth(std::int32_t attackDir, float bx, float bz, std::uint16_t d)
{
    constexpr float kLine = 13465.0f, kPost = 939.0f, kWide = 939.0f + 256.0f;
    const float dir = attackDir < 0 ? -1.0f : 1.0f;
    const float gx = -kLine * dir;
    const float toLine = gx - bx;
    if (toLine * dir >= 0.0f)
        return d;
    const float ux = gameAngleXf(d, 1.0f), uz = gameAngleZf(d, 1.0f);
    if (ux * dir >= -1.0e-6f)
        return d;
    const float zc = bz + toLine / ux * uz;
    if (std::fabs(zc) >= kPost)
        return d;
    return plAngleBetween(bx, bz, gx, zc >= 0.0f ? kWide : -kWide);
}

}  // namespace game
