// Gait classes of cut-scene actors and the set-up of a move.
#include <gtest/gtest.h>

#include <set>

#include "prg/demo/demoActor.h"
#include "prg/demo/demoPlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

// A scene actor built without a match around it. The tests write position, motion id and speed
// straight into its fields, so the gait functions see just the state a case sets.
struct Actor {
    Actor() { p.anime = new gameAnime; }
    void at(float x, float z, std::int32_t motion)
    {
        p.st.pos[0] = x;
        p.st.pos[2] = z;
        p.anime->f.motionId = motion;
    }
    game::DemoPlayer p{0, 3, nullptr};
};

}  // namespace

TEST(DemoGait, ClassOfAMotionSearchesThePoolsFromClassZero)
{
    const std::pair<std::int32_t, std::uint8_t> cases[] = {
        {1461, 0}, {1390, 0}, {1466, 1}, {1468, 1}, {1343, 2}, {1336, 3}, {1459, 4}, {1458, 5}, {1328, 6},
        {0, 7},    {447, 7},
    };
    for (auto [motion, gait] : cases)
        EXPECT_EQ(game::demoGaitOfMotion(motion), gait) << motion;
    // The motion handed out for a class is checked by its class and not by its id, eight times
    // over, so the round trip must hold whichever motion comes back.
    for (std::uint8_t c = 0; c < 7; ++c)
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(game::demoGaitOfMotion(game::demoGaitMotion(c)), c) << "class " << int(c);
    // 7 stands for no class: it gives motion 0, and motion 0 gives 7 again in the table above.
    EXPECT_EQ(game::demoGaitMotion(7), 0);
}

TEST(DemoGait, ClassForTheRunSpeed)
{
    Actor a;
    a.at(0, 0, 447);
    // Upper bounds belong to the lower class: 512 is still class 0 and 513 is class 1, 7424 is
    // class 5 and 7425 class 6.
    const std::pair<std::int32_t, std::uint8_t> cases[] = {
        {0, 0},    {512, 0},  {513, 1},  {1664, 1}, {1665, 1}, {2560, 1}, {2561, 2}, {3712, 2},
        {3713, 3}, {4864, 3}, {4865, 4}, {6400, 4}, {7424, 5}, {7425, 6}, {9000, 6},
    };
    for (auto [speed, gait] : cases) {
        a.p.st.speed = speed;
        EXPECT_EQ(game::demoGaitForSpeed(&a.p), gait) << speed;
    }
    // The speed is still 9000 from the last case, which gave class 6 with motion 447, so the 0 can
    // only come from the motion.
    a.p.anime->f.motionId = 276;
    EXPECT_EQ(game::demoGaitForSpeed(&a.p), 0) << "motion 276 counts as standing";
}

TEST(DemoGait, SpeedTestUsesATenPercentBand)
{
    Actor a;
    // Class 3 runs at 4864: the band is 4377.6 .. 5350.4.
    const std::pair<std::int32_t, std::uint8_t> cases[] = {{4377, 0}, {4378, 1}, {5350, 1}, {5351, 2}};
    // The answer is 0 below the band, 1 inside it and 2 above it.
    for (auto [speed, answer] : cases) {
        a.p.st.speed = speed;
        EXPECT_EQ(game::demoGaitSpeedTest(3, &a.p), answer) << speed;
    }
}

TEST(DemoGait, SetGaitWaitsWhileStartingOrStoppingUnlessForced)
{
    Actor a;
    a.at(0, 0, 447);
    auto& d = a.p.demo;
    d.gaitClass = 2;
    d.targetMotion = 1517;
    d.moveStatus = 1;
    // The unforced request is only parked in pendingGait; class and target motion stay as they
    // were.
    game::demoActorSetGait(&a.p, 4, false);
    EXPECT_EQ(d.gaitClass, 2);
    EXPECT_EQ(d.pendingGait, 4);
    EXPECT_EQ(d.targetMotion, 1517);
    // Forced, the same request takes effect at once, empties pendingGait to 7 and drops the target
    // motion.
    game::demoActorSetGait(&a.p, 4, true);
    EXPECT_EQ(d.gaitClass, 4);
    EXPECT_EQ(d.pendingGait, 7);
    EXPECT_EQ(d.targetMotion, 0);
    EXPECT_EQ(game::demoGaitOfMotion(d.gaitMotion), 4);
    d.pendingGait = 3;
    game::demoActorSetGait(&a.p, 4, false);
    EXPECT_EQ(d.pendingGait, 7) << "asking for the current class drops the pending one";

    // Walking already in a walk motion: it stays the gait motion.
    d.moveStatus = 4;
    a.p.anime->f.motionId = 1467;
    game::demoActorSetGait(&a.p, 1, false);
    // Compared by id here, since another motion of class 1, such as 1466, would pass a check by
    // class.
    EXPECT_EQ(d.gaitMotion, 1467);
}

TEST(DemoGait, UpFromSixAndDownFromOneLeaveTheClass)
{
    Actor a;
    a.at(0, 0, 447);
    // Stepping up stops at 6, as 7 means no class, and stepping down stops at 1, so it does not
    // lead to class 0.
    a.p.demo.gaitClass = 6;
    game::demoActorGaitUp(&a.p);
    EXPECT_EQ(a.p.demo.gaitClass, 6);
    a.p.demo.gaitClass = 1;
    game::demoActorGaitDown(&a.p);
    EXPECT_EQ(a.p.demo.gaitClass, 1);
    a.p.demo.gaitClass = 5;
    game::demoActorGaitUp(&a.p);
    EXPECT_EQ(a.p.demo.gaitClass, 6);
    a.p.demo.gaitClass = 2;
    game::demoActorGaitDown(&a.p);
    EXPECT_EQ(a.p.demo.gaitClass, 1);
}

TEST(DemoGait, ResetMoveClearsTheMoveAndDrawsTheStartDelay)
{
    Actor a;
    a.at(1000, 1000, 447);
    auto& d = a.p.demo;
    d.flags = 0xFF;
    d.moveStep = 6;
    d.moveStatus = 4;
    d.closingMotion = 1565;
    d.sceneBytes[6] = 3;  // the group slot is not the move's
    d.sceneBytes[8] = 2;
    a.p.st.gaitState = 9;
    std::set<int> delays;
    for (int i = 0; i < 40; ++i) {
        game::demoActorResetMove(&a.p, 3);
        delays.insert(d.startDelay);
    }
    EXPECT_EQ(d.flags, 0u);
    EXPECT_EQ(d.moveStep, 0);
    EXPECT_EQ(d.moveStatus, 0);
    EXPECT_EQ(d.closingMotion, 0);
    EXPECT_EQ(d.sceneBytes[8], 0);
    EXPECT_EQ(d.sceneBytes[6], 3);
    EXPECT_EQ(a.p.st.gaitState, 0);
    EXPECT_EQ(d.gaitClass, 3);
    EXPECT_EQ(d.pendingGait, 7);
    EXPECT_EQ(game::demoGaitOfMotion(d.gaitMotion), 3);
    // The set is ordered, so its last element is the longest delay drawn.
    EXPECT_LT(*delays.rbegin(), 20);
    EXPECT_GT(delays.size(), 1u) << "the delay is drawn";

    struct Case {
        float x, z;
        std::int32_t motion;
    };
    // The first three cases stand far out along x or z; the last three stand at the origin, where
    // the motion alone rules the delay out.
    const Case noDelay[] = {{12954, 0, 447}, {-12954, 0, 447}, {0, 8218, 447}, {0, 0, 0}, {0, 0, 1390}, {0, 0, 1461}};
    for (const Case& c : noDelay) {
        a.at(c.x, c.z, c.motion);
        // Repeated because a single drawn delay could be 0 by chance.
        for (int i = 0; i < 10; ++i) {
            game::demoActorResetMove(&a.p, 1);
            EXPECT_EQ(d.startDelay, 0) << c.x << " " << c.z << " " << c.motion;
        }
    }
}
