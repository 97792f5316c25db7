#pragma once
// The data-load object of the first load stage: 22 destination slots, a
// loading flag per data kind and the data and marker requests in flight.
//
// Each data file, once loaded and unpacked, is a relocatable block whose
// directory lists the file's blocks {offset, size in bytes, unused}. Block i
// of a kind's file is copied into destination slot first + i; blocks beyond
// the kind's slots are ignored; a block larger than its slot is cut to the
// slot; a block that lies outside the file is refused.
//
//   kind 0 (players, 0x04000015)        slots 0-3
//   kind 1 (default formations, ...18)  slots 4-10
//   kind 2 (teams, ...19)               slots 11-16
//   kind 3 (uniforms, ...1B)            slots 17-18
//   kind 4 (none)                       slots 19-21
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "prg/system/file/sysFileId.h"

class sysFileRequest;

constexpr int kDatmanDataSlots = 22;
constexpr int kDatmanDataKinds = 5;

struct datmanDataSlot {
    std::uint8_t* destination = nullptr;
    std::size_t capacity = 0;
};

class datmanDataLoad {
public:
    datmanDataLoad() = default;
    // Cancels and frees the requests (waits for none: requests still in
    // progress are handed to the file layer's clean-up).
    ~datmanDataLoad();
    datmanDataLoad(const datmanDataLoad&) = delete;
    datmanDataLoad& operator=(const datmanDataLoad&) = delete;

    void setSlot(int slot, void* destination, std::size_t capacity);
    // Starts a kind: its data request and the marker request that clears its
    // loading flag. A request the file layer refuses counts as finished.
    void startKind(int kind);
    // True when every request has completed; then they are freed.
    bool allDone();
    // The completion of a data request: copies the file's blocks into the
    // kind's slots, then clears those slots.
    void complete(sysFileId id, const std::uint8_t* data, std::size_t size);
    void releaseRequests();

    datmanDataSlot slots[kDatmanDataSlots];
    std::atomic<std::uint8_t> loading[kDatmanDataKinds] = {};
    std::vector<sysFileRequest*> dataRequests;
    std::vector<sysFileRequest*> markerRequests;
};

// File id of a data kind (0 for kind 4 and others).
sysFileId datmanDataKindFileId(int kind);
// First and last slot of the kind a file id loads; false for other ids.
bool datmanDataSlotRange(sysFileId id, int* first, int* last);

datmanDataLoad* datmanDataLoadGet();
void datmanDataLoadSet(datmanDataLoad* load);

// The block directory of a loaded data file (a relocatable block): false
// when the file has none that fits inside it.
bool datmanBlockCount(const std::uint8_t* data, std::size_t size, std::uint32_t* count);
// Block i: false when it is empty or does not lie inside the file.
bool datmanBlockAt(const std::uint8_t* data, std::size_t size, std::uint32_t index,
                   const std::uint8_t** block, std::uint32_t* blockSize);
// Copies block i of a loaded data file into slots[i] for i below `count`
// (cut to the slot's capacity; null slots and blocks outside the file are
// skipped); answers the number of blocks copied.
int datmanCopyBlocks(const std::uint8_t* data, std::size_t size, datmanDataSlot* slots, int count);
