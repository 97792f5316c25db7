// The goalkeeper's think step, situation and target steps, guarding arc,
// covering position and ready action on hand-made situations.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/player/keeper/gamePlayerKeeperHandsAsks.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class Keeper : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        game::gameMatch()->ballHolderId = 0xFF;
        game::gameMatch()->ballControllerId = 0xFF;
        k = m.player(1);
        ASSERT_NE(k, nullptr);
        ASSERT_EQ(k->st.role, 0);
        for (auto& a : abilities)
            a = 60;
        k->abilities = abilities;
        // Slot 1 defends the goal at x = -13465 * attackDir.
        k->st.attackDir = 1;
        k->st.baseFacing = 0;
        m.at(1, -12800.0f, 0.0f);
    }
    float* aiPoint() { return m.match.manager->actors.ballResultPoint; }
    gametest::SpreadMatch m;
    game::Player* k = nullptr;
    std::uint8_t abilities[48] = {};
};

// The arc radius: 30 % of the ball distance (at most 4608), scaled down as
// the watched angle turns off the attack angle, and clamped to 1056..1536
// unless ability 27 gives 60 % or more.
TEST_F(Keeper, ArcRadiusByDistanceWatchAngleAndAbility)
{
    struct Case {
        std::uint8_t r27;
        std::int32_t ballDist;
        std::uint16_t watch;
        std::int32_t radius;
    } cases[] = {
        {67, 10000, 0, 1536},       // clamped above
        {68, 10000, 0, 3000},       // no upper clamp from 60 %
        {68, 20000, 0, 4608},       // 30 % capped at 4608
        {68, 10000, 0x2000, 1500},  // 32/256 turn off: half of 3000
        {68, 10000, 0x4000, 1056},  // 64/256 off: nothing left, floor 1056
        {20, 1000, 0, 1056},        // 300 raised to the floor
        {67, 4000, 0, 1200},        // within the clamp
    };
    for (const Case& c : cases) {
        abilities[27] = c.r27;
        k->st.ballDist = c.ballDist;
        k->keeper.watchAngle = c.watch;
        EXPECT_EQ(k->keeperArcRadius(), c.radius) << int(c.r27) << " " << c.ballDist << " " << c.watch;
    }
}

// The post test: the keeper and his target on different sides of
// |z| = 951, with the crossing within 40 of the goal line or behind it.
TEST_F(Keeper, PathHitsPostAndGoalFrameClamp)
{
    struct Case {
        float kx, kz, px, pz;
        std::int32_t hits;
    } cases[] = {
        {-13440.0f, 1500.0f, -13460.0f, 200.0f, 1},   // crossing at 13448
        {-13400.0f, 1500.0f, -13440.0f, 200.0f, 0},   // crossing at 13417
        {-12000.0f, 1500.0f, -12000.0f, 200.0f, 0},   // well in front of the goal
        {-13460.0f, 500.0f, -13460.0f, 300.0f, 0},    // both inside the posts
        {-13450.0f, -200.0f, -13440.0f, -2000.0f, 1}, // from inside out past the post
    };
    for (const Case& c : cases) {
        m.at(1, c.kx, c.kz);
        aiPoint()[0] = c.px;
        aiPoint()[2] = c.pz;
        EXPECT_EQ(k->keeperPathHitsPost(), c.hits) << c.kx << " " << c.kz << " " << c.pz;
    }
    // Behind his line outside the post, a target inside it: the detour
    // point in front of the post.
    m.at(1, -13600.0f, 1500.0f);
    aiPoint()[0] = -13200.0f;
    aiPoint()[2] = 200.0f;
    k->keeperClampToGoalFrame();
    EXPECT_FLOAT_EQ(aiPoint()[0], -13337.0f);
    EXPECT_FLOAT_EQ(aiPoint()[2], 1111.0f);
    // Far targets stop at +-13273; behind his line z stays within the goal.
    m.at(1, -13500.0f, 0.0f);
    aiPoint()[0] = -13460.0f;
    aiPoint()[2] = 900.0f;
    k->keeperClampToGoalFrame();
    EXPECT_FLOAT_EQ(aiPoint()[0], -13273.0f);
    EXPECT_FLOAT_EQ(aiPoint()[2], 683.0f);
    m.at(1, -12000.0f, 0.0f);
    aiPoint()[0] = 13400.0f;
    aiPoint()[2] = 900.0f;
    k->keeperClampToGoalFrame();
    EXPECT_FLOAT_EQ(aiPoint()[0], 13273.0f);
    EXPECT_FLOAT_EQ(aiPoint()[2], 900.0f);
}

// Actions whose first-switch row ends the think step get no upkeep: the
// per-frame fields keep what they held.
TEST_F(Keeper, ThinkEndsAtOnceInActionsWithoutUpkeep)
{
    for (std::uint8_t action : {13, 16, 18, 24, 128, 136, 140, 144, 173}) {
        k->st.action = action;
        k->keeper.countdown = 5;
        k->keeper.situationMode = 99;
        k->keeper.ballOnTarget = 7;
        k->keeperThink();
        EXPECT_EQ(k->st.action, action);
        EXPECT_EQ(k->keeper.countdown, 5) << int(action);
        EXPECT_EQ(k->keeper.situationMode, 99) << int(action);
        EXPECT_EQ(k->keeper.ballOnTarget, 7) << int(action);
    }
}

// In the guard state the upkeep runs: the countdown counts down, but a value
// of frames(16) or more is cleared instead.
TEST_F(Keeper, GuardUpkeepCountdown)
{
    m.ballAt(0.0f, 0.0f);
    k->st.ballDist = 12800;
    struct Case {
        std::int32_t before, after;
    } cases[] = {{5, 4}, {1, 0}, {0, 0}, {16, 0}, {40, 0}};
    for (const Case& c : cases) {
        k->setAction(130, 0);
        k->keeper.countdown = c.before;
        k->keeperThink();
        EXPECT_EQ(k->keeper.countdown, c.after) << c.before;
    }
}

// From action 69 with the ball loose a while, the keeper goes through 128
// to 130 in the same frame, standing on the ground with his home point at
// his feet.
TEST_F(Keeper, GiveWayEndsInTheGuardState)
{
    m.ballAt(0.0f, 0.0f);
    m.ball()->touchKind = 11;
    m.at(1, -12000.0f, 300.0f);
    k->st.ballDist = 12000;
    k->setAction(69, 0);
    k->st.kickClock = 20.0f;
    k->st.pos[1] = -40.0f;
    k->st.vel[1] = 3.0f;
    k->keeperThink();
    EXPECT_EQ(k->st.action, 130);
    EXPECT_EQ(k->st.pos[1], 0.0f);
    EXPECT_EQ(k->st.vel[1], 0.0f);
    EXPECT_EQ(k->st.waitX, -12000);
    EXPECT_EQ(k->st.waitZ, 300);
    // Too soon after the kick: he stays in 69.
    k->setAction(69, 0);
    k->st.kickClock = 3.0f;
    k->keeperThink();
    EXPECT_EQ(k->st.action, 69);
}

// With the ball 12 m away or more the chain only switches 130 to 157 on the
// rush command and answers 1 for it.
TEST_F(Keeper, ChainFarFromTheBallOnlySwitchesToTheRush)
{
    m.ballAt(0.0f, 0.0f);
    // The other side's keeper: no cursor holds him.
    k = m.player(12);
    k->abilities = abilities;
    ASSERT_FALSE(gameIsCursorPlayer(k));
    k->st.ballDist = 3072;
    k->setAction(130, 0);
    k->st.stickInput = 0;
    EXPECT_EQ(k->chooseKeeperAction(), 0);
    EXPECT_EQ(k->st.action, 130);
    k->st.stickInput = 0x10000;
    EXPECT_EQ(k->chooseKeeperAction(), 1);
    EXPECT_EQ(k->st.action, 157);
    // Any other bit with the command is not the plain rush command.
    k->setAction(130, 0);
    k->st.stickInput = 0x10010;
    EXPECT_EQ(k->chooseKeeperAction(), 0);
    EXPECT_EQ(k->st.action, 130);
}

// The end of a rush: far from the ball it ends; while the hold countdown
// runs it does not, and the AI ball point becomes his home point.
TEST_F(Keeper, RushOver)
{
    m.ballAt(0.0f, 0.0f);
    k->setAction(157, 0);
    k->st.stickInput = 0;
    k->st.ballDist = 3100;
    EXPECT_EQ(k->keeperRushOver(), 1);
    k->st.ballDist = 2000;
    k->keeper.holdFrames = 10;
    k->st.waitX = -12000;
    k->st.waitZ = 256;
    aiPoint()[0] = 5.0f;
    aiPoint()[2] = 5.0f;
    EXPECT_EQ(k->keeperRushOver(), 0);
    EXPECT_FLOAT_EQ(aiPoint()[0], -12000.0f);
    EXPECT_FLOAT_EQ(aiPoint()[2], 256.0f);
    // Within 0.75 m of the point once the hold has run out: over.
    k->keeper.holdFrames = 0;
    aiPoint()[0] = k->st.pos[0] + 100.0f;
    aiPoint()[2] = k->st.pos[2];
    EXPECT_EQ(k->keeperRushOver(), 1);
}

// The situation step's first rules: a dead ball (mode 25, or 7 at a free
// kick with a kick alert) and the ball in the keeper's hands (mode 9).
TEST_F(Keeper, SituationDeadBallAndBallInHand)
{
    game::Manager* mg = m.match.manager;
    game::MatchState* s = game::gameMatch();
    gameSetPhase(mg, 1);  // play stopped
    s->restartKind = 1;
    k->st.kickPower = 1;
    k->keeperSituation();
    EXPECT_EQ(k->keeper.situationMode, 7);
    k->st.kickPower = 0;
    k->keeperSituation();
    EXPECT_EQ(k->keeper.situationMode, 25);
    s->restartKind = 2;
    k->st.kickPower = 1;
    k->keeperSituation();
    EXPECT_EQ(k->keeper.situationMode, 25);
    gameSetPhase(mg, 0);
    s->ballControllerId = k->st.playerId;
    k->keeperSituation();
    EXPECT_EQ(k->keeper.situationMode, 9);
}

// Target step: mode 26 leaves target and stick alone; mode 25 clears the
// stick only; mode 7 walks home, a far home point pulled to 384 from him.
TEST_F(Keeper, TargetStepDeadBallAndWalkHome)
{
    k->st.targetX = 111.0f;
    k->st.targetZ = 222.0f;
    k->st.stickInput = 0x10000;
    k->keeper.situationMode = 26;
    k->keeperSetTarget();
    EXPECT_EQ(k->st.stickInput, 0x10000u);
    EXPECT_FLOAT_EQ(k->st.targetX, 111.0f);
    k->keeper.situationMode = 25;
    k->keeperSetTarget();
    EXPECT_EQ(k->st.stickInput, 0u);
    EXPECT_FLOAT_EQ(k->st.targetX, 111.0f);
    EXPECT_FLOAT_EQ(k->st.targetZ, 222.0f);
    // Home 10 m in front of him along x.
    m.at(1, -12800.0f, 0.0f);
    k->st.waitX = -12800 + 2560;
    k->st.waitZ = 0;
    k->keeper.situationMode = 7;
    k->keeperSetTarget();
    EXPECT_NEAR(k->st.targetX, -12800.0f + 384.0f, 1.0f);
    EXPECT_NEAR(k->st.targetZ, 0.0f, 1.0f);
    EXPECT_NEAR(k->st.waitX, -12800 + 384, 1);
    // Home near: the target is the home point itself.
    k->st.waitX = -12700;
    k->st.waitZ = 50;
    k->keeperSetTarget();
    EXPECT_FLOAT_EQ(k->st.targetX, -12700.0f);
    EXPECT_FLOAT_EQ(k->st.targetZ, 50.0f);
}

// Covering with his own team on the ball far away: 2048 out from the goal
// point toward the ball, moved upfield by a twelfth of the width.
TEST_F(Keeper, CoverModeSixFarOutWhileHisTeamHasTheBall)
{
    game::MatchState* s = game::gameMatch();
    game::Player* mate = m.at(6, 2000.0f, 0.0f);
    s->ballControllerId = mate->st.playerId;
    s->gameToucherLog[0] = mate->st.slot;
    m.ballAt(2000.0f, 0.0f);
    m.at(1, -12800.0f, 0.0f);
    k->st.ballDist = 14800;
    k->st.ownGoalDistSq = 665 * 665;
    // Nobody in particular to cover: the keeper is his own reference.
    k->keeperCoverPosition(k);
    EXPECT_EQ(k->keeper.situationMode, 6);
    EXPECT_NEAR(aiPoint()[0], -13337.0f + 2048.0f, 2.0f);
    EXPECT_NEAR(aiPoint()[2], 0.0f, 2.0f);
    EXPECT_EQ(k->keeper.moveMode, 4);
    EXPECT_EQ(k->markedSlot, 1);
    // A ball out wide: the point moves forward by |z| / 12.
    m.ballAt(-11289.0f, 6000.0f);
    k->keeperCoverPosition(k);
    ASSERT_EQ(k->keeper.situationMode, 6);
    const float z = aiPoint()[2];
    const std::uint16_t a = plAngleBetween(-13337.0f, 0.0f, -11289.0f, 6000.0f);
    const float x0 = -13337.0f + static_cast<float>(gameAngleX(a, 2048));
    EXPECT_NEAR(aiPoint()[0], x0 + static_cast<float>(std::abs(static_cast<int>(z) / 12)), 1.0f);
}

// The ball heading into the goal is on target; one heading wide or away is
// not.
TEST_F(Keeper, BallOnTarget)
{
    game::Ball* b = m.ball();
    struct Case {
        float bx, bz;
        std::uint16_t dir;
        float pathZ;
        std::int32_t on;
    } cases[] = {
        {-9000.0f, 0.0f, 0x8000, 0.0f, 1},     // straight at the goal
        {-9000.0f, 0.0f, 0x0000, 0.0f, 0},     // away from it
        {-9000.0f, 4000.0f, 0x8000, 4000.0f, 0},  // parallel, far wide
        {-9000.0f, 0.0f, 0x8000, 2000.0f, 0},  // crosses the line wide of the post
    };
    for (const Case& c : cases) {
        m.ballAt(c.bx, c.bz);
        b->dir = c.dir;
        b->curl = 0;
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            b->pathX[i] = c.bx - 100.0f * static_cast<float>(i);
            b->pathY[i] = -100.0f;
            b->pathZ[i] = c.pathZ;
        }
        k->st.kickClock = 100.0f;
        EXPECT_EQ(k->isBallOnTarget(), c.on) << c.bz << " " << c.dir << " " << c.pathZ;
    }
}

// The ready action: a field player given it waits instead; the stored wait
// point never lies behind his own goal line.
TEST_F(Keeper, ReadyActionFieldPlayerAndWaitPointLimit)
{
    game::Player* f = m.player(5);
    f->setAction(130, 0);
    f->actKeeperReady();
    EXPECT_EQ(f->st.action, 7);
    m.ballAt(0.0f, 0.0f);
    k->setAction(130, 0);
    k->st.workByteA = 4;  // in place
    k->st.targetX = -13460.0f;
    k->st.targetZ = 100.0f;
    m.at(1, -13460.0f, 100.0f);
    k->actKeeperReady();
    EXPECT_EQ(k->st.waitX, -13385);
    EXPECT_EQ(k->st.waitZ, 100);
}

// The ready mode step from its start: 157 goes to the near step (3), 130 to
// the approach (1); the approach turns to standing in place (4) on arrival.
TEST_F(Keeper, ReadyModeStep)
{
    m.ballAt(0.0f, 0.0f);
    k->setAction(157, 0);
    k->st.workByteA = 0;
    k->st.targetX = k->st.pos[0] + 1000.0f;
    k->st.targetZ = k->st.pos[2];
    aiPoint()[0] = k->st.targetX;
    aiPoint()[2] = k->st.targetZ;
    k->keeperReadyDecide();
    EXPECT_EQ(k->st.workByteA, 3);
    k->setAction(130, 0);
    k->st.workByteA = 0;
    k->keeperReadyDecide();
    EXPECT_EQ(k->st.workByteA, 1);
    aiPoint()[0] = k->st.pos[0] + 20.0f;
    k->keeperReadyDecide();
    EXPECT_EQ(k->st.workByteA, 4);
    // Standing in place and the point moves away: back to the approach.
    aiPoint()[0] = k->st.pos[0] + 400.0f;
    k->keeperReadyDecide();
    EXPECT_EQ(k->st.workByteA, 1);
}

// The wait-point walk (144 and 145) holds a point close by; a point more
// than 2 m off that he does not keep goes back to the approach (1), which
// runs there. A near point stays with the walk.
TEST_F(Keeper, TheWaitPointWalkHandsAFarPointBackToTheApproach)
{
    struct Case {
        std::uint8_t mode;
        float off;  // the point's distance behind him
        std::uint8_t next;
    } cases[] = {
        {144, 2500.0f, 1},
        {145, 2500.0f, 1},
        {144, 400.0f, 144},
        {145, 400.0f, 144},
    };
    m.ballAt(0.0f, 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.off);
        m.at(1, -9000.0f, 0.0f);
        k->setAction(130, 0);
        k->st.workByteA = c.mode;
        k->st.speed = 0;
        k->st.facing = k->st.moveDir = 0;  // facing the ball, the point behind him
        aiPoint()[0] = k->st.pos[0] - c.off;
        aiPoint()[2] = 0.0f;
        k->keeperReadyDecide();
        EXPECT_EQ(k->st.workByteA, c.next);
    }
}

// The ready action guards along the line he watches toward the ball, not
// along the direction word a save or a clearance left behind. Here that
// word points at his own goal (0x8000) while he watches the ball ahead.
TEST_F(Keeper, ReadyActionGuardsAlongTheLineHeWatches)
{
    m.ballAt(-6000.0f, 0.0f);
    game::Ball* b = m.ball();
    // Standing in place (mode 4) with the ball at rest: the stance turns
    // him toward the watched line, 1024 a frame.
    k->setAction(130, 0);
    k->st.workByteA = 4;
    k->st.workWordA = 0x8000;
    k->keeper.watchAngle = 0x1000;
    k->st.facing = 0;
    k->st.targetX = k->st.pos[0];
    k->st.targetZ = k->st.pos[2];
    b->speed = 0;
    k->actKeeperReady();
    EXPECT_EQ(k->st.workByteA, 4);
    EXPECT_EQ(k->st.targetFacing, 0x1000);
    EXPECT_EQ(k->st.facing, 0x0400);
    // Approaching a point 800 straight ahead (mode 1): a plain run (kind 2)
    // when the ball runs along his watched line and the point lies on it; a
    // side-step (kind 4) facing the watched line when the point lies a
    // quarter turn off it.
    struct Case {
        std::uint16_t watch, ballDir;
        std::uint16_t kind;
    } cases[] = {
        {0x0000, 0x0000, 2},
        {0x4000, 0x4000, 4},
    };
    for (const Case& c : cases) {
        k->setAction(130, 0);
        k->st.workByteA = 1;
        k->keeper.readyFrame = 0;
        k->st.workWordA = 0x8000;
        k->keeper.watchAngle = c.watch;
        k->st.targetX = k->st.pos[0] + 800.0f;
        k->st.targetZ = k->st.pos[2];
        b->dir = c.ballDir;
        b->speed = 3000;
        k->actKeeperReady();
        EXPECT_EQ(k->st.workByteA, 1) << std::hex << c.watch;
        EXPECT_EQ(k->keeper.moveKind, c.kind) << std::hex << c.watch;
    }
}

// The approach step tells his own side's lead player to give way: at the
// start of an action (mode 0) only when the near-ball tests ask for it, on
// the frames after it (mode 1) whatever they say. The keeper stands 100
// from the ball, his lead 2000 away (beyond the 1280 of the near tests),
// and no opponent leads for the ball. The ready action's near step (mode 5)
// runs it against his own lead too.
TEST_F(Keeper, ApproachStepTellsHisLeadToGiveWay)
{
    game::Manager* mg = m.match.manager;
    for (auto& c : mg->cursors->cursor)
        c.held = 255;
    mg->cursors->ballPlayerPair(0)[0] = 5;
    mg->cursors->ballPlayerPair(0)[1] = 255;
    mg->cursors->ballPlayerPair(1)[0] = 255;
    mg->cursors->ballPlayerPair(1)[1] = 255;
    game::Player* lead = m.player(5);
    ASSERT_NE(lead, nullptr);
    struct Case {
        const char* what;
        bool ready;  // through the ready action's mode 5, else the step itself
        std::int32_t mode;
        bool ordered;
    } cases[] = {
        {"start of an action", false, 0, false},
        {"frames after the start", false, 1, true},
        {"the ready action's near step", true, 1, true},
    };
    for (const Case& c : cases) {
        m.ballAt(-12700.0f, 0.0f);
        m.ball()->dir = 0;
        m.at(1, -12800.0f, 0.0f);
        m.at(5, -10800.0f, 0.0f);
        k->setAction(130, 0);
        k->st.workByteA = 5;
        k->st.targetX = k->st.pos[0];
        k->st.targetZ = k->st.pos[2];
        k->st.kickClock = 100.0f;  // long after the last kick
        k->st.ballAngle = 0;
        k->st.ballDist = 100;
        k->st.ballDistSq = 10000;
        k->st.distSqTo[5] = 2000.0f * 2000.0f;
        lead->setAction(7, 0);
        lead->st.ballDist = 1900;
        lead->st.ballDistSq = 1900 * 1900;
        lead->st.ballAngle = 0x8000;
        lead->st.moveDir = 0;
        if (c.ready)
            k->actKeeperReady();
        else
            k->keeperApproachStep(lead, c.mode);
        EXPECT_EQ(lead->st.action, c.ordered ? 24 : 7) << c.what;
        if (c.ordered) {
            EXPECT_EQ(lead->st.subState, 7) << c.what;
            EXPECT_EQ(lead->st.waitTimer, 60) << c.what << ": one second";
        }
        EXPECT_EQ(k->st.action, 130) << c.what;
    }
}

// The run toward his ball target asks the keeper's positioning step with
// his situation mode cleared: a mode that would leave the old target (26)
// does not hold, he takes his guarding point. Here a team-mate has the ball
// at his feet 50 from it and the keeper stands 100 from it, so the guarding
// point is one frame of his run ahead: (-12800 + 10, 0 - 5). The point he
// runs to is that one, not the one the AI ball point held before.
TEST_F(Keeper, RunToBallTargetTakesTheGuardingPointOfModeZero)
{
    game::Manager* mg = m.match.manager;
    game::MatchState* s = game::gameMatch();
    m.ballAt(-12700.0f, 0.0f);
    game::Player* mate = m.at(5, -12650.0f, 0.0f);
    m.at(1, -12800.0f, 0.0f);
    s->ballControllerId = mate->st.playerId;
    s->gameToucherLog[0] = mate->st.slot;
    mate->st.ballDist = 50;
    k->st.ballDist = 100;
    k->st.vel[0] = 10.0f;
    k->st.vel[1] = 0.0f;
    k->st.vel[2] = -5.0f;
    k->setAction(130, 5);
    k->st.stickInput = 0;  // no rush command: his decision step runs
    k->keeper.situationMode = 26;
    k->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
    mg->actors.ballResultPoint[0] = -7000.0f;
    mg->actors.ballResultPoint[2] = 1000.0f;
    EXPECT_EQ(k->runToBallTarget(), 1);
    EXPECT_EQ(k->keeper.situationMode, 0);
    EXPECT_EQ(k->st.action, 130);
    EXPECT_EQ(k->st.waitX, -12790);
    EXPECT_EQ(k->st.waitZ, -5);
    EXPECT_FLOAT_EQ(k->st.targetX, -12790.0f);
    EXPECT_FLOAT_EQ(k->st.targetZ, -5.0f);
    EXPECT_EQ(k->st.workWordB, 4) << "11 units off: the near run mode";
}

// The ready action's ball step (movement kind 0) runs him toward the AI
// ball point, whatever direction the ready action hands in; the default
// kind (2) runs along the direction handed in. He runs straight on (facing
// and movement 0, motion 20) and is handed that same direction, while the
// AI ball point lies 3000 a quarter turn to his left (angle 0x4000, -z):
// the ball step starts a turn toward the point (its aim within 4/256 turn
// of 0x4000), the default kind runs on with no turn.
TEST_F(Keeper, ReadyBallStepRunsTowardTheBallPoint)
{
    game::Manager* mg = m.match.manager;
    m.ballAt(0.0f, 0.0f);
    for (const std::uint16_t kind : {std::uint16_t{0}, std::uint16_t{2}}) {
        m.at(1, -12800.0f, 0.0f);
        k->setAction(130, 0);
        k->st.controlKind = 2;
        k->st.facing = k->st.moveDir = 0;
        k->st.speed = 5000;
        k->st.targetFacing = 0x1234;
        k->anime->startMotionAt(20, 0.0f, false, 0.0f, 0);
        k->keeper.moveKind = kind;
        mg->actors.ballResultPoint[0] = -12800.0f;
        mg->actors.ballResultPoint[2] = -3000.0f;
        k->keeperMoveStep(5000, 0, 0, 3000);
        if (kind == 0)
            EXPECT_LE(plAngleDiff8(k->st.targetFacing, 0x4000), 4) << std::hex << k->st.targetFacing;
        else
            EXPECT_EQ(k->st.targetFacing, 0x1234) << "no turn";
    }
}

// The height the handling right compares a team-mate's body with: the
// ball's y at the contact recorded this frame, else at the newest
// committed contact; the ground when neither entry is a contact (a pass or
// a dribbling touch keeps no ball height).
TEST_F(Keeper, DecisionStoredHeightIsTheContactsBallHeight)
{
    gameAiDecision* d = gameAiDecisionRecord();
    ASSERT_NE(d, nullptr);
    auto fill = [](gameAiDecisionEntry& e, std::int32_t kind, float y) {
        e.clear();
        e.setKind(kind);
        e.setPf(aidec::kContactBall, 100.0f);  // x
        e.setPf(aidec::kContactBall + 4, y);
        e.setPf(aidec::kContactBall + 8, 200.0f);  // z
    };
    struct Case {
        const char* what;
        std::int32_t currentKind;
        float currentY;
        std::int32_t newestKind;
        float newestY;
        float height;
    } cases[] = {
        {"a chest contact this frame", aidec::kContact, -300.0f, aidec::kContact, -120.0f, -300.0f},
        {"nothing this frame, a contact before", 0, 0.0f, aidec::kContact, -120.0f, -120.0f},
        {"a pass this frame, a contact before", aidec::kPass, -500.0f, aidec::kContact, -60.0f, -60.0f},
        {"a dribbling touch before", 0, 0.0f, aidec::kOnBall, -500.0f, 0.0f},
        {"an empty record", 0, 0.0f, 0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        fill(d->current, c.currentKind, c.currentY);
        fill(d->history[0], c.newestKind, c.newestY);
        EXPECT_EQ(gameAiDecisionStoredHeight(), c.height) << c.what;
    }
    d->clearAll();
}

// A keeper waiting at his point (163) keeps it while play is stopped and
// in the special mode; when play goes on outside that mode he is back in
// the guard action (130) and follows the ball point again.
TEST_F(Keeper, WaitingKeeperReturnsToGuardWhenPlayGoesOn)
{
    struct Case {
        std::uint8_t phase, special;
        std::uint8_t action;
        bool pointIsWait;
    };
    const Case cases[] = {
        {0, 0, 130, false},  // play on: back to guarding
        {1, 0, 163, true},   // stopped: waits at his point
        {0, 1, 163, true},   // special mode: waits even in play
    };
    game::MatchState* ms = game::gameMatch();
    for (const Case& c : cases) {
        m.ballAt(0.0f, 0.0f);
        k->setAction(163, 0);
        k->st.waitX = -12000;
        k->st.waitZ = 300;
        aiPoint()[0] = -11000.0f;
        aiPoint()[2] = 0.0f;
        m.match.manager->phase = c.phase;
        ms->specialMode = c.special;
        k->keeperReadyDecide();
        EXPECT_EQ(k->st.action, c.action) << int(c.phase) << "/" << int(c.special);
        EXPECT_EQ(aiPoint()[0], c.pointIsWait ? -12000.0f : -11000.0f) << int(c.phase) << "/" << int(c.special);
    }
    m.match.manager->phase = 0;
    ms->specialMode = 0;
}

// The right to take the ball into the hands follows the newest touches: a
// team-mate's kick (kind 1 or 2) is never his to catch, an opponent's touch
// is; a keeper who handled it himself or kept it through all the records
// has lost it; without a newest toucher nobody may.
TEST_F(Keeper, MayHandleBallByTheTouchRecords)
{
    m.ballAt(-12000.0f, 0.0f);
    game::Ball* b = m.ball();
    struct Case {
        const char* what;
        std::uint8_t touchers[3];
        std::uint8_t kinds[3];
        bool may;
    };
    const Case cases[] = {
        {"team-mate's pass", {5, 15, 255}, {1, 0, 0}, false},
        {"team-mate's shot back", {5, 255, 255}, {2, 0, 0}, false},
        {"team-mate's header", {5, 15, 255}, {3, 0, 0}, false},
        {"opponent's shot", {15, 5, 255}, {1, 1, 0}, true},
        {"his own touch after a team-mate's pass", {1, 5, 255}, {0, 1, 0}, false},
        {"his own touch after an opponent's", {1, 15, 255}, {0, 1, 0}, true},
        {"he handled it himself", {1, 15, 255}, {16, 1, 0}, false},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 10; ++i) {
            b->toucherLog[i] = i < 3 ? c.touchers[i] : 255;
            b->touchKindLog[i] = i < 3 ? c.kinds[i] : 0;
        }
        b->touchKind = 0;
        game::gameMatch()->gameToucherLog[0] = c.touchers[0];
        EXPECT_EQ(k->mayHandleBall(0), c.may) << c.what;
    }
    // All ten records his: the ball is his at the feet, not in the hands.
    for (int i = 0; i < 10; ++i)
        b->toucherLog[i] = 1;
    EXPECT_FALSE(k->mayHandleBall(0));
    // Nobody touched it yet.
    game::gameMatch()->gameToucherLog[0] = 255;
    b->toucherLog[0] = 15;
    EXPECT_FALSE(k->mayHandleBall(0));
}

// A team-mate's first touch that runs loose (touch state 11) is no kick to
// the keeper: while the touch state stays 11 the ball is his to handle, even
// lying still, though the team-mate touched it last. The same touch kept
// under control (state 5) leaves the ball the team-mate's.
TEST_F(Keeper, MayHandleABallThatRanLooseOffATeamMate)
{
    m.ballAt(-12000.0f, 0.0f);
    game::Ball* b = m.ball();
    for (int i = 0; i < 10; ++i) {
        b->toucherLog[i] = i < 2 ? 5 : 255;
        b->touchKindLog[i] = 0;
        b->kindHistory[i] = 255;
    }
    game::gameMatch()->gameToucherLog[0] = 5;
    b->touchKind = 11;
    EXPECT_TRUE(k->mayHandleBall(1)) << "loose off his touch";
    b->touchKind = 5;
    EXPECT_FALSE(k->mayHandleBall(1)) << "kept under his control";
}

// With the area check the keeper, the ball and its point a few steps ahead
// must all lie in his own penalty area.
TEST_F(Keeper, MayHandleBallOnlyInHisArea)
{
    game::Ball* b = m.ball();
    for (int i = 0; i < 10; ++i) {
        b->toucherLog[i] = i == 0 ? 15 : 255;
        b->touchKindLog[i] = 1;
    }
    game::gameMatch()->gameToucherLog[0] = 15;
    m.ballAt(-12000.0f, 0.0f);
    EXPECT_TRUE(k->mayHandleBall(1));
    EXPECT_TRUE(k->mayHandleBall(0));
    m.ballAt(-12000.0f, 5300.0f);
    EXPECT_FALSE(k->mayHandleBall(1)) << "wide of the area";
    EXPECT_TRUE(k->mayHandleBall(0));
    m.ballAt(-12000.0f, 0.0f);
    for (int i = 0; i < game::kBallPathFrames; ++i)
        b->pathX[i] = -9000.0f;
    EXPECT_FALSE(k->mayHandleBall(1)) << "the ball leaves the area";
    m.ballAt(-12000.0f, 0.0f);
    m.at(1, -9000.0f, 0.0f);
    EXPECT_FALSE(k->mayHandleBall(1)) << "the keeper stands outside";
}

// The rush at the opposing ball player: none while the ball flies off a
// release, none at a far point he is not facing; a close point starts the
// straight rush (action 157, mode 96, at least 1024) and keeps the wait
// point at the keeper.
TEST_F(Keeper, RushOut)
{
    m.ballAt(-12000.0f, 0.0f);
    game::Player* o = m.player(15);
    ASSERT_NE(o, nullptr);
    m.at(15, -12700.0f, 0.0f);
    const std::uint16_t atKeeper = o->angleToPoint(k->st.pos[0], k->st.pos[2]);
    o->st.moveDir = atKeeper;
    o->st.speed = 3000;
    k->st.facing = k->angleToPoint(o->st.pos[0], o->st.pos[2]);
    k->setAction(130, 0);
    const std::uint16_t u = k->st.facing;
    m.ball()->state = 4;
    EXPECT_EQ(k->keeperRushOut(o, u, 100), 0);
    m.ball()->state = 0;
    EXPECT_EQ(k->keeperRushOut(nullptr, u, 100), 0);
    k->st.facing = static_cast<std::uint16_t>(u + 0x8000);
    EXPECT_EQ(k->keeperRushOut(o, u, 2000), 0) << "far and facing away";
    k->st.facing = u;
    EXPECT_EQ(k->keeperRushOut(o, u, 2000), 0) << "far: not drawn out";
    k->st.speed = 0;
    ASSERT_EQ(k->keeperRushOut(o, u, 100), 1);
    EXPECT_EQ(k->st.action, 157);
    EXPECT_EQ(k->st.workByteA, 96);
    EXPECT_GE(k->st.speed, 1024);
    EXPECT_EQ(k->st.topSpeed, k->st.speed);
    EXPECT_EQ(k->st.waitX, static_cast<std::int16_t>(k->st.pos[0]));
}

// The rush's set stance is played once: when it ends the keeper stands in
// motion 423, still in 157 but out of the rush modes, so that the end of
// the rush can hand him back to his guard.
TEST_F(Keeper, RushStanceEndsAndHandsBack)
{
    m.ballAt(-12000.0f, 0.0f);
    game::Player* o = m.player(15);
    ASSERT_NE(o, nullptr);
    m.at(15, -12700.0f, 0.0f);
    o->st.moveDir = o->angleToPoint(k->st.pos[0], k->st.pos[2]);
    o->st.speed = 3000;
    k->st.facing = k->angleToPoint(o->st.pos[0], o->st.pos[2]);
    k->setAction(130, 0);
    ASSERT_EQ(k->keeperRushOut(o, k->st.facing, 100), 1);
    ASSERT_EQ(plMotionId(k->anime), 1150);
    const std::int32_t n = plMotionLength(k->anime);
    ASSERT_GT(n, 0);
    // Nobody comes at him any more.
    o->st.speed = 0;
    int frames = 0;
    while (frames < 4 * n && plMotionId(k->anime) == 1150) {
        k->anime->syncAndStep();
        k->actKeeperReady();
        ++frames;
    }
    EXPECT_EQ(plMotionId(k->anime), 423) << "the stance ended after " << frames << " updates";
    EXPECT_LE(frames, n + 2);
    EXPECT_EQ(k->st.action, 157);
    EXPECT_FALSE(k->st.workByteA >= 96 && k->st.workByteA <= 98) << "out of the rush modes";
    // With no run to meet, the next ready step starts no new rush.
    k->anime->syncAndStep();
    k->actKeeperReady();
    EXPECT_NE(plMotionId(k->anime), 1150);
}

// Whether the ball player's own run draws the keeper out (a keeper settled on
// his spot, w = 100): he must be on the move and come at him, the straighter
// the faster; a man standing still, however near, or one running off does
// not.
TEST_F(Keeper, RushOutNeedsTheBallPlayerComing)
{
    m.ballAt(-12000.0f, 0.0f);
    game::Player* o = m.player(15);
    ASSERT_NE(o, nullptr);
    m.at(15, -12700.0f, 0.0f);
    const std::uint16_t atKeeper = o->angleToPoint(k->st.pos[0], k->st.pos[2]);
    k->st.facing = k->angleToPoint(o->st.pos[0], o->st.pos[2]);
    const std::uint16_t u = k->st.facing;
    struct Case {
        std::int32_t speed;
        std::int32_t off;  // his run's angle off the line at the keeper, in 256ths
        bool rush;
    } cases[] = {
        {0, 0, false},      // standing still
        {1152, 0, false},   // barely moving
        {1153, 0, true},    // walking at him
        {2047, 110, true},  // slow: a wide line still counts
        {2047, 113, false},
        {2048, 94, true},   // faster: he must come straighter
        {2048, 98, false},
        {7167, 0, true},
        {7168, 0, false},   // beyond any run the keeper reads
        {4000, 128, false}, // running away
    };
    for (const Case& c : cases) {
        k->setAction(130, 0);
        k->st.speed = 0;
        o->st.speed = c.speed;
        o->st.moveDir = static_cast<std::uint16_t>(atKeeper + c.off * 256);
        EXPECT_EQ(k->keeperRushOut(o, u, 100), c.rush ? 1 : 0) << c.speed << " " << c.off;
        EXPECT_EQ(k->st.action, c.rush ? 157 : 130) << c.speed << " " << c.off;
    }
}

}  // namespace

namespace {

// The box save's near-post test: a path point close to him, wide of the post
// on his side behind the line or on the post itself, stops the save; a point
// far away, in front of the goal or on the far side does not.
TEST_F(Keeper, BallNearPostCheck)
{
    m.at(1, -12800.0f, 600.0f);
    struct Case {
        float x, z;
        bool near;
        const char* what;
    } cases[] = {
        {-13600.0f, 1200.0f, true, "behind the line beyond the near post"},
        {-13465.0f, 939.0f, true, "on the post"},
        {-12000.0f, 600.0f, false, "in front of the goal"},
        {-13600.0f, -1200.0f, false, "beyond the far post"},
        {-13600.0f, 3000.0f, false, "too far from him"},
    };
    game::Ball* b = m.ball();
    for (const Case& c : cases) {
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            b->pathX[i] = c.x;
            b->pathZ[i] = c.z;
        }
        EXPECT_EQ(k->ballNearPostCheck(18), c.near) << c.what;
    }
}

// In open play a foul names the keeper only while its whistle is due; at a
// set piece (phase 3) the foul on record does.
TEST_F(Keeper, RefereeJudgementNamesHim)
{
    game::Manager* mg = m.match.manager;
    ASSERT_NE(mg->referees, nullptr);
    auto& rec = mg->referees->foulRecord;
    const std::uint8_t id = k->st.playerId;
    struct Case {
        std::uint8_t phase, offender, victim;
        std::uint16_t countdown;
        bool names;
        const char* what;
    } cases[] = {
        {0, id, 0xFF, 0, false, "no whistle due"},
        {0, id, 0xFF, 5, true, "his foul, whistle due"},
        {0, 0xFF, id, 5, true, "fouled, whistle due"},
        {0, 0xFF, 0xFF, 5, false, "someone else's foul"},
        {3, id, 0xFF, 0, true, "set piece: the foul on record"},
    };
    for (const Case& c : cases) {
        mg->phase = c.phase;
        rec.bytes[game::refrec::kOffenderId] = c.offender;
        rec.bytes[game::refrec::kVictimId] = c.victim;
        game::refrec::set16(rec, game::refrec::kWhistleCountdown, c.countdown);
        EXPECT_EQ(gameRefereeJudgementNames(k), c.names) << c.what;
    }
    mg->phase = 0;
    EXPECT_FALSE(gameRefereeJudgementNames(nullptr));
}

}  // namespace
