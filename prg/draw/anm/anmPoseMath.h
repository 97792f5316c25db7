#pragma once
// Small vector, rotation and direction helpers of the pose corrections (the
// head look, limb reach and secondary bones). Row-vector matrices: a point is
// p x M, and a quaternion product anmQuatMultiply(a, b) applies a first.
#include <cmath>

#include "prg/draw/anm/anmMath.h"
#include "prg/system/utility/sysMath.h"
#include "zq/zqMath.h"

namespace anmpose {

inline zqVec3 add(const zqVec3& a, const zqVec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline zqVec3 sub(const zqVec3& a, const zqVec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline zqVec3 scale(const zqVec3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float dot(const zqVec3& a, const zqVec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The position row of a matrix.
inline zqVec3 position(const zqMatrix& m) { return {m.m[3][0], m.m[3][1], m.m[3][2]}; }
inline zqVec3 row(const zqMatrix& m, int r) { return {m.m[r][0], m.m[r][1], m.m[r][2]}; }

// v x the rotation part of m (a direction).
inline zqVec3 turn(const zqVec3& v, const zqMatrix& m)
{
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0], v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}
// v x the transposed rotation part of m: into the frame of a rotation.
inline zqVec3 turnBack(const zqVec3& v, const zqMatrix& m)
{
    return {dot(v, row(m, 0)), dot(v, row(m, 1)), dot(v, row(m, 2))};
}
// p x m (a point).
inline zqVec3 transform(const zqVec3& p, const zqMatrix& m) { return add(turn(p, m), position(m)); }

inline zqQuaternion quatOf(const zqMatrix& m)
{
    zqQuaternion q;
    sysMatrixToQuaternion(&m, &q);
    return q;
}
inline zqMatrix matrixOf(const zqQuaternion& q)
{
    zqMatrix m;
    sysQuaternionToMatrix(&q, &m);
    return m;
}
inline zqQuaternion inverse(const zqQuaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
inline zqQuaternion axisAngle(float x, float y, float z, float a)
{
    const float s = std::sin(a * 0.5f), c = std::cos(a * 0.5f);
    return {x * s, y * s, z * s, c};
}
inline zqVec3 turnByQuat(const zqVec3& v, const zqQuaternion& q)
{
    zqVec3 out;
    sysVec3RotateByQuaternion(&v, &q, &out);
    return out;
}
inline zqQuaternion slerp(const zqQuaternion& a, const zqQuaternion& b, float t)
{
    zqQuaternion out;
    sysQuaternionSlerp(&a, &b, &out, t);
    zqQuaternion n;
    sysQuaternionNormalize(&n, &out);
    return n;
}
// The rotation turning unit vector a onto unit vector b about their cross
// product; the identity when they are (anti)parallel within `eps`.
inline zqQuaternion between(const zqVec3& a, const zqVec3& b, float eps)
{
    zqVec3 axis = anmVec3Cross(a, b);
    const float l2 = anmVec3LengthSq(axis);
    if (l2 <= eps)
        return {0.0f, 0.0f, 0.0f, 1.0f};
    axis = scale(axis, 1.0f / std::sqrt(l2));
    const float c = clampf(dot(a, b), -1.0f, 1.0f);
    return axisAngle(axis.x, axis.y, axis.z, std::acos(c));
}

// The yaw and pitch of a direction, and the direction of a yaw and pitch:
// yaw 0 looks along +z, a positive yaw towards -x, a positive pitch down.
inline float yawOf(const zqVec3& d)
{
    if (std::fabs(d.z) <= 0.0001f)
        return d.x > 0.0f ? -1.5707964f : 1.5707964f;
    return std::atan2(-d.x, d.z);
}
inline float pitchOf(const zqVec3& d)
{
    const float h = std::sqrt(d.x * d.x + d.z * d.z);
    return h <= 0.0001f ? 0.0f : std::atan2(-d.y, h);
}
inline zqVec3 directionOf(float yaw, float pitch)
{
    return {-std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
}

// Game units (1/256 m, height down) to skeleton space and back.
inline zqVec3 toSkeleton(float x, float y, float z) { return {x / 256.0f, -y / 256.0f, z / 256.0f}; }
inline zqVec3 toGame(const zqVec3& p) { return {p.x * 256.0f, -p.y * 256.0f, p.z * 256.0f}; }

}  // namespace anmpose
