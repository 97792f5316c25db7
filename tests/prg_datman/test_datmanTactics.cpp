// Side tactics records and substitution lists: resets, the override, the
// list operations on well-formed and on damaged lists, and slot exchanges.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "prg/datman/tactics/datmanSideTactics.h"
#include "prg/datman/tactics/datmanSubstitution.h"

namespace {

// Both records are filled with a pattern first, so the values read afterwards must come from the
// reset and not from a fresh record.
TEST(datmanSideTactics, ResetAllGivesKeepValuesAndNoActiveSide)
{
    for (int side = 0; side < 2; ++side) {
        datmanSideTactics* r = datmanSideTacticsOf(side);
        ASSERT_NE(r, nullptr);
        std::memset(r, 0x5A, sizeof *r);
    }
    // The state byte holds two things: the low six bits are the state and the top two the
    // override. 0xC1 is state 1 with override 3, and the reset must replace both, leaving exactly
    // 3.
    datmanSideTacticsOf(0)->state = 0xC1;
    datmanSideTacticsResetAll();
    for (int side = 0; side < 2; ++side) {
        EXPECT_EQ(datmanSideTacticsState(side), 3);
        EXPECT_EQ(datmanSideStance(side), 1);
        EXPECT_EQ(datmanSideAttackChange(side), 1);
        EXPECT_EQ(datmanSideFormationChange(side), 1);
        EXPECT_EQ(datmanSideChangeCount(side), 0);
        // 255 means no player, since 0 is a valid player number.
        EXPECT_EQ(datmanSideKeptPlayer(side), 255);
        EXPECT_EQ(datmanSideMovedPlayer(side), 255);
        EXPECT_FALSE(datmanSideTacticsActive(side));
    }
    EXPECT_EQ(datmanSideTacticsOf(0)->state, 3);
    EXPECT_FALSE(datmanSideTacticsOverrideSet());
}

// Only sides 0 and 1 have a record. For others the getters answer the reset values, except that
// the two player getters give 0 instead of 255, and the functions that write do nothing.
TEST(datmanSideTactics, OtherSidesAnswerFixedValuesAndChangeNothing)
{
    datmanSideTacticsResetAll();
    for (int side : {2, 7, -1}) {
        EXPECT_EQ(datmanSideTacticsOf(side), nullptr);
        EXPECT_EQ(datmanSideTacticsState(side), 3);
        EXPECT_EQ(datmanSideStance(side), 1);
        EXPECT_EQ(datmanSideAttackChange(side), 1);
        EXPECT_EQ(datmanSideFormationChange(side), 1);
        EXPECT_EQ(datmanSideChangeCount(side), 0);
        EXPECT_EQ(datmanSideKeptPlayer(side), 0);
        EXPECT_EQ(datmanSideMovedPlayer(side), 0);
        datmanSideTacticsReset(side);
        datmanSideTacticsSetState3(side);
        datmanSideClearKeptPlayer(side);
    }
    EXPECT_EQ(datmanSideTacticsOf(0)->state, 3);
    EXPECT_EQ(datmanSideTacticsOf(1)->state, 3);
}

// State 1 makes a side active, while 3 and 4 do not. An override in record 0 outranks the state of
// each side.
TEST(datmanSideTactics, StateAndOverrideDecideActive)
{
    datmanSideTacticsResetAll();
    datmanSideTacticsOf(1)->state = 1;
    EXPECT_TRUE(datmanSideTacticsActive(1));
    EXPECT_FALSE(datmanSideTacticsActive(0));
    datmanSideTacticsOf(1)->state = 0x04;  // state 4
    EXPECT_FALSE(datmanSideTacticsActive(1));
    datmanSideTacticsSetState3(1);
    EXPECT_EQ(datmanSideTacticsOf(1)->state, 3);

    // The override in record 0 puts every side in force, even sides above 1.
    datmanSideTacticsOf(0)->state = 0x83;
    EXPECT_EQ(datmanSideTacticsOverride(), 2);
    for (int side : {0, 1, 2, 9})
        EXPECT_TRUE(datmanSideTacticsActive(side));
    // Record 1's top bits are not an override.
    datmanSideTacticsClearOverride();
    // The same top bits in record 1 have no effect, because the override is read from record 0
    // only.
    datmanSideTacticsOf(1)->state = 0xC3;
    EXPECT_FALSE(datmanSideTacticsActive(0));
    EXPECT_FALSE(datmanSideTacticsActive(2));
    // Clearing the override took 0x83 to 3, so the state below it was kept.
    EXPECT_EQ(datmanSideTacticsOf(0)->state, 3);

    datmanSideTacticsOf(0)->stance = 2;
    datmanSideTacticsOf(0)->changeCount = 4;
    datmanSideTacticsOf(0)->movedPlayer = 9;
    // Each of these calls puts one field back to the value that the full reset gives it.
    datmanSideSetStanceKeep(0);
    datmanSideClearChangeCount(0);
    datmanSideClearMovedPlayer(0);
    EXPECT_EQ(datmanSideStance(0), 1);
    EXPECT_EQ(datmanSideChangeCount(0), 0);
    EXPECT_EQ(datmanSideMovedPlayer(0), 255);
}

// A list in a larger buffer: the guard bytes after it must never change.
struct GuardedList {
    std::array<std::uint8_t, kDatmanSubstitutionBytes + 16> bytes;
    // The fill must come before the reset, which then writes the list part only and leaves 0xEE in
    // the 16 bytes behind it.
    GuardedList() { bytes.fill(0xEE); datmanSubstitutionsReset(list()); }
    std::uint8_t* list() { return bytes.data(); }
    std::uint8_t* entry(int e) { return datmanSubstitutionEntry(list(), e); }
    // Scans from the first byte after the list to the end of the buffer. One changed byte means
    // that an operation wrote too far.
    bool guardIntact() const
    {
        for (std::size_t i = kDatmanSubstitutionBytes; i < bytes.size(); ++i)
            if (bytes[i] != 0xEE)
                return false;
        return true;
    }
};

// Byte 0 of a list is the number of pending entries and byte 1 the index of the first. Each entry
// has five bytes: the player coming on, the one going off, two extra values and the last argument
// of the add call.
TEST(datmanSubstitution, ResetAddAndRemove)
{
    GuardedList g;
    EXPECT_EQ(g.list()[0], 0);
    EXPECT_EQ(g.list()[1], 0);
    for (int e = 0; e < kDatmanSubstitutionEntries; ++e) {
        const std::uint8_t* p = g.entry(e);
        EXPECT_EQ(p[0], 255);
        EXPECT_EQ(p[1], 255);
        EXPECT_EQ(p[2], 255);
        EXPECT_EQ(p[3], 255);
        EXPECT_EQ(p[4], 0);
    }
    EXPECT_TRUE(g.guardIntact());

    // The player going off is passed first but stored second: 1 and 20 become entry bytes 20 and
    // 1.
    EXPECT_TRUE(datmanSubstitutionAdd(g.list(), 1, 20, 0));
    EXPECT_TRUE(datmanSubstitutionAdd(g.list(), 2, 21, 1));
    EXPECT_TRUE(datmanSubstitutionAdd(g.list(), 3, 22, 0));
    datmanSubstitutionSetExtra(g.list(), 1, 7, 8);
    EXPECT_EQ(g.list()[0], 3);
    EXPECT_EQ(g.entry(1)[0], 21);
    EXPECT_EQ(g.entry(1)[1], 2);
    EXPECT_EQ(g.entry(1)[2], 7);
    EXPECT_EQ(g.entry(1)[3], 8);
    EXPECT_EQ(g.entry(1)[4], 1);

    // Removing entry 0 moves the later ones down whole, so 21 arrives with its extra value 7. The
    // place left free at the end goes back to 255.
    EXPECT_TRUE(datmanSubstitutionRemove(g.list(), 0));
    EXPECT_EQ(g.list()[0], 2);
    EXPECT_EQ(g.entry(0)[0], 21);
    EXPECT_EQ(g.entry(0)[2], 7);
    EXPECT_EQ(g.entry(1)[0], 22);
    EXPECT_EQ(g.entry(1)[1], 3);
    EXPECT_EQ(g.entry(2)[0], 255);
    EXPECT_EQ(g.entry(6)[0], 255);
    EXPECT_EQ(g.entry(6)[4], 0);

    // This look-up matches both players of an entry, so 22 (on) and 3 (off) are found. Player 1
    // left with the removed entry. The look-up for outgoing players below ignores 21, who comes
    // on.
    EXPECT_TRUE(datmanSubstitutionHasPlayer(g.list(), 22));
    EXPECT_TRUE(datmanSubstitutionHasPlayer(g.list(), 3));
    EXPECT_FALSE(datmanSubstitutionHasPlayer(g.list(), 1));
    EXPECT_TRUE(datmanSubstitutionHasOut(g.list(), 2));
    EXPECT_FALSE(datmanSubstitutionHasOut(g.list(), 21));
    EXPECT_TRUE(g.guardIntact());
}

// Seven entries fit. The index written is start plus count, so both bytes must be checked before a
// write, whatever they hold.
TEST(datmanSubstitution, NeverWritesPastTheLastEntry)
{
    GuardedList g;
    for (int i = 0; i < kDatmanSubstitutionEntries; ++i)
        EXPECT_TRUE(datmanSubstitutionAdd(g.list(), std::uint8_t(i), std::uint8_t(20 + i), 5));
    // The eighth add must fail without touching the count. The last entry still holds 20 + 6 = 26.
    EXPECT_FALSE(datmanSubstitutionAdd(g.list(), 9, 29, 5));
    EXPECT_EQ(g.list()[0], 7);
    EXPECT_EQ(g.entry(6)[0], 26);
    EXPECT_EQ(g.entry(6)[4], 5);
    EXPECT_TRUE(g.guardIntact());

    // A start index near the end leaves no room either.
    GuardedList late;
    // Start 5 and count 2 give index 7, one past the last entry, so the add fails although only
    // two entries are pending. The extra values for entry 4 would land at 5 + 4 = 9 and are
    // dropped as well.
    late.list()[1] = 5;
    late.list()[0] = 2;
    EXPECT_FALSE(datmanSubstitutionAdd(late.list(), 1, 2, 0));
    datmanSubstitutionSetExtra(late.list(), 4, 1, 1);
    EXPECT_EQ(late.list()[0], 2);
    EXPECT_TRUE(late.guardIntact());

    // A damaged list: start and count far beyond the entries.
    GuardedList bad;
    bad.list()[0] = 200;
    bad.list()[1] = 250;
    EXPECT_FALSE(datmanSubstitutionAdd(bad.list(), 1, 2, 0));
    EXPECT_FALSE(datmanSubstitutionRemove(bad.list(), 3));
    // Unused entries hold 255, so a search that strayed into them would find a match. None of the
    // entries this list claims exists, and the answer must be false.
    EXPECT_FALSE(datmanSubstitutionHasPlayer(bad.list(), 255));
    std::uint8_t order[32];
    for (int i = 0; i < 32; ++i)
        order[i] = std::uint8_t(i);
    datmanSubstitutionsApply(bad.list(), order);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(order[i], i);
    // Clearing brings the count back to 0 even here, but keeps the start byte, bad as its value
    // is.
    datmanSubstitutionsClear(bad.list());
    EXPECT_EQ(bad.list()[0], 0);
    EXPECT_EQ(bad.list()[1], 250);
    EXPECT_TRUE(bad.guardIntact());
}

TEST(datmanSubstitution, RemovingAnEntryThatIsNotPendingChangesNothing)
{
    GuardedList g;
    datmanSubstitutionAdd(g.list(), 4, 18, 0);
    // The copy takes in the guard bytes, so one comparison covers the list and the space behind
    // it.
    const auto before = g.bytes;
    // With one entry pending, only index 0 can be removed. Index 1 exists in memory but is not
    // pending.
    EXPECT_FALSE(datmanSubstitutionRemove(g.list(), 1));
    EXPECT_FALSE(datmanSubstitutionRemove(g.list(), -1));
    EXPECT_EQ(g.bytes, before);

    GuardedList empty;
    const auto emptyBefore = empty.bytes;
    EXPECT_FALSE(datmanSubstitutionRemove(empty.list(), 0));
    EXPECT_EQ(empty.list()[0], 0);  // no wrap to 255
    datmanSubstitutionsClear(empty.list());
    EXPECT_EQ(empty.bytes, emptyBefore);
}

TEST(datmanSubstitution, ClearResetsOnlyPendingEntriesAndKeepsStart)
{
    GuardedList g;
    // With start 2, the two adds fill entries 2 and 3, and entries 0 and 1 stay outside the
    // pending range.
    g.list()[1] = 2;
    datmanSubstitutionAdd(g.list(), 1, 20, 3);
    datmanSubstitutionAdd(g.list(), 2, 21, 3);
    g.entry(0)[0] = 99;  // not pending: left alone
    datmanSubstitutionsClear(g.list());
    EXPECT_EQ(g.list()[0], 0);
    EXPECT_EQ(g.list()[1], 2);
    EXPECT_EQ(g.entry(0)[0], 99);
    EXPECT_EQ(g.entry(2)[0], 255);
    EXPECT_EQ(g.entry(2)[4], 0);
    EXPECT_EQ(g.entry(3)[1], 255);
}

// Order matters because the second substitution involves a player moved by the first. Exchanging 3
// and 20 puts 20 in slot 3; exchanging 20 and 25 then puts 25 there and 20 in slot 25. Applied the
// other way round, slot 3 would end with 20.
TEST(datmanSubstitution, ApplyExchangesSlotsInListOrder)
{
    GuardedList g;
    datmanSubstitutionAdd(g.list(), 3, 20, 0);   // 20 comes on for 3
    datmanSubstitutionAdd(g.list(), 20, 25, 0);  // then 25 for 20
    std::uint8_t order[32];
    for (int i = 0; i < 32; ++i)
        order[i] = std::uint8_t(i);
    datmanSubstitutionsApply(g.list(), order);
    EXPECT_EQ(order[3], 25);
    EXPECT_EQ(order[20], 3);
    EXPECT_EQ(order[25], 20);
}

// The arguments are player values to look for, not slot numbers. They agree at first only because
// the order starts as 0 to 31.
TEST(datmanSubstitution, SlotExchangeWithAMissingPlayerKeepsTheOrder)
{
    std::uint8_t order[32];
    for (int i = 0; i < 32; ++i)
        order[i] = std::uint8_t(i);
    EXPECT_TRUE(datmanSlotExchange(order, 2, 30));
    EXPECT_EQ(order[2], 30);
    EXPECT_EQ(order[30], 2);

    std::uint8_t before[32];
    std::memcpy(before, order, 32);
    // Both players must be found before anything is written. Here 5 is present and 40 is not, and
    // writing early would leave 5 lost or doubled.
    EXPECT_FALSE(datmanSlotExchange(order, 40, 5));
    EXPECT_FALSE(datmanSlotExchange(order, 5, 255));
    EXPECT_FALSE(datmanSlotExchange(order, 200, 201));
    EXPECT_EQ(std::memcmp(order, before, 32), 0);

    // A value that stands twice: the last place counts.
    order[10] = 5;
    EXPECT_TRUE(datmanSlotExchange(order, 5, 1));
    EXPECT_EQ(order[10], 1);
    EXPECT_EQ(order[5], 5);
    EXPECT_EQ(order[1], 5);
}

}  // namespace
