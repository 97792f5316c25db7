/*
 * Converts menu layout positions and texture coordinates into vertex data. The position builders
 * share one path: decode or take the point, optionally blend toward the next key, rotate and
 * scale, add the translation, then map from a layout centred on the screen to screen units.
 * Positions go through a byte stride as four floats, whereas texture coordinates are written
 * separately into the vertex fields, so the two can be refreshed independently.
 */
#include "prg/mn/mnVertex.h"

#include <cmath>
#include <cstring>

namespace {

constexpr float kSixteenth = 0.0625f;

// The exact comparison is intended for untouched transforms: only zero rotation and unit scale
// skip the matrix. Translation plays no part in the test because the builders add it separately.
bool fastPath(const mnXform& t)
{
    return t.rotate[0] == 0.0f && t.rotate[1] == 0.0f && t.rotate[2] == 0.0f && t.scale[0] == 1.0f &&
           t.scale[1] == 1.0f && t.scale[2] == 1.0f;
}

struct Mat3 {
    float m[3][3];
};

Mat3 mul(const Mat3& a, const Mat3& b)
{
    Mat3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    return r;
}

// S x Rz x Ry x Rx, row-vector convention.
Mat3 matrixOf(const mnXform& t)
{
    // Scale acts first, along the unrotated axes, then the z, y and x rotations. With scale x 2
    // and a quarter turn about z, (1, 0, 0) becomes (2, 0, 0) and then (0, 2, 0).
    const float cx = std::cos(t.rotate[0]), sx = std::sin(t.rotate[0]);
    const float cy = std::cos(t.rotate[1]), sy = std::sin(t.rotate[1]);
    const float cz = std::cos(t.rotate[2]), sz = std::sin(t.rotate[2]);
    const Mat3 rz{{{cz, sz, 0.0f}, {-sz, cz, 0.0f}, {0.0f, 0.0f, 1.0f}}};
    const Mat3 ry{{{cy, 0.0f, -sy}, {0.0f, 1.0f, 0.0f}, {sy, 0.0f, cy}}};
    const Mat3 rx{{{1.0f, 0.0f, 0.0f}, {0.0f, cx, sx}, {0.0f, -sx, cx}}};
    const Mat3 s{{{t.scale[0], 0.0f, 0.0f}, {0.0f, t.scale[1], 0.0f}, {0.0f, 0.0f, t.scale[2]}}};
    return mul(s, mul(mul(rz, ry), rx));
}

void apply(const Mat3& m, float p[3])
{
    // The inputs are copied first because p is overwritten while the later components still need
    // the old values.
    const float x = p[0], y = p[1], z = p[2];
    p[0] = x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0];
    p[1] = x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1];
    p[2] = x * m.m[0][2] + y * m.m[1][2] + z * m.m[2][2];
}

void write(void* out, std::size_t stride, std::size_t i, const float v[4])
{
    // Exactly four floats are written per vertex, so whatever else lies within the stride keeps
    // its contents.
    std::memcpy(static_cast<std::uint8_t*>(out) + i * stride, v, 16);
}

enum class Mapping { Pixel, Plane, Depth };

void build(const mnPos* cur, const mnPos* next, float t, std::size_t n, const mnXform& xf, const mnScreen& s,
           void* out, std::size_t stride, Mapping mapping, bool matrix)
{
    // With matrix false, as for pixel mapping, rotation and scale are ignored even when set, but
    // the translation below still applies.
    const bool fast = !matrix || fastPath(xf);
    const Mat3 m = fast ? Mat3{} : matrixOf(xf);
    for (std::size_t i = 0; i < n; ++i) {
        // Stored x and y are in sixteenths of a layout unit, so 168 means 10.5; depth is used
        // unscaled.
        float p[3] = {float(cur[i].x) * kSixteenth, float(cur[i].y) * kSixteenth, float(cur[i].depth)};
        // A null next means no blending. Depth is blended only for depth mapping; the other
        // mappings keep the current key's depth, which can still affect x and y through a
        // rotation.
        if (next != nullptr) {
            const float nx = float(next[i].x) * kSixteenth, ny = float(next[i].y) * kSixteenth;
            p[0] = p[0] + t * (nx - p[0]);
            p[1] = p[1] + t * (ny - p[1]);
            if (mapping == Mapping::Depth)
                p[2] = p[2] + t * (float(next[i].depth) - p[2]);
        }
        if (!fast)
            apply(m, p);
        p[0] += xf.translate[0];
        p[1] += xf.translate[1];
        p[2] += xf.translate[2];
        float v[4];
        if (mapping == Mapping::Pixel)
            mnMapPixel(s, p[0], p[1], v);
        else if (mapping == Mapping::Plane)
            mnMapPlane(s, p[0], p[1], v);
        else
            mnMapDepth(s, p[0], p[1], p[2], v);
        write(out, stride, i, v);
    }
}

}  // namespace

void mnMapPixel(const mnScreen& s, float x, float y, float out[4])
{
    // Layout (0, 0) lands at the middle of the screen, here shifted back by half a pixel. With sx
    // 1 and X 1280, x = 10 gives 649.5, where the plane mapping gives 650.
    out[0] = s.sx * x + float(s.X >> 1) - 0.5f;
    out[1] = s.sy * y + float(s.Y >> 1) - 0.5f;
    out[2] = 0.0f;
    out[3] = 1.0f;
}

void mnMapPlane(const mnScreen& s, float x, float y, float out[4])
{
    out[0] = s.sx * x + float(s.X >> 1);
    out[1] = s.sy * y + float(s.Y >> 1);
    out[2] = 0.0f;
    out[3] = 1.0f;
}

void mnMapDepth(const mnScreen& s, float x, float y, float depth, float out[4])
{
    mnMapPlane(s, x, y, out);
    // Depth changes only the fourth component: 0 gives 1 and 8000 gives 1.5. The mapped x and y
    // are not multiplied by it.
    out[3] = depth / 16000.0f + 1.0f;
}

// Applies rotation and scale only; the translation is left out, unlike in the builders.
void mnTransform(const mnXform& t, float p[3])
{
    if (fastPath(t))
        return;
    apply(matrixOf(t), p);
}

void mnBuildPixel(const mnPos* cur, const mnPos* next, float t, std::size_t n, const mnXform& x, const mnScreen& s,
                  void* out, std::size_t stride)
{
    build(cur, next, t, n, x, s, out, stride, Mapping::Pixel, false);
}

void mnBuildPlane(const mnPos* cur, const mnPos* next, float t, std::size_t n, const mnXform& x, const mnScreen& s,
                  void* out, std::size_t stride)
{
    build(cur, next, t, n, x, s, out, stride, Mapping::Plane, true);
}

void mnBuildDepth(const mnPos* cur, const mnPos* next, float t, std::size_t n, const mnXform& x, const mnScreen& s,
                  void* out, std::size_t stride)
{
    build(cur, next, t, n, x, s, out, stride, Mapping::Depth, true);
}

// Points are already floats in layout units, so there is no sixteenth scaling or blending. The
// input z matters only through the rotation, and each point's fourth float is ignored.
void mnBuildVector(const float (*points)[4], std::size_t n, const mnXform& xf, const mnScreen& s, void* out,
                   std::size_t stride)
{
    const bool fast = fastPath(xf);
    const Mat3 m = fast ? Mat3{} : matrixOf(xf);
    for (std::size_t i = 0; i < n; ++i) {
        float p[3] = {points[i][0], points[i][1], points[i][2]};
        if (!fast)
            apply(m, p);
        float v[4];
        mnMapPlane(s, p[0] + xf.translate[0], p[1] + xf.translate[1], v);
        write(out, stride, i, v);
    }
}

void mnBuildQuad(const float (&points)[4][4], const mnXform& x, const mnScreen& s, void* out, std::size_t stride)
{
    mnBuildVector(points, 4, x, s, out, stride);
}

void mnBuildUv(const mnUv* cur, const mnUv* next, float t, std::size_t n, mnVertex* out)
{
    // Texture coordinates are fixed point with 4096 as 1.0, so 2048 gives 0.5. Blending toward
    // 4096 with t 0.5 then gives 0.75. Only u and v of each vertex are touched.
    constexpr float k = 1.0f / 4096.0f;
    for (std::size_t i = 0; i < n; ++i) {
        float u = float(cur[i].u) * k, v = float(cur[i].v) * k;
        if (next != nullptr) {
            u = u + t * (float(next[i].u) * k - u);
            v = v + t * (float(next[i].v) * k - v);
        }
        out[i].u = u;
        out[i].v = v;
    }
}
