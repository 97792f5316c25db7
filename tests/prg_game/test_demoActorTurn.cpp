// Cut-scene actors turning with their motions: the turn windows, the
// remaining-angle pace, the fixed turns of the cut-scene motions, path holds
// and the retarget frame, at every play speed including a stopped channel.
#include "prg_game/demoCastFixture.h"
#include "prg_game/gameTestSupport.h"

#include "prg/demo/demoActorTurn.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

class DemoTurn : public demotest::DemoCastMatch {
protected:
    void SetUp() override
    {
        demotest::DemoCastMatch::SetUp();
        if (HasFatalFailure())
            return;
        a = cast(6);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(a->anime, nullptr);
        at(447, 0, 1.0f);
    }
    void at(std::int32_t motion, std::int32_t frame, float speed, bool mirror = false)
    {
        a->anime->f.motionId = motion;
        a->anime->f.frame = frame;
        a->anime->f.frameStep = speed;
        a->anime->f.mirror = mirror ? 1 : 0;
    }
    game::DemoPlayer* a = nullptr;
};

}  // namespace

TEST_F(DemoTurn, FixedTurnWindowOpensAfterItsStartAndClosesOnItsEnd)
{
    struct Case {
        std::int32_t frame;
        float speed;
        bool mirror;
        std::int32_t step;
    };
    // 45 degrees over frames 10..20: 45 x 182.0444 / 10 = 819.2 a frame.
    const Case cases[] = {
        {10, 1.0f, false, 0}, {11, 1.0f, false, 819}, {20, 1.0f, false, 819}, {21, 1.0f, false, 0},
        {15, 1.0f, true, -819}, {15, 0.5f, false, 409}, {15, 0.0f, false, 0},
    };
    for (const Case& c : cases) {
        at(447, c.frame, c.speed, c.mirror);
        EXPECT_EQ(game::demoTurnFixed(a, 10, 20, 45), c.step) << c.frame << " " << c.speed << " " << c.mirror;
    }
}

TEST_F(DemoTurn, RemainingTurnClosesTheGapEvenly)
{
    a->st.facing = 0;
    a->st.targetFacing = 0x1000;
    at(447, 47, 1.0f);
    EXPECT_EQ(game::demoTurnRemaining(a, 0, 50), 1024);
    EXPECT_EQ(a->st.turnRate, 1024);
    at(447, 47, 1.0f, true);
    EXPECT_EQ(game::demoTurnRemaining(a, 0, 50), -1024) << "mirrored turns the other way";
    at(447, 51, 1.0f);
    EXPECT_EQ(game::demoTurnRemaining(a, 0, 50), 0);
    EXPECT_EQ(a->st.turnRate, 0) << "outside the window the rate is cleared";
    // The shorter way round: a target 0xF000 away is 0x1000 the other way,
    // yet the direction still comes from the mirror flag alone.
    a->st.targetFacing = 0xF000;
    at(447, 47, 1.0f);
    EXPECT_EQ(game::demoTurnRemaining(a, 0, 50), 1024);
}

TEST_F(DemoTurn, CutSceneMotionsWithTheirOwnWindows)
{
    struct Case {
        std::int32_t motion, frame;
        std::uint16_t facing;
    };
    // Target 0x1000 ahead of facing 0 at play speed 1.
    const Case cases[] = {
        {2322, 120, 316},     // 80 degrees over 106..152: 80 x 182.0444 / 46
        {2322, 200, 124},     // the remaining 4096 over 184..232: / 33
        {2391, 200, 0xFFA1},  // subtracted: 4096 / 43 = 95
        {2555, 10, 0xFEF6},   // -41 degrees over 0..28: -266.6
        {2556, 40, 455},      // 4096 / 9
        {2322, 160, 0},       // between the windows
    };
    for (const Case& c : cases) {
        a->st.facing = 0;
        a->st.targetFacing = 0x1000;
        at(c.motion, c.frame, 1.0f);
        game::demoActorTurnByMotion(a);
        EXPECT_EQ(a->st.facing, c.facing) << c.motion << " at " << c.frame;
    }
}

TEST_F(DemoTurn, AStoppedChannelIsSafe)
{
    a->st.facing = 0;
    a->st.targetFacing = 0x1000;
    a->st.motionSpeed = 999;
    at(2322, 200, 0.0f);
    game::demoActorTurnByMotion(a);
    EXPECT_EQ(a->st.facing, 0);
    EXPECT_EQ(a->st.motionSpeed, 0);
    EXPECT_EQ(game::demoMotionRootDistance(a, 30), 0);
    at(2322, 0, 1e-30f);
    EXPECT_GE(game::demoMotionRootDistance(a, 30), 0) << "a crawling channel ends too";
    at(2322, 0, 1.0f);
    EXPECT_EQ(game::demoMotionRootDistance(a, 0), 0);
}

TEST_F(DemoTurn, RetargetFrameFollowsThePlaySpeed)
{
    const std::pair<float, std::int32_t> cases[] = {{1.0f, 183}, {0.5f, 184}, {2.0f, 183}, {0.0f, 184}};
    for (auto [speed, frame] : cases) {
        at(2322, 0, speed);
        EXPECT_EQ(game::demoMotionRetargetFrame(a), frame) << speed;
    }
    at(447, 0, 1.0f);
    EXPECT_EQ(game::demoMotionRetargetFrame(a), 0);
    at(1661, 0, 1.0f);
    EXPECT_EQ(game::demoMotionRetargetFrame(a), 0) << "match motions have none";
}

TEST_F(DemoTurn, PathHoldKeepsThePathDirection)
{
    d->pathIndex = 2;
    d->pathHoldFrame[2] = 30;
    a->pathDirection = 0x2345;
    a->st.motionSpeed = 777;
    at(1661, 10, 1.0f);
    EXPECT_EQ(game::demoActorTurnByMotion(a), 1);
    EXPECT_EQ(a->st.moveDir, 0x2345);
    EXPECT_EQ(a->st.motionSpeed, 777) << "the motion speed is not recomputed under a hold";
    at(1661, 30, 1.0f);
    a->st.facing = 0x100;
    game::demoActorTurnByMotion(a);
    EXPECT_EQ(a->st.moveDir, 0x100) << "past the hold frame the root key applies";

    d->pathHoldFrame[4] = 30;
    at(2677, 10, 1.0f);
    a->st.moveDir = 0;
    game::demoActorTurnByMotion(a);
    EXPECT_EQ(a->st.moveDir, a->st.facing) << "a path-walk motion never holds";

    d->pathIndex = 200;  // a damaged index selects no frame
    at(1661, 10, 1.0f);
    a->st.moveDir = 0;
    game::demoActorTurnByMotion(a);
    EXPECT_EQ(a->st.moveDir, a->st.facing);
}

#include "prg_game/gameMatchFixture.h"
#include "prg/draw/anm/anmManager.h"

namespace {

using DemoRootDistance = gametest::StartedMatch;

}  // namespace

TEST_F(DemoRootDistance, ByteRootTablesReadThePairOfTheHalfFrame)
{
    // The arrival 1417 slows down: its byte pairs (direction, share) fall
    // from the first to the last. Frames 0..3 read pairs 0, 1, 1 and 2.
    anmManager* mg = anmManager::peek();
    ASSERT_NE(mg, nullptr);
    const std::uint8_t* t = mg->frameTable(1417);
    ASSERT_NE(t, nullptr);
    const std::uint8_t* pairs = t + 2;
    ASSERT_NE(pairs[1], pairs[5]) << "the fixture needs a changing pace";
    auto* a = static_cast<game::DemoPlayer*>(s.at(6, 0.0f, 0.0f));
    a->anime->startMotionAt(1417, 0.0f, false, 0.0f, 0);
    a->anime->f.frameStep = 1.0f;
    EXPECT_EQ(game::demoMotionRootDistance(a, 4), pairs[1] + 2 * pairs[3] + pairs[5]);
    // At half speed positions 0, 0.5 ... 3.5 read pairs 0, 0, 1, 1, 1, 1, 2, 2.
    a->anime->f.frameStep = 0.5f;
    EXPECT_EQ(game::demoMotionRootDistance(a, 4), 2 * pairs[1] + 4 * pairs[3] + 2 * pairs[5]);
}
