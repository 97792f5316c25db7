// The rain: drops by quality, a drop's fall and hiding, a respawn worked
// with a second generator on the same seed, scene mode 3 and the scene's
// hidden byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/st/object/stObjEntry.h"
#include "prg/draw/st/object/stObjRain.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"
#include "prg_draw_st/stTestFixture.h"
#include "zq/zqCameraView.h"

namespace {

class Rain : public sttest::StadiumTest {
protected:
    void SetUp() override
    {
        StadiumTest::SetUp();
        manager = new stManager();
        core = stCore::create();
        core->objectSet = stObjEntry::create();
        view.setEyeTargetUp({0.0f, 10.0f, -100.0f}, {0.0f, 10.0f, 0.0f}, {0.0f, 1.0f, 0.0f});  // target, eye
    }
    void TearDown() override
    {
        stCore::destroy(core);
        delete manager;
        StadiumTest::TearDown();
    }
    stObjRain* make(float quality)
    {
        manager->options->factor[1] = quality;
        core->objectSet->createObjects(kStObjRain);
        return stObjRain::instance;
    }
    void frame(stObjRain* r)
    {
        r->beginFrame();
        r->updateFor(view);
    }

    stManager* manager = nullptr;
    stCore* core = nullptr;
    cameraView view;
};

TEST_F(Rain, DropsByQualityFactor)
{
    for (const auto& [quality, drops] : {std::pair{0.0f, 100u}, {0.5f, 200u}, {1.0f, 300u}}) {
        stObjRain* r = make(quality);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->drops, drops) << quality;
        EXPECT_EQ(r->vertices.size(), 2u * drops);
        EXPECT_STREQ(r->name, "Rain");
        EXPECT_EQ(r->layer, 2);
        // One rain at a time.
        core->objectSet->createObjects(kStObjRain);
        EXPECT_EQ(core->objectSet->objects.size(), 1u);
        stObjEntry::destroy(core->objectSet);
        core->objectSet = stObjEntry::create();
    }
}

TEST_F(Rain, DropsFallHideAndRespawnInTheirBox)
{
    stObjRain* r = make(0.0f);
    ASSERT_NE(r, nullptr);
    r->active = 1;
    manager->loaded = 1;
    manager->scenesOn = 1;
    // Boxes in front of the eye (10 high, looking along -z): far at z = -80,
    // near at z = -50.
    r->placeBoxes(view);
    EXPECT_FLOAT_EQ(r->centre[0].z, -80.0f);
    EXPECT_FLOAT_EQ(r->centre[1].z, -50.0f);
    EXPECT_FLOAT_EQ(r->centre[1].y, 10.0f);
    // Drop 0 in the near box at 10 m falls 1.3 with its tail 0.45 above;
    // drop 1 at 0.85 is hidden at once.
    r->box[0] = 1;
    r->vertices[0] = {0.0f, 10.0f, -50.0f};
    r->box[1] = 0;
    r->vertices[2] = {0.0f, 0.85f, -80.0f};
    // Every other drop far out of its box: hidden.
    for (std::uint32_t i = 2; i < r->drops; ++i)
        r->vertices[2 * i] = {1000.0f, 5.0f, 0.0f};
    frame(r);
    EXPECT_FLOAT_EQ(r->vertices[0].y, 8.7f);
    EXPECT_FLOAT_EQ(r->vertices[1].y, 8.7f + 0.45f);
    EXPECT_FLOAT_EQ(r->vertices[2].y, stObjRain::kHiddenHeight);
    EXPECT_FLOAT_EQ(r->vertices[3].y, stObjRain::kHiddenHeight);
    EXPECT_EQ(r->lines->vertices, 200u);
    EXPECT_EQ(r->hidden, 0);
    // A second update in the frame does nothing.
    r->updateFor(view);
    EXPECT_FLOAT_EQ(r->vertices[0].y, 8.7f);

    // Five frames, each worked beforehand on a copy of the generator: the
    // falling drops fall, the dead ones draw their box and their 1-in-100
    // chance, and those that come back stand where the draws put them.
    std::uint32_t count = 0;
    for (int f = 0; f < 5; ++f) {
        sysRandomState g = gStObjRandom;
        std::vector<zqVec3> want(r->drops);
        std::vector<bool> respawned(r->drops, false);
        std::vector<bool> alive(r->drops, false);
        for (std::uint32_t i = 0; i < r->drops; ++i) {
            const zqVec3 head = r->vertices[2 * i], c = r->centre[r->box[i]], h = r->half[r->box[i]];
            alive[i] = head.y >= 0.9f && std::fabs(head.x - c.x) <= h.x && std::fabs(head.y - c.y) <= h.y &&
                       std::fabs(head.z - c.z) <= h.z;
            if (alive[i]) {
                want[i] = {head.x, head.y - 1.3f, head.z};
                continue;
            }
            const std::uint32_t b = sysRandomBelow(&g, 100) > 49 ? 1 : 0;
            if (sysRandomBelow(&g, 100) != 0)
                continue;
            auto unit = [&g] { return float(sysRandomNext(&g) >> 8) * (1.0f / 16777216.0f); };
            const float u = unit(), v = unit(), w = unit();
            const zqVec3 nc = r->centre[b], nh = r->half[b];
            want[i] = {nc.x + (2 * v - 1) * nh.x, nc.y + nh.y - (20 + 20 * w), nc.z + (2 * u - 1) * nh.z};
            respawned[i] = true;
        }
        frame(r);
        EXPECT_TRUE(alive[0]);
        for (std::uint32_t i = 0; i < r->drops; ++i) {
            if (alive[i]) {
                EXPECT_FLOAT_EQ(r->vertices[2 * i].y, want[i].y) << i;
                continue;
            }
            if (!respawned[i]) {
                EXPECT_FLOAT_EQ(r->vertices[2 * i].y, stObjRain::kHiddenHeight) << i;
                continue;
            }
            ++count;
            EXPECT_FLOAT_EQ(r->vertices[2 * i].x, want[i].x) << i;
            EXPECT_FLOAT_EQ(r->vertices[2 * i].y, want[i].y) << i;
            EXPECT_FLOAT_EQ(r->vertices[2 * i].z, want[i].z) << i;
            EXPECT_FLOAT_EQ(r->vertices[2 * i + 1].y, want[i].y) << i;  // head and tail coincide
        }
        EXPECT_EQ(std::memcmp(&g, &gStObjRandom, sizeof g), 0);
    }
    EXPECT_GT(count, 0u);

    // Scene mode 3 hides every drop; with the scenes off the rain is
    // skipped by the scene but still updates.
    core->objectSet->sceneMode = 3;
    frame(r);
    for (std::uint32_t i = 0; i < r->drops; ++i)
        EXPECT_FLOAT_EQ(r->vertices[2 * i].y, stObjRain::kHiddenHeight);
    core->objectSet->sceneMode = 0;
    manager->scenesOn = 0;
    r->vertices[0] = {0.0f, 10.0f, -50.0f};
    r->box[0] = 1;
    frame(r);
    EXPECT_EQ(r->hidden, 1);
    EXPECT_FLOAT_EQ(r->vertices[0].y, 8.7f);
    // Without the stadium loaded the drops stay.
    manager->loaded = 0;
    frame(r);
    EXPECT_FLOAT_EQ(r->vertices[0].y, 8.7f);
}

}  // namespace
