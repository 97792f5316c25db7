// The clearance direction of a defender who meets the ball coming at him at
// a run, close to his own goal: his run when it leads outside the goal
// mouth, else a point on his own goal line wide of the posts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class ClearanceDir : public gametest::StartedMatch {};

std::uint16_t degrees(double d) { return static_cast<std::uint16_t>(std::lround(d * 65536.0 / 360.0) & 0xFFFF); }

TEST_F(ClearanceDir, ARunIntoTheMouthIsTurnedWideOfThePosts)
{
    // Side 0's defender stands 1 m in front of his goal line and 400 to
    // the -z side of its middle; the ball, between him and the line, rolls
    // at 6,000 along the line toward +z, so it lies behind him and comes
    // at him; he runs at 5,000. Seen from him (angle 0 is +x, 90 is -z) the
    // goal centre lies at 237.4 degrees, the post at z = -939 at 115.4 and
    // the post at z = +939 at 259.2: the mouth spans 115.4 .. 259.2, 104.2
    // .. 270.4 with the 8/256 turn to spare. A run outside it is kept; a
    // run into it (150 degrees, which the far post alone would have judged
    // outside: 87 degrees off the centre against 21.8 + 11.25; or 200)
    // gives way to the angle to a point of his goal line 1963 .. 4010 out
    // from its middle, on the side of the post nearer his run.
    game::Player* p = s.player(5);
    ASSERT_EQ(p->st.attackDir, 1);
    struct Row {
        double run;
        bool kept;
        double side;  // of the goal-line point: the nearer post's
    };
    // 150 lies 34.6 from the -939 post and 109.2 from the other; 200 lies
    // 84.6 and 59.2 from them.
    const Row rows[] = {{150.0, false, -1.0}, {200.0, false, 1.0}, {95.0, true, 0.0}, {280.0, true, 0.0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.run);
        s.at(5, -13209.0f, -400.0f);
        game::Ball* b = s.ball();
        b->pos[0] = -13440.0f;
        b->pos[1] = -28.0f;
        b->pos[2] = -450.0f;
        b->kick(nullptr, 6000, 0xC000, 0.0f);
        b->predictPath(game::kBallPathFrames);
        ms->ballHolderId = ms->ballControllerId = 0xFF;
        p->st.speed = 5000;
        p->st.moveDir = degrees(row.run);
        p->st.facing = p->st.moveDir;
        plAiSense(p, 1);
        const std::uint16_t d = p->chooseClearanceDir();
        if (row.kept) {
            EXPECT_EQ(d, p->st.moveDir);
        } else {
            // Where the direction meets the goal line x = -13465.
            const double a = d * 2.0 * 3.14159265358979 / 65536.0;
            const double hx = std::cos(a), hz = -std::sin(a);
            ASSERT_LT(hx, 0.0);
            const double z = -400.0 + hz * (-256.0 / hx);
            EXPECT_GE(z * row.side, 1960.0);
            EXPECT_LE(z * row.side, 4015.0);
        }
    }
}

}  // namespace
