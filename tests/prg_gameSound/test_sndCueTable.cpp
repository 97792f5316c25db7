#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "sndTestSupport.h"

namespace {

// Packs the flag bytes with flags[0] lowest: bytes 1, 0, 1, 0 read as 0x10001. The expected words
// in the tests below depend on this order.
std::uint32_t flagWord(const sndCueEntry& e)
{
    // The top byte is widened before its shift, because as a promoted int a value of 128 or more
    // would reach the sign bit.
    return e.flags[0] | (e.flags[1] << 8) | (e.flags[2] << 16) | (std::uint32_t{e.flags[3]} << 24);
}

TEST(sndCueTable, FlagWordsOccurAsOftenAsTheSheetsNeed)
{
    std::map<std::uint32_t, int> counts;
    for (std::uint32_t n = 0; n < kSndCueCount; ++n)
        ++counts[flagWord(sndCueTable()[n])];
    // The size has to be checked before the lookups below, since operator[] on a map inserts a
    // missing key and would hide a lost flag word.
    EXPECT_EQ(counts.size(), 4u);
    // The four counts add up to 1961, one for each row, so a new row or a changed flag must move a
    // number here.
    EXPECT_EQ(counts[0x0], 1000);
    EXPECT_EQ(counts[0x1], 125);
    EXPECT_EQ(counts[0x101], 454);
    EXPECT_EQ(counts[0x10001], 382);
}

TEST(sndCueTable, RowsNameTheirCues)
{
    struct Row {
        std::uint32_t n;
        const char* name;
        std::int32_t sheet;
        std::int32_t index;
        std::uint32_t flags;
    };
    // An index counts within its sheet and can carry on after a gap in the rows: row 48 has index
    // 39 on sheet 1 and row 1694 continues with 40. Rows such as 57 and 308 share sheet 0, index 0
    // and zero flags with DECIDE, so only the name tells them apart.
    const Row rows[] = {
        {0, "DECIDE", 0, 0, 0},
        {8, "SILENCE", 0, 8, 0},
        {9, "SE_PASS_01", 1, 0, 0x1},
        {10, "SE_PASS_01_A", 1, 1, 0x1},
        {14, "SE_PASS_02_B", 1, 5, 0x1},
        {28, "SE_AME_01", 1, 19, 0x101},
        {48, "SE_EDT_DACH_02", 1, 39, 0x1},
        {55, "CL_RDC_01", 2, 0, 0x101},
        {57, "RDC_03", 0, 0, 0},
        {82, "RDC_28", 0, 0, 0},
        {126, "RDC_72", 0, 0, 0},
        {127, "EDIT_BGM_ON_MEM", 0, 9, 0},
        {128, "CL_NORM_01", 2, 2, 0x101},
        {129, "CL_ENTER", 2, 3, 0x101},
        {135, "CL_CTL_MORI_01", 2, 9, 0x101},
        {136, "CL_CTL_BOOI_01", 0, 0, 0},
        {139, "CL_START", 2, 12, 0x101},
        {173, "CM_NORM_01", 2, 46, 0x101},
        {218, "CS_NORM_01", 2, 90, 0x101},
        {263, "CZ_NORM_01", 2, 135, 0x1},
        {264, "CZ_ENTER", 2, 136, 0x1},
        {308, "Y_ENG_R_AFL_A_001", 0, 0, 0},
        {963, "Y_ENG_F_PLY_A_001", 3, 0, 0x10001},
        {1171, "Y_ENG_F_PLY_A_209", 3, 208, 0x10001},
        {1172, "Y_ENG_F_PLY_OFFSIDE001", 0, 0, 0},
        {1380, "Y_N_R_PAP_A_001", 4, 0, 0x10001},
        {1552, "Y_N_R_HRN_A_015", 4, 172, 0x10001},
        {1553, "Y_N_F_DMY_A_001", 0, 0, 0},
        {1579, "Y_N_F_DMY_A_027", 0, 0, 0},
        {1580, "CL_CARD_AR_01", 2, 178, 0x101},
        {1601, "CL_GOAL_04", 2, 199, 0x101},
        {1661, "CZ_CARD_AR_01", 2, 259, 0x1},
        {1688, "DECIDE_02", 0, 10, 0},
        {1693, "HANYO_02", 0, 15, 0},
        {1694, "SE_P_BALLTOUCH", 1, 40, 0x1},
        {1709, "SE_GOALNET", 1, 55, 0x1},
        {1710, "CL_BUMP", 2, 286, 0x101},
        {1762, "CL_ADD_AUD01", 2, 338, 0x101},
        {1767, "CM_BUMP", 2, 343, 0x101},
        {1883, "CZ_DEMO_09", 2, 459, 0x101},
        {1884, "SE_P_DRIBLE02", 1, 56, 0x1},
        {1885, "HANYO_03", 0, 16, 0},
        {1898, "SE_QL_LV_6", 0, 29, 0},
        {1899, "SE_P_HEAD_SHOOT", 1, 57, 0x1},
        {1900, "SE_P_VOICE_F", 1, 58, 0x1},
        {1901, "CL_OH_04", 2, 460, 0x101},
        {1960, "CZ_BOX", 2, 519, 0x101},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.n);
        ASSERT_NE(sndCueName(r.n), nullptr);
        EXPECT_STREQ(sndCueName(r.n), r.name);
        EXPECT_EQ(sndCueSheet(r.n), r.sheet);
        EXPECT_EQ(sndCueIndex(r.n), r.index);
        EXPECT_EQ(flagWord(sndCueTable()[r.n]), r.flags);
    }
}

TEST(sndCueTable, EveryRowHasANameAndPlayableRowsAreUniqueInTheirSheet)
{
    // One set for each sheet, because a name may not repeat within a sheet. The range asserts on
    // e.sheet must stay ahead of the insert, which uses it as an array index.
    std::set<std::string> seen[5];
    for (std::uint32_t n = 0; n < kSndCueCount; ++n) {
        const sndCueEntry& e = sndCueTable()[n];
        ASSERT_NE(e.name, nullptr) << n;
        ASSERT_GT(std::strlen(e.name), 0u) << n;
        ASSERT_LE(std::strlen(e.name), 191u) << n;
        ASSERT_GE(e.sheet, 0);
        ASSERT_LE(e.sheet, 4);
        EXPECT_EQ(e.flags[3], 0);
        EXPECT_TRUE(seen[e.sheet].insert(e.name).second) << e.name;
    }
}

TEST(sndCueTable, OutOfRangeNumbersGiveTheErrorValues)
{
    // 1961 is the first number past the last row, and 0xFFFFFFFF would pass a bounds check done on
    // signed values, where it is -1.
    for (std::uint32_t n : {1961u, 1962u, 0x1FFFFFu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(sndCueName(n), nullptr);
        EXPECT_EQ(sndCueIndex(n), -1);
        EXPECT_EQ(sndCueSheet(n), -1);
        // The error values differ: -1 here but 0 for the commentary flag, so a caller that tests
        // this one for non-zero would take an error as set.
        EXPECT_EQ(sndCueReactionFlag(n), -1);
        EXPECT_EQ(sndCueCommentaryFlag(n), 0);
        // Seeded with 5 so that the checks prove both slots are written even for a bad number.
        std::int32_t out[2] = {5, 5};
        EXPECT_TRUE(sndCueVoiceFlag(n, out));
        EXPECT_EQ(out[0], -1);
        EXPECT_EQ(out[1], 0);
        sdFadeBlock record;
        // A bad number still gets a filled record, with a readable name and index -1.
        sndCueFormatRecord(n, &record);
        EXPECT_EQ(record.kind, 5u);
        EXPECT_STREQ(record.cueName, "ERR_STR");
        EXPECT_EQ(record.cueIndex, -1);
    }
    // The last row still answers.
    std::int32_t out[2] = {5, 5};
    sndCueVoiceFlag(1960, out);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(sndCueReactionFlag(1960), 1);
    EXPECT_EQ(sndCueCommentaryFlag(963), 1);
}

TEST(sndCueTable, CrowdControlSets)
{
    struct Case {
        std::uint32_t n;
        const char* control;
        std::int32_t mode;
        std::uint32_t flags;
    };
    const Case cases[] = {
        {128, "Reaction_Norm", 2, 0}, {173, "Reaction_Norm", 2, 0}, {1762, "Reaction_Norm", 2, 0},
        {139, "Reaction", 1, 3},      {129, "Reaction", 1, 1},      {149, "Reaction", 1, 1},
        {162, nullptr, 0, 2},         {1580, nullptr, 0, 2},        {1931, "Reaction", 1, 1},
        {130, nullptr, 0, 0},         {963, nullptr, 0, 0},         {1734, "Reaction", 1, 3},
    };
    // Bit 1 is counted apart from the mode because it does not depend on it: row 139 has mode 1
    // and flags 3, row 129 mode 1 without the bit, and row 162 the bit with mode 0 and no control
    // name.
    int reaction = 0;
    int bit1 = 0;
    for (std::uint32_t n = 0; n < kSndCueCount; ++n) {
        sdFadeBlock r;
        sndCueReactionControl(0x8C000000 + n, &r);
        reaction += r.fadeKind == 1;
        bit1 += (r.fadeFlags & 2) != 0;
    }
    EXPECT_EQ(reaction, 141);
    EXPECT_EQ(bit1, 107);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        sdFadeBlock r;
        EXPECT_TRUE(sndCueReactionControl(0x8C000000 + c.n, &r));
        if (c.control == nullptr)
            EXPECT_EQ(r.parameterName, nullptr);
        else
            EXPECT_STREQ(r.parameterName, c.control);
        EXPECT_EQ(r.fadeKind, c.mode);
        EXPECT_EQ(r.fadeFlags, c.flags);
    }
}

using CuePlayer = sndtest::SoundFixture;

TEST_F(CuePlayer, EachKindOfRowReachesTheDriverItsOwnWay)
{
    sndPlayCue(0x8C000080, kSndCueDefaultParam);    // CL_NORM_01
    sndPlayCue(0x8C00008B, kSndCueDefaultParam);    // CL_START
    sndPlayCue(0x8C000000 + 1580, kSndCueDefaultParam);  // CL_CARD_AR_01
    // The volume is the upper half of the parameter, 0x40 of 127, hence 0.504; the lower half,
    // 0x78, gives the direction.
    sndPlayCue(0x8C000000 + 963, 0x00400078);       // placed: volume 64, direction 120 - 90
    sndPlayCue(0x8C000000 + 963, kSndCueDefaultParam);
    sndPlayCue(0x8C000009, kSndCueDefaultParam);    // SE_PASS_01
    sndPlayCue(0x8C000000, kSndCueDefaultParam);    // DECIDE
    // This number and the next lie past the table and must leave no line in the log.
    sndPlayCue(0x8C000000 + 1961, kSndCueDefaultParam);
    sndPlayCue(0x8C1FFFFF, kSndCueDefaultParam);
    const std::vector<std::string> expected = {
        "controlled 2 CL_NORM_01 1 kind=5 index=2 control=Reaction_Norm mode=2 flags=0",
        "controlled 2 CL_START 1 kind=5 index=12 control=Reaction mode=1 flags=3",
        "controlled 2 CL_CARD_AR_01 1 kind=5 index=178 control=- mode=0 flags=2",
        "placed 3 Y_ENG_F_PLY_A_001 1 0.504 30 0.0",
        "placed 3 Y_ENG_F_PLY_A_001 1 1.000 -26 0.0",
        "play 1 SE_PASS_01 1",
        "play 0 DECIDE 0",
    };
    EXPECT_EQ(takeLog(), expected);
}

TEST_F(CuePlayer, ExecutorCommands)
{
    // The same command acts differently once a pause has set pauseNote, and it clears the note
    // again, so the order of these calls matters.
    sndExecCommand(0, 0x82000002);  // no pause before: banks untouched
    EXPECT_TRUE(takeLog().empty());
    sndExecCommand(0, 0x82000000);
    EXPECT_TRUE(sndExec().pauseNote);
    sndExecCommand(0, 0x82000002);
    EXPECT_FALSE(sndExec().pauseNote);
    sndExecCommand(0, 0x82000001);
    sndExecCommand(0, 0x22000029);
    // A level step is worth 0.07, so 7 gives 0.49 on both outputs; 99 is held at 1.00.
    sndExecCommand(7, 0x82000006);
    sndExecCommand(99, 0x82000006);
    // Stores 3 times 0.07 as effectsGain without calling the driver, so it adds no line to the
    // list.
    sndExecCommand(3, 0x82000007);
    sndExecCommand(0x8C000080, 0x82000008);
    sndExecCommand(1961, 0x82000008);  // no such row: nothing
    sndExecCommand(0, 0x82000123);     // unknown: nothing
    const std::vector<std::string> expected = {
        "pause 1",  "bank 1 0",   "bank 2 0",   "bank 3 0",   "bank 4 0",         "pause 0",
        "bank 1 1", "bank 2 1",   "bank 3 1",   "bank 4 1",   "gain 0 0.49",      "gain 1 0.49",
        "gain 0 1.00", "gain 1 1.00", "find 2 CL_NORM_01", "stop 2 7",
    };
    EXPECT_EQ(takeLog(), expected);
    EXPECT_FLOAT_EQ(sndExec().effectsGain, 0.21f);
    // With the cue not playing, the search is logged but no stop follows. The bare number 128
    // finds the same row as 0x8C000080 above.
    sndtest::foundCue() = -1;
    sndExecCommand(128, 0x82000008);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"find 2 CL_NORM_01"}));
}

}  // namespace
