// Rotation of a point by three angles.
#include "zq/zqMath.h"

// Multiplies v as the row vector (x, y, z, 1) by the rotation matrix; the w it came with is
// ignored.
void zqRotatePoint(zqVec4* v, float a, float b, float c)
{
    zqMatrix r;
    zqMatrixRotationXYZ(&r, a, b, c);
    const float in[4] = {v->x, v->y, v->z, 1.0f};
    float out[3];
    for (int j = 0; j < 3; ++j)
        out[j] = in[0] * r.m[0][j] + in[1] * r.m[1][j] + in[2] * r.m[2][j] + in[3] * r.m[3][j];
    v->x = out[0];
    v->y = out[1];
    v->z = out[2];
    v->w = 1.0f;
}
