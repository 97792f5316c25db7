// The low poke (challenge sub-state 213 with motion 895): started at a still
// ball off to the poker's side, it carries his foot onto the ball by its
// key frame, where the touch plays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/player/reception/gamePlayerReceiveCommon.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class LowPoke : public gametest::StartedMatch {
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
    }

    game::Player* p = nullptr;
};

// A still ball a quarter turn to either side of the poker's facing, from
// 0.6 to 1.2 m (154 to 307 units) away: the poke starts, its run carries
// the contact point onto the ball and its play reaches the key frame as it
// gets there, and the touch at the key frame plays the ball (the ball is
// off and rolling). Built without travel and played at its own pace, the
// poke left him 0.6 to 1.2 m short of the ball until it ended.
TEST_F(LowPoke, ThePokeReachesAStillBallAtHisSide)
{
    for (const float metres : {0.6f, 0.9f, 1.2f}) {
        for (const std::uint16_t quarter : {std::uint16_t{0x4000}, std::uint16_t{0xC000}}) {
            SCOPED_TRACE(testing::Message() << metres << " m, turn " << quarter);
            p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
            p->setAction(1, 1);
            p->st.pos[0] = p->st.pos[2] = 0.0f;
            p->st.speed = 0;
            p->st.stickInput = 0;
            p->st.frameFlags = 0;
            const float d = metres * 256.0f;
            s.ballAt(d, 0.0f);
            game::Ball* b = s.ball();
            b->speed = 0;
            const std::uint16_t dir = p->angleToPoint(d, 0.0f);
            p->st.facing = p->st.moveDir = static_cast<std::uint16_t>(dir + quarter);
            p->st.ballAngle = dir;
            p->st.ballDist = static_cast<std::int32_t>(d);
            p->st.ballDistSq = static_cast<std::int32_t>(d * d);
            ms->ballControllerId = gameNoneId;
            ms->ballHolderId = gameNoneId;
            ms->plSteerOverride = plAngleToPadBits(dir);
            const std::int32_t side = plrecv::sideOf(dir, p->st.facing);
            const float x = p->anime->f.frameStep;
            const std::int32_t i = plMotionStepsFrom(895, 0, x);
            ASSERT_EQ(p->selectLowPoke(dir, p->st.facing, i, x, side), 1);
            ASSERT_EQ(plMotionId(p->anime), 895);
            ASSERT_EQ(p->st.subState, 213);
            bool touched = false;
            float closest = 1e9f;
            std::int32_t touchFrame = -1;
            for (int f = 0; f < 90 && !touched && p->st.action == 2 && plMotionId(p->anime) == 895; ++f) {
                p->anime->syncAndStep();
                p->actChallenge();
                p->anime->syncPlayer();
                p->integrateMotion();
                closest = std::min(closest, std::hypot(p->st.pos[0] - d, p->st.pos[2]));
                touched = b->speed > 0;
                if (touched)
                    touchFrame = plMotionFrame(p->anime);
            }
            EXPECT_TRUE(touched) << "closest " << closest / 256.0f << " m";
            EXPECT_EQ(touchFrame, plMotionKey(p->anime));
        }
    }
}


// A still ball 0.2 to 0.3 m in front of a standing player and a stick that
// wavers every 4 frames (as the computer's dribble re-picks its octant)
// between 52/256 off his facing (the low poke, or the reach touch at 0.2 m)
// and 20/256 (the low side reach, 893): a technique he has started gives
// way only to one that meets the ball sooner, so he plays the ball by the
// first one's touch, 30 steps on at the plain play speed (893's key at
// frame 30 at its own pace, the poke timed to its 30 frames, the reach
// touch's key at 30). Before, each restarted the other from its first
// frame and he stood at the ball for the rest of the half.
TEST_F(LowPoke, AWaveringStickStillPlaysTheBallAtHisFeet)
{
    for (const float metres : {0.2f, 0.25f, 0.3f}) {
        for (const int sense : {1, -1}) {
            SCOPED_TRACE(testing::Message() << metres << " m, sense " << sense);
            p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
            p->setAction(1, 1);
            p->st.subState = 0;
            p->st.savedAction = 255;
            p->st.kickClock = 600.0f;
            p->st.pos[0] = p->st.pos[2] = 0.0f;
            p->st.speed = 0;
            p->st.stickInput = 0;
            const float d = metres * 256.0f;
            s.ballAt(-d, 0.0f);
            game::Ball* b = s.ball();
            b->speed = 0;
            ms->ballControllerId = gameNoneId;
            ms->ballHolderId = gameNoneId;
            // The ball 12/256 to one side of his facing, the stick on the
            // other side of it.
            const std::uint16_t toBall = p->angleToPoint(-d, 0.0f);
            p->st.facing = p->st.moveDir = static_cast<std::uint16_t>(toBall - sense * 0x0C00);
            const std::uint16_t wide = static_cast<std::uint16_t>(p->st.facing - sense * 0x3400);
            const std::uint16_t near = static_cast<std::uint16_t>(p->st.facing - sense * 0x1400);
            std::int32_t touchedAt = -1;
            for (std::int32_t f = 0; f <= 90 && touchedAt < 0; ++f) {
                ms->plSteerOverride = plAngleToPadBits((f / 4) % 2 == 0 ? wide : near);
                p->st.frameFlags = 0;
                const float dx = b->pos[0] - p->st.pos[0], dz = b->pos[2] - p->st.pos[2];
                p->st.ballAngle = p->angleToPoint(b->pos[0], b->pos[2]);
                p->st.ballDistSq = static_cast<std::int32_t>(dx * dx + dz * dz);
                p->st.ballDist = static_cast<std::int32_t>(std::sqrt(dx * dx + dz * dz));
                if (p->st.action != 2) {
                    ASSERT_EQ(f, 0) << "left the challenge in action " << int(p->st.action);
                    ASSERT_EQ(p->decideTakeBall(), 1);
                } else {
                    p->anime->syncAndStep();
                    p->actChallenge();
                    p->anime->syncPlayer();
                    p->integrateMotion();
                }
                if (b->speed > 0)
                    touchedAt = f;
            }
            EXPECT_GE(touchedAt, 1);
            EXPECT_LE(touchedAt, 30);
        }
    }
}

}  // namespace
