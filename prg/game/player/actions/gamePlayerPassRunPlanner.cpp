// Where a runner meets the ball, and how the long run of the pass run
// (sub-state 3) moves him there.
#include <algorithm>
#include <cmath>

#include "prg/game/player/actions/gamePlayerPassRunCommon.h"

namespace game {

using namespace passrun;

// Built to the least its callers need. The ball's predicted path is walked
// from the next frame on; the first point that a runner starting at (x, z)
// at his top speed reaches no later than the ball (within a stride of
// 128), and that lies low enough to play (not above 384), is the meeting
// point. Mode 5 (a re-approach) wants him there frames(4) early. With no
// such point he meets the ball where its path ends. Without a path the
// meeting point is the point of the ball's line nearest to him. Only the
// line of the direction counts, so the callers may pass it either way
// round.
void Player::meetPointPlanner(std::uint16_t ballDir, std::uint16_t, std::int32_t, float x, float z, float,
                              std::int32_t mode)
{
    const Ball* b = theBall();
    if (b == nullptr)
        return;
    float* rp = resultPoint();
    const std::int32_t n = std::min<std::int32_t>(b->pathLength, kBallPathFrames);
    if (n <= 0) {
        const float dx = gameAngleXf(ballDir, 1.0f), dz = gameAngleZf(ballDir, 1.0f);
        const float t = (x - b->pos[0]) * dx + (z - b->pos[2]) * dz;
        rp[0] = b->pos[0] + t * dx;
        rp[1] = b->pos[1];
        rp[2] = b->pos[2] + t * dz;
        return;
    }
    const float perFrame = static_cast<float>(std::max(st.topSpeed, 1)) / std::max(plcSpeedScale(), 1.0f);
    const std::int32_t early = mode == 5 ? frames(4) : 0;
    for (std::int32_t f = 0; f < n; ++f) {
        if (b->pathY[f] < -384.0f)
            continue;
        const std::int32_t have = f + 1 - early;
        if (have <= 0)
            continue;
        const float dx = b->pathX[f] - x, dz = b->pathZ[f] - z;
        const float reach = perFrame * static_cast<float>(have) + 128.0f;
        if (dx * dx + dz * dz <= reach * reach) {
            rp[0] = b->pathX[f];
            rp[1] = b->pathY[f];
            rp[2] = b->pathZ[f];
            return;
        }
    }
    rp[0] = b->pathX[n - 1];
    rp[1] = b->pathY[n - 1];
    rp[2] = b->pathZ[n - 1];
}

// The long run takes over the pursuit's locomotion mode choice (the
// off-ball run's classifier, 0 to 4): d the distance to the point, v the
// speed, look the direction he looks in (the ball angle), a the angle to
// the point, n the frames the ball has left.
std::int32_t Player::choosePassRunMoveB(std::int32_t d, std::int32_t v, std::uint16_t look, std::uint16_t a,
                                        std::int32_t n)
{
    return chaseChooseMoveMode(d, v, look, a, std::max(n, 1), 1);
}

}  // namespace game
