// Small services of the team AI that the match reaches every frame or at
// every restart: the pitch zone of a point seen from a side's attack, the
// restart reset of the open-play clock and the team work flag that the
// slide decisions read.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/actions/gamePlayerSlideFields.h"
#include "prg/game/teamAi/gameAiTeam.h"

std::int32_t gameAiPitchZone(std::uint8_t side, float x, float z);

namespace {

class AiTeamServices : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(match.build());
        ASSERT_NE(gameAiTeamOf(0), nullptr);
        ASSERT_NE(gameAiTeamOf(1), nullptr);
    }
    void TearDown() override { match.end(); }
    gametest::Match match;
};

TEST_F(AiTeamServices, PitchZoneCountsTenthsOfTheLengthFromTheOwnGoalLine)
{
    // Side 0 attacks toward positive x, side 1 toward negative x; a band
    // is 26930 / 10 = 2693 long, band k starting at -13465 + 2693 k.
    gameAiTeamOf(0)->attackDir = 1.0f;
    gameAiTeamOf(1)->attackDir = -1.0f;
    struct Case {
        std::uint8_t side;
        float x, z;
        std::int32_t zone;
    };
    const Case cases[] = {
        {0, -13465.0f, 0.0f, 0},  // on the own goal line
        {0, -20000.0f, 0.0f, 0},  // behind it
        {0, -10773.0f, 0.0f, 0},  // just short of band 1 (-10772)
        {0, -10771.0f, 0.0f, 1},
        {0, 0.0f, 0.0f, 5},       // the centre line opens band 5
        {0, 2692.0f, 0.0f, 5},
        {0, 2694.0f, 8000.0f, 6}, // across the pitch makes no difference
        {0, 13464.0f, -8000.0f, 9},
        {0, 13465.0f, 0.0f, 9},   // on the attacked goal line
        {0, 20000.0f, 0.0f, 9},
        {1, -2694.0f, 0.0f, 6},   // side 1 sees the pitch mirrored
        {1, 2694.0f, 0.0f, 3},
        {1, 13465.0f, 0.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gameAiPitchZone(c.side, c.x, c.z), c.zone) << int(c.side) << " " << c.x;
    // A side whose players were never stepped: side 0 attacks positive x,
    // side 1 negative x. A position that is not a number lies nowhere up
    // the pitch.
    gameAiTeamOf(0)->attackDir = 0.0f;
    gameAiTeamOf(1)->attackDir = 0.0f;
    EXPECT_EQ(gameAiPitchZone(0, 6000.0f, 0.0f), 7);
    EXPECT_EQ(gameAiPitchZone(1, 6000.0f, 0.0f), 2);
    EXPECT_EQ(gameAiPitchZone(0, std::numeric_limits<float>::quiet_NaN(), 0.0f), 0);
    // The match turns the ends round: side 0 now attacks negative x.
    gameAiTeamOf(0)->attackDir = -1.0f;
    EXPECT_EQ(gameAiPitchZone(0, 6000.0f, 0.0f), 2);
}

TEST_F(AiTeamServices, RestartResetStartsTheOpenPlayClockOfBothSidesAgain)
{
    gameAiTeamOf(0)->playTicks = 255;
    gameAiTeamOf(1)->playTicks = 37;
    gameAiTeamOf(0)->possessionTicks = 12;
    gameTeamAiRestartReset();
    EXPECT_EQ(gameAiTeamOf(0)->playTicks, 0);
    EXPECT_EQ(gameAiTeamOf(1)->playTicks, 0);
    EXPECT_EQ(gameAiTeamOf(0)->possessionTicks, 12);  // other counters keep running
}

TEST_F(AiTeamServices, TeamWorkFlagIsTheSidesDefendingFlagAsThePossessionTaskSawIt)
{
    game::MatchState* s = game::gameMatch();
    ASSERT_NE(s, nullptr);
    struct Case {
        std::uint8_t defending0, defending1;
    };
    for (const Case c : {Case{1, 0}, Case{0, 1}, Case{1, 0}}) {
        s->gameSideLostBall[0] = c.defending0;
        s->gameSideLostBall[1] = c.defending1;
        EXPECT_NE(game::gameTeamWorkFlag(0), c.defending0);  // not seen yet
        gameAiUpdateAttackTimers();
        EXPECT_EQ(game::gameTeamWorkFlag(0), c.defending0);
        EXPECT_EQ(game::gameTeamWorkFlag(1), c.defending1);
    }
}

}  // namespace
