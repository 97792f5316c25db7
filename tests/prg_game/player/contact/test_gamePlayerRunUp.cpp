// The run-up to the ball for a kick, the run to the planned ball point, the
// shoulder run beside an opponent and the chase after a finished play.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class RunUp : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        CatalogueArchives::SetUp();
        ASSERT_TRUE(spread.start());
        m = spread.match.manager;
        s = game::gameMatch();
        s->status.setByte(game::MatchStatus::kStoppageActive, 0);
        s->restartKind = 0;
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* p = spread.player(slot);
            p->st.targetX = p->st.pos[0];
            p->st.targetZ = p->st.pos[2];
            p->st.controlKind = 2;
        }
        for (gameCursor& c : m->cursors->cursor)
            c.controller = 0xFF;
        s->ballHolderId = s->ballControllerId = 0xFF;
        spread.ballAt(11000.0f, -7000.0f);
        sysRandomSeed(&sysRandomProgram, 5);
    }
    void TearDown() override
    {
        spread.match.end();
        CatalogueArchives::TearDown();
    }

    gametest::SpreadMatch spread;
    game::Manager* m = nullptr;
    game::MatchState* s = nullptr;
};

TEST_F(RunUp, ARunUpToAStillBallTenMetresAwayBrakesAtIt)
{
    // A pass run-up: the pass handler itself is not in this test (it would
    // strike the ball on the run); the run-up step is run after each match
    // frame.
    game::Player* p = spread.at(9, -4000.0f, 0.0f);
    p->st.facing = p->st.moveDir = p->st.baseFacing = 0;
    p->st.speed = 0;
    p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
    p->setAction(5, 0);
    // Sub-state 4 is none of the pass's steps: its handler runs only its
    // every-frame part, and the run-up is this test's alone.
    p->st.subState = 4;
    p->st.workWordB = 255;  // no approach chosen yet
    spread.ballAt(-4000.0f + 2560.0f, 0.0f);
    game::Ball* b = spread.ball();
    b->dir = 0x8000;  // it came to rest rolling back toward him
    // The last plan put his meeting point at the ball (a still ball's plan
    // stays there).
    plBallTargetEntry* e = plBallTargetOf(p->st.playerId, p->st.slot);
    e->ownPoint[0] = b->pos[0];
    e->ownPoint[2] = b->pos[2];
    int frames = 0;
    float closest = 1.0e9f;
    float before = 0.0f;  // his distance on the frame before the brake
    std::int32_t speedBefore = 0;
    bool braking = false;
    while (frames < 60 * 6 && !braking) {
        before = std::sqrt(p->distSqToPointF(b->pos[0], b->pos[2]));
        speedBefore = p->st.speed;
        spread.match.frame();
        plAiSense(p, 1);
        p->st.kickClock = 600.0f;  // the ball was last played long ago
        p->onBallStep(1);
        ++frames;
        closest = std::min(closest, std::sqrt(p->distSqToPointF(b->pos[0], b->pos[2])));
        braking = p->anime->f.motionId == 857;
    }
    ASSERT_TRUE(braking) << "he never braked in " << frames << " frames";
    // The ball lies on his line coming at him, so he faces and stops once
    // the meeting point is within the arrival radius of 16, not before.
    EXPECT_GT(before, 16.0f);
    EXPECT_LE(closest, 16.0f) << "he got to the ball";
    // Within 512 of a ball that faces him the run-up asks for at most 5376,
    // and he comes in at it: the straight brake from 5376 starts its motion
    // at frame 10 - (5376 - 4352) / 256 = 6.
    EXPECT_EQ(speedBefore, 5376);
    EXPECT_EQ(plMotionFrame(p->anime), 6);
    EXPECT_EQ(p->st.action, 5) << "still his run-up's action: the kick takes it from there";
}

TEST_F(RunUp, TheChaseAfterAFinishedPlay)
{
    game::Player* p = spread.at(9, -3000.0f, 0.0f);
    game::Ball* b = spread.ball();
    spread.ballAt(-2000.0f, 0.0f);
    b->touchKind = 5;
    p->st.facing = p->st.moveDir = 0;
    plAiSense(p, 1);
    // Just after his own kick (the newest toucher, play counter within 16
    // frames) he is not sent after the ball.
    p->setAction(10, 0);
    p->st.speed = 3000;
    p->st.kickClock = 5.0f;
    s->gameToucherLog[0] = p->st.slot;
    p->anime->startMotionAt(17, 0.0f, false, 0.0f, 0);
    EXPECT_EQ(p->runToBallTarget(), 0);
    EXPECT_EQ(p->st.action, 10);
    // Stepping across a path (motion 368) he always runs on freely.
    p->st.kickClock = 100.0f;
    p->anime->startMotionAt(368, 0.0f, false, 0.0f, 0);
    EXPECT_EQ(p->runToBallTarget(), 1);
    EXPECT_EQ(p->st.action, 1);
    EXPECT_EQ(p->st.subState, 0);

    // A goalkeeper runs to his ball target in his own action, his wait
    // point at it.
    game::Player* k = spread.at(1, -12000.0f, 0.0f);
    k->setAction(130, 5);
    k->st.stickInput = 0x10000;  // his decision step is not asked
    k->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
    m->actors.ballResultPoint[0] = -7000.0f;
    m->actors.ballResultPoint[2] = 1000.0f;
    EXPECT_EQ(k->runToBallTarget(), 1);
    EXPECT_EQ(k->st.action, 130);
    EXPECT_EQ(k->st.subState, 0);
    EXPECT_EQ(k->st.waitX, -7000);
    EXPECT_EQ(k->st.waitZ, 1000);
    EXPECT_EQ(k->st.workWordB, 2) << "5099 units off: the far run mode";
}

TEST_F(RunUp, AShoulderRunStartsOnlyBesideACloseOpponent)
{
    struct Case {
        const char* name;
        float oz;
        std::uint8_t countD;
        std::int32_t answer;
    } cases[] = {
        // A quarter turn to his side (class 64: 56 or more gives motion 39),
        // 300 units off: more than the 208 the run needs between them.
        {"level, 1.2 m to his side", -300.0f, 0, 1},
        {"two metres off", -512.0f, 0, 0},
        {"while his turn lock runs", -300.0f, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::Player* p = spread.at(9, 0.0f, 0.0f);
        game::Player* o = spread.at(15, 0.0f, c.oz);
        for (game::Player* q : {p, o}) {
            q->st.facing = q->st.moveDir = 0;
            q->st.speed = 6000;
            q->st.vel[0] = 20.0f;
            q->anime->startMotionAt(20, 0.0f, false, 0.0f, 0);
        }
        spread.ballAt(1500.0f, 0.0f);
        s->ballControllerId = 0xFF;
        plAiSense(p, 1);
        plAiSense(o, 1);
        p->st.countD = c.countD;
        const std::int32_t facing = p->st.facing;
        EXPECT_EQ(p->runAlongside(0, 6400), c.answer);
        if (c.answer == 1) {
            EXPECT_EQ(p->anime->f.motionId, 39);
            EXPECT_EQ(p->st.motionSpeed, 6000);
        } else {
            EXPECT_EQ(p->anime->f.motionId, 20) << "his own run goes on";
            EXPECT_EQ(p->st.facing, facing);
        }
        spread.at(15, 9000.0f, 6000.0f);
    }
}

// He stands on his meeting point (within the arrival radius of 16) with a
// still ball at his feet that lies off his facing. The kick starters take no
// slow ball lying 72/256 turn or more off the facing, and within 2 m no turn
// motion starts; so he turns on the spot toward the ball, at most 4096 a
// frame as he does when he faces and stops, until it lies inside 72/256. A
// ball already inside that leaves his facing alone.
TEST_F(RunUp, AStandingKickerTurnsToAStillBallAtHisFeetBehindHim)
{
    struct Case {
        const char* name;
        std::uint16_t off;  // where the ball lies, from his facing
        bool turns;
    } cases[] = {
        {"behind him", 0x8000, true},
        {"at his side, 80/256 off", 80 * 256, true},
        {"64/256 off", 64 * 256, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::Player* p = spread.at(9, -4000.0f, 0.0f);
        p->st.facing = p->st.moveDir = p->st.baseFacing = p->st.heldFacing = 0;
        p->st.speed = 0;
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        p->setAction(5, 0);
        p->st.subState = 4;  // none of the pass's steps: the run-up is the test's
        p->st.workWordB = 255;
        const std::uint16_t at = static_cast<std::uint16_t>(c.off);
        spread.ballAt(-4000.0f + gameAngleXf(at, 14.0f), gameAngleZf(at, 14.0f));
        game::Ball* b = spread.ball();
        b->dir = 0;
        plBallTargetEntry* e = plBallTargetOf(p->st.playerId, p->st.slot);
        e->ownPoint[0] = b->pos[0];
        e->ownPoint[2] = b->pos[2];
        int steps = 0;
        for (; steps < 30; ++steps) {
            spread.match.frame();
            plAiSense(p, 1);
            p->st.kickClock = 600.0f;
            const std::uint16_t before = p->st.facing;
            const std::int32_t offBefore = plAngleDiff8(p->st.ballAngle, before);
            EXPECT_EQ(p->onBallStep(1), 0);
            EXPECT_EQ(p->anime->f.motionId, 0) << "no motion: a turn on the spot";
            EXPECT_LE(plAngleDiff(p->st.facing, before), static_cast<std::int32_t>(4096.0f * game::gameFrameFactor()) + 1);
            if (offBefore < 72)
                break;
            if (plAngleDiff8(p->st.ballAngle, p->st.facing) >= offBefore) {
                ADD_FAILURE() << "no turn toward the ball, " << offBefore << "/256 off";
                break;
            }
        }
        EXPECT_LT(plAngleDiff8(p->st.ballAngle, p->st.facing), 72);
        if (c.turns)
            EXPECT_GT(steps, 0);
        else
            EXPECT_EQ(p->st.facing, 0) << "a ball inside 72/256 is left alone";
    }
}

}  // namespace
