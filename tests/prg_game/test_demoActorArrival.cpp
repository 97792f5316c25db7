// The arrival of a move on the generated motion catalogue: the pool draw,
// the early and the in-step start with their mirror rules and phases, the
// limit per move, and the stop's special motions.
#include <gtest/gtest.h>

#include <set>

#include "prg_game/gameMatchFixture.h"
#include "prg/demo/demoActor.h"
#include "prg/demo/demoPlayer.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

class DemoArrival : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        a = static_cast<game::DemoPlayer*>(s.at(5, 4000.0f, 0.0f));
        a->st.facing = a->st.moveDir = 0;
        game::demoActorResetMove(a, 2);
    }
    void playAtRatio(std::int32_t motion, float ratio, bool mirror)
    {
        a->anime->startMotionAt(motion, anmArcFrameAt(static_cast<std::uint32_t>(motion), ratio / 10000.0f, false),
                                mirror, 0.0f, 0);
    }
    void runToEnd()
    {
        for (int i = 0; i < 400 && !a->anime->isFinished(); ++i)
            a->anime->syncAndStep();
        ASSERT_TRUE(a->anime->isFinished());
    }
    game::DemoPlayer* a = nullptr;
};

TEST_F(DemoArrival, PoolDrawsNeverRepeatThePreviousArrival)
{
    a->demo.gaitClass = 1;
    a->demo.motionA = 1342;
    // Enough draws that a chooser giving up after a few repeats of the
    // previous arrival would answer none now and then.
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(game::demoArrivalPoolMotion(a), 1675) << i;
    a->demo.gaitClass = 3;
    a->demo.motionA = 1693;
    std::set<int> drawn;
    for (int i = 0; i < 300; ++i)
        drawn.insert(game::demoArrivalPoolMotion(a));
    // The other ten of the twelve: not the previous one, and 1714 and 1715
    // only for a player marked for them.
    EXPECT_EQ(drawn, (std::set<int>{1694, 1713, 1657, 1754, 1755, 1760, 1635, 1636, 1762}));
    a->demo.gaitClass = 5;
    EXPECT_EQ(game::demoArrivalPoolMotion(a), 0);
}

TEST_F(DemoArrival, EarlyChoiceStartsTheClosingMotionAtOnce)
{
    a->st.facing = 0x1000;
    a->st.targetDir2 = 0x0800;
    a->demo.closingMotion = 1417;
    // Without flag bit 7 the motion only becomes the target motion.
    EXPECT_FALSE(game::demoActorChooseArrival(a, 9000.0f, 0.0f));
    EXPECT_EQ(a->demo.targetMotion, 1417);
    EXPECT_EQ(a->demo.closingMotion, 0);
    EXPECT_EQ(a->demo.sceneBytes[8], 0);

    a->demo.targetMotion = 0;
    a->demo.closingMotion = 1417;
    a->demo.flags |= 1u << 7;
    EXPECT_TRUE(game::demoActorChooseArrival(a, 9000.0f, 0.0f));
    EXPECT_EQ(a->anime->f.motionId, 1417);
    // The turn target lies toward decreasing angles: mirrored.
    EXPECT_EQ(a->anime->f.mirror, 1);
    EXPECT_EQ(a->demo.sceneBytes[8], 1);

    // A closing motion that repeats the previous arrival is refused.
    a->demo.targetMotion = 0;
    a->demo.motionA = 1417;
    a->demo.closingMotion = 1417;
    a->anime->startMotionAt(1333, 0.0f, false, 0.0f, 0);
    EXPECT_FALSE(game::demoActorChooseArrival(a, 9000.0f, 0.0f));
    EXPECT_EQ(a->anime->f.motionId, 1333);
}

TEST_F(DemoArrival, LimitPerMove)
{
    a->demo.moveKind = 4;
    a->demo.sceneBytes[8] = 1;
    a->demo.closingMotion = 1417;
    EXPECT_FALSE(game::demoActorChooseArrival(a, 9000.0f, 0.0f));
    EXPECT_EQ(a->demo.targetMotion, 0);
    EXPECT_EQ(a->demo.closingMotion, 1417);
}

TEST_F(DemoArrival, InStepStartMovesHalfACycleWhenTheMirrorChanges)
{
    // 1636 starts at 9000 and turns toward the point (3200, 0) behind the
    // actor (at x 4000 facing +x): mirrored. The unmirrored gait motion
    // therefore starts it half a cycle on, at 4000.
    a->demo.moveKind = 1;
    a->demo.targetMotion = 1636;
    playAtRatio(1333, 9000, false);
    EXPECT_FALSE(game::demoActorChooseArrival(a, 9500.0f, 0.0f));
    EXPECT_EQ(a->anime->f.motionId, 1333);
    playAtRatio(1333, 4000, false);
    // Move kind 1 waits while the target is within 12 m.
    EXPECT_FALSE(game::demoActorChooseArrival(a, 7000.0f, 0.0f));
    // And while the target lies more than 30 degrees off the facing.
    EXPECT_FALSE(game::demoActorChooseArrival(a, 9500.0f, 5000.0f));
    EXPECT_TRUE(game::demoActorChooseArrival(a, 9500.0f, 0.0f));
    EXPECT_EQ(a->anime->f.motionId, 1636);
    EXPECT_EQ(a->anime->f.mirror, 1);
    EXPECT_EQ(a->demo.sceneBytes[8], 1);
}

TEST_F(DemoArrival, MirrorRules)
{
    a->st.side = 1;
    EXPECT_TRUE(game::demoArrivalMirror(a, 1805));
    a->st.side = 0;
    EXPECT_FALSE(game::demoArrivalMirror(a, 1812));
    // At (4000, 1000) the point (3200, 0) lies at about 129 degrees: facing
    // +x, 0 - 0x5B80 as 16 bits is above 0x8000 (unmirrored side); facing
    // -x, 0x8000 - 0x5B80 is below it (mirrored side). 1737 turns toward
    // the point, 1693 and 1806 away from it.
    a->st.pos[2] = 1000.0f;
    EXPECT_FALSE(game::demoArrivalMirror(a, 1737));
    EXPECT_TRUE(game::demoArrivalMirror(a, 1693));
    a->st.facing = 0x8000;
    EXPECT_TRUE(game::demoArrivalMirror(a, 1737));
    EXPECT_FALSE(game::demoArrivalMirror(a, 1806));
    // The foot bit of the player data.
    const std::uint8_t* data = a->abilities;
    const std::uint8_t left[1] = {0x41}, right[1] = {0x40};
    a->abilities = left;
    EXPECT_TRUE(game::demoArrivalMirror(a, 1630));
    a->abilities = right;
    EXPECT_FALSE(game::demoArrivalMirror(a, 1750));
    a->abilities = data;
}

TEST_F(DemoArrival, StopSpecialMotions)
{
    // 1565 within 4 m: at its end it hands over with the pace cleared.
    a->demo.targetMotion = 1565;
    a->demo.gaitVariant = 3;
    a->st.speed = 900;
    a->anime->startMotionAt(1565, 0.0f, false, 0.0f, 0);
    EXPECT_FALSE(game::demoActorStop(a, 4500.0f, 0.0f));
    runToEnd();
    EXPECT_TRUE(game::demoActorStop(a, 4500.0f, 0.0f));
    EXPECT_EQ(a->st.speed, 0);
    EXPECT_EQ(a->demo.targetMotion, 0);
    EXPECT_EQ(a->demo.gaitVariant, 0);
    EXPECT_NE(a->anime->f.motionId, 1565);

    // 1347 at its end: a target behind (110 degrees or more) takes 1349 or
    // 1431, one ahead 1350 or 1430.
    a->anime->startMotionAt(1347, 0.0f, false, 0.0f, 0);
    runToEnd();
    a->st.facing = 0;
    EXPECT_FALSE(game::demoActorStop(a, 0.0f, 0.0f));
    EXPECT_TRUE(a->anime->f.motionId == 1349 || a->anime->f.motionId == 1431) << a->anime->f.motionId;
    a->anime->startMotionAt(1348, 0.0f, false, 0.0f, 0);
    runToEnd();
    a->st.facing = 0;
    EXPECT_FALSE(game::demoActorStop(a, 9000.0f, 0.0f));
    EXPECT_TRUE(a->anime->f.motionId == 1350 || a->anime->f.motionId == 1430) << a->anime->f.motionId;

    // An arrival of the general stop is remembered when it has ended.
    a->demo.targetMotion = 1517;
    a->anime->startMotionAt(1517, 0.0f, false, 0.0f, 0);
    EXPECT_FALSE(game::demoActorStop(a, 9000.0f, 0.0f));
    runToEnd();
    EXPECT_TRUE(game::demoActorStop(a, 9000.0f, 0.0f));
    EXPECT_EQ(a->demo.motionA, 1517);
    EXPECT_EQ(a->demo.targetMotion, 0);
}

}  // namespace
