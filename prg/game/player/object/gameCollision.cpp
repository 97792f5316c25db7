/*
 * Finds when a sphere moving along a segment first touches a triangle. collSweepTriangle rejects
 * by bounding boxes, then tries the face shifted by the radius to either side, the corners as
 * spheres and the edges as capsules. The corner and edge tests reduce to one quadratic solved by
 * roots. Contacts of all three kinds pass through keep, which holds the smallest fraction of the
 * sweep, from 0 up to but not including 1.
 */
#include "prg/game/player/object/gameCollision.h"

#include <algorithm>
#include <cmath>

namespace {

zqVec4 point(float x, float y, float z) { return {x, y, z, 1.0f}; }
zqVec4 sub(const zqVec4& p, const zqVec4& q) { return {p.x - q.x, p.y - q.y, p.z - q.z, 0.0f}; }
zqVec4 add(const zqVec4& p, const zqVec4& v) { return point(p.x + v.x, p.y + v.y, p.z + v.z); }
zqVec4 scale(const zqVec4& v, float k) { return {v.x * k, v.y * k, v.z * k, 0.0f}; }
float dot(const zqVec4& p, const zqVec4& q) { return p.x * q.x + p.y * q.y + p.z * q.z; }
zqVec4 cross(const zqVec4& p, const zqVec4& q)
{
    return {p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x, 0.0f};
}
float axis(const zqVec4& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// The quadratic a s^2 + 2 b s + c = 0 of a sweep against a round surface.
std::int32_t roots(float a, float b, float c, float* s0, float* s1)
{
    if (a == 0.0f)
        return 0;
    // b is half the linear coefficient, hence no factor 4. With a = 4, b = -4, c = 3 the
    // discriminant is 4 and the roots are 0.5 and 1.5.
    const float disc = b * b - a * c;
    if (disc < 0.0f)
        return 0;
    if (disc == 0.0f) {
        *s0 = *s1 = -b / a;
        return 1;
    }
    const float r = std::sqrt(disc);
    *s0 = (-b - r) / a;
    *s1 = (-b + r) / a;
    return 2;
}

void keep(float s, float& best)
{
    if (s >= 0.0f && s < 1.0f && s < best)
        best = s;
}

}  // namespace

zqVec4 collTriangleNormal(collTriangle& t)
{
    const zqVec4 n = cross(sub(t.c, t.b), sub(t.a, t.b));
    const float len = std::sqrt(dot(n, n));
    // A triangle with no area gets a zero normal; collSegmentTriangle then finds k = 0 and reports
    // no hit, which leaves contact to the corner and edge tests.
    t.normal = len > 0.0f ? scale(n, 1.0f / len) : zqVec4{0, 0, 0, 0};
    return t.normal;
}

// The length is not used, so the distance may be negative or past the end of the sweep;
// collSweepTriangle drops those through keep.
std::int32_t collSegmentTriangle(const zqVec4& p, const zqVec4& dir, float /*length*/, collTriangle& t, float* dist)
{
    const zqVec4 n = collTriangleNormal(t);
    const float k = dot(n, dir);
    if (k == 0.0f)
        return 0;
    const float d = (dot(n, t.a) - dot(n, p)) / k;
    const zqVec4 x = add(p, scale(dir, d));
    for (int i = 0; i < 3; ++i) {
        const float lo = std::min({axis(t.a, i), axis(t.b, i), axis(t.c, i)});
        const float hi = std::max({axis(t.a, i), axis(t.b, i), axis(t.c, i)});
        if (axis(x, i) < lo || axis(x, i) > hi)
            return 0;
    }
    // Inside when X lies on the inner side of all three edges; two edges
    // alone let points past the third edge through.
    const zqVec4* corner[3] = {&t.a, &t.b, &t.c};
    float sign = 0.0f;
    for (int e = 0; e < 3; ++e) {
        const zqVec4& from = *corner[e];
        const zqVec4& to = *corner[(e + 1) % 3];
        const float side = dot(cross(sub(to, from), sub(x, from)), n);
        if (side == 0.0f)
            continue;  // on the edge's line
        // The first non-zero side sets the sign the others must match, so either winding order
        // works.
        if (sign == 0.0f)
            sign = side;
        else if ((side > 0.0f) != (sign > 0.0f))
            return 0;
    }
    *dist = d;
    return 1;
}

std::int32_t collSweepSphere(const collSweep& s, const collSphere& q, float* s0, float* s1)
{
    // v spans the whole sweep, so the roots are fractions of it. Starting 10 from the centre and
    // heading at it with length 20 and radius 2 gives a = 400, b = -200, c = 96, and roots 0.4 and
    // 0.6.
    const zqVec4 d = sub(s.start, q.centre);
    const zqVec4 v = scale(s.dir, s.length);
    return roots(dot(v, v), dot(d, v), dot(d, d) - q.radius * q.radius, s0, s1);
}

std::int32_t collSweepEdge(const collSweep& s, const collEdge& e, float* s0, float* s1)
{
    const zqVec4 d = sub(s.start, e.start);
    const zqVec4 v = scale(s.dir, s.length);
    // Only the parts across the edge's line count.
    const zqVec4 dp = sub(d, scale(e.dir, dot(d, e.dir)));
    const zqVec4 vp = sub(v, scale(e.dir, dot(v, e.dir)));
    float r[2];
    const std::int32_t n = roots(dot(vp, vp), dot(dp, vp), dot(dp, dp) - e.radius * e.radius, &r[0], &r[1]);
    float* out[2] = {s0, s1};
    std::int32_t kept = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        // Kept roots are packed from the front: if only the second projects onto the edge, it goes
        // to s0.
        const float along = dot(add(d, scale(v, r[i])), e.dir);
        if (along >= 0.0f && along <= e.length)
            *out[kept++] = r[i];
    }
    if (kept == 1)
        *s1 = *s0;
    return kept;
}

std::int32_t collSweepTriangle(const collSweep& s, collTriangle& t, float* fraction)
{
    // The plane distance is divided by the length below, so a sphere that does not move has to
    // leave here.
    if (s.length == 0.0f)
        return 0;
    const zqVec4 end = add(s.start, scale(s.dir, s.length));
    for (int i = 0; i < 3; ++i) {
        const float lo = std::min({axis(t.a, i), axis(t.b, i), axis(t.c, i)});
        const float hi = std::max({axis(t.a, i), axis(t.b, i), axis(t.c, i)});
        const float from = std::min(axis(s.start, i), axis(end, i)) - s.radius;
        const float to = std::max(axis(s.start, i), axis(end, i)) + s.radius;
        if (to < lo || from > hi)
            return 0;
    }
    float best = 1.0f;
    const zqVec4 n = collTriangleNormal(t);
    for (float side : {1.0f, -1.0f}) {
        // A copy is shifted, so the corner and edge tests below still see the triangle in its own
        // place.
        collTriangle moved = t;
        const zqVec4 off = scale(n, side * s.radius);
        moved.a = add(t.a, off);
        moved.b = add(t.b, off);
        moved.c = add(t.c, off);
        float dist = 0.0f;
        if (collSegmentTriangle(s.start, s.dir, s.length, moved, &dist) != 0)
            keep(dist / s.length, best);
    }
    for (const zqVec4* c : {&t.a, &t.b, &t.c}) {
        float r0 = 0.0f, r1 = 0.0f;
        const collSphere q{*c, s.radius};
        if (collSweepSphere(s, q, &r0, &r1) != 0) {
            keep(r0, best);
            keep(r1, best);
        }
    }
    const zqVec4* from[3] = {&t.a, &t.b, &t.c};
    for (int e = 0; e < 3; ++e) {
        const zqVec4 span = sub(*from[(e + 1) % 3], *from[e]);
        const float len = std::sqrt(dot(span, span));
        // An edge of no length has no direction to normalise; its ends are already covered by the
        // corner spheres.
        if (len == 0.0f)
            continue;
        const collEdge edge{*from[e], scale(span, 1.0f / len), len, s.radius};
        float r0 = 0.0f, r1 = 0.0f;
        const std::int32_t k = collSweepEdge(s, edge, &r0, &r1);
        if (k >= 1)
            keep(r0, best);
        if (k == 2)
            keep(r1, best);
    }
    if (best >= 1.0f)
        return 0;
    *fraction = best;
    return 1;
}
