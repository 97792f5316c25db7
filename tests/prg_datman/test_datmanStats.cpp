// The statistics block: reset, match results, series, event bits, time
// stamps, milestones and achievements.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

#include "prg/datman/stats/datmanStats.h"
#include "prg/system/storage/sysStorage.h"

namespace {

// GoogleTest builds a new fixture object for each test, so no counter carries over from one test
// to the next. SetUp resets the block as well, because a block of plain zeros is not the starting
// state: the lowest value of series B must start at 100.0.
class Stats : public ::testing::Test {
protected:
    void SetUp() override { statsReset(b()); }
    std::uint8_t* b() { return block.data(); }
    std::uint32_t u32(int offset) { return statsU32(b(), offset); }
    std::uint32_t mode(int m, int field) { return statsModeField(b(), m, field); }
    // Row 0 is the newest match, and the goals are the first 32-bit field of a row, so no field
    // offset is added.
    std::uint32_t rowGoals(int row) { return u32(kStatsHistory + row * kStatsHistoryRowSize); }
    double rowDouble(int row, int field) { return statsDouble(b(), kStatsHistory + row * kStatsHistoryRowSize + field); }
    // Writes the counter directly and so leaves runs, history and stamps alone. A test can stand
    // just below a threshold without playing the matches.
    void setWins(int m, std::uint32_t wins) { statsSetU32(b(), m * kStatsModeSize + kStatsModeWins, wins); }
    std::array<std::uint8_t, kStatsSize> block{};
};

TEST_F(Stats, ResetZeroesAllButTheLowestOfSeriesB)
{
    // The fixture's block is already zero, so a byte that the reset missed would go unnoticed
    // without this fill.
    block.fill(0x77);
    statsReset(b());
    // The low starts above the values the tests add, so the first one replaces it. A start of 0
    // would stay the lowest for any positive value.
    EXPECT_EQ(statsDouble(b(), kStatsSeriesBLow), 100.0);
    // 100.0 as little-endian IEEE 754: 0x4059000000000000.
    const std::uint8_t expected[8] = {0, 0, 0, 0, 0, 0, 0x59, 0x40};
    EXPECT_EQ(std::memcmp(b() + kStatsSeriesBLow, expected, 8), 0);
    for (int i = 0; i < kStatsSize; ++i) {
        if (i < kStatsSeriesBLow || i >= kStatsSeriesBLow + 8) {
            ASSERT_EQ(block[i], 0) << i;
        }
    }
}

TEST_F(Stats, WinUpdatesModeHistoryRunsAndTeamFlag)
{
    // A losing run already under way proves that the win clears it; from 0 the later check would
    // pass without any clearing.
    statsSetU32(b(), kStatsLoseRun, 4);
    // Mode 2, team position 70, 3 goals to 1, and no shoot-out. The answer is false because one
    // win in total reaches no milestone.
    EXPECT_FALSE(statsRecordResult(b(), 2, 70, 3, 1, 0, 0));
    EXPECT_EQ(mode(2, kStatsModeWins), 1u);
    EXPECT_EQ(mode(2, kStatsModeGoals), 3u);
    EXPECT_EQ(mode(2, kStatsModeConceded), 1u);
    EXPECT_EQ(rowGoals(0), 3u);
    EXPECT_EQ(block[kStatsTeamFlags + 70], 1);
    EXPECT_EQ(u32(kStatsWinRun), 1u);
    EXPECT_EQ(u32(kStatsLongestWinRun), 1u);
    EXPECT_EQ(u32(kStatsLoseRun), 0u);
    EXPECT_EQ(u32(kStatsMostGoals), 3u);
    EXPECT_EQ(u32(kStatsCleanSheets), 0u);
    EXPECT_EQ(statsMatchesPlayed(b()), 1u);

    // The goals column shifts down one row per match.
    statsRecordResult(b(), 0, 5, 2, 0, 0, 0);
    statsRecordResult(b(), 1, 6, 4, 2, 0, 0);
    EXPECT_EQ(rowGoals(0), 4u);
    EXPECT_EQ(rowGoals(1), 2u);
    EXPECT_EQ(rowGoals(2), 3u);
    // The three wins were in modes 2, 0 and 1, so the run is counted across modes. Only the 2-0
    // adds a clean sheet.
    EXPECT_EQ(u32(kStatsWinRun), 3u);
    EXPECT_EQ(u32(kStatsLongestWinRun), 3u);
    EXPECT_EQ(u32(kStatsMostGoals), 4u);
    EXPECT_EQ(u32(kStatsCleanSheets), 1u);
}

// A reset block holds 0 here, which a plain minimum could never leave. The first result must
// therefore store its 3 outright, and only later results are compared with it: 4 changes nothing,
// 1 and then 0 replace it.
TEST_F(Stats, FewestConcededStartsFromTheFirstResult)
{
    statsRecordResult(b(), 0, 1, 1, 3, 0, 0);
    EXPECT_EQ(u32(kStatsFewestConceded), 3u);
    statsRecordResult(b(), 0, 1, 2, 4, 0, 0);
    EXPECT_EQ(u32(kStatsFewestConceded), 3u);
    statsRecordResult(b(), 0, 1, 2, 1, 0, 0);
    EXPECT_EQ(u32(kStatsFewestConceded), 1u);
    statsRecordResult(b(), 0, 1, 0, 0, 0, 0);
    EXPECT_EQ(u32(kStatsFewestConceded), 0u);
}

TEST_F(Stats, DefeatAndShootOutDraw)
{
    statsSetU32(b(), kStatsWinRun, 2);
    statsRecordResult(b(), 4, 3, 0, 2, 0, 0);
    statsRecordResult(b(), 4, 3, 1, 2, 0, 0);
    EXPECT_EQ(mode(4, kStatsModeDefeats), 2u);
    EXPECT_EQ(u32(kStatsLoseRun), 2u);
    EXPECT_EQ(u32(kStatsLongestLoseRun), 2u);
    EXPECT_EQ(u32(kStatsWinRun), 0u);
    EXPECT_EQ(block[kStatsTeamFlags + 3], 0);

    // A goalless match decided 5-4 on penalties counts as a draw and a shoot-out win. It ends the
    // losing run but starts no winning run, and the longest losing run stays at 2.
    statsRecordResult(b(), 4, 3, 0, 0, 5, 4);
    EXPECT_EQ(mode(4, kStatsModeDraws), 1u);
    EXPECT_EQ(mode(4, kStatsModeShootWins), 1u);
    EXPECT_EQ(mode(4, kStatsModeShootLosses), 0u);
    EXPECT_EQ(u32(kStatsCleanSheets), 1u);
    EXPECT_EQ(u32(kStatsLoseRun), 0u);
    EXPECT_EQ(u32(kStatsWinRun), 0u);
    EXPECT_EQ(u32(kStatsLongestLoseRun), 2u);

    statsRecordResult(b(), 4, 3, 1, 1, 2, 3);
    EXPECT_EQ(mode(4, kStatsModeShootLosses), 1u);
}

TEST_F(Stats, BadModeOrTeamPositionWritesNothingOutside)
{
    const auto before = block;
    // Modes run from 0 to 5, so 6 is the first position past the end. The whole block is compared
    // afterwards, since a stray write could land in any neighbouring field.
    EXPECT_FALSE(statsRecordResult(b(), 6, 0, 3, 0, 0, 0));
    EXPECT_FALSE(statsRecordResult(b(), -1, 0, 3, 0, 0, 0));
    statsAddRatio(b(), 9, 5, 1);
    EXPECT_EQ(block, before);
    // Team position 211 would be the achievement number byte.
    statsRecordResult(b(), 0, kStatsTeamFlagCount, 1, 0, 0, 0);
    statsRecordResult(b(), 0, -5, 1, 0, 0, 0);
    EXPECT_EQ(block[kStatsLastAchievement], 0);
    // A bad team position drops only the team flag; the match itself still counts, so both wins
    // are there.
    EXPECT_EQ(mode(0, kStatsModeWins), 2u);
}

TEST_F(Stats, FiftiethWinStampsMilestoneZeroOnce)
{
    // Milestones go by wins summed over the modes: 30 + 18 = 48, so the next two wins in mode 0
    // make 49 and 50.
    setWins(1, 30);
    setWins(3, 18);
    EXPECT_FALSE(statsRecordResult(b(), 0, 1, 1, 0, 0, 0));  // 49 wins
    EXPECT_EQ(statsStamp(b(), 0), 0);
    // The stamp comes from the clock during the call, so it can only be bounded by a reading on
    // each side.
    const std::int64_t before = sysTimeNow();
    EXPECT_TRUE(statsRecordResult(b(), 0, 1, 1, 0, 0, 0));  // 50
    const std::int64_t after = sysTimeNow();
    const std::int64_t stamp = statsStamp(b(), 0);
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
    EXPECT_EQ(statsStamp(b(), 1), 0);

    // A stamp is 64 bits wide, low half first. The recognisable value shows that the 51st win does
    // not stamp milestone 0 again.
    statsSetU32(b(), kStatsStamps, 12345);
    statsSetU32(b(), kStatsStamps + 4, 0);
    EXPECT_FALSE(statsRecordResult(b(), 0, 1, 1, 0, 0, 0));
    EXPECT_EQ(statsStamp(b(), 0), 12345);

    // Milestones 1 to 3 follow the same pattern at 100, 200 and 400 wins.
    setWins(5, 400);
    // The total is now 30 + 18 + 3 + 400 = 451, past three thresholds at once. The answer is 1,
    // not the number of stamps set, and a second call finds nothing new and answers 0.
    EXPECT_EQ(statsStampAll(b()), 1);
    EXPECT_NE(statsStamp(b(), 1), 0);
    EXPECT_NE(statsStamp(b(), 3), 0);
    EXPECT_EQ(statsStamp(b(), 4), 0);
    EXPECT_EQ(statsStamp(b(), 5), 0);
    EXPECT_EQ(statsStampAll(b()), 0);
}

TEST_F(Stats, StampEntryOnlyOnceAndOnlyInside)
{
    // Entries run from 0 to 29. The answer is 1 only when the stamp is written, so a repeat and a
    // position outside both give 0.
    EXPECT_EQ(statsStampEntry(b(), 29), 1);
    EXPECT_NE(statsStamp(b(), 29), 0);
    EXPECT_EQ(statsStampEntry(b(), 29), 0);
    const auto before = block;
    EXPECT_EQ(statsStampEntry(b(), 30), 0);
    EXPECT_EQ(statsStampEntry(b(), -1), 0);
    EXPECT_EQ(block, before);
}

TEST_F(Stats, RatioAndSeries)
{
    // The counter adds up the first number, while the row stores the second divided by the first:
    // 6 / 8 = 0.75.
    statsAddRatio(b(), 1, 8, 6);
    EXPECT_EQ(mode(1, kStatsModeRatio), 8u);
    EXPECT_EQ(rowDouble(0, kStatsRowRatioA), 0.75);
    // 5 / 4 would exceed 1, so the row gets 0.0, yet the counter still grows by 4 and the older
    // ratio moves down a row.
    statsAddRatio(b(), 1, 4, 5);  // b > a
    EXPECT_EQ(mode(1, kStatsModeRatio), 12u);
    EXPECT_EQ(rowDouble(0, kStatsRowRatioA), 0.0);
    EXPECT_EQ(rowDouble(1, kStatsRowRatioA), 0.75);
    // 0 / 0 would store a NaN, which would then spoil any mean taken over the column.
    statsAddRatio(b(), 1, 0, 0);
    EXPECT_EQ(rowDouble(0, kStatsRowRatioA), 0.0);

    // Before any result the first value is the mean (no division by zero).
    statsAddSeriesB(b(), 0.5);
    statsAddSeriesC(b(), 0.25);
    EXPECT_EQ(statsDouble(b(), kStatsSeriesBMean), 0.5);
    EXPECT_EQ(statsDouble(b(), kStatsSeriesCMean), 0.25);
    EXPECT_EQ(statsDouble(b(), kStatsSeriesBHigh), 0.5);
    EXPECT_EQ(statsDouble(b(), kStatsSeriesBLow), 0.5);

    statsRecordResult(b(), 0, 0, 1, 1, 0, 0);
    statsRecordResult(b(), 0, 0, 1, 1, 0, 0);  // two matches played
    statsAddSeriesB(b(), 0.9);
    // The old mean is weighted by the matches played less one: (0.9 + 0.5 * 1) / 2 = 0.7.
    EXPECT_DOUBLE_EQ(statsDouble(b(), kStatsSeriesBMean), (0.9 + 0.5 * 1.0) / 2.0);
    EXPECT_EQ(statsDouble(b(), kStatsSeriesBHigh), 0.9);
    EXPECT_EQ(statsDouble(b(), kStatsSeriesBLow), 0.5);
    EXPECT_EQ(rowDouble(0, kStatsRowSeriesB), 0.9);
    // Two results were recorded between the two values, yet 0.5 has moved down only one row. The
    // series column shifts on its own calls, not with the goals column.
    EXPECT_EQ(rowDouble(1, kStatsRowSeriesB), 0.5);
    statsAddSeriesC(b(), 0.75);
    EXPECT_DOUBLE_EQ(statsDouble(b(), kStatsSeriesCMean), (0.25 * 1.0 + 0.75) / 2.0);
    EXPECT_FALSE(std::isnan(statsDouble(b(), kStatsSeriesCMean)));

    statsKeepMax(b(), 20);
    statsKeepMax(b(), 12);
    EXPECT_EQ(u32(kStatsKeptMax), 20u);
}

TEST_F(Stats, EventBits)
{
    // Event 0 reads as set even in a block just reset, where no bit is stored; the others must be
    // set first.
    EXPECT_EQ(statsEventBit(b(), 0), 1);
    EXPECT_EQ(statsEventBit(b(), 5), 0);
    statsSetEventBit(b(), 5);
    statsSetEventBit(b(), 31);
    EXPECT_EQ(statsEventBit(b(), 5), 1);
    EXPECT_EQ(statsEventBit(b(), 31), 1);
    const auto before = block;
    // Shifting a 32-bit value by 32 or by -1 is undefined in C++, so such positions must be turned
    // away before the shift.
    statsSetEventBit(b(), 32);
    statsSetEventBit(b(), -1);
    EXPECT_EQ(block, before);
    EXPECT_EQ(statsEventBit(b(), 40), 0);
}

TEST_F(Stats, AchievementUnlocksOnceAndTheLastSetsMilestoneFour)
{
    statsRecordResult(b(), 0, 0, 1, 0, 0, 0);
    EXPECT_EQ(statsCheckAchievement(b(), 0), 1);
    EXPECT_EQ(block[kStatsAchievementFlags], 1);
    EXPECT_EQ(block[kStatsLastAchievement], 0);
    // Achievement 0 leaves the same number as a reset block. Putting 9 there shows that a repeated
    // check does not write the number again.
    block[kStatsLastAchievement] = 9;
    const auto before = block;
    EXPECT_EQ(statsCheckAchievement(b(), 0), 0);
    EXPECT_EQ(block, before);

    // Unlocks 0 to 26, leaving only 27, so that milestone 4 can be seen to wait for the full set.
    for (int n = 0; n < kStatsAchievements - 1; ++n)
        statsUnlock(b(), n);
    EXPECT_EQ(statsStamp(b(), 4), 0);
    statsUnlock(b(), 27);
    EXPECT_EQ(block[kStatsLastAchievement], 27);
    EXPECT_NE(statsStamp(b(), 4), 0);

    const auto all = block;
    statsUnlock(b(), 28);
    statsUnlock(b(), -1);
    // Achievement 24 was unlocked in the loop above, so the check answers 0 and changes nothing.
    EXPECT_EQ(statsCheckAchievement(b(), 24), 0);
    EXPECT_EQ(block, all);
}

// Each case prepares a block in which achievement n holds, and one in which
// it just fails.
struct AchievementCase {
    int n;
    void (*holds)(std::uint8_t*);
    void (*fails)(std::uint8_t*);
};

// Goalless draws raise the matches played without adding goals or wins, though each also counts as
// a clean sheet.
void playDraws(std::uint8_t* b, int count)
{
    for (int i = 0; i < count; ++i)
        statsRecordResult(b, 0, 0, 0, 0, 0, 0);
}

// Fills the newest rows and overwrites what is there, so a second call with fewer rows replaces
// only the top. Matches played does not change, which is why the cases set it separately.
void scoreRows(std::uint8_t* b, std::uint32_t goals, int rows)
{
    for (int r = 0; r < rows; ++r)
        statsSetU32(b, kStatsHistory + r * kStatsHistoryRowSize, goals);
}

void seriesRows(std::uint8_t* b, int field, double value, int rows)
{
    for (int r = 0; r < rows; ++r)
        statsSetDouble(b, kStatsHistory + r * kStatsHistoryRowSize + field, value);
}

// Both ends are included: 64 to 83 sets 20 flags.
void teamFlags(std::uint8_t* b, int first, int last)
{
    for (int t = first; t <= last; ++t)
        b[kStatsTeamFlags + t] = 1;
}

const AchievementCase kCases[] = {
    {1, [](std::uint8_t* b) { statsSetU32(b, kStatsLongestWinRun, 10); },
     [](std::uint8_t* b) { statsSetU32(b, kStatsLongestWinRun, 9); }},
    {2, [](std::uint8_t* b) { statsSetU32(b, kStatsCounter780, 5); },
     [](std::uint8_t* b) { statsSetU32(b, kStatsCounter780, 4); }},
    // Column D summing to 9 over ten rows: 9 / 10 = 0 in integer division.
    {3, [](std::uint8_t* b) { playDraws(b, 10); statsSetU32(b, kStatsHistory + 4, 9); },
     [](std::uint8_t* b) { playDraws(b, 10); statsSetU32(b, kStatsHistory + 4, 10); }},
    // Rows never written count as 0 in the ten-row mean.
    {4, [](std::uint8_t* b) { playDraws(b, 10); seriesRows(b, kStatsRowSeriesB, 1.0, 6); },
     [](std::uint8_t* b) { playDraws(b, 10); seriesRows(b, kStatsRowSeriesB, 1.0, 5); }},
    {5, [](std::uint8_t* b) { statsKeepMax(b, 35); }, [](std::uint8_t* b) { statsKeepMax(b, 34); }},
    {6, [](std::uint8_t* b) { for (int i = 1; i <= 15; ++i) statsSetEventBit(b, i); },
     [](std::uint8_t* b) { for (int i = 1; i <= 14; ++i) statsSetEventBit(b, i); }},
    {7, [](std::uint8_t* b) { statsSetU32(b, kStatsModeShootWins, 10); },
     [](std::uint8_t* b) {
         // Nine wins and twenty losses make 29 shoot-outs, so this fails only if the wins alone
         // are counted.
         statsSetU32(b, kStatsModeShootWins, 9);
         statsSetU32(b, kStatsModeShootLosses, 20);
     }},
    {8, [](std::uint8_t* b) { statsSetU32(b, 72 + kStatsModeGoals, 60); statsSetU32(b, kStatsModeGoals, 40); },
     [](std::uint8_t* b) { statsSetU32(b, kStatsModeGoals, 99); }},
    {9, [](std::uint8_t* b) { statsSetU32(b, 5 * 72 + kStatsModeCounter16, 100); },
     [](std::uint8_t* b) { statsSetU32(b, kStatsModeCounter16, 99); }},
    {10, [](std::uint8_t* b) { statsSetU32(b, kStatsModeDraws, 100); },
     [](std::uint8_t* b) { statsSetU32(b, kStatsModeDraws, 99); }},
    {11, [](std::uint8_t* b) { statsSetU32(b, 72 + kStatsModeWins, 100); },
     [](std::uint8_t* b) { statsSetU32(b, 72 + kStatsModeWins, 99); }},
    {12, [](std::uint8_t* b) { statsSetU32(b, kStatsModeDraws, 20); scoreRows(b, 2, 5); },
     [](std::uint8_t* b) { statsSetU32(b, kStatsModeDraws, 20); scoreRows(b, 5, 4); }},
    // Five rows of 3 and five of 2: mean 2.5 exactly.
    {13, [](std::uint8_t* b) { statsSetU32(b, kStatsModeDraws, 100); scoreRows(b, 2, 10); scoreRows(b, 3, 5); },
     [](std::uint8_t* b) { statsSetU32(b, kStatsModeDraws, 100); scoreRows(b, 9, 9); }},
    {14, [](std::uint8_t* b) { statsSetU32(b, kStatsModeDraws, 100); seriesRows(b, kStatsRowSeriesC, 0.875, 10); },
     [](std::uint8_t* b) { statsSetU32(b, kStatsModeDraws, 99); seriesRows(b, kStatsRowSeriesC, 1.0, 10); }},
    {15, [](std::uint8_t* b) { statsSetU32(b, kStatsModeDraws, 100); seriesRows(b, kStatsRowRatioA, 0.75, 10); },
     [](std::uint8_t* b) { statsSetU32(b, kStatsModeDraws, 100); seriesRows(b, kStatsRowRatioA, 0.5, 10); }},
    {16, [](std::uint8_t* b) { statsSetU32(b, kStatsModeDraws, 100); statsSetU32(b, kStatsCleanSheets, 100); },
     [](std::uint8_t* b) { statsSetU32(b, kStatsModeDraws, 100); statsSetU32(b, kStatsCleanSheets, 99); }},
    {17, [](std::uint8_t* b) { teamFlags(b, 64, 83); }, [](std::uint8_t* b) { teamFlags(b, 64, 82); }},
    {20, [](std::uint8_t* b) { teamFlags(b, 124, 141); }, [](std::uint8_t* b) { teamFlags(b, 125, 141); }},
    {22, [](std::uint8_t* b) { teamFlags(b, 0, 56); }, [](std::uint8_t* b) { teamFlags(b, 1, 56); }},
    {23, [](std::uint8_t* b) { statsSetU32(b, kStatsModeDraws, 500); statsSetU32(b, kStatsModeGoals, 1000); },
     [](std::uint8_t* b) { statsSetU32(b, kStatsModeDraws, 500); statsSetU32(b, kStatsModeGoals, 999); }},
};

TEST(datmanStatsAchievements, EachConditionHoldsAndJustFails)
{
    for (const AchievementCase& c : kCases) {
        // Two separate blocks are needed because a successful check writes the flag and the last
        // number.
        std::array<std::uint8_t, kStatsSize> yes{}, no{};
        statsReset(yes.data());
        statsReset(no.data());
        c.holds(yes.data());
        c.fails(no.data());
        EXPECT_EQ(statsCheckAchievement(no.data(), c.n), 0) << c.n;
        EXPECT_EQ(no[kStatsAchievementFlags + c.n], 0) << c.n;
        EXPECT_EQ(statsCheckAchievement(yes.data(), c.n), 1) << c.n;
        EXPECT_EQ(yes[kStatsAchievementFlags + c.n], 1) << c.n;
        EXPECT_EQ(yes[kStatsLastAchievement], c.n) << c.n;
    }
}

TEST(datmanStatsAchievements, CheckAllAnswersWhetherAnyWasUnlocked)
{
    std::array<std::uint8_t, kStatsSize> b{};
    statsReset(b.data());
    // Column D of an untouched block also averages 0, the value that satisfies achievement 3, so
    // that condition must depend on matches having been played too.
    EXPECT_EQ(statsCheckAchievements(b.data()), 0);
    statsRecordResult(b.data(), 0, 0, 2, 0, 0, 0);
    statsKeepMax(b.data(), 40);
    EXPECT_EQ(statsCheckAchievements(b.data()), 1);
    EXPECT_EQ(b[kStatsAchievementFlags + 0], 1);
    EXPECT_EQ(b[kStatsAchievementFlags + 5], 1);
    // The win unlocks 0 and the kept maximum of 40 unlocks 5, both in one call; the number left
    // behind is that of the later one.
    EXPECT_EQ(b[kStatsLastAchievement], 5);
    EXPECT_EQ(statsCheckAchievements(b.data()), 0);
}

TEST(datmanStatsAchievements, CountersFromASaveDoNotWrapIntoAchievements)
{
    std::array<std::uint8_t, kStatsSize> b{};
    statsReset(b.data());
    // Six huge win counters would wrap a 32-bit sum to a small number.
    for (int m = 0; m < kStatsModes; ++m)
        statsSetU32(b.data(), m * kStatsModeSize, 0xFFFFFFFFu);
    // The true sum, 6 * 4294967295 = 25769803770, does not fit in 32 bits, so the total stops at
    // the largest value instead of wrapping.
    EXPECT_EQ(statsMatchesPlayed(b.data()), 0xFFFFFFFFu);
    EXPECT_EQ(statsCheckAchievement(b.data(), 10), 1);
    EXPECT_EQ(statsStampMilestone(b.data(), 3), 1);
}

}  // namespace
