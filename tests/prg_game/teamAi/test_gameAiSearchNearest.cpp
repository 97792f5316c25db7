// The nearest-two searches: tie rules, what fills the pair when fewer than
// two qualify, the near-ball filter, the cone and the line of the ball.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/playerAi/aiTestWorld.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/teamAi/gameAiSelect.h"

namespace {

class AiSearch : public aitest::World {
protected:
    void SetUp() override
    {
        aitest::World::SetUp();
        if (HasFatalFailure())
            return;
        clearPitch();
        senseAll();
    }
    std::uint8_t first(int side) { return gameAiCandidatePair(side)[0]; }
    std::uint8_t second(int side) { return gameAiCandidatePair(side)[1]; }
    void outOfPlay(std::uint32_t from, std::uint32_t to)
    {
        for (std::uint32_t k = from; k <= to; ++k)
            p(k)->data->setByte(24, 0);
    }
};

}  // namespace

TEST_F(AiSearch, NearestTwoTiesGoToTheLaterAndTheStartSlotFills)
{
    // 4 and 7 at the same distance from the point, 9 farther.
    at(4, 1000.0f, 0.0f);
    at(7, -1000.0f, 0.0f);
    at(9, 0.0f, 3000.0f);
    gameAiFindNearestTwo(0, 0.0f, 0.0f, 0, 1);
    EXPECT_EQ(first(0), 7);
    EXPECT_EQ(second(0), 4);
    // Looking 16 frames ahead: 9 running toward the point overtakes.
    p(9)->st.vel[2] = -150.0f;
    gameAiFindNearestTwo(0, 0.0f, 0.0f, 0, 1);
    EXPECT_EQ(first(0), 9);
    p(9)->st.vel[2] = 0.0f;
    // Mode 1 skips actions 20, 70 and 79; mode 0 walks them.
    p(7)->st.action = 70;
    gameAiFindNearestTwo(0, 0.0f, 0.0f, 0, 1);
    EXPECT_EQ(first(0), 4);
    gameAiFindNearestTwo(0, 0.0f, 0.0f, 0, 0);
    EXPECT_EQ(first(0), 7);
    p(7)->st.action = 7;
    // Nobody qualifies: both entries are the start slot, 2 or 13, or the
    // keeper with n = 1.
    outOfPlay(1, 22);
    gameAiFindNearestTwo(0, 0.0f, 0.0f, 0, 1);
    EXPECT_EQ(first(0), 2);
    EXPECT_EQ(second(0), 2);
    gameAiFindNearestTwo(1, 0.0f, 0.0f, 1, 1);
    EXPECT_EQ(first(1), 12);
    EXPECT_EQ(second(1), 12);
    // One qualifies: he and the start slot.
    p(20)->data->setByte(24, 1);
    gameAiFindNearestTwo(1, 0.0f, 0.0f, 0, 1);
    EXPECT_EQ(first(1), 20);
    EXPECT_EQ(second(1), 13);
}

TEST_F(AiSearch, TheNearBallFilterKeepsThoseNoFartherThanTheSecondNearest)
{
    // The ball at the centre; side 0's second nearest is 5 at 3000.
    at(4, 1000.0f, 0.0f);
    at(5, 3000.0f, 0.0f);
    at(6, 3001.0f, 1.0f);
    senseAll();
    // 6 is nearest to the point but farther from the ball than 3000.
    gameAiFindNearestTwoNearBall(0, 0, 3001.0f, 1.0f);
    EXPECT_EQ(first(0), 5);
    EXPECT_EQ(second(0), 4);
    gameAiFindNearestTwoPlain(0, 0, 3001.0f, 1.0f);
    EXPECT_EQ(first(0), 6);
}

TEST_F(AiSearch, StaticAndAheadWalks)
{
    at(4, 1000.0f, 0.0f);
    at(5, 1000.0f, 0.0f);
    gameAiFindNearestTwoStatic(0, 0.0f, 0.0f);
    EXPECT_EQ(first(0), 5) << "the later equal";
    EXPECT_EQ(second(0), 4);
    // The ahead walk takes players whatever their action.
    p(4)->st.action = 255;
    p(5)->st.action = 255;
    gameAiFindNearestTwoStatic(0, 0.0f, 0.0f);
    EXPECT_NE(first(0), 4);
    EXPECT_NE(first(0), 5);
    gameAiFindNearestTwoAhead(0, 0, 0.0f, 0.0f);
    EXPECT_EQ(first(0), 5);
    EXPECT_EQ(second(0), 4);
}

TEST_F(AiSearch, NearestToPointModesAndTheAskingPlayer)
{
    at(4, 500.0f, 0.0f);
    at(5, 700.0f, 0.0f);
    at(6, 900.0f, 0.0f);
    // Mode 0 skips the asker; modes 1 and 4 do not.
    plAiPickNearestTwoToPoint(0, p(4), 0.0f, 0.0f, 0);
    EXPECT_EQ(first(0), 5);
    EXPECT_EQ(second(0), 6);
    plAiPickNearestTwoToPoint(0, p(4), 0.0f, 0.0f, 4);
    EXPECT_EQ(first(0), 4);
    // Fewer than two: 255.
    outOfPlay(1, 11);
    for (std::uint32_t k = 1; k <= 11; ++k)
        p(k)->st.action = 44;
    p(5)->st.action = 7;
    plAiPickNearestTwoToPoint(0, p(4), 0.0f, 0.0f, 0);
    EXPECT_EQ(first(0), 5);
    EXPECT_EQ(second(0), 255);
}

TEST_F(AiSearch, ConeSearchNarrowsWithDistanceAndTakesTheWidth)
{
    // From the point (0, 0) along angle 0: 14 at 300 off by about 30/256
    // turn, 15 at 700 off by 10/256, 16 at 2000 off by 20/256.
    auto place = [&](std::uint32_t slot, float dist, float turns) {
        const float a = turns / 256.0f * 6.2831853f;
        at(slot, dist * std::cos(a), -dist * std::sin(a));
    };
    place(14, 300.0f, 30.0f);
    place(15, 700.0f, 10.0f);
    place(16, 2000.0f, 20.0f);
    EXPECT_EQ(gameAiFindNearestTwoInCone(1, 0.0f, 0.0f, 0, 0, 5000 * 5000), 14);
    EXPECT_EQ(second(1), 15);
    // Width 25 takes 16 as well, but he is the farthest.
    EXPECT_EQ(gameAiFindNearestTwoInCone(1, 0.0f, 0.0f, 0, 25, 5000 * 5000), 14);
    EXPECT_EQ(second(1), 15);
    // Out of range 600: only 14.
    EXPECT_EQ(gameAiFindNearestTwoInCone(1, 0.0f, 0.0f, 0, 25, 600 * 600), 14);
    EXPECT_EQ(second(1), 255);
    // The excluded player is left out.
    EXPECT_EQ(gameAiFindNearestTwoInConeExcept(1, p(14), 0.0f, 0.0f, 0, 25, 5000 * 5000), 15);
    EXPECT_EQ(second(1), 16);
}

TEST_F(AiSearch, AlongTheBallKeepsOnlyTheDisplacedAsSecond)
{
    // The ball moves along +x; the point is at (4000, 0). The cost adds
    // (128 - a)^2 x 256 for a player whose way to the point is a/256 turn
    // off the ball's direction: 4 beyond the point, facing back along the
    // line, costs 1000^2 alone; 5 costs about 11.5e6, 6 about 7.8e6.
    s.ball()->dir = 0;
    p(2)->st.action = 44;  // not free: the walk meets 4 first
    p(3)->st.action = 44;
    at(4, 5000.0f, 0.0f);
    at(5, 3000.0f, 3000.0f);
    at(6, 3500.0f, 2500.0f);
    gameAiFindNearestAlongBall(nullptr, 0, 4000.0f, 0.0f);
    EXPECT_EQ(first(0), 4);
    EXPECT_EQ(second(0), 255) << "found first in the walk, nobody was displaced";
    gameAiFindNearestAlongBall(p(4), 0, 4000.0f, 0.0f);
    EXPECT_EQ(first(0), 6);
    EXPECT_EQ(second(0), 5);
}

TEST_F(AiSearch, BallChasersKeepTheEarlierOnATieAndSkipTheCornersSecondPlayer)
{
    s.ballAt(0.0f, 0.0f);
    at(4, 1000.0f, 0.0f);
    at(5, -1000.0f, 0.0f);
    at(6, 3000.0f, 0.0f);
    senseAll();
    ms->restartKind = 0;
    EXPECT_EQ(gameAiFindBallChasers(0, 0, 35), 1);
    EXPECT_EQ(first(0), 4) << "the earlier keeps an equal cost";
    EXPECT_EQ(second(0), 5);
    // At a corner the restart's second player waits for the short ball.
    ms->restartKind = 3;
    ms->status.setByte(game::MatchStatus::kRestartTakers + 1, p(4)->st.playerId);
    gameAiFindBallChasers(0, 0, 35);
    EXPECT_EQ(first(0), 5);
    EXPECT_EQ(second(0), 6);
    ms->restartKind = 0;
    gameAiFindBallChasers(0, 0, 35);
    EXPECT_EQ(first(0), 4) << "only at a corner";
}
