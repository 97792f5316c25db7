// The run of a pass receiver onto a pass into space (action 11): the mode
// and finish choices, the re-approach test, the frame's early exits, the
// starts, and whole runs in a match in which the receiver meets the ball.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/pass/gamePlayerPassActionFields.h"
#include "prg/game/player/actions/gamePlayerPassRunFields.h"
#include "prg/game/player/contact/gamePlayerStillBall.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysMath.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class PassRun : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        CatalogueArchives::SetUp();
        ASSERT_TRUE(spread.start());
        m = spread.match.manager;
        s = game::gameMatch();
        s->status.setByte(game::MatchStatus::kStoppageActive, 0);
        s->restartKind = 0;  // open play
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
        sysRandomSeed(&sysRandomProgram, 47);
    }
    void TearDown() override
    {
        spread.match.end();
        CatalogueArchives::TearDown();
    }
    // A receiver standing at (x, z) in the pass run's sub-state, the last
    // touch his team-mate's (slot 2), the pass target at (tx, tz).
    game::Player* receiver(std::uint32_t slot, float x, float z, std::uint16_t sub, std::int32_t tx, std::int32_t tz)
    {
        game::Player* p = spread.at(slot, x, z);
        p->st.targetX = x;
        p->st.targetZ = z;
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        p->setAction(11, sub);
        s->gameToucherLog[0] = 2;
        s->passTarget[0] = tx;
        s->passTarget[1] = tz;
        return p;
    }
    // The ball rolling from (x, z) along dir at speed, its path predicted.
    void rolling(float x, float z, std::uint16_t dir, std::int32_t speed)
    {
        game::Ball* b = spread.ball();
        b->pos[0] = x;
        b->pos[1] = -28.0f;
        b->pos[2] = z;
        b->kick(nullptr, speed, dir, 0.0f);
        s->gameToucherLog[0] = 2;
    }

    gametest::SpreadMatch spread;
    game::Manager* m = nullptr;
    game::MatchState* s = nullptr;
};

// ------------------------------------------------------------ mode choice

TEST_F(PassRun, TheRunToThePointChoosesItsLocomotionByTheRulesInOrder)
{
    struct Case {
        std::int32_t d, v, a1, a2;
        std::uint16_t moveMode;
        std::int32_t runMode;
        std::int32_t want;
        const char* why;
    };
    // At 60 frames a second frames(32) is 32; the path is 10 frames long;
    // no speed loss, so the full-speed bar is 7424 and the run bar 6400.
    const Case cases[] = {
        {600, 7424, 50, 90, 0, 0, 0, "fast and far, the point near the ball's line: ball-control step"},
        {600, 7424, 90, 100, 0, 0, 4, "fast and far, the point well off ball and facing: steered run"},
        {800, 5000, 50, 50, 0, 0, 2, "beyond 768: general locomotion"},
        {500, 5000, 50, 50, 2, 1, 2, "a re-approach keeps the general locomotion"},
        {500, 6000, 50, 50, 4, 0, 4, "a steered run below the run bar stays steered"},
        {150, 6500, 50, 50, 0, 0, 4, "within 192: steered run"},
        {500, 6500, 30, 10, 0, 0, 1, "near the ball's line, a short path: run start"},
        {500, 6500, 50, 60, 0, 0, 4, "4 a2 + 384 covers d with the point off the ball: steered run"},
        {500, 4000, 30, 10, 1, 0, 4, "slower than 4865: steered run"},
        {700, 6500, 50, 50, 1, 0, 4, "no rule before the last applies: steered run"},
    };
    game::Player* p = receiver(9, -2000.0f, 0.0f, 2, 0, 0);
    p->st.speedPenalty = 0;
    spread.ball()->pathLength = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        plpassrun::moveMode(*p) = c.moveMode;
        plpassrun::mode(*p) = c.runMode;
        EXPECT_EQ(p->choosePassRunMove(c.d, c.v, c.a1, c.a2), c.want);
    }
}

// ------------------------------------------------------------ finish choice

TEST_F(PassRun, TheFinishChoiceTakesTheFirstRuleThatApplies)
{
    struct Case {
        float kickClock;
        std::int32_t ballSpeed, N;
        bool low;
        std::uint16_t b;  // the ball angle; the run direction is 0
        std::uint16_t p, a;
        std::int32_t s, d, e, runSpeed, ballDist;
        std::int32_t want;
        const char* why;
    };
    const Case cases[] = {
        {30, 9000, 40, true, 0, 0, 0, 6000, 500, 500, 6500, 800, 1, "all in line after frames(24): take it"},
        {40, 6000, 10, true, 0x4000, 0, 0, 4000, 500, 500, 6500, 800, 7, "slow approach to a slow ball"},
        {10, 9000, 10, true, 0x4000, 0, 0, 6000, 500, 500, 6500, 800, 0, "a fresh fast pass: no finish"},
        {20, 5000, 40, true, 0x4000, 0, 0, 6000, 500, 500, 6500, 800, 0, "more than frames(32) to go"},
        {20, 5000, 10, true, 0x4000, 0, 0, 6000, 50, 500, 6500, 800, 2, "the plan at the ball"},
        {20, 5000, 10, true, 0x0C00, 0, 0x8000, 6000, 100, 500, 6500, 800, 3, "close and the ball along the run"},
        {20, 5000, 10, false, 0x4000, 0, 0x8000, 6000, 300, 100, 6500, 400, 4, "a high ball close by at speed"},
        {20, 5000, 10, true, 0x5000, 0, 0x8000, 6000, 300, 100, 6500, 800, 0, "a low ball crossing the run"},
        {20, 5000, 10, true, 0x0800, 0, 0x8000, 6000, 300, 100, 6000, 800, 0, "below the run bar"},
        {20, 5000, 10, true, 0x0800, 0, 0x8000, 6000, 600, 300, 6500, 800, 4, "the plan 224 beyond the target"},
        {20, 5000, 20, true, 0x0800, 0, 0x8000, 6000, 400, 300, 6500, 800, 0, "more than frames(16) to go"},
        {20, 5000, 10, true, 0x0800, 0, 0x8000, 6000, 450, 300, 6500, 800, 5, "the plan 128 beyond the target"},
        {20, 5000, 10, true, 0x0800, 0, 0x8000, 6000, 350, 300, 6500, 800, 0, "nothing applies"},
    };
    // A computer player at the lowest level never re-approaches.
    s->aiFrame.comLevelSetting = 0;
    game::Player* p = receiver(9, -2000.0f, 0.0f, 20, 0, 0);
    p->st.speedPenalty = 0;
    plpassrun::runDir(*p) = 0;
    game::Ball* b = spread.ball();
    b->stateFlags = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        p->st.kickClock = c.kickClock;
        b->speed = c.ballSpeed;
        b->pathLength = static_cast<std::uint16_t>(c.N);
        b->pathY[0] = c.low ? -28.0f : -600.0f;
        b->vspeed = 0.0f;
        p->st.speed = c.runSpeed;
        p->st.ballDist = c.ballDist;
        EXPECT_EQ(p->choosePassRunFinish(c.p, c.a, c.b, c.s, c.d, c.e), c.want);
    }
}

// ------------------------------------------------------------ re-approach

TEST_F(PassRun, TheReapproachTestMeetsASlowBallThatDoesNotComeToThePlayer)
{
    // The ball 6 m ahead of him, crawling away at 3000: it will not come.
    game::Player* p = receiver(9, -2000.0f, 0.0f, 2, 0, 0);
    rolling(-500.0f, 0.0f, 0, 3000);
    plAiSense(p, 1);
    p->st.facing = p->st.moveDir = p->st.ballAngle;
    p->st.speed = 0;
    p->st.kickClock = 40.0f;
    spread.ball()->targetFrame = 30;
    ASSERT_GT(p->st.ballDist, 512);

    s->aiFrame.comLevelSetting = 3;
    p->st.controlKind = 0;
    EXPECT_EQ(p->chaseNeedsReapproach(), 1) << "a person's runner";
    p->st.controlKind = 2;
    EXPECT_EQ(p->chaseNeedsReapproach(), 1) << "a computer runner above level 2";
    s->aiFrame.comLevelSetting = 2;
    EXPECT_EQ(p->chaseNeedsReapproach(), 0) << "a computer runner at level 2 never comes at the ball anew";

    // Still deep in his own half on a post's line after a re-plan: always.
    p->st.attackDir = 1;
    p->st.pos[0] = -13300.0f;
    p->st.pos[2] = 900.0f;
    p->st.subState = 32;
    EXPECT_EQ(p->chaseNeedsReapproach(), 1);
    p->st.pos[2] = 1200.0f;  // 261 off the line
    EXPECT_EQ(p->chaseNeedsReapproach(), 0);
}

TEST_F(PassRun, TheReapproachTestLeavesTheCallersPlanAlone)
{
    game::Player* p = receiver(9, -2000.0f, 0.0f, 2, 0, 0);
    rolling(-500.0f, 0.0f, 0, 3000);
    plAiSense(p, 1);
    s->aiFrame.comLevelSetting = 3;
    p->st.kickClock = 40.0f;
    float* rp = m->actors.ballResultPoint;
    rp[0] = 123.0f;
    rp[1] = -45.0f;
    rp[2] = 678.0f;
    spread.ball()->targetFrame = 17;
    p->chaseNeedsReapproach();
    EXPECT_EQ(rp[0], 123.0f);
    EXPECT_EQ(rp[1], -45.0f);
    EXPECT_EQ(rp[2], 678.0f);
    EXPECT_EQ(spread.ball()->targetFrame, 17);
}

// ------------------------------------------------------------ let the ball run

TEST_F(PassRun, AFastBallCrossingInFrontIsLetRunOnlyWhenEveryConditionHolds)
{
    // He runs along x at 5000 facing the ball, which lies 300 ahead and
    // 300 to his right and runs at 0x4000 across his line from that side.
    // He needs (5000 - 6400) / 512 + 8 = 6 frames; the ball is 5 away.
    struct Case {
        std::int32_t ballSpeed, runSpeed, mode, N;
        std::uint16_t ballDir;
        std::uint16_t want;
        const char* why;
    };
    const Case cases[] = {
        {0x3001, 5000, 0, 5, 0x4000, 128, "every condition holds"},
        {0x3000, 5000, 0, 5, 0x4000, 2, "the ball not faster than 0x3000"},
        {0x3001, 4352, 0, 5, 0x4000, 2, "running at 4352 or less"},
        {0x3001, 5000, 3, 5, 0x4000, 2, "a one-two receiver"},
        {0x3001, 5000, 0, 7, 0x4000, 2, "the ball arrives later than he needs"},
        {0x3001, 5000, 0, 5, 0xC000, 2, "the ball runs away on his own side"},
        {0x3001, 5000, 0, 5, 0x1000, 2, "a crossing of 16/256 only"},
    };
    game::Player* p = receiver(9, 0.0f, 0.0f, 2, 0, 0);
    game::Ball* b = spread.ball();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        p->st.subState = 2;
        p->st.speedPenalty = 0;
        p->st.speed = c.runSpeed;
        p->st.moveDir = 0;
        p->st.ballAngle = p->st.facing = 0xE000;
        p->st.ballDistSq = 300 * 300 * 2;
        plpassrun::mode(*p) = c.mode;
        b->speed = c.ballSpeed;
        b->dir = c.ballDir;
        b->pathLength = static_cast<std::uint16_t>(c.N);
        p->checkLetBallRun();
        EXPECT_EQ(p->st.subState, c.want);
    }
}

// ------------------------------------------------------------ path clip

TEST_F(PassRun, TheBallPathIsCutWhereItRunsPastTheTarget)
{
    // The path runs along x at 50 a frame from 0; the target lies at
    // (1000, 0). From frame 21 (x 1050) the target lies behind the ball.
    game::Ball* b = spread.ball();
    b->dir = 0;
    for (int i = 0; i < game::kBallPathFrames; ++i) {
        b->pathX[i] = 50.0f * static_cast<float>(i);
        b->pathZ[i] = 0.0f;
    }
    s->passTarget[0] = 1000;
    s->passTarget[1] = 0;
    b->pathLength = 40;
    game::gameClipBallPathAtTarget();
    EXPECT_EQ(b->pathLength, 21);
    // A target beyond frame 40 + 16: nothing is cut.
    s->passTarget[0] = 5000;
    b->pathLength = 40;
    game::gameClipBallPathAtTarget();
    EXPECT_EQ(b->pathLength, 40);
}

// ------------------------------------------------------------ shielding run

TEST_F(PassRun, TheShieldingRunNeedsAnOpponentWithinTwoAndAHalfMetres)
{
    game::Player* p = receiver(9, -2000.0f, 0.0f, 1, -1000, 0);
    spread.ballAt(-1500.0f, 0.0f);
    plpassrun::moveMode(*p) = 2;
    plAiSense(p, 1);
    EXPECT_EQ(p->chaseShieldRun(p->st.ballAngle), 0) << "nobody near";
    EXPECT_EQ(plpassrun::moveMode(*p), 2);
    // An opponent 2 m away.
    spread.at(15, -2000.0f, 512.0f);
    plAiSense(p, 1);
    ASSERT_LE(p->distToNearestOpponent(), 409600);
    EXPECT_EQ(p->chaseShieldRun(p->st.ballAngle), 1);
    EXPECT_EQ(plpassrun::moveMode(*p), 5);
    EXPECT_EQ(plpassrun::moveModeHold(*p), 8);
}

// ------------------------------------------------------------ early exits

TEST_F(PassRun, AOneTwoReceiverWhoseBallIsNotYetInTouchGivesUpAtOnce)
{
    for (std::int32_t mode : {3, 4}) {
        SCOPED_TRACE(mode);
        game::Player* p = receiver(9, -2000.0f, 0.0f, 2, -1000, 0);
        rolling(-4000.0f, 0.0f, 0, 6000);
        spread.ball()->touchKind = 8;
        // The pass follow-up gives the one-two receiver his mode.
        plpass::argC(*p) = mode;
        p->st.savedAction = 255;
        plAiSense(p, 1);
        p->dispatchAction();
        EXPECT_EQ(p->st.action, 24);
        EXPECT_EQ(p->st.subState, 0);
        EXPECT_EQ(plpassrun::mark(*p), 1);
    }
}

TEST_F(PassRun, WhenTheOtherSideHasTheBallTheRunnerChasesAFreeBallAheadElseGivesUp)
{
    struct Case {
        bool freeBall;
        std::uint16_t facingOff;  // the facing's turn off the ball angle
        std::uint8_t want;
    };
    const Case cases[] = {{true, 0, 27}, {true, 0x3000, 27}, {true, 0x3100, 24}, {false, 0, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.want) * 100000 + c.facingOff);
        game::Player* p = receiver(9, -2000.0f, 0.0f, 2, -1000, 0);
        rolling(-4000.0f, 0.0f, 0, 6000);
        s->gameToucherLog[0] = 15;  // last played by the other side
        game::Player* holder = spread.player(15);
        s->ballHolderId = c.freeBall ? 0xFF : holder->st.playerId;
        plAiSense(p, 1);
        p->st.facing = static_cast<std::uint16_t>(p->st.ballAngle + c.facingOff);
        p->dispatchAction();
        EXPECT_EQ(p->st.action, c.want);
        if (c.want == 27) {
            EXPECT_EQ(plpassrun::entrySubState(*p), 255);
        }
    }
}

// ------------------------------------------------------------ starts

TEST_F(PassRun, AFastEntryThatNeedsLittleSpeedRestartsAtThePlainStart)
{
    // The target 2 m away and the ball 40 frames from it: 512 x 256 / 39 is
    // 3360 (over 3328, sub-state 17); 1 m away it is 1680 (sub-state 0).
    // The ball is in touch state 6, for which the entry keeps the passer's
    // point instead of planning where the runner meets the ball.
    struct Case {
        std::int32_t tx;
        std::uint16_t want;
    };
    for (const Case c : {Case{-2000 + 512, 17}, Case{-2000 + 256, 0}}) {
        SCOPED_TRACE(c.tx);
        game::Player* p = receiver(9, -2000.0f, 0.0f, 16, c.tx, 0);
        rolling(-6000.0f, 0.0f, 0, 6000);
        game::Ball* b = spread.ball();
        b->pathLength = 40;
        b->touchKind = 6;
        plAiSense(p, 1);
        p->dispatchAction();
        EXPECT_EQ(p->st.action, 11);
        EXPECT_EQ(p->st.subState, c.want);
        EXPECT_EQ(plpassrun::mode(*p), 1) << "the fast entry is a re-approach";
        EXPECT_EQ(plpassrun::runSpeed(*p), p->st.topSpeed);
    }
}

TEST_F(PassRun, ThePlainStartClearsTheRunAndSetsTheStartDelay)
{
    game::Player* p = receiver(9, -2000.0f, 0.0f, 0, -1000, 0);
    rolling(-6000.0f, 0.0f, 0, 6000);
    plAiSense(p, 1);
    p->st.kickPower = 40;
    plpassrun::mark(*p) = 1;
    plpassrun::moveModeHold(*p) = 9;
    p->st.speed = 0;
    p->st.kickClock = 0.0f;
    p->dispatchAction();
    EXPECT_EQ(p->st.action, 11);
    EXPECT_EQ(p->st.subState, 1);
    EXPECT_EQ(p->st.kickPower, 0);
    EXPECT_EQ(plpassrun::mark(*p), 0);
    EXPECT_EQ(plpassrun::moveModeHold(*p), 0);
    EXPECT_EQ(p->st.contactState, 5);
    EXPECT_EQ(plpassrun::cursorAtStart(*p), 0);
}

TEST_F(PassRun, TheStartDelayGrowsWithThePlayersSlowReading)
{
    // Facing the ball at 4096: nothing from the kick clock, (4096 - 4096) /
    // 2048 from the turn, and (99 - sc(B8, 50)) / 20 from the reading.
    game::Player* p = receiver(9, -2000.0f, 0.0f, 0, -1000, 0);
    p->st.kickClock = 0.0f;
    p->st.facing = 0;
    p->st.speed = 4096;
    p->st.ballDistSq = 1000 * 1000;
    const std::int32_t sc8 = p->ability(8) > 50 ? (p->ability(8) - 50) * 100 / 50 : 0;
    const std::int32_t b23 = p->ability(23);
    const std::int32_t most = (99 - sc8) / 20;
    // The ability-23 roll can take up to b23 / 20 off.
    p->setPassRunStartDelay(0);
    EXPECT_LE(p->st.waitTimer, most);
    EXPECT_GE(p->st.waitTimer, std::max(most - b23 / 20, 0));
    // A kick still to come adds its frames, at most 8.
    p->st.kickClock = -20.0f;
    p->setPassRunStartDelay(0);
    EXPECT_LE(p->st.waitTimer, 8 + most);
    EXPECT_GE(p->st.waitTimer, std::max(8 + most - b23 / 20, 0));
    // Standing, the turn takes two frames off: (0 - 4096) / 2048 = -2.
    p->st.kickClock = -20.0f;
    p->st.speed = 0;
    p->setPassRunStartDelay(0);
    EXPECT_LE(p->st.waitTimer, 6 + most);
    EXPECT_GE(p->st.waitTimer, std::max(6 + most - b23 / 20, 0));
}

TEST_F(PassRun, AfterTheDelayTheRunInStartsOrGivesUpWhenThePassIsNoLongerOn)
{
    // 1000 from the target with 40 frames left: 1000 x 256 / 38 is well
    // over 3840, so the run-in goes in general locomotion (mode 2).
    struct Case {
        std::uint16_t touch;
        std::uint8_t action;
        std::uint16_t sub;
    };
    for (const Case c : {Case{1, 11, 18}, Case{6, 11, 18}, Case{8, 24, 0}}) {
        SCOPED_TRACE(c.touch);
        game::Player* p = receiver(9, -2000.0f, 0.0f, 17, -1000, 0);
        rolling(-6000.0f, 0.0f, 0, 6000);
        game::Ball* b = spread.ball();
        b->pathLength = 40;
        b->touchKind = c.touch;
        plAiSense(p, 1);
        p->st.waitTimer = 0;
        p->dispatchAction();
        EXPECT_EQ(p->st.action, c.action);
        EXPECT_EQ(p->st.subState, c.sub);
        if (c.action == 11) {
            EXPECT_EQ(plpassrun::moveMode(*p), 2);
            EXPECT_EQ(plpassrun::runDir(*p), 0) << "straight along x to the target";
        }
    }
}

TEST_F(PassRun, TheRunInThatHasArrivedBecomesTheLongRunOfAReapproach)
{
    game::Player* p = receiver(9, -2000.0f, 0.0f, 18, -1900, 0);
    rolling(-6000.0f, 0.0f, 0, 6000);
    spread.ball()->pathLength = 40;
    spread.ball()->touchKind = 1;
    plAiSense(p, 1);
    plpassrun::mode(*p) = 0;
    p->dispatchAction();
    EXPECT_EQ(p->st.action, 11);
    EXPECT_EQ(p->st.subState, 3);
    EXPECT_EQ(plpassrun::mode(*p), 1);
    EXPECT_EQ(plpassrun::moveMode(*p), 2);
}

// ------------------------------------------------------------ push ahead

TEST_F(PassRun, ThePushAheadFollowsThePassRunsMark)
{
    struct Case {
        std::uint8_t mark;
        std::uint16_t saved;
        bool pushed;
        std::uint8_t action;
        const char* why;
    };
    const Case cases[] = {
        {1, 255, false, 11, "a pending one-two or let-ball-run: nothing happens"},
        {3, 255, false, 11, "no push and no dribble"},
        {3, 19, false, 19, "no push, but the saved action is resumed"},
        {2, 255, false, 19, "no push, on in the dribble"},
        {0, 255, true, 19, "the possessor pushes the ball and dribbles on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        game::Player* p = receiver(9, -2000.0f, 0.0f, 22, 0, 0);
        spread.ballAt(-1900.0f, 0.0f);
        s->ballControllerId = p->st.playerId;
        p->st.speed = 3000;
        p->st.facing = 0;
        plpassrun::mark(*p) = c.mark;
        p->st.savedAction = c.saved;
        p->touchBallAhead();
        game::Ball* b = spread.ball();
        EXPECT_EQ(b->speed > 0, c.pushed);
        EXPECT_EQ(p->st.action, c.action);
        if (c.pushed) {
            EXPECT_EQ(s->ballHolderId, p->st.playerId);
            EXPECT_LT(plAngleDiff(b->dir, 0), 2048 + 1) << "pushed along his facing";
        }
    }
}

// The run's frame end asks the next-action decision (mode 7): a runner the
// ball has come to pushes it ahead and dribbles on; a pending one-two
// return (mark 1) leaves him running for its press, and a ball that is not
// his is not touched.
TEST_F(PassRun, TheRunnerTheBallHasComeToPushesItAheadFromTheNextActionDecision)
{
    struct Case {
        std::uint8_t mark;
        bool his;
        std::int32_t started;
        std::uint8_t action;
        const char* why;
    };
    const Case cases[] = {
        {0, true, 1, 19, "his ball: pushed ahead, on in the dribble"},
        {1, true, 0, 11, "a one-two return pending: the run goes on"},
        {0, false, 0, 11, "nobody's ball: no push from here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        game::Player* p = receiver(9, -2000.0f, 0.0f, 22, 0, 0);
        spread.ballAt(-1900.0f, 0.0f);
        s->ballControllerId = c.his ? p->st.playerId : 0xFF;
        s->ballHolderId = 0xFF;
        p->st.speed = 3000;
        p->st.facing = 0;
        p->st.waitTimer = 0;
        p->st.buttonInput = p->st.stickInput = 0;
        p->st.savedAction = 255;
        plpassrun::mark(*p) = c.mark;
        EXPECT_EQ(p->decideNextAction(7), c.started);
        game::Ball* b = spread.ball();
        EXPECT_EQ(p->st.action, c.action);
        EXPECT_EQ(b->speed > 0, c.started == 1);
        if (c.started == 1) {
            EXPECT_EQ(p->st.subState, 0);
            EXPECT_EQ(s->ballHolderId, p->st.playerId);
            EXPECT_LT(plAngleDiff(b->dir, 0), 2048 + 1) << "pushed along his facing";
        }
    }
}

TEST_F(PassRun, ABallHeldHighAtTheFeetIsPlayedDown)
{
    // The holder's ball 2 m up (above reach(144) of any stature): the lift
    // is round(h0 / 24), negative, so the ball leaves falling.
    game::Player* p = receiver(9, -2000.0f, 0.0f, 22, 0, 0);
    spread.ballAt(-1900.0f, 0.0f);
    game::Ball* b = spread.ball();
    for (int i = 0; i < game::kBallPathFrames; ++i)
        b->pathY[i] = -512.0f;
    b->pos[1] = -512.0f;
    s->ballControllerId = s->ballHolderId = p->st.playerId;
    p->st.facing = 0;
    plpassrun::mark(*p) = 0;
    p->touchBallAhead();
    EXPECT_GT(b->vspeed, 0.0f) << "a negative lift plays the ball down";
}

// ------------------------------------------------------------ a pass at rest

// The pass has come to rest 60 units in front of the receiver, who has
// stopped at his point (sub-state 4): it comes no nearer, so he takes it
// there and stands on it in the dribble's stopping step.
TEST_F(PassRun, AReceiverAtAPassThatHasComeToRestTakesIt)
{
    game::Player* p = receiver(9, -2000.0f, 0.0f, 4, -1940, 0);
    spread.ballAt(-1940.0f, 0.0f);
    p->st.speed = 0;
    p->st.kickClock = 200.0f;
    plAiSense(p, 1);
    p->st.facing = p->st.moveDir = p->st.ballAngle;
    p->dispatchAction();
    EXPECT_EQ(p->st.action, 19);
    EXPECT_EQ(p->st.subState, 24);
    EXPECT_EQ(s->ballControllerId, p->st.playerId);
    EXPECT_EQ(s->ballHolderId, p->st.playerId);
}

// Who takes a loose ball lying at his feet this way: a computer player who
// no longer runs (below 2048), the ball no faster than 1024, low, within
// 160 of him, and nobody having it.
TEST_F(PassRun, AStillBallIsTakenAtTheFeetOnlyWhenItIsStillLooseAndHisToTake)
{
    struct Case {
        const char* what;
        float ballDist;
        std::int32_t ballSpeed, runSpeed;
        std::uint8_t controlKind;
        bool opponentHasIt;
        bool takes;
    };
    const Case cases[] = {
        {"a still ball 100 in front of a standing computer player", 100.0f, 0, 0, 2, false, true},
        {"the ball all but still (1024)", 100.0f, 1024, 0, 2, false, true},
        {"the ball still rolling (1025)", 100.0f, 1025, 0, 2, false, false},
        {"he still runs (2048)", 100.0f, 0, 2048, 2, false, false},
        {"the ball beyond his feet (160)", 160.0f, 0, 0, 2, false, false},
        {"a person steers him", 100.0f, 0, 0, 0, false, false},
        {"an opponent has the ball under control", 100.0f, 0, 0, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::Player* p = receiver(9, -2000.0f, 0.0f, 4, -1900, 0);
        s->ballHolderId = s->ballControllerId = 0xFF;
        spread.ballAt(-2000.0f + c.ballDist, 0.0f);
        spread.ball()->speed = c.ballSpeed;
        p->st.speed = c.runSpeed;
        p->st.controlKind = c.controlKind;
        if (c.opponentHasIt)
            s->ballControllerId = spread.player(15)->st.playerId;
        plAiSense(p, 1);
        p->st.facing = p->st.moveDir = p->st.ballAngle;
        EXPECT_EQ(game::plTakeStillBall(*p), c.takes ? 1 : 0);
        EXPECT_EQ(p->st.action, c.takes ? 19 : 11);
        if (c.takes) {
            EXPECT_EQ(s->ballControllerId, p->st.playerId);
        }
    }
}

// ------------------------------------------------------------ whole runs

// The run's entry sub-state, and whether the receiver comes across the
// ball's line rather than to meet it.
struct RunCase {
    std::uint16_t entry;
    bool across;
    std::uint8_t fps;
};

class PassRunMatch : public gametest::StartedMatch, public ::testing::WithParamInterface<RunCase> {};

// A pass into space: the ball rolled from a team-mate toward a point ahead
// of the receiver, who starts his run in sub-state 0 or 16, meets the ball
// and hands on to the reception or the dribble, and has it under control
// within three seconds.
TEST_P(PassRunMatch, TheReceiverMeetsThePassAndTakesTheBall)
{
    const RunCase rc = GetParam();
    s.match.screen->passUpdateDown = false;
    ms->clock.setRate(rc.fps);
    sysRandomSeed(&sysRandomProgram, 29);
    game::Manager* m = s.match.manager;
    for (std::uint32_t slot = 1; slot <= 22; ++slot)
        s.player(slot)->st.controlKind = 2;
    for (gameCursor& cur : m->cursors->cursor)
        cur.controller = 0xFF;
    game::Player* passer = s.at(2, -4000.0f, -1500.0f);
    game::Ball* b = s.ball();
    b->pos[0] = -3800.0f;
    b->pos[1] = -28.0f;
    b->pos[2] = -1500.0f;
    // Played along x and a little across; the meeting point is where the
    // ball will be in one second.
    b->kick(nullptr, 9000, 0xF600, 0.0f);
    b->predictPath(game::kBallPathFrames);
    // The pass code leaves the touch state of a pass and the frames of the
    // ball's flight to the point.
    b->touchKind = 1;
    const int second = rc.fps;
    b->pathLength = static_cast<std::uint16_t>(second);
    const float tx = b->pathX[second], tz = b->pathZ[second];
    // He stands 2.8 m beyond the point and 2 m off the ball's line, and
    // comes to meet the ball; or 3.5 m to the side of the point, level with
    // it, and runs across the line onto it.
    game::Player* r = rc.across ? s.at(9, tx - 300.0f, tz + 850.0f) : s.at(9, tx + 720.0f, tz + 412.0f);
    r->st.facing = r->st.moveDir = r->angleToPoint(tx, tz);
    r->st.targetX = r->st.pos[0];
    r->st.targetZ = r->st.pos[2];
    ms->gameToucherLog[0] = passer->st.slot;
    ms->passTarget[0] = static_cast<std::int32_t>(tx);
    ms->passTarget[1] = static_cast<std::int32_t>(tz);
    r->setAction(11, rc.entry);
    int ranFrames = 0, handedOn = -1, controlled = -1;
    int handedTo = -1;
    for (int f = 0; f < 3 * second; ++f) {
        s.match.frame();
        if (r->st.action == 11)
            ++ranFrames;
        else if (handedOn < 0) {
            handedOn = f;
            handedTo = r->st.action;
        }
        if (ms->ballControllerId == r->st.playerId) {
            controlled = f;
            break;
        }
    }
    EXPECT_GT(ranFrames, 0) << "he ran";
    ASSERT_GE(controlled, 0) << "the receiver never had the ball under control; last action "
                             << static_cast<int>(r->st.action) << " sub " << r->st.subState;
    // To the reception, the dribble or its sprint form; or, while the
    // computer's carrier steers him with the stick, the running first touch
    // of the take-ball decision (action 2).
    if (handedOn >= 0) {
        EXPECT_TRUE(handedTo == 14 || handedTo == 19 || handedTo == 25 || handedTo == 2) << "handed on to " << handedTo;
    }
    // He met the ball near the point of the pass.
    EXPECT_LT(std::hypot(r->st.pos[0] - tx, r->st.pos[2] - tz), 2048.0f);
}

INSTANTIATE_TEST_SUITE_P(Entries, PassRunMatch,
                         ::testing::Values(RunCase{0, false, 60}, RunCase{16, false, 60}, RunCase{0, true, 60},
                                           RunCase{0, false, 30}, RunCase{16, false, 30}, RunCase{0, true, 30}));

}  // namespace

namespace {

// ------------------------------------------------------------ a pass that stopped short

class PassRunShort : public gametest::StartedMatch {};

// The pass stopped 10 m short of the receiver, who stands facing it in the
// meeting step (sub-state 4). He sprints to it from a stand and has it
// under control within three seconds, as a run at the sprint's speed
// covers the 10 m in under two; a start that brakes him to a stand again
// and again leaves him creeping toward it for half a minute.
TEST_F(PassRunShort, TheReceiverSprintsToAPassThatStoppedShortAndTakesIt)
{
    s.match.screen->passUpdateDown = false;
    sysRandomSeed(&sysRandomProgram, 29);
    game::Manager* m = s.match.manager;
    for (std::uint32_t slot = 1; slot <= 22; ++slot)
        s.player(slot)->st.controlKind = 2;
    for (gameCursor& cur : m->cursors->cursor)
        cur.controller = 0xFF;
    ms->ballHolderId = ms->ballControllerId = 0xFF;
    const float bx = -3000.0f, bz = -2500.0f;
    s.ballAt(bx, bz);
    game::Player* r = s.at(2, bx, bz - 2560.0f);
    r->st.speed = 0;
    r->st.kickClock = 200.0f;
    r->st.facing = r->st.moveDir = r->st.heldFacing = r->angleToPoint(bx, bz);
    r->st.targetX = r->st.pos[0];
    r->st.targetZ = r->st.pos[2];
    r->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
    ms->gameToucherLog[0] = 1;
    ms->passTarget[0] = static_cast<std::int32_t>(bx);
    ms->passTarget[1] = static_cast<std::int32_t>(bz);
    r->setAction(11, 4);
    const int second = game::gameFps();
    int controlled = -1;
    float nearest = 1.0e9f;
    for (int f = 0; f < 3 * second; ++f) {
        s.match.frame();
        nearest = std::min(nearest, std::hypot(r->st.pos[0] - bx, r->st.pos[2] - bz));
        if (ms->ballControllerId == r->st.playerId) {
            controlled = f;
            break;
        }
    }
    EXPECT_GE(controlled, 0) << "never took it; nearest " << nearest << ", last action "
                             << static_cast<int>(r->st.action) << "/" << r->st.subState;
    EXPECT_LT(nearest, 512.0f);
}

}  // namespace
