// Before a demonstration match the cursors that hold no player let go of
// their other player bytes; a cursor that holds one keeps them.
#include <gtest/gtest.h>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameDemonstration.h"

namespace {

TEST(CursorsBeforeADemonstration, OnlyCursorsWithoutAPlayerLetGoOfTheirOtherPlayerBytes)
{
    game::CursorManager cm;
    for (int i = 0; i < 8; ++i) {
        gameCursor& c = cm.cursor[i];
        // Even cursors hold nobody; odd ones hold player i + 1.
        c.held = i % 2 == 0 ? 255 : std::uint8_t(i + 1);
        c.prevHeld = std::uint8_t(10 + i);
        c.heldAtRestart = std::uint8_t(20 + i);
        c.wantedSquadIndex = std::uint8_t(i);
        c.controller = i == 0 ? 0 : 255;
        c.side = i == 0 ? 0 : 255;
    }
    gameCursorsClearUnassigned(&cm);
    for (int i = 0; i < 8; ++i) {
        const gameCursor& c = cm.cursor[i];
        SCOPED_TRACE(i);
        if (i % 2 == 0) {
            EXPECT_EQ(c.held, 255);
            EXPECT_EQ(c.prevHeld, 255);
            EXPECT_EQ(c.heldAtRestart, 255);
        } else {
            EXPECT_EQ(c.held, i + 1);
            EXPECT_EQ(c.prevHeld, 10 + i);
            EXPECT_EQ(c.heldAtRestart, 20 + i);
        }
        // A squad index, not a player byte, and the binding stay.
        EXPECT_EQ(c.wantedSquadIndex, i);
        EXPECT_EQ(c.controller, i == 0 ? 0 : 255);
        EXPECT_EQ(c.side, i == 0 ? 0 : 255);
    }
    gameCursorsClearUnassigned(nullptr);
}

}  // namespace
