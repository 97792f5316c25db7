// Script work objects take their rotation in whole degrees.
#include <gtest/gtest.h>

#include <cmath>

#include "prg/demo/scriptWorkBase.h"

namespace {

TEST(ScriptWorkRotation, DegreesBecomeAUnitQuaternion)
{
    scriptWorkBase o;
    o.rotation[3] = 0.5f;
    o.setRotationDegrees(0, 0, 0);
    EXPECT_FLOAT_EQ(o.rotation[0], 0.0f);
    EXPECT_FLOAT_EQ(o.rotation[1], 0.0f);
    EXPECT_FLOAT_EQ(o.rotation[2], 0.0f);
    EXPECT_FLOAT_EQ(o.rotation[3], 1.0f);

    // A quarter turn about y: half the angle's sine on y, its cosine on w.
    const float h = std::sqrt(0.5f);
    o.setRotationDegrees(0, 90, 0);
    EXPECT_NEAR(o.rotation[0], 0.0f, 1e-6f);
    EXPECT_NEAR(std::fabs(o.rotation[1]), h, 1e-6f);
    EXPECT_NEAR(o.rotation[2], 0.0f, 1e-6f);
    EXPECT_NEAR(std::fabs(o.rotation[3]), h, 1e-6f);

    // A half turn about x: all on x.
    o.setRotationDegrees(180, 0, 0);
    EXPECT_NEAR(std::fabs(o.rotation[0]), 1.0f, 1e-6f);
    EXPECT_NEAR(o.rotation[3], 0.0f, 1e-6f);
}

}  // namespace
