// The free run's class and walking answers, and who leaves the free run
// when he comes to hold the ball.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/loco/gamePlayerRunServices.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class RunClass : public gametest::StartedMatch {};

TEST_F(RunClass, ASlowPlayerWalksInToANearPointAndEveryoneElseRuns)
{
    game::Player* p = s.at(5, 0.0f, 0.0f);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->isSyncOwner());
    struct Case {
        std::int32_t speed, distSq, fallback, kind;
    };
    // 3 m is 768 units: 768² = 0x90000.
    const Case cases[] = {
        {0, 0, 3, 0},                // on his point, standing
        {2047, 0x8FFFF, 3, 0},       // just inside 3 m, just below a jog
        {2048, 0x10000, 3, 3},       // a jog: he runs even to a near point
        {0, 0x90000, 3, 3},          // 3 m away: a run
        {6400, 0x4000000, 3, 3},     // far and fast
        {0, 0x90000, 1, 3},          // the side step's call asks the same
    };
    for (const Case& c : cases) {
        p->st.speed = c.speed;
        EXPECT_EQ(plrun::runSituation(*p, 0, c.distSq, 0x100000, c.fallback), c.kind)
            << "speed " << c.speed << " distSq " << c.distSq;
    }

    // The walk goes on while 5/4 of the squared distance lies within 3 m
    // squared.
    EXPECT_TRUE(plrun::keepWalking(*p, 0));
    EXPECT_TRUE(plrun::keepWalking(*p, 0x8FFFF));
    EXPECT_FALSE(plrun::keepWalking(*p, 0x90000));
}

TEST_F(RunClass, AFreeRunnerNoCursorHoldsLeavesTheRunOnlyWhileTheMatchLetsEveryoneGo)
{
    game::Manager* m = s.match.manager;
    for (gameCursor& cur : m->cursors->cursor)
        cur.controller = 0xFF;
    game::Player* p = s.at(5, 0.0f, 0.0f);
    game::Player* q = s.at(6, 1000.0f, 0.0f);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(q, nullptr);
    s.ballAt(40.0f, 0.0f);
    ms->ballHolderId = p->st.playerId;

    p->setAction(7, 1);
    q->setAction(7, 1);
    p->leaveRunForBall();
    EXPECT_EQ(p->st.action, 7) << "the holder runs on: nobody steers him and the flag is clear";

    ms->freeRunAllPlayers = 1;
    p->leaveRunForBall();
    EXPECT_EQ(p->st.action, 19) << "the holder goes on with the ball";
    // Without the ball and without a cursor there is nothing to hand over to.
    q->leaveRunForBall();
    EXPECT_EQ(q->st.action, 7);
}

}  // namespace
