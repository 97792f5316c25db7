#pragma once
// The stadium's data packs, read in place through checked offsets. A pack
// (little-endian): u32 entry count, u32 offset of the entry table, then per
// entry u32 item offset, u32 item size and u32 value (a texture id, a part
// attribute or 0). Offsets are relative to the pack's start. A pack is
// opened once: its header, table and every item must lie inside it; nothing
// in it is ever rewritten.
#include <cstddef>
#include <cstdint>

struct stPackItem {
    const std::uint8_t* data = nullptr;
    std::uint32_t size = 0;
    std::uint32_t value = 0;
};

class stPackView {
public:
    static constexpr std::uint32_t kEntrySize = 12;

    // False (and an empty view) for a null block or one whose header, table
    // or items do not fit in `size` bytes.
    bool open(const std::uint8_t* block, std::size_t size);
    bool valid() const { return base != nullptr; }
    std::uint32_t count() const { return entries; }
    // Item i; an empty item past the count.
    stPackItem item(std::uint32_t i) const;
    // Item i opened as a pack of its own; false when it is not one.
    bool sub(std::uint32_t i, stPackView* out) const;

    const std::uint8_t* base = nullptr;
    std::size_t bytes = 0;
    std::uint32_t entries = 0;
    std::uint32_t table = 0;
};

// Little-endian reads from a checked place.
std::uint16_t stRead16(const std::uint8_t* p);
std::uint32_t stRead32(const std::uint8_t* p);
float stReadFloat(const std::uint8_t* p);
