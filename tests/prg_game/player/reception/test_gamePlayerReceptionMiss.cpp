// A reception whose first touch misses: the running receptions (sub-states
// 128 and 129) hand the player on once their motion has played out, as the
// other reception motions do, instead of leaving him in its last frame.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class ReceptionMiss : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        sysRandomSeed(&sysRandomProgram, 5);
        p = s.at(5, 0.0f, 0.0f);
        p->st.facing = p->st.moveDir = 0;
        p->st.speed = 0;
        p->st.kickClock = 600.0f;
        p->st.savedAction = 255;
        ms->gameToucherLog[0] = 255;
        ms->ballControllerId = ms->ballHolderId = 0xFF;
        // The ball lies still 20 m away across the pitch: no touch reaches it.
        s.ballAt(0.0f, 5120.0f);
        s.ball()->touchKind = 0;
        // Each player's action runs once a frame.
        s.match.screen->passUpdateDown = false;
    }
    game::Player* p = nullptr;
};

TEST_F(ReceptionMiss, AMissedRunningReceptionEndsWithItsMotion)
{
    struct Case {
        std::uint16_t subState;
        std::int32_t motion;
    };
    for (const Case c : {Case{128, 451}, Case{129, 378}}) {
        p->anime->startMotionAt(c.motion, 0.0f, false, 0.0f, 0);
        p->setAction(14, c.subState);
        p->st.savedAction = 255;
        int frames = 0;
        bool frozen = false;
        while (frames < 600 && p->st.action == 14) {
            s.match.frame();
            ++frames;
            // Still receiving with the motion played out: he would stand
            // in its last frame for good.
            frozen = frozen || (p->st.action == 14 && p->anime->isFinished());
        }
        EXPECT_FALSE(frozen) << "sub-state " << c.subState;
        EXPECT_GT(frames, 10) << "sub-state " << c.subState << ": the motion plays out first";
        // Not his ball, which lies still far away: he waits for play to
        // go on (action 24) rather than chase it in the sprint dribble.
        EXPECT_EQ(p->st.action, 24) << "sub-state " << c.subState << " after " << frames << " frames";
        EXPECT_EQ(p->st.subState, 0);
    }
}

// The same run with a pass kept from before the reception, which carried
// him past the ball: it lies still behind him, where the kept pass is
// never taken up. Once the motion has played out he must not stay in it;
// the kept pass is taken up, and its own window gives it up.
TEST_F(ReceptionMiss, AKeptPassDoesNotHoldAPlayedOutRunningReception)
{
    for (const std::int32_t motion : {451, 471}) {
        SCOPED_TRACE(motion);
        p->anime->startMotionAt(motion, 0.0f, false, 0.0f, 0);
        p->setAction(14, 128);
        p->st.savedAction = 5;
        // Facing along +x, with the ball 3.5 m straight behind him.
        s.ballAt(-900.0f, 0.0f);
        s.ball()->touchKind = 0;
        int frames = 0;
        int finishedFor = 0;
        while (frames < 600 && p->st.action == 14) {
            s.match.frame();
            ++frames;
            if (p->st.action == 14 && p->anime->isFinished())
                ++finishedFor;
        }
        EXPECT_NE(p->st.action, 14) << "still receiving after " << frames << " frames";
        EXPECT_LE(finishedFor, 1) << "frames in the motion's last frame";
    }
}

}  // namespace
