#pragma once
// Small reads the pass run's files share: the ball and its path, the
// frames-speed, points along an angle, the low-ball test and the frame's
// working values.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerChaseCommon.h"
#include "prg/game/player/actions/gamePlayerPassRunFields.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/system/utility/sysMath.h"
#include "prg/system/utility/sysRandom.h"

namespace game::passrun {

using chasecommon::frames;
using chasecommon::pathIndex;
using chasecommon::resultPoint;
using chasecommon::theBall;

inline constexpr float kTouchLineZ = 8729.0f;

inline std::int32_t d8(std::uint16_t a, std::uint16_t b) { return plAngleDiff8(a, b); }
inline std::int32_t speedScale() { return static_cast<std::int32_t>(plcSpeedScale()); }

// The distance d covered in n frames as a running speed (n at least 1).
inline std::int32_t framesSpeed(std::int32_t d, std::int32_t n)
{
    return static_cast<std::int32_t>(static_cast<std::int64_t>(d) * speedScale() / std::max(n, 1));
}

inline std::int32_t pathLength(const Ball& b) { return b.pathLength; }

// The direction from point (ax, az) to point (bx, bz).
inline std::uint16_t angleFromTo(float ax, float az, float bx, float bz)
{
    return gameAngleOfVector(plcTrunc(bx - ax), plcTrunc(az - bz));
}

inline std::int32_t roundDist(float dx, float dz)
{
    return static_cast<std::int32_t>(std::lround(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dz) * dz)));
}

inline std::int64_t sqDist(float ax, float az, float bx, float bz)
{
    return chasecommon::intDistSq(ax, az, bx, bz);
}

// The point `len` along angle a from (x, z).
inline void along(float& x, float& z, std::uint16_t a, float len)
{
    x += gameAngleXf(a, len);
    z += gameAngleZf(a, len);
}

// The ball's first predicted height below 160 and its vertical speed
// below 3760 either way.
inline bool ballLow(const Ball& b) { return b.pathY[0] > -160.0f && std::fabs(b.vspeed) < 3760.0f; }

// (a - ref) as u16 within half a turn.
inline bool onLeft(std::uint16_t a, std::uint16_t ref) { return static_cast<std::uint16_t>(a - ref) <= 0x8000; }

// The sideways direction of the shifts: a quarter turn off the ball's
// direction, to the side of r.
inline std::uint16_t sideOfBall(std::uint16_t ballDir, std::uint16_t r)
{
    return onLeft(ballDir, r) ? static_cast<std::uint16_t>(ballDir + 0x4000) : static_cast<std::uint16_t>(ballDir - 0x4000);
}

// The lateral offset of the player from the ball's line (half way along
// the path), at the ball distance.
inline std::int32_t lateralOffset(const Player& p, const Ball& b)
{
    const std::uint16_t back = static_cast<std::uint16_t>(b.pathDir[pathIndex(b.pathLength / 2)] + 0x8000);
    return std::abs(gameAngleZ(plAngleDiff(back, p.st.ballAngle), p.st.ballDist));
}

inline void moveBy(Player& p, std::uint16_t a, float len)
{
    p.st.pos[0] += gameAngleXf(a, len);
    p.st.pos[2] += gameAngleZf(a, len);
}

inline std::int32_t frameFactorRound(float k)
{
    const MatchState* s = gameMatch();
    const float f = s != nullptr ? s->clock.frameFactor : 1.0f;
    return static_cast<std::int32_t>(std::lround(k * f));
}

// A new sub-state, told to the peers.
inline void toSub(Player& p, std::uint16_t s, std::int32_t code = 3)
{
    p.st.subState = s;
    p.postSyncEvent(code);
}

// plAction written directly: the step count cleared when the code changes.
inline void setDirect(Player& p, std::uint8_t action, std::uint16_t sub)
{
    if (p.st.action != action)
        p.st.actionStep = 0;
    p.st.action = action;
    p.st.subState = sub;
}

// The target point posted and read back, so that a network receiver runs
// to the synchronised point.
inline void postAndReadBack(Player& p, float& x, float& z)
{
    p.postTargetPoint(x, z);
    x = p.st.targetX;
    z = p.st.targetZ;
}

inline void postPassTarget(Player& p)
{
    std::int32_t* t = plpassrun::passTarget();
    p.postTargetPoint(static_cast<float>(t[0]), static_cast<float>(t[1]));
    t[0] = chasecommon::roundToInt(p.st.targetX);
    t[1] = chasecommon::roundToInt(p.st.targetZ);
}

inline void resultToPassTarget()
{
    const std::int32_t* t = plpassrun::passTarget();
    float* rp = resultPoint();
    rp[0] = static_cast<float>(t[0]);
    rp[2] = static_cast<float>(t[1]);
}

}  // namespace game::passrun
