// The kick-length solver: the speed it answers, given to a real launch of
// the match ball and stepped by the ball's own frame update, lands the ball
// where it was asked to.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/shot/gamePlayerKickSolve.h"

namespace {

// Launches the match ball from the centre spot along +x and answers how far
// it flew before it first came down to the grass.
float carryOfLaunch(game::Ball* b, std::int32_t speed, std::int32_t lift, std::int32_t spin)
{
    b->pos[0] = 0.0f;
    b->pos[1] = -28.0f;
    b->pos[2] = 0.0f;
    b->launch(nullptr, 0, speed, static_cast<float>(lift), false);
    b->spin = spin;
    bool rose = false;
    for (int f = 0; f < 300; ++f) {
        b->frameUpdate();
        if (b->pos[1] < -36.0f)
            rose = true;
        else if (rose)
            break;
    }
    return std::hypot(b->pos[0], b->pos[2]);
}

TEST(KickSolve, TheSolvedSpeedCarriesALoftedBallTheWantedDistance)
{
    gametest::SpreadMatch spread;
    ASSERT_TRUE(spread.start());
    spread.match.screen->passUpdateDown = false;
    game::Ball* b = spread.ball();
    game::Player* kicker = spread.player(5);
    ASSERT_NE(kicker, nullptr);
    struct Case {
        std::int32_t distance, lift, spin;
    };
    // 15 m, 25 m and 40 m lofts (256 units a metre).
    const Case cases[] = {{3840, 24, -128}, {6400, 20, -64}, {10240, 32, -256}};
    std::int32_t previous = 0;
    for (const Case& c : cases) {
        b->pos[0] = 0.0f;
        b->pos[1] = -28.0f;
        b->pos[2] = 0.0f;
        std::int32_t liftOut = -1;
        const std::int32_t v = game::solveKickForDistance(*kicker, 0, c.distance, c.lift, c.spin, liftOut);
        EXPECT_EQ(liftOut, c.lift) << "the guessed lift is the kick's lift";
        EXPECT_GT(v, previous) << "a longer kick needs a faster ball";
        previous = v;
        const float carried = carryOfLaunch(b, v, c.lift, c.spin);
        // Within a metre and a half: the ball lands between two frames.
        EXPECT_NEAR(carried, static_cast<float>(c.distance), 384.0f) << "distance " << c.distance;
    }
    // Nothing to carry: the slowest kick.
    std::int32_t liftOut = 0;
    EXPECT_EQ(game::solveKickForDistance(*kicker, 0, 0, 20, 0, liftOut), 2048);
    spread.match.end();
}

}  // namespace
