// Packed rotations, angles from bone matrices and the quaternion product.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "prg/draw/anm/anmMath.h"
#include "prg/system/utility/sysMath.h"

// The test pins the packed fields as well as the round trip. The axis is exactly Y, so ay reaches
// 1048575 (2^20 - 1) while ax stays 0, and the 90 degree turn gives the angle 524288, which is
// 2^19.
TEST(AnmPackedRotation, QuarterTurnAboutY)
{
    // The square root of one half is both sine and cosine of 45 degrees, half the turn, so this
    // quaternion already has unit length.
    const float s = std::sqrt(0.5f);
    const anmPackedRotation p = anmPackRotation({0.0f, s, 0.0f, s});
    const anmPackedFields f = anmPackedSplit(p);
    EXPECT_EQ(f.angle, 524288u);
    EXPECT_EQ(f.ax, 0u);
    EXPECT_EQ(f.ay, 1048575u);
    EXPECT_EQ(f.signs, 0u);
    const zqQuaternion q = anmUnpackRotation(p);
    EXPECT_NEAR(q.x, 0.0f, 1e-5);
    EXPECT_NEAR(q.y, s, 1e-5);
    EXPECT_NEAR(q.z, 0.0f, 1e-5);
    EXPECT_NEAR(q.w, s, 1e-5);
}

TEST(AnmPackedRotation, NegatedQuaternionPacksTheSameAndRoundTrips)
{
    const zqQuaternion qs[] = {{0.2f, -0.5f, 0.3f, 0.787401f}, {-0.6f, 0.1f, -0.2f, -0.768115f}, {0.0f, 0.0f, -1.0f, 0.1f}};
    for (zqQuaternion q : qs) {
        // The third sample has length sqrt(1.01), so the samples are normalised before packing.
        // Its zero x and y also turn into -0.0 in the negated copy, and that sign must not reach
        // the packed words.
        const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        q = {q.x / len, q.y / len, q.z / len, q.w / len};
        const anmPackedRotation a = anmPackRotation(q);
        const anmPackedRotation b = anmPackRotation({-q.x, -q.y, -q.z, -q.w});
        EXPECT_EQ(a.word0, b.word0);
        EXPECT_EQ(a.word1, b.word1);
        const zqQuaternion u = anmUnpackRotation(a);
        // The unpacked quaternion may be q or -q, which are the same rotation, so only the size of
        // the dot product counts.
        const float dot = std::fabs(u.x * q.x + u.y * q.y + u.z * q.z + u.w * q.w);
        EXPECT_NEAR(dot, 1.0f, 1e-5);
    }
}

TEST(AnmPackedRotation, IdentityPacksAsZeroInsteadOfNotANumber)
{
    // The vector part has zero length here, so an axis found by dividing by that length would be
    // 0/0.
    const anmPackedRotation p = anmPackRotation({0.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(p.word0, 0u);
    EXPECT_EQ(p.word1, 0u);
    const zqQuaternion q = anmUnpackRotation(p);
    EXPECT_FALSE(anmIsBadFloat(q.x) || anmIsBadFloat(q.w));
    EXPECT_NEAR(q.w, 1.0f, 1e-6);
}

TEST(AnmAngles, IdentityAndKnownRotations)
{
    zqMatrix id;
    zqMatrixIdentity(&id);
    zqVec4 a;
    EXPECT_TRUE(anmAnglesZYX(id, &a));
    EXPECT_EQ(a.x, 0.0f);
    EXPECT_EQ(a.y, 0.0f);
    EXPECT_EQ(a.z, 0.0f);
    EXPECT_EQ(a.w, 1.0f);

    // Rx(a) Ry(b) Rz(c) comes back from the XYZ order.
    zqMatrix m;
    zqMatrixRotateEuler(&m, 0.3f, -0.4f, 0.5f);
    ASSERT_TRUE(anmAnglesXYZ(m, &a));
    EXPECT_NEAR(a.x, 0.3f, 1e-5);
    EXPECT_NEAR(a.y, -0.4f, 1e-5);
    EXPECT_NEAR(a.z, 0.5f, 1e-5);
    EXPECT_NEAR(anmAngleZ(m), 0.5f, 1e-5);
    EXPECT_NEAR(anmAngleX(m), 0.3f, 1e-5);
}

TEST(AnmMath, BadFloatsAndTheProductOrder)
{
    EXPECT_TRUE(anmIsBadFloat(std::numeric_limits<float>::infinity()));
    EXPECT_TRUE(anmIsBadFloat(-std::numeric_limits<float>::infinity()));
    EXPECT_TRUE(anmIsBadFloat(std::numeric_limits<float>::quiet_NaN()));
    // The largest finite float is the nearest neighbour of infinity and must still pass as good.
    EXPECT_FALSE(anmIsBadFloat(std::numeric_limits<float>::max()));

    // q1 then q2, as the matrices multiply: M(q1 q2) = M(q1) M(q2).
    const zqQuaternion q1 = zqQuaternionRotationAxisXYZ(1, 0, 0, 0.7f);
    // Turns about X and Y do not commute, so a product taken in the wrong order fails the matrix
    // comparison below.
    const zqQuaternion q2 = zqQuaternionRotationAxisXYZ(0, 1, 0, 0.4f);
    const zqQuaternion q = anmQuatMultiply(q1, q2);
    zqMatrix a, b, ab, m;
    sysQuaternionToMatrix(&q1, &a);
    sysQuaternionToMatrix(&q2, &b);
    zqMatrixMultiply(&ab, &a, &b);
    sysQuaternionToMatrix(&q, &m);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(m.m[i][j], ab.m[i][j], 1e-5);

    anmBonePose from, to;
    to.position = {2, 4, 6, 7};
    // Halfway, y goes from 0 to 4 and gives 2, but w is not halved: it comes out as the second
    // pose's 7.
    const anmBonePose mid = anmBlendBonePose(from, to, 0.5f);
    EXPECT_FLOAT_EQ(mid.position.y, 2.0f);
    EXPECT_FLOAT_EQ(mid.position.w, 7.0f);
}
