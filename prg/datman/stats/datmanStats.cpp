/*
 * Keeps match statistics in one little-endian byte block, addressed by offsets, and derives
 * milestones and achievements from it. statsRecordResult comes first for each match, because the
 * ratio and series functions store what belongs to that match and the running means take their
 * count from the recorded results. Each history column is shifted on its own, so a row describes
 * one match only if every column is fed once per match. Milestones are marked by a nonzero time
 * stamp and achievements by a flag byte; the checks skip those already marked, so each is reported
 * once.
 */
#include "prg/datman/stats/datmanStats.h"

#include <bit>
#include <cstring>

#include "prg/datman/datmanBytes.h"
#include "prg/system/storage/sysStorage.h"

namespace {

int modeOffset(int mode, int field) { return mode * kStatsModeSize + field; }
int rowOffset(int row, int field) { return kStatsHistory + row * kStatsHistoryRowSize + field; }

std::uint64_t le64(const std::uint8_t* p)
{
    return std::uint64_t(datmanLe32(p)) | (std::uint64_t(datmanLe32(p + 4)) << 32);
}

void put64(std::uint8_t* p, std::uint64_t v)
{
    datmanPut32(p, std::uint32_t(v));
    datmanPut32(p + 4, std::uint32_t(v >> 32));
}

// Sums over the six modes are taken in 64 bits: counters from a save may be
// anything, and a wrapped sum would unlock achievements by accident.
std::uint64_t sumModes(const std::uint8_t* block, int field)
{
    std::uint64_t sum = 0;
    for (int m = 0; m < kStatsModes; ++m)
        sum += statsU32(block, modeOffset(m, field));
    return sum;
}

std::uint64_t played64(const std::uint8_t* block)
{
    return sumModes(block, kStatsModeWins) + sumModes(block, kStatsModeDefeats) +
           sumModes(block, kStatsModeDraws);
}

void shiftU32Column(std::uint8_t* block, int field, std::uint32_t value)
{
    // Copies from the oldest row upward, so each value is moved before it is overwritten. The last
    // row drops out and row 0 takes the newest value.
    for (int r = kStatsHistoryRows - 1; r > 0; --r)
        statsSetU32(block, rowOffset(r, field), statsU32(block, rowOffset(r - 1, field)));
    statsSetU32(block, rowOffset(0, field), value);
}

void shiftDoubleColumn(std::uint8_t* block, int field, double value)
{
    for (int r = kStatsHistoryRows - 1; r > 0; --r)
        std::memcpy(block + rowOffset(r, field), block + rowOffset(r - 1, field), 8);
    statsSetDouble(block, rowOffset(0, field), value);
}

double meanDoubleColumn(const std::uint8_t* block, int field)
{
    double sum = 0.0;
    for (int r = 0; r < kStatsHistoryRows; ++r)
        sum += statsDouble(block, rowOffset(r, field));
    // The divisor is a fixed 10.0 and has to change together with kStatsHistoryRows. Rows not yet
    // filled since a reset count as 0.0, which is why callers ask for enough matches first.
    return sum / 10.0;
}

// Goals scored in each of the last `rows` matches and their mean at least
// `mean`.
bool scoredInEach(const std::uint8_t* block, int rows, double divisor, double mean)
{
    std::uint64_t sum = 0;
    for (int r = 0; r < rows; ++r) {
        const std::uint32_t goals = statsU32(block, rowOffset(r, kStatsRowGoals));
        // One match without a goal fails the test whatever the mean. With 5 rows and a mean of
        // 2.0, goals of 1, 2, 3, 2, 2 add up to 10 and just pass.
        if (goals == 0)
            return false;
        sum += goals;
    }
    return double(sum) / divisor >= mean;
}

bool teamFlagsSet(const std::uint8_t* block, int first, int last)
{
    // Both ends are included, so 64 to 83 tests twenty flags.
    for (int t = first; t <= last; ++t)
        if (block[kStatsTeamFlags + t] == 0)
            return false;
    return true;
}

bool allAchievements(const std::uint8_t* block)
{
    for (int n = 0; n < kStatsAchievements; ++n)
        if (block[kStatsAchievementFlags + n] == 0)
            return false;
    return true;
}

bool milestoneHolds(const std::uint8_t* block, int k)
{
    const std::uint64_t wins = sumModes(block, kStatsModeWins);
    switch (k) {
    case 0: return wins > 49;
    case 1: return wins > 99;
    case 2: return wins > 199;
    case 3: return wins > 399;
    // This depends on the achievement flags, so statsUnlock tests it again after it sets one.
    case 4: return allAchievements(block);
    case 5: return teamFlagsSet(block, 0, kStatsTeamFlagCount - 1);
    default: return false;
    }
}

bool achievementHolds(const std::uint8_t* block, int n)
{
    const std::uint64_t played = played64(block);
    switch (n) {
    case 0: return sumModes(block, kStatsModeWins) >= 1;
    case 1: return statsU32(block, kStatsLongestWinRun) >= 10;
    case 2: return statsU32(block, kStatsCounter780) >= 5;
    case 3: {
        if (played < 10)
            return false;
        std::uint64_t sum = 0;
        for (int r = 0; r < kStatsHistoryRows; ++r)
            sum += statsU32(block, rowOffset(r, kStatsRowColumnD));
        // The integer division makes this hold for sums up to 9: 9 / 10 is 0, while 10 / 10 is 1.
        return sum / 10 < 1;
    }
    case 4: return played >= 10 && meanDoubleColumn(block, kStatsRowSeriesB) >= 0.6;
    case 5: return statsU32(block, kStatsKeptMax) >= 35;
    // The mask asks for bits 1 to 15 and leaves out bit 0, which statsEventBit reports as set in
    // any case.
    case 6: return (statsU32(block, kStatsEventBits) & 0xFFFEu) == 0xFFFEu;
    case 7: {
        const std::uint64_t won = sumModes(block, kStatsModeShootWins);
        const std::uint64_t lost = sumModes(block, kStatsModeShootLosses);
        return won + lost > 9 && won > 9;
    }
    case 8: return sumModes(block, kStatsModeGoals) >= 100;
    case 9: return sumModes(block, kStatsModeCounter16) >= 100;
    case 10: return played >= 100;
    case 11: return sumModes(block, kStatsModeWins) >= 100;
    case 12: return played >= 20 && scoredInEach(block, 5, 5.0, 2.0);
    case 13: return played >= 100 && scoredInEach(block, 10, 10.0, 2.5);
    case 14: return played >= 100 && meanDoubleColumn(block, kStatsRowSeriesC) >= 0.85;
    case 15: return played >= 100 && meanDoubleColumn(block, kStatsRowRatioA) >= 0.7;
    case 16: return played >= 100 && statsU32(block, kStatsCleanSheets) >= 100;
    case 17: return teamFlagsSet(block, 64, 83);
    case 18: return teamFlagsSet(block, 84, 103);
    case 19: return teamFlagsSet(block, 104, 123);
    case 20: return teamFlagsSet(block, 124, 141);
    case 21: return teamFlagsSet(block, 142, 161);
    case 22: return teamFlagsSet(block, 0, 56);
    case 23: return played >= 500 && sumModes(block, kStatsModeGoals) >= 1000;
    default: return false;
    }
}

void setStamp(std::uint8_t* block, int entry, std::int64_t value)
{
    put64(block + kStatsStamps + 8 * entry, std::uint64_t(value));
}

}  // namespace

std::uint32_t statsU32(const std::uint8_t* block, int offset) { return datmanLe32(block + offset); }
void statsSetU32(std::uint8_t* block, int offset, std::uint32_t value) { datmanPut32(block + offset, value); }

double statsDouble(const std::uint8_t* block, int offset)
{
    return std::bit_cast<double>(le64(block + offset));
}

void statsSetDouble(std::uint8_t* block, int offset, double value)
{
    put64(block + offset, std::bit_cast<std::uint64_t>(value));
}

std::int64_t statsStamp(const std::uint8_t* block, int entry)
{
    if (entry < 0 || entry >= kStatsStampCount)
        return 0;
    return std::int64_t(le64(block + kStatsStamps + 8 * entry));
}

std::uint32_t statsModeField(const std::uint8_t* block, int mode, int field)
{
    // The upper limit on field keeps the 4-byte read inside the entry of this mode.
    if (mode < 0 || mode >= kStatsModes || field < 0 || field > kStatsModeSize - 4)
        return 0;
    return statsU32(block, modeOffset(mode, field));
}

std::uint32_t statsMatchesPlayed(const std::uint8_t* block)
{
    const std::uint64_t played = played64(block);
    // The 64-bit total is capped and not cut, so a huge sum does not turn into a small count.
    return played > 0xFFFFFFFFu ? 0xFFFFFFFFu : std::uint32_t(played);
}

std::uint32_t statsTotalWins(const std::uint8_t* block)
{
    const std::uint64_t wins = sumModes(block, kStatsModeWins);
    return wins > 0xFFFFFFFFu ? 0xFFFFFFFFu : std::uint32_t(wins);
}

void statsReset(std::uint8_t* block)
{
    std::memset(block, 0, kStatsSize);
    // The low mark starts at 100.0 because a zero would never be undercut by a positive value.
    statsSetDouble(block, kStatsSeriesBLow, 100.0);
}

bool statsRecordResult(std::uint8_t* block, int mode, int team, std::uint32_t a, std::uint32_t b,
                       std::uint32_t c, std::uint32_t d)
{
    if (mode < 0 || mode >= kStatsModes)
        return false;
    // Must be read before a win, defeat or draw is counted below, since those counters make up the
    // total.
    const bool first = played64(block) == 0;
    auto add = [&](int offset, std::uint32_t v) { statsSetU32(block, offset, statsU32(block, offset) + v); };
    add(modeOffset(mode, kStatsModeGoals), a);
    add(modeOffset(mode, kStatsModeConceded), b);
    shiftU32Column(block, kStatsRowGoals, a);
    if (a > statsU32(block, kStatsMostGoals))
        statsSetU32(block, kStatsMostGoals, a);
    // The reset leaves the fewest-conceded field at 0, which no later result
    // could lower: the first match recorded gives it its first value.
    if (first || b < statsU32(block, kStatsFewestConceded))
        statsSetU32(block, kStatsFewestConceded, b);
    if (b == 0)
        add(kStatsCleanSheets, 1);
    bool milestone = false;
    if (a > b) {
        add(modeOffset(mode, kStatsModeWins), 1);
        add(kStatsWinRun, 1);
        if (statsU32(block, kStatsWinRun) > statsU32(block, kStatsLongestWinRun))
            statsSetU32(block, kStatsLongestWinRun, statsU32(block, kStatsWinRun));
        statsSetU32(block, kStatsLoseRun, 0);
        if (team >= 0 && team < kStatsTeamFlagCount)
            block[kStatsTeamFlags + team] = 1;
        // Stamping comes after the win counter and the team flag are updated, as the milestones
        // depend on both: the 50th win is stamped in the same call.
        milestone = statsStampAll(block) != 0;
    } else if (a < b) {
        add(modeOffset(mode, kStatsModeDefeats), 1);
        add(kStatsLoseRun, 1);
        if (statsU32(block, kStatsLoseRun) > statsU32(block, kStatsLongestLoseRun))
            statsSetU32(block, kStatsLongestLoseRun, statsU32(block, kStatsLoseRun));
        statsSetU32(block, kStatsWinRun, 0);
    } else {
        add(modeOffset(mode, kStatsModeDraws), 1);
        // A match level on a and b stays a draw whatever c and d say. With 1 to 1 and then 4 to 3,
        // one draw and one shoot win are added, and both runs go back to 0.
        if (c > d)
            add(modeOffset(mode, kStatsModeShootWins), 1);
        else if (c < d)
            add(modeOffset(mode, kStatsModeShootLosses), 1);
        statsSetU32(block, kStatsWinRun, 0);
        statsSetU32(block, kStatsLoseRun, 0);
    }
    // True means a new milestone was stamped, not that the result was stored; a mode out of range
    // also gives false, with nothing written.
    return milestone;
}

void statsAddRatio(std::uint8_t* block, int mode, std::uint32_t a, std::uint32_t b)
{
    if (mode < 0 || mode >= kStatsModes)
        return;
    const int field = modeOffset(mode, kStatsModeRatio);
    statsSetU32(block, field, statsU32(block, field) + a);
    // With a = 20 and b = 15 the ratio is 0.75. An a of 0, or a b larger than a, is stored as 0.0,
    // so the column stays between 0 and 1.
    const double ratio = (a > 0 && b <= a) ? double(b) / double(a) : 0.0;
    shiftDoubleColumn(block, kStatsRowRatioA, ratio);
}

void statsAddSeriesB(std::uint8_t* block, double x)
{
    // The result is recorded first, so n is at least 1; a call before any
    // result counts as the first value instead of dividing by zero.
    double n = double(played64(block));
    if (n < 1.0)
        n = 1.0;
    if (x > statsDouble(block, kStatsSeriesBHigh))
        statsSetDouble(block, kStatsSeriesBHigh, x);
    if (x < statsDouble(block, kStatsSeriesBLow))
        statsSetDouble(block, kStatsSeriesBLow, x);
    const double mean = statsDouble(block, kStatsSeriesBMean);
    // The old mean is weighted with the n - 1 earlier values. For n = 4, mean 0.5 and x = 0.9 this
    // gives (0.9 + 1.5) / 4 = 0.6. A second call for the same match would distort the mean.
    statsSetDouble(block, kStatsSeriesBMean, (x + mean * (n - 1.0)) / n);
    shiftDoubleColumn(block, kStatsRowSeriesB, x);
}

void statsAddSeriesC(std::uint8_t* block, double x)
{
    // Here too the count already includes the current match, so its result must be recorded before
    // this call.
    double n = double(played64(block));
    if (n < 1.0)
        n = 1.0;
    const double mean = statsDouble(block, kStatsSeriesCMean);
    statsSetDouble(block, kStatsSeriesCMean, (mean * (n - 1.0) + x) / n);
    shiftDoubleColumn(block, kStatsRowSeriesC, x);
}

void statsKeepMax(std::uint8_t* block, std::uint32_t value)
{
    if (value > statsU32(block, kStatsKeptMax))
        statsSetU32(block, kStatsKeptMax, value);
}

void statsSetEventBit(std::uint8_t* block, int bit)
{
    // A shift by a negative count or by 32 and more is undefined for a 32-bit value, so such bits
    // are ignored.
    if (bit < 0 || bit > 31)
        return;
    statsSetU32(block, kStatsEventBits, statsU32(block, kStatsEventBits) | (1u << bit));
}

int statsEventBit(const std::uint8_t* block, int bit)
{
    if (bit == 0)
        return 1;
    if (bit < 0 || bit > 31)
        return 0;
    return int((statsU32(block, kStatsEventBits) >> bit) & 1u);
}

int statsStampMilestone(std::uint8_t* block, int k)
{
    // A stamp of 0 means not reached yet. Once set, it is kept, even if the counters later change.
    if (k < 0 || k >= kStatsMilestones || statsStamp(block, k) != 0 || !milestoneHolds(block, k))
        return 0;
    setStamp(block, k, sysTimeNow());
    return 1;
}

int statsStampAll(std::uint8_t* block)
{
    int any = 0;
    // The |= does not stop at the first hit, so several milestones can be stamped in one call.
    for (int k = 0; k < kStatsMilestones; ++k)
        any |= statsStampMilestone(block, k);
    return any;
}

int statsStampEntry(std::uint8_t* block, int entry)
{
    // Uses the same stamp array as the milestones but tests no condition: the caller decides that
    // the entry is due.
    if (entry < 0 || entry >= kStatsStampCount || statsStamp(block, entry) != 0)
        return 0;
    setStamp(block, entry, sysTimeNow());
    return 1;
}

void statsUnlock(std::uint8_t* block, int n)
{
    if (n < 0 || n >= kStatsAchievements)
        return;
    // Written even if the flag was already set, so a repeated unlock makes n the last achievement
    // again.
    block[kStatsLastAchievement] = std::uint8_t(n);
    block[kStatsAchievementFlags + n] = 1;
    // Has to follow the flag above, since milestone 4 needs all flags set, including this one.
    statsStampMilestone(block, 4);
}

int statsCheckAchievement(std::uint8_t* block, int n)
{
    if (n < 0 || n >= kStatsCheckedAchievements || block[kStatsAchievementFlags + n] != 0)
        return 0;
    if (!achievementHolds(block, n))
        return 0;
    statsUnlock(block, n);
    return 1;
}

int statsCheckAchievements(std::uint8_t* block)
{
    int any = 0;
    // Goes upward, so when several unlock in one call the highest number remains as the last
    // achievement.
    for (int n = 0; n < kStatsCheckedAchievements; ++n)
        any |= statsCheckAchievement(block, n);
    return any;
}
