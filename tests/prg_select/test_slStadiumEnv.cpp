// The stadium and conditions of the next exhibition match without a page:
// the saved condition bytes and their maps, the match environment record
// and its random draws, the last-applied values, and the environment page's
// ten choices in the option block and the match set-up words.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "prg/datman/option/datmanEnvData.h"
#include "prg/game/gameMatchState.h"
#include "prg/select/slEnvSettingData.h"
#include "prg/select/slStadiumEnv.h"
#include "prg/system/utility/sysRandom.h"

namespace {

class StadiumEnv : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (datmanOptionCurrent() == nullptr)
            own = datmanOptionCurrentCreate();
        ASSERT_NE(datmanOptionBlock(), nullptr);
        std::copy(datmanOptionBlock(), datmanOptionBlock() + kDatmanOptionBlockSize, savedBlock);
        std::copy(datmanConditionBlock(), datmanConditionBlock() + kDatmanConditionSize, savedCondition);
        datmanOptionBlockReset(datmanOptionBlock());
        datmanConditionReset(datmanConditionBlock());
        savedRandom = sysRandomProgram;
        sysRandomProgram = sysRandomSeeded(1234);
    }
    void TearDown() override
    {
        sysRandomProgram = savedRandom;
        std::copy(savedBlock, savedBlock + kDatmanOptionBlockSize, datmanOptionBlock());
        std::copy(savedCondition, savedCondition + kDatmanConditionSize, datmanConditionBlock());
        if (own != nullptr)
            datmanOptionCurrentDestroy(own);
    }
    std::uint8_t* block() { return datmanOptionBlock(); }
    std::uint8_t* record() { return datmanConditionBlock(); }

    datmanOptionRecord* own = nullptr;
    std::uint8_t savedBlock[kDatmanOptionBlockSize];
    std::uint8_t savedCondition[kDatmanConditionSize];
    sysRandomState savedRandom;
};

TEST_F(StadiumEnv, ConditionsGoToBytesOneToFourAndBack)
{
    block()[0] = 0x5A;
    // Time of day 2, season 1, weather 0, sky entry 0 (the stadium's own).
    const std::uint8_t c[4] = {2, 1, 0, 0};
    slStadiumEnvStore(c);
    EXPECT_EQ(block()[0], 0x5A);
    EXPECT_EQ(block()[1], 2);  // condition 0
    EXPECT_EQ(block()[2], 0);  // condition 2
    EXPECT_EQ(block()[3], 1);  // condition 1
    EXPECT_EQ(block()[4], 4);  // sky entry 0 is byte 4
    // Sky entries 0..5 are stored as 4, 0, 1, 2, 3, 5 and read back.
    const std::uint8_t bytes[6] = {4, 0, 1, 2, 3, 5};
    for (std::uint8_t e = 0; e < 6; ++e) {
        const std::uint8_t s[4] = {0, 0, 0, e};
        slStadiumEnvStore(s);
        EXPECT_EQ(block()[4], bytes[e]) << int(e);
        std::uint8_t back[4];
        slStadiumEnvLoad(back);
        EXPECT_EQ(back[3], e);
    }
}

TEST_F(StadiumEnv, SavedBytesOutOfRangeLoadAsDefaults)
{
    struct Case {
        int offset;
        std::uint8_t bad, expected;
    } cases[] = {{1, 4, 0}, {2, 3, 0}, {3, 200, 0}, {4, 6, 4}, {1, 3, 3}, {4, 5, 5}};
    for (const Case& c : cases) {
        datmanOptionBlockReset(block());
        block()[c.offset] = c.bad;
        std::uint8_t conditions[4];
        slStadiumEnvLoad(conditions);
        EXPECT_EQ(block()[c.offset], c.expected) << c.offset << " " << int(c.bad);
    }

    struct EnvCase {
        int offset;
        std::uint8_t bad, expected;
    } env[] = {{16, 5, 2}, {17, 2, 1}, {18, 6, 0}, {19, 9, 0}, {20, 7, 3}, {21, 2, 0},
               {22, 255, 0}, {23, 2, 0}, {24, 11, 5}, {24, 16, 5}, {24, 12, 12}, {24, 0, 0}};
    for (const EnvCase& c : env) {
        datmanOptionBlockReset(block());
        block()[c.offset] = c.bad;
        slEnvOptionCheck(block());
        EXPECT_EQ(block()[c.offset], c.expected) << c.offset << " " << int(c.bad);
    }
    // The match length entry is a 16-bit word of 0..5.
    datmanOptionBlockReset(block());
    block()[12] = 0;
    block()[13] = 1;
    EXPECT_TRUE(slEnvOptionCheck(block()));
    EXPECT_EQ(block()[12], 0);
    EXPECT_EQ(block()[13], 0);
    EXPECT_FALSE(slEnvOptionCheck(block()));
}

TEST_F(StadiumEnv, RecordTakesTheStadiumAndConditionsInItsOrder)
{
    record()[41] = 0x77;
    // Position 5 is stadium 5; position 0 stadium 8, position 14 stadium 4.
    const std::uint8_t c[4] = {1, 0, 1, 2};
    slStadiumEnvResolve(5, c);
    EXPECT_EQ(record()[36], 5);
    EXPECT_EQ(record()[37], 1);  // condition 0
    EXPECT_EQ(record()[38], 1);  // condition 2
    EXPECT_EQ(record()[39], 0);  // condition 1
    EXPECT_EQ(record()[40], 1);  // sky entry 2 is byte 1
    EXPECT_EQ(record()[41], 0x77);
    EXPECT_EQ(record()[44], 0xFF);
    EXPECT_EQ(record()[45], 0xFF);
    for (auto [position, id] : {std::pair{0, 8}, std::pair{14, 4}, std::pair{1, 13}, std::pair{7, 12}}) {
        slStadiumEnvResolve(position, c);
        EXPECT_EQ(record()[36], id) << position;
    }
}

TEST_F(StadiumEnv, RandomEntriesAreDrawnAsTheTableSays)
{
    // The weather rains when a draw modulo 100 lies above 64.
    for (int k = 0; k < 40; ++k) {
        sysRandomState copy = sysRandomProgram;
        const std::uint32_t p = sysRandomNext(&copy) % 15;
        const std::uint32_t c0 = sysRandomNext(&copy) % 3;
        const std::uint32_t c1 = sysRandomNext(&copy) % 2;
        const std::uint32_t c2 = sysRandomNext(&copy) % 100 > 64 ? 1 : 0;
        const std::uint32_t c3 = sysRandomNext(&copy) % 5;
        const std::uint8_t random[4] = {3, 2, 2, 5};
        slStadiumEnvResolve(kSlStadiumRandomPosition, random);
        EXPECT_EQ(record()[36], kSlStadiumOrder[p]);
        EXPECT_EQ(record()[37], c0);
        EXPECT_EQ(record()[39], c1);
        EXPECT_EQ(record()[38], c2);
        EXPECT_EQ(record()[40], slSkyEntryToByte(std::int32_t(c3)));
        EXPECT_LT(record()[40], 5);
    }
}

TEST_F(StadiumEnv, LastAppliedKeepsARandomDrawUntilTheChoiceChanges)
{
    slStadiumEnvInit();
    EXPECT_EQ(slStadiumLastApplied[0], 0);
    EXPECT_EQ(record()[36], 8);
    const std::uint8_t sky4 = slSkyByteToEntry(4);  // the saved default
    EXPECT_EQ(slStadiumLastApplied[4], sky4);

    // A random stadium is drawn and marked.
    std::uint8_t c[4] = {0, 0, 0, sky4};
    EXPECT_TRUE(slStadiumEnvApply(kSlStadiumRandomPosition, c));
    const std::uint8_t drawn = slStadiumLastApplied[0];
    EXPECT_NE(drawn & kSlRandomMark, 0);
    EXPECT_EQ(record()[36], kSlStadiumOrder[drawn & 0x7F]);
    // Random again: the draw stands, nothing is written.
    record()[36] = 0xEE;
    EXPECT_FALSE(slStadiumEnvApply(kSlStadiumRandomPosition, c));
    EXPECT_EQ(slStadiumLastApplied[0], drawn);
    EXPECT_EQ(record()[36], 0xEE);
    // A chosen stadium (other than the one drawn) replaces it and clears
    // the mark.
    const std::uint8_t chosen = std::uint8_t(((drawn & 0x7F) + 1) % 15);
    EXPECT_TRUE(slStadiumEnvApply(chosen, c));
    EXPECT_EQ(slStadiumLastApplied[0], chosen);
    EXPECT_EQ(record()[36], kSlStadiumOrder[chosen]);
    // A random weather over a chosen one is drawn; the stadium stays.
    c[2] = 2;
    EXPECT_TRUE(slStadiumEnvApply(chosen, c));
    EXPECT_NE(slStadiumLastApplied[3] & kSlRandomMark, 0);
    EXPECT_LE(slStadiumLastApplied[3] & 0x7F, 1);
    EXPECT_EQ(slStadiumLastApplied[0], chosen);
    EXPECT_EQ(record()[36], kSlStadiumOrder[chosen]);
}

TEST_F(StadiumEnv, SkyAnimationFollowsTheEntryAndTheStadiumsOwn)
{
    // Entries 1..4 are bytes 0..3: animations 10..13; entry 5 (byte 5) 14;
    // entry 0 the stadium's own (here 2): 12.
    const std::uint32_t expected[6] = {12, 10, 11, 12, 13, 14};
    for (int e = 0; e < 6; ++e)
        EXPECT_EQ(slStadiumSkyAnim(e, 2), expected[e]) << e;
}

TEST_F(StadiumEnv, EnvironmentChoicesGoToTheOptionBlockAndTheSetUpWords)
{
    // Item 0 entries 0..4 give set-up word 0 = 0, 2, 3, 4, 5.
    const std::uint32_t word0[5] = {0, 2, 3, 4, 5};
    for (int e = 0; e < 5; ++e) {
        std::int32_t c[kSlEnvItems] = {e, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        slEnvChoicesStore(c, block(), record(), false);
        EXPECT_EQ(block()[16], e);
        EXPECT_EQ(record()[0] | record()[1] << 8 | record()[2] << 16 | record()[3] << 24, word0[e]) << e;
    }
    // Match length entries 0..5: 5, 10, 15, 20, 25, 30 minutes.
    for (int e = 0; e < 6; ++e) {
        std::int32_t c[kSlEnvItems] = {0, e, 0, 0, 0, 0, 0, 0, 0, 0};
        slEnvChoicesStore(c, block(), record(), false);
        EXPECT_EQ(block()[12], e);
        EXPECT_EQ(block()[13], 0);
        EXPECT_EQ(record()[4], 5 * e + 5);
    }
    // The two-entry items are saved inverted; their flags are set for
    // entry 0. Item 9 (the computer's level) goes to byte 20 and the
    // second byte of word 1, after the minutes.
    std::int32_t c[kSlEnvItems] = {1, 2, 0, 3, 4, 0, 7, 0, 0, 6};
    record()[kSlEnvRecordWord0] = 0x42;
    slEnvChoicesStore(c, block(), record(), false);
    const std::uint8_t bytes16[9] = {1, 1, 3, 4, 6, 1, 1, 1, 7};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(block()[16 + i], bytes16[i]) << 16 + i;
    EXPECT_EQ(record()[4], 15);  // 15 minutes
    EXPECT_EQ(record()[5], 6);   // item 9
    EXPECT_EQ(record()[6], 7);   // the stadium
    EXPECT_EQ(record()[7], 1);   // item 2 entry 0
    EXPECT_EQ(record()[8], 1);   // item 8 entry 0
    EXPECT_EQ(record()[12], 1);  // item 7: 1 - entry
    EXPECT_EQ(record()[kSlExtraFlags + 1], 1);
    // With the stadium page in the flow, its stadium stays the match's.
    EXPECT_EQ(record()[kSlEnvRecordWord0], 0x42);
    // Entries 1 clear the flags.
    std::int32_t d[kSlEnvItems] = {0, 0, 1, 0, 0, 1, 0, 1, 1, 0};
    slEnvChoicesStore(d, block(), record(), true);
    EXPECT_EQ(record()[7], 0);
    EXPECT_EQ(record()[8], 0);
    EXPECT_EQ(record()[12], 0);
    EXPECT_EQ(record()[kSlExtraFlags + 1], 0);
    EXPECT_EQ(block()[17], 0);
    EXPECT_EQ(block()[23], 0);
    // Without it, this page's stadium is the one the match reads.
    EXPECT_EQ(record()[kSlEnvRecordWord0], 0);
    // And they load back as they were chosen.
    std::int32_t back[kSlEnvItems];
    slEnvChoicesLoad(block(), back);
    EXPECT_TRUE(std::equal(back, back + kSlEnvItems, d));
}

// What the page stores is what the match plays: its settings take the
// minutes chosen, for every level of the computer (level 0 once gave a
// match of no minutes).
TEST_F(StadiumEnv, TheMatchPlaysTheLengthThePageStores)
{
    for (int level = 0; level < 7; ++level)
        for (int e = 0; e < 6; ++e) {
            std::int32_t c[kSlEnvItems] = {0, e, 0, 0, 0, 0, 0, 0, 0, level};
            slEnvChoicesStore(c, block(), record(), false);
            game::MatchSettings settings;
            settings.take(record());
            EXPECT_EQ(settings.matchLength, 5 * e + 5) << level << " " << e;
        }
}

TEST_F(StadiumEnv, RandomStadiumStoresTwelveAndPlaysOneOfTheFirstEleven)
{
    std::set<int> played;
    for (int k = 0; k < 200; ++k) {
        sysRandomState copy = sysRandomProgram;
        const std::uint32_t expected = sysRandomNext(&copy) % 11;
        std::int32_t c[kSlEnvItems] = {0, 0, 0, 0, 0, 0, 11, 0, 0, 0};
        slEnvChoicesStore(c, block(), record(), true);
        EXPECT_EQ(block()[24], 12);
        EXPECT_EQ(record()[6], expected);
        EXPECT_EQ(record()[kSlEnvRecordWord0], expected);
        played.insert(record()[6]);
    }
    EXPECT_EQ(played.size(), 11u);
    EXPECT_EQ(*played.rbegin(), 10);
    std::int32_t back[kSlEnvItems];
    slEnvChoicesLoad(block(), back);
    EXPECT_EQ(back[kSlEnvStadiumItem], 11);
}

}  // namespace
