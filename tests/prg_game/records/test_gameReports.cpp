// Report records byte for byte: event reports from hand-made AI entries,
// position reports clamped to 16 bits, a ball report every third step.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "prg/game/records/gameReports.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Compares report records byte for byte with expected values. The event tests build an entry by
// hand and pass it through reportOf, which fills the 32 bytes with 0xCD first, so a byte the
// report leaves unwritten shows up in a comparison. The position test keeps its own small buffer,
// and ball reports are counted by a listener added to the report list. Event reports of type 4
// also depend on the call before, so their order matters.
Bytes reportOf(const gameReportAiEntry& e, std::uint8_t* code)
{
    std::uint8_t r[32];
    std::memset(r, 0xCD, sizeof r);
    *code = gameReportEvent(r, e);
    return Bytes(r, r + 32);
}

TEST(Reports, EventReportOfAContactWithTwoPlayers)
{
    gameReportAiEntry e;
    e.type = 1;
    e.subKind = 13;
    // The entry packs the squad index above three low bits, giving 33 here. The report packs the
    // side at bit 5 instead: side 1, index 4 becomes 0x24, and side 0, index 7 becomes 0x07.
    e.actor = (4 << 3) | 1;   // squad index 4 of side 1
    e.second = (7 << 3) | 0;  // squad index 7 of side 0
    e.side = 1;
    e.flag = 0;
    e.x = 1.0f;   // 00 00 80 3F
    e.z = -2.0f;  // 00 00 00 C0
    std::uint8_t code = 0;
    const Bytes r = reportOf(e, &code);
    EXPECT_EQ(code, 4);
    const Bytes expected = {0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0xC0,  // x, z
                            3, 0, 0, 0,  0, 0, 0, 0,                          // A 3, B 0
                            1, 0, 0, 0,  0, 0, 0, 0,                          // C 1, D 0
                            0, 0, 0, 0x24, 0x07, 1, 0, 0};                   // ids, side, flag copy
    EXPECT_EQ(r, expected);
}

TEST(Reports, CodesByEntryType)
{
    struct Case {
        std::uint32_t type;
        std::uint8_t klass, subKind;
        std::uint8_t code;
    };
    // Type 1 is told apart by its sub-kind (9 gives 3, 18 gives 0) and type 7 by its class (1
    // gives 9, 3 gives 10, 5 gives 0). Code 0 stands for no report code.
    const Case cases[] = {
        {1, 0, 9, 3}, {1, 0, 18, 0}, {2, 0, 0, 2}, {3, 2, 0, 5}, {5, 0, 0, 7}, {6, 0, 0, 8},
        {7, 1, 0, 9}, {7, 3, 0, 10}, {7, 5, 0, 0}, {8, 0, 0, 11}, {9, 0, 0, 12}, {10, 2, 0, 13},
        {11, 7, 0, 16}, {12, 0, 0, 1}, {13, 0, 0, 15}, {14, 0, 0, 15}, {15, 0, 0, 14}, {16, 0, 0, 0},
    };
    for (const Case& c : cases) {
        gameReportAiEntry e;
        e.type = c.type;
        e.klass = c.klass;
        e.subKind = c.subKind;
        std::uint8_t code = 0;
        const Bytes r = reportOf(e, &code);
        EXPECT_EQ(code, c.code) << c.type << "/" << int(c.klass);
        if (c.type == 11) {
            EXPECT_EQ(r[25], 8);
        }
        if (c.type == 10) {
            EXPECT_EQ(r[20], 2);
        }
        if (c.type == 3) {
            EXPECT_EQ(r[12], 1) << "class 2: detail B 1";
        }
    }
    // A type-4 entry: its bits, plus 0x10 when the type changed.
    gameReportAiEntry k;
    k.type = 4;
    k.bits = 0x08 | 0x80;
    k.extra = 9;
    std::uint8_t code = 0;
    Bytes r = reportOf(k, &code);
    EXPECT_EQ(r[24], 1 | 8 | 0x10);
    EXPECT_EQ(r[26], 9);
    // reportOf uses a fresh buffer each time, so the lost 0x10 (0x19 before, 0x09 now) comes from
    // what the reporter remembers between calls.
    r = reportOf(k, &code);
    EXPECT_EQ(r[24], 1 | 8) << "the same type again";
}

TEST(Reports, PositionsClampAndBallReportsEveryThirdStep)
{
    std::uint8_t r[8] = {0xEE, 0xEE, 0xAA, 0xBB, 0, 0, 0, 0};
    // The limits are 32767, stored as FF 7F, and -32768, stored as 00 80, low byte first.
    gameReportPosition(r, 40000.0f, -40000.0f);
    EXPECT_EQ(r[4], 0xFF);
    EXPECT_EQ(r[5], 0x7F);
    EXPECT_EQ(r[6], 0x00);
    EXPECT_EQ(r[7], 0x80);
    EXPECT_EQ(r[2], 0xAA) << "bytes 2-3 are not written";
    // Fractions are cut towards zero: rounding down would turn -1.9 into -2 and give 0xFFFE.
    gameReportPosition(r, -1.9f, 300.7f);
    EXPECT_EQ(r[4] | r[5] << 8, 0xFFFF) << "-1";
    EXPECT_EQ(r[6] | r[7] << 8, 300);

    gameReportListInit();
    // Static, because the listener is a lambda without captures and can reach only static locals;
    // the reset below keeps a repeated run from starting at an old count.
    static int calls = 0;
    static std::uint8_t kick = 0;
    calls = 0;
    gameReportNode node;
    gameReportListAdd(&node, [](const std::uint8_t* rep) {
        ++calls;
        kick = rep[1];
    });
    gameReportBallInput in;
    int made = 0;
    for (int i = 0; i < 3; ++i)
        made += gameReportBallStep(in);
    EXPECT_EQ(made, 0) << "no holder known";
    in.listValid = true;
    in.first.type = 5;
    in.first.actor = (2 << 3) | 1;
    made = 0;
    // Nine steps in a row hold exactly three multiples of three, so the count does not depend on
    // where the step counter stood.
    for (int i = 0; i < 9; ++i)
        made += gameReportBallStep(in);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(kick, 1);
}

}  // namespace
