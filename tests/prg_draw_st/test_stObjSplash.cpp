// The rain splash: spray heights by the landing velocity (a flat ring, the
// cap at 2.0), no splash for a level velocity or behind the camera, one
// splash at a time, six updates long, its ring worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/st/object/stObjEntry.h"
#include "prg/draw/st/object/stObjSplash.h"
#include "prg_draw_st/stTestFixture.h"
#include "zq/zqCameraView.h"

namespace {

class Splash : public sttest::StadiumTest {
protected:
    void SetUp() override
    {
        StadiumTest::SetUp();
        set = stObjEntry::create();
        set->createObjects(kStObjSplash);
        splash = stObjSplash::instance;
        ASSERT_NE(splash, nullptr);
        splash->active = 1;
        // Eye at (0, 10, 20) looking at the centre spot (target first).
        view.setEyeTargetUp({0.0f, 0.0f, 0.0f}, {0.0f, 10.0f, 20.0f}, {0.0f, 1.0f, 0.0f});
    }
    void TearDown() override
    {
        stObjEntry::destroy(set);
        StadiumTest::TearDown();
    }
    void frame()
    {
        splash->beginFrame();
        splash->update();
    }

    stObjEntry* set = nullptr;
    stObjSplash* splash = nullptr;
    cameraView view;
};

TEST_F(Splash, HeightsByVelocity)
{
    struct Case {
        zqVec3 v;
        float size;
        float heights[6];
    };
    // h = 1 + vx cos(60k) + vy + vz sin(60k), 0 below 0 and 2.0 above 2;
    // the height is 0.4 size h.
    const Case cases[] = {
        {{0.0f, -1.0f, 0.0f}, 1.0f, {0, 0, 0, 0, 0, 0}},
        {{0.0f, -0.5f, 0.0f}, 1.0f, {0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f}},
        {{0.0f, 3.0f, 0.0f}, 2.0f, {1.6f, 1.6f, 1.6f, 1.6f, 1.6f, 1.6f}},
        {{1.0f, -1.0f, 0.0f}, 1.0f, {0.4f, 0.2f, 0.0f, 0.0f, 0.0f, 0.2f}},
    };
    for (const Case& c : cases) {
        splash->slot.life = 0.0f;
        splash->activeCount = 0;
        ASSERT_TRUE(splash->emitWith(view, {1.0f, 0.0f, 2.0f}, c.v, c.size));
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(splash->slot.heights[k], c.heights[k], 1e-5f) << c.v.x << " " << c.v.y << " " << k;
    }
}

TEST_F(Splash, OneSplashOfSixUpdatesInFrontOfTheCamera)
{
    // A level velocity, or a point behind the camera: nothing.
    EXPECT_FALSE(splash->emitWith(view, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 1.0f));
    EXPECT_FALSE(splash->emitWith(view, {0.0f, 0.0f, 40.0f}, {0.0f, -1.0f, 0.0f}, 1.0f));
    EXPECT_EQ(splash->activeCount, 0u);
    // Hidden: nothing.
    splash->active = 0;
    EXPECT_FALSE(splash->emitWith(view, {0.0f, 0.0f, 0.0f}, {0.0f, -0.5f, 0.0f}, 1.0f));
    splash->active = 1;

    ASSERT_TRUE(splash->emitWith(view, {2.0f, 0.3f, -1.0f}, {0.5f, -0.5f, 0.0f}, 1.0f));
    EXPECT_EQ(splash->activeCount, 1u);
    EXPECT_FLOAT_EQ(splash->slot.centre.y, 0.0f);
    // The first update: t = 1, growth 1.7 (1.4 - 1) = 0.68, width 0.3.
    frame();
    ASSERT_EQ(splash->ring->vertices, 12u);
    EXPECT_EQ(splash->ring->indices.size(), 36u);
    const float g = 0.68f;
    EXPECT_NEAR(splash->vertices[0].x, 2.0f + (0.5f + 1.0f) * 0.3f * g, 1e-5f);
    EXPECT_NEAR(splash->vertices[0].z, -1.0f, 1e-5f);
    EXPECT_NEAR(splash->vertices[0].y, 0.4f * (1.0f + 0.5f - 0.5f), 1e-5f);
    EXPECT_NEAR(splash->vertices[1].x, 2.0f + 0.3f * g * 0.23f, 1e-5f);
    EXPECT_FLOAT_EQ(splash->vertices[1].y, 0.0f);
    EXPECT_EQ(splash->vertices[0].colour >> 24, 230u);
    // A second request while it lives is ignored.
    EXPECT_TRUE(splash->emitWith(view, {-5.0f, 0.0f, 0.0f}, {0.0f, -0.5f, 0.0f}, 1.0f));
    EXPECT_FLOAT_EQ(splash->slot.centre.x, 2.0f);
    // Updates 2 to 6 still draw it, fading; then it is over.
    for (int u = 2; u <= 6; ++u) {
        frame();
        EXPECT_EQ(splash->ring->vertices, 12u) << u;
    }
    EXPECT_EQ(splash->vertices[0].colour >> 24, std::uint32_t(230.0f * (1.0f - 5.0f / 6.0f)));
    EXPECT_EQ(splash->activeCount, 0u);
    frame();
    EXPECT_EQ(splash->ring->vertices, 0u);
    // A new one may start.
    EXPECT_TRUE(splash->emitWith(view, {-5.0f, 0.0f, 0.0f}, {0.0f, -0.5f, 0.0f}, 1.0f));
    EXPECT_FLOAT_EQ(splash->slot.centre.x, -5.0f);
}

}  // namespace
