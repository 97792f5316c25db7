// The team AI record: its raw image and its packed cells.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "prg/game/teamAi/gameAiTeam.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the four bytes of one packed cell. The copy is unchecked, so at + 4 must not pass the end
// of the buffer. A narrow value fills the leading bytes of its cell and the rest is zero, which is
// why the expectations below spell out all four.
Bytes cell(const Bytes& packed, std::size_t at) { return Bytes(packed.begin() + at, packed.begin() + at + 4); }

// Sets a scattering of fields, mostly the last element of an array, so that a wrong element size
// or count anywhere before it moves the value away from its expected offset. Both layout tests
// share this record, which lets a raw offset and a packed offset be compared for the same value.
gameAiTeam handMade()
{
    gameAiTeam t;
    t.setPieceGroupCount = 0x1234;
    t.roleSlot45 = 21;
    t.phaseFlags[4] = 0x55;
    t.attackDir = -1.0f;
    t.framesSinceKick = 0x01020304;
    t.carrierStickAngle = 0xC000;
    t.restartMarkingFlag = 6;
    t.distanceCacheSlot = 7;
    // Negative values check that the 16-bit width is kept: -2 must pack as FF FE followed by two
    // zero bytes, not as a sign-extended 32-bit word.
    t.distanceCacheValues[1] = -2;
    t.distanceCache[10] = -1000;
    t.distanceCacheStamp = 99;
    t.directionOrders[9][8] = 8;
    t.occupancyGrid[26][16] = 0xAB;
    t.taskFlag = 1;
    t.formationGrid[1][9] = 19;
    t.pairs[9].a = 3;
    t.pairs[9].b = 4;
    t.pairs[9].z = 0.5f;
    t.ratedBallPlayer = 13;
    t.passRatings[10] = 77;
    t.ballOrder[10] = 22;
    t.possessionTimer = 30;
    t.tacticEntries[0].type = 2;
    t.tacticEntries[0].startFacing = 0x8001;
    t.tacticEntries[0].subKind = 5;
    t.tacticEntries[0].tail[0] = 14;     // partner, raw 44
    // The tail holds raw bytes, low byte first, so 0x34 then 0x12 is the 16-bit value 0x1234. The
    // packed cell at 3028 + 532 shows it as 12 34.
    t.tacticEntries[0].tail[4] = 0x34;   // workAngle, raw 48
    t.tacticEntries[0].tail[5] = 0x12;
    t.playerOrders[21].code = 18;
    t.playerOrders[21].slot = 22;
    t.playerOrders[21].tail[0] = 0x22;   // 16-bit at raw 44
    t.playerOrders[21].tail[1] = 0x11;
    t.playerOrders[21].tail[2] = 9;      // byte at raw 46
    t.closingBytes[7] = 0xEE;
    t.defensiveLineX = 2.0f;
    t.goalPathOpen = 1;
    t.goalPathHold = 2;
    return t;
}

TEST(GameAiTeamRecord, RawImageHasTheFieldsAtTheirOffsets)
{
    const gameAiTeam t = handMade();
    // The 0xCD fill makes a byte that save does not write visible. With a zeroed buffer the
    // padding checks at 33 and 3147 would pass even if save skipped those bytes.
    Bytes img(gameAiTeam::kSize, 0xCD);
    t.save(img.data());
    EXPECT_EQ(img[0], 0x34);
    EXPECT_EQ(img[1], 0x12);
    EXPECT_EQ(img[21], 21);
    EXPECT_EQ(img[26], 0x55);
    EXPECT_EQ(img[33], 0);  // padding written as zero
    // -1.0f is 0xBF800000, stored low byte first in the raw image.
    EXPECT_EQ(Bytes(img.begin() + 76, img.begin() + 80), (Bytes{0, 0, 0x80, 0xBF}));
    EXPECT_EQ(Bytes(img.begin() + 100, img.begin() + 104), (Bytes{4, 3, 2, 1}));
    EXPECT_EQ(img[133], 6);
    EXPECT_EQ(img[141], 7);
    EXPECT_EQ(img[285], 8);
    EXPECT_EQ(img[744], 0xAB);
    EXPECT_EQ(img[767], 19);
    EXPECT_EQ(img[876], 3);
    EXPECT_EQ(img[889], 13);
    EXPECT_EQ(img[913], 30);
    EXPECT_EQ(img[916], 2);
    EXPECT_EQ(img[916 + 14], 0x01);
    EXPECT_EQ(img[916 + 15], 0x80);
    // Orders start at raw 1636, which is 916 plus ten tactic entries of 72 bytes. Order 21
    // therefore begins at 1636 + 1428 = 3064, and the 22 orders end at 3132, where the closing
    // bytes start.
    EXPECT_EQ(img[1636 + 21 * 68], 18);
    EXPECT_EQ(img[3139], 0xEE);
    EXPECT_EQ(img[3144], 1);
    EXPECT_EQ(img[3145], 2);
    EXPECT_EQ(img[3147], 0);
}

TEST(GameAiTeamRecord, PackedCellsSitWhereTheLayoutPutsThem)
{
    const gameAiTeam t = handMade();
    Bytes img(gameAiTeam::kSize, 0);
    t.save(img.data());
    Bytes packed(t.packedSize(), 0);
    // The last cell starts at 18612 and takes four bytes, giving 18616. A fatal assertion is used
    // because the cell reads below index up to that end.
    ASSERT_EQ(packed.size(), 18616u);
    t.packBigEndian(packed.data(), img.data());
    // A 16-bit value goes high byte first into the front of its cell: raw 34 12 becomes 12 34 00
    // 00.
    EXPECT_EQ(cell(packed, 0), (Bytes{0x12, 0x34, 0, 0}));
    EXPECT_EQ(cell(packed, 76), (Bytes{21, 0, 0, 0}));
    EXPECT_EQ(cell(packed, 96), (Bytes{0x55, 0, 0, 0}));
    EXPECT_EQ(cell(packed, 220), (Bytes{0xBF, 0x80, 0, 0}));  // the fifth float
    EXPECT_EQ(cell(packed, 272), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(cell(packed, 336), (Bytes{0xC0, 0, 0, 0}));
    EXPECT_EQ(cell(packed, 384), (Bytes{6, 0, 0, 0}));  // raw 133
    EXPECT_EQ(cell(packed, 416), (Bytes{7, 0, 0, 0}));  // raw 141
    EXPECT_EQ(cell(packed, 424), (Bytes{0xFF, 0xFE, 0, 0}));
    // -1000 is 0xFFFFFC18, and a 32-bit value fills its whole cell.
    EXPECT_EQ(cell(packed, 468), (Bytes{0xFF, 0xFF, 0xFC, 0x18}));
    EXPECT_EQ(cell(packed, 472), (Bytes{0, 0, 0, 99}));
    EXPECT_EQ(cell(packed, 832), (Bytes{8, 0, 0, 0}));
    EXPECT_EQ(cell(packed, 2668), (Bytes{0xAB, 0, 0, 0}));
    EXPECT_EQ(cell(packed, 2680), (Bytes{1, 0, 0, 0}));
    EXPECT_EQ(cell(packed, 2760), (Bytes{19, 0, 0, 0}));
    EXPECT_EQ(cell(packed, 2908), (Bytes{3, 0, 0, 0}));
    EXPECT_EQ(cell(packed, 2912), (Bytes{4, 0, 0, 0}));
    EXPECT_EQ(cell(packed, 2920), (Bytes{0x3F, 0, 0, 0}));
    EXPECT_EQ(cell(packed, 2928), (Bytes{13, 0, 0, 0}));
    EXPECT_EQ(cell(packed, 2972), (Bytes{77, 0, 0, 0}));
    EXPECT_EQ(cell(packed, 3020), (Bytes{22, 0, 0, 0}));
    EXPECT_EQ(cell(packed, 3024), (Bytes{30, 0, 0, 0}));
    // Tactic entry 0 of type 2: head, then its region at 512.
    EXPECT_EQ(cell(packed, 3028), (Bytes{0, 0, 0, 2}));
    // startFacing is the 16-bit value at raw 14 of the entry. It was 01 80 in the raw image and is
    // 80 01 here.
    EXPECT_EQ(cell(packed, 3028 + 20), (Bytes{0x80, 0x01, 0, 0}));
    EXPECT_EQ(cell(packed, 3028 + 512), (Bytes{0, 0, 0, 5}));
    EXPECT_EQ(cell(packed, 3028 + 516), (Bytes{14, 0, 0, 0}));
    EXPECT_EQ(cell(packed, 3028 + 532), (Bytes{0x12, 0x34, 0, 0}));
    // Order 21 of code 18: its region at 352.
    const std::size_t o = 10388 + 21 * 372;
    // Packed orders start at 10388, after ten packed tactic entries of 736 bytes from 3028. Order
    // 21 is then at 10388 + 7812 = 18200.
    EXPECT_EQ(cell(packed, o), (Bytes{0, 0, 0, 18}));
    EXPECT_EQ(cell(packed, o + 20), (Bytes{22, 0, 0, 0}));
    EXPECT_EQ(cell(packed, o + 352), (Bytes{0x11, 0x22, 0, 0}));
    EXPECT_EQ(cell(packed, o + 356), (Bytes{9, 0, 0, 0}));
    EXPECT_EQ(cell(packed, 18600), (Bytes{0xEE, 0, 0, 0}));
    EXPECT_EQ(cell(packed, 18604), (Bytes{0x40, 0, 0, 0}));
    EXPECT_EQ(cell(packed, 18608), (Bytes{1, 0, 0, 0}));
    EXPECT_EQ(cell(packed, 18612), (Bytes{2, 0, 0, 0}));
}

TEST(GameAiTeamRecord, EveryFieldSurvivesPackAndUnpack)
{
    // Every byte distinct in the raw image: after pack and unpack into a
    // zeroed image, only the padding and the tails no type covers differ.
    gameAiTeam t;
    Bytes pattern(gameAiTeam::kSize);
    // Because 7 is odd, the sequence runs through all 256 byte values before it repeats, so
    // neighbouring bytes differ and a shifted or swapped field shows up.
    for (std::size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<std::uint8_t>(i * 7 + 1);
    // Give every entry and order a type whose region covers its tail.
    const std::int32_t tacticTypes[10] = {1, 2, 3, 4, 5, 6, 1, 2, 3, 4};
    // The types must be written after the pattern, since they overwrite the first four bytes of
    // each entry and decide which tail region gets packed.
    for (std::uint32_t i = 0; i < 10; ++i)
        gamePutLe32(&pattern[gameAiTeam::kTacticsAt + 72 * i], static_cast<std::uint32_t>(tacticTypes[i]));
    // Codes run 1 to 18 for orders 0 to 17, then 1 to 4 again for the last four, so each code from
    // 1 to 18 is exercised.
    for (std::uint32_t i = 0; i < 22; ++i)
        gamePutLe32(&pattern[gameAiTeam::kOrdersAt + 68 * i], 1 + i % 18);
    t.load(gameAiTeam::kSize, pattern.data());
    Bytes img(gameAiTeam::kSize, 0);
    // The saved image, not the pattern, is the reference for the comparison, because save writes
    // padding as zero whatever was loaded.
    t.save(img.data());
    Bytes packed(gameAiTeam::kPackedSize, 0);
    t.packBigEndian(packed.data(), img.data());
    // Unpacking leaves bytes outside the chosen region alone, so the zeroed buffer is what makes
    // those bytes predictable.
    Bytes back(gameAiTeam::kSize, 0);
    t.unpackBigEndian(back.data(), packed.data());
    gameAiTeam u;
    u.load(gameAiTeam::kSize, back.data());
    Bytes again(gameAiTeam::kSize, 0);
    u.save(again.data());
    // What the orders' regions leave out (order bytes past their region)
    // comes back as 0; everything else is the same.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < img.size(); ++i) {
        // An order is 68 bytes with its tail from raw 44 on, so the remainder picks out bytes 44
        // to 67 of each order. Differences are tolerated only there.
        const bool inOrderTail = i >= gameAiTeam::kOrdersAt && i < gameAiTeam::kOrdersAt + 22 * 68 &&
                                 (i - gameAiTeam::kOrdersAt) % 68 >= 44;
        if (!inOrderTail) {
            ASSERT_EQ(again[i], img[i]) << "raw byte " << i;
        } else if (again[i] != img[i]) {
            ++differing;
        }
    }
    EXPECT_GT(differing, 0u);  // order tails are covered by type only
    // Order 0 (code 1) covers raw 44..64 of its tail exactly.
    for (std::size_t k = 44; k <= 64; ++k)
        EXPECT_EQ(again[gameAiTeam::kOrdersAt + k], img[gameAiTeam::kOrdersAt + k]);
    // The pattern byte at raw 1636 + 65 = 1701 is 11908 mod 256 = 132, so a zero here means the
    // byte did not travel through the packed form.
    EXPECT_EQ(again[gameAiTeam::kOrdersAt + 65], 0);
}

TEST(GameAiTeamRecord, TailsOutsideTheTypeKeepWhatTheBufferHeld)
{
    // A tactic entry of a type without a region packs its head only.
    Bytes raw(gameAiTacticEntry::kSize, 0x11);
    gamePutLe32(raw.data(), 7);
    Bytes packed(gameAiTacticEntry::kPackedSize, 0xCD);
    gameAiPackTacticEntry(packed.data(), raw.data());
    EXPECT_EQ(cell(packed, 0), (Bytes{0, 0, 0, 7}));
    EXPECT_EQ(cell(packed, 92), (Bytes{0x11, 0, 0, 0}));  // the last spare byte
    for (std::size_t i = 96; i < packed.size(); ++i)
        ASSERT_EQ(packed[i], 0xCD) << i;
    Bytes out(gameAiTacticEntry::kSize, 0xEE);
    gameAiUnpackTacticEntry(out.data(), packed.data());
    // The raw head ends at byte 40, and with no region for type 7 the rest keeps the 0xEE fill.
    for (std::size_t i = 40; i < out.size(); ++i)
        ASSERT_EQ(out[i], 0xEE) << i;
    EXPECT_EQ(out[12], 0x11);

    // Type 5 writes its region and leaves type 2's alone; the unpacker takes
    // the type from the packed image.
    gamePutLe32(raw.data(), 5);
    // Refilling removes what the type 7 pack wrote, so the checks below see only the type 5 pack.
    std::fill(packed.begin(), packed.end(), 0xCD);
    gameAiPackTacticEntry(packed.data(), raw.data());
    EXPECT_EQ(cell(packed, 192), (Bytes{0x11, 0x11, 0x11, 0x11}));
    EXPECT_EQ(cell(packed, 196), (Bytes{0x11, 0x11, 0, 0}));
    EXPECT_EQ(cell(packed, 512), (Bytes{0xCD, 0xCD, 0xCD, 0xCD}));
    std::fill(out.begin(), out.end(), 0xEE);
    gameAiUnpackTacticEntry(out.data(), packed.data());
    // Equality over all 72 bytes shows that head and type 5 region together cover the whole raw
    // entry, since a skipped byte would still be 0xEE.
    EXPECT_EQ(out, raw);

    // Order type 3 has an empty region; type 2 leaves raw 61..63 alone.
    Bytes order(gameAiPlayerOrder::kSize, 0x22);
    gamePutLe32(order.data(), 3);
    Bytes op(gameAiPlayerOrder::kPackedSize, 0xCD);
    gameAiPackPlayerOrder(op.data(), order.data());
    // The order head fills the first 104 packed bytes, and an empty region must write nothing
    // after it.
    for (std::size_t i = 104; i < op.size(); ++i)
        ASSERT_EQ(op[i], 0xCD) << i;
    gamePutLe32(order.data(), 2);
    gameAiPackPlayerOrder(op.data(), order.data());
    Bytes back(gameAiPlayerOrder::kSize, 0xEE);
    gameAiUnpackPlayerOrder(back.data(), op.data());
    EXPECT_EQ(back[60], 0x22);
    EXPECT_EQ(back[61], 0xEE);
    EXPECT_EQ(back[63], 0xEE);
    EXPECT_EQ(back[64], 0x22);
    EXPECT_EQ(back[41], 0xEE);  // head padding
}

TEST(GameAiTeamRecord, AShortImageRestoresOnlyWhatItCoversAndResetKeepsTheSlot)
{
    gameAiTeam t = handMade();
    Bytes img(gameAiTeam::kSize, 0);
    gameAiTeam other;
    other.setPieceGroupCount = 7;
    other.goalPathHold = 9;
    other.save(img.data());
    // Four bytes cover the 16-bit count at raw 0 but neither raw 21 nor raw 3145, so the 9 stored
    // in goalPathHold must not arrive.
    t.load(4, img.data());
    EXPECT_EQ(t.setPieceGroupCount, 7);
    EXPECT_EQ(t.roleSlot45, 21);
    EXPECT_EQ(t.goalPathHold, 2);
    // A length of zero must leave the record as it was and must not need a valid pointer.
    t.load(0, nullptr);
    EXPECT_EQ(t.setPieceGroupCount, 7);

    t.retryId = 40;
    t.reset();
    EXPECT_EQ(t.retryId, 40u);
    EXPECT_EQ(t.goalPathHold, 0);
    EXPECT_EQ(t.tacticEntries[0].type, 0);
    t.retryId = 0;
}

}  // namespace
