// The end of a running touch: a player who has knocked the ball on in
// stride and runs on after it is handed to the dribble at the pace he runs
// with, not stopped dead while the ball rolls away from him.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/challenge/gamePlayerTakeBall.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class RunOnTouchEnd : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        sysRandomSeed(&sysRandomProgram, 7);
        p = s.at(5, 0.0f, 0.0f);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->anime, nullptr);
    }

    game::Player* p = nullptr;
};

// The take's first touch (893) and the running first touches of either
// foot (61, 65) end with the runner in control of a ball rolling 2 m ahead
// of him at 5,000 and no charge built up: he goes on dribbling (action 19)
// at the 4,864 he runs with, in a run loop that carries him on.
TEST_F(RunOnTouchEnd, TheRunnerDribblesOnAtHisPace)
{
    game::Manager* m = game::Manager::current();
    ASSERT_NE(m, nullptr);
    game::Ball* ball = m->ball;
    ASSERT_NE(ball, nullptr);
    for (const std::int32_t motion : {893, 61, 65}) {
        SCOPED_TRACE(motion);
        ASSERT_NE(anmManager::instance()->motion(std::uint32_t(motion)), nullptr);
        p->anime->startMotionAt(motion, 0.0f, false, 0.0f, 0);
        p->setAction(2, motion == 893 ? 4 : (motion == 61 ? 8 : 16));
        for (int i = 0; i < 600 && !p->anime->isFinished(); ++i)
            p->anime->syncAndStep();
        ASSERT_TRUE(p->anime->isFinished());
        p->st.facing = p->st.moveDir = 0;
        p->st.speed = 4864;
        p->st.kickClock = 60.0f;
        p->st.savedAction = 255;
        p->st.workBytes6[4] = 0;  // no charge
        // The take decision has had its turn this frame.
        p->st.frameFlags |= plcha::kFrameTakeBall;
        ball->pos[0] = p->st.pos[0] + 512.0f;
        ball->pos[1] = -28.0f;
        ball->pos[2] = p->st.pos[2];
        ball->state = 2;
        ball->speed = 5000;
        ball->dir = 0;
        ms->ballControllerId = p->st.playerId;
        ms->ballHolderId = gameNoneId;

        p->finishTouchMotion();

        EXPECT_EQ(p->st.action, 19);
        EXPECT_EQ(p->st.subState, 0);
        EXPECT_EQ(p->st.speed, 4864);
        const anmMotion* now = anmManager::instance()->motion(std::uint32_t(plMotionId(p->anime)));
        ASSERT_NE(now, nullptr);
        EXPECT_TRUE(now->isFlagged()) << "motion " << plMotionId(p->anime);
        EXPECT_GT(now->baseSpeed(), 0u) << "motion " << plMotionId(p->anime);
    }
}

}  // namespace
