#pragma once
// Writers of the stadium's data files: the stadium packs, the stadium
// description entries, the per-stadium table, the model-object description
// of a place and the team-symbol archives.
//
// Stadium pack (every stadium file, and every table inside one):
//   0  u32 entry count
//   4  u32 offset of the entry table (from the pack start)
//   entries of 12 bytes: u32 item offset, u32 item size, u32 value
// A value is the texture id of an image-record item, the part attribute of
// a model item (kind | second << 8 | third << 16; 0: no attribute, kind 0),
// or 0. Items are 16-byte aligned.
//
// Stadium description entry (104 bytes, little-endian): f32 halfLength at
// 0, f32 halfWidth at 4, u16 at 8 and 10, u16 sideSwitch at 14, u16
// modelSetIndex at 16, u16 at 18, f32 scaleB at 20, u16 modelNo at 24 and
// its second version at 26, u16 kind-19 switch at 32, u16 rain switch at 34,
// four u16 at 36, seven u16 at 44 (second version at 58), seven u16 at 72,
// five u16 at 90, f32 scaleA at 100.
//
// Model-object description (280 bytes): three 64-byte light parts (u32
// kind, 60 bytes of light states A and B), colour bytes at 192, s16 at 198,
// f32 at 200, four 12-byte points at 216 (u32 kind, s16 x, y, z), f32 at 264
// and 268, s32 shadow kind at 276.
#include <array>
#include <cstdint>
#include <vector>

namespace klvtools {

using StadiumBytes = std::vector<std::uint8_t>;

struct StadiumPackItem {
    StadiumBytes bytes;
    std::uint32_t value = 0;
};

StadiumBytes stadiumPack(const std::vector<StadiumPackItem>& items);

// A model item's part attribute.
constexpr std::uint32_t stadiumPartAttribute(std::uint8_t kind, std::uint8_t second, std::uint8_t third)
{
    return std::uint32_t(kind) | std::uint32_t(second) << 8 | std::uint32_t(third) << 16;
}

struct StadiumDescEntry {
    float halfLength = 57.0f;
    float halfWidth = 38.0f;
    std::uint16_t value8 = 0;
    std::uint16_t value10 = 1;
    std::uint16_t sideSwitch = 0;
    std::uint16_t modelSetIndex = 0;
    std::uint16_t value28 = 0;
    float scaleB = 1.0f;
    std::uint16_t modelNo = 0;
    std::uint16_t modelNoAlt = 0;
    std::uint16_t kind19Switch = 0;
    std::uint16_t rainSwitch = 0;
    std::array<std::uint16_t, 4> four{0, 0, 0, 100};
    std::array<std::uint16_t, 7> sevenA{};
    std::array<std::uint16_t, 7> sevenAAlt{};
    std::array<std::uint16_t, 7> sevenB{0, 255, 255, 255, 255, 255, 255};
    std::array<std::uint16_t, 5> five{};
    float scaleA = 1.0f;
};
constexpr std::uint32_t kStadiumDescEntrySize = 104;
StadiumBytes stadiumDescEntry(const StadiumDescEntry& e);

// The per-stadium table: 32 bytes per stadium; byte 0 chooses the crowd
// colour texture (an entry of the description's sixth table).
constexpr std::uint32_t kStadiumTableEntrySize = 32;

struct ModelObjectDesc {
    struct Part {
        std::uint32_t kind = 0;
        std::array<std::uint8_t, 60> payload{};
    };
    struct Point {
        std::uint32_t kind = 0;
        std::int16_t x = 0, y = 0, z = 0;
    };
    std::array<Part, 3> parts{};
    std::array<std::uint8_t, 3> colour{255, 255, 255};
    std::int16_t scalar2 = 0;
    float scalar1 = 0.0f;
    std::array<Point, 4> points{};
    float after0 = 0.0f;
    float after1 = 0.0f;
    std::int32_t shadowKind = 0;
};
constexpr std::uint32_t kModelObjectDescSize = 280;
StadiumBytes modelObjectDesc(const ModelObjectDesc& d);
// The model file of a place: entry 0 the description, entry 1 (optional) an
// image record of the model's texture.
StadiumBytes modelObjectFile(const ModelObjectDesc& d, const StadiumBytes& image = {});

// A team-symbol archive: u32 0, u32 offset of the table; the table: u32
// entry count, u32 offset of the entries; entries of 12 bytes: u32 offset of
// a compressed block holding an image record, u32 its size, u32 0.
StadiumBytes symbolArchive(const std::vector<StadiumBytes>& compressedPictures);

// The ground light map of a stadium (its shade block): a set header (u32
// offset of the main map, four empty side maps of three words), the main
// map header {u32 cell table, u32 triangle table, u32 vertex table} and 900
// cells {s16 count, u16 0, f32 constant, u32 offset}, every cell at
// `constant` with no triangles.
StadiumBytes stadiumLightMap(float constant);

// A collision quad: four corners and the face normal (metres). Its
// triangles are corners (0, 1, 2) and (3, 1, 2).
struct StadiumQuad {
    std::array<std::array<float, 3>, 4> corner{};
    std::array<float, 3> normal{};
};
constexpr std::uint32_t kStadiumQuadSize = 60;
// A quad list: u32 count, then 60-byte quads (twelve corner floats, three
// normal floats).
StadiumBytes stadiumQuadList(const std::vector<StadiumQuad>& quads);
// A vertical or horizontal rectangle as a quad: corner 0 at `origin`,
// corners 1 and 2 along edges a and b, corner 3 opposite corner 0.
StadiumQuad stadiumRectangle(std::array<float, 3> origin, std::array<float, 3> a, std::array<float, 3> b,
                             std::array<float, 3> normal);
// The surface layout block: 32-byte header of offsets (u32 each, from the
// block start) of list A at byte 0, B at 8, D at 16 and C at 24 (the words
// between are 0), then the four quad lists.
StadiumBytes stadiumSurfaceBlock(const std::vector<StadiumQuad>& a, const std::vector<StadiumQuad>& b,
                                 const std::vector<StadiumQuad>& c, const std::vector<StadiumQuad>& d);

// The placement tables: a 56-byte header of fourteen u32 offsets (from the
// block start): kind 0 tables 0-3 at bytes 8, 12, 0, 4; kind 1 tables 0-2
// at 28, 32, 20; kind 2 tables 0-1 at 48, 52 (byte 24: an unused empty
// table); kind 3 table 0 at 16; further blocks at 40 and 44 (byte 36: an
// empty table too). A table: u32 record count, records of 52 bytes (twelve
// floats, then four small values at 48).
struct StadiumPlacementRecord {
    std::array<float, 12> values{};
    std::array<std::uint8_t, 4> small{};
};
struct StadiumPlacementTables {
    std::array<std::vector<StadiumPlacementRecord>, 4> kind0;
    std::array<std::vector<StadiumPlacementRecord>, 3> kind1;
    std::array<std::vector<StadiumPlacementRecord>, 2> kind2;
    std::vector<StadiumPlacementRecord> kind3;
    std::array<StadiumBytes, 2> further;
};
constexpr std::uint32_t kStadiumPlacementRecordSize = 52;
StadiumBytes stadiumPlacementTables(const StadiumPlacementTables& t);

// A reference-point table: origin, u32 count, points (three floats each).
struct StadiumPointTable {
    std::array<float, 3> origin{};
    std::vector<std::array<float, 3>> points;
};
// The pair tables block: u32 offsets of table 0 and table 1, then both.
StadiumBytes stadiumPairTables(const StadiumPointTable& first, const StadiumPointTable& second);

// A club record of the banner input (116 bytes): u16 board mode, 32 s16
// banner ids, 47 cell codes from byte 68.
StadiumBytes clubRecord(std::uint16_t mode, const std::array<std::int16_t, 32>& banners,
                        const std::array<std::uint8_t, 47>& cells);

}  // namespace klvtools
