#pragma once
// A part set: the named items of one part-archive entry or of a timeline's
// own part motions (u32 item count n, n u32 item offsets from the set's
// start, n 4-byte names, then the items). An item that is a key-frame block
// is decoded and gets a motion over its key frames, so that part tracks
// play it like any other motion.
#include <cstddef>
#include <cstdint>
#include <vector>

class anmMotion;
struct zqAnimData;

struct anmPartItem {
    char name[4] = {0, 0, 0, 0};
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    zqAnimData* keyFrames = nullptr;  // owned
    anmMotion* motion = nullptr;      // owned, over keyFrames
};

// Reads the set from `avail` readable bytes into *out (appending). Offsets
// and names must lie inside; a set that does not fit adds nothing.
void anmPartSetRead(const std::uint8_t* set, std::size_t avail, std::vector<anmPartItem>* out);
// Frees what the items own and empties the list.
void anmPartSetFree(std::vector<anmPartItem>* items);
// The item of that name (at most 3 characters), searched from the last
// item to the first; null when absent.
const anmPartItem* anmPartSetFind(const std::vector<anmPartItem>& items, const char* name);
