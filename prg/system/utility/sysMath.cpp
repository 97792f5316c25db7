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
    // At either end the weights are known without the library: theta lies
    // in (0, pi/2] there, so sin(theta) / sin(theta) is exactly 1 and
    // sin(0) / sin(theta) exactly +0, the weights the formula gives. A
    // finished blend asks for t = 0 on every frame.
    if (1.0f - ac > 0.00001f && t != 0.0f && t != 1.0f) {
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

namespace {

// atan(k / 64) for k = 0..64, as the C library gives it.
constexpr double kAtanSteps[65] = {
    0x0p+0, 0x1.fff555bbb729bp-7, 0x1.ffd55bba97625p-6, 0x1.7fb818430da2ap-5,
    0x1.ff55bb72cfdeap-5, 0x1.3f59f0e7c559dp-4, 0x1.7ee182602f10fp-4, 0x1.be39ebe6f07c3p-4,
    0x1.fd5ba9aac2f6ep-4, 0x1.1e1fafb043727p-3, 0x1.3d6eee8c6626cp-3, 0x1.5c9811e3ec26ap-3,
    0x1.7b97b4bce5b02p-3, 0x1.9a6a8e96c8626p-3, 0x1.b90d7529260a2p-3, 0x1.d77d5df205736p-3,
    0x1.f5b75f92c80ddp-3, 0x1.09dc597d86362p-2, 0x1.18bf5a30bf178p-2, 0x1.278372057ef46p-2,
    0x1.362773707ebccp-2, 0x1.44aa436c2af0ap-2, 0x1.530ad9951cd4ap-2, 0x1.614840309cfe2p-2,
    0x1.6f61941e4def1p-2, 0x1.7d5604b63b3f7p-2, 0x1.8b24d394a1b25p-2, 0x1.98cd5454d6b18p-2,
    0x1.a64eec3cc23fdp-2, 0x1.b3a911da65c6cp-2, 0x1.c0db4c94ec9fp-2, 0x1.cde53432c1351p-2,
    0x1.dac670561bb4fp-2, 0x1.e77eb7f175a34p-2, 0x1.f40dd0b541418p-2, 0x1.0039c73c1a40cp-1,
    0x1.0657e94db30dp-1, 0x1.0c6145b5b43dap-1, 0x1.1255d9bfbd2a9p-1, 0x1.1835a88be7c13p-1,
    0x1.1e00babdefeb4p-1, 0x1.23b71e2cc9e6ap-1, 0x1.2958e59308e31p-1, 0x1.2ee628406cbcap-1,
    0x1.345f01cce37bbp-1, 0x1.39c391cd4171ap-1, 0x1.3f13fb89e96f4p-1, 0x1.445065b795b56p-1,
    0x1.4978fa3269ee1p-1, 0x1.4e8de5bb6ec04p-1, 0x1.538f57b89061fp-1, 0x1.587d81f732fbbp-1,
    0x1.5d58987169b18p-1, 0x1.6220d115d7b8ep-1, 0x1.66d663923e087p-1, 0x1.6b798920b3d99p-1,
    0x1.700a7c5784634p-1, 0x1.748978fba8e0fp-1, 0x1.78f6bbd5d315ep-1, 0x1.7d528289fa093p-1,
    0x1.819d0b7158a4dp-1, 0x1.85d69576cc2c5p-1, 0x1.89ff5ff57f1f8p-1, 0x1.8e17aa99cc05ep-1,
    0x1.921fb54442d18p-1
};

}  // namespace

double sysAtan2ForFloat(double y, double x)
{
    // Zeros (and their signs) and non-finite parts are std::atan2's to answer.
    if (!(y != 0.0 && x != 0.0 && std::isfinite(y) && std::isfinite(x)))
        return std::atan2(y, x);
    // The ratio t of the shorter part to the longer one in [0, 1], the
    // nearest step c = k / 64 to it and atan(t) = atan(c) + atan(u) with
    // u = (t - c) / (1 + t c), |u| <= 1/128, so that four terms of atan's
    // series leave less than 1e-20 out. t - c is exact, and the roundings
    // add up to a few units in the 16th digit: far inside the slack below.
    const double ax = std::fabs(x), ay = std::fabs(y);
    const bool steep = ay > ax;
    const double t = steep ? ax / ay : ay / ax;
    const int k = static_cast<int>(t * 64.0 + 0.5);
    const double c = static_cast<double>(k) / 64.0;
    const double u = (t - c) / (1.0 + t * c);
    const double u2 = u * u;
    double a = kAtanSteps[k] + u * (1.0 - u2 * (1.0 / 3.0 - u2 * (1.0 / 5.0 - u2 * (1.0 / 7.0))));
    if (steep)
        a = 1.5707963267948966 - a;
    if (x < 0.0)
        a = 3.141592653589793 - a;
    if (y < 0.0)
        a = -a;
    // Both std::atan2's answer and this one lie within the slack of the
    // true angle: where no float rounding step lies within it, both round
    // to the same float.
    constexpr double kSlack = 1e-12;
    if (static_cast<float>(a - kSlack) == static_cast<float>(a + kSlack))
        return a;
    return std::atan2(y, x);
}

std::uint16_t gameAngleOfVector(std::int32_t a, std::int32_t b)
{
    return gameAngleOfRadians(sysAtan2ForFloat(static_cast<double>(b), static_cast<double>(a)));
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
