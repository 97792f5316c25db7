// The ball's push on a goal net: the segment from the anchor to the ball
// moves the cloth out of the ball's way.
#include <cmath>

#include "prg/draw/st/stGoalnet.h"

namespace {

// Cloth nearer the middle than this stands in front of the goal line and is
// never pushed.
constexpr float kGoalLine = 52.59766f;

bool finite3(const float v[3]) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

// The parameter t (0 at the start, 1 at the end) where the segment from o
// along d meets the triangle (a, b, c), either face; false when it misses.
bool crossing(const float o[3], const float d[3], const stGoalnetVec& a, const stGoalnetVec& b,
              const stGoalnetVec& c, float* t)
{
    const float e1[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
    const float e2[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
    const float p[3] = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2], d[0] * e2[1] - d[1] * e2[0]};
    const float det = e1[0] * p[0] + e1[1] * p[1] + e1[2] * p[2];
    if (std::fabs(det) < 1e-12f)
        return false;
    const float inv = 1.0f / det;
    const float s[3] = {o[0] - a.x, o[1] - a.y, o[2] - a.z};
    const float u = (s[0] * p[0] + s[1] * p[1] + s[2] * p[2]) * inv;
    if (u < 0.0f || u > 1.0f)
        return false;
    const float q[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2], s[0] * e1[1] - s[1] * e1[0]};
    const float v = (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) * inv;
    if (v < 0.0f || u + v > 1.0f)
        return false;
    *t = (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) * inv;
    return *t >= 0.0f && *t < 1.0f;
}

}  // namespace

stGoalnetImpulse::stGoalnetImpulse(const float s[3], const float e[3], float r, std::int32_t sideValue)
    : radius(r), side(sideValue)
{
    for (int i = 0; i < 3; ++i) {
        start[i] = s[i];
        end[i] = e[i];
    }
    const float d[3] = {end[0] - start[0], end[1] - start[1], end[2] - start[2]};
    length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (length > 0.0f)
        for (int i = 0; i < 3; ++i)
            direction[i] = d[i] / length;
    // A push that is not finite (or has no length) would carry NaN into the
    // cloth and from there into the vertex buffer.
    ok = finite3(start) && finite3(end) && std::isfinite(r) && r >= 0.0f && std::isfinite(length) && length > 0.0f;
}

bool stGoalnetImpulse::apply(stGoalnetHandle& net)
{
    if (!ok || net.buckets == nullptr || net.points == nullptr)
        return false;
    float lo[3], hi[3];
    for (int i = 0; i < 3; ++i) {
        lo[i] = std::fmin(start[i], end[i]);
        hi[i] = std::fmax(start[i], end[i]);
    }
    const float grow = radius + 0.3f;
    const float segment[3] = {direction[0] * length, direction[1] * length, direction[2] * length};
    bool touched = false;
    for (const stGoalnetClothPointTriList::Bucket& b : net.buckets->buckets) {
        if (b.triangles.empty())
            continue;
        bool meets = true;
        for (int i = 0; i < 3; ++i)
            meets = meets && b.min[i] - grow <= hi[i] && b.max[i] + grow >= lo[i];
        if (!meets)
            continue;
        for (const stGoalnetTriangle& tri : b.triangles) {
            float t = 0.0f;
            if (!crossing(start, segment, net.records[tri.p[0]].current, net.records[tri.p[1]].current,
                          net.records[tri.p[2]].current, &t))
                continue;
            touched = true;
            const float move = (1.0f - t) * length;
            for (int k = 0; k < 3; ++k) {
                stGoalnetClothPoint& c = net.points->points[tri.p[k]];
                stGoalnetVec& p = c.record->current;
                if (c.fixed || std::fabs(p.x) < kGoalLine)
                    continue;
                p.x += direction[0] * move;
                p.y += direction[1] * move;
                p.z += direction[2] * move;
                const float along =
                    c.velocity.x * direction[0] + c.velocity.y * direction[1] + c.velocity.z * direction[2];
                c.velocity.x -= along * direction[0];
                c.velocity.y -= along * direction[1];
                c.velocity.z -= along * direction[2];
                // No further than 1.3 radii beyond the ball.
                const float beyond =
                    (p.x - end[0]) * direction[0] + (p.y - end[1]) * direction[1] + (p.z - end[2]) * direction[2];
                const float most = 1.3f * radius;
                if (beyond > most) {
                    p.x -= (beyond - most) * direction[0];
                    p.y -= (beyond - most) * direction[1];
                    p.z -= (beyond - most) * direction[2];
                }
                if (p.y < 0.03f)
                    p.y = 0.03f;
            }
        }
    }
    return touched;
}
