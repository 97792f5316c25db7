// A player the computer's cursor has let go, on a side where nobody sits
// at a pad, is the computer's own again at his next control scan: kept as
// one steered beside a person, his side's choice of ball players waited
// for that person's cursor, and a loose ball in the box lay unplayed for
// the rest of the half.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"

namespace {

class ComputerCursor : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        ASSERT_NE(m->cursors, nullptr);
        for (gameCursor& c : m->cursors->cursor) {
            c.controller = 255;
            c.side = 255;
            c.held = 255;
        }
        ms->restartKind = 0;  // open play
        ms->ballHolderId = 0xFF;
    }
    gameCursor& cursor(int i, std::uint8_t controller, std::uint8_t side, std::uint8_t held, std::uint8_t mode)
    {
        gameCursor& c = m->cursors->cursor[i];
        c.controller = controller;
        c.side = side;
        c.held = held;
        c.mode = mode;
        return c;
    }
    game::Manager* m = nullptr;
};

// Slots 1-11 are side 0, 12-22 side 1. Side 0's cursors in each case:
// the computer's (controller 8, mode 10) holding slot 5, and in some
// cases a person's (pad 0) holding slot 9 as well.
TEST_F(ComputerCursor, ALetGoPlayerIsTheComputersAgainWhereNoPersonPlays)
{
    struct Case {
        const char* what;
        std::uint8_t slot;
        bool person;           // a person's cursor on side 0 too
        bool computerOnSide1;  // side 1 has a computer cursor (holding 20)
        std::uint8_t kind;     // controlKind after the scan
    } cases[] = {
        {"let go by the computer's cursor", 7, false, false, 1},
        {"the keeper, let go", 1, false, false, 1},
        {"still held by the computer's cursor", 5, false, false, 2},
        {"a person plays on his side", 7, true, false, 2},
        {"the keeper where a person plays", 1, true, false, 2},
        {"a side without any cursor keeps his kind", 15, false, false, 2},
        {"let go on side 1 while side 0 has a person", 15, true, true, 1},
    };
    for (const Case& k : cases) {
        for (gameCursor& c : m->cursors->cursor)
            c.controller = c.side = c.held = 255;
        cursor(0, 8, 0, 5, 10);
        if (k.person)
            cursor(1, 0, 0, 9, 3);
        if (k.computerOnSide1)
            cursor(2, 8, 1, 20, 10);
        game::Player* p = s.player(k.slot);
        ASSERT_NE(p, nullptr) << k.what;
        p->st.controlKind = 2;
        p->controlMode();
        EXPECT_EQ(p->st.controlKind, k.kind) << k.what;
    }
}

// A computer-driven player stays so, and one a person's pad drives is
// left to the pad, whatever the computer's cursor does.
TEST_F(ComputerCursor, OtherKindsAreLeftAlone)
{
    cursor(0, 8, 0, 5, 10);
    game::Player* p = s.player(7);
    ASSERT_NE(p, nullptr);
    p->st.controlKind = 1;
    p->controlMode();
    EXPECT_EQ(p->st.controlKind, 1);
    p->st.controlKind = 0;
    p->controlMode();
    EXPECT_EQ(p->st.controlKind, 0);
}

}  // namespace
