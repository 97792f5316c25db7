// Possession bookkeeping and the holder's touches: the saved on-ball action,
// taking the ball during restarts, the first touch of a dribble from a
// stand, a slow run and a fast run, the holder's push ahead, the take at
// the motion's contact point and the run-to-path test.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysMath.h"
#include "prg_game/gameMatchFixture.h"

namespace {

std::int32_t T(std::int32_t n) { return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n))); }

class Possession : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        p = s.at(5, 0.0f, 0.0f);
        p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        p->setAction(0, 0);
        p->st.facing = p->st.moveDir = 0;
        p->st.speed = 0;
        p->st.kickClock = 600.0f;
        p->st.vel[0] = p->st.vel[2] = 0.0f;
        p->st.savedAction = 255;
        ms->restartKind = 7;
        ms->gameToucherLog[0] = 255;
        ms->ballControllerId = ms->ballHolderId = gameNoneId;
        ms->plSteerOverride = 0;
        s.ballAt(0.0f, 0.0f);
        game::Ball* b = s.ball();
        b->pos[1] = -28.0f;
        b->vspeed = 0.0f;
        b->touchKind = 0;
        b->kickMark = 0;
        b->retouchDelay = 0;
        b->touchFrameCounter = 0;
        for (int i = 0; i < game::kBallPathFrames; ++i)
            b->pathY[i] = -28.0f;
    }

    // The ball lying still a distance ahead of the player along angle a.
    void ballAhead(std::uint16_t a, float d)
    {
        const float x = p->st.pos[0] + gameAngleXf(a, d), z = p->st.pos[2] + gameAngleZf(a, d);
        s.ballAt(x, z);
        p->st.ballAngle = p->angleToPoint(x, z);
        p->st.ballDistSq = p->distSqToPoint(x, z);
        p->st.ballDist = static_cast<std::int32_t>(std::sqrt(static_cast<float>(p->st.ballDistSq)));
    }

    game::Player* p = nullptr;
};

TEST_F(Possession, SavedActionFollowsTheActionInterrupted)
{
    struct Case {
        std::uint8_t action;
        float x;        // the player's x, attacking toward +x
        std::uint16_t saved;
        bool gaugeCleared;
    };
    const std::array<Case, 6> cases{{
        {42, -2000.0f, 10, true},  // own half: the pass
        {42, 5000.0f, 9, true},    // deep in the attacked half: the shot
        {42, 4096.0f, 10, true},   // exactly 4096 is not beyond it
        {4, 0.0f, 4, false},
        {9, 0.0f, 9, true},
        {65, 0.0f, 65, true},
    }};
    for (const Case& c : cases) {
        p->st.attackDir = 1;
        p->st.pos[0] = c.x;
        p->setAction(c.action, 0);
        p->st.kickPower = 40;
        p->st.savedAction = 255;
        p->saveBallAction();
        EXPECT_EQ(p->st.savedAction, c.saved) << int(c.action) << " at " << c.x;
        EXPECT_EQ(p->st.kickPower, c.gaugeCleared ? 0 : 40) << int(c.action);
    }
}

TEST_F(Possession, SavingFromAnOtherActionLetsTheHeldBallGo)
{
    ms->ballHolderId = p->st.playerId;
    s.ball()->state = 3;
    p->setAction(0, 0);
    p->st.savedAction = 4;
    p->st.kickPower = 30;
    p->st.touchTechnique = 7;
    p->saveBallAction();
    EXPECT_EQ(p->st.savedAction, 255);
    EXPECT_EQ(p->st.kickPower, 0);
    EXPECT_EQ(p->st.touchTechnique, 0);
    EXPECT_EQ(s.ball()->state, 0);
    EXPECT_EQ(s.ball()->retouchDelay, T(2));

    // A running action keeps an action already saved.
    p->setAction(19, 1);
    p->st.savedAction = 9;
    p->st.kickPower = 30;
    p->saveBallAction();
    EXPECT_EQ(p->st.savedAction, 9);
    EXPECT_EQ(p->st.kickPower, 30);
}

TEST_F(Possession, TakingTheBallDuringACornerOrKind6ChangesNothing)
{
    for (const std::uint8_t kind : {3, 6}) {
        ms->restartKind = kind;
        EXPECT_EQ(p->takeBall(), kind);
        EXPECT_EQ(ms->ballHolderId, gameNoneId);
        EXPECT_EQ(ms->gameToucherLog[0], 255);
    }
    ms->restartKind = 7;
    EXPECT_EQ(p->takeBall(), 0);
    EXPECT_EQ(ms->ballHolderId, p->st.playerId);
    EXPECT_EQ(ms->ballControllerId, p->st.playerId);
    EXPECT_EQ(ms->gameToucherLog[0], p->st.slot);
    EXPECT_EQ(s.ball()->state, 3);
}

TEST_F(Possession, DribbleFromAStandSetsUpTheStartAndKicksNothing)
{
    ballAhead(0x1000, 40.0f);
    ASSERT_EQ(p->takeBall(), 0);
    p->st.facing = 0;
    p->startDribble();
    EXPECT_EQ(p->st.action, 19);
    EXPECT_EQ(p->st.subState, 16);
    EXPECT_EQ(p->anime->f.motionId, 484);  // dribble style 0
    EXPECT_EQ(p->st.moveDir, p->st.ballAngle);
    EXPECT_EQ(p->st.facing, p->st.ballAngle);  // within one 4096 step
    EXPECT_NEAR(p->st.targetX, gameAngleXf(p->st.ballAngle, 512.0f), 0.01f);
    EXPECT_NEAR(p->st.targetZ, gameAngleZf(p->st.ballAngle, 512.0f), 0.01f);
    EXPECT_EQ(s.ball()->speed, 0);
}

TEST_F(Possession, DribbleFromASlowRunRestartsTheRunMotionAndTouchesNothing)
{
    p->anime->startMotionAt(20, 0.0f, false, 0.0f, 0);
    p->st.speed = 2500;
    ms->ballHolderId = ms->ballControllerId = p->st.playerId;
    ballAhead(0, 60.0f);
    p->startDribble();
    EXPECT_EQ(p->st.action, 19);
    EXPECT_EQ(p->st.subState, 16);
    EXPECT_EQ(p->anime->f.motionId, 484);
    EXPECT_NEAR(p->anime->currentFrame(), 10.0f, 0.01f);
    EXPECT_EQ(s.ball()->speed, 0);

    // Without possession the slow start becomes a free run.
    p->anime->startMotionAt(20, 0.0f, false, 0.0f, 0);
    p->setAction(0, 0);
    ms->ballHolderId = ms->ballControllerId = gameNoneId;
    p->startDribble();
    EXPECT_EQ(p->st.action, 1);
    EXPECT_EQ(p->st.subState, 0);
}

TEST_F(Possession, DribbleFromAFastRunTouchesTheBallAlongTheFacing)
{
    p->anime->startMotionAt(484, 0.0f, false, 0.0f, 0);
    p->st.speed = 7000;
    p->st.baseSpeed = 6000;
    p->st.facing = 0x2000;
    ms->ballHolderId = ms->ballControllerId = p->st.playerId;
    ballAhead(0x2000, 60.0f);
    p->startDribble();
    EXPECT_EQ(p->st.action, 19);
    EXPECT_EQ(p->st.subState, 1);
    EXPECT_EQ(p->st.waitTimer, T(5));
    EXPECT_EQ(p->st.moveDir, 0x2000);
    EXPECT_EQ(s.ball()->dir, 0x2000);  // above 6400 the touch follows the facing
    EXPECT_GT(s.ball()->speed, 0);
    EXPECT_EQ(s.ball()->retouchDelay, T(6));
    EXPECT_EQ(ms->ballControllerId, p->st.playerId);
}

TEST_F(Possession, HoldersPushOfAStandingBall)
{
    // A standing player at a ball on the ground kicks with power 0; far
    // from the ball's direction the touch takes the facing.
    p->st.facing = 0x4000;
    s.ball()->dir = 0;
    p->dribbleTouch();
    EXPECT_EQ(s.ball()->speed, 0);
    EXPECT_EQ(s.ball()->dir, 0x4000);
    EXPECT_EQ(s.ball()->retouchDelay, T(4));
    EXPECT_LE(s.ball()->spin, -256);
    EXPECT_GE(s.ball()->spin, -511);
    EXPECT_EQ(ms->ballControllerId, p->st.playerId);

    // Close to the ball's direction it is turned toward the facing by at
    // most 3072; a run of 3000 knocks it at least 4864.
    s.ballAt(0.0f, 0.0f);
    s.ball()->dir = 0x1000;
    p->st.facing = 0;
    p->st.speed = 3000;
    p->dribbleTouch();
    EXPECT_EQ(s.ball()->dir, 0x1000 - 3072);
    EXPECT_EQ(s.ball()->speed, 4864);
}

TEST_F(Possession, TakeAtTheContactPointByTheMotionsRadius)
{
    // The other side has no ball player, the ball lies within the pitch.
    std::uint8_t* pair = s.match.manager->cursors->ballPlayerPair(1);
    pair[0] = pair[1] = 255;
    struct Case {
        std::int32_t motion;
        float radius;
    };
    for (const Case c : {Case{713, 32.0f}, Case{951, 128.0f}}) {
        for (const float off : {c.radius - 2.0f, c.radius + 2.0f}) {
            p->anime->startMotionAt(c.motion, 0.0f, false, 0.0f, 0);
            ms->ballHolderId = ms->ballControllerId = gameNoneId;
            ms->gameToucherLog[0] = p->st.slot;
            p->motionContactPoint(c.motion, 0, p->st.facing, 0);
            const float* cp = ms->gameMotionContactPoint;
            s.ballAt(cp[0] + off, cp[2]);
            for (int i = 0; i < game::kBallPathFrames; ++i)
                s.ball()->pathY[i] = cp[1];
            const bool near = off < c.radius;
            EXPECT_EQ(p->takeBallAtContact(0), near ? 1 : 0) << c.motion << " at " << off;
            EXPECT_EQ(ms->ballHolderId == p->st.playerId, near) << c.motion;
        }
    }
}

TEST_F(Possession, NoTakeFromAGoalkeepersHands)
{
    game::Player* keeper = s.match.manager->getPlayerRef(12);
    ms->ballHolderId = ms->ballControllerId = keeper->st.playerId;
    p->anime->startMotionAt(951, 0.0f, false, 0.0f, 0);
    p->motionContactPoint(951, 0, p->st.facing, 0);
    const float* cp = ms->gameMotionContactPoint;
    s.ballAt(cp[0], cp[2]);
    EXPECT_EQ(p->takeBallAtContact(0), 0);
    EXPECT_EQ(ms->ballHolderId, keeper->st.playerId);
}

TEST_F(Possession, ReachingThePath)
{
    ballAhead(0, 300.0f);
    EXPECT_EQ(p->canReachBallPath(0), 0);  // no frame to test
    EXPECT_EQ(p->canReachBallPath(30), 1);

    // The ball 40 m away is out of reach in half a second.
    ballAhead(0, 10240.0f);
    EXPECT_EQ(p->canReachBallPath(30), 0);

    // A throw-in stops him.
    ballAhead(0, 300.0f);
    ms->restartKind = 2;
    p->setAction(19, 5);
    EXPECT_EQ(p->canReachBallPath(30), 0);
    EXPECT_EQ(p->st.action, 24);
    EXPECT_EQ(p->st.subState, 0);
}

}  // namespace
