// The small player services the actions lean on: the slow-down by a
// percentage, the keeper's turn with his motion and his run speed, where a
// runner meets the ball, the long run's mode, the steady stick and the
// volley-free start tests.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

void gameKeeperTurnWithMotion(game::Player* keeper, std::int32_t rate);

namespace {

class SmallServices : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        CatalogueArchives::SetUp();
        ASSERT_TRUE(spread.start());
        m = spread.match.manager;
        s = game::gameMatch();
        for (gameCursor& c : m->cursors->cursor)
            c.controller = 0xFF;
    }
    void TearDown() override
    {
        spread.match.end();
        CatalogueArchives::TearDown();
    }
    // A ball rolling along +x from x0 at `step` a frame, with every path
    // point on the ground.
    void rollingBall(float x0, float step, std::uint16_t length)
    {
        game::Ball* b = m->ball;
        b->pathLength = length;
        for (int f = 0; f < game::kBallPathFrames; ++f) {
            b->pathX[f] = x0 + step * static_cast<float>(f + 1);
            b->pathY[f] = 0.0f;
            b->pathZ[f] = 0.0f;
        }
    }

    gametest::SpreadMatch spread;
    game::Manager* m = nullptr;
    game::MatchState* s = nullptr;
};

TEST_F(SmallServices, SlowRunSpeedKeepsThePercentageOfAFrame)
{
    game::Player* p = spread.player(5);
    // 60 frames a second: 6000 x 90 / 100.
    s->clock.frameFactor = 1.0f;
    p->st.speed = 6000;
    p->slowRunSpeed(90);
    EXPECT_EQ(p->st.speed, 5400);
    // 30 frames a second, a frame counts twice: 100 - 10 x 2 = 80 percent.
    s->clock.frameFactor = 2.0f;
    p->st.speed = 6000;
    p->slowRunSpeed(90);
    EXPECT_EQ(p->st.speed, 4800);
    s->clock.frameFactor = 1.0f;
}

TEST_F(SmallServices, TheKeepersTurningRunTurnsBodyAndRunTogether)
{
    game::Player* k = spread.player(1);
    k->st.facing = 0x1000;
    k->st.moveDir = 0x0000;
    k->st.wantDir = 0x3000;
    gameKeeperTurnWithMotion(k, 0x0800);
    EXPECT_EQ(k->st.facing, 0x1800);
    EXPECT_EQ(k->st.moveDir, 0x1800);
    // The last step stops on the aim; a negative rate turns as much.
    gameKeeperTurnWithMotion(k, -0x2000);
    EXPECT_EQ(k->st.facing, 0x3000);
    EXPECT_EQ(k->st.moveDir, 0x3000);
}

TEST_F(SmallServices, TheKeepersRunSpeedFollowsTheDistanceToHisTarget)
{
    game::Player* k = spread.at(1, 0.0f, 0.0f);
    k->st.topSpeed = 7000;
    k->st.speedPenalty = 50;  // 6400 - 600 = 5800
    struct Case {
        float distance;
        std::int32_t speed;
    } cases[] = {{3000.0f, 7000}, {2048.0f, 5800}, {1000.0f, 5800}, {512.0f, 3072}, {100.0f, 3072}};
    for (const Case& c : cases) {
        k->st.specialTargetA = c.distance;
        k->st.specialTargetB = 0.0f;
        EXPECT_EQ(k->keeperRunSpeedRule(), c.speed) << c.distance;
    }
    k->st.topSpeed = 5000;
    k->st.specialTargetA = 3000.0f;
    EXPECT_EQ(k->keeperRunSpeedRule(), 5800);
}

TEST_F(SmallServices, TheRunnerMeetsTheBallWhereHeGetsThereFirst)
{
    game::Player* p = spread.player(7);
    p->st.topSpeed = 256 * 16;  // 16 a frame at 60 frames a second
    s->clock.fps = 60;
    s->clock.unitsPerFrame = 256.0f;
    rollingBall(0.0f, 64.0f, 100);
    float* rp = m->actors.ballResultPoint;
    // He stands 800 to the side of x 1280; the path point of frame n (x 64
    // n) is his when (64 n - 1280)^2 + 800^2 <= (16 n + 128)^2. The ball
    // passes him at n = 20 while he still needs 672: it outruns him, and he
    // meets it where its path ends (n = 100, x 6400).
    p->meetPointPlanner(0x4000, 0, 4096, 1280.0f, 800.0f, 0.0f, 0);
    EXPECT_FLOAT_EQ(rp[0], 6400.0f);
    // A slow ball, 8 a frame: (8 n - 1280)^2 + 640000 <= (16 n + 128)^2.
    // n = 62, x 496: 1254656 > 1120^2 = 1254400, no; n = 63, x 504:
    // 1242176 <= 1136^2 = 1290496, yes.
    rollingBall(0.0f, 8.0f, 100);
    p->meetPointPlanner(0x4000, 0, 4096, 1280.0f, 800.0f, 0.0f, 0);
    EXPECT_FLOAT_EQ(rp[0], 504.0f);
    // A re-approach wants him there 4 frames early, so he runs n - 4 frames:
    // n = 64, x 512: 1229824 > 1088^2 = 1183744, no; n = 65, x 520:
    // 1217600 <= 1104^2 = 1218816, yes.
    p->meetPointPlanner(0x4000, 0, 4096, 1280.0f, 800.0f, 0.0f, 5);
    EXPECT_FLOAT_EQ(rp[0], 520.0f);
    // A ball above 384 until frame n = 70 is met once it is down: n = 71,
    // x 568.
    rollingBall(0.0f, 8.0f, 100);
    for (int f = 0; f < 70; ++f)
        m->ball->pathY[f] = -500.0f;
    p->meetPointPlanner(0x4000, 0, 4096, 1280.0f, 800.0f, 0.0f, 0);
    EXPECT_FLOAT_EQ(rp[0], 568.0f);
}

// The long run takes over the pursuit's mode choice: 0 the plain run, 1
// the walk start, 2 the run, 3 the step, 4 the turn-and-run. He faces and
// runs along angle 0 (toward +x, his target ahead), nobody holds the ball,
// which rolls along +x on the ground at 6000, far from him and from both
// goals, and no mode is kept.
TEST_F(SmallServices, TheLongRunTakesThePursuitsModeChoice)
{
    game::Player* p = spread.player(7);
    s->clock.fps = 60;
    rollingBall(0.0f, 64.0f, 100);
    m->ball->dir = 0;
    m->ball->speed = 6000;
    m->ball->vspeed = 0.0f;
    s->gameToucherLog[0] = 255;
    p->st.facing = p->st.moveDir = 0;
    p->st.speedPenalty = 0;
    p->st.ballDistSq = 4000000;
    p->st.ownGoalDistSq = p->st.goalDistSq = 100000000;
    p->st.targetX = p->st.pos[0] + 1000.0f;
    p->st.targetZ = p->st.pos[2];
    struct Case {
        const char* what;
        std::int32_t d, v;
        std::uint16_t look, a;
        std::int32_t runSpeed;
        float kickClock;
        std::int32_t mode;
    } cases[] = {
        {"needs less than 3072", 3000, 2000, 0, 0, 5000, 100.0f, 4},
        // The point a quarter turn (64) off his facing, 800 away, at 4000.
        {"close turn, looking the way", 800, 4000, 0x4000, 0x4000, 5000, 100.0f, 4},
        {"close turn, looking back", 800, 4000, 0xC000, 0x4000, 5000, 100.0f, 3},
        // Ahead, 1200 away, at 5000 (below 4 x 0 + 1536 and 6400): a step
        // in his first 16 frames on the ball, else the run (5000 >= 12 x 448
        // fails only for g > 112).
        {"ahead and near, long on the ball", 1200, 5000, 0, 0, 5000, 100.0f, 2},
        {"ahead and near, just on the ball", 1200, 5000, 0, 0, 5000, 10.0f, 3},
        // Looking 48 off the way while barely moving: turn and run.
        {"looking off the way from a standstill", 1200, 5000, 0x3000, 0, 1000, 100.0f, 4},
        // Far, fast, ball along the way, running below 6912: the plain run.
        {"far and fast", 3000, 7000, 0, 0, 5000, 100.0f, 0},
    };
    for (const Case& c : cases) {
        p->st.workWordB = 0;
        p->st.speed = c.runSpeed;
        p->st.kickClock = c.kickClock;
        EXPECT_EQ(p->choosePassRunMoveB(c.d, c.v, c.look, c.a, 100), c.mode) << c.what;
    }
    // The ball's holder runs plainly whatever the run.
    s->gameToucherLog[0] = p->st.slot;
    p->st.speed = 5000;
    EXPECT_EQ(p->choosePassRunMoveB(800, 4000, 0xC000, 0x4000, 100), 0);
}

TEST_F(SmallServices, TheStickCountsAsSteadyAfterFourFramesOnTheFacing)
{
    game::Player* p = spread.player(7);
    plShared().padHoldCount = 4;
    s->plSteerOverride = 0x20;  // octant 0: the stick along angle 0
    const std::uint16_t facing = 0x0000;
    EXPECT_EQ(p->stickHeldSteady(facing), 0);
    EXPECT_EQ(p->stickHeldSteady(facing), 0);
    EXPECT_EQ(p->stickHeldSteady(facing), 0);
    EXPECT_EQ(p->stickHeldSteady(facing), 1);
    // Let go: the count starts again.
    s->plSteerOverride = 0;
    EXPECT_EQ(p->stickHeldSteady(facing), 0);
    EXPECT_EQ(plShared().padHoldCount, 4);
    // Pushed across the facing: not steady.
    s->plSteerOverride = 0x20;
    EXPECT_EQ(p->stickHeldSteady(0x4000), 0);
    EXPECT_EQ(plShared().padHoldCount, 4);
}

// Code 41's start test is the first-time shot at knee height; with no
// ball coming to him it starts nothing.
TEST_F(SmallServices, CodeFortyOneStartsNothingWithoutABallToStrike)
{
    game::Player* p = spread.player(7);
    p->setAction(1, 1);
    EXPECT_FALSE(p->oneTouchStartTest(41));
    EXPECT_EQ(p->st.action, 1);
}

}  // namespace
