#pragma once
// A texture pack as unpacked in memory, read through offsets that are
// checked once against the block: the block's words are never rewritten
// (they cannot hold addresses on a 64-bit machine).
//
// Layout (little-endian): u32 entry count at 0, u32 offset of the entry
// table at 4; 12-byte entries: u32 data offset (0 = no data), u32 data
// size, u32 offset of the entry's zero-terminated name.
#include <cstddef>
#include <cstdint>
#include <vector>

class respackPack {
public:
    // Takes the unpacked block.
    explicit respackPack(std::vector<std::uint8_t> block);

    // Checks the header, the table and every entry that has data: its data
    // (offset and size) and its name (with its terminating zero) must lie
    // inside the block. Done once: a second call changes nothing and answers
    // the first answer. A refused block gives no entries.
    bool relocate();
    bool relocated() const { return done_ == 1; }

    // 0 before relocation and for a refused block.
    std::uint32_t count() const;
    // The entry's data, or null past the table, for an entry without data,
    // or before relocation.
    const std::uint8_t* data(std::uint32_t i) const;
    std::uint8_t* data(std::uint32_t i);
    std::uint32_t dataOffset(std::uint32_t i) const;
    std::uint32_t dataSize(std::uint32_t i) const;
    // The entry's name, or null as data() answers null.
    const char* name(std::uint32_t i) const;

    const std::vector<std::uint8_t>& block() const { return block_; }
    std::vector<std::uint8_t>& block() { return block_; }

private:
    struct Entry {
        std::uint32_t offset = 0, size = 0, name = 0;
    };
    std::vector<std::uint8_t> block_;
    std::vector<Entry> entries_;
    std::uint8_t done_ = 0;  // 0 not yet, 1 relocated, 2 refused
};
