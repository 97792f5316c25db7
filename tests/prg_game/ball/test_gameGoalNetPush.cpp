// The match's side of the drawn nets: the ball's push reaches the stadium as
// a kind-0 goal-net command carrying its impulse, and the shoot-out's reset
// as a kind-3 command, both through draw request 0x2020006.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/st/stGoalnet.h"
#include "prg/game/ball/gameGoal.h"
#include "prg/game/restart/gameShootoutServices.h"

namespace {

// A flat copy of one goal-net request, so the tests can check it after the message and its impulse
// are gone.
struct Seen {
    std::int32_t code = 0;
    std::uint32_t value = 0;
    // Kind 0 and side 0 are real values, so -1 marks a request that arrived without a command.
    std::int32_t kind = -1;
    std::int32_t side = -1;
    bool hasImpulse = false;
    float start[3] = {}, end[3] = {};
    float radius = 0.0f;
    bool valid = false;
};
std::vector<Seen> gSeen;

// Stands in for the stadium on the router: it records each goal-net request in gSeen and answers
// true, while any other code gets false and leaves no record.
bool capture(sysActorMessage* m)
{
    if (m->code != kStCmdGoalnet)
        return false;
    const auto* r = static_cast<const stGoalnetRequest*>(m);
    Seen s;
    s.code = m->code;
    s.value = r->value;
    if (const auto* c = static_cast<const stGoalnetCommand*>(r->command)) {
        s.kind = c->kind();
        s.side = c->side;
        // The impulse taken here is released below, so its fields are copied out first and the
        // pointer is not used afterwards.
        if (stGoalnetImpulse* i = c->takeImpulse()) {
            s.hasImpulse = true;
            for (int k = 0; k < 3; ++k) {
                s.start[k] = i->start[k];
                s.end[k] = i->end[k];
            }
            s.radius = i->radius;
            s.valid = i->valid();
            i->release();
        }
    }
    gSeen.push_back(s);
    return true;
}

class GoalNetPosts : public ::testing::Test {
protected:
    void SetUp() override
    {
        gSeen.clear();
        dsRouterMake();
        dsRouterSetStadium(capture);
    }
    // Runs even when an ASSERT has ended the test early, so capture is detached and the router
    // freed before the next test makes its own.
    void TearDown() override
    {
        dsRouterSetStadium(nullptr);
        dsRouterFree();
    }
};

TEST_F(GoalNetPosts, TheBallsPushIsAnImpulseCommandForItsGoal)
{
    struct Case {
        float p[3];
        std::int32_t goal, netMode, flag;
        float anchor[3];
        std::uint32_t byte;
    };
    // Ball positions in 1/256 m with y pointing down; the anchor inside the
    // net is +-52.68203 m, the height clamped to 0.5..1.0 m, the width to
    // +-2.6004 m; outside it is the pitch point (13129.33, 426.67, 0) in
    // metres, y turned up: (51.2864, -1.66668, 0).
    const Case cases[] = {
        {{13800.0f, -200.0f, 300.0f}, 0, 1, 1, {52.68203f, 0.78125f, 1.171875f}, 0},
        {{-13800.0f, -50.0f, -900.0f}, 1, 1, 0, {-52.68203f, 0.5f, -2.6004f}, 1},
        {{13700.0f, -600.0f, 0.0f}, 0, 1, 1, {52.68203f, 1.0f, 0.0f}, 0},
        {{13600.0f, -300.0f, 1000.0f}, 0, 2, 1, {51.28645f, -1.666680f, 0.0f}, 0},
        {{-13600.0f, -300.0f, -1000.0f}, 1, 2, 0, {-51.28645f, -1.666680f, 0.0f}, 1},
    };
    // In the second row the height 50 / 256 = 0.195 is raised to 0.5, and the width -900 / 256 =
    // -3.52 is held at -2.6004.
    for (const Case& c : cases) {
        gSeen.clear();
        ASSERT_TRUE(game::Goal::pushNet(c.p, c.goal, 28.0f, c.netMode, c.flag));
        // Has to be an ASSERT: going on after a failure would index an empty vector.
        ASSERT_EQ(gSeen.size(), 1u);
        const Seen& s = gSeen[0];
        EXPECT_EQ(s.code, 0x2020006);
        EXPECT_EQ(s.value, c.byte);
        EXPECT_EQ(s.kind, 0);
        EXPECT_EQ(s.side, c.goal);
        ASSERT_TRUE(s.hasImpulse);
        EXPECT_TRUE(s.valid);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(s.start[k], c.anchor[k], 1e-4f) << c.p[0] << " " << k;
        // The end point is the ball itself, scaled but not clamped: in the third row it lies at
        // height 600 / 256 = 2.34 while the start stops at 1.0.
        EXPECT_NEAR(s.end[0], c.p[0] / 256.0f, 1e-4f);
        EXPECT_NEAR(s.end[1], -c.p[1] / 256.0f, 1e-4f);
        EXPECT_NEAR(s.end[2], c.p[2] / 256.0f, 1e-4f);
        // The ball's radius is widened by a tenth before scaling: 30.8 / 256 = 0.1203 m.
        EXPECT_NEAR(s.radius, 28.0f * 1.1f / 256.0f, 1e-6f);
    }
}

TEST_F(GoalNetPosts, NoPushOutsideTheNetForModeZeroOrNonFinitePositions)
{
    // Every ordered comparison with NaN is false, so a check that only rejects values beyond a
    // limit would let it through.
    const float nan = std::nanf("");
    const float cases[][3] = {
        {12000.0f, -200.0f, 0.0f},  // in front of the goal
        {13800.0f, -2000.0f, 0.0f}, // far above
        {13800.0f, -200.0f, 3000.0f},
        {nan, -200.0f, 0.0f},
        {13800.0f, INFINITY, 0.0f},
    };
    for (const auto& p : cases)
        EXPECT_FALSE(game::Goal::pushNet(p, 0, 28.0f, 1, 1)) << p[0] << " " << p[1] << " " << p[2];
    // This x and height are accepted under mode 1 in the test above, which leaves mode 0 as the
    // reason for the refusal.
    const float in[3] = {13800.0f, -200.0f, 0.0f};
    EXPECT_FALSE(game::Goal::pushNet(in, 0, 28.0f, 0, 1));
    // A refused push must also post nothing, not just return false.
    EXPECT_TRUE(gSeen.empty());
}

TEST_F(GoalNetPosts, TheShootoutResetIsAKindThreeCommandPerGoal)
{
    gameGoalNetCommand3(nullptr, 0);
    gameGoalNetCommand3(nullptr, 1);
    // Only 0 and 1 name a goal; 2 and -1 must be dropped, so four calls leave two records.
    gameGoalNetCommand3(nullptr, 2);
    gameGoalNetCommand3(nullptr, -1);
    ASSERT_EQ(gSeen.size(), 2u);
    for (std::int32_t goal = 0; goal < 2; ++goal) {
        EXPECT_EQ(gSeen[goal].kind, 3);
        EXPECT_EQ(gSeen[goal].side, goal);
        EXPECT_FALSE(gSeen[goal].hasImpulse);
    }
}

}  // namespace
