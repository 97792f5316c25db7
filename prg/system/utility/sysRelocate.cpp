#include "prg/system/utility/sysRelocate.h"

namespace {

constexpr std::uint64_t kHeaderSize = 8;
constexpr std::uint64_t kEntrySize = 12;

std::uint32_t readLe32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

// The entry's three words, or null when the holder is not done or i is out
// of range. The bounds are checked again on every read, so a block that its
// owner changed after the check is still never read outside.
const std::uint8_t* entryOf(const sysRelocateHolder* holder, std::uint32_t i)
{
    if (!holder || !holder->done || !holder->block || holder->size < kHeaderSize)
        return nullptr;
    const std::uint64_t count = readLe32(holder->block);
    const std::uint64_t table = readLe32(holder->block + 4);
    if (i >= count || table > holder->size || (std::uint64_t(i) + 1) * kEntrySize > holder->size - table)
        return nullptr;
    return holder->block + table + kEntrySize * i;
}

// The block address of an offset inside the block, else null.
void* inside(const sysRelocateHolder* holder, std::uint32_t offset)
{
    return offset < holder->size ? holder->block + offset : nullptr;
}

}  // namespace

bool sysRelocateBlock(void* block, std::size_t size, sysRelocateHolder* holder)
{
    if (!holder)
        return false;
    if (holder->done)
        return true;
    if (!block || size < kHeaderSize)
        return false;

    auto* bytes = static_cast<std::uint8_t*>(block);
    const std::uint64_t count = readLe32(bytes);
    const std::uint64_t table = readLe32(bytes + 4);
    // 64-bit sums: neither a huge count nor a huge offset can wrap.
    if (table > size || count * kEntrySize > size - table)
        return false;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint8_t* e = bytes + table + kEntrySize * i;
        const std::uint32_t item = readLe32(e);
        if (item == 0)
            continue;  // an empty entry: its second offset is never used
        if (item >= size || readLe32(e + 8) >= size)
            return false;
    }

    holder->block = bytes;
    holder->size = size;
    holder->done = 1;
    return true;
}

std::uint32_t sysRelocateCount(const sysRelocateHolder* holder)
{
    if (!holder || !holder->done || !holder->block)
        return 0;
    return readLe32(holder->block);
}

void* sysRelocateItem(const sysRelocateHolder* holder, std::uint32_t i)
{
    const std::uint8_t* e = entryOf(holder, i);
    if (!e)
        return nullptr;
    const std::uint32_t item = readLe32(e);
    return item ? inside(holder, item) : nullptr;
}

std::uint32_t sysRelocateValue(const sysRelocateHolder* holder, std::uint32_t i)
{
    const std::uint8_t* e = entryOf(holder, i);
    return e ? readLe32(e + 4) : 0;
}

void* sysRelocateSecond(const sysRelocateHolder* holder, std::uint32_t i)
{
    const std::uint8_t* e = entryOf(holder, i);
    if (!e || readLe32(e) == 0)
        return nullptr;
    return inside(holder, readLe32(e + 8));
}
