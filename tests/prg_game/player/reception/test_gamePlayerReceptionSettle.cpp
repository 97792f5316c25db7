// The settle of a reception (action 14, sub-state 64): he stands while the
// settle's countdown runs, and once it has run out he goes on even when the
// ball is not his to win, after his touch knocked it away: to the chase of
// a ball nobody owns, or to the run when it is still his.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerChaseFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/system/utility/sysMath.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_game/player/reception/receiverAtRestFixture.h"

namespace {

class ReceptionSettle : public gametest::ReceiverAtRest {
protected:
    void SetUp() override
    {
        ReceiverAtRest::SetUp();
        if (HasFatalFailure())
            return;
        p->st.controlKind = 2;
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        p->anime->syncAndStep();
    }
    // His touch has sent the ball off toward the halfway line: it lies
    // `ahead` in front of him and rolls on by `step` a frame, on the grass,
    // touched (kind 5). The opposing goalkeeper stands in its way, 6 m out.
    void knockedAway(float ahead, float step, std::int32_t speed)
    {
        const float sign = static_cast<float>(p->st.attackDir);
        game::Ball* b = s.ball();
        const std::uint16_t dir = gameAngleOfVector(static_cast<std::int32_t>(sign * 100.0f), 0);
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            b->pathX[i] = x0 + sign * (ahead + step * static_cast<float>(i + 1));
            b->pathY[i] = -28.0f;
            b->pathZ[i] = 0.0f;
            b->pathSpeed[i] = speed;
            b->pathVspeed[i] = 0;
            b->pathDir[i] = dir;
        }
        b->pos[0] = x0 + sign * ahead;
        b->pos[1] = -28.0f;
        b->pos[2] = 0.0f;
        b->speed = speed;
        b->vspeed = 0.0f;
        b->dir = dir;
        b->touchKind = 5;
        ms->gameToucherLog[0] = static_cast<std::uint8_t>(p->st.slot);
        s.at(12, x0 + sign * 1536.0f, 0.0f);
        p->st.facing = p->st.moveDir = dir;
        plAiSenseAll();
    }
    // One frame of the settle: a fresh judgement, the handler, the timers.
    void frame()
    {
        p->st.frameFlags = 0;
        p->actReceive();
        p->tickTimers();
    }
};

// A ball 15 m off, rolling away with the goalkeeper between, is not his
// to win. While the settle's
// 10 frames run he stands; at its end he leaves the settle: for the chase
// (action 27) when nobody owns the ball, for the run (action
// 1) when his touch left it his. The chase begins afresh: its entry word
// is 255 (none), whatever an earlier run left in it (32 asks the chase to
// start alongside the ball).
TEST_F(ReceptionSettle, AKnockedAwayBallEndsTheSettleWhenItsTimeRunsOut)
{
    struct Case {
        bool his;
        std::uint8_t action;
        const char* why;
    } cases[] = {
        {false, 27, "nobody owns it: the chase"},
        {true, 1, "still his: the run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        p->setAction(14, 64);
        p->st.savedAction = 255;
        p->st.kickClock = 600.0f;
        p->st.waitTimer = 10;
        knockedAway(3840.0f, 190.0f, 11906);
        ms->ballControllerId = c.his ? p->st.playerId : 0xFF;
        plchase::entrySubState(*p) = 32;
        p->st.frameFlags = 0;
        ASSERT_EQ(p->situationEvalD(), 0) << "the fixture's ball is not his to win";
        for (int i = 0; i < 10; ++i) {
            frame();
            ASSERT_EQ(p->st.action, 14) << "the settle still runs at frame " << i;
            ASSERT_EQ(p->st.subState, 64);
        }
        frame();
        EXPECT_EQ(p->st.action, c.action);
        EXPECT_EQ(p->st.subState, 0);
        if (c.action == 27) {
            EXPECT_EQ(plchase::entrySubState(*p), plchase::kNoEntry);
        }
    }
}

// The settle's countdown is the one his entry set: 4 frames after his
// touch, with his own ball a metre behind him (not yet to be stood on),
// 12 frames of it left keep him settling; with none left he runs on.
TEST_F(ReceptionSettle, TheSettleLastsTheTimeItsStarterGave)
{
    for (std::uint8_t left : {std::uint8_t{12}, std::uint8_t{0}}) {
        SCOPED_TRACE(static_cast<int>(left));
        p->setAction(14, 64);
        p->st.savedAction = 255;
        knockedAway(-256.0f, 0.0f, 0);
        s.at(12, x0 + static_cast<float>(p->st.attackDir) * 6000.0f, 2000.0f);
        plAiSenseAll();
        p->st.kickClock = 4.0f;
        p->st.waitTimer = left;
        ms->ballControllerId = p->st.playerId;
        p->st.frameFlags = 0;
        ASSERT_EQ(p->situationEvalD(), 1) << "the fixture's ball is his";
        p->st.frameFlags = 0;
        p->actReceive();
        if (left != 0) {
            EXPECT_EQ(p->st.action, 14);
            EXPECT_EQ(p->st.subState, 64);
        } else {
            EXPECT_EQ(p->st.action, 1);
            EXPECT_EQ(p->st.subState, 0);
        }
    }
}

}  // namespace
