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

// The contact frame of the handlers (reception, challenge, kicks, free
// kick) asks the take: what it meets it takes, and what it refuses it
// leaves alone, whatever lies in the motion's zone.
TEST_F(Possession, TheContactFrameTestTakesTheBallOrRefusesIt)
{
    game::Player* keeper = s.match.manager->getPlayerRef(12);
    game::Player* rival = s.match.manager->getPlayerRef(15);
    std::uint8_t* pair = s.match.manager->cursors->ballPlayerPair(1);
    enum Setup { kFree, kKeeperHolds, kTouchLock, kRivalNearer, kJustKicked };
    struct Case {
        const char* what;
        std::int32_t motion;
        float off;  // the ball beyond the contact point, along x
        Setup setup;
        bool taken;
    };
    const Case cases[] = {
        {"a free ball 100 from motion 951's point", 951, 100.0f, kFree, true},
        {"a ball 70 from an ordinary motion's point", 447, 70.0f, kFree, true},
        {"a goalkeeper's ball at the point", 951, 0.0f, kKeeperHolds, false},
        {"a loose ball under its touch lock", 951, 0.0f, kTouchLock, false},
        {"an opponent nearer the ball: 56 across", 447, 70.0f, kRivalNearer, false},
        {"an opponent nearer the ball, within 56", 447, 50.0f, kRivalNearer, true},
        {"a kick of another's not two ticks old", 951, 0.0f, kJustKicked, false},
    };
    for (const Case& c : cases) {
        p->anime->startMotionAt(c.motion, 0.0f, false, 0.0f, 0);
        p->st.kickClock = 600.0f;
        p->st.contactState = 0;
        ms->ballHolderId = ms->ballControllerId = gameNoneId;
        ms->gameToucherLog[0] = 255;
        pair[0] = pair[1] = 255;
        p->motionContactPoint(c.motion, 0, p->st.facing, 0);
        const float cx = ms->gameMotionContactPoint[0], cy = ms->gameMotionContactPoint[1],
                    cz = ms->gameMotionContactPoint[2];
        s.ballAt(cx + c.off, cz);
        game::Ball* b = s.ball();
        b->pos[1] = cy;
        for (int i = 0; i < game::kBallPathFrames; ++i)
            b->pathY[i] = cy;
        b->touchKind = 0;
        b->retouchDelay = 0;
        switch (c.setup) {
        case kFree: break;
        case kKeeperHolds: ms->ballHolderId = ms->ballControllerId = keeper->st.playerId; break;
        case kTouchLock:
            b->touchKind = 11;
            b->retouchDelay = 3;
            break;
        case kRivalNearer:
            pair[0] = rival->st.slot;
            rival->st.ballDistSq = 40 * 40;
            break;
        case kJustKicked:
            ms->gameToucherLog[0] = rival->st.slot;
            p->st.kickClock = static_cast<float>(T(2));
            break;
        }
        const std::uint8_t holderBefore = ms->ballHolderId;
        EXPECT_EQ(p->situationEvalE(1), c.taken ? 1 : 0) << c.what;
        if (c.taken) {
            EXPECT_EQ(ms->ballHolderId, p->st.playerId) << c.what;
            EXPECT_EQ(ms->gameToucherLog[0], p->st.slot) << c.what << ": his touch is logged";
        } else {
            EXPECT_EQ(ms->ballHolderId, holderBefore) << c.what;
        }
    }
}

// Mode 1 puts the taken ball on its point of now, mode 2 on the contact
// point moved by the player's step; the possessor whose foot misses loses
// the ball and his contact ends.
TEST_F(Possession, TheTakePlacesTheBallByItsModeAndAMissLosesIt)
{
    std::uint8_t* pair = s.match.manager->cursors->ballPlayerPair(1);
    pair[0] = pair[1] = 255;
    p->anime->startMotionAt(951, 0.0f, false, 0.0f, 0);
    p->motionContactPoint(951, 0, p->st.facing, 0);
    const float cx = ms->gameMotionContactPoint[0], cy = ms->gameMotionContactPoint[1],
                cz = ms->gameMotionContactPoint[2];
    game::Ball* b = s.ball();
    auto lay = [&](float pathOff, float posOff) {
        s.ballAt(cx + pathOff, cz);
        b->pos[0] = cx + posOff;
        b->pos[1] = cy;
        for (int i = 0; i < game::kBallPathFrames; ++i)
            b->pathY[i] = cy;
        ms->ballHolderId = ms->ballControllerId = gameNoneId;
    };
    p->st.vel[0] = 8.0f;
    p->st.vel[2] = 4.0f;
    lay(30.0f, 60.0f);
    ASSERT_EQ(p->situationEvalE(1), 1);
    EXPECT_FLOAT_EQ(b->pos[0], cx + 30.0f) << "mode 1: on the point of now";
    EXPECT_FLOAT_EQ(b->pos[2], cz);
    lay(30.0f, 60.0f);
    ASSERT_EQ(p->situationEvalE(2), 1);
    EXPECT_FLOAT_EQ(b->pos[0], cx + 8.0f) << "mode 2: on the stepped contact point";
    EXPECT_FLOAT_EQ(b->pos[2], cz + 4.0f);

    // The possessor 300 from the ball misses it.
    lay(300.0f, 300.0f);
    ms->ballControllerId = p->st.playerId;
    p->st.contactState = 0;
    EXPECT_EQ(p->situationEvalE(1), 0);
    EXPECT_EQ(ms->ballControllerId, gameNoneId);
    EXPECT_EQ(p->st.contactState, 3);
    EXPECT_FLOAT_EQ(b->pos[0], cx + 300.0f) << "a miss leaves the ball";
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
