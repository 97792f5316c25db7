// The controller records: logical inputs through the code map and the key
// configuration from scripted pads, the stick dead zone, the retry image.
#include <gtest/gtest.h>

#include <vector>

#include "prg/game/camera/gameControllerRecords.h"
#include "prg_system/test_sysPadFixture.h"

// Scripted pad input goes through the pad layer's frame and comes out as held, pressed and stick
// values, and the records are also copied to a 256-byte image and back. The records and the key
// configuration are globals that outlive a test. A stick axis is split over two bytes, one per
// direction: below a deflection of 0.15 both are 0, from there the size times 255 is stored
// without its fraction, and sizes past 1.0 stay at 255.
TEST(GameControllerRecords, StickAmounts)
{
    struct Case {
        float f;
        std::uint8_t neg, pos;
    } cases[] = {{0.14f, 0, 0},  {-0.14f, 0, 0}, {0.15f, 0, 38}, {-0.15f, 38, 0},
                 {1.0f, 0, 255}, {-1.0f, 255, 0}, {2.0f, 0, 255}, {-2.0f, 255, 0}, {0.0f, 0, 0}};
    for (const Case& c : cases) {
        // Starting from 7 proves that both outputs are written, even when the result is 0.
        std::uint8_t n = 7, p = 7;
        gameControllerStickAmount(c.f, &n, &p);
        EXPECT_EQ(n, c.neg) << c.f;
        EXPECT_EQ(p, c.pos) << c.f;
    }
    EXPECT_EQ(datmanCodeMap28[0], 9);
    EXPECT_EQ(datmanCodeMap28[26], 24);
}

class ControllerFill : public padtest::PadFixture {
protected:
    void TearDown() override
    {
        // The last steps of the test below change the global key configuration, so it is reset
        // before the pads go.
        gameControllerKeyConfigReset();
        PadFixture::TearDown();
    }
};

TEST_F(ControllerFill, ScriptedPadsBecomeRecords)
{
    const pf::InputGuid first = env.fake->addJoystick("Pad", 2, 12, 1);
    start();
    frame();
    env.fake->setButton(first, 2, true);
    // Half deflection is expected as 127, because 0.5 * 255 = 127.5 loses its fraction.
    env.fake->setAxis(first, 0, padtest::rawAxis(0.5f));
    frame();
    gameFillControllerRecords();
    // Code 2 is read by logical inputs 14, 18 and 21; the pad layer also
    // makes this button its accept (code 24, logical input 26).
    const std::uint32_t code2 = (1u << 14) | (1u << 18) | (1u << 21) | (1u << 26);
    EXPECT_EQ(gameControllerRecords[0].held, code2);
    EXPECT_EQ(gameControllerRecords[0].pressed, code2);
    EXPECT_EQ(gameControllerRecords[0].stick[1], 127) << "x positive side";
    EXPECT_EQ(gameControllerRecords[0].stick[0], 0);
    for (int n = 1; n < 4; ++n)
        EXPECT_EQ(gameControllerRecords[n].held, 0u) << "no pad " << n;
    frame();
    gameFillControllerRecords();
    EXPECT_EQ(gameControllerRecords[0].held, code2);
    EXPECT_EQ(gameControllerRecords[0].pressed, 0u) << "pressed only on the frame it went down";
    env.fake->setButton(first, 2, false);

    // One button on logical inputs 8 and 9: both bits.
    gameControllerKeyConfig[0][1] = 8;
    env.fake->setButton(first, 4, true);  // code 4: logical input 8
    frame();
    gameFillControllerRecords();
    EXPECT_EQ(gameControllerRecords[0].held & 0x300u, 0x300u);

    // Locked input reads nothing.
    sysPadSetInputSuspended(true);
    // No frame runs in between, so button and axis are still active and the zeros come from the
    // lock alone.
    gameFillControllerRecords();
    EXPECT_EQ(gameControllerRecords[0].held, 0u);
    EXPECT_EQ(gameControllerRecords[0].stick[1], 0);
    sysPadSetInputSuspended(false);
}

TEST(GameControllerRecords, SnapshotRoundTrip)
{
    gameControllerSnapshot snap;
    // Two stick blocks of 32 bytes, then four records and four kept records of 24 bytes each: 64 +
    // 96 + 96 = 256.
    ASSERT_EQ(snap.size(), 256u);
    for (int i = 0; i < 32; ++i) {
        gameControllerStickBlocks[0][i] = static_cast<std::uint8_t>(i);
        gameControllerStickBlocks[1][i] = static_cast<std::uint8_t>(100 + i);
    }
    gameControllerRecords[2].held = 0x11223344u;
    gameControllerRecords[2].stick[7] = 9;
    gameControllerRecordsKept[3].third = 0xA0B0C0D0u;
    std::vector<std::uint8_t> a(256), packed(256), b(256);
    snap.save(a.data());
    EXPECT_EQ(a[31], 31);
    EXPECT_EQ(a[63], 131);
    EXPECT_EQ(a[64 + 48], 0x44) << "record 2 held, little-endian";
    EXPECT_EQ(a[64 + 48 + 23], 9);
    EXPECT_EQ(a[160 + 72 + 12], 0xD0);
    snap.packBigEndian(packed.data(), a.data());
    EXPECT_EQ(packed[64 + 48], 0x11);
    snap.unpackBigEndian(b.data(), packed.data());
    EXPECT_EQ(a, b);
    // Cleared first, so the values checked below can only come from the image.
    gameControllerRecords[2] = {};
    gameControllerRecordsKept[3] = {};
    snap.load(256, a.data());
    EXPECT_EQ(gameControllerRecords[2].held, 0x11223344u);
    EXPECT_EQ(gameControllerRecordsKept[3].third, 0xA0B0C0D0u);
    for (auto& r : gameControllerRecords)
        r = {};
    for (auto& r : gameControllerRecordsKept)
        r = {};
}
