#pragma once
// Bone math shared by the skeleton, pose and secondary-motion code: bone
// poses, quaternion products in the matrix library's order, the 64-bit
// packed rotation of recorded poses, rotation angles from bone matrices and
// small vector helpers. Matrices are row-vector matrices (zq/zqMath.h).
#include <cstdint>

#include "zq/zqMath.h"

// A rotation and a position (w = 1) in the parent bone's space.
struct anmBonePose {
    zqQuaternion rotation{0.0f, 0.0f, 0.0f, 1.0f};
    zqVec4 position{0.0f, 0.0f, 0.0f, 1.0f};
};

// The matrix library's product: rotation q1 followed by q2.
// Inline: the pose code multiplies rotations for every bone of every body.
inline zqQuaternion anmQuatMultiply(const zqQuaternion& q1, const zqQuaternion& q2)
{
    // q2 q1 in Hamilton's order: q1 is applied first.
    const zqQuaternion& p = q2;
    const zqQuaternion& q = q1;
    return {p.w * q.x + q.w * p.x + (p.y * q.z - p.z * q.y), p.w * q.y + q.w * p.y + (p.z * q.x - p.x * q.z),
            p.w * q.z + q.w * p.z + (p.x * q.y - p.y * q.x), p.w * q.w - (p.x * q.x + p.y * q.y + p.z * q.z)};
}

// ---- packed rotations -------------------------------------------------------
// Word 0: angle in bits 0-19, the low 12 bits of ax in bits 20-31. Word 1: the
// high 8 bits of ax in bits 0-7, ay in bits 8-27, the sign bits of x, y, z in
// bits 28-30. Fields are scaled by 2^20 - 1.
struct anmPackedRotation {
    std::uint32_t word0 = 0;
    std::uint32_t word1 = 0;
};
struct anmPackedFields {
    std::uint32_t angle = 0, ax = 0, ay = 0;
    std::uint32_t signs = 0;  // bit 0 x, bit 1 y, bit 2 z
};
constexpr std::uint32_t anmPackedScale = 1048575u;

anmPackedFields anmPackedSplit(anmPackedRotation p);
anmPackedRotation anmPackedJoin(const anmPackedFields& f);
float anmPackedFieldToFloat(std::uint32_t field);
std::uint32_t anmPackedFloatToField(float x);
// The identity rotation (no axis) packs as angle 0 with a zero axis.
anmPackedRotation anmPackRotation(const zqQuaternion& q);
zqQuaternion anmUnpackRotation(anmPackedRotation p);
zqQuaternion anmSlerpPacked(anmPackedRotation a, anmPackedRotation b, float t);

// ---- angles from a bone matrix ---------------------------------------------
// Each answers false in the degenerate case; *out is (x, y, z, 1).
bool anmAnglesZYX(const zqMatrix& m, zqVec4* out);
bool anmAnglesXYZ(const zqMatrix& m, zqVec4* out);
bool anmAnglesZXY(const zqMatrix& m, zqVec4* out);
bool anmAnglesYXZ(const zqMatrix& m, zqVec4* out);
float anmAngleZ(const zqMatrix& m);
float anmAngleX(const zqMatrix& m);
float anmAnglePitch(const zqMatrix& m);

// ---- small helpers ---------------------------------------------------------
// q = q x (axis sin(a / 2), cos(a / 2)); the axis must be a unit vector.
void anmRotateQuaternionAxis(zqQuaternion* q, float x, float y, float z, float angle);
bool anmIsBadFloat(float f);
float anmVec3LengthSq(const zqVec3& v);
float anmVec3Length(const zqVec3& v);
void anmVec3Scale(const zqVec3& v, float s, zqVec3* out);
// Multiplies by 1 / length: v must not be zero.
void anmVec3Normalize(zqVec3* v);
inline zqVec3 anmVec3Cross(const zqVec3& a, const zqVec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float anmVec3Distance(const zqVec3& a, const zqVec3& b);
zqVec3 anmVec3Lerp(const zqVec3& a, const zqVec3& b, float t);
float anmVec4Sum(const zqVec4& v);
zqVec4 anmVec4Lerp(const zqVec4& a, const zqVec4& b, float t);
// Rotation by slerp, position x, y, z linear, w from `to`.
anmBonePose anmBlendBonePose(const anmBonePose& from, const anmBonePose& to, float t);
void anmMatrixSetFourthRow(zqMatrix* m, const zqVec4& v);
void anmSwap8(void* a, void* b);
// Rotation matrix of q with the fourth row p.
zqMatrix anmPoseMatrix(const zqQuaternion& q, const zqVec4& p);
// Rotation plus translation inverse: the rotation transposed, the fourth row
// (-t') with t' the old fourth row turned by the transposed rotation.
zqMatrix anmMatrixRigidInverse(const zqMatrix& m);
