// The generated motion catalogue carries what the cut-scene actors ask of
// their motions: gait loops with a root table at their pace, the arrival
// and pace motions of the walk, turns that turn, and a root table and a
// sync record for every scene motion from 2230 on.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmMotionFormat.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

using DemoMotionSet = anmtest::CatalogueArchives;

// Byte pairs of a compact root table: the count, then (direction, share).
struct RootTable {
    std::int32_t count = 0;
    const std::uint8_t* pairs = nullptr;
};
RootTable rootTable(std::uint32_t id)
{
    RootTable t;
    const std::uint8_t* p = anmManager::instance()->frameTable(id);
    if (p == nullptr)
        return t;
    t.count = static_cast<std::int16_t>(p[0] | (p[1] << 8));
    t.pairs = p + 2;
    return t;
}

TEST_F(DemoMotionSet, GaitPoolsAreLoopsAtTheirPace)
{
    const std::uint16_t stands[] = {1461, 1390};
    const std::uint16_t gaits[] = {1466, 1467, 1468, 1333, 1330, 1343, 1334, 1335, 1336, 1332, 1459, 1460, 1458, 1328};
    for (std::uint16_t id : stands) {
        const anmMotion* m = anmArcEntry(id);
        ASSERT_NE(m, nullptr) << id;
        EXPECT_TRUE(m->isFlagged()) << id;
        EXPECT_EQ(m->baseSpeed(), 0) << id;
    }
    for (std::uint16_t id : gaits) {
        SCOPED_TRACE(id);
        const anmMotion* m = anmArcEntry(id);
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(m->isFlagged());
        EXPECT_GT(m->baseSpeed(), 0);
        const RootTable t = rootTable(id);
        ASSERT_GE(t.count, anmArcEntryFrames(id) / 2 + 1);
        for (std::int32_t i = 0; i < t.count; ++i) {
            EXPECT_EQ(t.pairs[2 * i], 0);  // straight ahead
            EXPECT_EQ(t.pairs[2 * i + 1], 255);
        }
    }
}

TEST_F(DemoMotionSet, WalkMotionsArePlayedOnceAndArrivalsComeToAStand)
{
    // Direct arrivals, the pace changes, the turns of the start and the
    // walk, and the arrival pools of move kind 1.
    const std::uint16_t arrivals[] = {1417, 1463, 1517, 1524, 1525, 1526, 1527, 1538, 1539, 1548};
    const std::uint16_t once[] = {1318, 1344, 1498, 1457, 1497, 1370, 1374, 1398, 1505, 1506, 1451, 1452,
                                  1342, 1675, 1750, 1737, 1736, 1693, 1694, 1713, 1657, 1754, 1755, 1760,
                                  1635, 1636, 1714, 1715, 1762, 1630, 1631, 1695, 1666, 1667, 1764, 1763,
                                  1857, 1858, 1859, 1823, 1822, 1733, 1806, 1807, 1812, 1821, 1805,
                                  1347, 1348, 1349, 1350, 1430, 1431, 1494, 1508, 1528, 1529, 1550, 1551,
                                  1565, 1566, 1567, 1593};
    for (std::uint16_t id : arrivals) {
        SCOPED_TRACE(id);
        const anmMotion* m = anmArcEntry(id);
        ASSERT_NE(m, nullptr);
        EXPECT_FALSE(m->isFlagged());
        const RootTable t = rootTable(id);
        ASSERT_GT(t.count, 1);
        EXPECT_GT(t.pairs[1], 200);
        EXPECT_EQ(t.pairs[2 * (t.count - 1) + 1], 0);
    }
    for (std::uint16_t id : once) {
        const anmMotion* m = anmArcEntry(id);
        ASSERT_NE(m, nullptr) << id;
        EXPECT_FALSE(m->isFlagged()) << id;
        EXPECT_GT(anmArcEntryFrames(id), 0) << id;
    }
    for (std::uint16_t id : {1505, 1506, 1451, 1452})
        EXPECT_NE(anmArcEntry(id)->turnDegrees(), 0) << id;
}

TEST_F(DemoMotionSet, SceneMotionsCarryARootTableAndASyncRecord)
{
    for (std::uint32_t id = 2230; id < anmfmt::kMotionTableSize; ++id) {
        SCOPED_TRACE(id);
        const anmMotion* m = anmArcEntry(id);
        ASSERT_NE(m, nullptr);
        const std::int32_t n = anmArcEntryFrames(id);
        EXPECT_GE(rootTable(id).count, n / 2 + 1);
        ASSERT_GE(m->contactCount(), 1);
        // Entry 0: x, z (floats), the sync frame (30 Hz) and the angle.
        const std::uint8_t* c = m->contact(0);
        float x = 0.0f, z = 0.0f;
        std::memcpy(&x, c, 4);
        std::memcpy(&z, c + 4, 4);
        const std::int32_t sync = 2 * (c[8] | (c[9] << 8));
        EXPECT_TRUE(x == x && z == z);
        EXPECT_LT(sync, n);
    }
}

TEST_F(DemoMotionSet, FramesTheSceneHandlersWaitForLieWithinTheirMotions)
{
    // The end cues of 2296 at 250, 2357 at 360 and 2365 at 80, and the
    // run-up's ball contact of 2309 at 88 and 2310 at 116: a shorter motion
    // would end first and the scene would wait for ever. The referee's hand
    // props and special material change up to 2296 at 380, 2357 at 468,
    // 2359 at 380, 2361 at 64, 2362 at 112, 2365 at 162, 2453 at 504, 2454
    // at 420, 3221 at 248 and 3222 at 264.
    const std::pair<std::uint32_t, std::int32_t> waits[] = {
        {2296, 380}, {2357, 468}, {2365, 162}, {2309, 88},  {2310, 116}, {2359, 380}, {2361, 64},
        {2362, 112}, {2453, 504}, {2454, 420}, {3221, 248}, {3222, 264}, {1576, 152}, {1577, 136}};
    for (auto [id, frame] : waits)
        EXPECT_GT(anmArcEntryFrames(id), frame) << id;
}

}  // namespace
