// A scene actor carrying the ball: the ball rides on the root of his motion
// at the current frame, held by the scene; the bouncing motions send it
// toward that point.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameMatchFixture.h"
#include "prg/demo/demoActorRoot.h"
#include "prg/demo/demoPlayer.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

class DemoBallCarry : public gametest::StartedMatch {};

TEST_F(DemoBallCarry, BallOnTheRootOfTheMotion)
{
    game::Manager* m = game::Manager::current();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->ball, nullptr);
    game::Ball* ball = m->ball;
    struct Case {
        std::int32_t motion;
        bool mirror;
        bool aims;  // direction and speed set toward the hands
    };
    const Case cases[] = {{1455, false, true}, {1401, true, true}, {1390, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motion);
        ASSERT_NE(anmArcEntry(static_cast<std::uint32_t>(c.motion)), nullptr);
        auto* a = static_cast<game::DemoPlayer*>(s.at(5, 1000.0f, -2000.0f));
        ASSERT_NE(a->anime, nullptr);
        a->st.facing = 0x2000;
        a->st.moveDir = 0;
        a->st.speed = 512;  // 2 units a frame along +x at 60 frames a second
        a->st.vel[1] = 0.0f;
        a->anime->startMotionAt(c.motion, 6.0f, c.mirror, 0.0f, 0);
        a->anime->f.frame = 6;
        a->anime->f.mirror = c.mirror ? 1 : 0;
        // The ball lies 40 m behind the actor along x.
        ball->pos[0] = 1000.0f - 10240.0f;
        ball->pos[1] = -28.0f;
        ball->pos[2] = -2000.0f;
        ball->dir = 0x1234;
        ball->speed = 77;
        ball->state = 2;

        game::demoActorBallCarry(a);

        // The actor stands where he stood: the check's step is taken back.
        EXPECT_NEAR(a->st.pos[0], 1000.0f, 0.01f);
        EXPECT_NEAR(a->st.pos[2], -2000.0f, 0.01f);
        // The hands: the root at frame 6 seen from one step on.
        const float at[3] = {1002.0f, a->st.pos[1], -2000.0f};
        float want[3];
        game::demoRootSampleIn(anmArcEntry(static_cast<std::uint32_t>(c.motion)),
                               game::demoIsLoopingSceneMotion(c.motion), 6.0f, 0x2000, c.mirror, 1.0f, at, want);
        // The motion has a root: the hands are above the ground.
        ASSERT_LT(want[1], at[1] - 64.0f);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(ball->pos[i], want[i], 0.05f) << i;
        EXPECT_EQ(ball->state, 5);
        if (c.aims) {
            const float dx = want[0] - (1000.0f - 10240.0f);
            const float dz = want[2] - (-2000.0f);
            const float d = std::sqrt(dx * dx + dz * dz);
            EXPECT_NEAR(ball->speed, d * 256.0f / 10240.0f, 1.0f);
            // About 40 m along +x: the direction is near 0 and at most a
            // few degrees off it.
            const auto off = static_cast<std::int16_t>(ball->dir);
            EXPECT_LT(std::abs(off), 0x200);
            EXPECT_GE(ball->speed, 240);
        } else {
            EXPECT_EQ(ball->dir, 0x1234);
            EXPECT_EQ(ball->speed, 77);
        }
    }
}

}  // namespace
