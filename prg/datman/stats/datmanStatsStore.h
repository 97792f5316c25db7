#pragma once
// The match statistics store: one reference-counted holder, created on
// demand, with the statistics object that the statistics collector fills
// and reads, the statistics lists and a work buffer.
//
// Statistics object (15,656 bytes): two team blocks of 7,828 bytes, block 0
// for side 0. In a team block (reset values in brackets):
//   0 byte (0); 1, 5, 9, 13 four 32-bit ids (-1); 17 16-bit (-1);
//   24 + 8k (k 0-7) bytes (50);
//   84 + 32k (k 0-5) six entries: 16-bit values at 0, 18, 20 (0), bytes 22
//   and 23 (50);
//   276 + 236s (s 0-31) sub-records: byte 0, 16-bit values at 110 + 24j and
//   112 + 24j (j 0-5), bytes 16 and 17 (0).
// Everything else is 0 after a reset.
#include <cstdint>
#include <vector>

constexpr int kDatmanStatsObjectSize = 15656;
constexpr int kDatmanStatsTeamSize = 7828;
constexpr int kDatmanStatsEntries = 84;
constexpr int kDatmanStatsEntrySize = 32;
constexpr int kDatmanStatsSubRecords = 276;
constexpr int kDatmanStatsSubRecordSize = 236;
constexpr int kDatmanStatsWorkSize = 3840;  // parts of 3,072, 384 and 384 bytes

// Base of the records the statistics lists hold; the fifth list owns its
// records and destroys them through this destructor.
class datmanStatsRecord {
public:
    virtual ~datmanStatsRecord();
};

// Five lists: the first four refer to records they do not own, the fifth
// owns every record.
struct datmanStatsLists {
    std::vector<datmanStatsRecord*> lists[5];
    // Destroys every record of the fifth list (null entries skipped), then
    // empties all five.
    void clear();
    ~datmanStatsLists();
};

struct datmanStatsStore {
    std::int32_t count;
    std::int32_t mode;  // 0 to 2; 2 when created
    std::uint8_t flags[3];
    std::uint8_t object[kDatmanStatsObjectSize];
    datmanStatsLists* lists;
    std::uint8_t* work;
    std::uint8_t* workParts[3];
};

void datmanStatsObjectReset(std::uint8_t* object);
// Resets the object but keeps, in both team blocks, the values at entry
// bytes 18 and 20 and every sub-record's byte 0 and twelve 16-bit values;
// then entry byte 0 of entries 0 and 5 of team block m := 3. Answers 3
// (0 and nothing done for a mode other than 0 or 1).
int datmanStatsObjectResetForMode(std::uint8_t* object, int mode);

// Counts one more user, creating the store when needed (null when it
// cannot be made).
datmanStatsStore* datmanStatsStoreAcquire();
// One user fewer; the last one frees the store.
void datmanStatsStoreRelease();
// Releases the store until it is gone, then frees the owner through
// `freeOwner` (when both are given).
void datmanStatsStoreReleaseAll(void* owner, void (*freeOwner)(void*));
datmanStatsStore* datmanStatsStoreGet();
// Mode 0 or 1: the object reset for the mode, the lists cleared, the first
// flag byte set, the mode stored. Other modes or no store: nothing.
void datmanStatsStoreSetMode(int mode);
