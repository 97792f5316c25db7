// Balloons: the clusters before the first show, the joined strip, small and
// large balloons, the release with its 385 catch-up steps, the sway wave.
#include <gtest/gtest.h>

#include <cmath>

#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/st/object/stObjBalloon.h"
#include "prg/draw/st/object/stObjEntry.h"
#include "prg_draw_st/stTestFixture.h"
#include "zq/zqModelInstance.h"

namespace {

class Balloons : public sttest::StadiumTest {};

TEST_F(Balloons, WaitInClustersThenFlyFromTheFirstShow)
{
    stObjEntry* set = stObjEntry::create();
    set->createObjects(kStObjBalloon);
    stObjBalloon* o = stObjBalloon::instance;
    ASSERT_NE(o, nullptr);
    set->createObjects(kStObjBalloon);
    EXPECT_EQ(set->objects.size(), 1u);
    EXPECT_STREQ(o->name, "Balloon Object");
    EXPECT_EQ(o->catchUp, 385u);
    ASSERT_EQ(o->groups.size(), 4u);
    // 800 balloons: 6 x 800 - 2 strip indices.
    EXPECT_EQ(o->indices.size(), 4798u);
    EXPECT_EQ(o->indices[4], 3);
    EXPECT_EQ(o->indices[5], 4);
    for (const stBalloonGroup& g : o->groups) {
        ASSERT_EQ(g.balloons.size(), 200u);
        for (const stBalloon& b : g.balloons) {
            const float dx = b.position.x - g.params.launch.x, dz = b.position.z - g.params.launch.z;
            EXPECT_LE(std::fabs(dx), 1.80784f);
            EXPECT_LE(std::fabs(dz), 1.80784f);
            EXPECT_GE(b.position.y, 0.0f);
            EXPECT_LE(b.position.y, 1.80784f);
            EXPECT_GE(b.age, 0);
            EXPECT_LT(b.age, 100);
        }
        // Balloon 179 small, 180 large with the lower rows of the atlas.
        EXPECT_EQ(g.balloons[179].small, 1);
        EXPECT_FLOAT_EQ(g.balloons[179].scale, 1.0f);
        EXPECT_EQ(g.balloons[180].small, 0);
        EXPECT_FLOAT_EQ(g.balloons[180].scale, 3.368421f);
        // 179 % 6 = 5: column 2, row 1; 180 % 6 = 0: column 0, row 0 + 0.5.
        EXPECT_FLOAT_EQ(g.balloons[179].uv[0][0], 0.5f);
        EXPECT_FLOAT_EQ(g.balloons[179].uv[0][1], 0.25f);
        EXPECT_FLOAT_EQ(g.balloons[180].uv[0][0], 0.0f);
        EXPECT_FLOAT_EQ(g.balloons[180].uv[0][1], 0.5f);
        EXPECT_FLOAT_EQ(g.balloons[180].uv[3][1], 0.75f);
    }
    // Fixed corner shading: top corners 0.8 x 0.7 x 255, the lower ones
    // lit fully (0.8 x 255).
    EXPECT_EQ(o->groups[0].balloons[0].colours[0], 0xFF8E8E8Eu);
    EXPECT_EQ(o->groups[0].balloons[0].colours[2], 0xFFCCCCCCu);

    // The first show: released and 385 steps into the flight at once; the
    // groups' sway counters have run 385 steps.
    const zqVec3 before = o->groups[0].balloons[0].position;
    o->active = 1;
    o->beginFrameWith(kZqIdentity);
    EXPECT_EQ(o->launched, 1);
    for (const stBalloonGroup& g : o->groups) {
        EXPECT_EQ(g.state, 2u);
        EXPECT_EQ(g.frame, 385u);
    }
    const zqVec3 after = o->groups[0].balloons[0].position;
    EXPECT_GT(after.y, before.y + 1.0f);  // risen
    // The wind takes every balloon 0.03 a step towards -z (11.55 in 385
    // steps), more than its own random drift (at most 0.01 x age / 60 a
    // step) brings back.
    EXPECT_LT(after.z, before.z - 5.0f);
    // Later shows do not release again.
    o->beginFrameWith(kZqIdentity);
    EXPECT_EQ(o->groups[0].frame, 385u);
    o->stepWith(kZqIdentity);
    EXPECT_EQ(o->groups[0].frame, 386u);
    EXPECT_EQ(o->batch->vertices, 4798u);
    stObjEntry::destroy(set);
    EXPECT_EQ(stObjBalloon::instance, nullptr);
}

TEST(StObjBalloons, TheSwayRisesFor45StepsAndFallsFor45)
{
    stBalloonGroup g;
    g.params = kStBalloonParams.groups[0];
    g.balloons.assign(1, stBalloon{});
    g.balloons[0].small = 1;
    g.vertices.assign(4, std::array<float, 6>{});
    g.state = 2;
    for (int i = 0; i < 45; ++i)
        g.step(kZqIdentity, {0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(g.sway, 1.0f, 1e-5f);  // counters 0..44 add 1/45
    EXPECT_NEAR(g.balloons[0].angle, 1.2566371f - 0.62831855f, 1e-5f);
    for (int i = 0; i < 45; ++i)
        g.step(kZqIdentity, {0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(g.sway, 0.0f, 1e-5f);  // 45..89 take it away
    EXPECT_NEAR(g.balloons[0].angle, -0.62831855f, 1e-5f);
}

}  // namespace
