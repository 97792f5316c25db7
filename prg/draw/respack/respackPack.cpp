/*
 * Checks an unpacked pack block once in relocate() and afterwards answers lookups by entry number
 * from the checked table. Until that succeeds the table is empty, so lookups answer null or 0.
 * Pointers handed out lead into the pack's own block and hold only while it is neither resized nor
 * freed.
 */
#include "prg/draw/respack/respackPack.h"

#include <cstring>

namespace {

std::uint32_t le32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

}  // namespace

respackPack::respackPack(std::vector<std::uint8_t> block) : block_(std::move(block)) {}

bool respackPack::relocate()
{
    if (done_ != 0)
        return done_ == 1;
    // Set to refused first, so each early return below leaves that answer for later calls.
    done_ = 2;
    const std::uint64_t size = block_.size();
    if (size < 8)
        return false;
    const std::uint64_t count = le32(block_.data());
    // The table may end exactly at the block's end: in 32 bytes with the table at 8, two entries
    // fit and three are refused.
    const std::uint64_t table = le32(block_.data() + 4);
    // 64-bit sums: no count or offset can wrap.
    if (table > size || count * 12 > size - table)
        return false;
    std::vector<Entry> entries(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint8_t* e = block_.data() + table + 12 * i;
        Entry& out = entries[i];
        out.offset = le32(e);
        out.size = le32(e + 4);
        out.name = le32(e + 8);
        if (out.offset == 0)
            continue;  // no data: the name is never read
        if (out.offset >= size || out.size > size - out.offset)
            return false;
        // The zero must be found before the block ends, because name() hands these bytes out as a
        // C string.
        if (out.name >= size || std::memchr(block_.data() + out.name, 0, size - out.name) == nullptr)
            return false;
    }
    // Stored only after the last check, so a refused block leaves no partial table.
    entries_ = std::move(entries);
    done_ = 1;
    return true;
}

std::uint32_t respackPack::count() const { return static_cast<std::uint32_t>(entries_.size()); }

const std::uint8_t* respackPack::data(std::uint32_t i) const
{
    if (i >= entries_.size() || entries_[i].offset == 0)
        return nullptr;
    return block_.data() + entries_[i].offset;
}

std::uint8_t* respackPack::data(std::uint32_t i)
{
    return const_cast<std::uint8_t*>(static_cast<const respackPack*>(this)->data(i));
}

std::uint32_t respackPack::dataOffset(std::uint32_t i) const
{
    return i < entries_.size() ? entries_[i].offset : 0;
}

std::uint32_t respackPack::dataSize(std::uint32_t i) const
{
    return i < entries_.size() && entries_[i].offset != 0 ? entries_[i].size : 0;
}

const char* respackPack::name(std::uint32_t i) const
{
    if (i >= entries_.size() || entries_[i].offset == 0)
        return nullptr;
    return reinterpret_cast<const char*>(block_.data() + entries_[i].name);
}
