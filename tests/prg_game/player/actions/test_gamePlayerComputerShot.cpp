// The computer holder's shot on a running-out countdown: pressed in the
// countdown's last frame within 40 m of the attacked goal and facing it,
// re-armed for a third of a second inside 24 m, and never while the
// countdown stands at 0.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg_game/playerAi/plAiHolderWorld.h"
#include "prg/game/gameHelpers.h"

namespace {

using ComputerShot = aitest::HolderWorld;

TEST_F(ComputerShot, PressedWhenTheCountdownRunsOut)
{
    struct Case {
        const char* what;
        float x;                // on the long axis; the attacked goal at +13465
        std::uint16_t facing;
        std::uint8_t countdown;
        bool shoots;
        std::uint8_t countdownAfter;
    };
    const std::uint8_t third = static_cast<std::uint8_t>(game::gameFps() / 3);
    const Case cases[] = {
        {"30 m out, countdown at 0", 13465.0f - 30.0f * 256.0f, 0, 0, false, 0},
        {"30 m out, countdown running", 13465.0f - 30.0f * 256.0f, 0, 5, false, 5},
        {"30 m out, its last frame", 13465.0f - 30.0f * 256.0f, 0, 1, true, 1},
        {"20 m out, its last frame: re-armed", 13465.0f - 20.0f * 256.0f, 0, 1, true, third},
        {"45 m out, its last frame", 13465.0f - 45.0f * 256.0f, 0, 1, false, 1},
        // 0x8000 from the goal angle is 128 of 256: beyond 96.
        {"30 m out facing away", 13465.0f - 30.0f * 256.0f, 0x8000, 1, false, 1},
    };
    for (const Case& c : cases) {
        game::Player* q = holdAt(9, c.x, 0.0f, c.facing);
        sync();
        q->st.buttonInput = 0;
        q->st.waitTimer = c.countdown;
        q->pickComputerAction();
        EXPECT_EQ((q->st.buttonInput & 0x8000u) != 0, c.shoots) << c.what;
        EXPECT_EQ(q->st.waitTimer, c.countdownAfter) << c.what;
    }
}

}  // namespace
