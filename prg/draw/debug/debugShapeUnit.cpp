/*
 * Builds the debug shape actors and ends them at their first permitted draw. The line and the
 * sphere go straight to debugShapeUnitEnd, while the cylinder first computes its outline into a
 * local list. A unit that may not end yet stays alive and tries again at its next draw.
 */
#include "prg/draw/debug/debugShapeUnit.h"

#include "zq/zqNode.h"

namespace {

// Treats v as a row vector, so the matrix keeps its translation in row 3 and w = 1 applies it.
zqVec4 transform(const zqVec4& v, const zqMatrix& m)
{
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + v.w * m.m[3][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + v.w * m.m[3][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + v.w * m.m[3][2],
            v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + v.w * m.m[3][3]};
}

}  // namespace

void debugShapeUnitEnd(sysActor* unit)
{
    // A unit without kAskBeforeEnd ends at once. With it, a message hold keeps the unit without
    // asking, and otherwise onMessage must agree.
    if ((unit->flags & zqNode::kAskBeforeEnd) != 0) {
        if ((unit->flags & zqNode::kMessageHold) != 0)
            return;
        if (!unit->onMessage(zqNode::kEndRequest, nullptr))
            return;
    }
    zqNode::terminate(unit);
}

lineUnit::lineUnit(const zqVec4& s, const zqVec4& e, std::uint8_t f)
    : name("lineUnit"), start(s), end(e), flag(f)
{
}

sphereUnit::sphereUnit(const zqVec4& c, float r, std::uint8_t f)
    : name("sphereUnit"), centre(c), radius(r), flag(f)
{
}

cylinderUnit::cylinderUnit(const zqMatrix& m, float r, float h, std::uint32_t v, float s)
    : name("cylinderUnit"), matrix(m), radius(r), halfLength(h), value(v), topScale(s)
{
}

void cylinderUnit::outline(std::vector<zqVec4>* points) const
{
    // Cleared before the test, so a count of zero or less gives an empty list and not old points.
    points->clear();
    if (segments <= 0)
        return;
    constexpr float kPi = 3.14159265f;
    const float n = static_cast<float>(segments);
    // Each segment adds four points, 32 for the default 8. Neighbours repeat their shared edge;
    // the first, k = 7, spans 0.75 pi to pi.
    for (std::int32_t k = segments - 1; k >= 0; --k) {
        const float a1 = static_cast<float>(k) * 2.0f * kPi / n - kPi;
        const float a2 = static_cast<float>(k + 1) * 2.0f * kPi / n - kPi;
        const float r = radius;
        // Only the ring at +halfLength is scaled, so a topScale of 0 makes a cone.
        const float rs = radius * topScale;
        for (float a : {a1, a2})
            points->push_back(transform({-halfLength, zqCosf(a) * r, zqSinf(a) * r, 1.0f}, matrix));
        for (float a : {a1, a2})
            points->push_back(transform({halfLength, zqCosf(a) * rs, zqSinf(a) * rs, 1.0f}, matrix));
    }
}

void cylinderUnit::draw()
{
    // Worked out and dropped: this game draws no debug shapes.
    std::vector<zqVec4> points;
    outline(&points);
    debugShapeUnitEnd(this);
}
