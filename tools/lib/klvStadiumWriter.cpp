/*
 * Turns in-memory stadium descriptions into the byte blocks of the data files. The fixed-size
 * writers fill a zeroed buffer at absolute offsets, so bytes they do not mention stay zero. The
 * writers of variable-size data first reserve a header, then store the current buffer size in it
 * as an offset before they append the data. Those offsets count from the block's own start, so a
 * finished block can become an item of a pack unchanged.
 */
#include "tools/lib/klvStadiumWriter.h"

#include <cstring>

#include "tools/lib/klvBytes.h"

namespace klvtools {

namespace {

// Moves the bit pattern through an integer, because reading a float through an integer pointer is
// undefined in C++. For 1.0f, put32 receives 0x3F800000.
void putFloat(StadiumBytes& out, std::size_t at, float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    put32(out, at, u);
}

// Rounds up to a multiple of 16: 0 stays 0, 16 stays 16 and 20 becomes 32.
std::size_t align16(std::size_t n) { return (n + 15) & ~std::size_t(15); }

}  // namespace

StadiumBytes stadiumPack(const std::vector<StadiumPackItem>& items)
{
    // The item count fixes the table's size, so the table can be zeroed now and filled while the
    // items are appended. Three items need 8 + 36 = 44 bytes, so the first item starts at 48. An
    // empty list gives 16 bytes with count 0.
    StadiumBytes out(align16(8 + 12 * items.size()), 0);
    put32(out, 0, std::uint32_t(items.size()));
    put32(out, 4, 8);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The size is a multiple of 16 here, both after the table and after every padded item,
        // which is what aligns the item.
        const std::size_t at = out.size();
        out.insert(out.end(), items[i].bytes.begin(), items[i].bytes.end());
        out.resize(align16(out.size()), 0);
        put32(out, 8 + 12 * i, std::uint32_t(at));
        // The size recorded leaves out the padding: a 20-byte item takes up 32 bytes but is listed
        // as 20. An empty item gets size 0 and shares its offset with the item after it.
        put32(out, 12 + 12 * i, std::uint32_t(items[i].bytes.size()));
        put32(out, 16 + 12 * i, items[i].value);
    }
    return out;
}

StadiumBytes stadiumDescEntry(const StadiumDescEntry& e)
{
    // Bytes 12, 28 to 31 and 86 to 89 belong to no field below and keep this zero, as does byte
    // 13.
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
    // Three neighbouring arrays of 14 bytes each: 44 + 14 = 58 and 58 + 14 = 72, so a longer array
    // would run into the next one.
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
    // A part is 4 bytes of kind and 60 of payload; the third starts at 128 and ends at 192, where
    // the colour begins.
    for (std::size_t p = 0; p < 3; ++p) {
        put32(out, 64 * p, d.parts[p].kind);
        std::memcpy(out.data() + 64 * p + 4, d.parts[p].payload.data(), 60);
    }
    out[192] = d.colour[0];
    out[193] = d.colour[1];
    out[194] = d.colour[2];
    // The cast keeps the two's complement bits, so -1 is stored as 0xFFFF; the point coordinates
    // below rely on the same.
    put16(out, 198, std::uint16_t(d.scalar2));
    putFloat(out, 200, d.scalar1);
    // A point uses 10 of its 12 bytes and the last two stay zero. Four points fill 216 to 263,
    // right up to after0.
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
    // Without an image the pack has a single entry, rather than a second one of size 0.
    if (!image.empty())
        items.push_back({image, 0});
    return stadiumPack(items);
}

// Lays out pictures as stadiumPack does its items, but the table header sits at byte 8 and the
// third word of an entry stays 0. One picture needs 16 + 12 = 28 bytes of header, so it starts at
// 32.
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
    // The main map follows its own offset word and the 48 zero bytes of the side maps: 4 + 48 =
    // 52. Its three-word header puts the cells at 64, and the whole block is 10864 bytes.
    constexpr std::uint32_t kMain = 52, kCells = kMain + 12;
    StadiumBytes out(kCells + 900 * 12, 0);
    put32(out, 0, kMain);
    put32(out, kMain, kCells);
    // Only the constant of a cell is written; the zeroed count and offset are what mark it as
    // having no triangles.
    for (std::uint32_t c = 0; c < 900; ++c)
        putFloat(out, kCells + c * 12 + 4, constant);
    return out;
}

StadiumBytes clubRecord(std::uint16_t mode, const std::array<std::int16_t, 32>& banners,
                        const std::array<std::uint8_t, 47>& cells)
{
    // The banners end at byte 66 and the cells at 115, so bytes 66, 67 and 115 stay zero.
    StadiumBytes out(116, 0);
    put16(out, 0, mode);
    for (std::size_t j = 0; j < 32; ++j)
        put16(out, 2 + 2 * j, std::uint16_t(banners[j]));
    for (std::size_t i = 0; i < 47; ++i)
        out[68 + i] = cells[i];
    return out;
}

// An empty list is still a valid block of four zero bytes, which stadiumSurfaceBlock relies on for
// lists without quads.
StadiumBytes stadiumQuadList(const std::vector<StadiumQuad>& quads)
{
    StadiumBytes out(4 + kStadiumQuadSize * quads.size(), 0);
    put32(out, 0, std::uint32_t(quads.size()));
    std::size_t at = 4;
    for (const StadiumQuad& q : quads) {
        for (const auto& c : q.corner)
            for (float v : c) {
                putFloat(out, at, v);
                at += 4;
            }
        for (float v : q.normal) {
            putFloat(out, at, v);
            at += 4;
        }
    }
    return out;
}

// The normal is copied as given, neither derived from the edges nor scaled, so the caller must
// keep it in step with a and b.
StadiumQuad stadiumRectangle(std::array<float, 3> o, std::array<float, 3> a, std::array<float, 3> b,
                             std::array<float, 3> normal)
{
    StadiumQuad q;
    for (std::size_t i = 0; i < 3; ++i) {
        q.corner[0][i] = o[i];
        q.corner[1][i] = o[i] + a[i];
        q.corner[2][i] = o[i] + b[i];
        q.corner[3][i] = o[i] + a[i] + b[i];
    }
    q.normal = normal;
    return q;
}

StadiumBytes stadiumSurfaceBlock(const std::vector<StadiumQuad>& a, const std::vector<StadiumQuad>& b,
                                 const std::vector<StadiumQuad>& c, const std::vector<StadiumQuad>& d)
{
    StadiumBytes out(32, 0);
    const std::vector<StadiumQuad>* lists[4] = {&a, &b, &c, &d};
    // The lists are appended in the order a, b, c, d, but the offset of c belongs at 24 and that
    // of d at 16. With one quad in a, that list starts at 32 and b at 32 + 64 = 96.
    const std::size_t headerAt[4] = {0, 8, 24, 16};
    for (std::size_t k = 0; k < 4; ++k) {
        put32(out, headerAt[k], std::uint32_t(out.size()));
        const StadiumBytes list = stadiumQuadList(*lists[k]);
        out.insert(out.end(), list.begin(), list.end());
    }
    return out;
}

namespace {

// Appends one table and stores its start in the header. Without records the table is just a zero
// count.
void appendTable(StadiumBytes& out, std::size_t headerAt, const std::vector<StadiumPlacementRecord>& records)
{
    put32(out, headerAt, std::uint32_t(out.size()));
    const std::size_t at = out.size();
    out.resize(at + 4 + kStadiumPlacementRecordSize * records.size(), 0);
    put32(out, at, std::uint32_t(records.size()));
    for (std::size_t r = 0; r < records.size(); ++r) {
        const std::size_t rec = at + 4 + kStadiumPlacementRecordSize * r;
        for (std::size_t i = 0; i < 12; ++i)
            putFloat(out, rec + 4 * i, records[r].values[i]);
        for (std::size_t i = 0; i < 4; ++i)
            out[rec + 48 + i] = records[r].small[i];
    }
}

void appendPoints(StadiumBytes& out, std::size_t headerAt, const StadiumPointTable& t)
{
    put32(out, headerAt, std::uint32_t(out.size()));
    const std::size_t at = out.size();
    out.resize(at + 16 + 12 * t.points.size(), 0);
    for (std::size_t i = 0; i < 3; ++i)
        putFloat(out, at + 4 * i, t.origin[i]);
    put32(out, at + 12, std::uint32_t(t.points.size()));
    for (std::size_t p = 0; p < t.points.size(); ++p)
        for (std::size_t i = 0; i < 3; ++i)
            putFloat(out, at + 16 + 12 * p + 4 * i, t.points[p][i]);
}

}  // namespace

StadiumBytes stadiumPlacementTables(const StadiumPlacementTables& t)
{
    StadiumBytes out(56, 0);
    // Header slots by table index; together with the slots below they cover all fourteen words
    // once.
    const std::size_t kind0At[4] = {8, 12, 0, 4};
    for (std::size_t i = 0; i < 4; ++i)
        appendTable(out, kind0At[i], t.kind0[i]);
    const std::size_t kind1At[3] = {28, 32, 20};
    for (std::size_t i = 0; i < 3; ++i)
        appendTable(out, kind1At[i], t.kind1[i]);
    appendTable(out, 48, t.kind2[0]);
    appendTable(out, 52, t.kind2[1]);
    // The unused slots get an empty table too, so their offsets lead to a zero count and not to
    // the header at offset 0.
    appendTable(out, 24, {});
    appendTable(out, 36, {});
    appendTable(out, 16, t.kind3);
    for (std::size_t i = 0; i < 2; ++i) {
        put32(out, 40 + 4 * i, std::uint32_t(out.size()));
        // An empty block is replaced by four zero bytes, so its offset still has data behind it.
        StadiumBytes block = t.further[i].empty() ? StadiumBytes(4, 0) : t.further[i];
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

StadiumBytes stadiumPairTables(const StadiumPointTable& first, const StadiumPointTable& second)
{
    // With an empty first table (origin and count, 16 bytes) the second one starts at 8 + 16 = 24.
    StadiumBytes out(8, 0);
    appendPoints(out, 0, first);
    appendPoints(out, 4, second);
    return out;
}

}  // namespace klvtools
