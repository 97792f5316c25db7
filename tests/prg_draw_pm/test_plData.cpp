// The packed appearance record: fields at their bits, sign extension,
// reduced face parts, and packing that leaves unnamed bits alone.
#include <gtest/gtest.h>

#include <cstring>

#include "prg/draw/pm/plData.h"

namespace {

using Packed = std::array<std::uint8_t, kPlPackedSize>;

// The lowest byte goes first, so bit n of the word lands in bit n % 8 of byte offset + n / 8
// whatever the host's own byte order. Four bytes are replaced, not merged: two fields of one word
// must be combined into a single call, and offset + 3 must lie inside the record.
void put(Packed& p, int offset, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[offset + i] = std::uint8_t(v >> (8 * i));
}

std::uint32_t get(const Packed& p, int offset)
{
    std::uint32_t v = 0;
    // The byte is widened before the shift; as a plain int, a byte of 0x80 or more moved up by 24
    // would run into the sign bit.
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t(p[offset + i]) << (8 * i);
    return v;
}

TEST(plDataRecord, SingleFieldsUnpackFromTheirBits)
{
    // One word set per case; the field read back by hand.
    struct Case {
        const char* what;
        int offset;
        std::uint32_t word;
        // A lambda without captures converts to this plain function pointer, and returning int
        // lets signed and unsigned fields share one table.
        int (*read)(const plData&);
        // The value after decoding, which may differ from the stored bits: the five bits 0b10000
        // give 16 - 32 = -16, and a stored 15 in face part 0 gives 0.
        int expected;
    } cases[] = {
        {"height 0 is 148 cm", 0, 0, [](const plData& d) { return int(d.height); }, 148},
        {"height 63 is 211 cm", 0, 63, [](const plData& d) { return int(d.height); }, 211},
        {"faceShape 1 0b10000 is -16", 4, 0x10u << 11, [](const plData& d) { return int(d.faceShape[1]); }, -16},
        {"faceShape 1 0b01111 is 15", 4, 0x0Fu << 11, [](const plData& d) { return int(d.faceShape[1]); }, 15},
        {"faceShape 18 sits before 17", 24, 3u << 5, [](const plData& d) { return int(d.faceShape[18]); }, 3},
        {"faceShape 30 in w32 bits 10-14", 32, 0x1Fu << 10, [](const plData& d) { return int(d.faceShape[30]); }, -1},
        {"faceParts 0 stored 15 is 0", 40, 15u << 28, [](const plData& d) { return int(d.faceParts[0]); }, 0},
        {"faceParts 0 stored 14 is 14", 40, 14u << 28, [](const plData& d) { return int(d.faceParts[0]); }, 14},
        {"faceParts 4 stored 7 is 0", 40, 7u << 21, [](const plData& d) { return int(d.faceParts[4]); }, 0},
        {"faceParts 2 stored 6 is 1", 40, 6u << 13, [](const plData& d) { return int(d.faceParts[2]); }, 1},
        {"faceParts 3 in w44", 44, 9u << 12, [](const plData& d) { return int(d.faceParts[3]); }, 4},
        {"kitModelSelect", 44, 100u << 5, [](const plData& d) { return int(d.kitModelSelect); }, 100},
        {"auxId", 4, 2047u, [](const plData& d) { return int(d.auxId); }, 2047},
        {"faceId", 4, 1234u << 16, [](const plData& d) { return int(d.faceId); }, 1234},
        {"auxValue", 8, 127u, [](const plData& d) { return int(d.auxValue); }, 127},
        {"colourSelect 4", 8, 7u << 13, [](const plData& d) { return int(d.colourSelect[4]); }, 7},
        {"colourSelect 3", 28, 5u << 29, [](const plData& d) { return int(d.colourSelect[3]); }, 5},
        {"levels 0", 8, 63u << 26, [](const plData& d) { return int(d.levels[0]); }, 63},
        {"levels 6 in w16", 16, 33u << 26, [](const plData& d) { return int(d.levels[6]); }, 33},
        {"levels 3 in w24", 24, 17u << 10, [](const plData& d) { return int(d.levels[3]); }, 17},
        {"shapeExtra", 20, 0x10u << 21, [](const plData& d) { return int(d.shapeExtra); }, -16},
        {"faceVariant", 52, 5u << 18, [](const plData& d) { return int(d.faceVariant); }, 5},
        {"bodyType", 0, 11u << 16, [](const plData& d) { return int(d.bodyType); }, 11},
        {"extraFlag", 0, 1u << 30, [](const plData& d) { return int(d.extraFlag); }, 1},
        {"faceKind", 0, 3u << 28, [](const plData& d) { return int(d.faceKind); }, 3},
    };
    for (const Case& c : cases) {
        // The record is zeroed for each case, so a non-zero result can come from no word but the
        // one under test.
        Packed p{};
        put(p, c.offset, c.word);
        plData d;
        // No case stores anything for entry 5. The 6 is there so that the 0 expected after
        // unpacking proves that unpack overwrites the entry instead of leaving the old value.
        d.colourSelect[5] = 6;
        plData::unpack(p.data(), d);
        EXPECT_EQ(c.read(d), c.expected) << c.what;
        EXPECT_EQ(d.colourSelect[5], 0) << c.what;
    }
}

// Four-bit two's complement in both directions: a nibble of 8 or more reads as itself minus 16, so
// 8 gives -8 and 15 gives -1.
TEST(plDataRecord, BodyShapeNibblesAreSignExtendedAndWrittenBack)
{
    Packed p{};
    put(p, 0, 8u << 20);   // bodyShape 0 = 0b1000
    put(p, 44, 7u << 20);  // bodyShape 3 = 7
    put(p, 48, 0xFu);      // bodyShape 8 = -1
    // Left uninitialised, so the checked entries have to be filled by the read, including entry
    // 12, whose nibble is zero.
    std::int8_t shape[kPlBodyShapeCount];
    plBodyShapeRead(p.data(), shape);
    EXPECT_EQ(shape[0], -8);
    EXPECT_EQ(shape[3], 7);
    EXPECT_EQ(shape[8], -1);
    EXPECT_EQ(shape[12], 0);

    Packed q;
    // Starting from all ones shows up a bit that the write clears outside its own nibbles.
    q.fill(0xFF);
    // The thirteen values all differ, so two entries written to each other's place would change
    // the words compared below.
    const std::int8_t values[kPlBodyShapeCount] = {0, 1, 2, 3, 4, 5, 6, -7, -6, -5, -4, -3, -2};
    plBodyShapeWrite(values, q.data());
    // w48: 8 at 0-3 (-6), 10 at 4-7 (-4), 11 (-3), 12 (-2), 5, 6, 1, 2.
    EXPECT_EQ(get(q, 48), 0x2165EDCAu);
    // w0 keeps every bit but 20-23.
    EXPECT_EQ(get(q, 0), 0xFF0FFFFFu);
}

// Packing goes over a buffer of ones and the result is unpacked into a second record. Each input
// has to fit its field and survive the reductions of unpack, or the comparison would fail for a
// correct pack.
TEST(plDataRecord, PackingKeepsUnnamedBitsAndRoundTrips)
{
    plData d;
    d.height = 211;
    d.bodyVariant = 2;
    d.bodyValue = 99;
    d.bodyType = 9;
    d.faceKind = 2;
    d.extraFlag = 1;
    d.auxId = 1500;
    d.faceId = 777;
    d.auxValue = 64;
    d.kitModelSelect = 8;
    d.faceVariant = 6;
    // Five bits hold this as 32 - 9 = 23, or 0b10111, so the way back depends on sign extension.
    d.shapeExtra = -9;
    // i % 32 - 16 stays within -16 to 15, the range of a signed five-bit field; index 0 gives -16
    // and index 16 gives 0.
    for (std::uint32_t i = 0; i < kPlFaceShapeCount; ++i)
        d.faceShape[i] = std::int8_t(int(i % 32) - 16);
    // Values that unpack returns unchanged. A 15 in part 0 or a 7 in part 4 would come back as 0.
    const std::uint8_t parts[5] = {14, 3, 4, 2, 6};
    std::memcpy(d.faceParts, parts, 5);
    // Entry 5 is left out because unpack sets it to 0; the comparison at the end covers the same
    // five entries.
    for (int i = 0; i < 5; ++i)
        d.colourSelect[i] = std::uint8_t(i + 2);
    for (int i = 0; i < 9; ++i)
        d.levels[i] = std::uint8_t(7 * i);

    Packed p;
    p.fill(0xFF);
    plData::pack(d, p.data());
    EXPECT_EQ(p[0] & 63, 63);  // 211 - 148
    // The unnamed bits stay set: w0 15, 24-27, 31; w8 7; w12 0-2;
    // w32 15, 31; w36 15, 31; w52 15-17, 21-31.
    EXPECT_EQ(get(p, 0) & 0x8F008000u, 0x8F008000u);
    EXPECT_EQ(get(p, 8) & 0x80u, 0x80u);
    EXPECT_EQ(get(p, 12) & 0x7u, 0x7u);
    EXPECT_EQ(get(p, 32) & 0x80008000u, 0x80008000u);
    EXPECT_EQ(get(p, 36) & 0x80008000u, 0x80008000u);
    EXPECT_EQ(get(p, 52) & 0xFFE38000u, 0xFFE38000u);

    plData back;
    plData::unpack(p.data(), back);
    EXPECT_EQ(back.height, 211);
    EXPECT_EQ(back.bodyVariant, 2);
    EXPECT_EQ(back.bodyValue, 99);
    EXPECT_EQ(back.bodyType, 9);
    EXPECT_EQ(back.faceKind, 2);
    EXPECT_EQ(back.extraFlag, 1);
    EXPECT_EQ(back.auxId, 1500);
    EXPECT_EQ(back.faceId, 777);
    EXPECT_EQ(back.auxValue, 64);
    EXPECT_EQ(back.kitModelSelect, 8);
    EXPECT_EQ(back.faceVariant, 6);
    EXPECT_EQ(back.shapeExtra, -9);
    EXPECT_EQ(0, std::memcmp(back.faceShape, d.faceShape, kPlFaceShapeCount));
    EXPECT_EQ(0, std::memcmp(back.faceParts, d.faceParts, 5));
    EXPECT_EQ(0, std::memcmp(back.colourSelect, d.colourSelect, 5));
    EXPECT_EQ(0, std::memcmp(back.levels, d.levels, 9));
}

// File numbers derived from the look. The body texture steps by two for each body type modulo 9,
// and here variant 3 adds one while variant 2 adds nothing.
TEST(plDataRecord, FileSelectors)
{
    plData d;
    d.bodyType = 10;  // mod 9 = 1
    d.bodyVariant = 3;
    EXPECT_EQ(plBodyTextureFile(d), 2359u + 2u + 1u);
    d.bodyType = 8;
    d.bodyVariant = 2;
    EXPECT_EQ(plBodyTextureFile(d), 2359u + 16u);
    EXPECT_EQ(plKitPartFile(0), 7493u);
    EXPECT_EQ(plKitPartFile(8), 7501u);
    EXPECT_EQ(plKitPartFile(9), 7493u);
    // This tells a fallback from a wrap: 127 % 9 is 1 and would give 7494, whereas numbers past 8
    // fall back to the first file.
    EXPECT_EQ(plKitPartFile(127), 7493u);
}

}  // namespace
