// The team manager's substitution checks and look-ups.
#include <gtest/gtest.h>

#include <memory>

#include "prg/datman/player/datmanPlayer.h"
#include "prg/game/gameTeamManager.h"

namespace {

// Each call builds a fresh manager with no match behind it, so a case that spoils one leaves the
// next untouched.
std::unique_ptr<game::TeamManager> team()
{
    auto t = std::make_unique<game::TeamManager>(0);  // order[p] = p: 0..10 on the pitch
    return t;
}

// Pending entry k sits in list slot subsDone + k. With subsDone 0, entry 0 is slot 0, where the
// indexes below are written.
TEST(GameTeamHelpers, SubstitutionValidity)
{
    auto t = team();
    t->subsPending = 1;
    t->subsList[0].out = 14;  // the first index: the bench player
    t->subsList[0].in = 3;    // the second: the player on the pitch
    EXPECT_TRUE(game::gameTeamSubValid(t.get(), 0));
    struct Case {
        const char* what;
        void (*spoil)(game::TeamManager*);
    };
    // Each case breaks one condition of the pair that has just passed, so a false answer can be
    // pinned on it. In the last, subsDone 7 puts entry 0 in slot 7, past the final slot 6.
    const Case cases[] = {
        {"unset", [](game::TeamManager* m) { m->subsList[0].out = 255; }},
        {"outside the squad", [](game::TeamManager* m) { m->subsList[0].in = 40; }},
        {"may not be substituted", [](game::TeamManager* m) { m->squad[14].setByte(67, 1); }},
        {"second not on the pitch", [](game::TeamManager* m) { m->subsList[0].in = 20; }},
        {"first not on the bench", [](game::TeamManager* m) { m->subsList[0].out = 5; }},
        {"second unusable", [](game::TeamManager* m) { m->squad[3].setByte(66, 1); }},
        {"second sent off", [](game::TeamManager* m) { m->squad[3].setByte(65, 2); }},
        {"past the list", [](game::TeamManager* m) { m->subsDone = 7; }},
    };
    for (const Case& c : cases) {
        auto u = team();
        u->subsPending = 1;
        u->subsList[0].out = 14;
        u->subsList[0].in = 3;
        // The spoiler must run after the pair is set, since several cases overwrite one of its
        // indexes.
        c.spoil(u.get());
        EXPECT_FALSE(game::gameTeamSubValid(u.get(), 0)) << c.what;
    }
}

TEST(GameTeamHelpers, InvalidSubstitutionsAreDropped)
{
    auto t = team();
    // Slots 0 to 2 are pending. Slot 6 is filled as well, to show that closing a gap moves the
    // whole list and not just the pending part.
    t->subsPending = 3;
    t->subsList[0] = {14, 3, 10, 1, {}};
    t->subsList[1] = {255, 4, 11, 2, {}};  // invalid
    t->subsList[2] = {15, 5, 12, 3, {}};
    t->subsList[6] = {16, 6, 13, 4, {}};
    game::gameTeamDropInvalidSubs(t.get());
    EXPECT_EQ(t->subsPending, 2);
    EXPECT_EQ(t->subsList[0].out, 14);
    EXPECT_EQ(t->subsList[1].out, 15);
    EXPECT_EQ(t->subsList[5].out, 16) << "later slots move down";
    // Slot 6 is emptied after its content moves to slot 5. Otherwise player 16 would stand in the
    // list twice.
    EXPECT_EQ(t->subsList[6].out, 255);
    EXPECT_EQ(t->subsList[6].position, 255);
    EXPECT_EQ(t->subsList[6].extra[0], 0);
}

TEST(GameTeamHelpers, Selectable)
{
    auto t = team();
    // Two bench keepers (registered type 0); the default block is an
    // outfield player's.
    for (int s : {20, 21})
        gamePutLe16(&t->squad[s].image[game::SquadEntry::kWorkingAbility], 0);
    // The low 16 bits of the working ability decide the type: 0 passes as a goalkeeper, and the
    // default block's value does not.
    EXPECT_FALSE(game::gameTeamIsSelectable(t.get(), 22)) << "an outfield player";
    EXPECT_TRUE(game::gameTeamIsSelectable(t.get(), 0)) << "the goalkeeper";
    EXPECT_FALSE(game::gameTeamIsSelectable(t.get(), 4)) << "on the pitch";
    EXPECT_TRUE(game::gameTeamIsSelectable(t.get(), 20)) << "on the bench, nothing pending";
    t->subsPending = 1;
    t->subsList[0] = {20, 7, 0, 0, {}};
    EXPECT_FALSE(game::gameTeamIsSelectable(t.get(), 20)) << "already coming on";
    EXPECT_TRUE(game::gameTeamIsSelectable(t.get(), 21));
    // Only the player going off changes, from 7 to 0. A bench keeper already coming on stays
    // selectable when it is the goalkeeper he replaces.
    t->subsList[0] = {20, 0, 0, 0, {}};
    EXPECT_TRUE(game::gameTeamIsSelectable(t.get(), 20)) << "replacing the goalkeeper";
    // Player 21 was selectable a moment ago, so the new type alone turns the answer.
    gamePutLe16(&t->squad[21].image[game::SquadEntry::kWorkingAbility], 0x1000);
    EXPECT_FALSE(game::gameTeamIsSelectable(t.get(), 21));
    EXPECT_FALSE(game::gameTeamIsSelectable(t.get(), 40));
}

TEST(GameTeamHelpers, LookUpsClampTheirIndexes)
{
    auto t = team();
    // Position 15 is outside the eleven (0 to 10) and is answered as position 0.
    EXPECT_EQ(game::gameTeamLineupPlayerAt(t.get(), 15), game::gameTeamLineupPlayerAt(t.get(), 0));
    EXPECT_TRUE(game::gameTeamIsInLineup(t.get(), 10));
    EXPECT_FALSE(game::gameTeamIsInLineup(t.get(), 11));
    t->order[1] = 12;
    EXPECT_TRUE(game::gameTeamOrderChanged(t.get())) << "a bench player now on the pitch";
    // The snapshot makes the present order the one to compare with. Taken before the question
    // above, it would have hidden the change.
    game::gameTeamSnapshotOrder(t.get());
    EXPECT_FALSE(game::gameTeamOrderChanged(t.get()));
}

TEST(GameTeamHelpers, RecoveryWithoutAMaximumAddsNothing)
{
    game::SquadEntry e;
    e.setWord(game::SquadEntry::kCounter, 50);
    e.setWord(game::SquadEntry::kMaximum, 99);  // under 100: the original divided by zero
    e.setWord(game::SquadEntry::kCap, 1000);
    EXPECT_EQ(game::gameSquadRecovery(e, 19), 0);
    e.recover(1);
    EXPECT_EQ(e.word(game::SquadEntry::kCounter), 50u);
    EXPECT_EQ(e.word(game::SquadEntry::kTimer), 60000u);
    // Kind 3 adds nothing but still resets the timer; the cap holds.
    e.setWord(game::SquadEntry::kMaximum, 10000);
    // The last call already left 60000 here, so a different value is needed for the reset to show.
    e.setWord(game::SquadEntry::kTimer, 5);
    e.recover(3);
    EXPECT_EQ(e.word(game::SquadEntry::kCounter), 50u);
    EXPECT_EQ(e.word(game::SquadEntry::kTimer), 60000u);
    // The step from a maximum of 10000 covers at least the 10 between 50 and the new cap, so the
    // counter stops at exactly 60.
    e.setWord(game::SquadEntry::kCap, 60);
    e.recover(1);
    EXPECT_EQ(e.word(game::SquadEntry::kCounter), 60u);
}

}  // namespace

// The database's reset leaves its own flag at the place of the match's
// left-the-match byte (entry byte 64): a squad filled from the database must
// still start with every player in the match, the rest of the record copied.
TEST(GameTeamHelpers, ASquadFilledFromTheDatabaseHasNobodyLeftTheMatch)
{
    datmanPlayerEntry entry;
    datmanConstructPlayerEntry(&entry);
    datmanResetPersonal(entry.personal);
    // If the reset left 0 here, a plain copy would pass the test and the check on byte 64 would
    // prove nothing.
    ASSERT_EQ(entry.personal[56], 1) << "the database's own flag after a reset";
    // The personal record starts at entry byte 8, so byte 57 lands at 65, right beside the byte
    // that has to be cleared.
    entry.personal[57] = 7;
    auto t = team();
    const datmanPlayerEntry* entries[kGameSquadSize] = {};
    entries[0] = &entry;
    t->fillSquad(entries);
    EXPECT_EQ(t->squad[0].byte(64), 0);
    EXPECT_EQ(t->squad[0].byte(65), 7) << "the neighbouring bytes are the record's";
}
