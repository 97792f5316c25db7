// The menu player data record: where each unpacked field comes from in the
// 168-byte player record.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "prg/mnUtility/mnPlayerData.h"

namespace {

using Record = std::array<std::uint8_t, 168>;
constexpr int kBlock = 72;

}  // namespace

TEST(mnPlayerData, StatureReadsTheLowSixBitsPlus148)
{
    const struct {
        std::uint8_t byte;
        std::int32_t cm;
    } cases[] = {{0, 148}, {63, 211}, {0xC5, 153}};
    for (const auto& c : cases) {
        Record r{};
        r[108] = c.byte;
        mnPlayerData d;
        mnPlayerDataUnpack(r.data(), &d);
        EXPECT_EQ(d.stature, c.cm) << int(c.byte);
    }
}

TEST(mnPlayerData, FieldsComeFromTheirBits)
{
    Record r{};
    std::uint8_t* b = r.data() + kBlock;
    b[2] = 0x80 | 11;  // ability 0 and position 11 (bit 23 of word 0)
    b[23] = 0x85;      // ability 25 and skill 7 (bit 31 of word 20)
    b[13] = 0x80;      // position 0 (bit 15 of word 12)
    b[4] = 0x80;       // position 9 (bit 7 of word 4)
    b[1] = 0x30;       // code 1: bits 12-15 of word 0
    b[0] = 0x01;       // the flag
    b[28] = 0xC0 | (2 << 3);  // class 3 -> 1; grade 2 = 2 + 1
    b[29] = 0x07 | (4 << 3) | (2 << 6);  // grade 0 = 8, grade 1 = 5, kind k = 2
    b[30] = 0x01;  // skill 14
    b[31] = 0x40;  // bit 30 of word 28: not a skill bit
    b[32] = 0x80;  // skill 22
    r[164] = 0x34;
    r[165] = 0x3F;  // value: bits 9-13 = 31; code 2: bits 0-8 = 0x134
    mnPlayerData d;
    mnPlayerDataUnpack(r.data(), &d);
    EXPECT_EQ(d.abilities[0], 11);
    EXPECT_EQ(d.abilities[25], 5);
    EXPECT_EQ(d.code1, 3);
    EXPECT_EQ(d.code2, 0x134);
    EXPECT_EQ(d.flag, 1);
    EXPECT_EQ(d.grades[0], 8);
    EXPECT_EQ(d.grades[1], 5);
    EXPECT_EQ(d.grades[2], 3);
    EXPECT_EQ(d.playerClass, 1);
    EXPECT_EQ(d.kind, 3);
    EXPECT_EQ(d.value, 46);
    const std::uint8_t skills[23] = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1};
    for (int i = 0; i < 23; ++i)
        EXPECT_EQ(d.skills[i], skills[i]) << i;
    const std::uint8_t positions[12] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(d.positions[i], positions[i]) << i;
}

TEST(mnPlayerData, ClassOfTheBlock)
{
    // k (bits 14-15 of block word 28) and bit 0 of block word 0.
    const struct {
        int k, bit0, kind;
    } cases[] = {{0, 0, 1}, {0, 1, 2}, {1, 0, 2}, {1, 1, 1}, {2, 0, 3}, {2, 1, 3}, {3, 0, 0}, {3, 1, 0}};
    for (const auto& c : cases) {
        std::uint8_t block[96] = {};
        block[29] = std::uint8_t(c.k << 6);
        block[0] = std::uint8_t(c.bit0);
        EXPECT_EQ(mnPlayerDataClassOf(block), c.kind) << c.k << " " << c.bit0;
    }
}

TEST(mnPlayerData, WithoutTheDatabaseEveryFieldStaysZero)
{
    mnPlayerData* d = mnPlayerDataCreate(12345);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->id(), 12345);
    EXPECT_EQ(d->name, nullptr);
    EXPECT_EQ(d->reserved, -1);
    EXPECT_EQ(d->stature, 0);
    for (int i = 0; i < mnPlayerData::kPositions; ++i)
        EXPECT_EQ(d->positions[i], 0);
    for (int i = 0; i < mnPlayerData::kSkills; ++i)
        EXPECT_EQ(d->skills[i], 0);
    d->release();
}
