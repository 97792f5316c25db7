// The running turns on the generated motion catalogue: the code that starts
// one turns the runner through it and waits for its end, so each is played
// once and ends; a looped one kept a player circling a still ball for ever.
#include <gtest/gtest.h>

#include "prg_game/gameMatchFixture.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

class RunningTurnMotions : public gametest::StartedMatch {};

}  // namespace

// 19 (the sprint's turn), 192 (the turn to the side of a run) and 193 (the
// run's turn): one shot each, handing on to another motion, and a channel
// playing one from its start reports it finished.
TEST_F(RunningTurnMotions, AreTakenOnceAndEnd)
{
    game::Player* p = s.player(5);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->anime, nullptr);
    for (std::uint32_t id : {19u, 192u, 193u}) {
        SCOPED_TRACE(id);
        const anmMotion* r = anmManager::instance()->motion(id);
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE(r->isFlagged());
        EXPECT_NE(r->nextMotion(), id);
        p->anime->startMotionAt(static_cast<std::int32_t>(id), 0.0f, false, 0.0f, 0);
        for (int i = 0; i < 600 && !p->anime->isFinished(); ++i)
            p->anime->syncAndStep();
        EXPECT_TRUE(p->anime->isFinished());
    }
}

// A runner stopping to face the ball in 192 turns to his side until the
// motion ends, then stands in motion 0 with the mirror flipped and his run
// and held directions on his target facing: the stop answers done.
TEST_F(RunningTurnMotions, TheStopInTheSideTurnEndsWithTheMotion)
{
    game::Player* p = s.player(5);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->anime, nullptr);
    p->st.speed = 4864;
    p->st.countD = 0;
    p->st.moveDir = 0;
    p->st.facing = 0;
    p->st.targetFacing = 0x4000;
    p->anime->startMotionAt(192, 0.0f, false, 0.0f, 0);
    std::int32_t done = 0;
    int frames = 0;
    for (; frames < 600 && done == 0; ++frames) {
        done = p->stopAndFace(0);
        if (done == 0)
            p->anime->syncAndStep();
    }
    ASSERT_EQ(done, 1) << "still turning after " << frames << " frames";
    EXPECT_EQ(p->anime->f.motionId, 0);
    EXPECT_EQ(p->anime->f.mirror, 1);
    EXPECT_EQ(p->st.moveDir, 0x4000);
    EXPECT_EQ(p->st.heldFacing, 0x4000);
}
