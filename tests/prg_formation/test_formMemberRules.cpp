// The team sheet's member rules: the line-up check, swaps, substitutions
// and the queue of pending substitutions, and the bounds of the indices
// read from a sheet.
#include <gtest/gtest.h>

#include "prg/formation/formMember.h"
#include "prg_formation/formTestSheet.h"

namespace {

using formtest::at;

// Checks the sheet functions on a plain byte array: a test takes a fresh sheet from
// formtest::sheet(), overwrites bytes at kFs offsets, calls a function such as formSheetSwap and
// reads the bytes back. In the fresh sheet the positions looked at hold the member of the same
// number, so one index serves for both until a swap goes through. The rules start from matchRules,
// which sets recordOnly alone; tests that need freeEditing or inMatch set it on their own copy. A
// substitution under recordOnly ends up in the pending list, otherwise it changes the order bytes.
formSwapRules matchRules(bool recordOnly = false)
{
    formSwapRules r;
    r.recordOnly = recordOnly;
    return r;
}

// The sheet passes with seven or more available starters, or when available and eligible together
// stay below seven: 7 + 0 and 5 + 1 pass, 6 + 1 and 4 + 5 fail.
TEST(FormLineupCheck, FailsOnlyWhenTheEligibleWouldMakeUpSeven)
{
    struct Case {
        int available;  // starters 0..available-1 available
        int eligible;   // of the others, this many eligible
        bool valid;
    } cases[] = {
        {6, 1, false},  // 6 + 1 reach 7
        {6, 0, true},   // nobody could complete seven
        {7, 0, true},
        {5, 1, true},   // 5 + 1 stay below 7
        {4, 5, false},
        {11, 0, true},
    };
    for (const Case& c : cases) {
        auto s = formtest::sheet();
        for (int m = 0; m < 11; ++m) {
            s[kFsAvailable + m] = m < c.available ? 1 : 0;
            // The eligible members follow directly after the available ones, so nobody carries
            // both marks and the two counts can be added: for {4, 5} members 0 to 3 are available
            // and 4 to 8 eligible.
            s[kFsEligible + m] = (m >= c.available && m < c.available + c.eligible) ? 1 : 0;
        }
        EXPECT_EQ(formSheetLineupValid(s.data()), c.valid) << c.available << " available, " << c.eligible << " eligible";
    }
}

TEST(FormLineupCheck, ASubstitutedStarterIsJudgedByTheManComingOn)
{
    auto s = formtest::sheet();
    // Clears the eligible marks of all eleven starters, so that the one set for member 7 below is
    // the whole eligible count.
    for (int m = 0; m < 11; ++m)
        s[kFsEligible + m] = 0;
    // Starters 6..10 are out; starter 6 goes off for member 15.
    for (int m = 6; m < 11; ++m)
        s[kFsAvailable + m] = 0;
    s[kFsEligible + 7] = 1;
    EXPECT_FALSE(formSheetLineupValid(s.data()));  // 6 available + 1 eligible
    // In a pending entry byte 0 names the man coming on and byte 1 the man going off. With 15
    // counted in place of 6 the available starters rise from six to seven, and the eligible member
    // 7 no longer matters.
    s[kFsPending + 0] = 15;
    s[kFsPending + 1] = 6;
    s[kFsPendingCount] = 1;
    EXPECT_TRUE(formSheetLineupValid(s.data()));  // 7 available
}

TEST(FormSwap, WithoutSubstitutionsLeftOnlyStartersChangePlaces)
{
    auto s = formtest::sheet();
    s[kFsSubsLeft] = 0;
    EXPECT_FALSE(formSheetSwap(s.data(), 2, 12, matchRules()));
    EXPECT_EQ(at(s, 2), 2);
    EXPECT_EQ(at(s, 12), 12);
    EXPECT_TRUE(formSheetSwap(s.data(), 2, 5, matchRules()));
    EXPECT_EQ(at(s, 2), 5);
    EXPECT_EQ(at(s, 5), 2);
    // Two substitutes still change places too.
    EXPECT_TRUE(formSheetSwap(s.data(), 12, 14, matchRules()));
    EXPECT_EQ(at(s, 12), 14);
}

TEST(FormSwap, ASubstitutionCarriedOutHandsOverTheLeavingMansRoles)
{
    auto s = formtest::sheet();
    s[kFsTakers + 0] = 2;
    s[kFsTakers + 4] = 2;
    s[kFsTakers + 1] = 3;
    s[kFsCaptain] = 2;
    // The substitute is the first argument here and the starter the second; the roles still pass
    // from 2 to 12. Taker slot 1 belongs to member 3 and has to stay with him.
    ASSERT_TRUE(formSheetSwap(s.data(), 12, 2, matchRules()));
    EXPECT_EQ(at(s, 2), 12);
    EXPECT_EQ(at(s, 12), 2);
    EXPECT_EQ(s[kFsTakers + 0], 12);
    EXPECT_EQ(s[kFsTakers + 4], 12);
    EXPECT_EQ(s[kFsTakers + 1], 3);
    EXPECT_EQ(s[kFsCaptain], 12);
    EXPECT_EQ(s[kFsPendingCount], 0);
}

TEST(FormSwap, InRecordingModesOnlyThePendingListGrowsAndTheSamePairWithdraws)
{
    auto s = formtest::sheet();
    const formSwapRules rules = matchRules(true);
    ASSERT_TRUE(formSheetSwap(s.data(), 2, 12, rules));
    EXPECT_EQ(at(s, 2), 2);
    EXPECT_EQ(at(s, 12), 12);
    EXPECT_EQ(s[kFsPendingCount], 1);
    EXPECT_EQ(s[kFsPending + 0], 12);  // coming on
    EXPECT_EQ(s[kFsPending + 1], 2);   // going off
    EXPECT_EQ(s[kFsPending + 4], 0);   // not done
    // One of the pair with a third member: refused.
    EXPECT_FALSE(formSheetSwap(s.data(), 2, 13, rules));
    EXPECT_FALSE(formSheetSwap(s.data(), 3, 12, rules));
    EXPECT_EQ(s[kFsPendingCount], 1);
    ASSERT_TRUE(formSheetSwap(s.data(), 4, 14, rules));
    EXPECT_EQ(s[kFsPendingCount], 2);
    // The first pair again: withdrawn, the second moves down.
    ASSERT_TRUE(formSheetSwap(s.data(), 12, 2, rules));
    // The pair was given in the other order, 12 before 2, and is still recognised. The entry 14
    // for 4 moves into entry 0, and its old place eight bytes further on goes back to 0xFF.
    EXPECT_EQ(s[kFsPendingCount], 1);
    EXPECT_EQ(s[kFsPending + 0], 14);
    EXPECT_EQ(s[kFsPending + 1], 4);
    EXPECT_EQ(s[kFsPending + 8], 0xFF);
    EXPECT_EQ(at(s, 2), 2);
}

TEST(FormSwap, NoMoreThanSixSubstitutionsOverTheMatch)
{
    auto s = formtest::sheet();
    // With 255 substitutions left that number cannot cause the refusal below, which leaves the six
    // places of the list as its reason.
    s[kFsSubsLeft] = 255;
    s[kFsPendingBase] = 4;  // four made earlier in the match
    const formSwapRules rules = matchRules(true);
    ASSERT_TRUE(formSheetSwap(s.data(), 1, 11, rules));
    ASSERT_TRUE(formSheetSwap(s.data(), 2, 12, rules));
    EXPECT_EQ(s[kFsPendingCount], 2);
    // Base 4 + 2 pending reach six: the list has no room for a seventh.
    EXPECT_FALSE(formSheetSwap(s.data(), 3, 13, rules));
    EXPECT_EQ(s[kFsPendingCount], 2);
    EXPECT_EQ(s[kFsPending + 8 * 6], 0xFF);
}

TEST(FormSwap, TheRestrictedCountIncludesTheManComingIn)
{
    for (const auto& [limit, allowed] : {std::pair{3, false}, std::pair{4, true}}) {
        auto s = formtest::sheet();
        s[kFsLimitEleven] = std::uint8_t(limit);
        // Starters 1, 2 and 3 already make three restricted men. Bringing on 14 for the
        // unrestricted 5 makes four, which limit 3 refuses and limit 4 lets through.
        for (int m : {1, 2, 3, 14})
            s[kFsRestricted + m] = 1;
        // With limit 4 this call changes the sheet and 14 becomes a starter, so the next swap has
        // to bring on 13 instead.
        EXPECT_EQ(formSheetSwap(s.data(), 5, 14, matchRules()), allowed) << "limit " << limit;
        // Replacing a restricted starter by a restricted substitute keeps
        // the count.
        EXPECT_TRUE(formSheetSwap(s.data(), 3, limit == 3 ? 14 : 13, matchRules()));
    }
}

TEST(FormSwap, AnUnavailableManTakesTheGoalOnlyWhileListedAsGoingOff)
{
    auto s = formtest::sheet();
    s[kFsAvailable + 5] = 0;
    EXPECT_FALSE(formSheetSwap(s.data(), 0, 5, matchRules()));
    formSwapRules free = matchRules();
    free.freeEditing = true;
    // The copy is taken before the pending entry is written, so free editing is shown to be enough
    // by itself.
    auto f = s;
    EXPECT_TRUE(formSheetSwap(f.data(), 0, 5, free));
    s[kFsPending + 0] = 15;
    s[kFsPending + 1] = 5;
    s[kFsPendingCount] = 1;
    EXPECT_TRUE(formSheetSwap(s.data(), 0, 5, matchRules()));
    EXPECT_EQ(at(s, 0), 5);
}

TEST(FormSwap, UnderTheMatchRulesBothMustBeEligibleAndTheNewcomerAvailable)
{
    struct Case {
        int row, member;
        bool allowed;
    } cases[] = {{kFsEligible, 2, false}, {kFsEligible, 12, false}, {kFsAvailable, 12, false}, {kFsAvailable, 2, true}};
    for (const Case& c : cases) {
        auto s = formtest::sheet();
        s[c.row + c.member] = 0;
        // Eligibility is asked of both men, availability of the newcomer alone: clearing it for
        // starter 2, who leaves, still allows the swap.
        EXPECT_EQ(formSheetSwap(s.data(), 2, 12, matchRules()), c.allowed) << c.row << "/" << c.member;
        auto f = formtest::sheet();
        f[c.row + c.member] = 0;
        formSwapRules free = matchRules();
        free.freeEditing = true;
        EXPECT_TRUE(formSheetSwap(f.data(), 2, 12, free));
    }
}

TEST(FormSwap, OutsideTheSquadTheSquadLimitAndAvailabilityHold)
{
    auto s = formtest::sheet();
    s[kFsAvailable + 19] = 0;
    EXPECT_FALSE(formSheetSwap(s.data(), 14, 19, matchRules()));
    s[kFsAvailable + 19] = 1;
    // One restricted man is the limit. Bringing in 19 for 14 would put him beside member 3 and
    // make two, while 19 for 3 keeps the count at one.
    s[kFsLimitSquad] = 1;
    s[kFsRestricted + 3] = 1;
    s[kFsRestricted + 19] = 1;
    EXPECT_FALSE(formSheetSwap(s.data(), 14, 19, matchRules()));
    EXPECT_TRUE(formSheetSwap(s.data(), 3, 19, matchRules()));
}

TEST(FormSwap, TheBenchLockHoldsSlotElevenInAMatch)
{
    auto s = formtest::sheet();
    s[kFsBenchLock + 15] = 1;
    formSwapRules inMatch = matchRules();
    inMatch.inMatch = true;
    EXPECT_FALSE(formSheetSwap(s.data(), 11, 15, inMatch));
    EXPECT_TRUE(formSheetSwap(s.data(), 11, 15, matchRules()));
}

TEST(FormPending, RemovalMovesTheLaterEntriesDownAndClearsTheSpare)
{
    auto s = formtest::sheet();
    // The index given to formSheetRemovePending counts from this base, so index 0 means entry 1.
    // The entries 1 to 3 bring on 11, 12 and 13; after the removal 12 and 13 stand in entries 1
    // and 2.
    s[kFsPendingBase] = 1;
    s[kFsPendingCount] = 3;
    for (int k = 1; k <= 3; ++k) {
        s[kFsPending + 8 * k] = std::uint8_t(10 + k);
        s[kFsPending + 8 * k + 1] = std::uint8_t(k);
        s[kFsPending + 8 * k + 4] = 0;
    }
    // Fills entry 6, the spare behind the six usable ones, to show that a removal resets it as
    // well.
    s[kFsPending + 8 * 6] = 30;
    s[kFsPending + 8 * 6 + 4] = 1;
    formSheetRemovePending(s.data(), 0);
    EXPECT_EQ(s[kFsPendingCount], 2);
    EXPECT_EQ(s[kFsPending + 8 * 1], 12);
    EXPECT_EQ(s[kFsPending + 8 * 2], 13);
    EXPECT_EQ(s[kFsPending + 8 * 6], 0xFF);
    EXPECT_EQ(s[kFsPending + 8 * 6 + 1], 0xFF);
    EXPECT_EQ(s[kFsPending + 8 * 6 + 4], 0);
    // An entry at six or beyond is not in the list.
    s[kFsPendingBase] = 5;
    formSheetRemovePending(s.data(), 1);
    EXPECT_EQ(s[kFsPendingCount], 2);
}

TEST(FormPending, CancellingAMemberOutsideTheMatchWithdrawsHisEntry)
{
    auto s = formtest::sheet();
    s[kFsPending + 0] = 12;
    s[kFsPending + 1] = 2;
    s[kFsPendingCount] = 1;
    formSwapRules inMatch = matchRules();
    inMatch.inMatch = true;
    // The two refusals are tried first, while the entry is still listed; the last call empties the
    // list.
    EXPECT_FALSE(formSheetCancelMember(s.data(), 12, inMatch));
    EXPECT_FALSE(formSheetCancelMember(s.data(), 3, matchRules()));
    EXPECT_TRUE(formSheetCancelMember(s.data(), 12, matchRules()));
    EXPECT_EQ(s[kFsPendingCount], 0);
}

TEST(FormSheetBounds, BytesOutOfRangeReadAsNoMember)
{
    auto s = formtest::sheet();
    s[kFsOrder + 2] = 200;      // a damaged order byte
    s[kFsPendingBase] = 9;      // a base beyond the list
    s[kFsPendingCount] = 200;
    s[kFsFormSet] = 7;          // no such formation set
    s[kFsFormations + kFormSetCodes + 3] = 99;
    EXPECT_EQ(formOrderMember(s.data(), 2), kFormNone);
    EXPECT_EQ(formOrderMember(s.data(), 32), kFormNone);
    // Set 7 falls back to set 0, and the code 99 stored there for slot 3 reads as 0.
    EXPECT_EQ(formCurrentSet(s.data()), 0);
    EXPECT_EQ(formSlotCode(s.data(), 3), 0);
    EXPECT_FALSE(formSheetSwap(s.data(), 2, 12, matchRules()));
    EXPECT_FALSE(formMemberPending(s.data(), 2));
    EXPECT_TRUE(formSheetLineupValid(s.data()));
    // No result is compared here: the call has to return with the order byte 200 still in the
    // sheet.
    formOrderCompact(s.data(), 0);
    formSheetSetTaker(s.data(), 3, 9);  // no seventh taker slot
    EXPECT_EQ(s[kFsTakers + 5], 0xFF);
}

TEST(FormOrder, CompactionMovesWithdrawnMembersBack)
{
    auto s = formtest::sheet();
    s[kFsWithdrawn + 3] = 1;
    s[kFsWithdrawn + 4] = 1;
    formOrderCompact(s.data(), 0);
    EXPECT_EQ(at(s, 3), 5);
    EXPECT_EQ(at(s, 4), 6);
    // Finds the first withdrawn member and requires everyone behind him to be withdrawn too, in
    // whatever order they stand.
    for (int p = 0; p < 32; ++p)
        if (s[kFsWithdrawn + at(s, p)] != 0) {
            for (int q = p; q < 32; ++q)
                EXPECT_NE(s[kFsWithdrawn + at(s, q)], 0) << "position " << q;
            break;
        }
}

TEST(FormTakers, TheLinkedBytesFollowTheirSlot)
{
    auto s = formtest::sheet();
    s[kFsTakers + 2] = 4;
    // Names slot 2 as the linked one, so setting its taker changes three bytes from 4 to 9. The
    // later call for slot 1 must leave A and B at 9.
    s[kFsTakerLinkSlot] = 2;
    s[kFsTakerLinkA] = 4;
    s[kFsTakerLinkB] = 4;
    formSheetSetTaker(s.data(), 9, 2);
    EXPECT_EQ(s[kFsTakers + 2], 9);
    EXPECT_EQ(s[kFsTakerLinkA], 9);
    EXPECT_EQ(s[kFsTakerLinkB], 9);
    EXPECT_EQ(s[kFsTakerLinkSlot], 2);
    // Another slot leaves the linked bytes alone.
    formSheetSetTaker(s.data(), 7, 1);
    EXPECT_EQ(s[kFsTakerLinkA], 9);
}

}  // namespace
