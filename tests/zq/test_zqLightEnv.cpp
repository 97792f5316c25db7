// The light registry's environment entries: kinds, factors and their equal
// ranking in registration order.
#include <gtest/gtest.h>

#include "zq/zqLightEnv.h"

TEST(LightEnv, KindsFactorsAndEqualRanking)
{
    zqReflectionEnvEntry a, b;
    zqDiffuseEnvEntry d;
    EXPECT_EQ(a.kind, 4u);
    EXPECT_EQ(d.kind, 5u);
    EXPECT_TRUE(a.changed);
    for (float f : d.factors)
        EXPECT_EQ(f, 1.0f);
    const zqVec4 far{100.0f, 0.0f, 50.0f, 1.0f};
    EXPECT_EQ(a.influenceAt(far), 1.0f);

    zqLightRegistry* r = zqLightRegistryGet();
    r->add(&a);
    r->add(&b);
    r->add(&d);
    EXPECT_EQ(r->enabledCount(4), 2u);
    EXPECT_EQ(r->strongest(4, 0), &a);
    EXPECT_EQ(r->strongest(4, 1), &b);
    EXPECT_EQ(r->strongest(5, 0), &d);
    EXPECT_EQ(r->strongest(4, 2), nullptr);
    r->remove(&d);
    r->remove(&b);
    r->remove(&a);  // the last one takes the registry with it
}
