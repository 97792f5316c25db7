// The small ball questions of the handlers: the steer away from a touch
// line, the goalkeeper's claim on a path point, and the ball near the own
// goal line.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class BallQueries : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        p = s.at(5, 0.0f, 0.0f);
        p->st.facing = p->st.moveDir = 0;
    }
    game::Player* p = nullptr;
};

TEST_F(BallQueries, NearATouchLineTheRunTurnsAwayByAtMost4096)
{
    struct Case {
        float z;
        std::uint16_t a, want;
    };
    const Case cases[] = {
        {-8000.0f, 0x2000, 0x1000},  // toward the line: turned toward 0xC000
        {-8000.0f, 0x9000, 0x9000},  // already away from it
        {-8000.0f, 0xD000, 0xD000},  // heading away from the line: unchanged
        {-7000.0f, 0x2000, 0x2000},  // not near enough
        {8000.0f, 0xA000, 0x9000},   // the other line: toward 0x4000
        {8000.0f, 0x2000, 0x2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        SCOPED_TRACE(c.a);
        p->st.pos[2] = c.z;
        EXPECT_EQ(p->steerAwayFromTouchline(c.a), c.want);
    }
}

TEST_F(BallQueries, TheGoalkeeperClaimsAPathPointOnlyWhenNearerThan64)
{
    game::Ball* b = s.ball();
    // The ball in P's own half: his own goalkeeper (slot 1) is asked.
    s.ballAt(-9000.0f, 0.0f);
    p = s.at(5, -3000.0f, 4000.0f);
    game::Player* k = s.player(1);
    k->st.vel[0] = k->st.vel[2] = 0.0f;
    for (const float off : {63.0f, 64.0f}) {
        SCOPED_TRACE(off);
        k->st.pos[0] = b->pathX[10] + off;
        k->st.pos[2] = b->pathZ[10];
        const std::int32_t r = p->contestAtPathFrame(10, 0);
        if (off < 64.0f)
            EXPECT_EQ(r, 2);
        else
            EXPECT_NE(r, 2) << "64 x 64 = 4096 is not below 0 + 4096";
    }
}

TEST_F(BallQueries, TheBallNearTheOwnGoalLineAtAnyOfThreeLookAheads)
{
    game::Ball* b = s.ball();
    p->st.attackDir = 1;  // his own goal line at x = -13465
    s.ballAt(0.0f, 0.0f);
    EXPECT_EQ(p->isBallNearOwnGoalLine(), 0);
    const std::int32_t k4 = static_cast<std::int32_t>(gameScaleFrames(4));
    b->pathX[k4] = -13400.0f;
    b->pathZ[k4] = 5100.0f;
    EXPECT_EQ(p->isBallNearOwnGoalLine(), 1) << "behind -13337 within the box width";
    b->pathZ[k4] = 5160.0f;
    EXPECT_EQ(p->isBallNearOwnGoalLine(), 0) << "|z| must be below 5160";
    p->st.attackDir = -1;
    b->pathZ[k4] = 0.0f;
    EXPECT_EQ(p->isBallNearOwnGoalLine(), 0) << "the other goal is not his";
}

}  // namespace
