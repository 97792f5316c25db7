// The officials' and the keepers' questions to the team AI's lines: the
// offside-line player of each side, and whether the ball's lane to a goal
// holds nobody of that goal's side but its keeper (the goal-lane task of
// the ten-frame schedule decides it).
#include <gtest/gtest.h>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "prg_game/gameTestSupport.h"

namespace {

class LineQueries : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(s.start());
        ms = game::gameMatch();
        ASSERT_NE(ms, nullptr);
        ms->ballControllerId = ms->ballHolderId = 0xFF;
    }
    // The ball at (x, z), its predicted point at the interception frame
    // the same.
    void ballAt(float x, float z)
    {
        s.ballAt(x, z);
        game::Ball* b = s.ball();
        b->targetFrame = 0;
        b->pathX[0] = x;
        b->pathZ[0] = z;
    }

    gametest::SpreadMatch s;
    game::MatchState* ms = nullptr;
};

TEST_F(LineQueries, TheLinePlayerIsTheOneWhoGivesTheSidesOffsideLine)
{
    ms->aiFrame.shape[0].lineSlot = 3;
    ms->aiFrame.shape[1].lineSlot = 14;
    EXPECT_EQ(gameAiLinePlayer(0), 3);
    EXPECT_EQ(gameAiLinePlayer(1), 14);
    EXPECT_EQ(gameAiLinePlayer(2), 0) << "no third side";
    EXPECT_EQ(gameAiLinePlayer(-1), 0);
}

TEST_F(LineQueries, TheGoalLaneIsOpenWhenOnlyTheKeeperStandsInIt)
{
    ASSERT_EQ(s.player(2)->st.attackDir, 1);
    // The ball 4465 in front of side 0's goal (x < -7216: the lane is
    // judged from side 0's keeper). Everybody else stands far out at
    // z = 6000 (the spread); the keeper on his line in the middle.
    ballAt(-9000.0f, 0.0f);
    s.at(1, -13000.0f, 0.0f);
    gameAiSlot7TaskC();
    EXPECT_EQ(gameAiGoalLaneOpen(0), 1) << "only the keeper in the lane";
    EXPECT_EQ(gameAiGoalLaneOpen(1), 0) << "the other side's byte is cleared";

    // A defender between the ball and the goal closes it.
    s.at(3, -11000.0f, 100.0f);
    gameAiSlot7TaskC();
    EXPECT_EQ(gameAiGoalLaneOpen(0), 0);

    // Out of the lane, wide of the post's bearing, he no longer counts.
    s.at(3, -11000.0f, 2500.0f);
    gameAiSlot7TaskC();
    EXPECT_EQ(gameAiGoalLaneOpen(0), 1);
    EXPECT_EQ(gameAiGoalLaneOpen(7), 0) << "no such side";
}

}  // namespace
