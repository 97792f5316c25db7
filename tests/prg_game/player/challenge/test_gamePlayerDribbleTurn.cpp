// The dribble turn (challenge sub-state 240): its motion turns the player
// toward the stick, and the running controller is sent into it only while
// his ball is within his reach.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class DribbleTurn : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        sysRandomSeed(&sysRandomProgram, 5);
        game::Manager* m = game::Manager::current();
        for (int side = 0; side < 2; ++side)
            m->cursors->ballPlayerPair(side)[0] = m->cursors->ballPlayerPair(side)[1] = 255;
        p = s.at(5, 0.0f, 0.0f);
        p->st.savedAction = 255;
        p->st.kickClock = 600.0f;
        ms->plSteerOverride = 0;
    }

    // The controller of the ball, standing in the free run (action 1,
    // sub-state 1) facing along +x, the ball straight ahead of him at
    // `ahead` units and rolling on away from him at `step` units a frame.
    void runningController(float ahead, float step)
    {
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        p->setAction(1, 1);
        p->st.pos[0] = p->st.pos[2] = 0.0f;
        p->st.speed = 0;
        p->st.stickInput = 0;
        p->st.frameFlags = 0;
        s.ballAt(ahead, 0.0f);
        game::Ball* b = s.ball();
        for (int i = 0; i < game::kBallPathFrames; ++i)
            b->pathX[i] = ahead + step * static_cast<float>(i);
        b->speed = static_cast<std::int32_t>(step * 256.0f);
        b->dir = p->angleToPoint(ahead, 0.0f);
        p->st.facing = p->st.moveDir = p->st.ballAngle = b->dir;
        p->st.ballDist = static_cast<std::int32_t>(ahead);
        p->st.ballDistSq = static_cast<std::int32_t>(ahead * ahead);
        ms->ballControllerId = p->st.playerId;
        ms->ballHolderId = gameNoneId;
    }

    game::Player* p = nullptr;
};

// The turn's motion plays the facing toward the stick direction by the turn
// rate the start gave it, one step a frame, up to the key frame: a quarter
// turn asked is a quarter turn spread over the motion.
TEST_F(DribbleTurn, TheTurnMotionTurnsHimTowardTheStick)
{
    for (const std::uint16_t quarter : {std::uint16_t{0x4000}, std::uint16_t{0xC000}}) {
        runningController(60.0f, 0.0f);
        const std::uint16_t start = p->st.facing;
        const std::uint16_t stick = static_cast<std::uint16_t>(start + quarter);
        ms->plSteerOverride = plAngleToPadBits(stick);
        ASSERT_EQ(p->selectDribbleTurn(0), 1) << quarter;
        ASSERT_EQ(p->st.action, 2);
        ASSERT_EQ(p->st.subState, 240);
        const std::int32_t rate = p->st.turnRate;
        const std::int32_t steps = plMotionStepsFrom(plMotionId(p->anime), 0, p->anime->f.frameStep);
        // The rate spreads the quarter turn (16384) over the motion's steps.
        EXPECT_NEAR(rate * steps, 16384, steps) << quarter;
        // Held at its first frame, well before the key frame, each step of
        // the handler turns him by the rate toward the stick.
        p->anime->f.frameStep = 0.0f;
        const int n = 5;
        for (int i = 0; i < n; ++i)
            p->actChallenge();
        ASSERT_EQ(p->st.action, 2) << quarter;
        const std::int32_t turned = static_cast<std::int16_t>(static_cast<std::uint16_t>(p->st.facing - start));
        EXPECT_EQ(turned, quarter == 0x4000 ? n * rate : -n * rate) << quarter;
    }
}

// A stick a quarter turn off sends the running controller into the turn
// with his ball at his feet; with his ball 4.5 m ahead and rolling away,
// out of his reach, the turn could never touch it: he is not held in it.
TEST_F(DribbleTurn, TheRunningControllerTurnsOnlyWithTheBallInReach)
{
    struct Case {
        float ahead, step;
        bool turns;
    };
    const Case cases[] = {
        {60.0f, 0.0f, true},     // at his feet
        {1152.0f, 0.0f, false},  // lying 4.5 m ahead
        {1152.0f, 24.0f, false}, // rolling on from 4.5 m
    };
    for (const Case& c : cases) {
        runningController(c.ahead, c.step);
        ms->plSteerOverride = plAngleToPadBits(static_cast<std::uint16_t>(p->st.facing + 0x4000));
        p->decideNextAction(16);
        const bool inTurn = p->st.action == 2 && p->st.subState == 240;
        EXPECT_EQ(inTurn, c.turns) << c.ahead << " " << c.step << " -> " << int{p->st.action} << "/" << p->st.subState;
    }
}

}  // namespace
