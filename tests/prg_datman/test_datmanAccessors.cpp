// The competition record and the accessors of the competition, uniform and
// option records: fixed defaults without records, the league and cup views,
// result groups and match report fields, the stadium of a competition, the
// competition state of a match and the option reset sequence.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "prg/datman/core/datmanHolders.h"
#include "prg/datman/core/datmanSecondStage.h"
#include "prg/datman/datmanBytes.h"
#include "prg/datman/lcInfo/datmanLCInfo.h"
#include "prg/datman/option/datmanEnvData.h"
#include "prg/datman/option/datmanRecordAccess.h"
#include "prg/datman/stats/datmanStatsStore.h"
#include "prg/datman/tactics/datmanSideTactics.h"
#include "prg/datman/team/datmanTeam.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/datman/uniform/datmanUniform.h"
#include "prg/system/file/sysFileName.h"

namespace {

TEST(datmanAccessors, FixedDefaultsWithoutRecords)
{
    // The whole test rests on there being no competition record. A record left over from another
    // test would change nearly every answer below, so it stops here in that case.
    ASSERT_EQ(datmanLCInfoGet(), nullptr);
    EXPECT_EQ(datmanLCInfoKind(), 0);
    EXPECT_FALSE(datmanLCInfoIsLeague());
    EXPECT_FALSE(datmanLCInfoIsCup());
    EXPECT_EQ(datmanLCInfoSideSetting(0), 3);
    EXPECT_EQ(datmanLCInfoPairLevel(), 0);
    EXPECT_FALSE(datmanLCInfoIsPairLevelSet());
    EXPECT_EQ(datmanSquadSizeValue(), 255);
    EXPECT_EQ(datmanFirstLimit(), 255);
    EXPECT_EQ(datmanSecondLimit(), 255);
    EXPECT_EQ(datmanLCInfoByteA(), 0);
    EXPECT_EQ(datmanLeagueEntry(0), nullptr);
    // Without a record the readers answer with fixed values that are not always 0: 7 here, 3 for a
    // side setting, 255 for the limits, and 0x7FFF for a sub-entry value.
    EXPECT_EQ(datmanLeagueEntryByte(0), 7);
    EXPECT_EQ(datmanSubEntry(0, 0), nullptr);
    EXPECT_EQ(datmanCupLegHeader(), nullptr);
    EXPECT_EQ(datmanIsSecondLeg(), 0);
    EXPECT_EQ(datmanFirstLegGoals(0), 0);
    EXPECT_EQ(datmanSubEntryValue(0, 0), 0x7FFF);
    EXPECT_EQ(datmanLCInfoCallHandler(0, 0), 0);
    EXPECT_EQ(datmanLCInfoResultArea(), nullptr);
    EXPECT_EQ(datmanLCFlagC() + datmanLCFlagD() + datmanLCFlagE() + datmanLCFlagF() + datmanLCFlagO(), 0);
    EXPECT_EQ(datmanLCByteG() + datmanLCByteH() + datmanLCByteI() + datmanLCByteM() + datmanLCByteN(), 0);
    // Code 59 is the answer without a record, and the stadium follows from it: the code table
    // further down maps 59 to 32.
    EXPECT_EQ(datmanCompetitionCode(), 59);
    EXPECT_EQ(datmanCompetitionStadium(), 32);
    EXPECT_EQ(datmanLCOrderEntry(3), 0);
    EXPECT_EQ(datmanResultGroupField(5), 0u);
    EXPECT_EQ(datmanMatchReportField(2), 0);
    EXPECT_EQ(datmanLCTeamWorkOf(0), nullptr);
    // These calls have no result to check. The test is that each returns quietly when there is no
    // record to write to.
    datmanLCSetByteJ(0, 1);
    datmanLCSetValueL(1, 5);
    datmanLCInfoSetPairLevel(2);
    datmanLCInfoReset();
    datmanLCInfoClearResults();
    datmanLCInfoFreeAttached();

    // No option record, no match setup: the match flag is 0.
    EXPECT_EQ(datmanOptionBlock(), nullptr);
    // Starts at 9 so that the 0 checked afterwards must have been written by the call.
    std::uint8_t flag = 9;
    EXPECT_EQ(datmanCompetitionStateForMatch(&flag), 0);
    EXPECT_EQ(flag, 0);
    datmanOptionResetSequence();
    datmanRestorePerPadSettings();
    EXPECT_EQ(datmanSidePlayer(0, 0), nullptr);
}

// Creates the one current competition record for each test and takes it away again. The accessors
// under test take no record argument and find it through the global one, while r gives the tests
// direct access to its bytes.
class Competition : public ::testing::Test {
protected:
    void SetUp() override
    {
        record = datmanLCInfoCreate();
        ASSERT_NE(record, nullptr);
        r = datmanLCInfoGet();
        ASSERT_EQ(static_cast<void*>(r), record);
    }
    void TearDown() override
    {
        // Removes a query that a test may have installed, so it does not carry over into the next
        // test.
        datmanLCInfoSetStreamSlotQuery(nullptr);
        datmanLCInfoDestroy(record);
        EXPECT_EQ(datmanLCInfoGet(), nullptr);
    }
    std::uint8_t* body() { return r->bytes + kDatmanLCBody; }
    void* record = nullptr;
    datmanLCInfo* r = nullptr;
};

TEST_F(Competition, CreationAndReset)
{
    // Creation leaves the bytes at zero and does not apply the reset values. Tests that need those
    // call datmanLCInfoReset themselves.
    for (int i = 0; i < kDatmanLCInfoSize; ++i)
        ASSERT_EQ(r->bytes[i], 0) << i;
    EXPECT_EQ(datmanSquadSizeValue(), 0);  // only the reset sets 23
    for (int side = 0; side < 2; ++side) {
        const datmanLCTeamWork* t = datmanLCTeamWorkOf(side);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->teamId, -1);
        EXPECT_EQ(t->value, -1);
        // The order starts as the identity, entry i holding i, and so does the squad list.
        EXPECT_EQ(t->order[31], 31u);
        EXPECT_EQ(t->squad[5], 5);
        EXPECT_EQ(t->word, 0u);
    }
    EXPECT_EQ(r->work->byte, 0);

    // A fill that matches none of the reset values shows which bytes the reset writes and which it
    // leaves alone.
    std::memset(r->bytes, 0x5A, kDatmanLCInfoSize);
    datmanSideTacticsOf(1)->stance = 2;
    datmanLCInfoReset();
    EXPECT_EQ(datmanLCInfoKind(), 0);
    EXPECT_EQ(datmanSquadSizeValue(), 23);
    EXPECT_EQ(datmanFirstLimit(), 255);
    EXPECT_EQ(datmanSecondLimit(), 255);
    // The low three bits of a side byte are its setting and the bits above are a second field.
    // 0x1B is 00011 011 in binary, so both are 3. Bytes 1 and 2 belong to side 0 and side 1.
    EXPECT_EQ(r->bytes[1], 0x1B);
    EXPECT_EQ(r->bytes[2], 0x1B);
    EXPECT_EQ(datmanLCInfoSideSetting(0), 3);
    EXPECT_EQ(datmanLCInfoPairLevel(), 0);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(datmanLCOrderEntry(i), i);
    // There are 32 order entries, so index 32 is the first one past the end and reads 0.
    EXPECT_EQ(datmanLCOrderEntry(32), 0);
    EXPECT_EQ(datmanLCByteM(), 1);
    EXPECT_EQ(datmanLCByteN(), 0);
    EXPECT_EQ(datmanSideStance(1), 1);
    EXPECT_EQ(datmanCompetitionCode(), 0);
    EXPECT_EQ(r->bytes[kDatmanLCResults], 0x5A);  // the result area is its own clear's

    datmanLCInfoClearResults();
    const std::uint8_t* results = datmanLCInfoResultArea();
    // A cleared result area is not uniform: its first 64 bytes are 0xFF and the rest are 0.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(results[i], 0xFF);
    for (int i = 64; i < kDatmanLCResultsSize; ++i)
        EXPECT_EQ(results[i], 0);
}

TEST_F(Competition, SideBytesAndPairLevel)
{
    datmanLCInfoReset();
    datmanLCInfoSetSideSetting(1, 5);
    EXPECT_EQ(datmanLCInfoSideSetting(1), 5);
    // A setting above 5 is ignored and the old value stays. A side other than 0 or 1 is not stored
    // and reads as the default 3.
    datmanLCInfoSetSideSetting(1, 6);
    EXPECT_EQ(datmanLCInfoSideSetting(1), 5);
    datmanLCInfoSetSideSetting(2, 1);
    EXPECT_EQ(datmanLCInfoSideSetting(2), 3);

    // 0x25 is 00100 101 in binary. Marking puts 3 in the upper field and keeps the setting 5,
    // which gives 00011 101, that is 0x1D.
    r->bytes[2] = 0x25;
    datmanLCInfoMarkSide(1);
    EXPECT_EQ(r->bytes[2], 0x1D);

    datmanLCInfoSetPairLevel(2);
    EXPECT_EQ(datmanLCInfoPairLevel(), 2);
    EXPECT_TRUE(datmanLCInfoIsPairLevelSet());
    // Once a pair level is set, both sides read 0, whatever was stored before.
    EXPECT_EQ(datmanLCInfoSideSetting(0), 0);
    EXPECT_EQ(datmanLCInfoSideSetting(1), 0);
    datmanLCInfoSetSideSetting(0, 4);
    // Taking the pair level away leaves the side settings alone, so the 4 written in the meantime
    // is still there. A level of 4 is out of range and is ignored.
    datmanLCInfoSetPairLevel(0);
    EXPECT_EQ(datmanLCInfoSideSetting(0), 4);
    datmanLCInfoSetPairLevel(4);
    EXPECT_EQ(datmanLCInfoPairLevel(), 0);

    datmanLCSetByteJ(1, 7);
    datmanLCSetByteK(0, 8);
    datmanLCSetValueL(1, 0x01020304);
    // Byte J of side s is at 506 + s and byte K at 508 + s. An unchecked side 2 would put the 9
    // into side 0's K byte at 508, which must still hold 8.
    datmanLCSetByteJ(2, 9);
    EXPECT_EQ(r->bytes[507], 7);
    EXPECT_EQ(r->bytes[508], 8);
    EXPECT_EQ(datmanLe32(r->bytes + 516), 0x01020304u);
    EXPECT_EQ(r->bytes[509], 0);
}

TEST_F(Competition, LeagueAndCupViews)
{
    // Kind 1 reads the body as a league: entries of 86 bytes, each a 2-byte head followed by seven
    // sub-entries of 12 bytes. Sub-entry 6 of entry 1 is therefore at 86 + 2 + 72, and there is no
    // sub-entry 7.
    r->bytes[0] = 1;
    body()[0] = 4;
    body()[86] = 6;
    EXPECT_EQ(datmanLeagueEntry(0), body());
    EXPECT_EQ(datmanLeagueEntry(1), body() + 86);
    EXPECT_EQ(datmanLeagueEntry(2), nullptr);
    EXPECT_EQ(datmanLeagueEntryByte(1), 6);
    EXPECT_EQ(datmanLeagueEntryByte(2), 7);
    EXPECT_EQ(datmanSubEntry(1, 6), body() + 86 + 2 + 72);
    EXPECT_EQ(datmanSubEntry(1, 7), nullptr);
    EXPECT_EQ(datmanCupLegHeader(), nullptr);
    datmanPut16(datmanSubEntry(0, 3), 2);
    datmanPut16(datmanSubEntry(0, 3) + 2, 5);
    datmanLCInfoSetHandler(3, [](int a, int b) { return a * 10 + b; });
    // Sub-entry 3 of entry 0 holds 2 and 5, and the handler of the same number receives them: 2 *
    // 10 + 5 = 25. An entry that does not exist, a number without a handler and a number past the
    // sub-entries all give 0.
    EXPECT_EQ(datmanLCInfoCallHandler(3, 0), 25);
    EXPECT_EQ(datmanLCInfoCallHandler(3, 2), 0);
    EXPECT_EQ(datmanLCInfoCallHandler(2, 0), 0);
    EXPECT_EQ(datmanLCInfoCallHandler(7, 0), 0);

    // Kind 2 reads the same bytes as a cup: an 8-byte header and then 36 sub-entries of 12 bytes.
    // Changing the kind converts nothing, so the league view is gone at once.
    r->bytes[0] = 2;
    EXPECT_EQ(datmanLeagueEntryByte(0), 0);
    EXPECT_EQ(datmanLeagueEntry(0), nullptr);
    EXPECT_EQ(datmanCupLegHeader(), body());
    EXPECT_EQ(datmanSubEntry(0, 0), body() + 8);
    EXPECT_EQ(datmanSubEntry(35, 0), body() + 8 + 35 * 12);
    EXPECT_EQ(datmanSubEntry(36, 0), nullptr);  // past the body
    EXPECT_EQ(datmanSubEntry(0, 1), nullptr);
    datmanPut16(body() + 8 + 12 * 4, 3);
    datmanPut16(body() + 8 + 12 * 4 + 2, 0xFFFE);
    EXPECT_EQ(datmanSubEntryValue(4, 0), 3);
    // The stored words are signed, so 0xFFFE reads as -2. 0x7FFF marks a value that does not
    // exist.
    EXPECT_EQ(datmanSubEntryValue(4, 1), -2);
    EXPECT_EQ(datmanSubEntryValue(36, 0), 0x7FFF);
    EXPECT_EQ(datmanSubEntryValue(4, 2), 0x7FFF);

    // In the cup header, byte 0 is the two-leg flag and byte 1 the second-leg flag. The first-leg
    // goals are the words at 2 and 4, and two more bytes follow at 6 and 7.
    datmanPut16(body() + 2, 2);
    datmanPut16(body() + 4, 1);
    body()[6] = 11;
    body()[7] = 12;
    body()[0] = 0;
    body()[1] = 1;  // second leg, but the two-leg flag is clear
    EXPECT_EQ(datmanIsSecondLeg(), 0);
    EXPECT_EQ(datmanFirstLegGoals(0), 0);
    EXPECT_EQ(datmanCupHeaderByte(0), 0);
    // The goals and the header bytes are given out only while both flags are set. With either one
    // clear the answer is 0, although the numbers are still stored.
    body()[0] = 1;
    EXPECT_EQ(datmanCupTwoLeg(), 1);
    EXPECT_EQ(datmanIsSecondLeg(), 1);
    EXPECT_EQ(datmanFirstLegGoals(0), 2);
    EXPECT_EQ(datmanFirstLegGoals(1), 1);
    EXPECT_EQ(datmanFirstLegGoals(2), 0);
    EXPECT_EQ(datmanCupHeaderByte(1), 12);
    body()[1] = 0;
    EXPECT_EQ(datmanFirstLegGoals(0), 0);
}

TEST_F(Competition, ResultGroupFields)
{
    // Group 3 (body byte 32 + 84): byte 0 = 0b10110_11_0.
    std::uint8_t* g3 = body() + 32 + 3 * 28;
    // 0xB6 is 10110 11 0 in binary. Bit 0 is passed over, bits 1 and 2 are field 0 (3), and bits 3
    // to 7 are field 1 (0x16).
    g3[0] = 0xB6;
    std::uint8_t* g2 = body() + 32 + 2 * 28;
    datmanPut32(g2 + 24, 0xDEADBEEF);
    // A field number counts through four groups of 21 fields: 63 is 3 * 21 + 0 and 62 is 2 * 21 +
    // 20. 84 would be group 4, which does not exist, and reads 0, as a negative number does.
    EXPECT_EQ(datmanResultGroupField(63), 3u);      // group 3, field 0
    EXPECT_EQ(datmanResultGroupField(64), 0x16u);   // group 3, field 1
    EXPECT_EQ(datmanResultGroupField(62), 0xDEADBEEFu);  // group 2, field 20

    std::uint8_t* g0 = body() + 32;
    for (int i = 1; i <= 9; ++i)
        g0[i] = std::uint8_t(i * 3);
    datmanPut16(g0 + 10, 0xABCD);  // 1010 1011 1100 1101
    datmanPut16(g0 + 12, 0x4321);
    datmanPut16(g0 + 14, 0x0102);
    datmanPut32(g0 + 16, 77);
    // Fields 2 to 10 are bytes 1 to 9 of the group, so field 2 reads 1 * 3 and field 10 reads 9 *
    // 3.
    EXPECT_EQ(datmanResultGroupField(2), 3u);
    EXPECT_EQ(datmanResultGroupField(10), 27u);
    EXPECT_EQ(datmanResultGroupField(11), 0x0102u);
    // Field 12 takes bits 4 to 9 of 0xABCD, which is 60, and field 13 the six bits above them,
    // which is 42. The next word, 0x4321, is split into single hex digits, the lowest in field 14
    // and the highest in field 17.
    EXPECT_EQ(datmanResultGroupField(12), (0xABCDu >> 4) & 0x3F);
    EXPECT_EQ(datmanResultGroupField(13), 0xABCDu >> 10);
    EXPECT_EQ(datmanResultGroupField(14), 1u);
    EXPECT_EQ(datmanResultGroupField(17), 4u);
    EXPECT_EQ(datmanResultGroupField(18), 77u);
    EXPECT_EQ(datmanResultGroupField(84), 0u);
    EXPECT_EQ(datmanResultGroupField(-1), 0u);
}

TEST(datmanCompetitionStadium, TableOfCodes)
{
    // Pairs of competition code and stadium. 32 is the fallback for codes without a stadium of
    // their own, and for numbers outside the table such as 255 and -1.
    const int cases[][2] = {{0, 30}, {9, 30}, {1, 29}, {10, 29}, {2, 26}, {5, 31}, {8, 31}, {11, 22},
                            {14, 23}, {15, 20}, {17, 21}, {18, 14}, {19, 15}, {20, 24}, {21, 25},
                            {22, 32}, {23, 32}, {24, 16}, {27, 19}, {28, 4}, {29, 5}, {31, 6},
                            {32, 8}, {33, 9}, {35, 10}, {36, 13}, {38, 13}, {39, 12}, {40, 32},
                            {59, 32}, {255, 32}, {-1, 32}};
    for (const auto& c : cases)
        EXPECT_EQ(datmanStadiumOfCode(c[0]), c[1]) << c[0];
}

// Competition record, match setup, statistics store and option records.
class MatchRecords : public Competition {
protected:
    void SetUp() override
    {
        // The competition record comes first and goes last in TearDown, so it exists for as long
        // as the other records do.
        Competition::SetUp();
        list = std::make_unique<datmanTeamList>();
        datmanTeamListReset(list.get());
        list->highestId = 297;
        datmanTeamListSet(list.get());
        info = datmanTeamInfoCreate();
        ASSERT_NE(info, nullptr);
        datmanTeamInfoSet(info);
        current = datmanOptionRecordCreate();
        ASSERT_NE(current, nullptr);
        datmanOptionRecordsReset();
    }
    void TearDown() override
    {
        datmanOptionRecordDestroy(current);
        // The global pointers are cleared before the objects behind them go. The team list is
        // freed later still, with the fixture, so it must be unset here as well.
        datmanTeamInfoSet(nullptr);
        datmanTeamInfoDestroy(info);
        datmanTeamListSet(nullptr);
        Competition::TearDown();
    }
    std::unique_ptr<datmanTeamList> list;
    datmanTeamInfo* info = nullptr;
    void* current = nullptr;
};

TEST_F(MatchRecords, MatchReportFields)
{
    std::uint8_t* v = body();
    // The layout from here on is one shared word at 400 and two blocks of ten bytes at 404 and
    // 414, one for each side. A block is a word, two bytes and six more bytes. Each place gets its
    // own number, so a wrong offset shows in the result.
    datmanPut16(v + 400, 100);  // shared
    v[402] = 1;
    v[403] = 2;
    datmanPut16(v + 404, 40);   // side 0
    v[406] = 3;
    v[407] = 4;
    for (int i = 0; i < 6; ++i) {
        v[408 + i] = std::uint8_t(10 + i);
        v[418 + i] = std::uint8_t(20 + i);
    }
    datmanPut16(v + 414, 41);   // side 1
    v[416] = 5;
    v[417] = 6;
    datmanPut16(v + 424, 0xFFFF);
    v[426] = 0x10;              // side 0 nibble 0, side 1 nibble 1
    info->sides[0]->givenTeamId = 298;
    info->sides[1]->givenTeamId = 17;

    // The record is already filled in, but without a statistics store even fields that do not come
    // from the store read 0. Releasing the store at the end brings that back.
    EXPECT_EQ(datmanMatchReportField(2), 0);  // no statistics store yet
    datmanStatsStore* s = datmanStatsStoreAcquire();
    ASSERT_NE(s, nullptr);
    std::uint8_t* t1 = s->object + kDatmanStatsTeamSize;
    for (int k = 0; k < 5; ++k) {
        // Five counts, 32 bytes apart, for each team. Fields 33 and 34 expect 7 and 70, which are
        // not among these counts, so such fields are sums and not single values.
        datmanPut16(s->object + 84 + 32 * k, std::uint16_t(k + 1));
        datmanPut16(t1 + 84 + 32 * k, std::uint16_t(10 * (k + 1)));
    }

    const int expected[37] = {
        1, 2, 40, 100, 40, 3, 4, 40, 100,      // 0-8
        10, 11, 12, 13, 14, 15,                // 9-14
        41, 41, 100, 5, 6, 100, 41,            // 15-21
        20, 21, 22, 23, 24, 25,                // 22-27
        -1, 298, 17,                           // 28-30
        3, 30, 7, 70, 5, 50,                   // 31-36
    };
    for (int code = 0; code <= 36; ++code)
        EXPECT_EQ(datmanMatchReportField(code), expected[code]) << code;
    EXPECT_EQ(datmanMatchReportField(37), 0);

    // Each half of this byte decides where its side's own word gives way to the shared 100. For
    // side 0, a 0 puts the shared word in fields 3 and 8, a 1 puts it in fields 4 and 7, and a 2
    // leaves the own 40 in all four. Fields 16, 17, 20 and 21 do the same for side 1 with its 41.
    v[426] = 0x21;  // side 0 nibble 1, side 1 nibble 2
    EXPECT_EQ(datmanMatchReportField(3), 40);
    EXPECT_EQ(datmanMatchReportField(4), 100);
    EXPECT_EQ(datmanMatchReportField(16), 41);
    EXPECT_EQ(datmanMatchReportField(17), 41);
    v[426] = 0x02;
    EXPECT_EQ(datmanMatchReportField(8), 40);
    EXPECT_EQ(datmanMatchReportField(7), 40);
    EXPECT_EQ(datmanMatchReportField(21), 100);
    EXPECT_EQ(datmanMatchReportField(20), 41);
    datmanStatsStoreRelease();
    EXPECT_EQ(datmanMatchReportField(2), 0);
}

TEST_F(MatchRecords, CompetitionStateForTheMatch)
{
    datmanLCInfoReset();
    std::uint8_t* option = datmanOptionBlock();
    // Teams 75 and 74 form a pairing, which sets the pair level to 1. That in turn makes both side
    // settings read 0.
    info->sides[0]->sourceTeamId = 75;
    info->sides[1]->sourceTeamId = 74;
    option[kDatmanOptMatchMode] = 2;
    std::uint8_t flag = 0;
    EXPECT_EQ(datmanCompetitionStateForMatch(&flag), 1);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(datmanLCInfoPairLevel(), 1);
    EXPECT_EQ(datmanLCInfoSideSetting(0), 0);
    EXPECT_EQ(datmanLCInfoSideSetting(1), 0);

    info->sides[1]->sourceTeamId = 3;  // no pairing
    // A setting other than the default is planted here to show that a match without a pairing puts
    // both sides back to 3.
    r->bytes[2] = 0x1C;                // setting 4
    EXPECT_EQ(datmanCompetitionStateForMatch(nullptr), 0);
    EXPECT_EQ(datmanLCInfoPairLevel(), 0);
    EXPECT_EQ(datmanLCInfoSideSetting(0), 3);
    EXPECT_EQ(datmanLCInfoSideSetting(1), 3);
    // Without a pairing the answer depends on the match mode alone: 0 for modes 2 and 0, 1 for
    // mode 1. The flag output may be null.
    option[kDatmanOptMatchMode] = 1;
    EXPECT_EQ(datmanCompetitionStateForMatch(nullptr), 1);
    option[kDatmanOptMatchMode] = 0;
    EXPECT_EQ(datmanCompetitionStateForMatch(nullptr), 0);
}

TEST_F(MatchRecords, OptionResetSequence)
{
    std::uint8_t* option = datmanOptionBlock();
    std::uint8_t* condition = datmanConditionBlock();
    option[43] = 5;
    option[44] = 6;
    // Marks one pad block and one pad word in the option record. The sequence must carry them over
    // into the condition record, where the blocks are 36 bytes apart and the words 4 bytes, hence
    // the offsets 2 * 36 and 12 below.
    datmanOptionPadBlock(option, 2)[0] = 77;
    datmanOptionPadWord(option, 3)[0] = 9;
    condition[kDatmanCondStadium] = 11;
    r->bytes[0] = 2;
    datmanSideTacticsOf(0)->state = 0xC0;

    datmanOptionResetSequence();
    EXPECT_EQ(option[43], 0);
    EXPECT_EQ(option[44], 0);
    EXPECT_EQ(condition[kDatmanCondStadium], 4);
    EXPECT_EQ(condition[kDatmanCondPadBlocks + 2 * 36], 77);
    EXPECT_EQ(condition[kDatmanCondPadWords + 12], 9);
    EXPECT_EQ(condition[kDatmanCondPadWords + 16], 3);  // the fifth cursor word keeps its reset
    EXPECT_EQ(datmanLCInfoKind(), 0);
    EXPECT_EQ(datmanSquadSizeValue(), 23);
    EXPECT_EQ(datmanLCInfoResultArea()[0], 0xFF);
    EXPECT_FALSE(datmanSideTacticsOverrideSet());

    // A side has 32 players, so index 31 is the last one. Past it, or for a side other than 0 and
    // 1, the result is null.
    EXPECT_EQ(datmanSidePlayer(1, 31), &info->sides[1]->players[31]);
    EXPECT_EQ(datmanSidePlayer(1, 32), nullptr);
    EXPECT_EQ(datmanSidePlayer(2, 0), nullptr);
}

TEST_F(Competition, AttachedBufferWaitsForTheStream)
{
    // Static, so that the lambda below can read it without a capture. It outlives the test, so it
    // is set again at the start.
    static std::uint32_t streamState;
    streamState = 1;
    datmanLCInfoSetStreamSlotQuery([] { return streamState; });
    // The record takes over the buffer. It must not be freed while the query reports 1, because
    // the stream may still be using it, so both the free call and the reset leave it attached
    // until the state is 0.
    datmanLCInfoAttach(new std::uint8_t[64]);
    datmanLCInfoFreeAttached();
    EXPECT_NE(r->attached, nullptr);
    datmanLCInfoReset();  // also waits
    EXPECT_NE(r->attached, nullptr);
    streamState = 0;
    datmanLCInfoFreeAttached();
    EXPECT_EQ(r->attached, nullptr);
    datmanLCInfoAttach(new std::uint8_t[8]);  // freed with the record
}

// ---- Uniform records --------------------------------------------------------

TEST(datmanUniformAccess, KitBytesFieldAndColours)
{
    std::uint8_t u[kDatmanUniformSize] = {};
    datmanUniformReset(u);
    datmanUniformSetKitByte(u, 19, 5);
    // There are 20 kit bytes, 0 to 19. The design byte is checked afterwards to show that a write
    // past them does not spill into another field.
    datmanUniformSetKitByte(u, 20, 6);  // past the kit bytes: nothing
    datmanUniformSetKitByte(u, 255, 6);
    EXPECT_EQ(datmanUniformKitByte(u, 19), 5);
    EXPECT_EQ(datmanUniformKitByte(u, 20), 0);
    EXPECT_EQ(u[kDatmanUniDesign], 0);

    EXPECT_TRUE(datmanUniformIsUndefined(u));
    // With the top bit set, the value is the complement of the stored word: 0x8005 gives 0x7FFA.
    // With the top bit clear, the word is the value itself.
    datmanPut16(u + kDatmanUniField, 0x8005);
    EXPECT_FALSE(datmanUniformIsUndefined(u));
    EXPECT_EQ(datmanUniformFieldValue(u), 0x7FFA);
    datmanPut16(u + kDatmanUniField, 0x1234);
    EXPECT_EQ(datmanUniformFieldValue(u), 0x1234);

    EXPECT_EQ(datmanUniformColourWords(u), u + 8);
    EXPECT_TRUE(datmanUniformIsUndefined(nullptr));
    EXPECT_EQ(datmanUniformFieldValue(nullptr), 0);
    EXPECT_EQ(datmanUniformShirtSecondColour(nullptr), nullptr);
    EXPECT_EQ(datmanUniformKitByte(nullptr, 0), 0);
    // The second shirt colour is colour 0 when the field has its top bit set and the design is 4.
    // If either of these differs, it is colour 3, 12 bytes further on.
    datmanPut16(u + kDatmanUniField, 0x8000);
    u[kDatmanUniDesign] = 4;
    EXPECT_EQ(datmanUniformShirtSecondColour(u), u + 8);
    u[kDatmanUniDesign] = 2;
    EXPECT_EQ(datmanUniformShirtSecondColour(u), u + 8 + 12);
    datmanPut16(u + kDatmanUniField, 0);
    u[kDatmanUniDesign] = 4;
    EXPECT_EQ(datmanUniformShirtSecondColour(u), u + 8 + 12);

    datmanPut32(u + 8 + 4 * 5, 0x12347C1F);
    std::uint32_t word = 0xABCD0000;
    // Only the low half of the colour, 0x7C1F, is copied, and the upper half of the target stays
    // 0xABCD. A colour number out of range or a null target changes nothing.
    datmanUniformColourToWord(5, u, &word);
    EXPECT_EQ(word, 0xABCD7C1Fu);
    datmanUniformColourToWord(23, u, &word);
    EXPECT_EQ(word, 0xABCD7C1Fu);
    datmanUniformColourToWord(5, u, nullptr);

    std::uint8_t src[kDatmanUniformSize];
    std::memset(src, 0x44, sizeof src);
    // The last two arguments are a start and an end, not a length. From 5 to 3 is an empty range,
    // so nothing is copied.
    datmanUniformCopyKitBytes(u, src, 5, 3);
    EXPECT_EQ(datmanUniformKitByte(u, 4), 0);
    EXPECT_EQ(datmanUniformKitByte(u, 5), 0);
    datmanUniformCopyKitBytes(u, src, 18, 40);  // cut at the last kit byte
    EXPECT_EQ(datmanUniformKitByte(u, 17), 0);
    EXPECT_EQ(datmanUniformKitByte(u, 18), 0x44);
    EXPECT_EQ(datmanUniformKitByte(u, 19), 0x44);
    EXPECT_EQ(u[kDatmanUniDesign], 4);
}

TEST(datmanUniformAccess, TemplateParts)
{
    std::uint8_t u[kDatmanUniformSize] = {};
    // The three design bytes name the template for parts 0, 1 and 2. The third names one that does
    // not exist, which must leave its part unchanged.
    u[kDatmanUniDesign] = 1;
    u[kDatmanUniDesign + 1] = 0;
    u[kDatmanUniDesign + 2] = 7;  // no such template
    datmanUniformTakeTemplateParts(u);  // no list: nothing
    EXPECT_EQ(datmanUniformKitByte(u, 1), 0);

    auto* list = new datmanUniTemplate;
    datmanBlockCopy copy;
    // One block holds both templates, one behind the other. Their bytes count up from 100 and from
    // 200, so each value copied shows which template and which byte it came from.
    copy.size = 2 * kDatmanUniformSize;
    copy.data = static_cast<std::uint8_t*>(sysAlignedAlloc(copy.size));
    std::memset(copy.data, 0, copy.size);
    for (int k = 0; k < 20; ++k) {
        copy.data[kDatmanUniKitBytes + k] = std::uint8_t(100 + k);                      // template 0
        copy.data[kDatmanUniformSize + kDatmanUniKitBytes + k] = std::uint8_t(200 + k);  // template 1
    }
    list->blocks.push_back(copy);
    list->count = 2;
    list->state = 2;
    datmanUniTemplateSet(list);

    datmanUniformTakeTemplateParts(u);
    EXPECT_EQ(datmanUniformKitByte(u, 0), 0);
    // Part 0 fills kit bytes 1 to 4 and part 1 bytes 5 to 7. Byte 0 belongs to none of the three
    // parts and stays 0.
    EXPECT_EQ(datmanUniformKitByte(u, 1), 201);  // part 0 from template 1
    EXPECT_EQ(datmanUniformKitByte(u, 4), 204);
    EXPECT_EQ(datmanUniformKitByte(u, 5), 105);  // part 1 from template 0
    EXPECT_EQ(datmanUniformKitByte(u, 7), 107);
    EXPECT_EQ(datmanUniformKitByte(u, 8), 0);    // part 2: template 7 missing
    datmanUniformTakeTemplatePart(u, 9, 1);      // any other part: bytes 0-4
    EXPECT_EQ(datmanUniformKitByte(u, 0), 200);
    // Part 2 ends at byte 9, so byte 10 must stay 0.
    datmanUniformTakeTemplatePart(u, 2, 0);
    EXPECT_EQ(datmanUniformKitByte(u, 9), 109);
    EXPECT_EQ(datmanUniformKitByte(u, 10), 0);

    // The global pointer is cleared before the list is deleted, so later tests do not find a dead
    // list.
    datmanUniTemplateSet(nullptr);
    delete list;
}

TEST(datmanDefaultTactics, BuiltInRecord)
{
    const std::uint8_t expected[44] = {30, 30, 40, 50, 50, 50, 50, 50, 50, 50, 1, 40, 0, 0, 0,
                                       0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0, 0,  0, 7, 7,
                                       7,  0,  0,  0,  50, 50, 1,  1,  1,  1,  1, 0,  0, 0};
    // Compares the 44 bytes as raw memory, so a change to the built-in record must be repeated in
    // this table.
    EXPECT_EQ(std::memcmp(datmanDefaultTactics(), expected, 44), 0);
}

}  // namespace
