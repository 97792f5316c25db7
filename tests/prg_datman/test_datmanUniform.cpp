// Uniform records: the 5:5:5 colour words, the record copy, the kit colours
// of a team with their fall-back to the team list, the stored sets, and the
// kit choice and shirt colours of the two match sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "prg/datman/core/datmanCore.h"
#include "prg/datman/datmanBytes.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/team/datmanTeam.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/datman/uniform/datmanKitColour.h"
#include "prg/datman/uniform/datmanUniform.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFF, kBlack = 0x8000, kRed = 0x801F, kBlue = 0xFC00, kYellow = 0x83FF,
                        kGreen = 0x83E0;

// A record that carries its own colours.
void ownColours(std::uint8_t* rec, std::uint32_t shirt, std::uint32_t second, std::uint32_t shorts,
                std::uint32_t socks, int design = 0, bool defined = true)
{
    datmanUniformReset(rec);
    datmanUniformSetColour(rec, 0, shirt);
    datmanUniformSetColour(rec, 3, second);
    datmanUniformSetColour(rec, 5, shorts);
    datmanUniformSetColour(rec, 9, socks);
    rec[kDatmanUniDesign] = std::uint8_t(design);
    rec[kDatmanUniOwnColours] = 1;
    datmanPut16(rec + kDatmanUniField, defined ? 0x8000 : 0);
}

// A set whose records 1 (home) and 3 (away) are plain kits and whose
// records 0 and 2 carry the given shirt colours.
void kitSet(std::uint8_t* set, std::uint32_t home, std::uint32_t away, std::uint32_t other0 = kBlack,
            std::uint32_t other2 = kBlack)
{
    ownColours(set + 1 * kDatmanUniformSize, home, home, home, home);
    ownColours(set + 3 * kDatmanUniformSize, away, away, away, away);
    ownColours(set + 0 * kDatmanUniformSize, other0, other0, other0, other0);
    ownColours(set + 2 * kDatmanUniformSize, other2, other2, other2, other2);
}

// Core, loaded team list and match setup, without any file.
class UniformTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core = std::make_unique<datmanCore>();
        datmanCoreSet(core.get());
        datmanTeamListReset(&list);
        list.highestId = kDatmanTeamRows;
        datmanTeamListSet(&list);
        info = datmanTeamInfoCreate();
        ASSERT_NE(info, nullptr);
        datmanTeamInfoSet(info);
    }
    void TearDown() override
    {
        datmanTeamInfoSet(nullptr);
        datmanTeamInfoDestroy(info);
        datmanTeamListSet(nullptr);
        datmanCoreSet(nullptr);
    }
    void teamListColours(int team, std::uint32_t c1, std::uint32_t c2, std::uint32_t c3)
    {
        datmanPut32(list.entries[team] + 12, c1);
        datmanPut32(list.entries[team] + 16, c2);
        datmanPut32(list.entries[team] + 20, c3);
    }
    void side(int s, int given, int source)
    {
        info->sides[s]->givenTeamId = std::int16_t(given);
        info->sides[s]->sourceTeamId = std::int16_t(source);
    }

    std::unique_ptr<datmanCore> core;
    datmanTeamList list;
    datmanTeamInfo* info = nullptr;
};

std::uint32_t kit(void (*fn)(int, std::uint32_t*), int team, std::uint32_t start = 0xABCD0000)
{
    std::uint32_t w = start;
    fn(team, &w);
    return w;
}

}  // namespace

TEST(datmanColour555, StoreCopyAndRead)
{
    std::uint32_t w = 0x12340000;
    zqColor555Store(0x00FF8040, &w);
    EXPECT_EQ(w, 0x1234221Fu);
    zqColor555Store(0x01000000, &w);
    EXPECT_EQ(w, 0x12348000u);  // any alpha is opaque
    zqColor555Store(0xFF070707, &w);
    EXPECT_EQ(w, 0x12348000u);  // channels below 8 vanish

    EXPECT_EQ(zqColor555Argb(0xABCD801F), 0xFFF80000u);
    EXPECT_EQ(zqColor555Argb(0x7C00), 0x000000F8u);
    // A copy through the 0xAARRGGBB form gives back all 16 low bits.
    for (std::uint32_t v = 0; v < 0x10000; ++v) {
        std::uint32_t d = 0x55AA0000;
        zqColor555Copy(0xFFFF0000 | v, &d);
        ASSERT_EQ(d, 0x55AA0000u | v);
    }
    std::uint8_t rgb[3];
    datmanColour555Rgb(0x221F, rgb);
    EXPECT_EQ(rgb[0], 248);
    EXPECT_EQ(rgb[1], 128);
    EXPECT_EQ(rgb[2], 64);
    zqColor555Store(0, nullptr);  // no word: nothing
}

TEST(datmanUniformRecord, CopyKeepsBytesSixSevenAndHighHalves)
{
    std::uint8_t src[kDatmanUniformSize], dst[kDatmanUniformSize];
    for (int i = 0; i < kDatmanUniformSize; ++i) {
        src[i] = std::uint8_t(i + 1);
        dst[i] = std::uint8_t(200 - i);
    }
    std::uint8_t expected[kDatmanUniformSize];
    std::memcpy(expected, src, sizeof src);
    expected[6] = dst[6];
    expected[7] = dst[7];
    for (int c = 0; c < kDatmanUniformColours; ++c) {
        expected[kDatmanUniColours + 4 * c + 2] = dst[kDatmanUniColours + 4 * c + 2];
        expected[kDatmanUniColours + 4 * c + 3] = dst[kDatmanUniColours + 4 * c + 3];
    }
    datmanUniformCopy(dst, src);
    EXPECT_EQ(0, std::memcmp(dst, expected, sizeof dst));

    // Construction clears only the colour bits; the reset writes its values.
    datmanUniformConstruct(dst);
    EXPECT_EQ(datmanUniformColour(dst, 4), std::uint32_t(expected[26] << 16 | expected[27] << 24));
    EXPECT_EQ(dst[6], expected[6]);
    datmanUniformReset(dst);
    EXPECT_EQ(datmanUniformColour(dst, 22) & 0xFFFF, 0x8000u);
    EXPECT_FALSE(datmanUniformIsDefined(dst));
    EXPECT_EQ(datmanUniformColourAt(dst, 23), nullptr);
    EXPECT_EQ(datmanUniformColour(dst, -1), 0u);

    // The shirt's second colour: word 0 for a defined plain design.
    const int plain[] = {0, 4, 5, 6, 9, 10, 11};
    for (int d = 0; d < 16; ++d) {
        ownColours(dst, kRed, kBlue, kWhite, kWhite, d);
        const bool isPlain = std::find(std::begin(plain), std::end(plain), d) != std::end(plain);
        EXPECT_EQ(datmanUniformSecondColourIndex(dst), isPlain ? 0 : 3) << d;
        ownColours(dst, kRed, kBlue, kWhite, kWhite, d, false);
        EXPECT_EQ(datmanUniformSecondColourIndex(dst), 3) << d;
    }
}

TEST_F(UniformTest, KitColoursFromTheRecordOrTheTeamList)
{
    teamListColours(7, 0x00001111, 0x00002222, 0x00003333);
    std::uint8_t* set = core->uniformSet(7);

    // Record 1 undefined: the team list.
    EXPECT_EQ(kit(datmanKitColour1, 7), 0xABCD1111u);
    EXPECT_EQ(kit(datmanKitColour2, 7), 0xABCD2222u);
    EXPECT_EQ(kit(datmanKitColour3, 7), 0xABCD3333u);

    // Defined but not its own colours: still the team list.
    ownColours(set + kDatmanUniformSize, kRed, kBlue, kGreen, kYellow, 1);
    set[kDatmanUniformSize + kDatmanUniOwnColours] = 0;
    EXPECT_EQ(kit(datmanKitColour1, 7), 0xABCD1111u);

    // Its own colours: words 0, 3 (patterned design) and 5.
    set[kDatmanUniformSize + kDatmanUniOwnColours] = 1;
    datmanUniformSetColour(set + kDatmanUniformSize, 0, 0x7777801F);  // other data above the colour
    EXPECT_EQ(kit(datmanKitColour1, 7), 0xABCD801Fu);
    EXPECT_EQ(kit(datmanKitColour2, 7), 0xABCD0000u | kBlue);
    EXPECT_EQ(kit(datmanKitColour3, 7), 0xABCD0000u | kGreen);
    set[kDatmanUniformSize + kDatmanUniDesign] = 10;  // plain: the shirt colour again
    EXPECT_EQ(kit(datmanKitColour2, 7), 0xABCD801Fu);
    // Kit colours 1 and 2 equal: the second kit colour is the third.
    EXPECT_EQ(kit(datmanSecondKitColour, 7), 0xABCD0000u | kGreen);
    set[kDatmanUniformSize + kDatmanUniDesign] = 1;
    EXPECT_EQ(kit(datmanSecondKitColour, 7), 0xABCD0000u | kBlue);

    // Teams without a set read the team list; ids beyond it row 191.
    teamListColours(250, 0x8421, 0x8422, 0x8423);
    teamListColours(191, 0x9001, 0x9002, 0x9003);
    EXPECT_EQ(kit(datmanKitColour1, 250, 0), 0x8421u);
    EXPECT_EQ(kit(datmanKitColour3, 65535, 0), 0x9003u);
    EXPECT_EQ(kit(datmanKitColour2, -1, 0), 0x9002u);
}

TEST_F(UniformTest, ReservedIdsReadTheSideSet)
{
    side(0, kDatmanSide0Id, 12);
    ownColours(info->sides[0]->uniforms[1], kYellow, kYellow, kBlack, kBlack);
    ownColours(core->uniformSet(12) + kDatmanUniformSize, kRed, kRed, kRed, kRed);
    // Team 12 is the source of side 0 set up as 298: it counts as 298.
    EXPECT_EQ(kit(datmanKitColour1, 12, 0), kYellow);
    EXPECT_EQ(kit(datmanKitColour1, kDatmanSide0Id, 0), kYellow);
    // Set up by its own id, the team reads its own set again.
    side(0, 12, 12);
    EXPECT_EQ(kit(datmanKitColour1, 12, 0), kRed);
    EXPECT_EQ(kit(datmanKitColour1, kDatmanSide0Id, 0), kYellow);
}

TEST_F(UniformTest, StoreSetByTeamId)
{
    std::uint8_t edited[kDatmanUniformSetSize];
    kitSet(edited, kRed, kBlue);
    datmanUniformStoreSet(edited, kDatmanSide1Id);
    datmanUniformStoreSet(edited, 271);
    datmanUniformStoreSet(edited, 218);
    EXPECT_EQ(datmanUniformColour(info->sides[1]->uniforms[3], 0) & 0xFFFF, kBlue);
    EXPECT_EQ(datmanUniformColour(core->uniformSet(271) + 3 * kDatmanUniformSize, 0) & 0xFFFF, kBlue);
    EXPECT_EQ(datmanUniformColour(core->uniformSet(218) + 1 * kDatmanUniformSize, 0) & 0xFFFF, kRed);
    EXPECT_EQ(datmanUniformSetOf(219), nullptr);
    EXPECT_EQ(datmanUniformSetOf(287), nullptr);
    datmanUniformStoreSet(edited, 219);  // no set: nothing
    datmanUniformStoreSet(nullptr, 5);
    EXPECT_EQ(datmanUniformColour(core->uniformSet(5) + kDatmanUniformSize, 0) & 0xFFFF, 0x8000u);

    // The built-in set is defined and carries its own colours.
    const std::uint8_t* def = datmanUniformDefaultSet();
    for (int r = 0; r < 4; ++r) {
        EXPECT_TRUE(datmanUniformIsDefined(def + r * kDatmanUniformSize));
        EXPECT_EQ(def[r * kDatmanUniformSize + kDatmanUniOwnColours], 1);
    }
    EXPECT_NE(datmanUniformColour(def + kDatmanUniformSize, 0) & 0xFFFF,
              datmanUniformColour(def + 3 * kDatmanUniformSize, 0) & 0xFFFF);
}

TEST_F(UniformTest, SideKitChoiceAvoidsTheClash)
{
    // Both teams play in white at home; team 20 changes to blue.
    kitSet(core->uniformSet(10), kWhite, kRed);
    kitSet(core->uniformSet(20), kWhite, kBlue);
    side(0, 10, 10);
    side(1, 20, 20);
    info->sides[0]->kitChoice = 0xC0;  // bits 6 and 7 are not the choice's
    info->sides[1]->kitChoice = 0x07;
    std::uint8_t block[kDatmanConditionSize] = {};
    const int referee = datmanSideKitChoice(info, block);
    EXPECT_EQ(info->sides[0]->kitChoice & 0x07, 0);
    EXPECT_EQ(info->sides[1]->kitChoice & 0x07, 0x07);
    EXPECT_EQ(info->sides[0]->kitChoice & 0xC0, 0xC0);
    EXPECT_EQ(block[kDatmanCondRefereeKit], referee);
    EXPECT_LT(referee, 4);
    // The referee's kit stands apart from what both sides wear.
    const std::uint32_t candidates[4] = {0x8000, 0x83FF, 0x801F, 0x83E0};
    const kitLab ref = kitRgbToLab(kitRgbFrom555(candidates[referee]));
    for (std::uint32_t worn : {kWhite, kBlue}) {
        const kitLab team = kitRgbToLab(kitRgbFrom555(worn));
        EXPECT_GE(kitOutfitDifference(kitOutfit{{ref, ref, ref, ref}}, kitOutfit{{team, team, team, team}}), 20.0);
    }

    // Shirt colours: white against blue, palette colours.
    const std::uint8_t* c0 = info->sides[0]->shirtColour;
    const std::uint8_t* c1 = info->sides[1]->shirtColour;
    EXPECT_EQ(c0[0], 255);
    EXPECT_EQ(c0[1], 255);
    EXPECT_EQ(c0[2], 255);
    EXPECT_GT(c1[2], c1[0]);

    // Teams 64 to 210 on both sides raise the referee's kit by 4.
    kitSet(core->uniformSet(64), kWhite, kRed);
    kitSet(core->uniformSet(210), kWhite, kBlue);
    side(0, 64, 64);
    side(1, 210, 210);
    EXPECT_EQ(datmanSideKitChoice(info, block), referee + 4);
    EXPECT_EQ(block[kDatmanCondRefereeKit], referee + 4);
    side(1, 211, 211);
    kitSet(core->uniformSet(211), kWhite, kBlue);
    EXPECT_EQ(datmanSideKitChoice(info, nullptr), referee);
}

TEST_F(UniformTest, SideKitChoiceSameTeamNoTeamAndNoClash)
{
    kitSet(core->uniformSet(3), kRed, kWhite);
    kitSet(core->uniformSet(4), kBlue, kYellow);

    // Distinct home kits: both stay at home.
    side(0, 3, 3);
    side(1, 4, 4);
    info->sides[0]->kitChoice = 0x3F;
    info->sides[1]->kitChoice = 0x3F;
    datmanSideKitChoice(info, nullptr);
    EXPECT_EQ(info->sides[0]->kitChoice & 0x07, 0);
    EXPECT_EQ(info->sides[1]->kitChoice & 0x07, 0);

    // The same team on both sides: side 1 takes side 0's choice.
    side(1, 3, 3);
    info->sides[0]->kitChoice = 0x2D;
    info->sides[1]->kitChoice = 0x80;
    datmanSideKitChoice(info, nullptr);
    EXPECT_EQ(info->sides[1]->kitChoice, 0xAD);

    // No team on a side: every choice bit clear.
    side(1, -1, -1);
    info->sides[0]->kitChoice = 0xFF;
    datmanSideKitChoice(info, nullptr);
    EXPECT_EQ(info->sides[0]->kitChoice, 0xC0);

    // A side without a set of its own wears the built-in one; without side
    // records nothing happens.
    side(0, 250, 250);
    side(1, 4, 4);
    datmanSideKitChoice(info, nullptr);
    datmanTeamInfo empty{};
    EXPECT_EQ(datmanSideKitChoice(&empty, nullptr), 0);
    EXPECT_EQ(datmanSideKitChoice(nullptr, nullptr), 0);
}

TEST_F(UniformTest, SideShirtColoursFollowTheChoiceAndAvoidTheClash)
{
    // Side 0 in its away kit (white), side 1 at home in light grey: the grey
    // side is moved off white to blue.
    kitSet(core->uniformSet(30), kRed, kWhite);
    kitSet(core->uniformSet(31), 0xDEF7 /* 184,184,184 */, kBlack);
    side(0, 30, 30);
    side(1, 31, 31);
    info->sides[0]->kitChoice = 0x01;
    info->sides[1]->kitChoice = 0x00;
    datmanSideShirtColours(info);
    const kitRgb blue = kitPaletteColour(16);
    EXPECT_EQ(info->sides[0]->shirtColour[0], 255);
    EXPECT_EQ(info->sides[1]->shirtColour[0], blue.r);
    EXPECT_EQ(info->sides[1]->shirtColour[1], blue.g);
    EXPECT_EQ(info->sides[1]->shirtColour[2], blue.b);
}
