// The goalkeeper's guard actions (130, 157, 163) run his two step holds
// down a frame at a time: he loses the loose-ball race only while the step
// count runs, and keeps his arc kind only while the step delay runs. A hold
// left standing made him lose every race afterwards, even for a still ball
// in his own box.
#include <gtest/gtest.h>

#include <string>

#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class KeeperGuardHolds : public gametest::ComputerOpenPlay {
protected:
    void SetUp() override
    {
        ComputerOpenPlay::SetUp();
        if (HasFatalFailure())
            return;
        s.match.screen->passUpdateDown = false;
    }
};

TEST_F(KeeperGuardHolds, EachGuardActionRunsBothHoldsDownAFrameAtATime)
{
    const std::uint8_t actions[] = {130, 157, 163};
    const std::int32_t hold = static_cast<std::int32_t>(gameScaleFrames(16));
    ASSERT_GT(hold, 1);
    for (std::uint8_t action : actions) {
        SCOPED_TRACE("action " + std::to_string(action));
        game::Player* k = s.player(12);
        const float d = static_cast<float>(k->st.attackDir);
        // Standing at his home point in front of his goal, the ball far
        // up the pitch.
        s.at(12, -d * 12000.0f, 0.0f);
        s.ballAt(d * 6000.0f, 0.0f);
        k->st.speed = 0;
        k->st.waitX = static_cast<std::int16_t>(k->st.pos[0]);
        k->st.waitZ = static_cast<std::int16_t>(k->st.pos[2]);
        k->setAction(action, 0);
        k->keeper.stepCount = static_cast<std::uint8_t>(hold);
        k->keeper.stepDelay = static_cast<std::uint8_t>(hold / 2);
        // One handler frame takes one frame off each.
        k->actKeeperReady();
        EXPECT_EQ(k->keeper.stepCount, hold - 1);
        EXPECT_EQ(k->keeper.stepDelay, hold / 2 - 1);
        // The rest of the hold runs out, and an empty hold stays empty.
        for (std::int32_t f = 1; f < hold + 4; ++f)
            k->actKeeperReady();
        EXPECT_EQ(k->keeper.stepCount, 0);
        EXPECT_EQ(k->keeper.stepDelay, 0);
    }
}

}  // namespace
