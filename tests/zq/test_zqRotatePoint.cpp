// Rotation of a point by three angles.
#include <gtest/gtest.h>

#include <cmath>

#include "zq/zqMath.h"

TEST(ZqRotatePoint, TurnsAboutZThenYThenX)
{
    zqVec4 v{3.0f, -4.0f, 5.0f, 7.0f};
    zqRotatePoint(&v, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(v.x, 3.0f);
    EXPECT_FLOAT_EQ(v.y, -4.0f);
    EXPECT_FLOAT_EQ(v.z, 5.0f);
    EXPECT_FLOAT_EQ(v.w, 1.0f);
    // x turned a quarter about Z lies on y; a quarter about X then puts it on
    // z. The other order would leave it on y.
    const float q = 1.5707963267948966f;
    zqVec4 p{1.0f, 0.0f, 0.0f, 0.0f};
    zqRotatePoint(&p, q, 0.0f, q);
    EXPECT_NEAR(p.x, 0.0f, 1e-6f);
    EXPECT_NEAR(std::fabs(p.y), 0.0f, 1e-6f);
    EXPECT_NEAR(std::fabs(p.z), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(p.w, 1.0f);
}

TEST(ZqRotatePoint, AllThreeQuarterTurnsWorkedByHand)
{
    // Row vectors with the engine's rotations (a quarter about Z takes x to
    // y): (1, 2, 3) about Z is (-2, 1, 3), about Y (3, 1, 2), about X
    // (3, -2, 1). Any other order or sign ends elsewhere.
    const float q = 1.5707963267948966f;
    zqVec4 p{1.0f, 2.0f, 3.0f, 0.0f};
    zqRotatePoint(&p, q, q, q);
    EXPECT_NEAR(p.x, 3.0f, 1e-5f);
    EXPECT_NEAR(p.y, -2.0f, 1e-5f);
    EXPECT_NEAR(p.z, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(p.w, 1.0f);
}
