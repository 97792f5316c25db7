#pragma once
// The play records after a match: the kind of match played is marked, the
// match's statistics are added to the records entry of the current records
// index, and the database recomputes the records' derived values. Each
// routine works on a copy of the 1,456-byte records block of the option
// block and writes the whole block back.
//
// Side X is the user's side: side 0, unless side 0's controlling port is
// 255, then side 1; side Y is the other.
//
// Saved data is untrusted. The records index picks one of the six records
// entries (0 to 5, the entries that lie inside the block); with another
// index the match is not added (the block comes back unchanged). The mark
// index picks one of the 32 mark bits; with another index nothing is
// marked. A match without paired event records adds a ratio of 0.
#include <cstdint>

struct datmanStatsStore;

// Entries of the records block that a records index may name.
constexpr int kSlRecordsEntries = 6;
constexpr int kSlRecordsMarkBits = 32;

// Offsets in the records block.
constexpr int kSlRecordsEntryBase = 0x18;
constexpr int kSlRecordsEntrySize = 72;
constexpr int kSlRecordsHistory = 0x1B4;
constexpr int kSlRecordsHistoryStride = 32;
constexpr int kSlRecordsHistoryCount = 10;
constexpr int kSlRecordsOwnGoals = 0x2F0;
constexpr int kSlRecordsHatTricks = 0x30C;
constexpr int kSlRecordsBest = 0x310;
constexpr int kSlRecordsMatchCounter = 0x318;
constexpr int kSlRecordsMarks = 0x340;

// The recording flag: 1 at start-up; the formation and player-setting
// screens set and clear it. The match is added only while it is set.
extern std::uint8_t slRecordsRecording;

void slRecordsMark();
void slRecordsAddMatch();
void slRecordsFinish();
// Members of the side's team record whose counted word is not 0.
std::int32_t slRecordsCountMembers(std::int32_t side);

// After the match: the match counter goes up by one, the match is marked,
// added when the recording flag is set and the statistics are those of a
// played match (their first flag byte clear), and the derived values are
// recomputed.
void slRecordsAfterMatch();

// The same work on a given block and statistics (the routines above pass
// the option block's records and the match's statistics store). A null
// store leaves the block unchanged.
void slRecordsMarkBlock(std::uint8_t* block, std::int32_t markIndex);
void slRecordsAddMatchBlock(std::uint8_t* block, std::int32_t entry, std::int32_t sideX,
                            const datmanStatsStore* stats);
// The user's side X from the controlling-port byte of side 0.
std::int32_t slRecordsUserSide();
