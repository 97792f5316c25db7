#pragma once
// A table of 16-byte entries, one per entry of a data pack (a relocatable
// block: the entry count comes from its header), built for the stadium's
// pack table; the pack is kept with it, so that its entries stay readable
// for as long as the table lives. The entries start zeroed: their owner
// fills them.
#include <array>
#include <cstdint>
#include <vector>

#include "prg/system/utility/sysRelocate.h"

class dsPackTable {
public:
    static constexpr std::uint32_t kEntrySize = 16;

    // Takes the pack. A pack whose header, entry table or entry offsets do
    // not lie inside it is refused: false, and the table stays empty with
    // no pack kept.
    bool build(std::vector<std::uint8_t> pack);
    void clear();

    std::uint32_t count() const { return std::uint32_t(entries.size()); }
    // Entry i's 16 bytes; null past the count.
    std::uint8_t* entry(std::uint32_t i);
    // The pack, readable through the relocation accessors.
    const sysRelocateHolder& pack() const { return holder; }

    std::vector<std::array<std::uint8_t, kEntrySize>> entries;
    std::vector<std::uint8_t> bytes;
    sysRelocateHolder holder;
};
