// Position codes, formation layouts, names, placement and normalisation,
// squads, set-piece takers and captains.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "prg/datman/datmanBytes.h"
#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/player/datmanPlayer.h"

namespace {

void layoutWith(std::uint8_t* layout, const std::vector<int>& codes)
{
    datmanSetDefaultFormation(layout);
    for (int i = 0; i < 11; ++i)
        layout[kDatmanLayoutCodes + i] = std::uint8_t(codes[i]);
}

std::string nameOf(const std::vector<int>& codes, bool* four = nullptr)
{
    std::uint8_t layout[kDatmanFormationLayoutSize];
    layoutWith(layout, codes);
    char text[32];
    const bool f = datmanFormationName(layout, text, sizeof text);
    if (four)
        *four = f;
    return text;
}

}  // namespace

TEST(datmanFormation, PositionTables)
{
    EXPECT_EQ(datmanPositionGroup(0), 0);
    EXPECT_EQ(datmanPositionRole(0), 0);
    EXPECT_EQ(datmanPositionGroup(9), 4);
    EXPECT_EQ(datmanPositionRole(9), 5);
    EXPECT_EQ(datmanPositionGroup(23), 8);
    EXPECT_EQ(datmanPositionRole(23), 11);
    EXPECT_EQ(datmanPositionGroup(40), 12);
    EXPECT_EQ(datmanPositionRole(40), 16);
    for (int code : {41, 100, 255, -1}) {
        EXPECT_EQ(datmanPositionGroup(code), 0);
        EXPECT_EQ(datmanPositionRole(code), 0);
    }
    std::uint8_t x = 7, y = 7;
    EXPECT_TRUE(datmanPositionSpot(30, &x, &y));
    EXPECT_EQ(x, 43);
    EXPECT_EQ(y, 72);
    EXPECT_FALSE(datmanPositionSpot(41, &x, &y));
}

TEST(datmanFormation, Names)
{
    bool four = false;
    EXPECT_EQ(nameOf({0, 7, 3, 1, 14, 10, 16, 15, 26, 40, 36}, &four), "3-4-1-2");
    EXPECT_TRUE(four);
    EXPECT_EQ(nameOf({0, 8, 1, 7, 9, 15, 17, 21, 16, 36, 40}, &four), "4-4-2");
    EXPECT_FALSE(four);
    // A zero count moves to the end: no defenders.
    EXPECT_EQ(nameOf({0, 0, 0, 0, 15, 17, 21, 16, 26, 36, 40}), "4-1-2");
    // The default layout.
    std::uint8_t layout[kDatmanFormationLayoutSize];
    datmanSetDefaultFormation(layout);
    char text[16];
    datmanFormationName(layout, text, sizeof text);
    EXPECT_STREQ(text, "3-4-1-2");
    EXPECT_EQ(layout[kDatmanLayoutSpots], 10);
    EXPECT_EQ(layout[kDatmanLayoutSpots + 19], 38);
    EXPECT_EQ(layout[kDatmanLayoutRowA + 3], 0);
    EXPECT_EQ(layout[kDatmanLayoutRowB + 10], 1);
}

TEST(datmanFormation, CountGroupsAndPlace)
{
    std::uint8_t layout[kDatmanFormationLayoutSize];
    layoutWith(layout, {0, 8, 1, 7, 9, 15, 17, 21, 16, 36, 40});
    std::uint8_t s[kDatmanFormationSummarySize];
    datmanCountGroups(s, layout);
    EXPECT_EQ(s[6 + 0], 1);
    EXPECT_EQ(s[6 + 3], 2);
    EXPECT_EQ(s[6 + 4], 2);
    EXPECT_EQ(s[6 + 12], 2);
    EXPECT_EQ(s[0], 7);    // last group-3 code
    EXPECT_EQ(s[1], 16);
    EXPECT_EQ(s[2], 23);   // no group 8: default
    EXPECT_EQ(s[5], 40);

    struct Case {
        int slot, x, y;
    };
    const Case cases[] = {
        {2, 9, 41},   // code 1 with two centre backs
        {3, 9, 63},   // code 7
        {6, 22, 43},  // code 17: four midfielders but only two central
        {9, 43, 38},  // code 36: no change
        {1, 12, 17},  // code 8 with two in group 3: no change
    };
    for (const Case& c : cases) {
        datmanFormationPlace(s, c.slot, layout);
        EXPECT_EQ(layout[2 * (c.slot - 1)], c.x) << c.slot;
        EXPECT_EQ(layout[2 * (c.slot - 1) + 1], c.y) << c.slot;
    }
    // Slots outside 1-10 and codes above 40 change nothing.
    std::uint8_t before[kDatmanFormationLayoutSize];
    layout[kDatmanLayoutCodes + 4] = 55;
    std::memcpy(before, layout, sizeof before);
    datmanFormationPlace(s, 0, layout);
    datmanFormationPlace(s, 11, layout);
    datmanFormationPlace(s, 4, layout);
    EXPECT_EQ(std::memcmp(before, layout, sizeof before), 0);
}

TEST(datmanFormation, CheckNormalisesLines)
{
    std::uint8_t codes[11] = {0, 1, 3, 12, 17, 21, 18, 36, 38, 40, 39};
    const std::uint8_t ys[10] = {32, 52, 30, 43, 61, 80, 20, 30, 50, 70};
    std::uint8_t spots[20];
    for (int i = 0; i < 10; ++i) {
        spots[2 * i] = 10;
        spots[2 * i + 1] = ys[i];
    }
    datmanFormationCheck(codes, spots);
    const std::uint8_t expected[11] = {0, 1, 7, 10, 19, 21, 20, 37, 36, 38, 40};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(codes[i], expected[i]) << "slot " << i;

    // A lone line-0 player always takes the centre; other roles stay.
    std::uint8_t lone[11] = {0, 6, 8, 9, 15, 16, 22, 23, 29, 30, 5};
    std::uint8_t loneSpots[20] = {};
    loneSpots[1] = 85;
    datmanFormationCheck(lone, loneSpots);
    EXPECT_EQ(lone[1], 3);
    EXPECT_EQ(lone[2], 8);
    EXPECT_EQ(lone[10], 5);
}

TEST(datmanFormation, SquadDefaultsAndSlots)
{
    std::uint8_t block[kDatmanSquadBlockSize];
    std::memset(block, 0xAB, sizeof block);
    datmanResetSquadBlock(block);
    EXPECT_EQ(datmanLe16(block), 0xFFFF);
    EXPECT_EQ(block[2], 0);
    std::uint8_t* squad = block + kDatmanSquadOffset;
    EXPECT_EQ(squad[0], 0);
    EXPECT_EQ(squad[31], 31);
    EXPECT_EQ(squad[kDatmanSquadRoles], 255);
    EXPECT_EQ(squad[169], 2);
    const std::uint8_t takers[6] = {0, 0, 255, 0, 0, 0};
    EXPECT_EQ(std::memcmp(squad + kDatmanSquadTakers, takers, 6), 0);
    const std::uint8_t* f = squad + kDatmanSquadFormations + 2 * kDatmanFormationRecordSize;
    EXPECT_EQ(f[kDatmanFormLayout + kDatmanLayoutCodes + 1], 7);
    EXPECT_EQ(f[kDatmanFormSlotOn], 1);
    EXPECT_EQ(f[kDatmanFormSlotRow + 10], 255);
    EXPECT_EQ(f[80], 1);

    datmanSetSpecialRoleSlot(squad, 0, 4);
    datmanSetSpecialRoleSlot(squad, 1, 11);
    datmanSetSpecialRoleSlot(squad, 2, 255);
    datmanSetSpecialRoleSlot(squad, 3, 1);  // no such role
    EXPECT_EQ(squad[kDatmanSquadRoles], 4);
    EXPECT_EQ(squad[kDatmanSquadRoles + 1], 255);
    EXPECT_EQ(squad[kDatmanSquadRoles + 2], 255);

    // Back-line slot: default codes 0, 7, 3, 1, ...
    datmanChooseBackLineSlot(squad, 5, true);
    EXPECT_EQ(squad[kDatmanSquadBackLine], 1);
    datmanChooseBackLineSlot(squad, 3, true);
    EXPECT_EQ(squad[kDatmanSquadBackLine], 3);
    datmanChooseBackLineSlot(squad, 9, false);
    EXPECT_EQ(squad[kDatmanSquadBackLine], 9);

    std::uint8_t table[32], out[32];
    for (int i = 0; i < 32; ++i)
        table[i] = std::uint8_t(i);
    datmanSwapHalves(table, out);
    EXPECT_EQ(out[0], 11);
    EXPECT_EQ(out[11], 0);
    EXPECT_EQ(out[21], 10);
    EXPECT_EQ(out[22], 22);
    EXPECT_EQ(out[31], 31);

    std::uint8_t flags[10] = {0, 3, 0, 1, 0, 0, 2, 0, 0, 0};
    datmanSetMissingFlags(flags);
    for (int i = 0; i < 10; ++i)
        EXPECT_NE(flags[i], 0);
    EXPECT_EQ(flags[1], 3);
}

namespace {

// A line-up of 32 default players with the 4-4-2 codes.
struct LineupFixture {
    std::uint8_t blocks[32][96];
    datmanLineup r;
    LineupFixture()
    {
        std::memset(&r, 0, sizeof r);
        const int codes[11] = {0, 8, 1, 7, 9, 15, 17, 21, 16, 36, 40};
        for (int i = 0; i < 32; ++i) {
            datmanAbilityBlockReset(blocks[i]);
            r.order[i] = std::uint8_t(i);
            r.blocks[i] = blocks[i];
            r.available[i] = i < 11;
        }
        for (int i = 0; i < 11; ++i)
            r.codes[i] = std::uint8_t(codes[i]);
        const std::uint8_t takers[6] = {255, 255, 255, 255, 255, 255};
        std::memcpy(r.takers, takers, 6);
        r.captain = 255;
    }
    // Raises ability byte n of squad player p.
    void set(int p, int n, int value) { blocks[p][n] = std::uint8_t((blocks[p][n] & 0x80) | value); }
};

}  // namespace

TEST(datmanFormation, SetPieceTakers)
{
    LineupFixture f;
    // Kind 3 reads bytes 15, 14 and 20: the keeper and the strikers are
    // never chosen, however good.
    for (int n : {14, 15, 20}) {
        f.set(0, n, 99);
        f.set(9, n, 99);
        f.set(5, n, 90);
    }
    EXPECT_EQ(datmanChooseTaker(&f.r, 3), 5);

    // A current taker who is an available starter stays.
    f.r.takers[3] = 7;
    EXPECT_EQ(datmanChooseTaker(&f.r, 3), 7);
    f.r.takers[3] = 255;

    // Only the keeper is available: the second pass counts every squad
    // player as available.
    std::memset(f.r.available, 0, sizeof f.r.available);
    f.r.available[0] = 1;
    EXPECT_EQ(datmanChooseTaker(&f.r, 3), 5);
    EXPECT_EQ(f.r.available[20], 1);

    // Kind 2 refuses the kind-0 or kind-1 taker.
    LineupFixture g;
    g.set(6, 16, 99);  // kinds 1 and 2 read byte 16 (w[16] & 0x7F)
    g.set(6, 19, 99);
    g.set(6, 20, 99);
    g.r.takers[1] = 6;
    EXPECT_EQ(datmanChooseTaker(&g.r, 1), 6);
    g.r.takers[2] = 255;
    g.r.takers[0] = 6;
    // Player 6 scores 1 for kind 2 but every other starter scores more.
    EXPECT_NE(datmanChooseTaker(&g.r, 2), 6);

    // The whole set: six choices, kind 2 distinct from kinds 0 and 1.
    LineupFixture h;
    h.set(9, 14, 99);
    datmanTeamSetPieceTakers(&h.r);
    for (int k = 0; k < 6; ++k)
        EXPECT_LT(h.r.takers[k], 11) << k;
    EXPECT_NE(h.r.takers[2], h.r.takers[0]);
    EXPECT_NE(h.r.takers[2], h.r.takers[1]);
    EXPECT_EQ(datmanChooseTaker(&h.r, 6), 255);
}

TEST(datmanFormation, Captain)
{
    LineupFixture f;
    f.r.captain = 4;
    EXPECT_EQ(datmanChooseCaptain(&f.r), 4);
    f.r.available[4] = 0;
    // Byte 23 (7 bits) and byte 26 count; position 0 gets 3 more.
    f.set(3, 23, 99);
    EXPECT_EQ(datmanChooseCaptain(&f.r), 3);
    // Bit 21 of the word at byte 28 adds 5.
    LineupFixture g;
    g.r.captain = 255;
    g.blocks[8][30] |= 0x20;
    EXPECT_EQ(datmanChooseCaptain(&g.r), 8);
    // Nobody scores above -10: player 0.
    LineupFixture none;
    std::memset(none.r.available, 0, sizeof none.r.available);
    EXPECT_EQ(datmanChooseCaptain(&none.r), 0);
}
