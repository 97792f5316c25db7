/*
 * Lays out the table, then the names, then the aligned objects, patching table entries as the
 * objects are placed. An item with an empty object keeps its place in the table as twelve zero
 * bytes, and its name is not written.
 */
#include "tools/lib/klvShaderPackWriter.h"

#include "tools/lib/klvBytes.h"

namespace klvtools {

std::vector<std::uint8_t> writeShaderPack(const std::vector<ShaderPackItem>& items)
{
    const std::size_t table = 8;
    std::vector<std::uint8_t> out(table + 12 * items.size(), 0);
    put32(out, 0, std::uint32_t(items.size()));
    put32(out, 4, std::uint32_t(table));
    // Names go in before any object, so their offsets are kept until the entries are written.
    std::vector<std::size_t> nameAt(items.size(), 0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].object.empty())
            continue;
        nameAt[i] = out.size();
        out.insert(out.end(), items[i].name.begin(), items[i].name.end());
        out.push_back(0);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::size_t e = table + 12 * i;
        if (items[i].object.empty())
            continue;
        // Padding must precede the offset: at size 30 two zeros are added and the object is
        // recorded at 32.
        while (out.size() % 4)
            out.push_back(0);
        put32(out, e, std::uint32_t(out.size()));
        put32(out, e + 4, std::uint32_t(items[i].object.size()));
        put32(out, e + 8, std::uint32_t(nameAt[i]));
        out.insert(out.end(), items[i].object.begin(), items[i].object.end());
    }
    return out;
}

}  // namespace klvtools
