// The rules of the reception that a scripted ball pins down: the first
// touch's loose and controlled outcomes, the once-a-frame guards of the
// decisions, the run-speed floor of the running first touch and the
// running reception's technique table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/reception/gamePlayerReceiveCommon.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/sync/gameSync.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysMath.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class ReceptionRules : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        sysRandomSeed(&sysRandomProgram, 99);
        p = s.at(5, 0.0f, 0.0f);
        p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        p->setAction(0, 0);
        p->st.facing = p->st.moveDir = 0x8000;
        p->st.speed = 0;
        p->st.topSpeed = 7600;
        p->st.kickClock = 600.0f;
        p->st.frameFlags = 0;
        ms->gameToucherLog[0] = 255;
        ms->ballControllerId = ms->ballHolderId = 0xFF;
        s.ball()->touchKind = 0;
    }

    // A ground ball at (x0, z0) moving (dx, dz) per path frame at `speed`.
    void rollBall(float x0, float z0, float dx, float dz, std::int32_t speed)
    {
        game::Ball* b = s.ball();
        b->pos[0] = x0;
        b->pos[1] = -28.0f;
        b->pos[2] = z0;
        b->speed = speed;
        b->vspeed = 0.0f;
        b->dir = gameAngleOfVector(static_cast<std::int32_t>(dx * 100.0f), -static_cast<std::int32_t>(dz * 100.0f));
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            b->pathX[i] = x0 + dx * static_cast<float>(i + 1);
            b->pathY[i] = -28.0f;
            b->pathZ[i] = z0 + dz * static_cast<float>(i + 1);
            b->pathSpeed[i] = speed;
            b->pathVspeed[i] = 0;
            b->pathDir[i] = b->dir;
        }
        plAiSenseAll();
        gameAiOrderByBallDistance();
    }

    game::Player* p = nullptr;
};

// Touches of 16384 and below stay with the player; a harder one runs loose
// and clears the controller, whatever the lift.
TEST_F(ReceptionRules, AFirstTouchFasterThan16384RunsLoose)
{
    struct Case {
        std::int32_t speed;
        std::int32_t lift;
        std::uint16_t touch;
        bool controlled;
    };
    const Case cases[] = {
        {16384, 0, 5, true},
        {16385, 0, 11, false},
        {30000, 2, 11, false},
        {4000, 10, 5, true},
    };
    for (const Case& c : cases) {
        rollBall(-200.0f, 0.0f, 10.0f, 0.0f, 3000);
        ms->ballControllerId = 0xFF;
        p->firstTouchDeflect(0x8000, c.speed, 48, c.lift);
        game::Ball* b = s.ball();
        EXPECT_EQ(b->touchKind, c.touch) << c.speed;
        if (c.controlled)
            EXPECT_EQ(ms->ballControllerId, p->st.playerId) << c.speed;
        else
            EXPECT_EQ(ms->ballControllerId, 0xFF) << c.speed;
        EXPECT_EQ(b->speed, c.speed) << "the kick leaves at the touch's speed";
        EXPECT_EQ(b->dir, 0x8000);
    }
}

// A lift above the cap pops the ball: an outfield player's deflection runs
// loose, the goalkeeper's stays controlled.
TEST_F(ReceptionRules, ADeflectedTouchStaysWithTheGoalkeeperOnly)
{
    rollBall(-200.0f, 0.0f, 10.0f, 0.0f, 3000);
    p->st.kickClock = 0.0f;  // no time to settle: a deflection, not a lift
    p->firstTouchDeflect(0x8000, 4000, 32, 40);
    EXPECT_EQ(s.ball()->touchKind, 11);
    EXPECT_EQ(ms->ballControllerId, 0xFF);
    EXPECT_GE(s.ball()->vspeed, -48.0f * 188.0f) << "the lift never above 48";

    game::Player* k = s.at(1, 300.0f, 0.0f);
    ASSERT_EQ(k->st.role, 0);
    rollBall(100.0f, 0.0f, 10.0f, 0.0f, 3000);
    k->st.kickClock = 0.0f;
    k->firstTouchDeflect(0x8000, 4000, 32, 40);
    EXPECT_EQ(s.ball()->touchKind, 5);
    EXPECT_EQ(ms->ballControllerId, k->st.playerId);
}

// In a two-machine network match the first touch is played by the machine
// that reports the ball; a machine that only mirrors it plays a touch only
// while the ball has a controller and no received ball record is being
// caught up.
TEST_F(ReceptionRules, InANetworkMatchTheFirstTouchFollowsTheBallToken)
{
    game::Manager* m = s.match.manager;
    m->network = 1;
    gameSyncState();
    gameSyncStateClear();
    gameSyncStateRecord& sync = gameSyncState();
    sync.ownMachine = 2;
    sync.machineCount = 2;
    sync.sessionHost = 0;
    struct Case {
        const char* what;
        std::uint8_t token, catchUp;
        bool controlled;  // a player controls the ball before the touch
        bool plays;
    };
    const Case cases[] = {
        {"token held, loose ball", 1, 0, false, true},
        {"token held during a catch-up", 1, 4, true, true},
        {"mirror, loose ball", 0, 0, false, false},
        {"mirror, controlled ball", 0, 0, true, true},
        {"mirror catching up on a controlled ball", 0, 4, true, false},
    };
    for (const Case& c : cases) {
        rollBall(-200.0f, 0.0f, 10.0f, 0.0f, 3000);
        ms->ballControllerId = c.controlled ? s.player(14)->st.playerId : 0xFF;
        sync.ballToken = c.token;
        sync.catchUp = c.catchUp;
        EXPECT_EQ(gameNetAiOverride(), c.token != 0) << c.what;
        EXPECT_EQ(gameNetRemoteControl(), c.token == 0 && c.catchUp != 0) << c.what;
        p->firstTouchDeflect(0x8000, 4000, 48, 0);
        if (c.plays) {
            EXPECT_EQ(s.ball()->speed, 4000) << c.what;
            EXPECT_EQ(s.ball()->dir, 0x8000) << c.what;
            EXPECT_EQ(ms->ballControllerId, p->st.playerId) << c.what;
        } else {
            EXPECT_EQ(s.ball()->speed, 3000) << c.what << ": the ball runs on as it was";
            EXPECT_EQ(s.ball()->touchKind, 0) << c.what;
        }
        s.ball()->touchKind = 0;
    }
    // In a local match both flags leave every decision here.
    m->network = 0;
    EXPECT_TRUE(gameNetAiOverride());
    EXPECT_FALSE(gameNetRemoteControl());
    sync.ownMachine = sync.machineCount = sync.sessionHost = 1;
}

// The reception decision runs once a frame, whoever asks first; a ball
// 5 m or more away at path frame F(8) is refused before the stick is set.
TEST_F(ReceptionRules, TheReceptionDecisionRunsOncePerFrame)
{
    rollBall(-2600.0f, 0.0f, 20.0f, 0.0f, 5000);  // about 10 m away at F(8)
    p->st.stickInput = 0x200;  // would take the goal's octant as the stick
    ms->plSteerOverride = 0;
    EXPECT_EQ(p->decideBallReceive(p->st.ballAngle), 0);
    EXPECT_NE(p->st.frameFlags & 1u, 0u) << "the frame's mark is set";
    EXPECT_EQ(ms->plSteerOverride, 0u) << "refused before the stick is written";
    // A ball right at him: the second call in the frame still answers 0.
    rollBall(-400.0f, 0.0f, 20.0f, 0.0f, 5000);
    EXPECT_EQ(p->decideBallReceive(p->st.ballAngle), 0);
    EXPECT_NE(p->st.action, 14);
}

// Below a run of 2817 no running first touch is chosen; the choice runs
// once a frame.
TEST_F(ReceptionRules, NoRunningFirstTouchBelowARunOf2817)
{
    for (std::int32_t run : {0, 2048, 2816}) {
        rollBall(-900.0f, 0.0f, 40.0f, 0.0f, 9000);
        p->st.speed = p->st.motionSpeed = run;
        p->st.frameFlags = 0;
        EXPECT_EQ(p->selectRunningTouch(), 0) << run;
        EXPECT_NE(p->st.frameFlags & 0x400u, 0u) << run;
        EXPECT_NE(p->st.action, 14) << run;
    }
}

// The contact zone of the running motion: a ball not more than 128 above
// its contact point (nor above 2.5 m) and within 80 across it.
TEST_F(ReceptionRules, TheContactZoneOfTheRunningMotion)
{
    p->anime->startMotionAt(948, 30.0f, false, 0.0f, 0);
    p->motionContactPoint(948, 30, p->st.facing, 0);
    const float cx = ms->gameMotionContactPoint[0], cy = ms->gameMotionContactPoint[1], cz = ms->gameMotionContactPoint[2];
    struct Case {
        float dx, dy, dz;
        std::int32_t in;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 1},      {79.0f, 0.0f, 0.0f, 1},    {0.0f, 0.0f, -80.0f, 1},
        {81.0f, 0.0f, 0.0f, 0},     {57.0f, 0.0f, 57.0f, 0},    {0.0f, -128.0f, 0.0f, 1},
        {0.0f, -129.0f, 0.0f, 0},   {0.0f, 200.0f, 0.0f, 1},
    };
    game::Ball* b = s.ball();
    for (const Case& c : cases) {
        b->pos[0] = cx + c.dx;
        b->pos[1] = std::max(cy + c.dy, -640.0f);
        b->pos[2] = cz + c.dz;
        if (cy + c.dy < -640.0f)
            continue;
        EXPECT_EQ(p->ballInContactZone(), c.in) << c.dx << " " << c.dy << " " << c.dz;
    }
    b->pos[0] = cx;
    b->pos[1] = -641.0f;
    b->pos[2] = cz;
    EXPECT_EQ(p->ballInContactZone(), 0) << "above 2.5 m";
}

// The technique table of the running reception, by height class V and
// reach class R (eighteenths of the player's height); outside it, none.
TEST(RunningReceptionTable, CodesByHeightAndReach)
{
    struct Case {
        std::int32_t V, R, code;
    };
    const Case cases[] = {
        {14, 16, 255}, {14, 8, 255}, {14, 7, 3},  {13, 6, 7},  {12, 13, 0}, {10, 12, 3}, {9, 0, 12},
        {8, 16, 1},    {8, 7, 4},    {7, 6, 8},   {5, 0, 9},   {4, 12, 5},  {3, 13, 2},  {3, 7, 6},
        {2, 6, 10},    {0, 16, 2},   {0, 0, 10},  {15, 0, 255}, {-1, 0, 255}, {0, -1, 255}, {0, 17, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::plRunningReceiveTechnique(c.V, c.R), c.code) << "V " << c.V << " R " << c.R;
}

}  // namespace
