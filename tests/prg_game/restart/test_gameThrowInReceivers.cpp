// The throw-in's receivers: the players the restart object lists (the
// throw-in record's receiver bytes), which the AI's choice writes and the
// thrower, the placement and the marking read; and the receiver the cursor
// manager sends to his place, the thrower's choice.
#include <gtest/gtest.h>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"

std::uint8_t gameThrowInReceiverIndex(const game::Player* p);
void gameSetupThrowIn();
void gameSetupCorner();

namespace {

class ThrowInReceivers : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
    }
    game::Player* p(std::uint32_t n) { return m->getPlayerRef(n); }
    game::Manager* m = nullptr;
};

// The players a throw-in lists are one list: the throw-in record's bytes
// 14..16, which the AI's choice writes and the AI, the thrower and the
// placement read. A player listed third is index 2, one not listed none;
// only three slots exist.
TEST_F(ThrowInReceivers, TheListedPlayersAreTheThrowInRecordsReceivers)
{
    gameSetThrowInReceiverSlot(0, 9);
    gameSetThrowInReceiverSlot(1, 255);
    gameSetThrowInReceiverSlot(2, 4);
    EXPECT_EQ(ms->restart.throwIn.data[14], 9);
    EXPECT_EQ(ms->restart.throwIn.data[15], 255);
    EXPECT_EQ(ms->restart.throwIn.data[16], 4);
    const struct {
        std::uint32_t number;
        std::uint8_t index;
    } cases[] = {{9, 0}, {4, 2}, {5, 255}};
    for (const auto& c : cases) {
        EXPECT_EQ(gameRestartListsPlayer(p(c.number)), c.index) << c.number;
        EXPECT_EQ(gameThrowInReceiverIndex(p(c.number)), c.index) << c.number;
    }
    // Written into the record, read through the AI's reader.
    ms->restart.throwIn.data[15] = 6;
    EXPECT_EQ(gameThrowInReceiverSlot(1), 6);
    EXPECT_EQ(gameRestartListsPlayer(p(6)), 1);
    gameSetThrowInReceiverSlot(3, 7);
    gameSetThrowInReceiverSlot(-1, 7);
    EXPECT_EQ(gameThrowInReceiverSlot(3), 255);
    EXPECT_EQ(gameThrowInReceiverSlot(-1), 255);
    EXPECT_EQ(ms->restart.throwIn.data[14], 9);
    EXPECT_EQ(ms->restart.throwIn.data[16], 4);
    EXPECT_EQ(ms->restart.throwIn.data[17], 0);
}

// A match starts with no receivers listed.
TEST_F(ThrowInReceivers, ANewMatchListsNobody)
{
    ms->restart.reset();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(gameThrowInReceiverSlot(i), 255) << i;
    for (std::uint32_t n = 1; n <= 22; ++n)
        EXPECT_EQ(gameRestartListsPlayer(p(n)), 255) << n;
}

// The cursor manager's receiver is the player the thrower has chosen (his
// target slot), not the first listed one; none chosen, none.
TEST_F(ThrowInReceivers, TheCursorsReceiverIsTheThrowersChoice)
{
    game::Player* thrower = p(8);
    gameSetRestartTaker(0, thrower->st.playerId);
    gameSetThrowInReceiverSlot(0, 9);
    thrower->st.targetSlot = 6;
    EXPECT_EQ(gameThrowInReceiver(), 6);
    thrower->st.targetSlot = 255;
    EXPECT_EQ(gameThrowInReceiver(), 255);
}

// The first throw-in or corner of a match resets the cursors; the pads
// stay with the sides they play. Here pad 0 plays side 1 and the computer
// side 0: after the set-up of a restart of side 0 no person steers a side-0
// player, and pad 0 still holds a side-1 player.
TEST_F(ThrowInReceivers, TheFirstRestartsCursorResetLeavesThePadsWithTheirSides)
{
    void (*const setups[])() = {gameSetupThrowIn, gameSetupCorner};
    for (auto setup : setups) {
        for (gameCursor& c : m->cursors->cursor)
            c.controller = c.side = 255;
        gameCursor& pad = m->cursors->cursor[0];
        pad.controller = 0;
        pad.side = 1;
        pad.mode = 3;
        pad.held = 20;
        gameCursor& com = m->cursors->cursor[1];
        com.controller = 8;
        com.side = 0;
        com.mode = 10;
        com.held = 8;
        m->cursors->relink();
        ms->restart.state.restartCount() = 0;
        gameSetRestartTaker(0, p(8)->st.playerId);
        setup();
        m->cursors->assignInputSources();
        EXPECT_EQ(m->cursors->cursor[0].controller, 0);
        EXPECT_EQ(m->cursors->cursor[0].side, 1);
        for (std::uint32_t n = 1; n <= 11; ++n)
            EXPECT_NE(p(n)->st.controlKind, 0) << "side-0 player " << n << " steered by a person";
    }
}

}  // namespace
