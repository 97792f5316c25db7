#pragma once
// The engine's float math: single-precision wrappers of the run-time's
// trigonometry and roots, small vector and quaternion routines and 4 x 4
// matrices.
//
// Conventions: angles in radians; quaternions (x, y, z, w) with w the scalar
// part; matrices are 16 floats in row order and points are row vectors
// multiplied on the left (v' = v M), so the translation is row 3 and the
// product A B applies A first.
//
// Every routine rounds what it stores to 32-bit floats, and the results must
// not depend on the machine: no fused multiply-add, no wider intermediates.

struct zqVec3 {
    float x, y, z;
};

struct zqVec4 {
    float x, y, z, w;
};

struct zqQuaternion {
    float x, y, z, w;
};

struct zqMatrix {
    float m[4][4];  // m[row][column]
};

// ---- scalars ---------------------------------------------------------------

float zqCosf(float a);  // the run-time's double cosine, answered as a float
float zqSinf(float a);  // the run-time's double sine, answered as a float
float zqSqrtf(float x);
float zqFabsf(float x);
float zqAtan2f(float y, float x);

// a brought into [-pi, pi): a turn is taken off as a fraction of 2 pi.
float zqWrapAngle(float a);

// Moves *value toward target by step * factor, stopping on the target.
void zqApproach(float* value, float target, float step, float factor);

// ---- vectors ---------------------------------------------------------------

void zqVec4Sub(const zqVec4* a, const zqVec4* b, zqVec4* out);
float zqVec3Length(const zqVec3* v);
void zqVec3Cross(const zqVec3* a, const zqVec3* b, zqVec3* out);
// The same product on the x, y, z of two 4-vectors, with w = 0.
void zqVec3Cross4(const zqVec4* a, const zqVec4* b, zqVec4* out);
// v *= 1 / s, the reciprocal rounded to a float first.
void zqVec3DivScalar(zqVec3* v, float s);
// dst = src * s; answers src (dst may be src).
const zqVec4* zqVec4Scale(const zqVec4* src, float s, zqVec4* dst);
// (x s, -y s, z s, w) and its inverse (x / s, y / -s, z / s, w): pitch units
// with the height pointing down to metres with the height pointing up.
zqVec4 zqVec4ScaleFlipY(float x, float y, float z, float w, float s);
zqVec4 zqVec4UnscaleFlipY(float x, float y, float z, float w, float s);

// ---- quaternions -----------------------------------------------------------

// (axis sin(a/2), cos(a/2)); the axis is taken as it is, not normalised.
zqQuaternion zqQuaternionRotationAxis(const zqVec3* axis, float a);
zqQuaternion zqQuaternionRotationAxisXYZ(float x, float y, float z, float a);
// Conjugate over the squared length; out may be q. A zero quaternion gives
// the zero quaternion. Answers out.
zqQuaternion* zqQuaternionInverse(const zqQuaternion* q, zqQuaternion* out);

// ---- matrices --------------------------------------------------------------

zqMatrix* zqMatrixIdentity(zqMatrix* m);
zqMatrix* zqMatrixSet(zqMatrix* m,
                      float m00, float m01, float m02, float m03,
                      float m10, float m11, float m12, float m13,
                      float m20, float m21, float m22, float m23,
                      float m30, float m31, float m32, float m33);
zqMatrix* zqMatrixScaling(zqMatrix* m, float s);  // diagonal (s, s, s, s)
zqMatrix* zqMatrixDiagonal(zqMatrix* m, float a, float b, float c, float d);
// Copies the 16 elements; the first answers dst, the second src.
zqMatrix* zqMatrixCopy(zqMatrix* dst, const zqMatrix* src);
const zqMatrix* zqMatrixCopyAnswerSource(zqMatrix* dst, const zqMatrix* src);
// 1 when the 16 elements are equal bit for bit, else 0.
int zqMatrixEqual(const zqMatrix* a, const zqMatrix* b);
// Row or column i (0 to 3) to or from a 4-vector; any other i does nothing.
void zqMatrixSetRow(const zqVec4* v, zqMatrix* m, unsigned i);
void zqMatrixGetRow(const zqMatrix* m, unsigned i, zqVec4* out);
void zqMatrixGetColumn(const zqMatrix* m, unsigned i, zqVec4* out);
// dst = every element of src times s (dst may be src).
zqMatrix* zqMatrixScale(const zqMatrix* src, float s, zqMatrix* dst);

// out may be one of the inputs in all three.
zqMatrix* zqMatrixTranspose(zqMatrix* out, const zqMatrix* m);
zqMatrix* zqMatrixMultiply(zqMatrix* out, const zqMatrix* a, const zqMatrix* b);  // a b
// Answers out with the inverse of m, or null when m is singular (determinant
// 0); out is then left as it was.
zqMatrix* zqMatrixInverse(zqMatrix* out, const zqMatrix* m);

zqMatrix* zqMatrixRotationX(zqMatrix* m, float a);
zqMatrix* zqMatrixRotationY(zqMatrix* m, float a);
zqMatrix* zqMatrixRotationZ(zqMatrix* m, float a);
// out = Rx(a) Ry(b) Rz(c): a row vector turns about X first, then Y, then Z.
zqMatrix* zqMatrixRotateEuler(zqMatrix* out, float a, float b, float c);
// out = Rz(c) Ry(b) Rx(a): turns about Z first, then Y, then X.
zqMatrix* zqMatrixRotationXYZ(zqMatrix* out, float a, float b, float c);
zqMatrix* zqMatrixMulRotationZ(zqMatrix* out, const zqMatrix* m, float a);  // m Rz(a)
zqMatrix* zqMatrixMulRotationY(zqMatrix* out, const zqMatrix* m, float a);  // m Ry(a)
zqMatrix* zqMatrixRotateZInPlace(zqMatrix* m, float a);                    // m = m Rz(a)
// v's (x, y, z, 1) turned about Z by c, then Y by b, then X by a (the
// matrix Rz(c) Ry(b) Rx(a) on a row vector); w becomes 1.
void zqRotatePoint(zqVec4* v, float a, float b, float c);
// dst = src Rx(a), computed on columns 1 and 2 only; dst may be src.
zqMatrix* zqMatrixMulRotationXDirect(const zqMatrix* src, zqMatrix* dst, float a);
// Scales the x, y, z of rows 0 to 2 to unit length (a zero row stays as it
// is); when lengths is given it receives the three lengths and 1.
void zqMatrixNormalizeAxes(zqMatrix* m, zqVec4* lengths);
