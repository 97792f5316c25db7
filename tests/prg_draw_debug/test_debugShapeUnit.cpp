#include <gtest/gtest.h>

#include <vector>

#include "prg/draw/debug/debugShapeUnit.h"
#include "zq/zqTaskGroup.h"

namespace {

int g_gone = 0;

struct trackedLine : lineUnit {
    trackedLine() : lineUnit({0, 0, 0, 1}, {1, 2, 3, 1}, 5) {}
    ~trackedLine() override { ++g_gone; }
    bool handleMessage(sysActorMessage*) override { return agree; }
    bool agree = true;
};

}  // namespace

TEST(debugShapeUnit, BuiltWithTheirDefaults)
{
    lineUnit l({0, 0, 0, 1}, {1, 2, 3, 1}, 7);
    EXPECT_EQ(l.name, "lineUnit");
    EXPECT_EQ(l.colour, 0xFFFF0000u);
    EXPECT_EQ(l.end.z, 3.0f);
    EXPECT_EQ(l.flag, 7);
    sphereUnit s({1, 1, 1, 1}, 2.0f, 1);
    EXPECT_EQ(s.name, "sphereUnit");
    EXPECT_EQ(s.slices, 9);
    EXPECT_EQ(s.stacks, 10);
    zqMatrix m;
    zqMatrixIdentity(&m);
    cylinderUnit c(m, 1.0f, 2.0f, 42, 0.5f);
    EXPECT_EQ(c.name, "cylinderUnit");
    EXPECT_EQ(c.segments, 8);
    EXPECT_EQ(c.value, 42u);

    // The outline: 8 segments of four points; the first segment k = 7 runs
    // from 3/4 of a turn to a whole turn past -pi, around local x.
    m.m[3][0] = 10.0f;
    cylinderUnit moved(m, 1.0f, 2.0f, 0, 0.5f);
    std::vector<zqVec4> points;
    moved.outline(&points);
    ASSERT_EQ(points.size(), 32u);
    EXPECT_FLOAT_EQ(points[0].x, 8.0f);  // bottom at -h, moved by 10
    EXPECT_NEAR(points[1].y, -1.0f, 1e-5f);   // a2 = pi: cos = -1
    EXPECT_FLOAT_EQ(points[2].x, 12.0f);  // top at +h
    EXPECT_NEAR(points[3].y, -0.5f, 1e-5f);   // top radius scaled
}

TEST(debugShapeUnit, EndsAtItsFirstDrawUnlessItRefuses)
{
    g_gone = 0;
    zqTaskGroup group;
    auto* unit = new trackedLine();
    group.addActor(unit);
    group.update();
    EXPECT_EQ(g_gone, 0);
    group.draw();
    group.update();
    EXPECT_EQ(g_gone, 1);

    // Asking before ending: a refusal keeps it, so does a message hold.
    auto* stubborn = new trackedLine();
    stubborn->agree = false;
    stubborn->flags |= zqNode::kAskBeforeEnd;
    group.addActor(stubborn);
    group.draw();
    group.update();
    EXPECT_EQ(g_gone, 1);
    EXPECT_EQ(stubborn->flags & zqNode::kEnding, 0u);
    stubborn->agree = true;
    stubborn->flags |= zqNode::kMessageHold;
    group.draw();
    group.update();
    EXPECT_EQ(g_gone, 1);
    stubborn->flags &= ~zqNode::kMessageHold;
    group.draw();
    group.update();
    EXPECT_EQ(g_gone, 2);

    auto* sphere = new sphereUnit({0, 0, 0, 1}, 1.0f, 0);
    group.addActor(sphere);
    sphere->draw();
    EXPECT_NE(sphere->flags & zqNode::kEnding, 0u);
    group.update();
}
