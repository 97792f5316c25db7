// The restart actions' steps of the free kick: the ball players picked at
// the spot, and the wall counted afresh once the placement stands.
#include <gtest/gtest.h>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/teamAi/gameAiTeam.h"

namespace {

class RestartActionSteps : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        ASSERT_NE(m->ball, nullptr);
        // Everybody far from the ball, standing, in his side's own half.
        for (std::uint32_t n = 1; n <= 22; ++n) {
            game::Player* p = m->getPlayerRef(n);
            ASSERT_NE(p, nullptr);
            p->st.active = 1;
            p->st.action = 7;
            p->st.subState = 0;
            p->st.vel[0] = p->st.vel[2] = 0.0f;
            p->st.pos[0] = (n <= 11 ? -9000.0f : 9000.0f) + 100.0f * static_cast<float>(n % 11);
            p->st.pos[2] = 0.0f;
        }
        gameSetRestartTaker(0, m->getPlayerRef(5)->st.playerId);
        ms->restartType = kRestartFreeKick;
        ms->restartKind = 1;
    }
    game::Player* at(std::uint32_t n, float x, float z)
    {
        game::Player* p = m->getPlayerRef(n);
        p->st.pos[0] = x;
        p->st.pos[2] = z;
        return p;
    }
    game::Manager* m = nullptr;
};

// The ball on the spot (5000, 0): side 0's nearest are 3 (200 away) and 6
// (300); 4, nearer still, stands in the wall (action 53 before his charge)
// and does not count. Side 1's are 15 (1000) and 20 (1500).
TEST_F(RestartActionSteps, TheSpotStepPicksEachSidesTwoNearestToTheBall)
{
    m->ball->pos[0] = 5000.0f;
    m->ball->pos[2] = 0.0f;
    at(3, 4800.0f, 0.0f);
    at(6, 5300.0f, 0.0f);
    at(4, 5000.0f, 50.0f)->st.action = 53;
    at(15, 4000.0f, 0.0f);
    at(20, 6500.0f, 0.0f);
    gameFreeKickSpotStep();
    EXPECT_EQ(ms->restart.ballPlayers[0][0], 3);
    EXPECT_EQ(ms->restart.ballPlayers[0][1], 6);
    EXPECT_EQ(ms->restart.ballPlayers[1][0], 15);
    EXPECT_EQ(ms->restart.ballPlayers[1][1], 20);
}

// Once the placement stands the wall is the defenders who stand in it, in
// number order, whatever the list held before: the taker is 5 (side 0), so
// side 1 defends; 19 and 14 are in the wall, 16 is not.
TEST_F(RestartActionSteps, TheObjectStepCountsTheWallFromItsMembers)
{
    gameSetWallListAt(0, 16);
    gameSetWallListAt(1, 19);
    m->getPlayerRef(14)->st.action = 53;
    m->getPlayerRef(19)->st.action = 53;
    gameRestartFreeKickObjectStep(m);
    EXPECT_EQ(gameWallListAt(0), 14);
    EXPECT_EQ(gameWallListAt(1), 19);
    for (std::uint32_t i = 2; i < 10; ++i)
        EXPECT_EQ(gameWallListAt(i), 255) << i;
    EXPECT_EQ(gameAiTeamOf(1)->wallCount, 2);
    EXPECT_EQ(gameAiTeamOf(0)->wallCount, 0);
}

}  // namespace
