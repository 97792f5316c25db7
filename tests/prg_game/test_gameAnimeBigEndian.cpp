// The big-endian records of the cut-scene state: golden slots and round trips.
#include <gtest/gtest.h>

#include <vector>

#include "prg/gameAnime/gameAnimeBigEndian.h"

namespace {

using Conv = void (*)(std::uint8_t*, const std::uint8_t*);

// Checks the conversion of native records to big-endian ones and back. Each table row pairs a
// record's two sizes with its two converters; one loop packs a byte pattern, compares chosen
// packed bytes, unpacks and compares the whole record. The scalar and vector helpers are tested
// separately.
struct Record {
    const char* name;
    std::uint32_t nativeSize, packedSize;
    Conv to, from;
    std::vector<std::uint32_t> padding;  // native bytes no field covers
    // (big-endian offset, expected byte) for the native pattern i + 1.
    std::vector<std::pair<std::uint32_t, std::uint8_t>> golden;
};

}  // namespace

TEST(GameAnimeBigEndian, RecordsPackIntoSlotsAndComeBack)
{
    // In setup A, native bytes 68 to 71 hold 69, 70, 71, 72; as one little-endian word they come
    // out reversed, so offset 268 expects 72 and offset 271 expects 69. A one-byte field fills the
    // first byte of its slot and leaves zeros after it, as {0, 1}, {1, 0} show.
    const Record records[] = {
        {"setup A", beSetupASize, beSetupAPacked, beSetupAToBig, beSetupAFromBig, {67}, {{0, 1}, {1, 0}, {8, 3}, {12, 4}, {84, 22}, {88, 23}, {96, 25}, {180, 46}, {184, 47}, {188, 48}, {260, 66}, {264, 67}, {268, 72}, {271, 69}}},
        {"setup B", beSetupBSize, beSetupBPacked, beSetupBToBig, beSetupBFromBig, {}, {{260, 66}, {263, 0}}},
        {"actor table", beActorTableSize, beActorTablePacked, beActorTableToBig, beActorTableFromBig, {287}, {{0, 4}, {3, 1}, {156, 160}, {160, 162}, {161, 161}, {162, 0}, {188, 176}, {192, 180}, {220, 208}, {224, 210}, {320, 2}, {352, 17}, {360, 19}, {364, 20}, {392, 27}, {396, 28}, {408, 31}}},
        {"path", bePathSize, bePathPacked, bePathToBig, bePathFromBig, {}, {{0, 4}, {92, 96}, {96, 100}, {104, 106}, {105, 105}, {112, 109}, {124, 112}, {128, 113}, {160, 122}, {188, 136}, {192, 137}, {204, 140}, {208, 144}, {211, 141}}},
        {"event script", beEventScriptSize, beEventScriptPacked, beEventScriptToBig, beEventScriptFromBig, {10, 11, 19}, {{0, 2}, {1, 1}, {4, 4}, {8, 7}, {12, 8}, {16, 9}, {20, 5}, {24, 6}, {28, 10}, {32, 16}, {35, 13}, {36, 18}, {40, 19}}},
    };
    for (const Record& r : records) {
        std::vector<std::uint8_t> native(r.nativeSize);
        // The pattern wraps at 256: in the actor table, native byte 257 holds 2.
        for (std::uint32_t i = 0; i < r.nativeSize; ++i)
            native[i] = std::uint8_t(i + 1);
        // The 0xEE fill exposes slot bytes the converter fails to zero.
        std::vector<std::uint8_t> packed(r.packedSize, 0xEE);
        r.to(packed.data(), native.data());
        for (const auto& [at, v] : r.golden)
            EXPECT_EQ(packed[at], v) << r.name << " at " << at;
        std::vector<std::uint8_t> back(r.nativeSize, 0xEE);
        r.from(back.data(), packed.data());
        // Padding has no packed slot, so unpacking must write it as 0 over the 0xEE fill.
        for (std::uint32_t p : r.padding)
            native[p] = 0;
        EXPECT_EQ(back, native) << r.name;
    }
}

TEST(GameAnimeBigEndian, Helpers)
{
    std::uint8_t slot[4] = {9, 9, 9, 9};
    // A 16-bit value takes the slot's first two bytes and clears the rest, hence 0x12340000 when
    // read as 32 bits.
    beStoreU16(0x1234, slot);
    EXPECT_EQ(slot[0], 0x12);
    EXPECT_EQ(slot[1], 0x34);
    EXPECT_EQ(slot[2], 0);
    EXPECT_EQ(slot[3], 0);
    EXPECT_EQ(beLoadU32(slot), 0x12340000u);
    const float v[3] = {1.0f, -2.0f, 0.5f};
    std::uint8_t b[12];
    beStoreVec3(v, b);
    EXPECT_EQ(b[0], 0x3F);
    EXPECT_EQ(b[1], 0x80);
    EXPECT_EQ(b[4], 0xC0);
    float w[3];
    beLoadVec3(b, w);
    EXPECT_EQ(w[1], -2.0f);
    EXPECT_EQ(w[2], 0.5f);
    float two[2];
    // Unlike beStoreVec3, this takes the destination first.
    beStoreVec2(b, v);
    beLoadVec2(b, two);
    EXPECT_EQ(two[0], 1.0f);
    EXPECT_EQ(two[1], -2.0f);
}
