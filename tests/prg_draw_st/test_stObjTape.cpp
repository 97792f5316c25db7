// Paper streamers: counts and the joined strip list, a strip's flight and
// landing with its links held, the fade and the relaunch, and the camera
// variant's one launch every fifth frame.
#include <gtest/gtest.h>

#include <cmath>

#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/st/object/stObjEntry.h"
#include "prg/draw/st/object/stObjTape.h"
#include "prg_draw_st/stTestFixture.h"

namespace {

TEST(StObjTape, StripsByQualityAndTheJoinedList)
{
    EXPECT_EQ(stObjTape::stripsFor(0, 0.5f), 200u);
    EXPECT_EQ(stObjTape::stripsFor(0, 1.0f), 400u);
    EXPECT_EQ(stObjTape::stripsFor(0, 0.0f), 0u);
    EXPECT_EQ(stObjTape::stripsFor(1, 0.0f), 40u);
    const auto list = stTapeIndices(200);
    EXPECT_EQ(list.size(), 5598u);
    // Strip 0: 0..25, then 25 and 26 repeated, then strip 1 from 26.
    EXPECT_EQ(list[25], 25);
    EXPECT_EQ(list[26], 25);
    EXPECT_EQ(list[27], 26);
    EXPECT_EQ(list[28], 26);
    EXPECT_EQ(list[29], 27);
    EXPECT_EQ(list.back(), 26 * 200 - 1);
    EXPECT_TRUE(stTapeIndices(0).empty());
}

TEST(StObjTape, AStripFliesLandsFadesAndEnds)
{
    stTapeStrip s;
    s.colour[0] = s.colour[1] = s.colour[2] = 160;
    s.launch({0.0f, 5.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, 0.0f);
    EXPECT_EQ(s.launched, 1);
    EXPECT_FLOAT_EQ(s.points[0].y, 7.0f);
    const float speed = 1.3671875f * 0.1953125f;
    EXPECT_FLOAT_EQ(s.velocity.z, -speed);
    // The points trail behind the head, 0.078125 x the velocity apart.
    EXPECT_FLOAT_EQ(s.points[12].z, 12.0f * 0.078125f * speed);
    // The half width: up x velocity, normalised, times the width: along -x.
    EXPECT_FLOAT_EQ(s.halfWidth.x, -s.width);
    EXPECT_FLOAT_EQ(s.halfWidth.y, 0.0f);
    // Brightness min(1, 1.7) x 160, opaque.
    EXPECT_EQ(s.colourWord, 0xFFA0A0A0u);

    int steps = 0;
    while (s.fade == 0 && steps < 2000) {
        ASSERT_EQ(s.advance(), 1);
        ++steps;
        for (int i = 1; i < 13; ++i) {
            const float dx = s.points[i].x - s.points[i - 1].x, dy = s.points[i].y - s.points[i - 1].y,
                        dz = s.points[i].z - s.points[i - 1].z;
            ASSERT_LE(std::sqrt(dx * dx + dy * dy + dz * dz), 0.78125f + 1e-5f) << steps << " " << i;
        }
    }
    ASSERT_EQ(s.fade, 1);
    EXPECT_LE(s.flight, 120);
    for (const zqVec3& p : s.points)
        EXPECT_FLOAT_EQ(p.y, -0.01953125f);
    // The vertices straddle each point by the half width, v = k / 12.
    EXPECT_FLOAT_EQ(s.verts[24][5], 1.0f);
    EXPECT_FLOAT_EQ(s.verts[25][4], 1.0f);
    EXPECT_FLOAT_EQ(s.verts[0][0], s.points[0].x - s.halfWidth.x);
    // 28 fading steps, then the strip ends (fade reaches 30).
    for (int i = 0; i < 28; ++i)
        ASSERT_EQ(s.advance(), 0) << i;
    EXPECT_EQ(s.advance(), -1);
    EXPECT_EQ(s.launched, 0);
}

class Tape : public sttest::StadiumTest {};

TEST_F(Tape, TheCameraVariantLaunchesOnEveryFifthFrameOneStripEach)
{
    stObjEntry* set = stObjEntry::create();
    set->createObjects(kStObjTapeB);
    stObjTape* t = stObjTape::instances[1];
    ASSERT_NE(t, nullptr);
    set->createObjects(kStObjTapeB);
    EXPECT_EQ(set->objects.size(), 1u);
    EXPECT_STREQ(t->name, "Tape");
    EXPECT_EQ(t->stripCount, 40u);
    EXPECT_EQ(t->indices.size(), 26u * 40u + 2u * 39u);
    t->active = 1;
    t->eye = {0.0f, 10.0f, 20.0f};
    t->look = {0.0f, 0.0f, -1.0f};
    auto launched = [&] {
        std::uint32_t n = 0;
        for (const stTapeStrip& s : t->strips)
            n += s.launched;
        return n;
    };
    const std::uint32_t expected[15] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3};
    for (int frame = 1; frame <= 15; ++frame) {
        t->beginFrame();
        t->stepStrips();
        EXPECT_EQ(launched(), expected[frame - 1]) << frame;
    }
    // Thrown from near the eye, 4 up and within 5 across, then 2 more up.
    const stTapeStrip& s = t->strips[0];
    EXPECT_NEAR(s.points[0].x, 0.0f, 5.5f);
    EXPECT_LT(s.points[0].y, 16.0f);
    EXPECT_GT(s.points[0].y, 15.0f);
    EXPECT_EQ(s.colourWord & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_FLOAT_EQ(s.width, 0.015f);
    EXPECT_EQ(t->batch->vertices, t->indices.size());
    stObjEntry::destroy(set);
    EXPECT_EQ(stObjTape::instances[1], nullptr);
}

}  // namespace
