/*
 * Converts rotations between quaternions, a 64-bit packed form and Euler angles, and builds,
 * blends and inverts bone poses. Packing reduces a quaternion to an angle and two axis components
 * and joins them into two words; unpacking splits the words and rebuilds the third component. The
 * angle functions read a row-vector rotation matrix and assume it carries no scale. The functions
 * keep no state between calls.
 */
#include "prg/draw/anm/anmMath.h"

#include <cmath>
#include <cstring>

#include "prg/system/utility/sysMath.h"

anmPackedFields anmPackedSplit(anmPackedRotation p)
{
    anmPackedFields f;
    f.angle = p.word0 & 0xFFFFFu;
    // This field straddles the words: for 0xABCDE, word 0 supplies 0xCDE and word 1 supplies 0xAB,
    // shifted up to 0xAB000.
    f.ax = (p.word0 >> 20) | ((p.word1 & 0xFFu) << 12);
    f.ay = (p.word1 >> 8) & 0xFFFFFu;
    f.signs = (p.word1 >> 28) & 7u;
    return f;
}

anmPackedRotation anmPackedJoin(const anmPackedFields& f)
{
    anmPackedRotation p;
    // The masks keep an oversized field out of its neighbours; bits above its width are lost, not
    // clamped.
    p.word0 = (f.angle & 0xFFFFFu) | ((f.ax & 0xFFFu) << 20);
    p.word1 = ((f.ax >> 12) & 0xFFu) | ((f.ay & 0xFFFFFu) << 8) | ((f.signs & 7u) << 28);
    return p;
}

float anmPackedFieldToFloat(std::uint32_t field) { return float(field) / float(anmPackedScale); }

std::uint32_t anmPackedFloatToField(float x)
{
    // Written as a negated test so that NaN gives 0 as well.
    if (!(x > 0.0f))
        return 0;
    if (x >= 1.0f)
        return anmPackedScale;
    return std::uint32_t(std::floor(x * float(anmPackedScale) + 0.5f));
}

// Stores the angle as a fraction of a half turn and the axis scaled so that |x| + |y| + |z| = 1,
// which lets z be left out. A 90 degree turn about z packs as angle 524288 with ax and ay 0.
anmPackedRotation anmPackRotation(const zqQuaternion& in)
{
    zqQuaternion q = in;
    // q and -q are the same rotation. A w of zero or more keeps the angle within the half turn the
    // field can hold.
    if (q.w < 0.0f)
        q = {-q.x, -q.y, -q.z, -q.w};
    anmPackedFields f;
    const float sum = std::fabs(q.x) + std::fabs(q.y) + std::fabs(q.z);
    if (!(sum > 0.0f) || anmIsBadFloat(sum))
        return anmPackedJoin(f);  // no axis: the identity
    // Rounding can leave w slightly above 1, where acos would give NaN.
    const float w = q.w > 1.0f ? 1.0f : q.w;
    const double angle = std::acos(double(w)) * 2.0 / 3.14159265358979323846;
    f.angle = std::uint32_t(std::floor(angle * double(anmPackedScale) + 0.5));
    if (f.angle > anmPackedScale)
        f.angle = anmPackedScale;
    const float s = 1.0f / sum;
    f.ay = anmPackedFloatToField(std::fabs(q.y) * s);
    f.ax = anmPackedFloatToField(std::fabs(q.x) * s);
    f.signs = (q.x < 0.0f ? 1u : 0u) | (q.y < 0.0f ? 2u : 0u) | (q.z < 0.0f ? 4u : 0u);
    return anmPackedJoin(f);
}

zqQuaternion anmUnpackRotation(anmPackedRotation p)
{
    const anmPackedFields f = anmPackedSplit(p);
    const float theta = anmPackedFieldToFloat(f.angle) * 3.14159265f;
    float x = anmPackedFieldToFloat(f.ax), y = anmPackedFieldToFloat(f.ay);
    // Since the stored magnitudes sum to 1, z is the remainder, and it must be taken before the
    // signs are applied. The packed identity gets z = 1 here, and its angle of 0 makes that axis
    // harmless.
    float z = 1.0f - x - y;
    if (f.signs & 1u)
        x = -x;
    if (f.signs & 2u)
        y = -y;
    if (f.signs & 4u)
        z = -z;
    // The components sum to 1 but are not of unit length: (0.5, 0.5, 0) has length 0.707, and the
    // rotation needs a unit axis.
    const float len = std::sqrt(x * x + y * y + z * z);
    if (!(len > 0.0f))
        return {0.0f, 0.0f, 0.0f, 1.0f};
    const zqVec3 axis{x / len, y / len, z / len};
    return zqQuaternionRotationAxis(&axis, theta);
}

zqQuaternion anmSlerpPacked(anmPackedRotation a, anmPackedRotation b, float t)
{
    const zqQuaternion qa = anmUnpackRotation(a), qb = anmUnpackRotation(b);
    zqQuaternion out;
    sysQuaternionSlerp(&qa, &qb, &out, t);
    return out;
}

// m(i, j): row i, column j, both from 1.
#define M(i, j) m.m[(i) - 1][(j) - 1]

// h is the cosine of the middle angle and never negative, so y stays within 90 degrees of zero.
// When h is exactly 0, the x and z turns share one axis; x is then set to 0 and z takes the whole
// turn.
bool anmAnglesZYX(const zqMatrix& m, zqVec4* out)
{
    const float h = std::sqrt(M(1, 1) * M(1, 1) + M(2, 1) * M(2, 1));
    if (h > 0.0f) {
        *out = {std::atan2(-M(3, 2), M(3, 3)), std::atan2(M(3, 1), h), std::atan2(-M(2, 1), M(1, 1)), 1.0f};
        return true;
    }
    *out = {0.0f, std::atan2(M(3, 1), h), std::atan2(M(1, 2), M(2, 2)), 1.0f};
    return false;
}

bool anmAnglesXYZ(const zqMatrix& m, zqVec4* out)
{
    const float h = std::sqrt(M(1, 1) * M(1, 1) + M(1, 2) * M(1, 2));
    if (h > 0.0f) {
        *out = {std::atan2(M(2, 3), M(3, 3)), std::atan2(-M(1, 3), h), std::atan2(M(1, 2), M(1, 1)), 1.0f};
        return true;
    }
    *out = {0.0f, std::atan2(-M(1, 3), h), std::atan2(-M(2, 1), M(2, 2)), 1.0f};
    return false;
}

// Here x is the middle angle; in the degenerate case y becomes 0 and z takes the rest.
bool anmAnglesZXY(const zqMatrix& m, zqVec4* out)
{
    const float h = std::sqrt(M(3, 3) * M(3, 3) + M(3, 1) * M(3, 1));
    if (h > 0.0f) {
        *out = {std::atan2(-M(3, 2), h), std::atan2(M(3, 1), M(3, 3)), std::atan2(M(1, 2), M(2, 2)), 1.0f};
        return true;
    }
    *out = {std::atan2(-M(3, 2), h), 0.0f, std::atan2(-M(2, 1), M(1, 1)), 1.0f};
    return false;
}

// Also has x in the middle, but the degenerate case drops z and gives the rest to y.
bool anmAnglesYXZ(const zqMatrix& m, zqVec4* out)
{
    const float h = std::sqrt(M(1, 3) * M(1, 3) + M(3, 3) * M(3, 3));
    if (h > 0.0f) {
        *out = {std::atan2(M(2, 3), h), std::atan2(-M(1, 3), M(3, 3)), std::atan2(-M(2, 1), M(2, 2)), 1.0f};
        return true;
    }
    *out = {std::atan2(M(2, 3), h), std::atan2(M(1, 3), M(1, 1)), 0.0f, 1.0f};
    return false;
}

// Gives the same z as anmAnglesXYZ, including its degenerate case.
float anmAngleZ(const zqMatrix& m)
{
    const float h = std::sqrt(M(1, 1) * M(1, 1) + M(1, 2) * M(1, 2));
    return h > 0.0f ? std::atan2(M(1, 2), M(1, 1)) : std::atan2(-M(2, 1), M(2, 2));
}

// The x of anmAnglesXYZ, with 0 in the degenerate case.
float anmAngleX(const zqMatrix& m)
{
    const float h = std::sqrt(M(1, 1) * M(1, 1) + M(1, 2) * M(1, 2));
    return h > 0.0f ? std::atan2(M(2, 3), M(3, 3)) : 0.0f;
}

// The x of anmAnglesZXY; both of its branches share this formula, so no case split is needed.
float anmAnglePitch(const zqMatrix& m) { return std::atan2(-M(3, 2), std::sqrt(M(3, 1) * M(3, 1) + M(3, 3) * M(3, 3))); }

#undef M

// The new turn is applied after the rotation already in q; swapping the factors would apply it
// before.
void anmRotateQuaternionAxis(zqQuaternion* q, float x, float y, float z, float angle)
{
    const float s = zqSinf(angle * 0.5f), c = zqCosf(angle * 0.5f);
    *q = anmQuatMultiply(*q, zqQuaternion{x * s, y * s, z * s, c});
}

bool anmIsBadFloat(float f) { return !std::isfinite(f); }

float anmVec3LengthSq(const zqVec3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

float anmVec3Length(const zqVec3& v) { return zqSqrtf(anmVec3LengthSq(v)); }

void anmVec3Scale(const zqVec3& v, float s, zqVec3* out) { *out = {v.x * s, v.y * s, v.z * s}; }

void anmVec3Normalize(zqVec3* v)
{
    const float r = 1.0f / anmVec3Length(*v);
    anmVec3Scale(*v, r, v);
}

float anmVec3Distance(const zqVec3& a, const zqVec3& b)
{
    return zqSqrtf(anmVec3LengthSq(zqVec3{a.x - b.x, a.y - b.y, a.z - b.z}));
}

// t is not clamped, so values outside 0 to 1 extrapolate.
zqVec3 anmVec3Lerp(const zqVec3& a, const zqVec3& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

float anmVec4Sum(const zqVec4& v) { return v.x + v.y + v.z + v.w; }

zqVec4 anmVec4Lerp(const zqVec4& a, const zqVec4& b, float t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}

anmBonePose anmBlendBonePose(const anmBonePose& from, const anmBonePose& to, float t)
{
    anmBonePose out;
    sysQuaternionSlerp(&from.rotation, &to.rotation, &out.rotation, t);
    out.position = {from.position.x + (to.position.x - from.position.x) * t,
                    from.position.y + (to.position.y - from.position.y) * t,
                    from.position.z + (to.position.z - from.position.z) * t, to.position.w};
    return out;
}

void anmMatrixSetFourthRow(zqMatrix* m, const zqVec4& v)
{
    m->m[3][0] = v.x;
    m->m[3][1] = v.y;
    m->m[3][2] = v.z;
    m->m[3][3] = v.w;
}

// Copies bytes through a buffer, so the pointers need no alignment, but each must have 8 writable
// bytes.
void anmSwap8(void* a, void* b)
{
    unsigned char t[8];
    std::memcpy(t, a, 8);
    std::memcpy(a, b, 8);
    std::memcpy(b, t, 8);
}

zqMatrix anmPoseMatrix(const zqQuaternion& q, const zqVec4& p)
{
    zqMatrix m;
    sysQuaternionToMatrix(&q, &m);
    anmMatrixSetFourthRow(&m, p);
    return m;
}

// Holds only for a rotation without scale, whose transpose is its inverse. For a 90 degree turn
// about z at position (1, 0, 0), the inverse has position (0, 1, 0).
zqMatrix anmMatrixRigidInverse(const zqMatrix& m)
{
    zqMatrix out;
    // Supplies the zeros of the fourth column, which the loops below do not write.
    zqMatrixIdentity(&out);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out.m[i][j] = m.m[j][i];
    // t' = t R^T (row vector times the transposed rotation).
    for (int j = 0; j < 3; ++j) {
        // Reads the transposed rotation from out, so the loop above must have finished.
        const float v = m.m[3][0] * out.m[0][j] + m.m[3][1] * out.m[1][j] + m.m[3][2] * out.m[2][j];
        out.m[3][j] = -v;
    }
    out.m[3][3] = 1.0f;
    return out;
}
