// The restart records byte for byte, the restart tables of the stoppage
// decision, the record converters and the kick-off order of a side.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

// Every byte of the sample differs from the others, including those inside the wider fields, so a
// swapped field or a wrong byte order shows up as a mismatch at one position.
game::RestartState sampleState()
{
    game::RestartState r;
    const std::uint8_t head[4] = {1, 2, 3, 4};
    for (int i = 0; i < 4; ++i)
        r.head[i] = head[i];
    r.waitTimer = 0x11223344u;
    r.waitDone = 5;
    r.whistleMsgState = 6;
    r.standPending = 7;
    r.spare11 = 8;
    r.restartTimer = 0xA1B2C3D4u;
    r.kickAllowed = 9;
    r.takerIdAtSetUp = 0x0A;
    r.kickTaken = 0x0B;
    r.setUpDone = 0x0C;
    r.notificationSent = 0x0D;
    r.reserved21 = 0x0E;
    r.freeKickTimer = 0xBEEF;
    return r;
}

TEST(RestartRecords, RestartStateSavesPacksAndUnpacksByteExact)
{
    const game::RestartState r = sampleState();
    ASSERT_EQ(r.size(), 24u);
    ASSERT_EQ(r.packedSize(), 64u);
    EXPECT_EQ(r.restartCount(), 3) << "the third head byte";
    std::array<std::uint8_t, 24> image{};
    r.save(image.data());
    // The saved image keeps the multi-byte fields low byte first: waitTimer 0x11223344 lies at
    // offsets 4 to 7 as 44 33 22 11, and freeKickTimer 0xBEEF ends the image as EF BE.
    const std::array<std::uint8_t, 24> expectImage = {0x01, 0x02, 0x03, 0x04, 0x44, 0x33, 0x22, 0x11,
                                                      0x05, 0x06, 0x07, 0x08, 0xD4, 0xC3, 0xB2, 0xA1,
                                                      0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0xEF, 0xBE};
    EXPECT_EQ(image, expectImage);

    std::array<std::uint8_t, 64> packed;
    // The 0x55 fill makes a cell byte the packer forgets to clear visible, since the expected
    // array holds 0 there.
    packed.fill(0x55);
    r.packBigEndian(packed.data(), image.data());
    std::array<std::uint8_t, 64> expectPacked{};
    const std::uint8_t bytes[] = {1, 2, 3, 4};
    // In the packed form each field takes a cell of four bytes with its value at the front, so
    // head byte i lands at offset 4 * i. Four head bytes, two 32-bit timers, nine single bytes and
    // one 16-bit timer make 16 cells, the 64 bytes checked above.
    for (int i = 0; i < 4; ++i)
        expectPacked[4 * i] = bytes[i];
    expectPacked[16] = 0x11, expectPacked[17] = 0x22, expectPacked[18] = 0x33, expectPacked[19] = 0x44;
    expectPacked[20] = 5, expectPacked[24] = 6, expectPacked[28] = 7, expectPacked[32] = 8;
    expectPacked[36] = 0xA1, expectPacked[37] = 0xB2, expectPacked[38] = 0xC3, expectPacked[39] = 0xD4;
    expectPacked[40] = 9, expectPacked[44] = 0x0A, expectPacked[48] = 0x0B, expectPacked[52] = 0x0C;
    expectPacked[56] = 0x0D;
    // A 16-bit field fills only the first two bytes of its cell, high byte first; offsets 62 and
    // 63 stay 0.
    expectPacked[60] = 0xBE, expectPacked[61] = 0xEF;
    EXPECT_EQ(packed, expectPacked) << "reserved21 has no cell; every unused cell byte is 0";

    std::array<std::uint8_t, 24> back;
    back.fill(0x77);
    r.unpackBigEndian(back.data(), packed.data());
    std::array<std::uint8_t, 24> expectBack = expectImage;
    expectBack[21] = 0x77;  // not unpacked: left as it was
    EXPECT_EQ(back, expectBack);

    // Loading and saving again must give back all 24 bytes, reserved21 included, which the packed
    // form drops.
    game::RestartState loaded;
    loaded.load(24, image.data());
    std::array<std::uint8_t, 24> again{};
    loaded.save(again.data());
    EXPECT_EQ(again, expectImage);
    // A short image changes only what it covers.
    game::RestartState part = sampleState();
    const std::uint8_t four[4] = {9, 9, 9, 9};
    // Four bytes reach exactly to the end of head; waitTimer starts at offset 4 and must keep its
    // sample value.
    part.load(4, four);
    EXPECT_EQ(part.head[2], 9);
    EXPECT_EQ(part.waitTimer, 0x11223344u);
}

TEST(RestartRecords, ThrowInRecordPacksItsFirstFourteenBytes)
{
    game::ThrowInRecord t;
    ASSERT_EQ(t.size(), 18u);
    ASSERT_EQ(t.packedSize(), 48u);
    // Byte i holds i + 1, so a value found in the packed form tells which byte it came from.
    for (int i = 0; i < 18; ++i)
        t.data[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i + 1);
    std::array<std::uint8_t, 18> image{};
    t.save(image.data());
    std::array<std::uint8_t, 48> packed;
    packed.fill(0x55);
    t.packBigEndian(packed.data(), image.data());
    std::array<std::uint8_t, 48> expect{};
    expect[0] = 1;
    expect[4] = 4, expect[5] = 3;  // data bytes 2-3, 0x0403, big-endian
    // Bytes 4 to 13 take one cell each from offset 8: byte 4, value 5, goes to offset 8 and byte
    // 13, value 14, to offset 44. With the two cells before them that makes 12 cells, or 48 bytes.
    // Byte 1 and bytes 14 to 17 have no cell.
    for (int i = 0; i < 10; ++i)
        expect[static_cast<std::size_t>(8 + 4 * i)] = static_cast<std::uint8_t>(5 + i);
    EXPECT_EQ(packed, expect);
    std::array<std::uint8_t, 18> back;
    back.fill(0xEE);
    t.unpackBigEndian(back.data(), packed.data());
    for (int i = 0; i < 18; ++i) {
        // Bytes without a cell must keep the 0xEE fill, a value no data byte holds here.
        const bool covered = i == 0 || (i >= 2 && i <= 13);
        EXPECT_EQ(back[static_cast<std::size_t>(i)], covered ? i + 1 : 0xEE) << i;
    }
}

TEST(RestartRecords, RestartTypeAndKindOfEveryStoppage)
{
    // For reason 3 the out value alone varies and picks the restart. For reason 4 the area is
    // compared with the direction: the fouler's own area is the one whose sign is opposite to dir,
    // as in dir 1 with area -1, or dir -1 with area 1.
    struct Case {
        std::uint8_t reason, out, foulClass;
        std::int32_t dir, area;
        std::uint8_t type, kind;
    } cases[] = {
        {0, 0, 0, 1, 0, 0, 7},   {1, 0, 0, 1, 0, 0, 7},   {2, 7, 0, 1, 0, 0, 7},   {3, 1, 0, 1, 0, 1, 2},
        {3, 2, 0, 1, 0, 1, 2},   {3, 3, 0, 1, 0, 2, 6},   {3, 4, 0, 1, 0, 2, 6},   {3, 5, 0, 1, 0, 3, 3},
        {3, 6, 0, 1, 0, 3, 3},   {3, 0, 0, 1, 0, 0, 0},   {3, 7, 0, 1, 0, 0, 0},   {3, 8, 0, 1, 0, 0, 0},
        // A foul of class 0 or 1 in the fouler's own penalty area.
        {4, 0, 0, 1, -1, 5, 4},  {4, 0, 1, -1, 1, 5, 4},
        // ... in the area he attacks, or of class 2..4, or outside an area.
        {4, 0, 0, 1, 1, 4, 1},   {4, 0, 2, 1, -1, 4, 1},  {4, 0, 4, 1, -1, 4, 1},  {4, 0, 0, 1, 0, 4, 1},
        {5, 0, 0, 1, -1, 4, 5},
    };
    // Type and kind are checked apart because one does not give the other: type 0 appears with
    // kinds 7 and 0, type 4 with kinds 1 and 5.
    for (const Case& c : cases) {
        EXPECT_EQ(gameRestartTypeFor(c.reason, c.out, c.foulClass, c.dir, c.area), c.type)
            << int(c.reason) << " " << int(c.out) << " " << int(c.foulClass);
        EXPECT_EQ(gameRestartKindFor(c.reason, c.out, c.foulClass, c.dir, c.area), c.kind)
            << int(c.reason) << " " << int(c.out) << " " << int(c.foulClass);
    }
}

TEST(RestartRecords, EndOfPeriodValue)
{
    EXPECT_EQ(gameEndOfPeriodValue(0, 0, false, false, false), 3);
    EXPECT_EQ(gameEndOfPeriodValue(2, 0, false, false, false), 3);
    EXPECT_EQ(gameEndOfPeriodValue(1, 2, false, false, false), 8) << "a draw with no extra time or penalties";
    EXPECT_EQ(gameEndOfPeriodValue(1, 2, true, false, false), 3);
    EXPECT_EQ(gameEndOfPeriodValue(1, 2, false, true, false), 3);
    EXPECT_EQ(gameEndOfPeriodValue(1, 0, true, true, false), 8) << "a winner";
    // After period 1 either of the first two flags turns a draw into 3; after period 3 only the
    // second one does, and after period 4 neither.
    EXPECT_EQ(gameEndOfPeriodValue(3, 2, true, false, false), 8);
    EXPECT_EQ(gameEndOfPeriodValue(3, 2, false, true, false), 3);
    EXPECT_EQ(gameEndOfPeriodValue(4, 2, true, true, false), 8);
    EXPECT_EQ(gameEndOfPeriodValue(0, 2, true, true, true), 8) << "the match-over override";
}

TEST(RestartRecords, RecordConvertersKeepTheirLayout)
{
    std::uint8_t b31[31];
    // The largest value is 7 * 30 + 1 = 211, so all 31 fit a byte and none repeats.
    for (int i = 0; i < 31; ++i)
        b31[i] = static_cast<std::uint8_t>(7 * i + 1);
    std::uint32_t w31[31];
    gameRecord31ToWords(b31, w31);
    for (int i = 0; i < 31; ++i)
        EXPECT_EQ(w31[i], static_cast<std::uint32_t>(7 * i + 1)) << i;
    w31[5] = 0x1FF;
    std::uint8_t out31[31];
    gameWordsToRecord31(w31, out31);
    EXPECT_EQ(out31[5], 0xFF) << "cut to the low byte";
    EXPECT_EQ(out31[30], b31[30]);

    std::uint8_t b50[50];
    for (int i = 0; i < 50; ++i)
        b50[i] = static_cast<std::uint8_t>(i + 100);
    // The 50 bytes spread over 54 words because four words are skipped; the 0xDEAD fill shows
    // whether the converter writes into that gap.
    std::vector<std::uint32_t> w(54, 0xDEADu);
    gameRecord50ToWords(b50, w.data());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w[static_cast<std::size_t>(i)], static_cast<std::uint32_t>(100 + i));
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(w[static_cast<std::size_t>(i)], 0xDEADu) << "words 4..7 are left as they are";
    // Past the gap a byte's word index is its own index plus 4: byte 4 goes to word 8 and byte 49
    // to word 53.
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(w[static_cast<std::size_t>(8 + i)], static_cast<std::uint32_t>(104 + i));
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(w[static_cast<std::size_t>(33 + i)], static_cast<std::uint32_t>(129 + i));
    std::uint8_t out50[50] = {};
    // The way back has to skip the same gap, otherwise the fill in words 4 to 7 would end up in
    // the record.
    gameWordsToRecord50(w.data(), out50);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(out50[i], b50[i]) << i;
}

class KickOffOrder : public anmtest::CatalogueArchives {};

TEST_F(KickOffOrder, DescendingRoleWithTwentyNineAndThirtyLastAndTiesKept)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    sysActorMessage setUp;
    setUp.code = gameMsg::kSetUp;
    setUp.force = 1;
    zqNode::sendMessageEx(m, true, setUp.code, &setUp);
    match.frame();
    // The roles are written after the set-up message and a frame have run, so the set-up cannot
    // overwrite them. Player n gets roles[n - 1].
    const std::uint8_t roles[11] = {0, 5, 29, 7, 5, 30, 12, 7, 3, 29, 1};
    for (std::uint32_t n = 1; n <= 11; ++n) {
        game::Player* p = m->getPlayerRef(n);
        ASSERT_NE(p, nullptr);
        p->st.role = roles[n - 1];
    }
    std::uint8_t numbers[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    gameKickOffSortByRole(m, numbers);
    // Roles 12, 7, 7, 5, 5, 3, 1, 0 give players 7, 4, 8, 2, 5, 9, 11, 1. Roles 29 and 30 count as
    // equal at the end: players 3, 6 and 10 have 29, 30 and 29 and keep their starting order.
    const std::uint8_t expect[11] = {7, 4, 8, 2, 5, 9, 11, 1, 3, 6, 10};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(numbers[i], expect[i]) << i;
    match.end();
}

}  // namespace
