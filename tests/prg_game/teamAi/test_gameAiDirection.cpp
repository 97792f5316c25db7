// Direction orders, octant costs and the clear-direction test.
#include <gtest/gtest.h>

#include <cstring>

#include "prg_game/playerAi/aiTestWorld.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/teamAi/gameAiDirection.h"
#include "prg/game/teamAi/gameAiHelpers.h"

namespace {

// Fixture with player 5 at the origin, facing and goal angle both 0, so an octant index times
// 0x2000 is the angle a test expects. Angle 0 runs along +x and +z lies at 0xC000.
class AiDirection : public aitest::World {
protected:
    void SetUp() override
    {
        aitest::World::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it has to be
        // checked before the world is used.
        if (HasFatalFailure())
            return;
        clearPitch();
        senseAll();
        q = at(5, 0.0f, 0.0f);
        q->st.facing = 0;
        q->st.goalAngle = 0;
    }
    // Fills the costs from octant 0 upward with no bound check; pass exactly eight values, or old
    // costs stay behind or the write runs on.
    void costs(std::initializer_list<std::uint8_t> c)
    {
        int i = 0;
        for (std::uint8_t v : c)
            team(0).octantCost[i++] = v;
    }
    game::Player* q = nullptr;
};

// Each row ranks the eight octants by preference and ends in the marker 255. Rows 8 and 9 are rows
// 0 and 1 with the fifth and sixth choices swapped.
const std::uint8_t kDefaults[10][9] = {
    {0, 7, 1, 6, 2, 5, 3, 4, 255}, {4, 5, 3, 6, 2, 7, 1, 0, 255}, {7, 0, 6, 1, 5, 2, 4, 3, 255},
    {1, 0, 2, 7, 3, 6, 4, 5, 255}, {5, 4, 6, 3, 7, 2, 0, 1, 255}, {3, 4, 2, 5, 1, 6, 0, 7, 255},
    {2, 3, 1, 4, 0, 5, 7, 6, 255}, {6, 5, 7, 4, 0, 3, 1, 2, 255}, {0, 7, 1, 6, 5, 2, 3, 4, 255},
    {4, 5, 3, 6, 7, 2, 1, 0, 255},
};

}  // namespace

TEST_F(AiDirection, TheMatchLoadsTheDefaultOrdersAndOrderSetsSwapThem)
{
    for (int side = 0; side < 2; ++side)
        EXPECT_EQ(std::memcmp(team(side).directionOrders, kDefaults, sizeof kDefaults), 0) << side;
    // Type 0 mirrors rows 0, 1, 8 and 9: octant k becomes (8 - k) % 8, so 0, 7, 1, 6 turns into 0,
    // 1, 7, 2.
    gameAiSetDirectionOrders(0, q);
    const std::uint8_t mirrored[4][9] = {
        {0, 1, 7, 2, 6, 3, 5, 4, 255}, {4, 3, 5, 2, 6, 1, 7, 0, 255},
        {0, 1, 7, 2, 3, 6, 5, 4, 255}, {4, 3, 5, 2, 1, 6, 7, 0, 255},
    };
    const int rows[4] = {0, 1, 8, 9};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::memcmp(team(0).directionOrders[rows[i]], mirrored[i], 9), 0) << rows[i];
    EXPECT_EQ(team(0).directionOrderSet, 0);
    EXPECT_EQ(std::memcmp(team(1).directionOrders, kDefaults, sizeof kDefaults), 0) << "the other side keeps its own";
    // Type 3 mirrors rows 6 and 7 about the octant 2 to 6 axis: k becomes (4 - k) mod 8, so 2, 3,
    // 1, 4 turns into 2, 1, 3, 0.
    gameAiSetDirectionOrders(3, q);
    const std::uint8_t turned[2][9] = {{2, 1, 3, 0, 4, 7, 5, 6, 255}, {6, 7, 5, 0, 4, 1, 3, 2, 255}};
    EXPECT_EQ(std::memcmp(team(0).directionOrders[6], turned[0], 9), 0);
    EXPECT_EQ(std::memcmp(team(0).directionOrders[7], turned[1], 9), 0);
    EXPECT_EQ(team(0).directionOrderSet, 0) << "types 2 and 3 keep the set";
    // Both calls are needed before the whole table is compared, since types 0 and 3 changed
    // different rows.
    gameAiSetDirectionOrders(1, q);
    gameAiSetDirectionOrders(2, q);
    EXPECT_EQ(std::memcmp(team(0).directionOrders, kDefaults, sizeof kDefaults), 0) << "0 then 1 restores";
    EXPECT_EQ(team(0).directionOrderSet, 1);
    // A type outside 0 to 3 must leave the recorded set alone.
    gameAiSetDirectionOrders(7, q);
    EXPECT_EQ(team(0).directionOrderSet, 1);
}

TEST_F(AiDirection, CheapOctantSearchesAndTheirTies)
{
    costs({99, 99, 60, 99, 40, 99, 99, 30});
    // Row 0 (0, 7, 1, ...): the first at most 50 is octant 7.
    EXPECT_EQ(gameAiFirstCheapOctant(q, 0, 8, 50), 0xE000);
    // Octant 0 costs 99 and is the one entry looked at; 0xFFFF means none found.
    EXPECT_EQ(gameAiFirstCheapOctant(q, 0, 1, 50), 0xFFFF) << "only n entries";
    EXPECT_EQ(gameAiFirstCheapOctant(q, 0, 9, 20), 0xFFFF) << "the end marker stops the row";
    EXPECT_EQ(gameAiFirstCheapFrom(q, 0x8000, 2, 50), 0x8000);
    // The limit is inclusive: octants 0, 1, 3, 5 and 6 cost exactly 99.
    EXPECT_EQ(gameAiCountCostlyOctants(q, 99), 5u);
    EXPECT_TRUE(gameAiOctantCostAtMost(0x0FFF, q, 99));
    EXPECT_EQ(gameAiOctantCost(0x1000, q), 99) << "0x1000 is octant 1";
    // Least and most costly among an octant and its neighbours.
    costs({50, 50, 50, 50, 50, 50, 50, 50});
    EXPECT_EQ(gameAiLeastCostOctant(0x2000, q, 1), 0x2000) << "equal costs keep the angle's own";
    EXPECT_EQ(gameAiLeastCostOctant(0x2000, q, 0), 0x2000) << "ties keep the earlier";
    EXPECT_EQ(gameAiMostBlockedOctant(0x2000, q), 0x4000) << "ties go to the later";
    costs({50, 49, 60, 50, 50, 50, 50, 50});
    // Octant 1 at 49 beats octant 0 at 50; with the last argument 1, that lead of 1 is too small
    // to leave the angle's own octant.
    EXPECT_EQ(gameAiLeastCostOctant(0x0000, q, 0), 0x2000);
    EXPECT_EQ(gameAiLeastCostOctant(0x0000, q, 1), 0x0000) << "the neighbour's penalty";
    EXPECT_EQ(gameAiMostBlockedOctant(0x2000, q), 0x4000);
}

TEST_F(AiDirection, EscapeWithAllBlockedAnswersTheGoalAngle)
{
    costs({99, 99, 99, 99, 99, 99, 99, 99});
    // Not a multiple of 0x2000, so the test shows the goal angle comes back unrounded.
    q->st.goalAngle = 0x1234;
    EXPECT_EQ(gameAiEscapeDirection(q, 0), 0x1234);
    EXPECT_EQ(gameAiEscapeDirection(q, 1), 0x1234);
    costs({99, 20, 99, 10, 99, 10, 99, 99});
    EXPECT_EQ(gameAiEscapeDirection(q, 0), 0x6000) << "the lower of equals";
    // With the goal bias: octants within 20480 of the goal angle lose 99.
    q->st.goalAngle = 0;
    // Octant 1 drops to 20 - 99 = -79. Octants 3 and 5 lie 24576 from the goal angle, outside the
    // bias, and stay at 10.
    EXPECT_EQ(gameAiEscapeDirection(q, 1), 0x2000);
}

TEST_F(AiDirection, ClearDirectionWithRangeAndWidening)
{
    // An opponent 1500 straight ahead.
    at(14, 1500.0f, 0.0f);
    senseAll();
    std::int32_t& frame = plShared().frameCounter;
    // The reference reaches the shared counter, so the bump makes the next call measure distances
    // afresh.
    ++frame;
    // The range is passed squared, and an opponent blocks only when strictly nearer than it.
    EXPECT_TRUE(gameAiIsDirectionClear(q, 0, 0x100, 0.0f)) << "range 0";
    EXPECT_TRUE(gameAiIsDirectionClear(q, 0, 0x100, 1500.0f * 1500.0f)) << "exactly at the range";
    EXPECT_FALSE(gameAiIsDirectionClear(q, 0, 0x100, 1501.0f * 1501.0f));
    // At 1500 the half-width grows by 512: 0x2000 off the line is clear
    // with 0x1C00 + 512 = 0x1E00 but not with 0x1E01 + 512.
    EXPECT_TRUE(gameAiIsDirectionClear(q, 0x2000, 0x1E00, 4000.0f * 4000.0f));
    // 0x1E00 + 0x200 is exactly the 0x2000 offset and still clear; one more unit takes the man in.
    EXPECT_FALSE(gameAiIsDirectionClear(q, 0x2000, 0x1E01, 4000.0f * 4000.0f));
    // The wrapper takes the same arguments in its own order.
    EXPECT_FALSE(gameAiIsDirectionClearFor(0x100, 0, q, 4000.0f * 4000.0f));
    // The distances are kept for the asking point of this frame only.
    at(14, 12000.0f, 8500.0f);
    ++frame;
    EXPECT_TRUE(gameAiIsDirectionClear(q, 0, 0x100, 4000.0f * 4000.0f));
}

TEST_F(AiDirection, OpponentsTowardAnAngle)
{
    at(14, 1000.0f, 0.0f);
    at(15, 1500.0f, 1500.0f);  // 0xE000 from the player, 2121 away
    at(6, 500.0f, 0.0f);       // a team-mate never counts
    senseAll();
    // The man at 2121 is 0x2000 off this angle and is left out, while the one at 1000, just as far
    // off 0xE000, is counted below.
    EXPECT_EQ(gameAiCountOpponentsToward(q, 0, 3000.0f * 3000.0f), 1u);
    EXPECT_EQ(gameAiCountOpponentsToward(q, 0xE000, 3000.0f * 3000.0f), 2u) << "0x2000 + 1024 reaches octant 0's man";
    EXPECT_EQ(gameAiCountOpponentsToward(q, 0xE000, 1000.0f * 1000.0f), 0u) << "strictly below the range";
}

TEST_F(AiDirection, TurnLimitedDirectionAndTouchLineRuns)
{
    costs({10, 10, 10, 10, 10, 10, 10, 10});
    q->st.facing = 0;
    q->st.goalAngle = 0;
    // Starts at a value the call never gives here, so the 0 checked below must have been written.
    std::uint8_t flag = 9;
    EXPECT_EQ(gameAiTurnLimitedDirection(0x1000, q, &flag), 0x2000) << "rounded to its octant, within reach";
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(gameAiTurnLimitedDirection(0xFFFF, q, &flag), 0x0000) << "0xFFFF counts as 0";
    costs({90, 99, 99, 99, 99, 99, 99, 99});
    EXPECT_EQ(gameAiTurnLimitedDirection(0x8000, q, &flag), 0x0000) << "the only octant below 99";
    EXPECT_EQ(flag, 1) << "costs above 80";
    // Near a touch line a run turned away from the facing goes along it.
    q->st.pos[2] = -7500.0f;
    // Facing infield from the line at negative z. A run toward the line takes whichever way along
    // it is nearer: 0x3000 is 0x3000 from 0 but 0x5000 from 0x8000.
    q->st.facing = 0xC000;
    EXPECT_EQ(gameAiAdjustRunAngle(0x3000, q), 0x0000);
    EXPECT_EQ(gameAiAdjustRunAngle(0x5000, q), 0x8000);
    q->st.pos[2] = 7500.0f;
    q->st.facing = 0x4000;
    EXPECT_EQ(gameAiAdjustRunAngle(0xD000, q), 0x0000);
    EXPECT_EQ(gameAiAdjustRunAngle(0xB000, q), 0x8000);
    // 0xFFFF passes through unchanged even beside the line, whereas gameAiTurnLimitedDirection
    // treats it as 0.
    EXPECT_EQ(gameAiAdjustRunAngle(0xFFFF, q), 0xFFFF);
}
