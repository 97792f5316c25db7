#pragma once
// The packs the appearance resources read (body models, textures, hair,
// overlays, kit parts, costumes and the shared packs), read in place
// through checked offsets. Layout (little-endian):
//   0  u32 entry count
//   4  u32 offset of the entry table (from the pack start)
//   entries of 12 bytes: u32 item offset, u32 item size, u32 value
// An entry with offset 0 or size 0 is empty. A pack is checked once when
// opened: header, table and every item must lie inside it, or the whole
// pack is refused (no entries). Items are never rewritten.
#include <cstddef>
#include <cstdint>

struct plPackItem {
    std::uint8_t* data = nullptr;
    std::uint32_t size = 0;
    std::uint32_t value = 0;
};

class plPack {
public:
    static constexpr std::uint32_t kEntrySize = 12;
    // The largest entry count a pack may claim.
    static constexpr std::uint32_t kMaxEntries = 65536;

    // False (and no entries) for a null block or one that does not hold
    // its header, table and items.
    bool open(std::uint8_t* block, std::size_t size);
    std::uint32_t count() const { return entries; }
    // Item i; an empty item past the count or for an empty entry.
    plPackItem item(std::uint32_t i) const;

    std::uint8_t* base = nullptr;
    std::size_t bytes = 0;
    std::uint32_t entries = 0;
    std::uint32_t table = 0;
};
