// Whether the ball is placed for a kick within a number of frames: low and
// at the kicker's feet (within 160) at some step of its predicted path, the
// kicker carried on by his velocity.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/player/gamePlayer.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class BallPlaced : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        CatalogueArchives::SetUp();
        ASSERT_TRUE(spread.start());
        p = spread.player(7);
        p->st.pos[0] = p->st.pos[2] = 0.0f;
        p->st.vel[0] = p->st.vel[1] = p->st.vel[2] = 0.0f;
    }
    void TearDown() override
    {
        spread.match.end();
        CatalogueArchives::TearDown();
    }
    // The ball's path: x = x0 + dx per frame, on z = 0, at height y.
    void path(float x0, float dx, float y)
    {
        game::Ball* b = spread.ball();
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            b->pathX[i] = x0 + dx * static_cast<float>(i);
            b->pathY[i] = y;
            b->pathZ[i] = 0.0f;
        }
    }

    gametest::SpreadMatch spread;
    game::Player* p = nullptr;
};

TEST_F(BallPlaced, TheBallMustComeLowToTheKickersFeetInTime)
{
    // Rest height -28 is low for any stature; -700 (2.7 m up) is above the
    // knee of any stature (at most (-148 - 127) * 144 / 180 = -220).
    struct Case {
        float x0, dx, y, runX;
        std::int32_t frames, want;
        const char* why;
    } cases[] = {
        {150, 0, -28, 0, 16, 1, "lying at his feet"},
        {160, 0, -28, 0, 16, 1, "160 away is still at his feet"},
        {170, 0, -28, 0, 16, 0, "just beyond his feet, and he stands"},
        {0, 0, -700, 0, 16, 0, "right above him but high"},
        // He runs at 25 a frame onto a ball lying 500 away: 150 short of it
        // after 14 frames.
        {500, 0, -28, 25, 16, 1, "he reaches it at frame 14"},
        {500, 0, -28, 25, 13, 0, "after 13 frames he is still 175 short"},
        // The ball comes to him at 40 a frame from 1000: 160 away at frame 21.
        {1000, -40, -28, 0, 16, 0, "still 360 away at frame 16"},
        {1000, -40, -28, 0, 21, 1, "at his feet at frame 21"},
        // Pushed ahead faster than he runs: it only gets farther.
        {200, 30, -28, 25, 16, 0, "a ball knocked on ahead of him"},
    };
    for (const Case& c : cases) {
        path(c.x0, c.dx, c.y);
        p->st.vel[0] = c.runX;
        EXPECT_EQ(p->ballPlayHelperD(c.frames), c.want) << c.why;
    }
}

}  // namespace
