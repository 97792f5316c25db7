// A reception whose first touch misses the ball: once the reception motion
// has played out, the computer's receiver goes after the ball or back to
// his place; he does not stand at the motion's last frame while the ball
// rolls on.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_game/player/reception/receiverAtRestFixture.h"

namespace {

class ReceptionMissed : public gametest::ReceiverAtRest {
protected:
    void SetUp() override
    {
        ReceiverAtRest::SetUp();
        if (HasFatalFailure())
            return;
        p->st.controlKind = 2;
    }
    // The ball has gone past him: 12 m to his side, rolling on away from
    // him, nobody's.
    void ballGonePast()
    {
        game::Ball* b = s.ball();
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            b->pathX[i] = x0;
            b->pathY[i] = -28.0f;
            b->pathZ[i] = 3072.0f + 20.0f * static_cast<float>(i);
        }
        b->pos[0] = x0;
        b->pos[1] = -28.0f;
        b->pos[2] = 3072.0f;
        b->speed = 1280;
        b->dir = 0x4000;
        b->touchKind = 11;
    }
};

// The receptions that ask modes 5, 6 and 12 (sub-state 112, motions 47 and
// 355) while the motion runs leave him in it; once it has played out he is
// handed on, whatever mode asks.
TEST_F(ReceptionMissed, APlayedOutReceptionHandsTheReceiverOn)
{
    for (std::int32_t mode : {5, 6, 12}) {
        SCOPED_TRACE(mode);
        p->anime->startMotionAt(355, 0.0f, false, 0.0f, 0);
        p->anime->syncAndStep();
        p->setAction(14, 112);
        ballGonePast();
        EXPECT_EQ(p->decideNextAction(mode), 0);
        EXPECT_EQ(p->st.action, 14);
        EXPECT_EQ(p->st.subState, 112);
        for (int i = 0; i < 600 && !p->anime->isFinished(); ++i)
            p->anime->syncAndStep();
        ASSERT_TRUE(p->anime->isFinished());
        ballGonePast();
        EXPECT_EQ(p->decideNextAction(mode), 1);
        EXPECT_NE(p->st.action, 14);
    }
}

// The whole reception of sub-state 112, frame by frame: its touch finds no
// ball, and within a few frames of the motion's end he has left action 14.
TEST_F(ReceptionMissed, SubState112EndsAfterItsMotion)
{
    for (std::int32_t motion : {355, 47}) {
        SCOPED_TRACE(motion);
        p->anime->startMotionAt(motion, 0.0f, false, 0.0f, 0);
        p->setAction(14, 112);
        int frames = 0;
        bool finishedSeen = false;
        for (; frames < 600 && p->st.action == 14; ++frames) {
            ballGonePast();
            finishedSeen = finishedSeen || p->anime->isFinished();
            p->actReceive();
            p->anime->syncAndStep();
        }
        EXPECT_NE(p->st.action, 14) << "still receiving after " << frames << " frames";
        EXPECT_TRUE(finishedSeen);
    }
}

// A first touch while running to the ball (sub-state 144, motion 496) that
// misses: while the motion runs its end is not reported; once it has run
// out the receiver, who does not have the ball, is handed on at once.
TEST_F(ReceptionMissed, SubState144EndsWithItsMotion)
{
    p->anime->startMotionAt(496, 0.0f, false, 0.0f, 0);
    p->anime->syncAndStep();
    p->setAction(14, 144);
    ballGonePast();
    EXPECT_EQ(p->endTouchMotion(), 0);
    int frames = 0;
    int finishedAt = -1;
    for (; frames < 600 && p->st.action == 14; ++frames) {
        ballGonePast();
        if (finishedAt < 0 && p->anime->isFinished()) {
            finishedAt = frames;
            EXPECT_EQ(p->endTouchMotion(), 1);
        }
        p->actReceive();
        p->anime->syncAndStep();
    }
    EXPECT_NE(p->st.action, 14) << "still receiving after " << frames << " frames";
    ASSERT_GE(finishedAt, 0);
    EXPECT_LE(frames, finishedAt + 1);
}

}  // namespace
