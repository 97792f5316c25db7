// The set-piece record's save and packed images against bytes written out
// by hand.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/restart/gameSetPieceRecord.h"

namespace {

// Data bytes with a value in each run of the word form and in the named
// fields.
std::array<std::uint8_t, 50> sampleData()
{
    std::array<std::uint8_t, 50> d{};
    d[2] = 0x07;
    d[4] = 0x09;
    d[13] = 5;      // first wall slot
    d[22] = 0xFF;   // last wall slot empty
    d[28] = 0x3C;
    d[29] = 0xAB;
    d[36] = 2;      // taker mode
    d[48] = 1;      // released
    d[49] = 0x42;
    return d;
}

TEST(SetPieceRecord, PacksEachByteIntoItsBigEndianCell)
{
    game::SetPieceRecord r;
    ASSERT_EQ(r.size(), 50u);
    ASSERT_EQ(r.packedSize(), 216u);
    const auto data = sampleData();
    std::array<std::uint8_t, 216> packed;
    packed.fill(0xEE);  // every byte is written, the reserved cells as zero
    r.packBigEndian(packed.data(), data.data());

    std::array<std::uint8_t, 216> want{};
    want[2 * 4 + 3] = 0x07;    // byte 2 -> cell 2
    want[8 * 4 + 3] = 0x09;    // byte 4 -> cell 8
    want[17 * 4 + 3] = 5;      // byte 13 -> cell 17
    want[26 * 4 + 3] = 0xFF;   // byte 22 -> cell 26
    want[32 * 4 + 3] = 0x3C;   // byte 28 -> cell 32
    want[33 * 4 + 3] = 0xAB;   // byte 29 -> cell 33
    want[40 * 4 + 3] = 2;      // byte 36 -> cell 40
    want[52 * 4 + 3] = 1;      // byte 48 -> cell 52
    want[53 * 4 + 3] = 0x42;   // byte 49 -> cell 53
    EXPECT_EQ(packed, want);

    std::array<std::uint8_t, 50> back{};
    r.unpackBigEndian(back.data(), want.data());
    EXPECT_EQ(back, data);
}

TEST(SetPieceRecord, UnpackIgnoresReservedCellsAndHighCellBytes)
{
    game::SetPieceRecord r;
    std::array<std::uint8_t, 216> packed{};
    for (int i = 16; i < 32; ++i)
        packed[i] = 0x77;  // cells 4..7 carry nothing
    packed[40 * 4 + 0] = 0x12;  // damage above the byte of cell 40
    packed[40 * 4 + 3] = 1;
    std::array<std::uint8_t, 50> back;
    back.fill(0x55);
    r.unpackBigEndian(back.data(), packed.data());
    std::array<std::uint8_t, 50> want{};
    want[36] = 1;
    EXPECT_EQ(back, want);
}

TEST(SetPieceRecord, SaveAndLoadKeepTheDataBytes)
{
    game::SetPieceRecord r;
    const auto data = sampleData();
    r.load(50, data.data());
    std::array<std::uint8_t, 50> saved{};
    r.save(saved.data());
    EXPECT_EQ(saved, data);
    EXPECT_EQ(r.bytes[kSetPieceWallSlots], 5);
    EXPECT_EQ(r.bytes[kSetPieceTakerMode], 2);
    EXPECT_EQ(r.bytes[kSetPieceKickReleased], 1);
    // A short image changes only what it covers.
    const std::uint8_t head[3] = {9, 9, 9};
    r.load(3, head);
    r.save(saved.data());
    EXPECT_EQ(saved[0], 9);
    EXPECT_EQ(saved[13], 5);
}

}  // namespace
