// Where an off-ball runner runs: the decision to cover an opponent's ball
// point instead of running at his own, whether a new run-up point replaces
// the old one, whether a run target is worth keeping, the wide mode of the
// run and the stick's pull on the target. Every expected value is worked by
// hand from the positions and fields each case sets.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerChaseFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class OffBallTarget : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        ms->status.setByte(game::MatchStatus::kStoppageActive, 0);
        ms->restartKind = 0;
        ms->ballHolderId = ms->ballControllerId = 0xFF;
        ms->kickTarget[0] = 0x7FFF;
        ms->plSteerOverride = 0;
        s.ballAt(2000.0f, 0.0f);
        b = s.ball();
        b->dir = 0x8000;
        b->touchKind = 0;
        p = s.at(9, 0.0f, 0.0f);
        ASSERT_EQ(p->st.attackDir, 1);
        p->st.action = 7;
        p->st.facing = p->st.moveDir = 0;
        p->st.speed = 5000;
        p->st.speedPenalty = 0;
        p->st.kickClock = 0.0f;
        p->st.waitX = p->st.waitZ = 0;
        p->st.ballAngle = 0;
        p->st.ballDist = 2000;
    }
    float* point() { return m->actors.ballResultPoint; }

    game::Manager* m = nullptr;
    game::Ball* b = nullptr;
    game::Player* p = nullptr;
};

// ---- a new run-up point against the old one

TEST_F(OffBallTarget, ANewRunUpPointIsTakenOrTheOldOneKeptByTheFirstRuleThatApplies)
{
    // He stands at the origin facing +x; the ball lies 2000 ahead and rolls
    // toward him (direction 0x8000) unless a case says otherwise.
    struct Case {
        const char* what;
        std::uint8_t action;
        std::int16_t offset;  // the stick offset x
        std::uint16_t ballDir, facing, moveDir, dir;
        std::int32_t speed, ballSpeed, ballDist, kickTarget;
        float clock;
        std::int32_t d2;
        float ax, az, bx, bz;
        std::int32_t expected;
    };
    const float f51 = static_cast<float>(gameScaleFrames(51)), f50 = static_cast<float>(gameScaleFrames(50));
    const Case cases[] = {
        // Across the ball, a change of under half a metre keeps the old point...
        {"small change across", 7, 0, 0x8000, 0, 0, 0x4000, 5000, 0, 2000, 0x7FFF, 0, 300, 1000, 0, 1000, 17, 0},
        // ...unless his own stick moves the run's point.
        {"stick offset in the run", 27, 64, 0x8000, 0, 0, 0x4000, 5000, 0, 2000, 0x7FFF, 0, 300, 1000, 0, 1000, 17, 1},
        {"stick offset, no change", 27, 64, 0x8000, 0, 0, 0x4000, 5000, 0, 2000, 0x7FFF, 0, 256, 1000, 0, 1000, 16, 0},
        // The ball runs his way and is close: the new point.
        {"ball along, close", 7, 0, 0, 0, 0, 0x4000, 5000, 0, 511, 0x7FFF, 0, 300, 1000, 0, 1000, 17, 1},
        {"ball along, not close", 7, 0, 0, 0, 0, 0x4000, 5000, 0, 512, 0x7FFF, 0, 300, 1000, 0, 1000, 17, 0},
        // Along the ball, facing it, slow: the new point...
        {"along the ball, slow", 7, 0, 0x8000, 0x8000, 0, 0x8000, 3000, 0, 2000, 0x7FFF, 0, 1000, 1900, 0, 1900, 31, 1},
        // ...but not while a kick target waits, the old point is nearer the
        // ball and the ball has been played a while.
        {"kick target pending", 7, 0, 0x8000, 0x8000, 0, 0x8000, 3000, 0, 2000, 100, f51, 1000, 1900, 0, 1900, 31, 0},
        {"kick target, fresh play", 7, 0, 0x8000, 0x8000, 0, 0x8000, 3000, 0, 2000, 100, f50, 1000, 1900, 0, 1900, 31, 1},
        // No old point: the new one.
        {"no old point", 7, 0, 0x8000, 0, 0, 0x4000, 5000, 0, 2000, 0x7FFF, 0, 300, 32767, 0, 1000, 17, 1},
        // Along the ball at speed, a small change: the point whose
        // direction lies nearer the ball's line. Seen from him A (1000, 0)
        // lies at angle 0, 128 off the ball's direction; B (1000, 100) a
        // little less.
        {"along, B nearer the line", 7, 0, 0x8000, 0x8000, 0, 0x8000, 5000, 0, 2000, 0x7FFF, 0, 10000, 1000, 0, 1000, 100, 1},
        {"along, A nearer the line", 7, 0, 0x8000, 0x8000, 0, 0x8000, 5000, 0, 2000, 0x7FFF, 0, 10000, 1000, 100, 1000, 0, 0},
        // Across: a change of over 1 m toward where he runs, the ball slower
        // than his full run. A (-300, 0) lies 2300 from the ball, B (0, 264)
        // 2017: A is farther.
        {"across, runs at B, slow ball", 7, 0, 0x4000, 0, 0x4000, 0, 5000, 6399, 2000, 0x7FFF, 0, 159696, -300, 0, 0, 264, 1},
        {"across, runs at B, fast ball", 7, 0, 0x4000, 0, 0x4000, 0, 5000, 6400, 2000, 0x7FFF, 0, 159696, -300, 0, 0, 264, 0},
        // Across: the old point nearer the ball than the new one.
        {"across, A nearer the ball", 7, 0, 0x4000, 0, 0x8000, 0, 5000, 0, 2000, 0x7FFF, 0, 20000, 1900, 0, 1800, 100, 1},
        {"across, B nearer the ball", 7, 0, 0x4000, 0, 0x8000, 0, 5000, 0, 2000, 0x7FFF, 0, 20000, 1800, 100, 1900, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p->st.action = c.action;
        p->st.waitX = c.offset;
        b->dir = c.ballDir;
        b->speed = c.ballSpeed;
        p->st.facing = c.facing;
        // The move direction of the "runs at B" rows is the angle to B.
        p->st.moveDir = c.moveDir == 0x4000 && c.bx == 0.0f ? p->angleToPoint(c.bx, c.bz) : c.moveDir;
        p->st.speed = c.speed;
        p->st.ballAngle = 0;
        p->st.ballDist = c.ballDist;
        ms->kickTarget[0] = c.kickTarget;
        p->st.kickClock = c.clock;
        EXPECT_EQ(p->acceptNewRunTarget(c.dir, c.d2, c.ax, c.az, c.bx, c.bz), c.expected);
    }
}

// ---- is the run target worth keeping

TEST_F(OffBallTarget, ARunTargetIsKeptUnlessHeRunsOffThePitchOrIsAlmostThere)
{
    game::Player* lead = s.at(20, 5000.0f, 5000.0f);
    m->cursors->ballPlayerPair(1)[0] = lead->st.slot;
    struct Case {
        const char* what;
        float x, vx;          // his position and velocity along x (z 0)
        float tx;             // the target (z 0)
        std::int32_t ballSpeed;
        float leadDistSq;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"far target", 0, 0, 2000, 0, 5.0e7f, 1},
        {"within 1.5 m", 0, 0, 300, 0, 5.0e7f, 0},
        {"within 1.5 m, fast ball", 0, 0, 300, 6144, 5.0e7f, 1},
        {"within 1.5 m, opposing lead near", 0, 0, 300, 0, 10000.0f, 1},
        // 13000 + 10 x 48 = 13480 lies beyond the goal line.
        {"runs off the pitch", 13000, 10, 13300, 6144, 10000.0f, 0},
        {"target off the pitch", 13300, 0, 13600, 0, 5.0e7f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p->st.pos[0] = c.x;
        p->st.pos[2] = 0.0f;
        p->st.vel[0] = c.vx;
        p->st.vel[2] = 0.0f;
        point()[0] = c.tx;
        point()[2] = 0.0f;
        b->speed = c.ballSpeed;
        p->st.distSqTo[lead->st.slot] = c.leadDistSq;
        EXPECT_EQ(p->keepsRunTarget(), c.expected);
    }
}

// ---- the wide mode

TEST_F(OffBallTarget, TheWideModeFollowsThePenaltyAreaBandAndTheOpposingLead)
{
    game::Player* lead = s.at(20, 5000.0f, 5000.0f);
    m->cursors->ballPlayerPair(1)[0] = lead->st.slot;
    struct Case {
        const char* what;
        std::int32_t frame;
        std::uint8_t mode;
        float x, z;
        std::int32_t ballSpeed;
        std::uint16_t ballDir;
        float leadDistSq;
        std::uint8_t expected;
    };
    const Case cases[] = {
        {"central in the band", 5, 0, 9000, 1000, 0, 0x8000, 5.0e7f, 1},
        {"one frame in sixteen it rests", 32, 0, 9000, 1000, 0, 0x8000, 5.0e7f, 0},
        {"in the band but wide", 5, 0, 9000, 3000, 0, 0x8000, 5.0e7f, 0},
        {"wide already: the penalty-area width", 5, 1, 9000, 3000, 0, 0x8000, 5.0e7f, 1},
        {"wide ends near the opposing lead", 5, 1, 0, 0, 0, 0x8000, 4194303.0f, 2},
        {"wide ends with the lead far", 5, 1, 0, 0, 0, 0x8000, 4194304.0f, 1},
        {"a fast ball across the pitch", 5, 0, 0, 0, 16385, 0x4000, 5.0e7f, 1},
        {"a fast ball along the pitch", 5, 0, 0, 0, 16385, 0x8000, 5.0e7f, 0},
        {"covering stays covering", 5, 5, 0, 0, 0, 0x8000, 5.0e7f, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plShared().frameCounter = c.frame;
        plchase::offBallMode(*p) = c.mode;
        p->st.pos[0] = c.x;
        p->st.pos[2] = c.z;
        p->st.moveDir = 0;
        p->st.kickClock = 0.0f;
        b->speed = c.ballSpeed;
        b->dir = c.ballDir;
        p->st.distSqTo[lead->st.slot] = c.leadDistSq;
        p->updateOffBallMode();
        EXPECT_EQ(plchase::offBallMode(*p), c.expected);
    }
}

// ---- the stick's pull

TEST_F(OffBallTarget, TheStickOffsetFadesWhenReleasedAndMovesTheTargetWhenHeld)
{
    struct Case {
        const char* what;
        std::uint8_t control;
        std::uint32_t stick;  // 0 released, 32 toward +x, 16 the quarter turn 0x4000
        std::uint32_t held;
        std::uint16_t ballDir;
        std::int32_t ballSpeed;
        std::int16_t wx, wz;
        std::int16_t ex, ez;  // the offset after
        float tx, tz;         // the target after (from 1000, 1000)
    };
    const Case cases[] = {
        {"the computer's player: untouched", 2, 0, 0, 0x8000, 0, 200, -100, 200, -100, 1000, 1000},
        {"released: small parts go, the rest fades", 0, 0, 0, 0x8000, 0, 200, -100, 120, 0, 1000, 1000},
        {"released, negative", 0, 0, 0, 0x8000, 0, -300, 129, -180, 77, 1000, 1000},
        {"released with the fine bit: kept", 0, 0, 0x200, 0x8000, 0, 200, -100, 200, -100, 1000, 1000},
        // Held with the fine bit: 2 m along the stick, added to the target.
        {"held fine", 0, 32, 0x200, 0x4000, 0, 0, 0, 512, 0, 1512, 1000},
        // Held without it: the offset fades by 9/10; the target is pulled 96
        // against the stick turned toward where the ball comes from (0x4000
        // turned toward 0x8000 by at most 20480 reaches it).
        {"held, a fast ball across", 0, 16, 0, 0, 4096, 100, 50, 90, 0, 1096, 1000},
        {"held, a slow ball", 0, 16, 0, 0, 4095, 100, 50, 90, 0, 1000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p->st.controlKind = c.control;
        ms->plSteerOverride = c.stick;
        p->st.stickInput = c.held;
        b->dir = c.ballDir;
        b->speed = c.ballSpeed;
        p->st.ballDist = 2000;
        p->st.waitX = c.wx;
        p->st.waitZ = c.wz;
        point()[0] = 1000.0f;
        point()[2] = 1000.0f;
        p->steerOffBallTarget();
        EXPECT_EQ(p->st.waitX, c.ex);
        EXPECT_EQ(p->st.waitZ, c.ez);
        EXPECT_FLOAT_EQ(point()[0], c.tx);
        EXPECT_FLOAT_EQ(point()[2], c.tz);
    }
}

// ---- the first path point ahead along the ball

TEST_F(OffBallTarget, ThePathPointAheadIsTheFirstAlongTheBallAndNotDroppingFromAbove)
{
    // He stands at the origin; the ball runs along +x on the line z = 0,
    // its path point i at x = start + 10 i.
    struct Case {
        const char* what;
        float start;
        std::int32_t fallingUntil;  // path frames before this fall from 1000 up
        std::int32_t expected;
    };
    const Case cases[] = {
        // Point 101 at x = 5 is the first ahead of him.
        {"passes him", -1005.0f, 0, 101},
        // The ball falls from above his planned height (500) until 150.
        {"drops from above", -1005.0f, 150, 150},
        // The whole path lies behind him: the last point.
        {"all behind", -3000.0f, 0, 223},
    };
    b->dir = 0;
    plchase::reach(*p) = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            b->pathX[i] = c.start + 10.0f * static_cast<float>(i);
            b->pathZ[i] = 0.0f;
            const bool falling = i < c.fallingUntil;
            b->pathY[i] = falling ? -1000.0f : -28.0f;
            b->pathVspeed[i] = falling ? 100 : 0;
        }
        EXPECT_EQ(p->pickBallPathPointAhead(), c.expected);
        EXPECT_FLOAT_EQ(point()[0], c.start + 10.0f * static_cast<float>(c.expected));
        EXPECT_FLOAT_EQ(point()[2], 0.0f);
    }
}

// ---- the off-ball move decision

class OffBallMove : public OffBallTarget {
protected:
    // A loose ball at (-3000, 0) rolls toward his own goal. He (slot 9,
    // attacking +x) stands at (0, 1500) running the same way and plans to
    // meet it at (-6000, 0) in 38 frames. The opponent O (slot 20) at
    // (-4500, 300) will have it at (-5000, 0) in 40.
    void SetUp() override
    {
        OffBallTarget::SetUp();
        if (HasFatalFailure())
            return;
        scenario();
    }
    void scenario()
    {
        s.ballAt(-3000.0f, 0.0f);
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            b->pathY[i] = -28.0f;
            b->pathVspeed[i] = 0;
        }
        b->pos[1] = -28.0f;
        b->vspeed = 0.0f;
        b->dir = 0x8000;
        b->goalAngle = 0;
        b->speed = 8000;
        b->touchKind = 2;
        b->pathLength = 1;
        ms->ballHolderId = ms->ballControllerId = 0xFF;
        ms->gameToucherLog[0] = 20;
        o = s.at(20, -4500.0f, 300.0f);
        o->setAction(27, 0);
        p = s.at(9, 0.0f, 1500.0f);
        p->setAction(27, 0);
        plchase::offBallMode(*p) = 0;
        p->st.facing = p->st.moveDir = 0x8000;
        p->st.speed = 6000;
        p->st.kickClock = 100.0f;
        plAiSense(p, 1);
        plAiSense(o, 1);
        o->st.facing = o->angleToPoint(-5000.0f, 0.0f);
        o->st.speed = 6000;
        oPoint(-28.0f);
        plan();
    }
    // O's stored ball point, fresh this frame.
    void oPoint(float y)
    {
        point()[0] = -5000.0f;
        point()[1] = y;
        point()[2] = 0.0f;
        b->targetFrame = 40;
        o->storeBallTarget();
    }
    void plan()
    {
        point()[0] = -6000.0f;
        point()[1] = -28.0f;
        point()[2] = 0.0f;
        b->targetFrame = 38;
    }
    game::Player* o = nullptr;
};

TEST_F(OffBallMove, WhenTheOpponentGetsThereFirstHeCoversOnTheGroundBetweenItAndHisGoal)
{
    // He cannot reach the ball himself (3354 away, it lies at his height
    // now), so he takes the cover point: from O's point (-5000, 0) toward
    // his own goal centre (direction 0 from the goal), by half of half his
    // distance to it: sqrt(5000^2 + 1500^2) = 5220, 5220 / 2 / 2 = 1305.
    ASSERT_EQ(p->decideOffBallMove(p, 1), 1);
    EXPECT_FLOAT_EQ(point()[0], -6305.0f);
    EXPECT_FLOAT_EQ(point()[1], -28.0f);
    EXPECT_FLOAT_EQ(point()[2], 0.0f);
    EXPECT_EQ(b->targetFrame, 38) << "his own frame";
    EXPECT_EQ(plchase::chaseLock(*p), gameScaleFrames(16));
    EXPECT_EQ(plchase::offBallMode(*p), 5);
}

TEST_F(OffBallMove, WhenHeGetsThereFirstHeCoversGoalSideOfTheOpponentsPoint)
{
    // He stands at the origin (not his side's lead player) running toward
    // his own goal with the ball 3000 ahead, planning (-5000, 0) in 30
    // frames. O at (-3500, 2500) will have it at (-4000, 0) in 20; with the
    // margin 8 - d8(O's ball angle, his) / 24 = 5 he is no later, so he
    // goes goal side of O's point: 544 toward his own goal centre (the
    // late frames (30 - 20) x 20 are fewer), keeping its height.
    p = s.at(9, 0.0f, 0.0f);
    o = s.at(20, -3500.0f, 2500.0f);
    plAiSense(p, 1);
    plAiSense(o, 1);
    o->st.facing = o->angleToPoint(-4000.0f, 0.0f);
    point()[0] = -4000.0f;
    point()[1] = -28.0f;
    point()[2] = 0.0f;
    b->targetFrame = 20;
    o->storeBallTarget();
    point()[0] = -5000.0f;
    point()[2] = 0.0f;
    b->targetFrame = 30;
    ASSERT_NE(p->st.slot, gameSideBallPlayer(0, 0));
    ASSERT_EQ(p->decideOffBallMove(p, 1), 1);
    EXPECT_FLOAT_EQ(point()[0], -4544.0f);
    EXPECT_FLOAT_EQ(point()[1], -28.0f);
    EXPECT_FLOAT_EQ(point()[2], 0.0f);
    EXPECT_EQ(b->targetFrame, 30) << "his own frame";
    EXPECT_EQ(plchase::chaseLock(*p), 20 + gameScaleFrames(4));
    EXPECT_EQ(plchase::offBallMode(*p), 0);
}

TEST_F(OffBallMove, ARefusalPutsHisOwnPlanBack)
{
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        // Within 16 m of the goal he attacks his point is never replaced.
        {"point near the attacked goal", [this] { point()[0] = 13465.0f - 4000.0f; }},
        // His side's pass in flight.
        {"own pass in flight",
         [this] {
             ms->gameToucherLog[0] = 5;
             b->touchKind = 1;
             b->pathLength = 2;
         }},
        {"the opponent in action 16", [this] { o->st.action = 16; }},
        {"the opponent in action 24", [this] { o->st.action = 24; }},
        // His own side touched it last and O's point is high: refused after
        // O's point was worked out, so the plan is put back.
        {"own ball, O's point high",
         [this] {
             ms->gameToucherLog[0] = 5;
             oPoint(-600.0f);
             plan();
         }},
        // A player controls the ball: this branch works on loose balls only.
        {"an opponent controls it",
         [this] {
             ms->ballControllerId = o->st.playerId;
             b->goalAngle = p->st.ballAngle;
             b->dir = p->st.ballAngle;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scenario();
        c.change();
        const float x = point()[0], y = point()[1], z = point()[2];
        const std::uint8_t f = b->targetFrame;
        EXPECT_EQ(p->decideOffBallMove(p, 1), 0);
        EXPECT_FLOAT_EQ(point()[0], x);
        EXPECT_FLOAT_EQ(point()[1], y);
        EXPECT_FLOAT_EQ(point()[2], z);
        EXPECT_EQ(b->targetFrame, f);
        EXPECT_NE(plchase::offBallMode(*p), 5);
    }
}

}  // namespace
