#include "prg/system/utility/sysMath.h"

#include <cmath>

namespace {

float sinOf(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }
float cosOf(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }
float acosOf(float a) { return static_cast<float>(std::acos(static_cast<double>(a))); }
float sqrtOf(float a) { return static_cast<float>(std::sqrt(static_cast<double>(a))); }

zqQuaternion weighted(const zqQuaternion& a, float ka, const zqQuaternion& b, float kb)
{
    return {a.x * ka + b.x * kb, a.y * ka + b.y * kb, a.z * ka + b.z * kb, a.w * ka + b.w * kb};
}

}  // namespace

void sysMatrixToQuaternion(const zqMatrix* mat, zqQuaternion* out)
{
    const float(&m)[4][4] = mat->m;
    const float trace = m[0][0] + m[1][1] + m[2][2];
    zqQuaternion q;
    if (trace > 0.0f) {
        const float s = sqrtOf(trace + 1.0f);
        const float r = 0.5f / s;
        q.w = s * 0.5f;
        q.x = (m[1][2] - m[2][1]) * r;
        q.y = (m[2][0] - m[0][2]) * r;
        q.z = (m[0][1] - m[1][0]) * r;
    } else if (m[1][1] < m[0][0] && m[0][0] > m[2][2]) {
        float s = sqrtOf(m[0][0] - m[1][1] - m[2][2] + 1.0f);
        q.x = s * 0.5f;
        if (s != 0.0f)
            s = 0.5f / s;
        q.y = (m[0][1] + m[1][0]) * s;
        q.z = (m[0][2] + m[2][0]) * s;
        q.w = (m[1][2] - m[2][1]) * s;
    } else if (m[1][1] > m[2][2]) {
        float s = sqrtOf(m[1][1] - m[0][0] - m[2][2] + 1.0f);
        q.y = s * 0.5f;
        if (s != 0.0f)
            s = 0.5f / s;
        q.x = (m[0][1] + m[1][0]) * s;
        q.z = (m[1][2] + m[2][1]) * s;
        q.w = (m[2][0] - m[0][2]) * s;
    } else {
        float s = sqrtOf(m[2][2] - m[0][0] - m[1][1] + 1.0f);
        q.z = s * 0.5f;
        if (s != 0.0f)
            s = 0.5f / s;
        q.x = (m[0][2] + m[2][0]) * s;
        q.y = (m[1][2] + m[2][1]) * s;
        q.w = (m[0][1] - m[1][0]) * s;
    }
    *out = q;
}

void sysQuaternionFromAxisAngle(const zqVec3* axis, float angle, zqQuaternion* out)
{
    const float half = angle * 0.5f;
    const float s = sinOf(half);
    *out = {axis->x * s, axis->y * s, axis->z * s, cosOf(half)};
}

void sysQuaternionSlerp(const zqQuaternion* from, const zqQuaternion* to, zqQuaternion* out, float t)
{
    const zqQuaternion a = *from, b = *to;
    const float c = sysQuaternionDot(&a, &b);
    const float ac = std::fabs(c);
    float k0 = 1.0f - t;
    float k1 = t;
    if (1.0f - ac > 0.00001f) {
        const float theta = acosOf(ac);
        const float st = sinOf(theta);
        k0 = sinOf((1.0f - t) * theta) / st;
        k1 = sinOf(t * theta) / st;
    }
    if (c < 0.0f)
        k1 = -k1;
    *out = weighted(a, k0, b, k1);
}

zqQuaternion* sysQuaternionSlerpLibrary(zqQuaternion* out, const zqQuaternion* a,
                                        const zqQuaternion* b, float t)
{
    const zqQuaternion p = *a, q = *b;
    float sign = 1.0f;
    float d = sysQuaternionDot(&p, &q);
    if (d < 0.0f) {
        sign = -1.0f;
        d = -d;
    }
    float k0 = 1.0f - t;
    float k1 = t;
    if (1.0f - d > 0.001f) {
        const float theta = acosOf(d);
        const float st = sinOf(theta);
        k0 = sinOf(theta * k0) / st;
        k1 = sinOf(theta * k1) / st;
    }
    *out = weighted(p, k0, q, sign * k1);
    return out;
}

zqQuaternion* sysQuaternionNormalize(zqQuaternion* out, const zqQuaternion* q)
{
    const zqQuaternion t = *q;
    const float len = sqrtOf(sysQuaternionDot(&t, &t));
    if (len == 0.0f) {
        *out = {0.0f, 0.0f, 0.0f, 0.0f};
        return out;
    }
    *out = {t.x / len, t.y / len, t.z / len, t.w / len};
    return out;
}

void sysQuaternionSquad(zqQuaternion* out, const zqQuaternion* a, const zqQuaternion* b,
                        const zqQuaternion* c, const zqQuaternion* d, float t)
{
    zqQuaternion p, q;
    sysQuaternionSlerpLibrary(&p, a, b, t);
    sysQuaternionSlerpLibrary(&q, c, d, t);
    sysQuaternionSlerpLibrary(out, &p, &q, 2.0f * t * (1.0f - t));
}

void sysQuaternionBetween(const zqVec3* a, const zqVec3* b, zqQuaternion* out)
{
    const zqVec3 u = *a, v = *b;
    const float d = sysVec3Dot(&u, &v);
    if (d < -0.99999f) {
        // Opposite vectors: a half turn about any axis across b.
        zqVec3 axis{0.0f, v.z, -v.y};
        if (sysVec3Dot(&axis, &axis) < 9.9999994e-11f)
            axis = {-v.z, 0.0f, v.x};
        const float len = sqrtOf(sysVec3Dot(&axis, &axis));
        if (len != 0.0f)
            zqVec3DivScalar(&axis, len);
        *out = {axis.x, axis.y, axis.z, 0.0f};
        return;
    }
    // The axis is a x b, so that the quaternion's matrix carries a onto b.
    const float s = sqrtOf(2.0f * (1.0f + d));
    zqVec3 axis;
    zqVec3Cross(&u, &v, &axis);
    sysVec3Scale(&axis, 1.0f / s, &axis);
    *out = {axis.x, axis.y, axis.z, s * 0.5f};
}

void sysVec3Scale(const zqVec3* v, float s, zqVec3* out)
{
    *out = {v->x * s, v->y * s, v->z * s};
}

float sysVec3Dot(const zqVec3* a, const zqVec3* b) { return a->x * b->x + a->y * b->y + a->z * b->z; }

float sysQuaternionDot(const zqQuaternion* a, const zqQuaternion* b)
{
    return a->x * b->x + a->y * b->y + a->z * b->z + a->w * b->w;
}

std::uint16_t gameAngleOfVector(std::int32_t a, std::int32_t b)
{
    return gameAngleOfRadians(std::atan2(static_cast<double>(b), static_cast<double>(a)));
}

bool sysDataVersionValid(const void* block, std::size_t size)
{
    if (!block || size < 4)
        return false;
    const auto* p = static_cast<const std::uint8_t*>(block);
    const std::uint32_t v = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) |
                            (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
    return v == 0x20051125u || v == 0x20060105u || v == 0x20060515u;
}
