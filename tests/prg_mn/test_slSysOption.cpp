// The option data of the system settings: where the live records lie, the
// check of a block loaded from storage and the pages' encoding tables.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "prg/datman/option/datmanEnvData.h"
#include "prg/mn/slSysOption.h"

namespace {

class OptionData : public ::testing::Test {
protected:
    void SetUp() override
    {
        record = datmanOptionCurrentCreate();
        saved = datmanOptionSavedCreate();
        ASSERT_EQ(datmanOptionCurrent(), record);
    }
    void TearDown() override
    {
        datmanOptionSavedDestroy(saved);
        datmanOptionCurrentDestroy(record);
    }
    datmanOptionRecord* record = nullptr;
    datmanSavedOptionRecord* saved = nullptr;
};

float floatAt(const std::uint8_t* p)
{
    return std::bit_cast<float>(std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
                                std::uint32_t{p[3]} << 24);
}

void putFloat(std::uint8_t* p, float f)
{
    const std::uint32_t v = std::bit_cast<std::uint32_t>(f);
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}

}  // namespace

TEST_F(OptionData, LiveRecordsLieAtTheirRecordOffsets)
{
    const auto* base = reinterpret_cast<const std::uint8_t*>(record);
    // 16422 + 36 x port, 16566 + 4 x port, block at 8.
    EXPECT_EQ(slOptionLiveKeyRecord(0), base + 16422);
    EXPECT_EQ(slOptionLiveKeyRecord(3), base + 16422 + 108);
    EXPECT_EQ(slOptionLiveCursorWord(2), base + 16566 + 8);
    EXPECT_EQ(slOptionBlock(), base + 8);
    EXPECT_EQ(slOptionLive(16604), base + 16604);
    EXPECT_EQ(slOptionLiveKeyRecord(4), nullptr);
    EXPECT_EQ(slOptionLiveKeyRecord(-1), nullptr);
    EXPECT_EQ(slOptionLive(16620), nullptr);  // past the match settings
    EXPECT_EQ(slOptionLive(16375), nullptr);  // inside the saved block
}

TEST_F(OptionData, DefaultsPassTheCheckUntouched)
{
    std::vector<std::uint8_t> before(record->block, record->block + kDatmanOptionBlockSize);
    EXPECT_EQ(slOptionBlockCheck(record->block), 0u);
    EXPECT_EQ(std::memcmp(before.data(), record->block, before.size()), 0);
    // The table's defaults: levels 15, choice B 2, other 1 stored 2, scales 1.0.
    EXPECT_EQ(record->block[0x36], 15);
    EXPECT_EQ(record->block[0x34], 2);
    EXPECT_EQ(record->block[0x39], 2);
    EXPECT_EQ(floatAt(record->block + 0x48), 1.0f);
}

TEST_F(OptionData, DamagedFieldsTakeTheirDefaults)
{
    struct Case {
        int offset;
        std::uint8_t bad, expected;
        std::uint32_t bit;
    };
    const Case cases[] = {
        {0x33, 2, 0, kSlRepairSound},     {0x34, 3, 2, kSlRepairSound},   {0x35, 200, 0, kSlRepairSound},
        {0x36, 16, 15, kSlRepairSound},   {0x37, 255, 15, kSlRepairSound}, {0x38, 99, 15, kSlRepairSound},
        {0x39, 3, 2, kSlRepairOther},     {0x3A, 2, 0, kSlRepairOther},   {0x3C, 7, 0, kSlRepairColour},
        {0x3F, 0xF9, 0, kSlRepairColour},  // -7
        {0xDC, 11, 3, kSlRepairCursor},   {0xDC + 4 + 1, 4, 0, kSlRepairCursor},
        {0xDC + 12 + 3, 2, 0, kSlRepairCursor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        record->block[c.offset] = c.bad;
        EXPECT_EQ(slOptionBlockCheck(record->block), c.bit);
        EXPECT_EQ(record->block[c.offset], c.expected);
    }
    // Edge values in range stay.
    record->block[0x3D] = 0xFA;  // -6
    record->block[0x3E] = 6;
    record->block[0xDC] = 10;
    record->block[0xDC + 1] = 2;  // shows as the third entry
    EXPECT_EQ(slOptionBlockCheck(record->block), 0u);
    EXPECT_EQ(record->block[0x3D], 0xFA);
    EXPECT_EQ(record->block[0xDC + 1], 2);
}

TEST_F(OptionData, ScalesOutsideTheirRangeOrNotANumberBecomeOne)
{
    putFloat(record->block + 0x44, 0.8f);
    putFloat(record->block + 0x48, 1.0f);
    EXPECT_EQ(slOptionBlockCheck(record->block), 0u);
    for (float bad : {0.79f, 1.01f, std::bit_cast<float>(0x7FC00000u), -1.0f}) {
        putFloat(record->block + 0x48, bad);
        EXPECT_EQ(slOptionBlockCheck(record->block), kSlRepairScale);
        EXPECT_EQ(floatAt(record->block + 0x48), 1.0f);
    }
    EXPECT_EQ(floatAt(record->block + 0x44), 0.8f);
}

TEST_F(OptionData, KeyRecordsAreCheckedAsAWhole)
{
    std::uint8_t r[36];
    datmanPadBlockReset(r);
    EXPECT_TRUE(slOptionKeyRecordValid(r));
    // Button 8 (shared) and 12 exchanged in set A, 8 and 16 in set B: the
    // shared button moves in both sets alike.
    const std::uint8_t a[8] = {12, 9, 10, 11, 8, 13, 14, 15};
    const std::uint8_t b[8] = {16, 9, 10, 11, 8, 17, 18, 19};
    std::memcpy(r + 15, a, 8);
    std::memcpy(r + 23, b, 8);
    EXPECT_TRUE(slOptionKeyRecordValid(r));
    r[23 + 4] = 17, r[23 + 5] = 8;  // the shared button at another place in B
    EXPECT_FALSE(slOptionKeyRecordValid(r));

    struct Bad {
        int offset;
        std::uint8_t value;
    };
    const Bad bad[] = {{0, 2}, {1, 5}, {2, 2}, {3, 7}, {4, 2},
                       {15, 9},    // set A: 9 twice
                       {19, 16},   // set A: a set-B button
                       {27, 12},   // set B: a set-A button
                       {23, 40}};  // out of every range
    for (const Bad& x : bad) {
        SCOPED_TRACE(x.offset);
        datmanPadBlockReset(r);
        r[x.offset] = x.value;
        EXPECT_FALSE(slOptionKeyRecordValid(r));
    }

    // In a block the damaged port's record becomes the default, the others stay.
    std::uint8_t* port2 = record->block + 0x4C + 72;
    std::memcpy(record->block + 0x4C + 15, a, 8);
    std::memcpy(record->block + 0x4C + 23, b, 8);
    port2[1] = 3;
    port2[15] = 19;
    EXPECT_EQ(slOptionBlockCheck(record->block), kSlRepairKeyRecord);
    std::uint8_t fresh[36];
    datmanPadBlockReset(fresh);
    EXPECT_EQ(std::memcmp(port2, fresh, 36), 0);
    EXPECT_EQ(record->block[0x4C + 15], 12);
}

TEST_F(OptionData, AfterLoadChecksBothBlocks)
{
    record->block[0x37] = 40;
    saved->block[0x3A] = 9;
    slSysOptionAfterLoad();
    EXPECT_EQ(record->block[0x37], 15);
    EXPECT_EQ(saved->block[0x3A], 0);
}

TEST(OptionEncodings, TablesOfThePages)
{
    EXPECT_EQ(slOptionSoundSwitchStored(0), 1);
    EXPECT_EQ(slOptionSoundSwitchStored(1), 0);
    EXPECT_EQ(slOptionSoundChoiceBStored(0), 2);
    EXPECT_EQ(slOptionSoundChoiceBStored(2), 0);
    EXPECT_EQ(slOptionSoundChoiceCStored(1), 2);
    EXPECT_EQ(slOptionSoundChoiceCStored(2), 1);
    // One table both ways: stored 2 <-> choice 2, 0 <-> 1.
    EXPECT_EQ(slOptionOther1Map(0), 1);
    EXPECT_EQ(slOptionOther1Map(1), 0);
    EXPECT_EQ(slOptionOther1Map(2), 2);
    EXPECT_EQ(slOptionOther2Map(0), 1);
    EXPECT_EQ(slOptionOther2Map(1), 0);
}

