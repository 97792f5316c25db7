// The collision set of the pitch surroundings.
#include "prg/draw/st/stCollision.h"

#include <cmath>
#include <utility>

#include "prg/draw/st/stPackView.h"

namespace {

// Tests the ball's movement as a segment against lists of quads and reports the hit and the
// bounce. Lists are stored through setList, which grows them by the ball radius, so the tests can
// treat the ball as a point. collide loads the work fields, picks four of the eight lists by the
// signs of the position and walks them with hitList, which tries hitTriangle on the halves of a
// quad. Results pass through member fields, so one set must not run two tests at the same time.
stCollisionSet* gInstalled = nullptr;

float dot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void cross(const float* a, const float* b, float* out)
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

// A zero vector stays zero.
void normalise(const float* v, float* out)
{
    const float len = std::sqrt(dot(v, v));
    for (int i = 0; i < 3; ++i)
        out[i] = len > 0.0f ? v[i] / len : 0.0f;
}

// Pushes corners a and b apart along the side from a to b.
void stretchSide(float* a, float* b, float by)
{
    // The side is measured before either corner moves, so both go by the same amount: a 1 m side
    // stretched by 0.109375 ends 1.21875 m long. A side of no length stays as it is.
    const float side[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    float u[3];
    normalise(side, u);
    for (int i = 0; i < 3; ++i) {
        b[i] += u[i] * by;
        a[i] -= u[i] * by;
    }
}

// A rectangle from corner 0 along two edges; corner 3 is opposite corner 0.
stQuad rectangle(const float origin[3], const float edgeA[3], const float edgeB[3], float nx, float ny, float nz)
{
    // The normal is taken as given and must have unit length, because inflate and the reflection
    // use it unscaled.
    stQuad q;
    for (int i = 0; i < 3; ++i) {
        q.corner[0][i] = origin[i];
        q.corner[1][i] = origin[i] + edgeA[i];
        q.corner[2][i] = origin[i] + edgeB[i];
        q.corner[3][i] = origin[i] + edgeA[i] + edgeB[i];
    }
    q.normal[0] = nx;
    q.normal[1] = ny;
    q.normal[2] = nz;
    return q;
}

// A wall across x (at x = x0) from z0 to z1, or across z (at z = z0) from
// x0 to x1, from the ground to height h.
stQuad wallAtX(float x, float z0, float z1, float h, float nx)
{
    const float o[3] = {x, 0.0f, z0};
    const float up[3] = {0.0f, h, 0.0f};
    const float along[3] = {0.0f, 0.0f, z1 - z0};
    return rectangle(o, up, along, nx, 0.0f, 0.0f);
}

stQuad wallAtZ(float z, float x0, float x1, float h, float nz)
{
    const float o[3] = {x0, 0.0f, z};
    const float up[3] = {0.0f, h, 0.0f};
    const float along[3] = {x1 - x0, 0.0f, 0.0f};
    return rectangle(o, up, along, 0.0f, 0.0f, nz);
}

}  // namespace

void stCollisionSet::inflate(std::vector<stQuad>& quads)
{
    const float r = kBallRadius;
    for (stQuad& q : quads) {
        stretchSide(q.corner[0], q.corner[1], r);
        stretchSide(q.corner[2], q.corner[3], r);
        stretchSide(q.corner[0], q.corner[2], r);
        stretchSide(q.corner[1], q.corner[3], r);
        // The face moves out by the radius: a board at x = -57 facing +x is tested at x =
        // -56.890625, where the ball's centre is when the ball touches it.
        for (auto& c : q.corner)
            for (int i = 0; i < 3; ++i)
                c[i] += q.normal[i] * r;
    }
}

void stCollisionSet::setList(int index, std::vector<stQuad> quads)
{
    if (index < 0 || index >= kLists)
        return;
    // Quads taken back from list() and stored again would grow a second time.
    inflate(quads);
    lists_[index] = std::move(quads);
}

void stCollisionSet::setBoundary(int index, std::vector<stQuad> quads, float halfLength, float halfWidth)
{
    if (index < 4 || index >= kLists)
        return;
    // 4 at -halfLength in x, 5 at +halfWidth in z, 6 at -halfWidth, 7 at
    // +halfLength.
    const float dx = index == 4 ? -halfLength : index == 7 ? halfLength : 0.0f;
    const float dz = index == 5 ? halfWidth : index == 6 ? -halfWidth : 0.0f;
    for (stQuad& q : quads)
        for (auto& c : q.corner) {
            c[0] += dx;
            c[2] += dz;
        }
    setList(index, std::move(quads));
}

bool stCollisionSet::hitTriangle(const float* a, const float* b, const float* c)
{
    const float e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float e2[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    float p[3];
    cross(movement, e2, p);
    // Zero for a movement parallel to the triangle and for no movement at all. The sign follows
    // the winding, which differs between the two triangles of a quad, so only the size is tested
    // here; hitList decides the facing.
    const float det = dot(e1, p);
    if (std::fabs(det) < 0.00001f)
        return false;  // the movement runs along the triangle
    const float inv = 1.0f / det;
    const float s[3] = {position[0] - a[0], position[1] - a[1], position[2] - a[2]};
    const float u = dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f)
        return false;
    float q[3];
    cross(s, e1, q);
    // u and v are the shares of e1 and e2 at the meeting point; u + v above 1 lies beyond the side
    // from b to c, the diagonal both triangles of a quad share.
    const float v = dot(movement, q) * inv;
    if (v < 0.0f || u + v > 1.0f)
        return false;
    // t runs from 0 to 1 along the movement, both ends included: a movement
    // that ends exactly on the face hits it, whatever the last bit of the
    // division says.
    constexpr float kEnds = 0.00001f;
    const float t = dot(e2, q) * inv;
    if (t < -kEnds || t > 1.0f + kEnds)
        return false;
    // On grown quads this is the ball's centre at contact, not the point it touches. A miss
    // returns earlier and keeps the last hit point.
    for (int i = 0; i < 3; ++i)
        hitPoint[i] = a[i] + u * e1[i] + v * e2[i];
    return true;
}

bool stCollisionSet::hitList(const std::vector<stQuad>& quads)
{
    for (const stQuad& q : quads) {
        const float dn = dot(direction, q.normal);
        if (dn > 0.0f)
            continue;  // moving away from its face
        if (hitTriangle(q.corner[0], q.corner[1], q.corner[2]) || hitTriangle(q.corner[3], q.corner[1], q.corner[2])) {
            // Direction (-0.6, 0, 0.8) against normal (1, 0, 0) gives dn = -0.6 and reflects to
            // (0.6, 0, 0.8).
            for (int i = 0; i < 3; ++i)
                reflected[i] = direction[i] - 2.0f * dn * q.normal[i];
            return true;
        }
    }
    return false;
}

std::int32_t stCollisionSet::collide(const float mv[3], const float at[3], float hitOut[3], float reflectedOut[3])
{
    if (mv == nullptr || at == nullptr)
        return 0;
    for (int i = 0; i < 3; ++i) {
        position[i] = at[i];
        movement[i] = mv[i];
    }
    normalise(movement, direction);
    // Zero counts as the positive side. A ball at x = -50, z = 10 tries lists 4, 5, 0 and 1 in
    // that order, and the first list with a hit ends the search, so a board is reported before the
    // stand behind it.
    const int boundaryX = position[0] < 0.0f ? 4 : 7;
    const int surfaceX = position[0] < 0.0f ? 0 : 3;
    const int boundaryZ = position[2] < 0.0f ? 6 : 5;
    const int surfaceZ = position[2] < 0.0f ? 2 : 1;
    const int order[4] = {boundaryX, boundaryZ, surfaceX, surfaceZ};
    for (int k = 0; k < 4; ++k) {
        if (!hitList(lists_[order[k]]))
            continue;
        for (int i = 0; i < 3; ++i) {
            if (hitOut != nullptr)
                hitOut[i] = hitPoint[i];
            if (reflectedOut != nullptr)
                reflectedOut[i] = reflected[i];
        }
        return order[k] >= 4 ? 1 : 2;
    }
    return 0;
}

void stCollisionSet::buildDefault(stCollisionSet* set, float halfLength, float halfWidth)
{
    if (set == nullptr)
        return;
    // The boards, given around the origin and moved out by the half sizes,
    // each facing the pitch.
    set->setBoundary(4, {wallAtX(0.0f, -halfWidth, halfWidth, kBoardHeight, 1.0f)}, halfLength, halfWidth);
    set->setBoundary(7, {wallAtX(0.0f, -halfWidth, halfWidth, kBoardHeight, -1.0f)}, halfLength, halfWidth);
    set->setBoundary(5, {wallAtZ(0.0f, -halfLength, halfLength, kBoardHeight, -1.0f)}, halfLength, halfWidth);
    set->setBoundary(6, {wallAtZ(0.0f, -halfLength, halfLength, kBoardHeight, 1.0f)}, halfLength, halfWidth);
    // The stand fronts behind them close the surroundings.
    const float sx = halfLength + kStandGap, sz = halfWidth + kStandGap;
    // These are given in place, as setList does not move them: half sizes 57 and 38 put the fronts
    // at 62 in x and 43 in z.
    set->setList(0, {wallAtX(-sx, -sz, sz, kStandHeight, 1.0f)});
    set->setList(3, {wallAtX(sx, -sz, sz, kStandHeight, -1.0f)});
    set->setList(2, {wallAtZ(-sz, -sx, sx, kStandHeight, 1.0f)});
    set->setList(1, {wallAtZ(sz, -sx, sx, kStandHeight, -1.0f)});
}

stCollisionSet* stCollisionSet::current() { return gInstalled; }

// Only the pointer is kept, so the set must outlive its installation; install null or another set
// before destroying it.
void stCollisionSet::install(stCollisionSet* set) { gInstalled = set; }

stCollisionSet& stCollisionSet::fallback()
{
    static stCollisionSet set = [] {
        stCollisionSet s;
        buildDefault(&s, kHalfLength, kHalfWidth);
        return s;
    }();
    return set;
}

bool stQuadListRead(const std::uint8_t* block, std::size_t size, std::vector<stQuad>* out)
{
    if (out == nullptr)
        return false;
    out->clear();
    if (block == nullptr || size < 4)
        return false;
    const std::uint32_t count = stRead32(block);
    // The product is taken in 64 bits: a count of 71582789 times 60 would wrap to 44 in 32 bits
    // and pass. Checking before the vector is sized also keeps a bad count from asking for a huge
    // allocation.
    if (std::uint64_t(count) * kStQuadSize > size - 4)
        return false;
    std::vector<stQuad> quads(count);
    const std::uint8_t* p = block + 4;
    for (stQuad& q : quads) {
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < 3; ++i)
                q.corner[k][i] = stReadFloat(p + 12 * k + 4 * i);
        for (int i = 0; i < 3; ++i)
            q.normal[i] = stReadFloat(p + 48 + 4 * i);
        // The quads are still local here, so one bad value leaves the caller's list empty, never
        // half filled.
        for (const auto& c : q.corner)
            for (float v : c)
                if (!std::isfinite(v))
                    return false;
        for (float v : q.normal)
            if (!std::isfinite(v))
                return false;
        p += kStQuadSize;
    }
    *out = std::move(quads);
    return true;
}
