// The ball holder's run kinds: the run at goal from wide and the run across
// the middle.
#include <gtest/gtest.h>

#include "prg_game/playerAi/aiTestWorld.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/plAi.h"

namespace {

class AiRunKinds : public aitest::World {
protected:
    void SetUp() override
    {
        aitest::World::SetUp();
        if (HasFatalFailure())
            return;
        clearPitch();
    }
};

}  // namespace

TEST_F(AiRunKinds, GoalRunFromWideWithTheFacingBlocked)
{
    // 9 wide at (5000, 5000), the ball point in the attacked half, facing
    // 0xE000 (toward the touch line, 75 degrees off the goal) with an
    // opponent 800 ahead; the way to goal clear.
    game::Player* q = at(9, 5000.0f, 5000.0f);
    q->st.facing = 0xE000;
    at(14, 5566.0f, 5566.0f);
    s.ballAt(5000.0f, 5000.0f);
    senseAll();
    team(0).supportFlag = 1;
    team(0).ballPlayerFacesBack = 0;
    ++plShared().frameCounter;
    EXPECT_TRUE(plAiGoalRunTest(q));
    team(0).ballPlayerFacesBack = 1;
    EXPECT_FALSE(plAiGoalRunTest(q));
    team(0).ballPlayerFacesBack = 0;
    team(0).supportFlag = 0;
    EXPECT_FALSE(plAiGoalRunTest(q));
    team(0).supportFlag = 1;
    // Facing open ahead: no reason to cut in.
    at(14, 12000.0f, 8500.0f);
    senseAll();
    ++plShared().frameCounter;
    EXPECT_FALSE(plAiGoalRunTest(q));
}

TEST_F(AiRunKinds, WideRunAcrossTheMiddle)
{
    game::Player* q = at(9, 0.0f, 1000.0f);
    q->st.facing = 0xC000;  // across, toward +z
    q->st.speedPenalty = 0;
    at(14, 0.0f, 1400.0f);  // an opponent 400 away, straight ahead
    senseAll();
    team(0).comLevel = 0;
    ++plShared().frameCounter;
    EXPECT_FALSE(plAiWideRunTest(q)) << "the way across is not clear";
    at(14, -400.0f, 1000.0f);  // beside him, behind the facing
    senseAll();
    ++plShared().frameCounter;
    EXPECT_TRUE(plAiWideRunTest(q));
    q->st.facing = 0;
    EXPECT_FALSE(plAiWideRunTest(q)) << "facing along the pitch";
    q->st.facing = 0xC000;
    at(9, 0.0f, 2344.0f);
    senseAll();
    ++plShared().frameCounter;
    EXPECT_FALSE(plAiWideRunTest(q)) << "not in the middle";
}
