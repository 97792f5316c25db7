// The on-ball action a pressed button asks for, whether or not the player
// has the ball yet: a player the ball is still coming to (a one-two
// receiver, a computer player told to play it on first time) keeps the
// kick as his saved action for the resumption to play.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg_game/playerAi/aiTestWorld.h"

namespace {

using PickInput = aitest::World;

TEST_F(PickInput, APressAsksForItsKickWithOrWithoutTheBall)
{
    struct Case {
        const char* what;
        std::uint32_t buttons;
        bool inPossession;
        std::int32_t pick;
    };
    const Case cases[] = {
        {"pass 0x1000, ball still coming", 0x1000, false, 5},
        {"pass 0x4000, ball still coming", 0x4000, false, 5},
        {"lofted kick 0x2000, ball still coming", 0x2000, false, 8},
        {"shoot 0x8000, ball still coming", 0x8000, false, 4},
        {"shoot wins over pass", 0x9000, false, 4},
        {"nothing pressed", 0, false, 0},
        {"pass 0x1000 with the ball at his feet", 0x1000, true, 5},
        {"nothing pressed with the ball at his feet", 0, true, 0},
    };
    for (const Case& c : cases) {
        game::Player* q = at(9, 0.0f, 0.0f);
        s.ballAt(1536.0f, 0.0f);
        ms->ballControllerId = ms->ballHolderId = c.inPossession ? q->st.playerId : 0xFF;
        q->st.stickInput = 0;
        q->st.buttonInput = c.buttons;
        EXPECT_EQ(q->pickInputAction(0), c.pick) << c.what;
    }
}

// The computer's pass pressed while he runs onto a ball nobody has: the
// next-action decision of the free run keeps it (or plays it at once).
TEST_F(PickInput, AComputerRunnerKeepsThePassHeWasToldToPlay)
{
    game::Player* q = at(9, 0.0f, 0.0f);
    q->st.controlKind = 2;
    q->st.facing = q->st.moveDir = 0;
    q->setAction(1, 1);
    q->st.savedAction = 255;
    s.ballAt(768.0f, 0.0f);
    ms->ballControllerId = ms->ballHolderId = 0xFF;
    q->st.stickInput = 0;
    q->st.buttonInput = 0x4000;
    q->decideNextAction(1);
    EXPECT_TRUE(q->st.savedAction == 5 || q->st.action == 5)
        << "saved " << q->st.savedAction << ", action " << int(q->st.action);
}

}  // namespace
