/*
 * Float math on scalars, vectors, quaternions and 4 x 4 matrices, as free functions that share no
 * state. Trigonometry and roots are computed in double and rounded once to float. The matrix
 * builders end in zqMatrixSet, and the combined rotations build one matrix per axis and chain them
 * through zqMatrixMultiply. That routine gathers its product in a local, which is what lets
 * callers pass the same matrix as input and output. Pointers are used untested, apart from the
 * optional lengths of zqMatrixNormalizeAxes, and zqMatrixInverse is the one routine that can
 * answer null.
 */
#include "zq/zqMath.h"

#include <bit>
#include <cmath>
#include <cstdint>

// ---- scalars ---------------------------------------------------------------

float zqCosf(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }

float zqSinf(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }

// A negative x gives NaN; the sums of squares passed in from this file cannot be negative.
float zqSqrtf(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }

float zqFabsf(float x) { return std::fabs(x); }

// y comes first, as in the standard function, and the signs of both pick the quadrant, so x = 0
// needs no special case.
float zqAtan2f(float y, float x)
{
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

float zqWrapAngle(float a)
{
    // Every step is stored as a float, so pi itself lands on -pi.
    const float t = a * 0.15915494f + 0.5f;
    // floor, not truncation, keeps f in turns from 0 up for negative angles too. For a = 3 pi / 2,
    // t is 1.25, f is 0.25 and the answer is -pi / 2; for a = -3 pi / 2, t is -0.25, f is 0.75 and
    // the answer is pi / 2.
    const float f = t - std::floor(t);
    return (f - 0.5f) * 6.2831855f;
}

// step * factor must not be negative: the value would then move away from the target, where the
// clamps do not catch it.
void zqApproach(float* value, float target, float step, float factor)
{
    const float d = step * factor;
    float v = *value;
    // The clamp stops an overshoot: from 1 toward 2 with d = 2, v becomes 3 and is set back to 2.
    // A value already on the target takes neither branch.
    if (v > target) {
        v -= d;
        if (v < target)
            v = target;
    } else if (v < target) {
        v += d;
        if (v > target)
            v = target;
    }
    *value = v;
}

// ---- vectors ---------------------------------------------------------------

void zqVec4Sub(const zqVec4* a, const zqVec4* b, zqVec4* out)
{
    *out = {a->x - b->x, a->y - b->y, a->z - b->z, a->w - b->w};
}

float zqVec3Length(const zqVec3* v)
{
    return zqSqrtf(v->x * v->x + v->y * v->y + v->z * v->z);
}

// The braced result is complete before it is assigned, so out may be a or b.
void zqVec3Cross(const zqVec3* a, const zqVec3* b, zqVec3* out)
{
    *out = {a->y * b->z - a->z * b->y,
            a->z * b->x - a->x * b->z,
            a->x * b->y - a->y * b->x};
}

void zqVec3Cross4(const zqVec4* a, const zqVec4* b, zqVec4* out)
{
    *out = {a->y * b->z - a->z * b->y,
            a->z * b->x - a->x * b->z,
            a->x * b->y - a->y * b->x,
            0.0f};
}

// s must not be 0: the reciprocal would be infinite and a zero component would turn into NaN.
// Rounding the reciprocal first can also differ in the last bit from three divisions, so the two
// forms are not interchangeable.
void zqVec3DivScalar(zqVec3* v, float s)
{
    const float r = 1.0f / s;
    v->x *= r;
    v->y *= r;
    v->z *= r;
}

const zqVec4* zqVec4Scale(const zqVec4* src, float s, zqVec4* dst)
{
    *dst = {src->x * s, src->y * s, src->z * s, src->w * s};
    // The answer is the unscaled input; a caller that wants the product must read dst.
    return src;
}

// w passes through unscaled, so a point keeps its w of 1. With s = 0.5, (1, 2, 3, 1) becomes (0.5,
// -1, 1.5, 1), and zqVec4UnscaleFlipY takes it back, since -1 / -0.5 = 2.
zqVec4 zqVec4ScaleFlipY(float x, float y, float z, float w, float s)
{
    return {x * s, -y * s, z * s, w};
}

zqVec4 zqVec4UnscaleFlipY(float x, float y, float z, float w, float s)
{
    return {x / s, y / -s, z / s, w};
}

// ---- quaternions -----------------------------------------------------------

zqQuaternion zqQuaternionRotationAxis(const zqVec3* axis, float a)
{
    return zqQuaternionRotationAxisXYZ(axis->x, axis->y, axis->z, a);
}

// Only a unit axis gives a unit quaternion. Half the angle is used because a quaternion acts twice
// on what it turns: about (0, 0, 1) by pi the result is (0, 0, 1, 0), up to rounding.
zqQuaternion zqQuaternionRotationAxisXYZ(float x, float y, float z, float a)
{
    const float half = a * 0.5f;
    const float s = zqSinf(half);
    return {x * s, y * s, z * s, zqCosf(half)};
}

zqQuaternion* zqQuaternionInverse(const zqQuaternion* q, zqQuaternion* out)
{
    // The copy lets out be q. Dividing by the squared length also covers quaternions that are not
    // unit: (0, 0, 0, 2) has n = 4 and gives w = 0.5.
    const zqQuaternion t = *q;
    const float n = t.x * t.x + t.y * t.y + t.z * t.z + t.w * t.w;
    if (n == 0.0f) {
        // A zero quaternion has no inverse; answer zero rather than NaNs.
        *out = {0.0f, 0.0f, 0.0f, 0.0f};
        return out;
    }
    *out = {-t.x / n, -t.y / n, -t.z / n, t.w / n};
    return out;
}

// ---- matrices --------------------------------------------------------------

zqMatrix* zqMatrixIdentity(zqMatrix* m)
{
    return zqMatrixDiagonal(m, 1.0f, 1.0f, 1.0f, 1.0f);
}

zqMatrix* zqMatrixSet(zqMatrix* m,
                      float m00, float m01, float m02, float m03,
                      float m10, float m11, float m12, float m13,
                      float m20, float m21, float m22, float m23,
                      float m30, float m31, float m32, float m33)
{
    *m = {{{m00, m01, m02, m03},
           {m10, m11, m12, m13},
           {m20, m21, m22, m23},
           {m30, m31, m32, m33}}};
    return m;
}

// The last diagonal element is s as well, so w is scaled along with x, y and z: with s = 2, (1, 0,
// 0, 1) becomes (2, 0, 0, 2).
zqMatrix* zqMatrixScaling(zqMatrix* m, float s) { return zqMatrixDiagonal(m, s, s, s, s); }

zqMatrix* zqMatrixDiagonal(zqMatrix* m, float a, float b, float c, float d)
{
    return zqMatrixSet(m, a, 0.0f, 0.0f, 0.0f,
                       0.0f, b, 0.0f, 0.0f,
                       0.0f, 0.0f, c, 0.0f,
                       0.0f, 0.0f, 0.0f, d);
}

zqMatrix* zqMatrixCopy(zqMatrix* dst, const zqMatrix* src)
{
    *dst = *src;
    return dst;
}

const zqMatrix* zqMatrixCopyAnswerSource(zqMatrix* dst, const zqMatrix* src)
{
    *dst = *src;
    return src;
}

// Comparing bits differs from == on floats: 0.0 and -0.0 count as different, while a NaN equals a
// NaN with the same bits.
int zqMatrixEqual(const zqMatrix* a, const zqMatrix* b)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::bit_cast<std::uint32_t>(a->m[r][c]) != std::bit_cast<std::uint32_t>(b->m[r][c]))
                return 0;
    return 1;
}

void zqMatrixSetRow(const zqVec4* v, zqMatrix* m, unsigned i)
{
    // i is unsigned, so a negative index arrives as a large number and is refused by this one
    // test.
    if (i > 3)
        return;
    const zqVec4 t = *v;
    m->m[i][0] = t.x;
    m->m[i][1] = t.y;
    m->m[i][2] = t.z;
    m->m[i][3] = t.w;
}

void zqMatrixGetRow(const zqMatrix* m, unsigned i, zqVec4* out)
{
    // out keeps its old contents here, so a caller with an unchecked index must fill it
    // beforehand.
    if (i > 3)
        return;
    *out = {m->m[i][0], m->m[i][1], m->m[i][2], m->m[i][3]};
}

void zqMatrixGetColumn(const zqMatrix* m, unsigned i, zqVec4* out)
{
    if (i > 3)
        return;
    *out = {m->m[0][i], m->m[1][i], m->m[2][i], m->m[3][i]};
}

zqMatrix* zqMatrixScale(const zqMatrix* src, float s, zqMatrix* dst)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            dst->m[r][c] = src->m[r][c] * s;
    return dst;
}

zqMatrix* zqMatrixTranspose(zqMatrix* out, const zqMatrix* m)
{
    // Written straight into m, an element would be overwritten before its mirror had been read;
    // the local avoids that.
    zqMatrix t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            t.m[r][c] = m->m[c][r];
    *out = t;
    return out;
}

// Element (r, c) is row r of a times column c of b. The terms are summed left to right, and
// regrouping them can change the last bit.
zqMatrix* zqMatrixMultiply(zqMatrix* out, const zqMatrix* a, const zqMatrix* b)
{
    zqMatrix t;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            t.m[r][c] = a->m[r][0] * b->m[0][c] + a->m[r][1] * b->m[1][c] +
                        a->m[r][2] * b->m[2][c] + a->m[r][3] * b->m[3][c];
    *out = t;
    return out;
}

zqMatrix* zqMatrixInverse(zqMatrix* out, const zqMatrix* m)
{
    // Adjugate over the determinant, from the 2 x 2 minors of the top and
    // bottom row pairs.
    const float(&a)[4][4] = m->m;
    // s0 to s5 take rows 0 and 1, c0 to c5 rows 2 and 3, both over the column pairs 01, 02, 03,
    // 12, 13, 23. Each s therefore meets the c of the two other columns in the determinant: s0
    // with c5, s1 with c4 and so on.
    const float s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    const float s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    const float s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    const float s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    const float s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    const float s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];

    const float c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    const float c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    const float c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    const float c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    const float c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    const float c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];

    const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Only an exact zero is refused; a nearly singular m still gets an inverse, with very large
    // elements. Callers must test for null, since out then holds its old value.
    if (det == 0.0f)
        return nullptr;
    const float inv = 1.0f / det;

    // a refers to m itself, so the result is built aside in case out is m. For the diagonal (2, 2,
    // 2, 1), s0 = 4, c5 = 2 and det = 8, so t.m[0][0] = 2 * 2 / 8 = 0.5.
    zqMatrix t;
    t.m[0][0] = (a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3) * inv;
    t.m[0][1] = (-a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3) * inv;
    t.m[0][2] = (a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3) * inv;
    t.m[0][3] = (-a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3) * inv;

    t.m[1][0] = (-a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1) * inv;
    t.m[1][1] = (a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1) * inv;
    t.m[1][2] = (-a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1) * inv;
    t.m[1][3] = (a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1) * inv;

    t.m[2][0] = (a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0) * inv;
    t.m[2][1] = (-a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0) * inv;
    t.m[2][2] = (a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0) * inv;
    t.m[2][3] = (-a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0) * inv;

    t.m[3][0] = (-a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0) * inv;
    t.m[3][1] = (a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0) * inv;
    t.m[3][2] = (-a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0) * inv;
    t.m[3][3] = (a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0) * inv;

    *out = t;
    return out;
}

// Row i is where axis i lands. A positive angle turns Y toward Z here, Z toward X in
// zqMatrixRotationY and X toward Y in zqMatrixRotationZ.
zqMatrix* zqMatrixRotationX(zqMatrix* m, float a)
{
    const float c = zqCosf(a);
    const float s = zqSinf(a);
    return zqMatrixSet(m, 1.0f, 0.0f, 0.0f, 0.0f,
                       0.0f, c, s, 0.0f,
                       0.0f, -s, c, 0.0f,
                       0.0f, 0.0f, 0.0f, 1.0f);
}

zqMatrix* zqMatrixRotationY(zqMatrix* m, float a)
{
    const float c = zqCosf(a);
    const float s = zqSinf(a);
    return zqMatrixSet(m, c, 0.0f, -s, 0.0f,
                       0.0f, 1.0f, 0.0f, 0.0f,
                       s, 0.0f, c, 0.0f,
                       0.0f, 0.0f, 0.0f, 1.0f);
}

zqMatrix* zqMatrixRotationZ(zqMatrix* m, float a)
{
    const float c = zqCosf(a);
    const float s = zqSinf(a);
    return zqMatrixSet(m, c, s, 0.0f, 0.0f,
                       -s, c, 0.0f, 0.0f,
                       0.0f, 0.0f, 1.0f, 0.0f,
                       0.0f, 0.0f, 0.0f, 1.0f);
}

zqMatrix* zqMatrixRotateEuler(zqMatrix* out, float a, float b, float c)
{
    zqMatrix rx, ry, rz, t;
    zqMatrixRotationX(&rx, a);
    zqMatrixRotationY(&ry, b);
    zqMatrixRotationZ(&rz, c);
    zqMatrixMultiply(&t, &rx, &ry);
    return zqMatrixMultiply(out, &t, &rz);
}

// The order matters: with a = c = pi / 2 and b = 0, the row vector (0, 1, 0) goes to about (-1, 0,
// 0) here, but to about (0, 0, 1) through zqMatrixRotateEuler.
zqMatrix* zqMatrixRotationXYZ(zqMatrix* out, float a, float b, float c)
{
    zqMatrix rx, ry, rz, t;
    zqMatrixRotationX(&rx, a);
    zqMatrixRotationY(&ry, b);
    zqMatrixRotationZ(&rz, c);
    zqMatrixMultiply(&t, &rz, &ry);
    return zqMatrixMultiply(out, &t, &rx);
}

zqMatrix* zqMatrixMulRotationZ(zqMatrix* out, const zqMatrix* m, float a)
{
    zqMatrix r;
    zqMatrixRotationZ(&r, a);
    return zqMatrixMultiply(out, m, &r);
}

zqMatrix* zqMatrixMulRotationY(zqMatrix* out, const zqMatrix* m, float a)
{
    zqMatrix r;
    zqMatrixRotationY(&r, a);
    return zqMatrixMultiply(out, m, &r);
}

zqMatrix* zqMatrixRotateZInPlace(zqMatrix* m, float a) { return zqMatrixMulRotationZ(m, m, a); }

zqMatrix* zqMatrixMulRotationXDirect(const zqMatrix* src, zqMatrix* dst, float a)
{
    const float c = zqCosf(a);
    const float s = zqSinf(a);
    for (int r = 0; r < 4; ++r) {
        // Both old values are read before either column is written, as dst may be src.
        const float c1 = src->m[r][1];
        const float c2 = src->m[r][2];
        if (dst != src) {
            dst->m[r][0] = src->m[r][0];
            dst->m[r][3] = src->m[r][3];
        }
        dst->m[r][1] = c * c1 - s * c2;
        dst->m[r][2] = s * c1 + c * c2;
    }
    return dst;
}

// Row 3 and column 3 are not touched. A row (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8); a
// zero row reports length 0 and skips the division.
void zqMatrixNormalizeAxes(zqMatrix* m, zqVec4* lengths)
{
    float len[3];
    for (int r = 0; r < 3; ++r) {
        float* row = m->m[r];
        len[r] = zqSqrtf(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]);
        if (len[r] != 0.0f) {
            const float inv = 1.0f / len[r];
            row[0] *= inv;
            row[1] *= inv;
            row[2] *= inv;
        }
    }
    if (lengths)
        *lengths = {len[0], len[1], len[2], 1.0f};
}
