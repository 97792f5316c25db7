// Referee event records: card bits and the flags they clear, the card
// record that finds nothing, shoot-out bits, the toucher search and the
// last-touch rebuild.
#include <gtest/gtest.h>

#include "prg/game/records/gameRefereeRecords.h"

namespace {

// Checks the referee record builders on hand-made flag copies and touch lists. The foul and card
// builders clear the flags they report in the copy they are given, so the order of calls on one
// copy is part of each test. Touch lists run from the newest entry at index 0 to older ones. Only
// the rebuild test works on the shared record state, which it sets up before seeding.
gameEventFlagCopy flagsOf(std::initializer_list<int> set)
{
    gameEventFlagCopy f;
    for (int fl : set) {
        if (fl < 32)
            f.mask[0] |= 1u << fl;
        else
            f.mask[1] |= 1u << (fl - 32);
    }
    f.x[2] = 5;   // pair 2: flags 11-18 name X first
    f.y[2] = 14;
    f.x[3] = 20;  // pair 3: flags 20-23 name Y first, X second
    f.y[3] = 5;
    return f;
}

TEST(RefereeRecords, FoulCardBitsClearWhatTheyReport)
{
    gameEventFlagCopy f = flagsOf({11, 12, 14, 17, 19});
    gameRefereeEventRecord rec;
    // The return value is 2 when a foul record was made and 0 when there was nothing to report.
    EXPECT_EQ(gameRefereeFoulRecord(nullptr, &rec, 5, 14, &f), 2);
    EXPECT_EQ(rec.bytes[3], 8 | 6) << "flag 19 starts the byte at 8; group 1 gives 6";
    for (int fl : {11, 12, 14, 17, 19})
        EXPECT_FALSE(f.test(fl)) << fl;
    // The same copy goes in again on purpose: the foul record has already taken flags 12, 14 and
    // 17 out of it.
    EXPECT_EQ(gameRefereeCardRecord(nullptr, &rec, 5, &f), 0) << "group 1 was reported already";
    EXPECT_EQ(gameRefereeFoulRecord(nullptr, &rec, 255, 14, &f), 0);
    EXPECT_EQ(gameRefereeFoulRecord(nullptr, nullptr, 5, 14, &f), 0);

    // Group 3 names its second player: the fouled player.
    gameEventFlagCopy g = flagsOf({21});
    // Replaces the 20 from flagsOf, so the pair's second player matches the fouled player 14
    // passed in; its first player stays 5.
    g.x[3] = 14;
    EXPECT_EQ(gameRefereeFoulRecord(nullptr, &rec, 5, 14, &g), 2);
    EXPECT_EQ(rec.bytes[3], 0x10);
    EXPECT_FALSE(g.test(21));
}

TEST(RefereeRecords, CardRecordOnlyForTheFirstPlayerOfACardFlag)
{
    gameEventFlagCopy f = flagsOf({13});
    gameRefereeEventRecord rec;
    EXPECT_EQ(gameRefereeCardRecord(nullptr, &rec, 5, &f), 0) << "flag 13 alone names no card";
    EXPECT_TRUE(f.test(13));
    gameEventFlagCopy g = flagsOf({13, 16, 15, 11});
    EXPECT_EQ(gameRefereeCardRecord(nullptr, &rec, 5, &g), 3);
    EXPECT_EQ(rec.bytes[3], 1 | 4);
    EXPECT_EQ(rec.bytes[2], 255);
    EXPECT_TRUE(g.test(11)) << "a card record leaves the foul flags";
    EXPECT_FALSE(g.test(16));
}

TEST(RefereeRecords, ShootOutBitsAndTheToucherSearch)
{
    gameBallTouchList list;
    list.entries[0].type = 1;
    list.entries[0].toucher = 12;  // the keeper of side 1 touched it after the kick
    list.entries[1].type = 3;
    list.entries[1].kickKind = 8;
    list.entries[1].toucher = 3;
    list.entries[1].flag = 1;
    // This touch is older than the kick at index 1, so a search from index 0 must stop before it
    // reaches player 15.
    list.entries[2].type = 1;
    list.entries[2].toucher = 15;
    gameRefereeEventRecord rec;
    EXPECT_EQ(gameRefereeShootOutRecord(nullptr, &rec, list, 3, 0), 11);
    EXPECT_EQ(rec.bytes[3], 1 | 4);
    EXPECT_EQ(rec.bytes[2], 0);
    EXPECT_TRUE(gameRefereeToucherSearch(list, 12));
    EXPECT_FALSE(gameRefereeToucherSearch(list, 15)) << "the search stops at the penalty kick";

    gameBallTouchList alone;
    alone.entries[0] = list.entries[1];
    EXPECT_EQ(gameRefereeShootOutRecord(nullptr, &rec, alone, 3, 1), 11);
    // The kick entry is the same one, so the 4 stays; with no later touch in the list, bit 0 is
    // not set.
    EXPECT_EQ(rec.bytes[3], 4) << "neither bit 0 nor bit 1";
    EXPECT_EQ(rec.bytes[2], 1);
}

TEST(RefereeRecords, LastTouchRebuildKeepsEachSidesNewest)
{
    gameRecordSetup(nullptr);
    gameRecordState& st = gameRecords();
    // Side 1 gets marker values first, so a rebuild that cleared a side without entries would
    // show.
    st.lastTouch[1].type = 7;
    st.lastTouch[1].toucher = 19;
    gameBallTouchList list;
    list.entries[0].type = 1;
    list.entries[0].toucher = 4;
    list.entries[0].x = 1.0f;
    list.entries[1].type = 1;
    // An older touch of the same side: if later entries overwrote earlier ones, side 0 would end
    // with toucher 2 and x 2.0.
    list.entries[1].toucher = 2;
    list.entries[1].x = 2.0f;
    list.entries[2].type = 1;
    // 255 belongs to neither side and must not replace the markers of side 1.
    list.entries[2].toucher = 255;
    gameRefereeLastTouchRebuild(list);
    EXPECT_EQ(st.lastTouch[0].toucher, 4);
    EXPECT_EQ(st.lastTouch[0].x, 1.0f);
    EXPECT_EQ(st.lastTouch[1].type, 7u) << "no entry of side 1: left as it was";
    EXPECT_EQ(st.lastTouch[1].toucher, 19);
}

}  // namespace
