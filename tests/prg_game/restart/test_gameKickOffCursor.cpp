// The slot a side's human cursor takes: the one its cursors hold, else the
// current or the preferred slot of the match status.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/gamePlayer.h"

namespace {

// Each test sets the match status and cursor fields by hand on a started match, then compares the
// slot that gameKickOffCursorSlot returns for a side. The last test instead runs the whole
// kick-off set-up and looks at the cursor it leaves.
class KickOffCursor : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        // A failed ASSERT in the base set-up only returns from that function, so it has to be
        // checked here before the manager is used.
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        ASSERT_NE(m->cursors, nullptr);
        clearCursors();
    }
    // 255 matches neither side 0 nor side 1, so a cleared cursor counts for nobody.
    void clearCursors()
    {
        for (gameCursor& c : m->cursors->cursor) {
            c.side = 255;
            c.held = 255;
        }
    }
    void hold(int i, std::uint8_t side, std::uint8_t slot)
    {
        m->cursors->cursor[i].side = side;
        m->cursors->cursor[i].held = slot;
    }
    game::Manager* m = nullptr;
};

TEST_F(KickOffCursor, HeldSlotThenCurrentThenPreferred)
{
    game::MatchStatus& st = ms->status;
    st.setByte(game::MatchStatus::kKickOffSide, 0);
    // All four preferences differ, so reading the wrong side or the wrong index gives a slot that
    // no row expects.
    st.preferredCursorSlots[0][0] = 9;   // side 0 kicks off: its first
    st.preferredCursorSlots[0][1] = 10;
    st.preferredCursorSlots[1][0] = 20;
    st.preferredCursorSlots[1][1] = 21;  // side 1 does not: its second
    struct Held {
        int cursor;
        std::uint8_t side, slot;
    };
    // In the second row slot 7 is current but no cursor of side 0 holds it, and the answer is
    // still 9: the current slot only decides between several held ones.
    struct Case {
        const char* what;
        std::vector<Held> held;
        std::uint8_t current;
        int side;
        std::uint8_t want;
    } cases[] = {
        {"one held slot wins", {{2, 0, 4}}, 7, 0, 4},
        {"the other side's cursor is not counted", {{2, 1, 14}}, 7, 0, 9},
        {"several: the current one", {{0, 0, 4}, {1, 0, 7}}, 7, 0, 7},
        {"several: the preferred one", {{0, 0, 4}, {1, 0, 9}}, 3, 0, 9},
        {"several: the first collected", {{0, 0, 4}, {1, 0, 6}}, 3, 0, 4},
        {"none: the preferred one of a side not kicking off", {}, 3, 1, 21},
        {"a cursor on the bench holds nothing", {{5, 1, 255}}, 3, 1, 21},
    };
    for (const Case& c : cases) {
        // Without this, cursor 2 would keep slot 14 for side 1 from the second row, and the row
        // with no cursors would give 14 instead of 21.
        clearCursors();
        for (const Held& h : c.held)
            hold(h.cursor, h.side, h.slot);
        st.currentCursorSlot = c.current;
        EXPECT_EQ(gameKickOffCursorSlot(c.side), c.want) << c.what;
    }
}

TEST_F(KickOffCursor, WithoutAnyPreferenceTheFirstSlot)
{
    ms->status.setByte(game::MatchStatus::kKickOffSide, 1);
    EXPECT_EQ(gameKickOffCursorSlot(0), 1) << "255 everywhere falls back to slot 1";
    // Side 1 kicks off here, so side 0 reads its second preference; 40 is beyond the 22 slots.
    ms->status.preferredCursorSlots[0][1] = 40;
    EXPECT_EQ(gameKickOffCursorSlot(0), 1) << "out of range";
}

TEST_F(KickOffCursor, APenaltySetUpTakesTheSelectedPlayerOfTheSide)
{
    m->topState = 2;
    m->phase = 7;
    ms->status.setByte(game::MatchStatus::kStoppageActive, 1);
    ms->restartType = kRestartPenalty;
    ms->status.setByte(game::MatchStatus::kKickOffSide, 0);
    ms->status.preferredCursorSlots[1][1] = 16;
    game::Player* p = m->getPlayerRef(19);
    ASSERT_NE(p, nullptr);
    // The selection is stored as a player id, not as a slot number. Slot 19 belongs to side 1 (12
    // to 22), so only that side may get it.
    ms->selectionSingle = p->st.playerId;
    EXPECT_EQ(gameKickOffCursorSlot(1), 19);
    ms->status.preferredCursorSlots[0][0] = 5;
    EXPECT_EQ(gameKickOffCursorSlot(0), 5) << "the selected player plays for the other side";
    // Only the restart type changes, so side 1 drops from the selected 19 to its second
    // preference, 16.
    ms->restartType = kRestartFreeKick;
    EXPECT_EQ(gameKickOffCursorSlot(1), 16) << "no penalty set-up";
}

// A person's side kicks off only when the kicker presses: the side's cursor
// must hold him, not the partner standing nearer the ball.
TEST_F(KickOffCursor, APersonsSideKicksOffWithTheKickerInHand)
{
    gameCursor& c = m->cursors->cursor[0];
    c.controller = 0;
    c.side = 0;
    c.mode = 3;
    // The cursor starts on slot 1, so the set-up has to move it for the final check to hold unless
    // slot 1 is itself the kicker.
    c.held = 1;
    m->cursors->relink();
    ms->status.setByte(game::MatchStatus::kKickOffSide, 0);
    gameKickOffSetup(m);

    const std::uint8_t kicker = gameRestartSlotOfId(gameRestartTaker(0));
    const std::uint8_t partner = gameRestartSlotOfId(gameRestartTaker(1));
    ASSERT_GE(kicker, 1);
    ASSERT_LE(kicker, 11) << "side 0 kicks off";
    ASSERT_NE(partner, kicker);
    const game::Player* k = m->getPlayerRef(kicker);
    const game::Player* p = m->getPlayerRef(partner);
    ASSERT_NE(k, nullptr);
    ASSERT_NE(p, nullptr);
    ASSERT_LT(std::hypot(p->st.pos[0], p->st.pos[2]), std::hypot(k->st.pos[0], k->st.pos[2]))
        << "the partner stands nearer the ball, so the nearest-player rule alone would pick him";
    EXPECT_EQ(c.held, kicker);
    EXPECT_EQ(k->st.controlKind, 0) << "the kicker answers the person's pad";
}

}  // namespace
