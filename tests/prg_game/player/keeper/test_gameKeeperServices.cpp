// What the keeper's plans ask of the player services: how far out along a
// rival's line to goal he still gets in time, and the re-timing of a
// planned motion onto a chosen update, and whether the loose ball is his to
// race for. Every expected value is worked by
// hand from the positions and fields each case sets.
#include <gtest/gtest.h>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class KeeperServices : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(gameScaleFrames(2), 2u);
        m = s.match.manager;
        ms->ballHolderId = ms->ballControllerId = 0xFF;
        k = s.player(1);
        ASSERT_NE(k, nullptr);
        ASSERT_EQ(k->st.attackDir, 1);
    }
    game::Manager* m = nullptr;
    game::Player* k = nullptr;
};

// Slot 1 defends the goal at x = -13465. The loose ball and the AI ball
// point lie 10000 out, at (-3465, 0); the rival R stands 280 to the side
// of it, so the look-ahead starts f = 280 / 28 + 8 = 18 frames late. The
// line runs from the point toward the goal (angle 0x8000), the keeper waits
// on it at x = -7465, 4000 from the point, standing (run 6400 / 256 = 25
// a frame). Look-ahead k (t = 2k frames) tests the point A = 80k - 16 out:
// he gets there when 4000 - A < 25 (18 + 2k) + 128, first at k = 27
// (1856 < 1928; at k = 26, 1936 is not below 1878): A = 2144.
TEST_F(KeeperServices, TheKeeperReachesAlongTheRivalsLineAsFarAsHeGetsInTime)
{
    s.ballAt(-3465.0f, 0.0f);
    m->actors.ballResultPoint[0] = -3465.0f;
    m->actors.ballResultPoint[2] = 0.0f;
    game::Player* R = s.at(20, -3465.0f, 280.0f);
    k->st.pos[0] = -7465.0f;
    k->st.pos[2] = 0.0f;
    k->st.speed = 0;
    k->st.ballAngle = 0;
    k->st.ownGoalAngle = 0x8000;
    // The rival looks across the pitch: the quick answer does not apply.
    R->st.goalAngle = 0x4000;
    EXPECT_EQ(k->reachAlongLine(R, 80), 2144);
    // The keeper faces out along the line toward the ball and the rival
    // faces the goal from beyond him: 64 at once.
    R->st.goalAngle = 0x8000;
    EXPECT_EQ(k->reachAlongLine(R, 80), 64);
}

// Motion 262 of the test catalogue has its contact (key) frame at 20.
TEST_F(KeeperServices, ThePlannedMotionIsRetimedSoItsContactFallsOnTheChosenUpdate)
{
    ASSERT_NE(k->anime, nullptr);
    ASSERT_EQ(plMotionKeyFrameOf(262), 20);
    struct Row {
        const char* what;
        float start;
        std::int32_t motion;
        std::int32_t n;
        bool retimed;
        float want;
    };
    const Row rows[] = {
        {"16 frames to go over 8 updates", 4.0f, 262, 8, true, 2.0f},
        {"8 frames to go over 16 updates", 12.0f, 262, 16, true, 0.5f},
        {"another motion than the one playing", 4.0f, 263, 8, false, 0.0f},
        {"no update left", 4.0f, 262, 0, false, 0.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        k->anime->startMotionAt(262, r.start, false, 0.0f, 0);
        const float before = k->anime->f.frameStep;
        game::Player::motionForSlot(r.motion, k, r.n);
        EXPECT_FLOAT_EQ(k->anime->f.frameStep, r.retimed ? r.want : before);
    }
}

// The keeper at 60 frames a second: "soon" is under 32 frames since the
// touch, "far" beyond 5120 (20 m), "toward him" within 16/256 turn of the
// line from the ball to him; the ball lies at angle 0 from him, so a ball
// coming at him moves along 0x8000.
TEST_F(KeeperServices, TheBallIsHisToChaseSoonAfterAFarTouchWhenItComesAtHimOrWhenHisSideNamedHim)
{
    game::Ball* b = s.ball();
    plBallTargetEntry* e = plBallTargetOf(k->st.playerId, k->st.slot);
    ASSERT_NE(e, nullptr);
    k->st.ballAngle = 0;
    struct Row {
        const char* what;
        float clock;
        std::int32_t dist;
        std::int32_t speed;
        std::uint16_t dir;
        std::uint8_t flag;
        bool want;
    };
    const Row rows[] = {
        {"a touch 31 frames ago, 5121 away", 31.0f, 5121, 0, 0x8000, 255, true},
        {"a touch 32 frames ago is no longer soon", 32.0f, 5121, 0, 0x8000, 255, false},
        {"5120 away is not far", 31.0f, 5120, 0, 0x8000, 255, false},
        {"the ball runs straight at him", 60.0f, 4000, 3000, 0x8000, 255, true},
        {"16/256 off the line to him", 60.0f, 4000, 3000, 0x9000, 255, true},
        {"17/256 off the line to him", 60.0f, 4000, 3000, 0x9100, 255, false},
        {"lying still on the line to him", 60.0f, 4000, 0, 0x8000, 255, false},
        {"running away from him", 60.0f, 4000, 3000, 0x0000, 255, false},
        {"his side's interception made him first ball player", 60.0f, 4000, 3000, 0x0000, 2, true},
        {"a plain own target is not that", 60.0f, 4000, 3000, 0x0000, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        k->st.kickClock = r.clock;
        k->st.ballDist = r.dist;
        b->speed = r.speed;
        b->dir = r.dir;
        e->ownFlag = r.flag;
        EXPECT_EQ(gameKeeperBallChaseTest(k), r.want);
    }
    EXPECT_FALSE(gameKeeperBallChaseTest(nullptr));
}

}  // namespace
