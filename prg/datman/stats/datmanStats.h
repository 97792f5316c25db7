#pragma once
// The user's match statistics (1,456 bytes, little-endian; a block of the
// option record, saved with it). Unsigned 32-bit counters unless noted;
// doubles are IEEE 754 64-bit.
//
//   0     six mode records of 72 bytes (game mode index 0 to 5):
//         0 wins, 4 defeats, 8 draws, 12 goals scored, 16 a counter,
//         20 goals conceded, 24-60 counters of the result screen (44 also
//         takes statsAddRatio's first value), 64 shoot-outs won, 68 lost
//   432   ten history rows of 32 bytes, row 0 the most recent match:
//         0 goals scored, 4 column D, 8 series B, 16 series C, 24 ratio
//         series A (doubles)
//   756   most goals scored in a match      760 fewest conceded in a match
//   764   longest winning run               768 current winning run
//   772   longest losing run                776 current losing run
//   780   counter (result screen)           784 highest value kept
//   788   matches without a goal conceded
//   800   series B highest, 808 lowest (100.0 after a reset), 816 mean;
//   824   series C mean (doubles)
//   832   32 event flags                    836 211 team flags
//   1047  achievement unlocked last         1048 28 achievement flags
//   1144  30 time stamps (64-bit seconds since 1970, UTC; 0 = not yet);
//         entries 0 to 5 are the milestones
#include <cstdint>

constexpr int kStatsSize = 1456;
constexpr int kStatsModes = 6;
constexpr int kStatsModeSize = 72;
constexpr int kStatsHistory = 432;
constexpr int kStatsHistoryRows = 10;
constexpr int kStatsHistoryRowSize = 32;
constexpr int kStatsMostGoals = 756;
constexpr int kStatsFewestConceded = 760;
constexpr int kStatsLongestWinRun = 764;
constexpr int kStatsWinRun = 768;
constexpr int kStatsLongestLoseRun = 772;
constexpr int kStatsLoseRun = 776;
constexpr int kStatsCounter780 = 780;
constexpr int kStatsKeptMax = 784;
constexpr int kStatsCleanSheets = 788;
constexpr int kStatsSeriesBHigh = 800;
constexpr int kStatsSeriesBLow = 808;
constexpr int kStatsSeriesBMean = 816;
constexpr int kStatsSeriesCMean = 824;
constexpr int kStatsEventBits = 832;
constexpr int kStatsTeamFlags = 836;
constexpr int kStatsTeamFlagCount = 211;
constexpr int kStatsLastAchievement = 1047;
constexpr int kStatsAchievementFlags = 1048;
constexpr int kStatsAchievements = 28;
constexpr int kStatsCheckedAchievements = 24;
constexpr int kStatsStamps = 1144;
constexpr int kStatsStampCount = 30;
constexpr int kStatsMilestones = 6;

// Mode record fields.
constexpr int kStatsModeWins = 0;
constexpr int kStatsModeDefeats = 4;
constexpr int kStatsModeDraws = 8;
constexpr int kStatsModeGoals = 12;
constexpr int kStatsModeCounter16 = 16;
constexpr int kStatsModeConceded = 20;
constexpr int kStatsModeRatio = 44;
constexpr int kStatsModeShootWins = 64;
constexpr int kStatsModeShootLosses = 68;
// History row fields.
constexpr int kStatsRowGoals = 0;
constexpr int kStatsRowColumnD = 4;
constexpr int kStatsRowSeriesB = 8;
constexpr int kStatsRowSeriesC = 16;
constexpr int kStatsRowRatioA = 24;

// Field access.
std::uint32_t statsU32(const std::uint8_t* block, int offset);
void statsSetU32(std::uint8_t* block, int offset, std::uint32_t value);
double statsDouble(const std::uint8_t* block, int offset);
void statsSetDouble(std::uint8_t* block, int offset, double value);
std::int64_t statsStamp(const std::uint8_t* block, int entry);
std::uint32_t statsModeField(const std::uint8_t* block, int mode, int field);
std::uint32_t statsMatchesPlayed(const std::uint8_t* block);
std::uint32_t statsTotalWins(const std::uint8_t* block);

// Every field 0, series B lowest 100.0.
void statsReset(std::uint8_t* block);
// One match of mode m (0-5) against the team in list position t: a goals
// scored, b conceded, c and d the shoot-out goals. Answers whether a
// milestone was reached now. A mode outside 0-5 records nothing.
bool statsRecordResult(std::uint8_t* block, int mode, int team, std::uint32_t a, std::uint32_t b,
                       std::uint32_t c, std::uint32_t d);
// Mode field 44 += a; ratio series A takes b / a (0 unless a > 0, b <= a).
void statsAddRatio(std::uint8_t* block, int mode, std::uint32_t a, std::uint32_t b);
void statsAddSeriesB(std::uint8_t* block, double x);
void statsAddSeriesC(std::uint8_t* block, double x);
void statsKeepMax(std::uint8_t* block, std::uint32_t value);
void statsSetEventBit(std::uint8_t* block, int bit);
// Bit n of the event flags; bit 0 always answers 1; 0 outside 0-31.
int statsEventBit(const std::uint8_t* block, int bit);
// Milestone k (0-5): stamps it when its condition holds and it is not yet
// stamped; answers 1 when stamped now.
int statsStampMilestone(std::uint8_t* block, int k);
int statsStampAll(std::uint8_t* block);
// Time stamp entry e (0-29) := now when it is 0; answers 1 when set now.
int statsStampEntry(std::uint8_t* block, int entry);
// Achievement n (0-27): last achievement := n, flag n := 1, then milestone 4.
void statsUnlock(std::uint8_t* block, int n);
// Achievement n (0-23): unlocks it when its condition holds and it is not
// yet unlocked; answers 1 when unlocked now.
int statsCheckAchievement(std::uint8_t* block, int n);
int statsCheckAchievements(std::uint8_t* block);
