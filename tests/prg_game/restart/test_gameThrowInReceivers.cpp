// The throw-in's receivers: the players the restart object lists, which
// the AI's choice writes and the marking reads; and the receiver the cursor
// manager sends to his place, the thrower's choice.
#include <gtest/gtest.h>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameRestartFlow.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"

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

// The players a throw-in lists are the restart object's: what the AI's
// own reader sees is what the marking reads. A player listed third is
// index 2, one not listed none; only three slots exist.
TEST_F(ThrowInReceivers, TheListedPlayersAreTheRestartObjects)
{
    gameSetThrowInReceiverSlot(0, 9);
    gameSetThrowInReceiverSlot(1, 255);
    gameSetThrowInReceiverSlot(2, 4);
    EXPECT_EQ(ms->restart.object.listed[0], 9);
    EXPECT_EQ(ms->restart.object.listed[1], 255);
    EXPECT_EQ(ms->restart.object.listed[2], 4);
    const struct {
        std::uint32_t number;
        std::uint8_t index;
    } cases[] = {{9, 0}, {4, 2}, {5, 255}};
    for (const auto& c : cases)
        EXPECT_EQ(gameRestartListsPlayer(p(c.number)), c.index) << c.number;
    EXPECT_EQ(gameThrowInReceiverSlot(0), 9);
    EXPECT_EQ(gameThrowInReceiverSlot(2), 4);
    gameSetThrowInReceiverSlot(3, 7);
    gameSetThrowInReceiverSlot(-1, 7);
    EXPECT_EQ(gameThrowInReceiverSlot(3), 255);
    EXPECT_EQ(gameThrowInReceiverSlot(-1), 255);
    EXPECT_EQ(ms->restart.object.listed[0], 9);
    EXPECT_EQ(ms->restart.object.listed[2], 4);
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

}  // namespace
