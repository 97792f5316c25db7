// The corner flags: the wind's levels and transitions worked by hand, the
// calm mode, the detailed flag at the nearest corner in view, none without
// a corner in view, and the draw request's corner numbering.
#include <gtest/gtest.h>

#include <cmath>

#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/st/object/stObjCornerFlag.h"
#include "prg/draw/st/object/stObjEntry.h"
#include "prg/draw/st/stUnbuilt.h"
#include "prg_draw_st/stTestFixture.h"
#include "zq/zqCameraView.h"

namespace {

TEST(StObjCornerWind, TransitionLengthsAndWavePeriodByLevels)
{
    struct Case {
        std::int32_t from, to;
        std::uint32_t length, period;
    };
    // Rising: 10 + trunc(40 (L - P) / 10); falling: 100 + trunc(100 (P - L)
    // / 10); period 35 + trunc(65 (1 - L / 10)).
    for (const Case c : {Case{1, 10, 46, 35}, Case{10, 1, 190, 93}, Case{1, 5, 26, 67}, Case{5, 3, 120, 80},
                         Case{3, 4, 14, 74}}) {
        stObjCornerWind w;
        w.level = c.from;
        w.changeTo(c.to);
        EXPECT_EQ(w.transitionLength, c.length) << c.from << "->" << c.to;
        EXPECT_EQ(w.wavePeriod[0], c.period) << c.from << "->" << c.to;
        EXPECT_EQ(w.previousLevel, c.from);
        EXPECT_FLOAT_EQ(w.strength, float(c.to) / 10.0f);
        EXPECT_EQ(w.transitionCounter, 1u);
    }
    stObjCornerWind same;
    same.changeTo(1);
    EXPECT_EQ(same.transitionCounter, 0u);
}

TEST(StObjCornerWind, GustLevelIsTheLargestDivisorFromTenDownToTwo)
{
    const std::pair<std::uint32_t, std::int32_t> cases[] = {{0, 10},  {20, 10}, {9, 9},  {21, 7},  {11, 1},
                                                            {16, 8},  {109, 1}, {12, 6}, {15, 5}, {2, 2}};
    for (const auto& [c, level] : cases)
        EXPECT_EQ(stObjCornerWind::gustLevel(c), level) << c;
}

TEST(StObjCornerWind, ColumnBendsAndTheTransitionSettlesOnTheNewLevel)
{
    // Level 1: column 0 at 4 degrees, column 1 at 80 degrees x 0.9^2, then
    // x 0.6 per column.
    EXPECT_FLOAT_EQ(stObjCornerWind::amplitude(1, 0), 0.06981317f);
    EXPECT_NEAR(stObjCornerWind::amplitude(1, 1), 1.1309734f, 1e-6f);
    EXPECT_NEAR(stObjCornerWind::amplitude(1, 3), 1.1309734f * 0.36f, 1e-6f);
    // Level 10: every column below 10 at 4 degrees, column 10 unbent.
    EXPECT_FLOAT_EQ(stObjCornerWind::amplitude(10, 9), 0.06981317f);
    EXPECT_FLOAT_EQ(stObjCornerWind::amplitude(10, 10), 0.0f);

    stObjCornerWind w;
    for (int i = 0; i < stObjCornerWind::kColumns; ++i)
        w.amp[i] = stObjCornerWind::amplitude(1, i);
    w.changeTo(10);
    // Halfway through the 46 frames the bend is halfway; at 46 it is the new
    // level's; 180 frames later the transition is over.
    for (std::uint32_t f = 1; f < 23; ++f) {
        w.transitionCounter = f;
        w.step();
    }
    w.transitionCounter = 23;
    w.step();
    EXPECT_NEAR(w.amp[5], 0.5f * (stObjCornerWind::amplitude(1, 5) + stObjCornerWind::amplitude(10, 5)), 1e-5f);
    w.transitionCounter = 46;
    w.step();
    EXPECT_FLOAT_EQ(w.amp[5], stObjCornerWind::amplitude(10, 5));
    w.transitionCounter = 46 + 180;
    w.step();
    EXPECT_EQ(w.transitionCounter, 0u);
}

TEST(StObjCornerWind, CalmModeOnlyEverReturnsToLevelOne)
{
    stObjRandomSeed(kStObjRandomSeed);
    stObjCornerWind w;
    w.level = 7;
    bool sawOne = false;
    for (int f = 0; f < 1400; ++f) {
        w.step();
        EXPECT_TRUE(w.level == 7 || w.level == 1);
        sawOne = sawOne || w.level == 1;
    }
    EXPECT_TRUE(sawOne);
    // Gusty after 1500 frames: other levels come.
    bool sawOther = false;
    for (int f = 0; f < 1400; ++f) {
        w.step();
        sawOther = sawOther || (w.level != 1 && w.level != 7);
    }
    EXPECT_EQ(w.gusty, 1);
    EXPECT_TRUE(sawOther);
}

class CornerFlags : public sttest::StadiumTest {
protected:
    static void viewFrom(cameraView& v, const zqVec3& eye, const zqVec3& target)
    {
        v.setPerspective(0.8f, 16.0f / 9.0f, 0.0f, 0.0f);
        v.setNear(0.5f);
        v.setFar(2000.0f);
        v.setEyeTargetUp(target, eye, {0.0f, 1.0f, 0.0f});
        v.update();
    }
};

TEST_F(CornerFlags, TheDetailedFlagGoesToTheNearestCornerInView)
{
    stObjEntry* set = stObjEntry::create();
    set->createObjects(kStObjCornerFlag);
    stObjCornerFlag* f = stObjCornerFlag::instance;
    ASSERT_NE(f, nullptr);
    set->createObjects(kStObjCornerFlag);
    EXPECT_EQ(set->objects.size(), 1u);  // a second one is refused
    EXPECT_STREQ(f->name, "CornerFlag");
    f->active = 1;
    struct Case {
        zqVec3 eye, target;
        std::int32_t corner;
    };
    for (const Case c : {Case{{60.0f, 3.0f, 40.0f}, {0.0f, 0.0f, 0.0f}, 3},
                         Case{{-60.0f, 3.0f, -40.0f}, {0.0f, 0.0f, 0.0f}, 0},
                         Case{{-58.0f, 2.0f, 39.0f}, {0.0f, 0.0f, 0.0f}, 1}}) {
        cameraView v;
        viewFrom(v, c.eye, c.target);
        f->beginFrame();
        f->updateFor(v);
        EXPECT_EQ(f->attached, 1);
        EXPECT_EQ(f->chosen, c.corner);
        // Hung at the pole top of that corner.
        const zqVec3& p = stObjCornerFlag::kCornerPositions[c.corner];
        EXPECT_FLOAT_EQ(f->world.m[3][0], p.x);
        EXPECT_FLOAT_EQ(f->world.m[3][1], stObjCornerFlag::kPoleHeight);
        EXPECT_FLOAT_EQ(f->world.m[3][2], p.z);
        EXPECT_EQ(f->cloth->vertices, 28u);
        EXPECT_EQ(f->cloth->indices.size(), 72u);
        // The cloth's pole corner stays at the pole top.
        EXPECT_FLOAT_EQ(f->clothVertices[0][0], p.x);
        EXPECT_FLOAT_EQ(f->clothVertices[0][1], stObjCornerFlag::kPoleHeight);
        // The corners in view have their simple flags and poles.
        EXPECT_EQ(f->corners[c.corner].inView, 1);
        EXPECT_EQ(f->corners[c.corner].flag->vertices, 6u);
        EXPECT_EQ(f->corners[c.corner].pole->vertices, 12u);
    }
    // Looking at the sky: no corner in view, no detailed flag.
    cameraView sky;
    viewFrom(sky, {0.0f, 5.0f, 0.0f}, {0.0f, 100.0f, 1.0f});
    f->beginFrame();
    f->updateFor(sky);
    EXPECT_EQ(f->attached, 0);
    EXPECT_EQ(f->cloth->vertices, 0u);
    for (const auto& c : f->corners)
        EXPECT_EQ(c.inView, 0);
    // The draw request's kinds: 1 corner 2, 2 corner 1, 3 corner 3, else 0.
    for (const auto& [kind, corner] : {std::pair{1, 2}, {2, 1}, {3, 3}, {0, 0}, {7, 0}}) {
        for (auto& c : f->corners)
            c.enabled = 1;
        stObjCornerFlagValid(set, kind, 0);
        EXPECT_EQ(f->valid, 0);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(f->corners[i].enabled, i == corner ? 0 : 1) << kind;
        stObjCornerFlagValid(set, kind, 1);
    }
    // A disabled corner is never in view.
    f->corners[3].enabled = 0;
    cameraView v;
    viewFrom(v, {60.0f, 3.0f, 40.0f}, {0.0f, 0.0f, 0.0f});
    f->beginFrame();
    f->updateFor(v);
    EXPECT_EQ(f->corners[3].inView, 0);
    EXPECT_NE(f->chosen, 3);
    stObjEntry::destroy(set);
    EXPECT_EQ(stObjCornerFlag::instance, nullptr);
}

}  // namespace
