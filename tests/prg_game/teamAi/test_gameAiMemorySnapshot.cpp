// The match memory's retry snapshot: raw and packed bytes at hand-worked
// places, the round trip, and a short image.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "prg/game/teamAi/gameAiMemory.h"
#include "prg/game/teamAi/gameAiMemorySnapshot.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
// Nothing checks the range, so off + n must not pass the end of v.
Bytes at(const Bytes& v, std::size_t off, std::size_t n) { return Bytes(v.begin() + off, v.begin() + off + n); }

// The memory and the snapshot are single shared objects, so each test starts from a fresh memory
// and puts the former one back afterwards.
struct AiMemorySnapshot : ::testing::Test {
    gameAiMatchMemory kept;
    void SetUp() override
    {
        kept = gameAiMemoryObject();
        gameAiMemoryObject() = gameAiMatchMemory{};
    }
    void TearDown() override
    {
        gameAiMemoryObject() = kept;
        // The id lives in the snapshot object, outside the memory restored above, so without its
        // own reset the 413 set below would reach later tests.
        gameAiMemorySnapshotObject().retryId = 0;
    }
};

// Uses the last lost move and the first attack record, which meet at raw offset 6408 (8 + 200 *
// 32), so a wrong record size or count shifts the expected bytes.
void fill(gameAiMatchMemory& m)
{
    gameAiLostMove& e = m.lostMoves[199];
    e.moveType = 2, e.moveSubKind = 3, e.moveRate = 50, e.moveSlot = 7;
    e.moveX = 1.0f, e.moveZ = -2.0f;
    e.moveAbility[0] = 10, e.moveAbility[1] = 20, e.moveAbility[2] = 30, e.moveAbility[3] = 40;
    e.moveAge = 255;
    gameAiAttackRecord& a = m.attackMemory[0];
    a.attackKind = 8, a.attackSlot = 12, a.attackStartX = 0.5f;
    a.carrier[0] = 1, a.carrier[1] = 2, a.carrier[2] = 3, a.carrier[3] = 4;
    a.attackAge = 9;
    a.feeder[0] = 5, a.feeder[1] = 6, a.feeder[2] = 7, a.feeder[3] = 8;
    a.attackEndZ = 256.0f;
    m.nextMoveIndex = 199;
    m.recordCooldown = 5;
    m.pendingEntry.type = 4;
    m.pendingEntry.tail[0] = 5;  // sideFlag at entry byte 44
    // Lowest byte first, these four bytes make 0x01020304; packing has to reverse them as one
    // word.
    m.pendingEntry.tail[4] = 0x04, m.pendingEntry.tail[5] = 0x03, m.pendingEntry.tail[6] = 0x02,
    m.pendingEntry.tail[7] = 0x01;  // counter at 48
    m.movesRecorded = 0x0A0B0C0D;
    m.flankShares[2] = -1;
}

TEST_F(AiMemorySnapshot, RawAndPackedBytes)
{
    fill(gameAiMemoryObject());
    gameAiMemorySnapshot& s = gameAiMemorySnapshotObject();
    s.retryId = 413;
    ASSERT_EQ(s.size(), 12912u);
    ASSERT_EQ(s.packedSize(), 37568u);
    // Filled with 0xCC so that a byte left unwritten fails where zero is expected.
    Bytes raw(12912, 0xCC), packed(37568, 0xCC);
    s.save(raw.data());
    s.packBigEndian(packed.data(), raw.data());

    EXPECT_EQ(at(raw, 0, 8), (Bytes{0, 0, 0, 0, 0x9D, 0x01, 0, 0}));
    // The offset is 8 + 199 * 32. Floats are little-endian here: 1.0f is 0x3F800000, stored as 00
    // 00 80 3F.
    EXPECT_EQ(at(raw, 6376, 20), (Bytes{2, 3, 50, 7, 0, 0, 0x80, 0x3F, 0, 0, 0, 0xC0, 10, 20, 30, 40, 255, 0, 0, 0}));
    // The offset is 199 * 104, with no 8-byte head. Each single byte gets a four-byte cell with
    // its value first, while floats are reversed to big-endian.
    EXPECT_EQ(at(packed, 20696, 44), (Bytes{2, 0, 0, 0, 3, 0, 0, 0, 50, 0, 0, 0, 7, 0, 0, 0, 0x3F, 0x80, 0, 0,
                                            0xC0, 0, 0, 0, 10, 0, 0, 0, 20, 0, 0, 0, 30, 0, 0, 0, 40, 0, 0, 0,
                                            255, 0, 0, 0}));
    EXPECT_EQ(at(raw, 6408, 32), (Bytes{8, 0, 1, 12, 0, 0, 0, 0x3F, 0, 0, 0, 0, 1, 2, 3, 4, 9, 5, 6, 7, 8, 0,
                                        0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x43}));
    EXPECT_EQ(at(packed, 20800, 24), (Bytes{8, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 12, 0, 0, 0, 0x3F, 0, 0, 0, 0, 0, 0, 0}));
    // Six cells and the four carrier cells come first, so the age lies 40 bytes into the record
    // and the first feeder follows it.
    EXPECT_EQ(at(packed, 20824 + 16, 8), (Bytes{9, 0, 0, 0, 5, 0, 0, 0}));
    EXPECT_EQ(at(packed, 20872, 8), (Bytes{0, 0, 0, 0, 0x43, 0x80, 0, 0}));
    EXPECT_EQ(at(packed, 36800, 8), (Bytes{0, 0, 0, 0xC7, 0, 0, 0, 5}));
    // The entry of type 4: sideFlag at entry cell 416, counter at 428.
    EXPECT_EQ(at(packed, 36808, 4), (Bytes{0, 0, 0, 4}));
    EXPECT_EQ(at(packed, 36808 + 416, 4), (Bytes{5, 0, 0, 0}));
    EXPECT_EQ(at(packed, 36808 + 428, 4), (Bytes{1, 2, 3, 4}));
    // Other types' regions of the entry are zero, not left as they were.
    EXPECT_EQ(at(packed, 36808 + 96, 316), Bytes(316, 0));
    EXPECT_EQ(at(packed, 37544, 4), (Bytes{0x0A, 0x0B, 0x0C, 0x0D}));
    EXPECT_EQ(at(packed, 37564, 4), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST_F(AiMemorySnapshot, PackedRoundTripAndLoadRestoreTheMemory)
{
    fill(gameAiMemoryObject());
    gameAiMemorySnapshot& s = gameAiMemorySnapshotObject();
    Bytes raw(12912), packed(37568), back(12912, 0);
    s.save(raw.data());
    s.packBigEndian(packed.data(), raw.data());
    s.unpackBigEndian(back.data(), packed.data());
    // Bytes 0-7 are not carried; everything behind them is.
    EXPECT_EQ(at(back, 8, 12904), at(raw, 8, 12904));

    // Cleared so that the values checked below can only come from load.
    gameAiMemoryObject() = gameAiMatchMemory{};
    s.load(12912, back.data());
    const gameAiMatchMemory& m = gameAiMemoryObject();
    EXPECT_EQ(m.lostMoves[199].moveAge, 255);
    EXPECT_EQ(m.attackMemory[0].attackEndZ, 256.0f);
    EXPECT_EQ(m.pendingEntry.tail[4], 0x04);
    EXPECT_EQ(m.nextMoveIndex, 199);
    EXPECT_EQ(m.flankShares[2], -1);
}

TEST_F(AiMemorySnapshot, AShortImageRestoresOnlyWhatItCoversAndABadIndexRestarts)
{
    gameAiMemorySnapshot& s = gameAiMemorySnapshotObject();
    gameAiMemoryObject().movesRecorded = 77;
    // 40 bytes hold the 8-byte head and exactly one 32-byte lost move; movesRecorded lies beyond
    // them and must keep its 77.
    Bytes img(40, 0);
    img[8] = 6;  // lostMoves[0].moveType
    s.load(static_cast<std::uint32_t>(img.size()), img.data());
    EXPECT_EQ(gameAiMemoryObject().lostMoves[0].moveType, 6);
    EXPECT_EQ(gameAiMemoryObject().movesRecorded, 77u);

    Bytes whole(12912, 0);
    s.save(whole.data());
    // This is the low byte of nextMoveIndex. Slots run from 0 to 199, and load answers 200 by
    // starting again at 0, not by clamping to 199.
    whole[12808] = 200;  // one past the table
    s.load(12912, whole.data());
    EXPECT_EQ(gameAiMemoryObject().nextMoveIndex, 0);
}

}  // namespace
