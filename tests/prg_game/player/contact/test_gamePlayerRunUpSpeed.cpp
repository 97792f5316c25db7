// The run-up's speed rules: the run-up speed by angle class, the speed a
// kick run starts with, and the speed to reach a dropping ball.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_game/gameMatchFixture.h"

namespace {

std::int32_t T(std::int32_t n) { return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n))); }

class RunUpSpeed : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        p = s.at(5, 0.0f, 0.0f);
        p->anime->startMotionAt(17, 0.0f, false, 0.0f, 0);
        p->st.facing = p->st.moveDir = 0;
        p->st.topSpeed = 7000;
        ms->gameToucherLog[0] = 255;
        ms->ballControllerId = ms->ballHolderId = gameNoneId;
        b = s.ball();
        b->touchKind = 1;
        b->speed = 100;
        b->vspeed = 0.0f;
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            b->pathX[i] = 2000.0f;
            b->pathY[i] = -28.0f;
            b->pathZ[i] = 0.0f;
        }
    }

    game::Player* p = nullptr;
    game::Ball* b = nullptr;
};

TEST_F(RunUpSpeed, RunUpSpeedByAngleClass)
{
    struct Case {
        std::int32_t c, speed;
        float height;  // ball height at path frame 0
        std::int32_t want;
    };
    for (const Case k : {
             Case{10, 7000, -28.0f, 7000},   // straight and fast: top speed
             Case{10, 5000, -300.0f, 6790},  // straight: 97 % of top, whatever the ball
             Case{30, 5000, -28.0f, 6790},   // low calm ball, small class
             Case{30, 5000, -300.0f, 6400},  // high ball: the floor of 6400
             Case{96, 8000, -300.0f, 7760},  // 97 % of the own speed, not yet cut
             Case{100, 8000, -28.0f, 7524},  // 7760 x 64 / 66
             Case{120, 5000, -28.0f, 5717},  // 6790 x 64 / 76
         }) {
        p->st.speed = k.speed;
        b->pathY[0] = k.height;
        EXPECT_EQ(p->runUpSpeed(k.c), k.want) << k.c << " " << k.speed;
    }
}

TEST_F(RunUpSpeed, HolderOfAFreshBallRunsAtNearTopSpeed)
{
    ms->gameToucherLog[0] = p->st.slot;
    p->st.speed = 8000;
    b->pathY[0] = -300.0f;
    for (const std::uint16_t kind : {0, 11, 15}) {
        b->touchKind = kind;
        EXPECT_EQ(p->runUpSpeed(100), 6790) << kind;
    }
    b->touchKind = 1;
    EXPECT_EQ(p->runUpSpeed(100), 7524);
}

TEST_F(RunUpSpeed, KickRunStartSpeed)
{
    // A still ball: keep a run that is already quick.
    b->speed = 0;
    p->st.speed = 5000;
    EXPECT_EQ(p->speedByBallState(), 5000);
    b->speed = 100;
    // Moving off the facing.
    p->st.moveDir = 0x2000;
    EXPECT_EQ(p->speedByBallState(), 5512);
    p->st.speed = 3000;
    EXPECT_EQ(p->speedByBallState(), 4352);
    p->st.moveDir = 0;
    struct Case {
        std::int32_t speed;
        float vspeed;
        std::int32_t want;
    };
    for (const Case k : {
             Case{5000, 3500.0f, 6024},  // low bouncing ball: + 1024
             Case{5000, 0.0f, 6536},     // + 1536
             Case{6500, 0.0f, 7000},     // capped at the top speed
             Case{2000, 0.0f, 5376},     // at least 5376
         }) {
        p->st.speed = k.speed;
        b->vspeed = k.vspeed;
        EXPECT_EQ(p->speedByBallState(), k.want) << k.speed << " " << k.vspeed;
    }
}

TEST_F(RunUpSpeed, SpeedToTheLandingPoint)
{
    ASSERT_GT(T(128), 20);
    // High until path frame 20, then at the foot, 2000 units ahead.
    for (int i = 0; i < 20; ++i)
        b->pathY[i] = -600.0f;
    const float scale = ms->clock.unitsPerFrame;
    p->st.ballDist = 1000;
    EXPECT_EQ(p->speedToLanding(), static_cast<std::int32_t>(1904.0f * scale / 20.0f));
    // Close to the ball now: the distance shrinks with it.
    p->st.ballDist = 160;
    EXPECT_EQ(p->speedToLanding(), static_cast<std::int32_t>(952.0f * scale / 20.0f));
    // Already beside the landing point: no speed needed.
    p->st.pos[0] = 1950.0f;
    EXPECT_EQ(p->speedToLanding(), 0);
}

TEST_F(RunUpSpeed, OwnSideBallLeavingThePitchGetsAFixedSpeed)
{
    for (int i = 0; i < 20; ++i)
        b->pathY[i] = -600.0f;
    b->pathX[T(16)] = 14000.0f;
    p->st.ballDist = 1000;
    ms->gameToucherLog[0] = p->st.slot;  // his side has the ball
    EXPECT_EQ(p->speedToLanding(), 6400);
    ms->gameToucherLog[0] = 255;  // nobody's ball: worked out as usual
    EXPECT_NE(p->speedToLanding(), 6400);
}

}  // namespace
