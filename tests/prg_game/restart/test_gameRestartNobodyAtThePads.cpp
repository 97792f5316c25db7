// A match nobody steers: the title demonstration. The cursor manager hands pad 0 a cursor
// of side 0 when it is built, whoever sits at the pads; the restarts that
// wait for a person's press are taken by the computer there, and only there:
// in a person's match the kick-off waits for his press.
#include <gtest/gtest.h>

#include <string>

#include "prg_game/restart/restartMatchFixture.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/restart/gameRestartPerson.h"

namespace {

enum class Steering { Demonstration, Person };

class NobodyAtThePads : public gametest::RestartMatch, public ::testing::WithParamInterface<Steering> {
protected:
    void SetUp() override
    {
        gametest::RestartMatch::SetUp();
        if (HasFatalFailure())
            return;
        // Cursor 0 as the cursor manager builds it: pad 0 on side 0.
        gameCursor& c = m->cursors->cursor[0];
        c.controller = 0;
        c.side = 0;
        c.mode = 3;
        m->cursors->relink();
        switch (GetParam()) {
        case Steering::Demonstration: s->clock.modeByte1 = 4; break;
        case Steering::Person: break;
        }
    }
};

TEST_P(NobodyAtThePads, TheComputerTakesTheRestartsNobodyElseWill)
{
    // The first kick-off is side 0's.
    const bool kickedOff = runUntil([&] { return openPlay(); }, 60 * 20);
    if (GetParam() == Steering::Person) {
        EXPECT_FALSE(kickedOff) << "the kick-off waits for the person's press";
        const game::Player* t = taker();
        ASSERT_NE(t, nullptr);
        EXPECT_LE(t->st.slot, 11);
        EXPECT_EQ(t->st.controlKind, 0) << "the person holds the taker";
        EXPECT_EQ(m->cursors->cursor[0].controller, 0);
        return;
    }
    ASSERT_TRUE(kickedOff) << "phase " << int(m->phase) << "/" << int(m->subPhase);
    EXPECT_EQ(m->cursors->cursor[0].controller, 8) << "pad 0's cursor is the computer's";
    // A throw-in of side 0: side 1 played the ball over the touch line.
    runUntil([] { return false; }, 30);
    roll(2000.0f, 8600.0f, 0xC000, 16);
    ASSERT_TRUE(runUntil([&] { return !openPlay(); }, 600));
    ASSERT_TRUE(runUntil([&] { return openPlay(); }, 60 * 20)) << "the throw-in was taken";
    EXPECT_EQ(s->restartType, kRestartThrowIn);
}

INSTANTIATE_TEST_SUITE_P(Matches, NobodyAtThePads,
                         ::testing::Values(Steering::Demonstration, Steering::Person),
                         [](const ::testing::TestParamInfo<Steering>& i) {
                             return i.param == Steering::Demonstration ? std::string("Demonstration")
                                                                       : std::string("Person");
                         });

}  // namespace
