/*
 * Finds pack entries by name, reading each name in place from the pack's bytes and never past
 * their end.
 */
#include "prg/draw/particle/paPack.h"

#include <cstring>

std::string paPackEntryName(const stPackView& pack, std::uint32_t i)
{
    if (!pack.valid() || i >= pack.count())
        return {};
    const std::uint8_t* e = pack.base + pack.table + std::size_t(i) * stPackView::kEntrySize;
    const std::uint32_t at = stRead32(e + 8);
    if (at == 0 || at >= pack.bytes)
        return {};
    const char* p = reinterpret_cast<const char*>(pack.base + at);
    // A name near the pack's end is cut to the bytes left.
    std::size_t most = pack.bytes - at;
    if (most > kPaPackNameField - 1)
        most = kPaPackNameField - 1;
    std::size_t n = 0;
    while (n < most && p[n] != 0)
        ++n;
    return std::string(p, n);
}

std::int32_t paPackFind(const stPackView& pack, const std::string& name)
{
    // Unnamed entries read as empty, so an empty request would match the first of them.
    if (name.empty())
        return -1;
    for (std::uint32_t i = 0; i < pack.count(); ++i)
        if (paPackEntryName(pack, i) == name)
            return std::int32_t(i);
    return -1;
}

bool paPackIsEffect(const stPackItem& item)
{
    return item.data != nullptr && item.size >= 8 && std::memcmp(item.data, "PMDB0920", 8) == 0;
}
