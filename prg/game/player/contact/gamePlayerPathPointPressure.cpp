// Whether someone else will be at the ball's predicted point first: the
// goalkeeper of that half, or one of the two opponents nearest to it. The
// first-time strikes, touches and slides ask it before they commit.
#include <algorithm>
#include <array>

#include "prg/game/player/contact/gamePlayerContactCommon.h"

namespace game {

namespace {

std::int32_t sqTo(float x, float z, const plBallPathPoint& P) { return gameSquaredDistanceInt(x, z, P.x, P.z); }

// The squared distance of q to the point, now and where his present
// velocity carries him in i frames; the smaller of the two.
std::int32_t nearestApproach(const Player& q, const plBallPathPoint& P, std::int32_t i)
{
    const float k = static_cast<float>(i);
    return std::min(sqTo(q.st.pos[0], q.st.pos[2], P), sqTo(q.st.pos[0] + q.st.vel[0] * k, q.st.pos[2] + q.st.vel[2] * k, P));
}

bool present(const Player* q) { return q != nullptr && q->anime != nullptr && q->isActive(); }

}  // namespace

// 2: the keeper of the half the point lies in (not this player) is, or by
// his velocity will be, within sqrt(r + 4096) of it while it lies in front
// of this player's own goal line. 1: one of the two opponents nearest to
// the point is within sqrt(r) of it now or at frame i, or is nearer to it
// than this player by 4096 (squared) and lies within 16/256 turn of his
// line to it. 0 otherwise, and 0 at once when this player is nearer to the
// point than such an opponent who runs at him (within 32/256 turn).
// The two nearest are found here by distance to the point, without
// touching the side's shared candidate pair, which other decisions read.
std::int32_t Player::situationEvalB(std::int32_t frameI, std::int32_t squaredRangeR)
{
    const std::int32_t i = std::clamp(frameI, 0, kBallPathFrames - 1);
    const plBallPathPoint P = plBallPathAt(i);
    const std::int64_t r = squaredRangeR;
    if (P.x * static_cast<float>(st.attackDir) > -13401.0f) {
        for (const std::uint32_t k : {1u, 12u}) {
            const Player* keeper = plcPlayerAt(k);
            if (keeper == this || !present(keeper) || P.x * static_cast<float>(keeper->st.attackDir) >= 0.0f)
                continue;
            if (nearestApproach(*keeper, P, i) <= r + 4096)
                return 2;
        }
    }
    // The two opponents (outfield players) nearest to the point.
    const std::uint32_t first = st.slot <= 11 ? 13 : 2;
    std::array<const Player*, 2> near{nullptr, nullptr};
    std::array<std::int32_t, 2> nearSq{0x7FFFFFFF, 0x7FFFFFFF};
    for (std::uint32_t slot = first; slot < first + 10; ++slot) {
        const Player* q = plcPlayerAt(slot);
        if (!present(q))
            continue;
        const std::int32_t d = sqTo(q->st.pos[0], q->st.pos[2], P);
        if (d < nearSq[0]) {
            near[1] = near[0];
            nearSq[1] = nearSq[0];
            near[0] = q;
            nearSq[0] = d;
        } else if (d < nearSq[1]) {
            near[1] = q;
            nearSq[1] = d;
        }
    }
    const std::int32_t own = distSqToPoint(P.x, P.z);
    const std::uint16_t toPoint = angleToPoint(P.x, P.z);
    for (int n = 0; n < 2; ++n) {
        const Player* q = near[n];
        if (q == nullptr)
            continue;
        const std::uint16_t qToMe = plAngleBetween(q->st.pos[0], q->st.pos[2], st.pos[0], st.pos[2]);
        if (own < nearSq[n] && plAngleDiff8(q->st.moveDir, qToMe) <= 32)
            return 0;
        if (nearestApproach(*q, P, i) <= r)
            return 1;
        if (static_cast<std::int64_t>(nearSq[n]) + 4096 < own &&
            plAngleDiff8(plAngleBetween(st.pos[0], st.pos[2], q->st.pos[0], q->st.pos[2]), toPoint) <= 16)
            return 1;
    }
    return 0;
}

}  // namespace game
