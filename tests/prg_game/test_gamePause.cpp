// Pause from the pads: requests toggle per side, the owner may refuse them,
// and the pause screen opens for the first side still asking.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"

namespace {

using gametest::Match;

// The match without its cursor manager: requests come from side 0.
struct PauseFixture : ::testing::Test {
    Match match;
    game::Manager* m = nullptr;
    game::CursorManager* keep = nullptr;
    void SetUp() override
    {
        ASSERT_TRUE(match.build());
        m = match.manager;
        keep = m->cursors;
        m->cursors = nullptr;
        m->state.clock.stopFlag = 1;
        m->state.clock.stopFlag2 = 1;
    }
    void TearDown() override
    {
        if (m != nullptr)
            m->cursors = keep;
    }
};

TEST_F(PauseFixture, NothingHappensWhilePlayMayNotBePaused)
{
    m->state.clock.stopFlag = 0;
    EXPECT_EQ(m->padPause(), 0);
    EXPECT_TRUE(match.screen->pauseStates.empty());
    EXPECT_TRUE(match.screen->openedFor.empty());
}

TEST_F(PauseFixture, ARequestOpensThePauseScreenAndIsCleared)
{
    EXPECT_EQ(m->padPause(), 7);  // the owner's answer
    // The request (side 0 on), then both sides' state (off) before opening.
    using P = std::pair<std::uint8_t, std::uint8_t>;
    EXPECT_EQ(match.screen->pauseStates, (std::vector<P>{{0, 1}, {0, 0}, {1, 0}}));
    EXPECT_EQ(match.screen->openedFor, std::vector<std::uint8_t>{0});
    EXPECT_EQ(m->state.pauseRequests[0], -1);
    EXPECT_EQ(m->state.pauseRequests[1], -1);
    EXPECT_EQ(m->state.clock.stopFlag2, 0);
}

TEST_F(PauseFixture, PressingTwiceWithdrawsAndARefusalDropsTheRequest)
{
    m->pauseRequest();
    m->pauseRequest();
    EXPECT_EQ(m->state.pauseRequests[0], -1);
    EXPECT_EQ(match.screen->pauseStates.back().second, 0);
    EXPECT_EQ(m->pauseOpen(), 0);
    EXPECT_TRUE(match.screen->openedFor.empty());

    match.screen->refusePause = true;
    EXPECT_EQ(m->padPause(), 0);
    EXPECT_TRUE(match.screen->openedFor.empty());
    EXPECT_EQ(m->state.pauseRequests[0], -1);
}

TEST_F(PauseFixture, WithBothSidesAskingItOpensForSideZero)
{
    m->state.pauseRequests[0] = 2;
    m->state.pauseRequests[1] = 5;
    EXPECT_EQ(m->pauseOpen(), 7);
    EXPECT_EQ(match.screen->openedFor, std::vector<std::uint8_t>{0});
    EXPECT_EQ(m->state.pauseRequests[1], -1);
}

}  // namespace
