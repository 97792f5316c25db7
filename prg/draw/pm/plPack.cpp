/*
 * Reads a pack in place: open checks the block once, and item then hands out pointers into it
 * without checking offsets again. The block must therefore outlive its items and keep its header
 * and table unchanged.
 */
#include "prg/draw/pm/plPack.h"

namespace {

std::uint32_t read32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

}  // namespace

bool plPack::open(std::uint8_t* block, std::size_t size)
{
    base = nullptr;
    bytes = 0;
    entries = table = 0;
    if (block == nullptr || size < 8)
        return false;
    const std::uint32_t n = read32(block), t = read32(block + 4);
    // Testing t first keeps size - t from wrapping, and the 64-bit product cannot overflow.
    if (n > kMaxEntries || t > size || std::uint64_t(n) * kEntrySize > size - t)
        return false;
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint8_t* e = block + t + std::size_t(i) * kEntrySize;
        const std::uint64_t offset = read32(e), length = read32(e + 4);
        if (offset == 0 || length == 0)
            continue;
        // Same order again: the subtraction is reached only once offset is known to fit.
        if (offset > size || length > size - offset)
            return false;
    }
    base = block;
    bytes = size;
    entries = n;
    table = t;
    return true;
}

plPackItem plPack::item(std::uint32_t i) const
{
    plPackItem it;
    if (base == nullptr || i >= entries)
        return it;
    const std::uint8_t* e = base + table + std::size_t(i) * kEntrySize;
    const std::uint32_t offset = read32(e), length = read32(e + 4);
    // The value is filled in even when the entry has no data.
    it.value = read32(e + 8);
    if (offset != 0 && length != 0) {
        it.data = base + offset;
        it.size = length;
    }
    return it;
}
