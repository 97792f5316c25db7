// The goal-net cloth headless: reading cloth blocks (and refusing bad
// ones), the link constants, the bucket table, sleeping, the impulse queue,
// the commands, the ball's push; and the nets of stadium 1 in the default
// data taking a push through the stadium command.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <cstring>
#include <string>
#include <vector>

#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stGoalnet.h"
#include "prg/draw/st/stManager.h"
#include "prg_draw_st/stTestFixture.h"
#include "support/klvTestDefaultData.h"
#include "tools/lib/klvBytes.h"
#include "tools/lib/klvGoalnetWriter.h"

namespace {

using klvtools::GoalnetPoint;
using Bytes = std::vector<std::uint8_t>;

// A cloth of the given points (one vertex each, vertex i for point i), read
// and given rest positions.
struct Cloth {
    stGoalnetHandle h;
    Cloth(const std::vector<GoalnetPoint>& pts, const std::vector<std::array<float, 3>>& at,
          const std::vector<std::uint16_t>& indices = {})
    {
        const Bytes b = klvtools::goalnetClothBlock(pts);
        std::string error;
        EXPECT_TRUE(h.readClothData(b.data(), b.size(), &error)) << error;
        h.trianglesFromMesh(std::uint32_t(indices.size()), indices.data());
        for (std::uint32_t i = 0; i < at.size(); ++i)
            h.setRestPosition(i, at[i][0], at[i][1], at[i][2]);
        h.buildSimulation();
    }
};

GoalnetPoint pt(std::int32_t group, std::int32_t vertex, std::vector<std::int32_t> neighbours = {})
{
    GoalnetPoint p;
    p.group = group;
    p.vertices = {vertex};
    p.neighbours = std::move(neighbours);
    return p;
}

// Records its releases in a shared log.
class LoggedImpulse : public stGoalnetImpulse {
public:
    LoggedImpulse(int id, std::vector<int>* log)
        : stGoalnetImpulse(kA, kB, 0.1f, 0), id(id), log(log)
    {
    }
    void release() override
    {
        log->push_back(id);
        delete this;
    }
    static constexpr float kA[3] = {0.0f, 1.0f, 0.0f};
    static constexpr float kB[3] = {1.0f, 1.0f, 0.0f};
    int id;
    std::vector<int>* log;
};

TEST(Goalnet, ReadsGroupsVerticesAndNeighbours)
{
    std::vector<GoalnetPoint> pts = {pt(0, 5, {1}), pt(1, 6, {0, 2}), pt(2, 7, {1, 3}), pt(3, 8, {2})};
    pts[1].vertices = {6, 9, 10};
    const Bytes b = klvtools::goalnetClothBlock(pts);
    stGoalnetHandle h;
    ASSERT_TRUE(h.readClothData(b.data(), b.size()));
    ASSERT_EQ(h.pointCount(), 4u);
    EXPECT_EQ(h.records[0].group, 0);
    EXPECT_EQ(h.records[1].group, 1);
    EXPECT_EQ(h.records[2].group, 2);
    EXPECT_EQ(h.records[3].group, 3);
    EXPECT_EQ(h.records[1].vertices, (std::vector<std::int32_t>{6, 9, 10}));
    EXPECT_EQ(std::vector<std::int32_t>(h.neighbours.begin() + 4, h.neighbours.begin() + 8),
              (std::vector<std::int32_t>{0, 2, -1, -1}));
    EXPECT_TRUE(h.hasQueue);
}

TEST(Goalnet, BadBlocksAreRefusedWithAnError)
{
    const std::vector<GoalnetPoint> good = {pt(0, 0, {1}), pt(1, 1, {0})};
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
    };
    const Bytes base = klvtools::goalnetClothBlock(good);
    // Offsets in this writer's layout: groups 1, 0, 2, 3 from byte 40.
    // Group 1 holds point 1 at 40 (24 bytes + end word), group 0 point 0 at 68.
    const std::vector<Case> cases = {
        {"index past N", [](Bytes& b) { klvtools::put32(b, 40, 2); }},
        {"negative index", [](Bytes& b) { klvtools::put32(b, 40, 0xFFFFFFFEu); }},
        {"point in two groups", [](Bytes& b) { klvtools::put32(b, 40, 0); }},
        {"point in no group", [](Bytes& b) { klvtools::put32(b, 0, 3); }},
        {"five neighbours", [](Bytes& b) { klvtools::put32(b, b.size() - 16, 5); }},
        {"neighbour past N", [](Bytes& b) { klvtools::put32(b, b.size() - 4, 2); }},
        {"vertex count past the block", [](Bytes& b) { klvtools::put32(b, 44, 0x10000000u); }},
        {"group word outside", [](Bytes& b) { klvtools::put32(b, 8, 0x7FFFFFF0u); }},
        {"negative point count", [](Bytes& b) { klvtools::put32(b, 0, 0xFFFFFFFFu); }},
        {"header cut", [](Bytes& b) { b.resize(20); }},
        {"neighbour table cut", [](Bytes& b) { b.resize(b.size() - 2); }},
    };
    for (const Case& c : cases) {
        Bytes b = base;
        c.damage(b);
        stGoalnetHandle h;
        std::string error;
        EXPECT_FALSE(h.readClothData(b.data(), b.size(), &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(h.pointCount(), 0u) << c.name;
    }
    stGoalnetHandle h;
    EXPECT_TRUE(h.readClothData(base.data(), base.size()));
}

TEST(Goalnet, LinkRestLengthsAndStiffness)
{
    // Point 0 fixed at the origin; the others on the x axis at the given
    // distances, each linked to its neighbour in the list.
    struct Case {
        std::int32_t ga, gb;
        float length;
        float rest, stiffness;
    };
    const Case cases[] = {
        {0, 2, 1.0f, 0.5f, 0.87f},       // 1.9 x 0.5 = 0.95 -> cap
        {0, 2, 0.4f, 0.2f, 0.38f},       // 1.9 x 0.2
        {0, 2, 0.04f, 0.02f, 0.038f},    // rest at most 0.02
        {2, 3, 0.4f, 0.3f, 0.51f},       // 0.75 L, 1.7 x rest
        {3, 3, 0.02f, 0.015f, 0.034f},   // small
        {1, 2, 0.4f, 0.36f, 0.612f},     // 0.9 L
        {0, 1, 1.0f, 0.9f, 0.87f},       // 1.53 -> cap
        {0, 3, 0.5f, 0.45f, 0.765f},     // fixed and group 3: 0.9 L
        {1, 1, 0.0222f, 0.01998f, 0.034f},
    };
    for (const Case& c : cases) {
        Cloth cl({pt(c.ga, 0, {1}), pt(c.gb, 1, {0})}, {{{0, 1, 0}}, {{c.length, 1, 0}}});
        ASSERT_EQ(cl.h.links1->links.size(), 1u);
        const stGoalnetClothPointLink& l = cl.h.links1->links[0];
        EXPECT_NEAR(l.restLength, c.rest, 1e-6f) << c.ga << c.gb << " " << c.length;
        EXPECT_NEAR(l.stiffness, c.stiffness, 1e-5f) << c.ga << c.gb << " " << c.length;
        EXPECT_EQ(cl.h.links2->links.size(), c.ga == 2 && c.gb == 2 ? 1u : 0u);
    }
    // Only pairs inside group 2 reach the second list; each pair once.
    Cloth two({pt(2, 0, {1, 2}), pt(2, 1, {0}), pt(1, 2, {0})}, {{{0, 1, 0}}, {{0.4f, 1, 0}}, {{0, 1, 0.4f}}});
    EXPECT_EQ(two.h.links1->links.size(), 2u);
    ASSERT_EQ(two.h.links2->links.size(), 1u);
    EXPECT_NEAR(two.h.links2->links[0].restLength, 0.3f, 1e-6f);
}

TEST(Goalnet, BucketsByFirstPointAndBoxes)
{
    struct Case {
        float y, z;
        int bucket;
    };
    const Case cases[] = {
        {2.5f, -4.0f, 7}, {1.0f, -4.0f, 16}, {2.5f, -3.343359286431223f, 4}, {2.0f, -2.0f, 13},
        {2.01f, -1.1144531692843884f, 5}, {0.5f, 1.1144531692843884f, 14}, {2.5f, 1.2f, 6}, {0.5f, 3.0f, 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stGoalnetClothPointTriList::bucketFor(c.y, c.z), c.bucket) << c.y << " " << c.z;

    // Two triangles: one low in the middle, one with a group-2 point and a
    // fixed point (never filed).
    Cloth cl({pt(1, 0), pt(1, 1), pt(1, 2), pt(0, 3), pt(2, 4)},
             {{{53, 0.5f, 0}}, {{54, 1.5f, 0.5f}}, {{53.5f, 1, -0.5f}}, {{53, 1, 0}}, {{53, 1.2f, 0}}},
             {0, 1, 2, 3, 4, 0});
    int filed = 0;
    for (int b = 0; b < 18; ++b)
        filed += int(cl.h.buckets->buckets[b].triangles.size());
    EXPECT_EQ(filed, 1);
    const auto& b14 = cl.h.buckets->buckets[14];
    ASSERT_EQ(b14.triangles.size(), 1u);
    EXPECT_FLOAT_EQ(b14.min[0], 53.0f);
    EXPECT_FLOAT_EQ(b14.max[0], 54.0f);
    EXPECT_FLOAT_EQ(b14.min[1], 0.5f);
    EXPECT_FLOAT_EQ(b14.max[1], 1.5f);
    EXPECT_FLOAT_EQ(b14.min[2], -0.5f);
    EXPECT_FLOAT_EQ(b14.max[2], 0.5f);
    EXPECT_FLOAT_EQ(cl.h.buckets->buckets[0].max[0], 0.0f);
}

TEST(Goalnet, AVertexNoPointListsBecomesPointZero)
{
    Cloth cl({pt(1, 4), pt(1, 5), pt(1, 6)}, {{{0, 1, 0}}, {{1, 1, 0}}, {{0, 1, 1}}}, {5, 9, 6});
    ASSERT_EQ(cl.h.triangleTable.size(), 1u);
    EXPECT_EQ(cl.h.triangleTable[0].p[0], 1);
    EXPECT_EQ(cl.h.triangleTable[0].p[1], 0);
    EXPECT_EQ(cl.h.triangleTable[0].p[2], 2);
}

TEST(Goalnet, AClothWithoutPointsTakesNoTrianglesAndStepsIdle)
{
    // Every vertex is unlisted here, and there is no point 0 to stand in.
    Cloth cl({}, {}, {0, 1, 2});
    EXPECT_EQ(cl.h.pointCount(), 0u);
    EXPECT_TRUE(cl.h.triangleTable.empty());
    cl.h.step();
    cl.h.applyQueuedImpulses();
    for (const auto& b : cl.h.buckets->buckets)
        EXPECT_TRUE(b.triangles.empty());
}

TEST(Goalnet, QuietNetSleepsAfterTwentyStepsAndLiftedPointsAreNotCounted)
{
    // A free point lying on the ground, pushed sideways fast: every step it
    // is lifted back to 0.03, so its motion is never summed.
    Cloth cl({pt(1, 0)}, {{{0.0f, 0.03f, 0.0f}}});
    auto& points = *cl.h.points;
    points.points[0].velocity = {1.0f, 0.0f, 0.0f, 1.0f};
    for (int i = 0; i < 19; ++i) {
        cl.h.step();
        EXPECT_FALSE(points.asleep) << i;
    }
    EXPECT_FLOAT_EQ(points.points[0].record->current.y, 0.03f);
    cl.h.step();
    EXPECT_TRUE(points.asleep);
    EXPECT_TRUE(points.snapshotTaken);
    EXPECT_TRUE(cl.h.links1->asleep);
    const float x = points.points[0].record->current.x;
    EXPECT_FLOAT_EQ(points.points[0].saved.x, x);
    cl.h.step();
    EXPECT_FLOAT_EQ(points.points[0].record->current.x, x);

    // A point in the air keeps moving: counted, never asleep while it falls
    // faster than 0.1 a step.
    Cloth air({pt(1, 0)}, {{{0.0f, 100.0f, 0.0f}}});
    air.h.points->points[0].velocity = {0.0f, -1.0f, 0.0f, 1.0f};
    for (int i = 0; i < 25; ++i)
        air.h.step();
    EXPECT_FALSE(air.h.points->asleep);
}

TEST(Goalnet, OneStepOfSpringsAndIntegration)
{
    // Fixed point at the origin, a free group-1 point 1 m along x: rest
    // 0.9, stiffness 0.87; f = (1 - 0.9) x 0.87 / 1 = 0.087 pulls it back.
    Cloth cl({pt(0, 0, {1}), pt(1, 1, {0})}, {{{0, 1, 0}}, {{1, 1, 0}}});
    cl.h.step();
    const stGoalnetClothPoint& b = cl.h.points->points[1];
    EXPECT_NEAR(b.record->current.x, 1.0f - 0.087f, 1e-6f);
    EXPECT_NEAR(b.record->current.y, 1.0f - 0.001f, 1e-6f);
    EXPECT_NEAR(b.velocity.x, -0.087f * 0.97f, 1e-6f);
    EXPECT_NEAR(b.velocity.y, -0.001f * 0.97f, 1e-6f);
    EXPECT_FLOAT_EQ(cl.h.points->points[0].record->current.x, 0.0f);
    // A stretch past 2.5 x rest first damps both velocities to 0.3.
    Cloth far({pt(0, 0, {1}), pt(1, 1, {0})}, {{{0, 1, 0}}, {{1, 1, 0}}});
    far.h.records[1].current.x = 3.0f;
    far.h.points->points[1].velocity = {1.0f, 0.0f, 0.0f, 1.0f};
    far.h.step();
    const float f = (3.0f - 0.9f) * 0.87f / 3.0f;
    EXPECT_NEAR(far.h.points->points[1].velocity.x, (0.3f - f * 3.0f) * 0.97f, 1e-5f);
}

TEST(Goalnet, TheTwentySecondWaitingImpulseDropsTheOldest)
{
    Cloth cl({pt(1, 0)}, {{{0, 1, 0}}});
    std::vector<int> log;
    for (int i = 0; i < 21; ++i)
        cl.h.enqueue(new LoggedImpulse(i, &log));
    EXPECT_EQ(cl.h.waiting(), 21u);
    EXPECT_TRUE(log.empty());
    cl.h.enqueue(new LoggedImpulse(21, &log));
    EXPECT_EQ(cl.h.waiting(), 21u);
    EXPECT_EQ(log, (std::vector<int>{0}));
    cl.h.applyQueuedImpulses();
    EXPECT_EQ(cl.h.waiting(), 0u);
    EXPECT_EQ(log.size(), 22u);
    EXPECT_EQ(log[1], 1);
    EXPECT_EQ(log.back(), 21);
}

TEST(Goalnet, CommandsFreezeWakeAndReset)
{
    Cloth cl({pt(1, 0)}, {{{0.0f, 0.03f, 0.0f}}});
    std::vector<int> log;
    // Reset before the first rest does nothing.
    cl.h.records[0].current.x = 5.0f;
    cl.h.command(stGoalnetCommand(0, 3));
    EXPECT_FLOAT_EQ(cl.h.records[0].current.x, 5.0f);
    // Kind 1 freezes: no step, impulses released at once.
    cl.h.command(stGoalnetCommand(0, 1));
    EXPECT_EQ(cl.h.strength, 0.0f);
    {
        stGoalnetCommand push(0, 0, new LoggedImpulse(1, &log));
        cl.h.command(push);
    }
    EXPECT_EQ(log, (std::vector<int>{1}));
    EXPECT_EQ(cl.h.waiting(), 0u);
    cl.h.points->points[0].velocity.x = 1.0f;
    cl.h.step();
    EXPECT_FLOAT_EQ(cl.h.records[0].current.x, 5.0f);
    // Kind 2 wakes it; kind 0 queues.
    cl.h.command(stGoalnetCommand(0, 2));
    EXPECT_EQ(cl.h.strength, 1.0f);
    cl.h.step();
    EXPECT_FLOAT_EQ(cl.h.records[0].current.x, 6.0f);
    {
        stGoalnetCommand push(0, 0, new LoggedImpulse(2, &log));
        cl.h.command(push);
    }
    EXPECT_EQ(cl.h.waiting(), 1u);
    for (int i = 0; i < 30; ++i)
        cl.h.step();
    ASSERT_TRUE(cl.h.points->snapshotTaken);
    const float rest = cl.h.points->points[0].saved.x;
    // After the first rest, kind 3 drops waiting impulses unapplied and
    // puts the net back, asleep and active.
    cl.h.records[0].current.x = 40.0f;
    cl.h.points->points[0].velocity.x = 3.0f;
    cl.h.points->asleep = false;
    cl.h.strength = 0.0f;
    cl.h.command(stGoalnetCommand(0, 3));
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(cl.h.records[0].current.x, rest);
    EXPECT_EQ(cl.h.points->points[0].velocity.x, 0.0f);
    EXPECT_TRUE(cl.h.points->asleep);
    EXPECT_TRUE(cl.h.links1->asleep);
    EXPECT_EQ(cl.h.strength, 1.0f);
}

TEST(Goalnet, TheBallPushesCrossedTrianglesAndWakesTheNet)
{
    // A square of cloth standing in the plane x = 53 (two triangles), three
    // free corners and one fixed; the ball's segment runs along +x from
    // 52.7 to 53.3 through its middle, crossing at t = 0.5.
    std::vector<GoalnetPoint> pts = {pt(1, 0, {1, 3}), pt(1, 1, {0, 2}), pt(1, 2, {1, 3}), pt(0, 3, {2, 0})};
    Cloth cl(pts, {{{53, 0.5f, -0.5f}}, {{53, 0.5f, 0.5f}}, {{53, 1.5f, 0.5f}}, {{53, 1.5f, -0.5f}}},
             {0, 1, 2, 0, 2, 3});
    cl.h.points->asleep = cl.h.links1->asleep = cl.h.links2->asleep = true;
    cl.h.points->points[0].velocity = {0.5f, 0.25f, 0.0f, 1.0f};
    const float a[3] = {52.7f, 1.2f, 0.0f}, b[3] = {53.3f, 1.2f, 0.0f};
    stGoalnetImpulse impulse(a, b, 0.12f, 0);
    ASSERT_TRUE(impulse.valid());
    EXPECT_TRUE(impulse.apply(cl.h));
    // Points of the crossed triangle (0, 2, 3 here: the point (1.2, 0)
    // lies in triangle 0-2-3) move 0.3 m along x; the fixed one stays.
    EXPECT_NEAR(cl.h.records[0].current.x, 53.3f, 1e-5f);
    EXPECT_NEAR(cl.h.records[2].current.x, 53.3f, 1e-5f);
    EXPECT_FLOAT_EQ(cl.h.records[1].current.x, 53.0f);
    EXPECT_FLOAT_EQ(cl.h.records[3].current.x, 53.0f);
    // The velocity loses its part along the push.
    EXPECT_FLOAT_EQ(cl.h.points->points[0].velocity.x, 0.0f);
    EXPECT_FLOAT_EQ(cl.h.points->points[0].velocity.y, 0.25f);
    // Through the queue the hit wakes the net.
    const float further[3] = {53.6f, 1.2f, 0.0f};
    cl.h.enqueue(new stGoalnetImpulse(a, further, 0.12f, 0));
    cl.h.applyQueuedImpulses();
    EXPECT_FALSE(cl.h.points->asleep);
    EXPECT_FALSE(cl.h.links1->asleep);

    // A segment that stops short, one beside the net, and pushes that are
    // not finite touch nothing.
    const float nan = std::nanf("");
    const float inf = INFINITY;
    struct Miss {
        float from[3], to[3], radius;
    };
    const Miss misses[] = {
        {{52.0f, 1.0f, 0.0f}, {52.9f, 1.0f, 0.0f}, 0.12f},
        {{52.7f, 1.0f, 3.0f}, {53.3f, 1.0f, 3.0f}, 0.12f},
        {{52.7f, nan, 0.0f}, {53.3f, 1.0f, 0.0f}, 0.12f},
        {{52.7f, 1.0f, 0.0f}, {inf, 1.0f, 0.0f}, 0.12f},
        {{52.7f, 1.0f, 0.0f}, {53.3f, 1.0f, 0.0f}, nan},
    };
    Cloth fresh(pts, {{{53, 0.5f, -0.5f}}, {{53, 0.5f, 0.5f}}, {{53, 1.5f, 0.5f}}, {{53, 1.5f, -0.5f}}},
                {0, 1, 2, 0, 2, 3});
    for (const Miss& m : misses) {
        stGoalnetImpulse i(m.from, m.to, m.radius, 0);
        EXPECT_FALSE(i.apply(fresh.h)) << m.from[0] << " " << m.to[2];
        for (int p = 0; p < 4; ++p)
            EXPECT_FLOAT_EQ(fresh.h.records[p].current.x, 53.0f);
    }
}

TEST(Goalnet, BrightnessSetter)
{
    stModelGoalnet net;
    EXPECT_FLOAT_EQ(net.brightness, 1.0f);
    const float cases[][2] = {{0.0f, 0.5f}, {1.0f, 1.0f}, {0.4f, 0.7f}, {-1.0f, 0.0f}};
    for (const auto& c : cases) {
        net.setBrightness(c[0]);
        EXPECT_FLOAT_EQ(net.brightness, c[1]);
    }
}

TEST(Goalnet, TheDefaultNetsClothMatchesItsMesh)
{
    const klvtools::GoalnetDesc d = klvtools::defaultGoalnet(52.5f);
    const Bytes b = klvtools::goalnetClothBlock(d.points);
    stGoalnetHandle h;
    ASSERT_TRUE(h.readClothData(b.data(), b.size()));
    EXPECT_EQ(h.pointCount(), d.model.meshes[0].streams[0].vertexCount);
    for (std::uint32_t i = 0; i < h.pointCount(); ++i)
        for (std::int32_t v : h.records[i].vertices)
            EXPECT_LT(std::uint32_t(v), d.model.meshes[0].streams[0].vertexCount);
}

// ---- the nets of stadium 1 in the default data

class StadiumNets : public sttest::StadiumManagerTest {
protected:
    void build(std::uint8_t stadium)
    {
        postBuild(stadium);
        ASSERT_TRUE(runUntil([this] { manager->update(); }, [this] { return manager->state == 2; }));
    }
    static void push(std::int32_t side, const float a[3], const float b[3], std::vector<int>* log)
    {
        struct Counted : stGoalnetImpulse {
            Counted(const float* s, const float* e, std::vector<int>* l) : stGoalnetImpulse(s, e, 0.12f, 0), log(l)
            {
            }
            void release() override
            {
                log->push_back(1);
                delete this;
            }
            std::vector<int>* log;
        };
        stGoalnetCommand c(side, 0, new Counted(a, b, log));
        stGoalnetRequest r;
        r.command = &c;
        post(&r);
    }
};

TEST_F(StadiumNets, BothNetsStandSettleAndSwingWhenPushed)
{
    build(1);
    stCore* core = manager->core;
    ASSERT_NE(core, nullptr);
    for (std::uint32_t side = 0; side < 2; ++side) {
        ASSERT_NE(core->goalnetModel[side], nullptr) << side;
        ASSERT_NE(core->goalnetCloth[side], nullptr) << side;
        EXPECT_EQ(core->goalnetModel[side]->cloth, core->goalnetCloth[side]);
        EXPECT_EQ(core->goalnetModel[side]->shown, 1);
        EXPECT_EQ(core->goalnetCloth[side]->pointCount(), 47u * 11u);
    }
    EXPECT_EQ(core->goalnetModel[0]->kindBit, 1u << 1);
    EXPECT_EQ(core->goalnetModel[1]->kindBit, 1u << 5);
    EXPECT_GT(core->goalnetCloth[0]->records[20].rest.x, 52.5f);
    EXPECT_LT(core->goalnetCloth[1]->records[20].rest.x, -52.5f);
    // Settle: the nets fall asleep under their own weight.
    stGoalnetHandle* net = core->goalnetCloth[0];
    for (int i = 0; i < 2000 && !net->points->asleep; ++i)
        core->goalnetModel[0]->update();
    ASSERT_TRUE(net->points->asleep);
    ASSERT_TRUE(net->points->snapshotTaken);
    // A shot into the back of net 0, at 1 m height, through the command.
    std::vector<int> log;
    const float a[3] = {52.68203f, 1.0f, 0.3f}, b[3] = {54.8f, 1.0f, 0.3f};
    push(0, a, b, &log);
    EXPECT_EQ(net->waiting(), 1u);
    EXPECT_TRUE(log.empty());
    std::vector<float> before;
    for (const stGoalnetPointRecord& r : net->records)
        before.push_back(r.current.x);
    core->goalnetModel[0]->update();
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(net->points->asleep);
    int moved = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        moved += net->records[i].current.x > before[i] + 0.05f ? 1 : 0;
    EXPECT_GT(moved, 0);
    // The mesh rewrite puts the moved points into the vertex data.
    EXPECT_TRUE(core->goalnetModel[0]->netMesh->dirty);
    core->goalnetModel[0]->netMesh->rewrite();
    EXPECT_FALSE(core->goalnetModel[0]->netMesh->dirty);
    // The reset command puts the net back into its first-rest shape.
    stGoalnetCommand reset(0, 3);
    stGoalnetRequest r;
    r.command = &reset;
    post(&r);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_FLOAT_EQ(net->records[i].current.x, net->points->points[i].saved.x);
    EXPECT_TRUE(net->points->asleep);
    // Side 1 is a separate net: a push into side 0's space misses it.
    push(1, a, b, &log);
    core->goalnetModel[1]->update();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(StadiumNets, CommandsAreIgnoredUntilTheStadiumIsReady)
{
    // No stadium: the command's impulse is released by the command itself.
    std::vector<int> log;
    const float a[3] = {52.7f, 1.0f, 0.0f}, b[3] = {54.8f, 1.0f, 0.0f};
    push(0, a, b, &log);
    EXPECT_EQ(log.size(), 1u);
    build(1);
    manager->requestRelease();
    push(0, a, b, &log);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(manager->core->goalnetCloth[0]->waiting(), 0u);
}

}  // namespace
