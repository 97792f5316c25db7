#pragma once
// The game system layer's own quaternion, matrix and vector helpers (kept
// apart from the engine's), the 16-bit angle of a vector that the match code
// uses, and a few integer helpers.
#include <cstddef>
#include <cstdint>

#include "zq/zqMath.h"

// Rotation matrix (row vectors) of a unit quaternion; row 3 is (0, 0, 0, 1).
// Inline, with the turn below: the bones ask for them thousands of times a
// frame, and a caller that needs only some of the entries gets only those.
inline void sysQuaternionToMatrix(const zqQuaternion* q, zqMatrix* out)
{
    const float x = q->x, y = q->y, z = q->z, w = q->w;
    *out = {{{1.0f - 2.0f * y * y - 2.0f * z * z, 2.0f * x * y + 2.0f * z * w, 2.0f * x * z - 2.0f * y * w, 0.0f},
             {2.0f * x * y - 2.0f * z * w, 1.0f - 2.0f * x * x - 2.0f * z * z, 2.0f * y * z + 2.0f * x * w, 0.0f},
             {2.0f * x * z + 2.0f * y * w, 2.0f * y * z - 2.0f * x * w, 1.0f - 2.0f * x * x - 2.0f * y * y, 0.0f},
             {0.0f, 0.0f, 0.0f, 1.0f}}};
}
// Unit quaternion of the rotation part of m.
void sysMatrixToQuaternion(const zqMatrix* m, zqQuaternion* out);
// out = v turned by the matrix of q; out may be v.
inline void sysVec3RotateByQuaternion(const zqVec3* v, const zqQuaternion* q, zqVec3* out)
{
    zqMatrix m;
    sysQuaternionToMatrix(q, &m);
    const zqVec3 t = *v;
    *out = {t.x * m.m[0][0] + t.y * m.m[1][0] + t.z * m.m[2][0],
            t.x * m.m[0][1] + t.y * m.m[1][1] + t.z * m.m[2][1],
            t.x * m.m[0][2] + t.y * m.m[1][2] + t.z * m.m[2][2]};
}
// (axis sin(angle / 2), cos(angle / 2)); the axis is taken as it is.
void sysQuaternionFromAxisAngle(const zqVec3* axis, float angle, zqQuaternion* out);
// From `from` at t = 0 to `to` at t = 1 by the shorter arc; plain linear
// weights when the two are (nearly) parallel. Not normalised.
void sysQuaternionSlerp(const zqQuaternion* from, const zqQuaternion* to, zqQuaternion* out, float t);
// slerp(slerp(a, b, t), slerp(c, d, t), 2t(1 - t)), through the library slerp.
void sysQuaternionSquad(zqQuaternion* out, const zqQuaternion* a, const zqQuaternion* b,
                        const zqQuaternion* c, const zqQuaternion* d, float t);
// The rotation that turns unit vector a onto unit vector b.
void sysQuaternionBetween(const zqVec3* a, const zqVec3* b, zqQuaternion* out);

void sysVec3Scale(const zqVec3* v, float s, zqVec3* out);
float sysVec3Dot(const zqVec3* a, const zqVec3* b);
float sysQuaternionDot(const zqQuaternion* a, const zqQuaternion* b);

// The matrix library's quaternion normalisation (a zero quaternion stays
// zero) and its slerp (shorter arc, linear weights when 1 - |dot| is at most
// 0.001). Both answer out; out may be an input.
zqQuaternion* sysQuaternionNormalize(zqQuaternion* out, const zqQuaternion* q);
zqQuaternion* sysQuaternionSlerpLibrary(zqQuaternion* out, const zqQuaternion* a,
                                        const zqQuaternion* b, float t);

// atan2(y, x) for a caller that keeps the answer as a float (or works out
// a float from it): within 1e-12 of std::atan2, and rounding to exactly the
// float std::atan2's answer rounds to, so that an angle kept from it is
// std::atan2's own. Cheaper than std::atan2, which it asks only where a
// float rounding step lies close to the answer, or for a zero or non-finite
// part.
double sysAtan2ForFloat(double y, double x);

// The 16-bit angle (65536 to a turn) of the vector from the a axis towards
// the b axis.
std::uint16_t gameAngleOfVector(std::int32_t a, std::int32_t b);
// The same angle from the radians atan2(b, a) gave.
inline std::uint16_t gameAngleOfRadians(double radians)
{
    constexpr double kTurn = 6.2831854820251465;  // 2 pi as a float, widened
    float r = static_cast<float>(radians);
    if (r < 0.0f)
        r = static_cast<float>(static_cast<double>(r) + kTurn);
    // Truncated toward zero and cut to 16 bits; the value lies in [0, 65536].
    const auto whole = static_cast<std::int64_t>(static_cast<double>(r) * 65536.0 / kTurn);
    return static_cast<std::uint16_t>(whole);
}

// (a + b - 1) & -b for a power of two b.
constexpr std::uint32_t sysAlignUp(std::uint32_t a, std::uint32_t b) { return (a + b - 1u) & (0u - b); }
constexpr std::uint32_t sysAlign4(std::uint32_t a) { return (a + 3u) & ~3u; }
constexpr std::uint32_t sysByteSwap32(std::uint32_t a)
{
    return (a >> 24) | ((a >> 8) & 0xFF00u) | ((a << 8) & 0xFF0000u) | (a << 24);
}

// True when the block holds at least a word and its first little-endian word
// is one of the data version stamps 0x20051125, 0x20060105, 0x20060515.
bool sysDataVersionValid(const void* block, std::size_t size);
