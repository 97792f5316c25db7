/*
 * Checks the angle, vector, quaternion and matrix helpers against hand-worked numbers and against
 * each other. The tests hold to one convention: a point is a row vector on the left of the matrix,
 * so translation sits in row 3. sample supplies an invertible matrix, transform an independent
 * vector product, and expectNear a comparison for results that round. Where zqMatrixEqual is used
 * instead, the result has to match bit for bit, so changing the order of float operations in a
 * helper can fail a test although the value is still close.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "zq/zqMath.h"

namespace {

constexpr float kPi = 3.14159274f;  // pi as a float

// An affine matrix whose 3x3 part has determinant 30.4375, so it can be inverted. It is not
// symmetric, which makes a swapped row and column show up, and its entries are exact in binary.
zqMatrix sample()
{
    zqMatrix m;
    zqMatrixSet(&m, 2.0f, 0.5f, -1.0f, 0.0f,
                0.25f, 3.0f, 1.0f, 0.0f,
                1.5f, -0.75f, 4.0f, 0.0f,
                10.0f, -20.0f, 5.0f, 1.0f);
    return m;
}

// With eps 0 this still accepts +0 against -0, which zqMatrixEqual does not.
void expectNear(const zqMatrix& a, const zqMatrix& b, float eps)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(a.m[r][c], b.m[r][c], eps) << "row " << r << " column " << c;
}

// Computes v times m with v as a row, written out here so that the direction tests do not depend
// on a library transform.
zqVec4 transform(const zqVec4& v, const zqMatrix& m)
{
    zqVec4 o;
    o.x = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + v.w * m.m[3][0];
    o.y = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + v.w * m.m[3][1];
    o.z = v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + v.w * m.m[3][2];
    o.w = v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + v.w * m.m[3][3];
    return o;
}

TEST(zqMath, WrapAngleLandsInMinusPiToPi)
{
    // The range is half open: pi itself folds to -pi, exactly.
    EXPECT_EQ(zqWrapAngle(kPi), -kPi);
    EXPECT_EQ(zqWrapAngle(-kPi), -kPi);
    EXPECT_NEAR(zqWrapAngle(1.5f * kPi), -0.5f * kPi, 1e-6f);
    EXPECT_EQ(zqWrapAngle(0.0f), 0.0f);
    // Seven pi is three full turns plus pi, so the extra 0.25 lands just above -pi. Floats near 22
    // are about 2e-6 apart, hence the wider tolerance.
    EXPECT_NEAR(zqWrapAngle(7.0f * kPi + 0.25f), -kPi + 0.25f, 1e-5f);
    EXPECT_NEAR(zqWrapAngle(-2.5f), -2.5f, 1e-6f);
}

TEST(zqMath, ApproachStopsOnTheTarget)
{
    struct Case {
        float from, target, step, factor, expected;
    } cases[] = {
        {0.0f, 10.0f, 2.0f, 1.5f, 3.0f},     // rises by step * factor
        {10.0f, 0.0f, 2.0f, 1.5f, 7.0f},     // falls
        {9.0f, 10.0f, 5.0f, 1.0f, 10.0f},    // would pass: lands on it
        {1.0f, 0.25f, 100.0f, 2.0f, 0.25f},  // the same from above
        {4.0f, 4.0f, 1.0f, 1.0f, 4.0f},      // already there
    };
    for (const Case& c : cases) {
        float v = c.from;
        // The move is step times factor, cut to the distance left: from 1 towards 0.25 a move of
        // 200 would end at -199 without the cut.
        zqApproach(&v, c.target, c.step, c.factor);
        EXPECT_EQ(v, c.expected) << c.from << " -> " << c.target;
    }
}

TEST(zqMath, VectorHelpers)
{
    zqVec4 a{1.0f, 2.0f, 3.0f, 4.0f}, b{0.5f, -1.0f, 2.0f, 8.0f}, d;
    zqVec4Sub(&a, &b, &d);
    EXPECT_EQ(d.x, 0.5f);
    EXPECT_EQ(d.y, 3.0f);
    EXPECT_EQ(d.z, 1.0f);
    EXPECT_EQ(d.w, -4.0f);

    zqVec3 v{3.0f, 4.0f, 12.0f};
    // The root of 9 + 16 + 144 = 169.
    EXPECT_EQ(zqVec3Length(&v), 13.0f);
    zqVec3DivScalar(&v, 2.0f);
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.z, 6.0f);

    zqVec3 x{1.0f, 0.0f, 0.0f}, y{0.0f, 1.0f, 0.0f}, z;
    zqVec3Cross(&x, &y, &z);
    EXPECT_EQ(z.z, 1.0f);
    // The inputs have to be read before the output is stored: x.x becomes 0, and z computed from
    // that new value would be 0 instead of 1.
    zqVec3Cross(&x, &y, &x);  // into one of its inputs
    EXPECT_EQ(x.x, 0.0f);
    EXPECT_EQ(x.z, 1.0f);

    zqVec4 p{0.0f, 1.0f, 0.0f, 7.0f}, q{0.0f, 0.0f, 1.0f, 9.0f}, r;
    // The w values 7 and 9 take no part, and the result's w is set to 0.
    zqVec3Cross4(&p, &q, &r);
    EXPECT_EQ(r.x, 1.0f);
    EXPECT_EQ(r.w, 0.0f);

    zqVec4 s = a;
    EXPECT_EQ(zqVec4Scale(&s, 2.0f, &s), &s);  // answers the source
    EXPECT_EQ(s.w, 8.0f);

    // x, y and z are multiplied by the factor and y changes sign, while w passes through: 512 /
    // 256 gives -2. Powers of two keep the round trip exact.
    const zqVec4 f = zqVec4ScaleFlipY(256.0f, 512.0f, -128.0f, 5.0f, 1.0f / 256.0f);
    EXPECT_EQ(f.x, 1.0f);
    EXPECT_EQ(f.y, -2.0f);
    EXPECT_EQ(f.z, -0.5f);
    EXPECT_EQ(f.w, 5.0f);
    const zqVec4 g = zqVec4UnscaleFlipY(f.x, f.y, f.z, f.w, 1.0f / 256.0f);
    EXPECT_EQ(g.x, 256.0f);
    EXPECT_EQ(g.y, 512.0f);
    EXPECT_EQ(g.z, -128.0f);
    EXPECT_EQ(g.w, 5.0f);
}

TEST(zqMath, QuaternionAxisAndInverse)
{
    const zqVec3 axis{0.0f, 0.0f, 2.0f};  // not normalised on purpose
    // The axis is used as given, so its length 2 carries over: z is 2 times the sine of the half
    // angle, 45 degrees.
    const zqQuaternion q = zqQuaternionRotationAxis(&axis, kPi / 2.0f);
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_FLOAT_EQ(q.z, 2.0f * std::sqrt(0.5f));
    EXPECT_FLOAT_EQ(q.w, std::sqrt(0.5f));

    zqQuaternion r{1.0f, 2.0f, -2.0f, 4.0f}, inv;  // squared length 25
    // The conjugate over the squared length: x is -1 / 25 = -0.04 and w is 4 / 25 = 0.16.
    EXPECT_EQ(zqQuaternionInverse(&r, &inv), &inv);
    EXPECT_FLOAT_EQ(inv.x, -0.04f);
    EXPECT_FLOAT_EQ(inv.y, -0.08f);
    EXPECT_FLOAT_EQ(inv.z, 0.08f);
    EXPECT_FLOAT_EQ(inv.w, 0.16f);
    zqQuaternionInverse(&r, &r);  // in place
    EXPECT_FLOAT_EQ(r.w, 0.16f);

    zqQuaternion zero{0.0f, 0.0f, 0.0f, 0.0f};
    // A squared length of 0 must not be divided by; the result stays zero instead of turning into
    // NaN.
    zqQuaternionInverse(&zero, &zero);
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.w, 0.0f);
}

TEST(zqMath, MatrixBuildersCopiesRowsAndEquality)
{
    zqMatrix m;
    zqMatrixDiagonal(&m, 1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(m.m[2][2], 3.0f);
    EXPECT_EQ(m.m[0][1], 0.0f);
    // The factor goes on all four diagonal entries, the corner included, so this is not an affine
    // scale.
    zqMatrixScaling(&m, 5.0f);
    EXPECT_EQ(m.m[3][3], 5.0f);

    const zqMatrix s = sample();
    zqMatrix c;
    EXPECT_EQ(zqMatrixCopy(&c, &s), &c);
    // Same argument order as zqMatrixCopy, but the returned pointer is the source.
    EXPECT_EQ(zqMatrixCopyAnswerSource(&m, &s), &s);
    EXPECT_EQ(zqMatrixEqual(&c, &s), 1);
    EXPECT_EQ(zqMatrixEqual(&m, &s), 1);

    // Bit for bit: +0 and -0 differ.
    c.m[0][3] = -0.0f;
    EXPECT_EQ(zqMatrixEqual(&c, &s), 0);

    zqVec4 row, col;
    zqMatrixGetRow(&s, 3, &row);
    EXPECT_EQ(row.y, -20.0f);
    // The fourth component comes from row 3, so w is the translation's y.
    zqMatrixGetColumn(&s, 1, &col);
    EXPECT_EQ(col.x, 0.5f);
    EXPECT_EQ(col.w, -20.0f);
    const zqVec4 v{9.0f, 8.0f, 7.0f, 6.0f};
    // The vector comes first here and the matrix second, the reverse of the getters.
    zqMatrixSetRow(&v, &m, 1);
    EXPECT_EQ(m.m[1][0], 9.0f);
    EXPECT_EQ(m.m[1][3], 6.0f);
    const zqMatrix before = m;
    zqMatrixSetRow(&v, &m, 4);  // out of range: nothing written
    EXPECT_EQ(zqMatrixEqual(&m, &before), 1);

    // Translation and corner are scaled too: -20 becomes -40.
    zqMatrixScale(&s, 2.0f, &m);
    EXPECT_EQ(m.m[3][1], -40.0f);
    EXPECT_EQ(m.m[2][2], 8.0f);
}

TEST(zqMath, MultiplyAppliesTheLeftMatrixFirst)
{
    zqMatrix t, r, tr, rt;
    zqMatrixIdentity(&t);
    t.m[3][0] = 5.0f;  // move x by 5
    zqMatrixRotationZ(&r, kPi / 2.0f);

    zqMatrixMultiply(&tr, &t, &r);  // move, then turn
    zqMatrixMultiply(&rt, &r, &t);  // turn, then move
    const zqVec4 o{0.0f, 0.0f, 0.0f, 1.0f};
    // tr moves the origin to (5, 0, 0) and then turns it to (0, 5, 0); rt turns the origin, which
    // changes nothing, and then moves it to (5, 0, 0).
    const zqVec4 a = transform(o, tr), b = transform(o, rt);
    EXPECT_NEAR(a.x, 0.0f, 1e-6f);
    EXPECT_NEAR(a.y, 5.0f, 1e-6f);
    EXPECT_NEAR(b.x, 5.0f, 1e-6f);
    EXPECT_NEAR(b.y, 0.0f, 1e-6f);

    zqMatrix s = sample(), x = sample();
    // Each output row needs the old values of the whole input, so the product cannot be stored
    // entry by entry as it is formed.
    zqMatrixMultiply(&x, &x, &s);  // out may be an input
    zqMatrix expect;
    const zqMatrix s2 = sample();
    zqMatrixMultiply(&expect, &s2, &s2);
    EXPECT_EQ(zqMatrixEqual(&x, &expect), 1);

    // In place, each pair has to be swapped: the translation 10 moves to the fourth column and the
    // old 0 comes back.
    zqMatrixTranspose(&s, &s);
    EXPECT_EQ(s.m[0][3], 10.0f);
    EXPECT_EQ(s.m[3][0], 0.0f);
    EXPECT_EQ(s.m[1][0], 0.5f);
}

TEST(zqMath, InverseInPlaceAndSingular)
{
    zqMatrix m = sample(), inv, prod, id;
    zqMatrixIdentity(&id);
    ASSERT_EQ(zqMatrixInverse(&inv, &m), &inv);
    zqMatrixMultiply(&prod, &m, &inv);
    expectNear(prod, id, 1e-5f);

    EXPECT_EQ(zqMatrixInverse(&m, &m), &m);  // in place
    EXPECT_EQ(zqMatrixEqual(&m, &inv), 1);

    // A general matrix with every element in play.
    zqMatrix g;
    // The fourth column is 4, 2, 1, 3, so a shortcut that assumed 0, 0, 0, 1 would fail here. The
    // product is also taken from the other side.
    zqMatrixSet(&g, 1, 2, 3, 4, 0, 1, 4, 2, 5, 6, 0, 1, 2, 0, 1, 3);
    ASSERT_NE(zqMatrixInverse(&inv, &g), nullptr);
    zqMatrixMultiply(&prod, &inv, &g);
    expectNear(prod, id, 1e-5f);

    // Singular: null, and the destination untouched.
    zqMatrix sing;
    // Row 1 is twice row 0, which makes the determinant 0.
    zqMatrixSet(&sing, 1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 0, 0, 0, 1, 0);
    zqMatrix out = sample();
    EXPECT_EQ(zqMatrixInverse(&out, &sing), nullptr);
    const zqMatrix s = sample();
    EXPECT_EQ(zqMatrixEqual(&out, &s), 1);
}

TEST(zqMath, RotationsTurnTheAxesAsRowVectors)
{
    const float q = kPi / 2.0f;
    zqMatrix rx, ry, rz;
    zqMatrixRotationX(&rx, q);
    zqMatrixRotationY(&ry, q);
    zqMatrixRotationZ(&rz, q);
    const zqVec4 ax{1, 0, 0, 1}, ay{0, 1, 0, 1}, az{0, 0, 1, 1};
    zqVec4 v = transform(ay, rx);  // y -> z
    EXPECT_NEAR(v.z, 1.0f, 1e-6f);
    v = transform(az, ry);  // z -> x
    EXPECT_NEAR(v.x, 1.0f, 1e-6f);
    v = transform(ax, rz);  // x -> y
    EXPECT_NEAR(v.y, 1.0f, 1e-6f);
    // Compared without tolerance, so the builder's entry must equal the negated zqSinf result.
    EXPECT_EQ(ry.m[0][2], -zqSinf(q));
}

TEST(zqMath, EulerOrdersDifferUnlessTwoAnglesAreZero)
{
    zqMatrix e, xyz, rx, ry, rz, t, expect;
    zqMatrixRotateEuler(&e, 0.3f, -0.7f, 1.1f);
    zqMatrixRotationXYZ(&xyz, 0.3f, -0.7f, 1.1f);
    EXPECT_EQ(zqMatrixEqual(&e, &xyz), 0);

    zqMatrixRotationX(&rx, 0.3f);
    zqMatrixRotationY(&ry, -0.7f);
    zqMatrixRotationZ(&rz, 1.1f);
    zqMatrixMultiply(&t, &rx, &ry);
    // zqMatrixRotateEuler applies X, then Y, then Z. zqMatrixRotationXYZ, checked below, applies Z
    // first and X last.
    zqMatrixMultiply(&expect, &t, &rz);
    EXPECT_EQ(zqMatrixEqual(&e, &expect), 1);
    zqMatrixMultiply(&t, &rz, &ry);
    zqMatrixMultiply(&expect, &t, &rx);
    EXPECT_EQ(zqMatrixEqual(&xyz, &expect), 1);

    zqMatrixRotateEuler(&e, 0.0f, 0.8f, 0.0f);
    zqMatrixRotationXYZ(&xyz, 0.0f, 0.8f, 0.0f);
    expectNear(e, xyz, 0.0f);
}

TEST(zqMath, RotationShortcutsMatchTheFullProduct)
{
    const zqMatrix s = sample();
    zqMatrix r, expect, got;

    zqMatrixRotationZ(&r, 0.6f);
    zqMatrixMultiply(&expect, &s, &r);
    zqMatrixMulRotationZ(&got, &s, 0.6f);
    EXPECT_EQ(zqMatrixEqual(&got, &expect), 1);
    got = s;
    zqMatrixRotateZInPlace(&got, 0.6f);
    EXPECT_EQ(zqMatrixEqual(&got, &expect), 1);

    zqMatrixRotationY(&r, -1.2f);
    zqMatrixMultiply(&expect, &s, &r);
    zqMatrixMulRotationY(&got, &s, -1.2f);
    EXPECT_EQ(zqMatrixEqual(&got, &expect), 1);

    zqMatrixRotationX(&r, 0.9f);
    zqMatrixMultiply(&expect, &s, &r);
    // Source first and destination second, unlike the two calls above. Turning about X mixes
    // columns 1 and 2 only.
    zqMatrixMulRotationXDirect(&s, &got, 0.9f);
    expectNear(got, expect, 1e-5f);
    EXPECT_EQ(got.m[3][0], 10.0f);  // columns 0 and 3 copied
    EXPECT_EQ(got.m[3][3], 1.0f);
    zqMatrix inPlace = s;
    // Both new columns depend on both old ones, so the old pair has to be held while writing.
    zqMatrixMulRotationXDirect(&inPlace, &inPlace, 0.9f);
    EXPECT_EQ(zqMatrixEqual(&inPlace, &got), 1);
}

TEST(zqMath, NormalizeAxesLeavesAZeroRowAndReportsLengths)
{
    zqMatrix m;
    zqMatrixSet(&m, 3.0f, 0.0f, 4.0f, 9.0f,
                0.0f, 0.0f, 0.0f, 9.0f,
                0.0f, -2.0f, 0.0f, 9.0f,
                7.0f, 8.0f, 9.0f, 1.0f);
    zqVec4 len;
    zqMatrixNormalizeAxes(&m, &len);
    // The root of 9 + 16; the 9 in the fourth column is left out.
    EXPECT_EQ(len.x, 5.0f);
    EXPECT_EQ(len.y, 0.0f);
    EXPECT_EQ(len.z, 2.0f);
    EXPECT_EQ(len.w, 1.0f);
    EXPECT_FLOAT_EQ(m.m[0][0], 0.6f);
    EXPECT_FLOAT_EQ(m.m[0][2], 0.8f);
    EXPECT_EQ(m.m[0][3], 9.0f);  // the fourth column is not touched
    EXPECT_EQ(m.m[1][0], 0.0f);
    EXPECT_EQ(m.m[1][1], 0.0f);
    EXPECT_EQ(m.m[2][1], -1.0f);
    EXPECT_EQ(m.m[3][0], 7.0f);
    zqMatrixNormalizeAxes(&m, nullptr);  // lengths are optional
    EXPECT_EQ(m.m[2][1], -1.0f);
}

}  // namespace
