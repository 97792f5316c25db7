/*
 * Plain vector arithmetic for the stadium objects, plus a rotation built from an axis and an angle
 * that the paper jets use to aim.
 */
#include "prg/draw/st/object/stObjMath.h"

#include <cmath>

zqVec3 stObjTurn(const zqVec3& v, const zqMatrix& m)
{
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0], v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

zqVec3 stObjCross(const zqVec3& a, const zqVec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

zqVec3 stObjUnit(const zqVec3& v)
{
    const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return l > 0.0f ? zqVec3{v.x / l, v.y / l, v.z / l} : zqVec3{0.0f, 0.0f, 0.0f};
}

zqMatrix stObjTurnOnto(const zqVec3& d)
{
    zqMatrix m{};
    m.m[0][0] = m.m[1][1] = m.m[2][2] = m.m[3][3] = 1.0f;
    const zqVec3 axis = stObjCross({0.0f, 0.0f, 1.0f}, d);
    // For a unit d these are the sine and cosine of the angle from +z; another length would
    // distort the matrix.
    const float s = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z), c = d.z;
    // Along z the cross product vanishes and leaves no axis to divide by: +z keeps the identity,
    // -z takes the half turn.
    if (s < 1e-6f) {
        if (c < 0.0f) {  // half a turn about y
            m.m[0][0] = -1.0f;
            m.m[2][2] = -1.0f;
        }
        return m;
    }
    const zqVec3 k{axis.x / s, axis.y / s, axis.z / s};
    // Rodrigues' rotation for column vectors, stored transposed.
    const float t = 1.0f - c;
    const float r[3][3] = {{t * k.x * k.x + c, t * k.x * k.y - s * k.z, t * k.x * k.z + s * k.y},
                           {t * k.x * k.y + s * k.z, t * k.y * k.y + c, t * k.y * k.z - s * k.x},
                           {t * k.x * k.z - s * k.y, t * k.y * k.z + s * k.x, t * k.z * k.z + c}};
    // For d = (1, 0, 0) the axis is y, and row 2 becomes (1, 0, 0), which is where a row vector
    // (0, 0, 1) lands.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m.m[i][j] = r[j][i];
    return m;
}
