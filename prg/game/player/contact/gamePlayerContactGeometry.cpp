// Where a motion's contact point lies against the ball's predicted path:
// the nearer limb of a motion, and the motion of a few whose contact point
// is at the height nearest the ball.
#include <cmath>
#include <cstdlib>

#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/gameAnime/gameAnime.h"

namespace game {

namespace {

const float* contactPoint()
{
    static const float none[3] = {};
    const MatchState* s = gameMatch();
    return s != nullptr ? s->gameMotionContactPoint : none;
}

std::int32_t roundToInt(float v) { return static_cast<std::int32_t>(std::lround(v)); }

}  // namespace

bool Player::contactDistanceAtFrame(std::int32_t m, std::int32_t f, std::uint16_t c, std::int32_t i)
{
    const plBallPathPoint b = plBallPathAt(i);
    std::int32_t d[2] = {0, 0};
    for (int limb = 0; limb < 2; ++limb) {
        motionContactPoint(m, f, c, limb);
        const float* p = contactPoint();
        const float dx = b.x - p[0], dz = b.z - p[2];
        d[limb] = roundToInt(std::sqrt(dx * dx + dz * dz));
    }
    gameContactGap = std::abs(d[0] - d[1]);
    return d[1] < d[0];
}

std::uint16_t Player::pickMotionByHeight(float y, std::int32_t first, std::int32_t second)
{
    const std::int32_t mirror = anime != nullptr ? anime->f.mirror : 0;
    motionContactPoint(first, 0, st.facing, mirror);
    const float yFirst = contactPoint()[1];
    motionContactPoint(second, 0, st.facing, mirror);
    const float ySecond = contactPoint()[1];
    return static_cast<std::uint16_t>(std::fabs(y - ySecond) < std::fabs(y - yFirst) ? second : first);
}

namespace {

// Of the motions in order, the first whose contact height (frame 0, the
// player's facing and mirror flag) is nearest the ball's height at path
// frame i; `extra` adds to one motion's gap.
template <std::size_t N>
std::uint16_t nearestByHeight(Player& p, const std::int32_t (&motions)[N], std::int32_t i, std::int32_t extraMotion,
                              std::int32_t extra, std::int32_t skip)
{
    const std::int32_t h = static_cast<std::int32_t>(plBallPathAt(i).y);
    const std::int32_t mirror = p.anime != nullptr ? p.anime->f.mirror : 0;
    std::int32_t best = -1, bestGap = 0;
    for (const std::int32_t m : motions) {
        if (m == skip)
            continue;
        p.motionContactPoint(m, 0, p.st.facing, mirror);
        std::int32_t e = std::abs(roundToInt(contactPoint()[1]) - h);
        if (m == extraMotion)
            e += extra;
        if (best < 0 || e < bestGap) {
            best = m;
            bestGap = e;
        }
    }
    return static_cast<std::uint16_t>(best < 0 ? 0 : best);
}

}  // namespace

std::uint16_t Player::pickRunningTouchMotion(std::int32_t i)
{
    static const std::int32_t kMotions[] = {970, 1021, 1025, 1013};
    return nearestByHeight(*this, kMotions, i, -1, 0, -1);
}

std::uint16_t Player::pickReceiveMotionByHeight(std::int32_t i)
{
    if (plBallPathAt(i).y > -56.0f)
        return 949;
    static const std::int32_t kMotions[] = {1032, 1027, 457, 985, 1014, 991, 990};
    const std::int32_t v = ability(24);
    const bool skilled = v > 40 && (v - 40) * 100 / 60 >= 80;
    return nearestByHeight(*this, kMotions, i, 1032, 16, skilled ? -1 : 1014);
}

std::uint16_t Player::pickLowTurnMotion(std::int32_t i)
{
    const std::int32_t mirror = anime != nullptr ? anime->f.mirror : 0;
    motionContactPoint(973, 0, st.facing, mirror);
    const float yA = contactPoint()[1];
    motionContactPoint(979, 0, st.facing, mirror);
    const float yB = contactPoint()[1];
    const plBallPathPoint b = plBallPathAt(i);
    const float h = b.y;
    // The player's distance from the ball's line of travel (1/256 m): a
    // plain distance, so it is split at 192 (narrow) and 288 (wide).
    const auto across = static_cast<std::uint16_t>(32768 - plAngleDiff(b.dir, st.ballAngle));
    const std::int32_t o = std::abs(gameAngleZ(across, st.ballDist));
    const int tier = o <= 192 ? 0 : (o > 288 ? 2 : 1);
    if (std::fabs(yA - h) < std::fabs(yB - h))
        return static_cast<std::uint16_t>(tier == 0 ? 975 : (tier == 2 ? 974 : 973));
    if (h > yB + 32.0f)
        return static_cast<std::uint16_t>(tier == 0 ? 978 : 976);
    return static_cast<std::uint16_t>(tier == 0 ? 981 : (tier == 2 ? 980 : 979));
}

}  // namespace game
