// Moments and ratings: the moment list's order and limit, the logged-event
// scorer's cases, the goal classes, and the neutral ratings by role.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "prg/game/gameEventLog.h"
#include "prg/game/records/gamePositionMaps.h"
#include "prg/game/records/gameRatings.h"
#include "prg/game/records/gameRecords.h"
#include "prg/game/records/gameStatsQueries.h"
#include "prg/game/records/gameTeamStats.h"

namespace {

gameEventEntry add(std::initializer_list<std::uint8_t> bytes)
{
    std::uint8_t r[16] = {};
    int i = 0;
    for (std::uint8_t b : bytes)
        r[i++] = b;
    gameEventLogAppend(r);
    return gameEventLogLast();
}

std::vector<gameMoment> moments()
{
    std::vector<gameMoment> out;
    const gameMomentListRecord& l = gameMomentList();
    for (int i = 0; i < l.count; ++i)
        out.push_back(l.moments[i]);
    return out;
}

const gameMoment* find(std::uint8_t category)
{
    const gameMomentListRecord& l = gameMomentList();
    for (int i = 0; i < l.count; ++i)
        if (l.moments[i].category == category)
            return &l.moments[i];
    return nullptr;
}

class Ratings : public ::testing::Test {
protected:
    void SetUp() override
    {
        gameRecordSetup(nullptr);
        for (int side = 0; side < 2; ++side)
            for (int n = 0; n < 11; ++n)
                gameTeamSlotTablesSetMember(side, n, std::uint8_t(n));
        // Both sides: keeper 0, defenders 1-4, midfielders 5-8, forwards 9-10.
        for (std::uint8_t side = 0; side < 2; ++side) {
            std::vector<std::uint8_t> r = {30, side, 0, 0};
            for (int s = 0; s < 11; ++s) {
                const int role = s == 0 ? 0 : (s <= 4 ? 1 : (s <= 8 ? 2 : 3));
                r.push_back(std::uint8_t(s | role << 5));
            }
            r.push_back(0);
            std::uint8_t b[16];
            std::copy(r.begin(), r.end(), b);
            gameEventLogAppend(b);
        }
        add({1, 1, 0, 0});
        add({1, 2, 0, 0});
        gameMomentClear();
    }
};

TEST_F(Ratings, MomentListKeepsTheLargestInOrder)
{
    for (int s = 1; s <= 97; ++s) {
        gameMoment m;
        m.score = float(s);
        gameMomentInsert(m);
    }
    const gameMomentListRecord& l = gameMomentList();
    ASSERT_EQ(l.count, 96);
    EXPECT_EQ(l.moments[l.head].score, 97.0f);
    EXPECT_EQ(l.moments[l.tail].score, 2.0f);
    // Walk the chain: 97 down to 2.
    std::uint8_t i = l.head;
    for (int s = 97; s >= 2; --s) {
        ASSERT_EQ(l.moments[i].score, float(s));
        if (s > 2)
            i = l.moments[i].link;
    }
    EXPECT_EQ(i, l.tail);

    gameMomentClear();
    gameMoment a, b;
    a.score = -5.0f;
    a.category = 1;
    b.score = 5.0f;
    b.category = 2;
    gameMomentInsert(a);
    gameMomentInsert(b);
    EXPECT_EQ(gameMomentList().moments[gameMomentList().head].category, 1) << "equal |score| keeps the earlier first";
    EXPECT_EQ(gameMomentList().moments[gameMomentList().tail].category, 2);
}

TEST_F(Ratings, LoggedEventScoresOfTheCases)
{
    // The keeper of side 1 catches; the other side's own goal follows.
    const gameEventEntry c = add({20, 0x20, 0, 0});
    add({4, 0x03, 0, 0, 0, 255, 0, 0});
    gamePlayerScoreEntry(c);
    ASSERT_NE(find(13), nullptr);
    EXPECT_EQ(find(13)->score, -2.0f);

    // A foul with both flag groups, on a player far in the opponent's half
    // (column 311, row 0: x 13465, outside the area).
    gameMomentClear();
    const gameEventEntry f = add({7, 0x23, 311 & 255, 311 >> 8, 0x02, 0x12, 0, 0});
    gamePlayerScoreEntry(f);
    ASSERT_NE(find(16), nullptr);
    EXPECT_EQ(find(16)->score, -35.0f);
    ASSERT_NE(find(17), nullptr);
    EXPECT_NEAR(find(17)->score, 16.5f, 1e-4f);
    EXPECT_EQ(find(17)->side, 0);
    EXPECT_EQ(find(17)->number, 2);

    // A catch that nothing follows keeps the ball: 10.
    gameMomentClear();
    gamePlayerScoreEntry(add({20, 0x20, 0, 0}));
    EXPECT_EQ(find(13)->score, 10.0f);
}

TEST_F(Ratings, OpeningGoalLateAndAnOwnGoal)
{
    for (std::uint8_t m = 3; m <= 85; ++m)
        add({1, m, std::uint8_t(m < 45 ? 0 : 1), std::uint8_t(m / 15)});
    const gameEventEntry goal = add({3, 0x09, 0, 0, 0, 0x07, 0, 0});
    gameMomentGoalSpan(goal, goal);
    ASSERT_NE(find(5), nullptr) << "the opening goal is class 3 twice: category 2 + 3";
    EXPECT_NEAR(find(5)->score, 2.0f * 25.0f * 1.25f, 1e-3f);
    ASSERT_NE(find(7), nullptr);
    EXPECT_NEAR(find(7)->score, 0.7f * 62.5f, 1e-3f);
    ASSERT_NE(find(12), nullptr) << "the beaten keeper";
    EXPECT_EQ(find(12)->side, 1);
    EXPECT_NEAR(find(12)->score, -0.4f * 62.5f, 1e-3f);

    gameMomentClear();
    const gameEventEntry own = add({4, 0x01, 0, 0, 0, 255, 0, 0});
    gameMomentGoalSpan(own, own);
    ASSERT_EQ(moments().size(), 1u) << "no keeper moment for an own goal";
    EXPECT_LT(moments()[0].score, 0.0f);
    EXPECT_EQ(moments()[0].number, 1);
}

TEST_F(Ratings, NeutralRatingsByRole)
{
    gameRatingsPublish();
    const auto& pub = gameRatingsPublished();
    for (int side = 0; side < 2; ++side)
        for (int n = 0; n < 11; ++n) {
            const float expected = n <= 4 ? 6.5f : 6.0f;
            EXPECT_EQ(pub[side][n], expected) << side << " " << n;
            EXPECT_GE(pub[side][n], 3.0f);
            EXPECT_LE(pub[side][n], 10.0f);
        }
    EXPECT_EQ(pub[0][20], 0.0f) << "not a member: not rated";
    EXPECT_EQ(gameRatingByte(0, 0), 13);
    EXPECT_EQ(gameRatingByte(0, 5), 12);
}

TEST(PositionMaps, GridsAndFolds)
{
    EXPECT_EQ(gameGridColumn(13465.0f), 7);
    EXPECT_EQ(gameGridColumn(-20000.0f), 0);
    gameGrid g;
    gameGridSet(g, 2, 7, 20.0f);
    EXPECT_EQ(gameGridGet(g, 2, 7), 15.0f) << "a nibble saturates";
    gameGridAdd(g, 2, 0.0f, 0.0f);
    const int cell = gameGridColumn(0.0f) * 6 + gameGridRow(0.0f);
    EXPECT_EQ(gameGridGet(g, 2, cell), 1.0f);
    gameGrid n;
    gameGridSet(n, 3, 0, 5.0f);  // column 0, row 0: the high nibble
    gameGridSet(n, 3, 1, 9.0f);  // row 1: the low nibble of the same byte
    gameGridSet(n, 3, 8, 2.0f);  // column 1, row 2: byte 4, high
    EXPECT_EQ(n.bytes[0], 0x59);
    EXPECT_EQ(n.bytes[4], 0x20);

    gameGrid f;
    gameGridAdd(f, 4, -13465.0f, -8729.0f);  // the corner: five neighbours beyond the edges
    EXPECT_NEAR(gameGridSum(f, 4), 1.0f, 1e-5f);
    gameGrid m;
    gameGridAdd(m, 4, 100.0f, 200.0f);
    EXPECT_NEAR(gameGridSum(m, 4), 1.0f, 1e-5f);

    gameRecordSetup(nullptr);
    gameTeamSlotTablesSetMember(0, 3, 3);
    gameTeamSlotTablesSetMember(0, 14, 11);
    gamePositionSample s;
    s.type = 1;
    s.side = 0;
    s.number = 3;
    s.slot = 3;
    s.x = 1000.0f;
    EXPECT_TRUE(gamePositionMapsAccumulate(s));
    EXPECT_EQ(gamePositionMaps().playerHolderFrames[0][3], 1u);
    s.quarter = 8;
    EXPECT_FALSE(gamePositionMapsAccumulate(s)) << "out of range: dropped";
    // A held cell of 1 folded at quarter 3 into an empty long-term cell: 1.
    gamePositionMapsFold(3, 1, 3, 0, 3);
    EXPECT_EQ(gameGridGet(gamePositionMaps().sides[0].heldLong[3], 3, gameGridColumn(1000.0f) * 6 + gameGridRow(0.0f)), 1.0f);
    EXPECT_EQ(gameGridSum(gamePositionMaps().sides[0].held[3], 1), 0.0f) << "the source is cleared";
    gamePositionMapsSwap(0, 3, 14);
    EXPECT_EQ(gamePositionMaps().lineUpSlot[0][11], 3);
    EXPECT_EQ(gamePositionMaps().lineUpSlot[0][3], 255);
}

}  // namespace

namespace {

float momentOf(int side, int number)
{
    const gameMomentListRecord& l = gameMomentList();
    for (int i = 0; i < l.count; ++i)
        if (l.moments[i].side == side && l.moments[i].number == number && l.moments[i].category == 1)
            return l.moments[i].score;
    return 0.0f;
}

TEST_F(Ratings, StretchScorerChainsPassesInTheOwnHalf)
{
    gameStretchScorer(gameStatsLogEnd(), gameStatsLogEnd());
    EXPECT_EQ(gameMomentList().count, 0) << "a stretch with no entries";

    // Three passes between players 1 and 2 of side 0 near the centre spot
    // (in their own half: x times the side's sign below 4488).
    const std::uint16_t cell = gamePitchCell(0.0f, 0.0f);
    const gameEventEntry first = add({11, 0x01, std::uint8_t(cell), std::uint8_t(cell >> 8), 0, 0, 0, 0});
    add({11, 0x02, std::uint8_t(cell), std::uint8_t(cell >> 8), 0, 0, 0, 0});
    add({11, 0x01, std::uint8_t(cell), std::uint8_t(cell >> 8), 0, 0, 0, 0});
    gameStretchScorer(first, gameStatsLogEnd());
    // Touches 1 each; chain values -1/1.1, then (-1/1.1 - 1)/1.1, each
    // added as 0.15 times the value. The place terms are tiny: every place
    // is at the centre without a match and the passes are near it.
    const float c1 = -1.0f / 1.1f;
    const float c2 = (c1 - 1.0f) / 1.1f;
    EXPECT_NEAR(momentOf(0, 1), 2.0f + 0.15f * c2, 0.01f);
    EXPECT_NEAR(momentOf(0, 2), 1.0f + 0.15f * c1, 0.01f);
}

}  // namespace
