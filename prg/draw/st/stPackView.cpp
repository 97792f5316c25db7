/*
 * Reads little-endian packs in place. open checks the header, the table and every item's range
 * once, and item and sub then rely on that, so the block must stay alive and unchanged while a
 * view or its items are in use.
 */
#include "prg/draw/st/stPackView.h"

#include <cstring>

std::uint16_t stRead16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

std::uint32_t stRead32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

float stReadFloat(const std::uint8_t* p)
{
    const std::uint32_t u = stRead32(p);
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

bool stPackView::open(const std::uint8_t* block, std::size_t size)
{
    *this = stPackView{};
    if (block == nullptr || size < 8)
        return false;
    const std::uint64_t n = stRead32(block), at = stRead32(block + 4);
    // Dividing the room left avoids an overflowing product: size 100 with the table at 40 leaves
    // 60 bytes, so at most 5 entries.
    if (at > size || n > (size - at) / kEntrySize)
        return false;
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint8_t* e = block + at + i * kEntrySize;
        const std::uint64_t offset = stRead32(e), length = stRead32(e + 4);
        if (offset > size || length > size - offset)
            return false;
    }
    base = block;
    bytes = size;
    entries = std::uint32_t(n);
    table = std::uint32_t(at);
    return true;
}

stPackItem stPackView::item(std::uint32_t i) const
{
    if (base == nullptr || i >= entries)
        return {};
    const std::uint8_t* e = base + table + std::size_t(i) * kEntrySize;
    return {base + stRead32(e), stRead32(e + 4), stRead32(e + 8)};
}

bool stPackView::sub(std::uint32_t i, stPackView* out) const
{
    const stPackItem it = item(i);
    // Opening null empties out, so no earlier view remains in it.
    if (it.data == nullptr)
        return out->open(nullptr, 0);
    return out->open(it.data, it.size);
}
