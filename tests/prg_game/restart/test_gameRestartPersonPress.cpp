// A person's side takes its restarts with his press on his pad, and only
// then: a direction held on the pad alone leaves the restart waiting, the
// pass button takes it. The match does not take it for him however long he
// waits.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/restart/restartMatchFixture.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/restart/gameRestartFlow.h"

namespace {

// Command bits of the pad records: 0x4000 the pass button, 0x20 the
// direction at angle 0.
constexpr std::uint32_t kPass = 0x4000;
constexpr std::uint32_t kDirection = 0x20;

class PersonPress : public gametest::RestartMatch {
protected:
    void SetUp() override
    {
        gametest::RestartMatch::SetUp();
        if (HasFatalFailure())
            return;
        // Pad 0's cursor on side 0, as the cursor manager builds it.
        gameCursor& c = m->cursors->cursor[0];
        c.controller = 0;
        c.side = 0;
        c.mode = 3;
        m->cursors->relink();
    }
    // Pad 0 as the pad layer fills it for one frame: the buttons down now,
    // and those that went down since the frame before.
    void pad(std::uint32_t held, std::uint32_t pressed)
    {
        s->padRecords[0][0] = pressed;
        s->padRecords[0][2] = held;
    }
    // Frames with a direction held until the restart is ready to be taken,
    // then ten seconds more.
    void waitHoldingADirection()
    {
        pad(kDirection, kDirection);
        runUntil([] { return false; }, 1);
        pad(kDirection, 0);
        ASSERT_TRUE(runUntil([&] { return m->phase == 7 && s->restart.state.kickAllowed != 0; }, 60 * 30))
            << "phase " << int(m->phase) << "/" << int(m->subPhase);
        EXPECT_FALSE(runUntil([&] { return openPlay(); }, 60 * 10)) << "the restart waits for the person's press";
        EXPECT_EQ(s->restart.state.kickTaken, 0);
    }
    // The pass button pressed for a frame and let go; the restart is taken.
    void pressPass()
    {
        pad(kPass, kPass);
        runUntil([] { return false; }, 1);
        pad(0, 0);
        EXPECT_TRUE(runUntil([&] { return openPlay(); }, 60 * 10))
            << "phase " << int(m->phase) << "/" << int(m->subPhase) << " step " << int(m->phaseWork[0]);
    }
};

TEST_F(PersonPress, TheKickOffWaitsForThePassButtonAndNotForADirection)
{
    // The first kick-off is side 0's.
    waitHoldingADirection();
    const game::Player* t = taker();
    ASSERT_NE(t, nullptr);
    ASSERT_LE(t->st.slot, 11);
    EXPECT_EQ(m->cursors->cursor[0].held, t->st.slot) << "pad 0 holds the kicker";
    EXPECT_EQ(std::hypot(m->ball->pos[0], m->ball->pos[2]), 0.0f) << "the ball still on the centre spot";
    pressPass();
    runUntil([] { return false; }, 60);
    EXPECT_GT(std::hypot(m->ball->pos[0], m->ball->pos[2]), 128.0f) << "the kick-off played the ball";
}

TEST_F(PersonPress, AFreeKickOfHisSideWaitsForThePassButton)
{
    ASSERT_TRUE(runUntil([&] { return m->phase == 7 && s->restart.state.kickAllowed != 0; }, 60 * 30));
    pressPass();
    ASSERT_TRUE(openPlay());
    runUntil([] { return false; }, 30);
    // A side-1 player fouls a side-0 player in midfield: side 0's free kick.
    foul(8, 19, -1500.0f, 1200.0f);
    ASSERT_TRUE(runUntil([&] { return !openPlay(); }, 600));
    waitHoldingADirection();
    ASSERT_EQ(s->restartType, kRestartFreeKick);
    const game::Player* t = taker();
    ASSERT_NE(t, nullptr);
    ASSERT_LE(t->st.slot, 11) << "side 0 takes it";
    EXPECT_EQ(m->cursors->cursor[0].held, t->st.slot) << "pad 0 holds the taker";
    pressPass();
}

// His side fouls: the free kick is the computer's, and the computer takes
// it. His cursor stays on a player of his own side, whatever restart came
// before (the kick-off here, then each free kick in turn), and never on the
// other side's taker, who would then wait for his press for ever.
TEST_F(PersonPress, AFreeKickAgainstHisSideIsTakenByTheComputer)
{
    ASSERT_TRUE(runUntil([&] { return m->phase == 7 && s->restart.state.kickAllowed != 0; }, 60 * 30));
    pressPass();
    ASSERT_TRUE(openPlay());
    struct Spot {
        float x, z;
    };
    // Near the centre spot, on a wing in one half and deep in the other.
    for (const Spot spot : {Spot{-46.0f, -274.0f}, Spot{3000.0f, 4000.0f}, Spot{-6000.0f, -2000.0f}}) {
        SCOPED_TRACE(testing::Message() << "foul at " << spot.x << ", " << spot.z);
        runUntil([] { return false; }, 30);
        // A side-0 player fouls a side-1 player.
        foul(19, 8, spot.x, spot.z);
        ASSERT_TRUE(runUntil([&] { return !openPlay(); }, 600));
        ASSERT_TRUE(runUntil([&] { return m->phase == 7 && s->restart.state.kickAllowed != 0; }, 60 * 30))
            << "phase " << int(m->phase) << "/" << int(m->subPhase);
        ASSERT_EQ(s->restartType, kRestartFreeKick);
        const game::Player* t = taker();
        ASSERT_NE(t, nullptr);
        ASSERT_GE(t->st.slot, 12) << "side 1 takes it";
        const std::uint8_t held = m->cursors->cursor[0].held;
        EXPECT_TRUE(held >= 1 && held <= 11) << "pad 0 holds " << int(held);
        EXPECT_NE(t->st.controlKind, 0) << "the taker waits for nobody's pad";
        EXPECT_TRUE(runUntil([&] { return m->ball->speed != 0; }, 60 * 15))
            << "taker action " << int(t->st.action) << "/" << t->st.subState;
        EXPECT_TRUE(runUntil([&] { return openPlay(); }, 60 * 15));
        if (HasFailure())
            return;
    }
}

}  // namespace
