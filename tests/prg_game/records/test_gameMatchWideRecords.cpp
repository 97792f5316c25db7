// The retry records of the match-wide values: the byte layout of a field
// record (save image and packed cells), its tolerant load, and what the
// match start registers under 377, 378, 379 and 407.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameFieldRecord.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchSeed.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameMatchWideRecords.h"
#include "prg/game/player/plHelpers.h"
#include "prg_game/gameMatchFixture.h"

namespace {

struct Values {
    std::uint8_t b = 0x05;
    std::uint16_t h = 0x1234;
    std::uint32_t w = 0xA1B2C3D4u;
    float f = 1.0f;
    std::int16_t pair[2] = {-2, 7};
};

void name(gameFieldRecord& r, Values& v)
{
    r.add(v.b);
    r.add(v.h);
    r.add(v.w);
    r.add(v.f);
    r.add(v.pair);
}

// Save image: the values in the order named, little-endian, no gaps.
// Packed: one cell each, a byte first, a 16-bit value high byte first, a
// 32-bit value or float whole, big-endian.
TEST(GameFieldRecord, SavesInOrderWithoutGapsAndPacksOneCellAValue)
{
    Values v;
    gameFieldRecord r;
    name(r, v);
    ASSERT_EQ(r.size(), 15u);
    ASSERT_EQ(r.packedSize(), 24u);
    std::vector<std::uint8_t> image(15);
    r.save(image.data());
    EXPECT_EQ(image, (std::vector<std::uint8_t>{0x05, 0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1, 0x00, 0x00, 0x80, 0x3F,  //
                                                 0xFE, 0xFF, 0x07, 0x00}));
    std::vector<std::uint8_t> packed(24, 0xEE);
    r.packBigEndian(packed.data(), image.data());
    EXPECT_EQ(packed, (std::vector<std::uint8_t>{0x05, 0, 0, 0, 0x12, 0x34, 0, 0, 0xA1, 0xB2, 0xC3, 0xD4,  //
                                                  0x3F, 0x80, 0, 0, 0xFF, 0xFE, 0, 0, 0x00, 0x07, 0, 0}));
    std::vector<std::uint8_t> back(15, 0);
    r.unpackBigEndian(back.data(), packed.data());
    EXPECT_EQ(back, image);
}

// A shorter image changes only the values it covers; a longer one is cut;
// a whole image brings every value back.
TEST(GameFieldRecord, LoadsTolerantly)
{
    Values v;
    gameFieldRecord r;
    name(r, v);
    const std::uint8_t three[3] = {0x09, 0x78, 0x56};
    r.load(3, three);
    EXPECT_EQ(v.b, 0x09);
    EXPECT_EQ(v.h, 0x5678);
    EXPECT_EQ(v.w, 0xA1B2C3D4u);
    EXPECT_EQ(v.f, 1.0f);

    std::vector<std::uint8_t> longer = {0x01, 0x02, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0,
                                        0x03, 0x00, 0xFF, 0xFF, 0xAA, 0xBB};
    r.load(static_cast<std::uint32_t>(longer.size()), longer.data());
    EXPECT_EQ(v.b, 0x01);
    EXPECT_EQ(v.h, 0x0002);
    EXPECT_EQ(v.w, 4u);
    EXPECT_EQ(v.f, -2.0f);
    EXPECT_EQ(v.pair[0], 3);
    EXPECT_EQ(v.pair[1], -1);
}

// A value held elsewhere: read when saved, given back when loaded, a whole
// 32-bit cell when packed; a shorter image gives back what it reads now.
std::uint32_t gHeld = 0;
std::vector<std::uint32_t> gGiven;
std::uint32_t readHeld() { return gHeld; }
void giveHeld(std::uint32_t v) { gGiven.push_back(v); }

TEST(GameFieldRecord, AValueHeldElsewhereIsReadAndGivenBack)
{
    std::uint8_t b = 0x05;
    gameFieldRecord r;
    r.add(b);
    r.add(readHeld, giveHeld);
    ASSERT_EQ(r.size(), 5u);
    ASSERT_EQ(r.packedSize(), 8u);
    gHeld = 0x11223344u;
    std::vector<std::uint8_t> image(5);
    r.save(image.data());
    EXPECT_EQ(image, (std::vector<std::uint8_t>{0x05, 0x44, 0x33, 0x22, 0x11}));
    std::vector<std::uint8_t> packed(8);
    r.packBigEndian(packed.data(), image.data());
    EXPECT_EQ(packed, (std::vector<std::uint8_t>{0x05, 0, 0, 0, 0x11, 0x22, 0x33, 0x44}));

    gGiven.clear();
    const std::uint8_t whole[5] = {0x07, 0xDD, 0x00, 0x00, 0x00};
    r.load(5, whole);
    EXPECT_EQ(b, 0x07);
    EXPECT_EQ(gGiven, (std::vector<std::uint32_t>{221}));
    gGiven.clear();
    const std::uint8_t one[1] = {0x09};
    r.load(1, one);
    EXPECT_EQ(b, 0x09);
    EXPECT_EQ(gGiven, (std::vector<std::uint32_t>{0x11223344u}));
}

class MatchWideRecords : public gametest::StartedMatch {};

// The match start fills 377 with the throw-in record (18 bytes, packed 48)
// and 378, 379 and 407 with the restart, play and AI values. The play
// record opens with the 22 ball target entries of 34 bytes (11 cells) each,
// so the match frame counter stands at byte 748 and in packed cell 242; the
// restart record's first restart word follows four bytes at byte 4, cell 4.
TEST_F(MatchWideRecords, TheMatchStartRegistersThemWhereTheValuesStand)
{
    game::Manager* m = s.match.manager;
    ASSERT_NE(m->retryLink, nullptr);
    for (gameRetryRecorder* rec : m->retryLink->recorders) {
        EXPECT_EQ(rec->slots[377], &ms->restart.throwIn);
        EXPECT_EQ(rec->slots[378], &gameRestartValuesRecord());
        EXPECT_EQ(rec->slots[379], &gamePlayValuesRecord());
        EXPECT_EQ(rec->slots[407], &gameAiValuesRecord());
    }
    EXPECT_EQ(ms->restart.throwIn.size(), 18u);
    EXPECT_EQ(ms->restart.throwIn.packedSize(), 48u);

    plShared().frameCounter = 0x01020304;
    gameFieldRecord& play = gamePlayValuesRecord();
    std::vector<std::uint8_t> image(play.size());
    play.save(image.data());
    EXPECT_EQ((std::vector<std::uint8_t>(image.begin() + 748, image.begin() + 752)),
              (std::vector<std::uint8_t>{0x04, 0x03, 0x02, 0x01}));
    std::vector<std::uint8_t> packed(play.packedSize());
    play.packBigEndian(packed.data(), image.data());
    EXPECT_EQ((std::vector<std::uint8_t>(packed.begin() + 968, packed.begin() + 972)),
              (std::vector<std::uint8_t>{0x01, 0x02, 0x03, 0x04}));

    ms->restartWords[0] = 0x0A0B0C0Du;
    gameFieldRecord& restart = gameRestartValuesRecord();
    std::vector<std::uint8_t> r(restart.size());
    restart.save(r.data());
    EXPECT_EQ((std::vector<std::uint8_t>(r.begin() + 4, r.begin() + 8)),
              (std::vector<std::uint8_t>{0x0D, 0x0C, 0x0B, 0x0A}));
}

// A frame taken with known values gives them back after they were
// overwritten: the frame counter, a restart word, the team AI's ball
// players, the AI event record and a throw-in byte.
TEST_F(MatchWideRecords, AFrameGivesTheValuesBack)
{
    game::Manager* m = s.match.manager;
    ASSERT_NE(m->cursors, nullptr);
    gameRetryRecorder* rec = m->retryLink->recorders[0];
    plShared().frameCounter = 4321;
    ms->restartWords[5] = 99;
    m->cursors->aiBallPairs[1][0] = 17;
    ms->aiEvents.kickCountdown = -3;
    ms->restart.throwIn.data[4] = 6;
    ASSERT_TRUE(gameRetryCapture(rec));
    const gameRetryFrame f = rec->queue.back();

    plShared().frameCounter = 1;
    ms->restartWords[5] = 0;
    m->cursors->aiBallPairs[1][0] = 255;
    ms->aiEvents.kickCountdown = 0;
    ms->restart.throwIn.data[4] = 0;
    ASSERT_TRUE(gameRetryRestore(rec, f));
    EXPECT_EQ(plShared().frameCounter, 4321);
    EXPECT_EQ(ms->restartWords[5], 99u);
    EXPECT_EQ(m->cursors->aiBallPairs[1][0], 17);
    EXPECT_EQ(ms->aiEvents.kickCountdown, -3);
    EXPECT_EQ(ms->restart.throwIn.data[4], 6);
}

// The C library draw's stand-in goes on from the frame's state: seeded with
// 1, its first draw is (1 * 1103515245 + 12345) >> 16 & 0x7FFF = 16838 and
// its second 5758; a frame taken after the seeding draws 16838 again after
// the put-back, however often it was drawn from in between.
TEST_F(MatchWideRecords, AFrameGivesTheCDrawBackItsState)
{
    gameRetryRecorder* rec = s.match.manager->retryLink->recorders[0];
    gameCrtSeed(1);
    ASSERT_TRUE(gameRetryCapture(rec));
    const gameRetryFrame f = rec->queue.back();
    EXPECT_EQ(gameCrtRand(), 16838);
    EXPECT_EQ(gameCrtRand(), 5758);
    ASSERT_TRUE(gameRetryRestore(rec, f));
    EXPECT_EQ(gameCrtRand(), 16838);
    EXPECT_EQ(gameCrtRand(), 5758);
}

}  // namespace
