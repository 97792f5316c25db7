// Impairment durations, levels, status and the status codes.
#include <gtest/gtest.h>

#include <cstring>

#include "prg/datman/player/datmanImpair.h"
#include "prg/datman/player/datmanPlayer.h"

namespace {

struct Record {
    std::uint8_t b[11] = {};
    Record(int kind, int grade, int length, int elapsed, int a = 0, int bb = 0, int c = 0)
    {
        b[0] = std::uint8_t(kind);
        b[1] = std::uint8_t(grade);
        b[2] = std::uint8_t(length);
        b[3] = std::uint8_t(elapsed);
        b[8] = std::uint8_t(a);
        b[9] = std::uint8_t(bb);
        b[10] = std::uint8_t(c);
    }
};

}  // namespace

TEST(datmanImpair, DurationsUseTheFloatFactorsExactly)
{
    struct Case {
        int kind, grade, length, elapsed;
        bool remaining;
        int duration, level;
    };
    const Case cases[] = {
        {10, 4, 4, 0, false, 53, 2},   // 30 x 1.8f is just below 54
        {10, 4, 4, 2, true, 0, 0},     // step 2
        {0, 5, 5, 0, false, 161, 2},   // 180 x 0.9f
        {12, 0, 5, 0, false, 11, 1},   // 10 x 1.1f is just above 11
        {8, 0, 5, 0, false, 10, 1},
        {4, 3, 4, 0, false, 24, 2},    // 20 x 1.2f
        {3, 5, 2, 0, false, 0, 0},     // steps 0-2 are 0
        {3, 5, 4, 9, true, 0, 0},      // a negative remaining step counts as 0
        {31, 5, 5, 0, false, 0, 0},    // kinds, grades and steps outside the table
        {-1, 5, 5, 0, false, 0, 0},
        {0, 6, 5, 0, false, 0, 0},
        {0, 5, 6, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        const Record r(c.kind, c.grade, c.length, c.elapsed);
        EXPECT_EQ(datmanImpairDuration(r.b, c.remaining), c.duration) << c.kind << "/" << c.grade << "/" << c.length;
        EXPECT_EQ(datmanImpairLevel(c.remaining, r.b), c.level);
    }
}

TEST(datmanImpair, StatusAndCodes)
{
    // Flags A and B win, A first.
    EXPECT_EQ(datmanImpairStatus(Record(0, 5, 5, 1, 1, 1).b, false), 1);
    EXPECT_EQ(datmanImpairStatus(Record(0, 5, 5, 1, 0, 1).b, false), 2);
    // Elapsed 0 or negative: 0.
    EXPECT_EQ(datmanImpairStatus(Record(0, 5, 5, 0).b, false), 0);
    EXPECT_EQ(datmanImpairStatus(Record(0, 5, 5, -1).b, false), 0);
    // Levels differ: status 3 unless flag C is set without the argument.
    EXPECT_EQ(datmanImpairStatus(Record(0, 5, 5, 3).b, false), 3);
    EXPECT_EQ(datmanImpairStatus(Record(0, 5, 5, 3, 0, 0, 1).b, false), 0);
    EXPECT_EQ(datmanImpairStatus(Record(0, 5, 5, 3, 0, 0, 1).b, true), 3);

    // Status 3 codes: c0 1 -> 7; c0 2, c1 0 -> 8; c0 2, c1 1 -> 9.
    EXPECT_EQ(datmanImpairCode(false, Record(8, 0, 5, 3).b), 7);   // 10 then 0
    EXPECT_EQ(datmanImpairCode(false, Record(0, 5, 5, 3).b), 8);   // 161 then 0
    EXPECT_EQ(datmanImpairCode(false, Record(8, 4, 5, 2).b), 9);   // 90 then 10
    // Status 1 and 2 codes by c0.
    EXPECT_EQ(datmanImpairCode(false, Record(0, 0, 0, 0, 1).b), 1);
    EXPECT_EQ(datmanImpairCode(false, Record(8, 0, 5, 0, 1).b), 2);
    EXPECT_EQ(datmanImpairCode(false, Record(0, 5, 5, 0, 1).b), 3);
    EXPECT_EQ(datmanImpairCode(false, Record(0, 5, 5, 0, 0, 1).b), 6);
    EXPECT_EQ(datmanImpairCode(false, Record(0, 0, 0, 0).b), 0);
}

TEST(datmanImpair, PlayerStatusCode)
{
    datmanPlayerEntry e;
    datmanConstructPlayerEntry(&e);
    datmanResetPersonal(e.personal);
    std::uint8_t* p = e.personal;
    p[kDatmanPersCondition] = 3;
    EXPECT_EQ(datmanPlayerStatusCode(p), 3);
    p[kDatmanPersImpair + 2] = 2;  // length 2
    EXPECT_EQ(datmanPlayerStatusCode(p), 8);
    // Remaining duration 21 or more: 11 whatever the condition.
    const Record longOne(8, 4, 5, 0);  // 90
    std::memcpy(p + kDatmanPersImpair, longOne.b, 11);
    EXPECT_EQ(datmanPlayerStatusCode(p), 11);
    const Record shortOne(8, 0, 5, 0);  // 10
    std::memcpy(p + kDatmanPersImpair, shortOne.b, 11);
    EXPECT_EQ(datmanPlayerStatusCode(p), 10);
    p[kDatmanPersImpair + 8] = 1;  // flag A
    EXPECT_EQ(datmanPlayerStatusCode(p), 12);
    p[kDatmanPersStatusFlag] = 1;
    EXPECT_EQ(datmanPlayerStatusCode(p), 13);
}
