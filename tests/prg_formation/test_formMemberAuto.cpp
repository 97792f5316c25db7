// The automatic choices on a side's sheet: the extra key's partner, the
// automatic line-up and its undo; and the small sheet operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/datman/player/datmanAbility.h"
#include "prg/formation/formMember.h"
#include "prg_formation/formTestSheet.h"

namespace {

// A side with the test sheet, a 4-4-2 of position codes and every member
// holding the default ability block; member `strong` is far better at
// everything.
struct Side {
    // The default of -1 matches no member, so every member then has the same ability block.
    explicit Side(int strong = -1)
    {
        const auto s = formtest::sheet();
        std::copy(s.begin(), s.end(), w.team);
        // The table pointer leads into this object's own entries. A copied Side would still point
        // at the entries of the one it was copied from.
        w.memberTable = entries[0];
        std::uint8_t layout[53];
        datmanSetDefaultFormation(layout);
        std::memcpy(w.team + kFsFormations + 1, layout, 53);
        for (int m = 0; m < kFormMembers; ++m) {
            // The ids must not be zero: a member whose id is 0 has no ability block and is not
            // rated.
            formSheetSetU32(w.team, kFsPlayerId + 4 * m, 1000 + m);
            w.team[kFsConditionB + m] = 100;
            datmanAbilityBlock b;
            datmanDefaultAbilityBlock(&b);
            // Sets the low seven bits of bytes 2 to 27 to 98 and keeps the top bit: 0xC8 would
            // become 0x80 | 0x62 = 0xE2.
            if (m == strong)
                for (int n = 2; n < 28; ++n)
                    b.bytes[n] = std::uint8_t((b.bytes[n] & 0x80) | 98);
            std::memcpy(entries[m], &b, sizeof b);
        }
    }
    formTeamWork w;
    std::uint8_t entries[kFormMembers][kFormMemberEntrySize] = {};
};

bool isPermutation(const std::uint8_t* order)
{
    std::uint8_t seen[kFormMembers] = {};
    for (int p = 0; p < kFormMembers; ++p) {
        // The range test comes first because the number is then used as an index into seen. As
        // many numbers as members, all in range and none repeated, must name every member once.
        if (order[p] >= kFormMembers || seen[order[p]] != 0)
            return false;
        seen[order[p]] = 1;
    }
    return true;
}

TEST(FormAutoPick, TheBestSubstituteTakesTheStartersPlace)
{
    Side side(15);
    // Makes sure that member 15 really rates above another substitute for this slot; without that
    // the pick below would prove nothing.
    ASSERT_GT(formMemberRating(&side.w, 15, formSlotCode(side.w.team, 4)),
              formMemberRating(&side.w, 12, formSlotCode(side.w.team, 4)));
    ASSERT_TRUE(formSheetAutoPick(&side.w, 4));
    // The pick is a swap: 15 goes to slot 4, and the starter, member 4, takes place 15.
    EXPECT_EQ(side.w.team[kFsOrder + 4], 15);
    EXPECT_EQ(side.w.team[kFsOrder + 15], 4);
    // An unavailable strong substitute is passed over.
    Side other(15);
    other.w.team[kFsAvailable + 15] = 0;
    ASSERT_TRUE(formSheetAutoPick(&other.w, 4));
    EXPECT_NE(other.w.team[kFsOrder + 4], 15);
    // A member without an ability block is never rated.
    Side none(15);
    // Clearing all the ids leaves nobody who can be rated, so the pick reports false.
    std::memset(none.w.team + kFsPlayerId, 0, 4 * kFormMembers);
    EXPECT_FALSE(formSheetAutoPick(&none.w, 4));
}

TEST(FormAutoLineup, UnavailableStartersGiveWayAndTheProposalCanBeUndone)
{
    Side side(16);
    std::uint8_t* s = side.w.team;
    s[kFsAvailable + 4] = 0;
    s[kFsAvailable + 7] = 0;
    std::uint8_t before[kFormMembers];
    // The order is kept as it stands before the proposal, for the comparison after the undo.
    std::memcpy(before, s + kFsOrder, kFormMembers);
    // A recognisable taker, so that the undo can be seen to bring back the takers as well as the
    // order.
    s[kFsTakers + 0] = 9;
    ASSERT_TRUE(formMemberAutoLineup(&side.w));
    EXPECT_EQ(side.w.proposal, 1);
    EXPECT_TRUE(isPermutation(s + kFsOrder));
    for (int p = 0; p < 11; ++p)
        EXPECT_NE(s[kFsAvailable + s[kFsOrder + p]], 0) << "slot " << p;
    // The undo restores the order and the takers exactly.
    ASSERT_TRUE(formMemberAutoLineup(&side.w));
    EXPECT_EQ(side.w.proposal, 0);
    EXPECT_EQ(std::memcmp(s + kFsOrder, before, kFormMembers), 0);
    EXPECT_EQ(s[kFsTakers + 0], 9);
}

TEST(FormSheetOps, FirstSubstituteAndTheOtherBlocksHalves)
{
    auto s = formtest::sheet();
    s[kFsWithdrawn + 11] = 1;
    s[kFsWithdrawn + 12] = 1;
    std::uint8_t other[kFormMembers] = {};
    // Substitutes 11 and 12 are withdrawn, so 13 moves up to place 11. The other block also begins
    // with 13, which shows that it is filled after that change.
    formOrderFixFirstSub(s.data(), other);
    EXPECT_EQ(s[kFsOrder + 11], 13);
    EXPECT_EQ(other[0], 13);        // the next eleven first
    EXPECT_EQ(other[11], 0);        // then the first eleven
    EXPECT_EQ(other[22], s[kFsOrder + 22]);
}

TEST(FormSheetOps, WithdrawnStartersLoseTheirPositionMarks)
{
    auto s = formtest::sheet();
    // Every starter is marked first, so that slot 2 can show that marks of players not withdrawn
    // survive.
    for (int p = 0; p < 11; ++p)
        s[kFsPositionMarks + p] = 1;
    s[kFsWithdrawn + 3] = 1;
    formStartersClearMarks(s.data());
    EXPECT_EQ(s[kFsPositionMarks + 3], 0);
    EXPECT_EQ(s[kFsPositionMarks + 2], 1);
}

TEST(FormSheetOps, StoredRecordNamesAndSmallAnswers)
{
    std::uint8_t record[kFormSettingsRecordSize] = {};
    // The team number is stored low byte first: 298 is 0x12A, so the bytes are 0x2A and 0x01.
    record[0] = 298 & 0xFF;
    record[1] = 298 >> 8;
    // Nine bytes are the letters without a terminator; the zeroed record supplies it.
    std::memcpy(record + 2, "Edit Team", 9);
    char name[72];
    EXPECT_STREQ(formStoredRecordName(record, name, sizeof name), "Edit Team");
    // The number 0xFFFF marks an empty record: the name comes back empty although its letters are
    // still stored.
    record[0] = record[1] = 0xFF;
    EXPECT_STREQ(formStoredRecordName(record, name, sizeof name), "");
    EXPECT_EQ(formTakerCategorySlots(4), 10);
    EXPECT_EQ(formTakerCategorySlots(1), 5);
    // Kinds 1 and 0x41 differ only in bit 0x40, and with it the answer changes.
    EXPECT_FALSE(formKindEditsSetup(1));
    EXPECT_TRUE(formKindEditsSetup(0x41));
}

}  // namespace
