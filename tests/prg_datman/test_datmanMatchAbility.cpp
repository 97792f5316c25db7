// The match ability record: its default, the block built from a player's
// data and the match reductions applied to a working record.
#include <gtest/gtest.h>

#include <cstring>

#include "prg/datman/datmanBytes.h"
#include "prg/datman/player/datmanMatchAbility.h"

namespace {

TEST(DatmanMatchAbility, DefaultRecordIsTheDefaultBlockInOrder)
{
    std::uint8_t r[kDatmanMatchAbilitySize];
    std::memset(r, 0xEE, sizeof r);
    datmanAbilityInit(r);
    EXPECT_EQ(datmanLe32(r + 0), 0x4646C000u);
    EXPECT_EQ(datmanLe32(r + 28), 0x00001B9Bu);
    EXPECT_EQ(datmanLe32(r + 32), 0x00010800u);
    EXPECT_EQ(r[40], 148);  // stature
    EXPECT_EQ(r[43], 15);   // code group
    for (int i : {36, 37, 38, 39, 41, 42, 44, 45, 46, 47})
        EXPECT_EQ(r[i], 0) << i;
    // Registered type 12: an outfield player, as the team code tests it.
    EXPECT_NE(datmanLe16(r) & 0xF000, 0);
}

TEST(DatmanMatchAbility, BuiltFromThePlayersData)
{
    std::uint8_t data[96] = {};
    for (int n = 2; n <= 27; ++n)
        data[n] = static_cast<std::uint8_t>(40 + n);
    data[1] = 0x00;                     // registered type 0: a keeper
    datmanPut32(data + 36, 0x00002A15);  // stature 21, build 42
    datmanPut16(data + 36 + 56, (3u << 9) | 26u);
    std::uint8_t r[kDatmanMatchAbilitySize];
    std::memset(r, 0xEE, sizeof r);
    EXPECT_EQ(datmanMatchAbility(r, data, 163), r);
    EXPECT_EQ(0, std::memcmp(r, data, 36));
    EXPECT_EQ(r[36], 1);  // id 163
    EXPECT_EQ(r[37], 26);
    EXPECT_EQ(r[40], 21);
    EXPECT_EQ(r[41], 42);
    EXPECT_EQ(r[43], 3);
    EXPECT_EQ(r[44], 1);
    EXPECT_EQ(r[45], 1);
    EXPECT_EQ(r[46], 0);
    EXPECT_EQ(datmanLe16(r) & 0xF000, 0);
    datmanMatchAbility(r, data, 7);
    EXPECT_EQ(r[36], 0);
    // Without data the player gets the default block.
    datmanMatchAbility(r, nullptr, 7);
    EXPECT_EQ(datmanLe32(r + 0), 0x4646C000u);
}

TEST(DatmanMatchAbility, AdjustRunsTheReductionsAndKeepsTheRest)
{
    struct Case {
        int condition, impairClass;
        bool fixed;
        int a, b;
        int byte2, byte7, byte25;  // stored values after, from 70
    } cases[] = {
        {2, 0, false, 0, 0, 70, 70, 70},   // nothing to do
        {3, 0, false, 0, 0, 65, 64, 66},   // condition 3: 80, 90, 60 per mille
        {0, 0, false, 0, 0, 78, 78, 76},   // condition 0 raises
        {2, 2, false, 0, 0, 26, 3, 7},     // impairment class 2
        {2, 1, true, 0, 0, 56, 59, 58},    // class 1 then the fixed reduction
        {2, 7, false, 0, 0, 70, 70, 70},   // no such class
        {9, 0, false, 0, 1, 70, 70, 99},   // the top values
    };
    for (const Case& c : cases) {
        std::uint8_t r[kDatmanMatchAbilitySize];
        datmanAbilityInit(r);
        for (int n = 2; n <= 27; ++n)
            r[n] = static_cast<std::uint8_t>((r[n] & 0x80) | 70);
        r[7] |= 0x80;
        r[42] = 9;
        r[46] = 5;
        datmanAbilityAdjust(r, c.condition, c.impairClass, c.fixed, c.a, c.b);
        EXPECT_EQ(r[2] & 0x7F, c.byte2) << c.condition << " " << c.impairClass;
        EXPECT_EQ(r[7] & 0x7F, c.byte7) << c.condition << " " << c.impairClass;
        EXPECT_EQ(r[7] & 0x80, 0x80) << "flags are kept";
        EXPECT_EQ(r[25] & 0x7F, c.byte25) << c.condition << " " << c.impairClass;
        EXPECT_EQ(r[23] & 0x7F, 70) << "byte 23 is never reduced";
        EXPECT_EQ(r[42], 9);
        EXPECT_EQ(r[46], 5);
    }
    // The ability-26 pass (a): s(26) = 70 gives f = 60; byte 5 loses 60 per mille.
    std::uint8_t r[kDatmanMatchAbilitySize];
    datmanAbilityInit(r);
    datmanAbilityAdjust(r, 2, 0, false, 1, 0);
    EXPECT_EQ(r[5] & 0x7F, 70 - 70 * 60 / 1000);
    EXPECT_EQ(r[12] & 0x7F, 70 - 70 * 60 * 96 / 100000);
}

}  // namespace
