// The restart actions' step of the free kick: the ball players picked at
// the spot.
#include <gtest/gtest.h>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameRestartFlow.h"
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

}  // namespace
