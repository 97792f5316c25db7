#include "prg/draw/scene/dsPackTable.h"

#include <utility>

bool dsPackTable::build(std::vector<std::uint8_t> pack)
{
    clear();
    bytes = std::move(pack);
    if (!sysRelocateBlock(bytes.data(), bytes.size(), &holder)) {
        clear();
        return false;
    }
    // The count was checked against the pack's size: a pack cannot ask for
    // more entries than its table holds.
    entries.assign(sysRelocateCount(&holder), {});
    return true;
}

void dsPackTable::clear()
{
    entries.clear();
    entries.shrink_to_fit();
    bytes.clear();
    bytes.shrink_to_fit();
    holder = sysRelocateHolder{};
}

std::uint8_t* dsPackTable::entry(std::uint32_t i) { return i < entries.size() ? entries[i].data() : nullptr; }
