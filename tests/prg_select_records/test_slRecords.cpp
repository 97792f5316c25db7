// The play records a match adds: each field of the records entry, the
// history, the totals, and damaged indices that must not reach outside the
// block.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "prg/datman/stats/datmanStats.h"
#include "prg/datman/stats/datmanStatsStore.h"
#include "prg/game/records/gameStatsCollector.h"
#include "prg/select/records/slRecords.h"

namespace {

struct Stats {
    std::unique_ptr<datmanStatsStore> store = std::make_unique<datmanStatsStore>();
    datmanStatsLists lists;

    Stats()
    {
        std::memset(store.get(), 0, sizeof *store);
        store->lists = &lists;
    }
    // Counter c (16-bit units) of a side's block.
    void set(int side, int c, std::uint16_t v)
    {
        std::uint8_t* p = store->object + side * kDatmanStatsTeamSize + 2 * c;
        p[0] = std::uint8_t(v);
        p[1] = std::uint8_t(v >> 8);
    }
    void goal(int side, std::uint8_t scorer, float distance, std::uint8_t ownGoal)
    {
        auto* g = new gameStatsGoalRecord();
        g->side = std::uint8_t(side);
        g->scorer = scorer;
        g->distance = distance;
        g->ownGoal = ownGoal;
        lists.lists[side].push_back(g);
        lists.lists[4].push_back(g);
    }
    void link(int side, std::uint8_t passer, std::uint8_t next)
    {
        auto* l = new gameStatsLinkRecord();
        l->passer = passer;
        l->next = next;
        lists.lists[2 + side].push_back(l);
        lists.lists[4].push_back(l);
    }
};

std::vector<std::uint8_t> freshBlock()
{
    std::vector<std::uint8_t> b(kStatsSize);
    statsReset(b.data());
    return b;
}

}  // namespace

TEST(slRecords, OneMatchFillsItsEntryHistoryAndTotals)
{
    // Side X is side 1 here (the user's side when side 0 has no port).
    const int x = 1, y = 0;
    Stats s;
    s.set(x, 122, 3);  // goals
    s.set(y, 122, 1);
    s.set(x, 123, 9);  // counters 123 .. 132 of X
    s.set(x, 125, 7);
    s.set(x, 126, 4);
    s.set(x, 128, 5);
    s.set(x, 130, 6);
    s.set(x, 131, 2);
    s.set(x, 132, 1);
    s.set(y, 123, 5);
    s.set(y, 126, 8);
    s.store->object[x * kDatmanStatsTeamSize + 266] = 60;  // possession share
    // Member 4 scores three, one of them from 30.9; an own goal of X's
    // does not count for him. Y's list holds one own goal.
    s.goal(x, 4, 12.7f, 0);
    s.goal(x, 4, 30.9f, 0);
    s.goal(x, 4, 8.0f, 0);
    s.goal(x, 7, 3.0f, 1);
    s.goal(y, 2, 5.0f, 1);
    s.goal(y, 3, 5.0f, 0);
    // Three paired records: one agrees (1 and 9 share their low bits), one
    // does not, one has no second code.
    s.link(x, 1, 9);
    s.link(x, 2, 3);
    s.link(x, 5, 0xFF);

    std::vector<std::uint8_t> b = freshBlock();
    slRecordsAddMatchBlock(b.data(), 2, x, s.store.get());

    const int e = 0x18 + 72 * 2;
    const struct {
        int offset;
        std::uint32_t value;
    } fields[] = {
        {e + 0x00, 1}, {e + 0x04, 2}, {e + 0x08, 4}, {e + 0x0C, 8}, {e + 0x10, 0}, {e + 0x14, 9},
        {e + 0x18, 5}, {e + 0x1C, 6}, {e + 0x20, 5}, {e + 0x24, 7}, {0x1B4, 4},    {0x2F0, 1},
        {0x30C, 1},    {0x310, 30},   {0x318, 0},
    };
    for (const auto& f : fields)
        EXPECT_EQ(statsU32(b.data(), f.offset), f.value) << std::hex << f.offset;
    // The result: a 3-1 win in entry 2.
    EXPECT_EQ(statsModeField(b.data(), 2, kStatsModeWins), 1u);
    EXPECT_EQ(statsModeField(b.data(), 2, kStatsModeGoals), 3u);
    EXPECT_EQ(statsModeField(b.data(), 2, kStatsModeConceded), 1u);
    // Possession 60 as 0.6, the paired ratio 1/3, shots 9 with 3 goals.
    EXPECT_DOUBLE_EQ(statsDouble(b.data(), kStatsHistory + kStatsRowSeriesB), 0.6);
    EXPECT_DOUBLE_EQ(statsDouble(b.data(), kStatsHistory + kStatsRowSeriesC), 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(statsDouble(b.data(), kStatsHistory + kStatsRowRatioA), 3.0 / 9.0);
    // Nothing of any other entry changed.
    for (int a : {0, 1, 3, 4, 5})
        for (int f = 0; f < 72; f += 4)
            EXPECT_EQ(statsU32(b.data(), 72 * a + f), 0u) << a << " " << f;
}

TEST(slRecords, TheEleventhMatchDropsTheOldestHistoryValue)
{
    std::vector<std::uint8_t> b = freshBlock();
    for (std::uint16_t match = 1; match <= 11; ++match) {
        Stats s;
        s.set(0, 126, match);
        slRecordsAddMatchBlock(b.data(), 0, 0, s.store.get());
    }
    for (int j = 0; j < 10; ++j)
        EXPECT_EQ(statsU32(b.data(), 0x1B4 + 32 * j), std::uint32_t(11 - j)) << j;
    // The fouls total keeps every match.
    EXPECT_EQ(statsU32(b.data(), 0x18 + 0x08), 66u);
}

TEST(slRecords, NoGoalsNoPairsAndNoStatisticsLeaveTheirFields)
{
    std::vector<std::uint8_t> b = freshBlock();
    statsSetU32(b.data(), 0x310, 25);

    // Without a statistics object the block comes back unchanged.
    const std::vector<std::uint8_t> before = b;
    slRecordsAddMatchBlock(b.data(), 0, 0, nullptr);
    EXPECT_EQ(b, before);

    // X without goals adds no three-goal member and keeps the best value;
    // no paired records store a ratio of 0, not 0 / 0.
    Stats s;
    slRecordsAddMatchBlock(b.data(), 0, 0, s.store.get());
    EXPECT_EQ(statsU32(b.data(), 0x30C), 0u);
    EXPECT_EQ(statsU32(b.data(), 0x310), 25u);
    const double ratio = statsDouble(b.data(), kStatsHistory + kStatsRowSeriesC);
    EXPECT_FALSE(std::isnan(ratio));
    EXPECT_EQ(ratio, 0.0);
}

TEST(slRecords, DamagedIndicesWriteNothing)
{
    // Damaged save data: records index and mark index out of range.
    Stats s;
    s.set(0, 126, 4);
    s.set(0, 122, 1);
    for (int a : {6, 7, 255, -1}) {
        std::vector<std::uint8_t> b = freshBlock();
        const std::vector<std::uint8_t> before = b;
        slRecordsAddMatchBlock(b.data(), a, 0, s.store.get());
        EXPECT_EQ(b, before) << a;
    }
    const struct {
        int m;
        std::uint32_t marks;
    } marks[] = {{0, 1u}, {5, 0x20u}, {31, 0x80000000u}, {32, 0u}, {200, 0u}, {-1, 0u}};
    for (const auto& c : marks) {
        std::vector<std::uint8_t> b = freshBlock();
        slRecordsMarkBlock(b.data(), c.m);
        EXPECT_EQ(statsU32(b.data(), 0x340), c.marks) << c.m;
    }
}
