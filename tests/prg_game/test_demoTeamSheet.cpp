// The team sheet: its defaults at their offsets, the fill from a team's
// player records, and names read as bounded fields.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "prg/demo/demoTeamSheet.h"

namespace {

// Puts the value together byte by byte, lowest byte first, so the result does not depend on the
// host's byte order or on alignment. The top byte is cast before its shift because a byte of 128
// or more, moved up 24 bits as a plain int, would not fit in the sign-free part.
std::uint32_t le32(const std::uint8_t* p, std::uint32_t at)
{
    return p[at] | (p[at + 1] << 8) | (p[at + 2] << 16) | (std::uint32_t(p[at + 3]) << 24);
}
std::uint16_t le16(const std::uint8_t* p, std::uint32_t at) { return std::uint16_t(p[at] | (p[at + 1] << 8)); }

TEST(DemoTeamSheet, AFreshSheetHoldsItsDefaultsAtTheirOffsets)
{
    auto s = std::make_unique<demoTeamSheet>();
    demoTeamSheetResetAll(s.get());
    // Checks go through the flat byte image, so they pin fixed offsets and not the compiler's
    // layout of the struct.
    std::uint8_t img[kSheetImageBytes];
    demoTeamSheetImage(*s, img);
    EXPECT_EQ(le16(img, 0), 0);
    EXPECT_EQ(img[2], 23);
    for (std::uint32_t i = 0; i < 32; ++i) {
        SCOPED_TRACE(i);
        // Per-player values lie in columns, not records: each block holds 32 neighbouring bytes,
        // so player 3's condition is at 70 and his availability at 166.
        EXPECT_EQ(img[67 + i], 100);   // condition
        EXPECT_EQ(img[163 + i], 1);    // available
        EXPECT_EQ(img[323 + i], 0);    // absent
        EXPECT_EQ(img[1684 + i], 1);   // in play
        EXPECT_EQ(le32(img, 1544 + 4 * i), 0xFFFFFFFFu);  // display name "test"
        for (std::uint32_t c = 0; c < 32; ++c)
            EXPECT_EQ(img[518 + 32 * i + c], 'F');
        // The default name fills all 32 bytes with no terminator, so the reader has to stop at the
        // field's end by itself.
        EXPECT_EQ(demoTeamSheetName(*s, i), std::string(32, 'F'));
        EXPECT_EQ(demoTeamSheetDisplayName(*s, i), "test");
    }
    EXPECT_EQ(img[516], 3);
    EXPECT_EQ(img[517], 3);
    EXPECT_EQ(img[1678], 32);
    EXPECT_EQ(img[1679], 5);
    EXPECT_EQ(img[1680], 255);
    EXPECT_EQ(img[1683], 7);
    for (std::uint8_t k = 0; k < 11; ++k)
        EXPECT_EQ(img[1716 + k], k);
    // 257 is 0x0101, so both bytes are 1.
    EXPECT_EQ(le16(img, 1801), 257);
    EXPECT_EQ(img[1803], 1);
    EXPECT_EQ(le16(img, 1804), 0xFFFF);
    EXPECT_EQ(img[1807], 255);
}

TEST(DemoTeamSheet, BuiltFromTheTeamsRecords)
{
    auto team = std::make_unique<demoSheetTeam>();
    team->teamId = 417;
    team->formation[0] = 9;
    team->formation[427] = 7;
    for (std::uint32_t i = 0; i < 32; ++i) {
        demoSheetPlayer& p = team->players[i];
        // These give 1500 of 2000, or 75 percent, and 500 of 2000, or 25 percent.
        p.conditionMax = 2000;
        p.condition = 1500;
        p.second = 500;
        std::snprintf(p.name, sizeof p.name, "Player %u", i);
    }
    // A maximum of 0: condition 100, second 0. A maximum below 100 still
    // gives a percentage; above the maximum is cut to 100.
    team->players[1].conditionMax = 0;
    team->players[2].conditionMax = 40;
    team->players[2].condition = 10;
    // 90 of 40 would be 225 percent, the case that is cut to 100.
    team->players[2].second = 90;
    team->players[3].absent = true;
    team->players[4].absent = true;
    team->players[5].valueE = 6;
    team->players[5].marker = 1;
    // A name that fills its field to the last byte.
    std::memset(team->players[6].name, 'Q', sizeof team->players[6].name);
    // Only the entry at index 3 is followed below: its 61 is expected at image byte 2.
    const std::uint8_t settings[6] = {0, 0, 0, 61, 4, 5};

    auto s = std::make_unique<demoTeamSheet>();
    demoTeamSheetBuild(s.get(), *team, settings);
    std::uint8_t img[kSheetImageBytes];
    demoTeamSheetImage(*s, img);
    // 417 does not fit in one byte (0x01A1), so this proves the high byte too.
    EXPECT_EQ(le16(img, 0), 417);
    EXPECT_EQ(le16(img, 1676), 417);
    EXPECT_EQ(img[2], 61);
    EXPECT_EQ(img[67 + 0], 75);
    EXPECT_EQ(img[99 + 0], 25);
    EXPECT_EQ(img[67 + 1], 100);
    EXPECT_EQ(img[99 + 1], 0);
    EXPECT_EQ(img[67 + 2], 25);
    EXPECT_EQ(img[99 + 2], 100);
    EXPECT_EQ(img[163 + 3], 0);
    EXPECT_EQ(img[323 + 3], 1);
    EXPECT_EQ(img[1684 + 3], 0);
    // Two of the 32 players were marked absent.
    EXPECT_EQ(img[1678], 30);
    EXPECT_EQ(img[259 + 5], 7);
    EXPECT_EQ(img[1812], 9);
    EXPECT_EQ(img[1812 + 427], 7);
    EXPECT_EQ(demoTeamSheetName(*s, 0), "Player 0");
    EXPECT_EQ(demoTeamSheetDisplayName(*s, 31), "Player 31");
    // Name fields sit 32 bytes apart in the image, so a read without a bound would run on into the
    // name of player 7.
    EXPECT_EQ(demoTeamSheetName(*s, 6), std::string(32, 'Q'));
    EXPECT_EQ(demoTeamSheetDisplayName(*s, 6), std::string(32, 'Q'));
    EXPECT_EQ(le32(img, 1544 + 4 * 6), 6u);
    // Outside the 32 entries there is nothing.
    EXPECT_TRUE(demoTeamSheetName(*s, 32).empty());
    // Without a settings record setting a is 255.
    demoTeamSheetBuild(s.get(), *team, nullptr);
    EXPECT_EQ(s->settingA, 255);
}

}  // namespace
