#include "tools/lib/klvStadiumWriter.h"

#include <cstring>

#include "tools/lib/klvBytes.h"

namespace klvtools {

namespace {

void putFloat(StadiumBytes& out, std::size_t at, float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    put32(out, at, u);
}

std::size_t align16(std::size_t n) { return (n + 15) & ~std::size_t(15); }

}  // namespace

StadiumBytes stadiumPack(const std::vector<StadiumPackItem>& items)
{
    StadiumBytes out(align16(8 + 12 * items.size()), 0);
    put32(out, 0, std::uint32_t(items.size()));
    put32(out, 4, 8);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::size_t at = out.size();
        out.insert(out.end(), items[i].bytes.begin(), items[i].bytes.end());
        out.resize(align16(out.size()), 0);
        put32(out, 8 + 12 * i, std::uint32_t(at));
        put32(out, 12 + 12 * i, std::uint32_t(items[i].bytes.size()));
        put32(out, 16 + 12 * i, items[i].value);
    }
    return out;
}

StadiumBytes stadiumDescEntry(const StadiumDescEntry& e)
{
    StadiumBytes out(kStadiumDescEntrySize, 0);
    putFloat(out, 0, e.halfLength);
    putFloat(out, 4, e.halfWidth);
    put16(out, 8, e.value8);
    put16(out, 10, e.value10);
    put16(out, 14, e.sideSwitch);
    put16(out, 16, e.modelSetIndex);
    put16(out, 18, e.value28);
    putFloat(out, 20, e.scaleB);
    put16(out, 24, e.modelNo);
    put16(out, 26, e.modelNoAlt);
    put16(out, 32, e.kind19Switch);
    put16(out, 34, e.rainSwitch);
    for (std::size_t i = 0; i < 4; ++i)
        put16(out, 36 + 2 * i, e.four[i]);
    for (std::size_t i = 0; i < 7; ++i) {
        put16(out, 44 + 2 * i, e.sevenA[i]);
        put16(out, 58 + 2 * i, e.sevenAAlt[i]);
        put16(out, 72 + 2 * i, e.sevenB[i]);
    }
    for (std::size_t i = 0; i < 5; ++i)
        put16(out, 90 + 2 * i, e.five[i]);
    putFloat(out, 100, e.scaleA);
    return out;
}

StadiumBytes modelObjectDesc(const ModelObjectDesc& d)
{
    StadiumBytes out(kModelObjectDescSize, 0);
    for (std::size_t p = 0; p < 3; ++p) {
        put32(out, 64 * p, d.parts[p].kind);
        std::memcpy(out.data() + 64 * p + 4, d.parts[p].payload.data(), 60);
    }
    out[192] = d.colour[0];
    out[193] = d.colour[1];
    out[194] = d.colour[2];
    put16(out, 198, std::uint16_t(d.scalar2));
    putFloat(out, 200, d.scalar1);
    for (std::size_t i = 0; i < 4; ++i) {
        put32(out, 216 + 12 * i, d.points[i].kind);
        put16(out, 220 + 12 * i, std::uint16_t(d.points[i].x));
        put16(out, 222 + 12 * i, std::uint16_t(d.points[i].y));
        put16(out, 224 + 12 * i, std::uint16_t(d.points[i].z));
    }
    putFloat(out, 264, d.after0);
    putFloat(out, 268, d.after1);
    put32(out, 276, std::uint32_t(d.shadowKind));
    return out;
}

StadiumBytes modelObjectFile(const ModelObjectDesc& d, const StadiumBytes& image)
{
    std::vector<StadiumPackItem> items{{modelObjectDesc(d), 0}};
    if (!image.empty())
        items.push_back({image, 0});
    return stadiumPack(items);
}

StadiumBytes symbolArchive(const std::vector<StadiumBytes>& pictures)
{
    StadiumBytes out(align16(16 + 12 * pictures.size()), 0);
    put32(out, 4, 8);
    put32(out, 8, std::uint32_t(pictures.size()));
    put32(out, 12, 16);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const std::size_t at = out.size();
        out.insert(out.end(), pictures[i].begin(), pictures[i].end());
        out.resize(align16(out.size()), 0);
        put32(out, 16 + 12 * i, std::uint32_t(at));
        put32(out, 20 + 12 * i, std::uint32_t(pictures[i].size()));
    }
    return out;
}

StadiumBytes stadiumLightMap(float constant)
{
    constexpr std::uint32_t kMain = 52, kCells = kMain + 12;
    StadiumBytes out(kCells + 900 * 12, 0);
    put32(out, 0, kMain);
    put32(out, kMain, kCells);
    for (std::uint32_t c = 0; c < 900; ++c)
        putFloat(out, kCells + c * 12 + 4, constant);
    return out;
}

StadiumBytes clubRecord(std::uint16_t mode, const std::array<std::int16_t, 32>& banners,
                        const std::array<std::uint8_t, 47>& cells)
{
    StadiumBytes out(116, 0);
    put16(out, 0, mode);
    for (std::size_t j = 0; j < 32; ++j)
        put16(out, 2 + 2 * j, std::uint16_t(banners[j]));
    for (std::size_t i = 0; i < 47; ++i)
        out[68 + i] = cells[i];
    return out;
}

}  // namespace klvtools
