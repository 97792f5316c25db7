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
