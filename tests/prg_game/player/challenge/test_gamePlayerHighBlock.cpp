// The high block selector: its gates, and a ball ahead of a running player
// that is met with the running first touch 69 or 70 in challenge
// sub-state 8.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class HighBlock : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        game::Manager* m = game::Manager::current();
        for (int side = 0; side < 2; ++side)
            m->cursors->ballPlayerPair(side)[0] = m->cursors->ballPlayerPair(side)[1] = 255;
        ms->ballControllerId = ms->ballHolderId = 0xFF;
        ms->gameToucherLog[0] = 255;
    }

    // The player at the centre spot running +x at the given speed, the
    // ball lying still at (dist, angle) from him at height y.
    game::Player* place(std::int32_t speed, float dist, std::uint16_t angle, float y, std::int32_t motion = 0)
    {
        game::Player* p = s.at(5, 0.0f, 0.0f);
        p->anime->startMotionAt(motion, 0.0f, false, 0.0f, 0);
        p->setAction(1, 0);
        p->st.facing = p->st.moveDir = 0;
        p->st.speed = speed;
        p->st.vel[0] = p->st.vel[2] = 0.0f;
        s.ballAt(gameAngleXf(angle, dist), gameAngleZf(angle, dist));
        game::Ball* b = s.ball();
        b->pos[1] = y;
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            b->pathY[i] = y;
            b->pathVspeed[i] = 0;
        }
        for (std::uint32_t n = 1; n <= 22; ++n)
            plAiSense(s.player(n), 1);
        return p;
    }
};

}  // namespace

TEST_F(HighBlock, RefusesOutsideItsGates)
{
    // The first row starts: the ball still on the ground 1.25 m away,
    // 20/256 off his run of 4000. Each other row breaks one gate: the ball
    // dead ahead (0/256 off the facing, below 14) or 45/256 off (above 32);
    // the ball 3 m up (above the stature reach 228); the player already in
    // a running touch (69); a free ball faster than his run. Then nothing
    // starts and he stays in 1.
    struct Row {
        const char* what;
        std::uint16_t angle;
        float y;
        std::int32_t motion;
        std::int32_t ballSpeed;
        std::int32_t want;
    };
    const Row rows[] = {
        {"in the window", 20 * 256, -28.0f, 0, 0, 1},
        {"dead ahead", 0, -28.0f, 0, 0, 0},
        {"45/256 off the facing", 45 * 256, -28.0f, 0, 0, 0},
        {"3 m up", 20 * 256, -768.0f, 0, 0, 0},
        {"already in motion 69", 20 * 256, -28.0f, 69, 0, 0},
        {"a free ball faster than his run", 20 * 256, -28.0f, 0, 5000, 0},
    };
    for (const Row& row : rows) {
        game::Player* p = place(4000, 320.0f, row.angle, row.y, row.motion);
        s.ball()->speed = row.ballSpeed;
        EXPECT_EQ(p->selectHighBlock(0, 0), row.want) << row.what;
        EXPECT_EQ(p->st.action, row.want == 1 ? 2 : 1) << row.what;
    }
}

TEST_F(HighBlock, ABallOffTheRunIsMetWithARunningTouch)
{
    // The ball lies 20/256 off his run (inside the 14..32 window) at
    // distances from 1 m to 4 m. Where a start is made it is the running
    // first touch 69 or 70 in challenge sub-state 8, at a run speed within
    // 2560 of his 4000 and not above the speed target min(4000 + 1024, ...);
    // at least one distance starts.
    int started = 0;
    for (float dist = 256.0f; dist <= 1024.0f; dist += 32.0f) {
        game::Player* p = place(4000, dist, 20 * 256, -28.0f);
        if (p->selectHighBlock(0, 0) == 0) {
            EXPECT_EQ(p->st.action, 1) << dist;
            continue;
        }
        ++started;
        const std::int32_t m = p->anime->f.motionId;
        EXPECT_TRUE(m == 69 || m == 70) << dist << " motion " << m;
        EXPECT_EQ(p->st.action, 2) << dist;
        EXPECT_EQ(p->st.subState, 8) << dist;
        EXPECT_LE(p->st.speed, 4000 + 1024) << dist;
        EXPECT_GE(p->st.speed, 4000 - 2560) << dist;
    }
    EXPECT_GT(started, 0);
}
