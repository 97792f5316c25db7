// The keeper's plans on hand-made balls: his reaction frames, the catch
// kind and the running-catch check, the limits of a covering run, the
// high-ball reactions (under the bar, over his head) and
// the first gates of the save choice.
// With stature 60 his scale is 208/180: H(476) = -550, H(592) = -684,
// H(720) = -832.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/game/player/keeper/gamePlayerKeeperPlan.h"
#include "prg/game/player/keeper/gamePlayerKeeperPlanMath.h"
#include "prg/game/player/plHelpers.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class KeeperPlans : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        ASSERT_EQ(gameScaleFrames(12), 12u);
        game::gameMatch()->ballHolderId = 0xFF;
        game::gameMatch()->ballControllerId = 0xFF;
        game::gameMatch()->gameToucherLog[0] = 0;
        k = m.player(1);
        ASSERT_NE(k, nullptr);
        for (auto& a : abilities)
            a = 60;
        k->abilities = abilities;
        k->abilities2 = abilities;
        // Slot 1 defends the goal at x = -13465.
        k->st.attackDir = 1;
        k->st.baseFacing = 0;
        k->st.facing = 0;
        k->st.moveDir = 0;
        k->st.speed = 0;
        k->st.frameFlags = 0;
        k->st.waitTimer = 0;
        k->keeper.watchAngle = 0;
        k->keeper.ballOnTarget = 0;
        k->st.kickClock = 0.0f;
        m.at(1, -12800.0f, 0.0f);
        b = m.ball();
        b->touchKind = 0;
    }
    // A path from (x0, z0) moving dx a step in x at height y.
    void path(float x0, float z0, float dx, float y, std::int32_t speed, std::uint16_t dir)
    {
        m.ballAt(x0, z0);
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            b->pathX[i] = x0 + dx * static_cast<float>(i);
            b->pathY[i] = y;
            b->pathZ[i] = z0;
            b->pathSpeed[i] = speed;
            b->pathVspeed[i] = 0;
        }
        b->speed = speed;
        b->dir = dir;
    }
    gametest::SpreadMatch m;
    game::Player* k = nullptr;
    game::Ball* b = nullptr;
    std::uint8_t abilities[48] = {};
};

// Reaction frames by the reflex rating (ability 27 above 20, scaled to
// 0..100), and the extra frames of a ball just knocked loose.
TEST_F(KeeperPlans, ReactionFrames)
{
    struct Case {
        std::uint8_t reflex;  // ability 27
        std::uint16_t touch;
        std::int32_t speed;
        std::int32_t frames;
    } cases[] = {
        {20, 0, 0, 5},       // rating 0
        {60, 0, 0, 5},       // 50
        {61, 0, 0, 2},       // 51
        {84, 0, 0, 2},       // 80
        {85, 0, 0, 1},       // 81
        {92, 0, 0, 1},       // 90
        {93, 0, 0, -1},      // 91
        {96, 0, 0, -1},      // 95
        {97, 0, 0, -2},      // 96
        {60, 11, 10240, 10},  // loose: + 10240 / 2048
        {97, 11, 4095, -1},   // loose, + 1
        {60, 5, 10240, 5},    // not loose
    };
    for (const Case& c : cases) {
        abilities[27] = c.reflex;
        b->touchKind = c.touch;
        b->speed = c.speed;
        EXPECT_EQ(gameBallStateClass(k), c.frames) << int(c.reflex) << " " << c.touch;
    }
    EXPECT_EQ(gameBallStateClass(nullptr), 0);
}

// The catch kind's first answers, before any motion is probed: a penalty
// is only parried, a keeper with the ball gets plan C, and a keeper who
// plans to face away from play or meets a slow ball alone gets plan C too.
TEST_F(KeeperPlans, CatchKindBeforeTheProbes)
{
    path(-12000.0f, 0.0f, -100.0f, -100.0f, 9000, 0x8000);
    const std::uint8_t id = k->st.playerId;
    struct Case {
        const char* what;
        std::uint16_t touch;
        bool holds;
        std::uint16_t planned;
        std::int32_t pathSpeed;
        std::int32_t kind;
    } cases[] = {
        {"penalty", 9, false, 0, 9000, 3},
        {"penalty, even with the ball", 9, true, 0, 9000, 3},
        {"holds the ball", 0, true, 0, 9000, 0},
        {"plans to face his goal", 0, false, 0x8000, 9000, 0},
        {"slow ball, nobody near", 0, false, 0, 4000, 0},
    };
    for (const Case& c : cases) {
        b->touchKind = c.touch;
        game::gameMatch()->ballHolderId = c.holds ? id : 0xFF;
        game::gameMatch()->gameToucherLog[0] = c.holds ? k->st.slot : 0;
        k->st.workWordA = c.planned;  // planned facing
        for (auto& v : b->pathSpeed)
            v = c.pathSpeed;
        EXPECT_EQ(k->keeperCatchKind(300 * 300, -12500.0f, -100.0f, 0.0f), c.kind) << c.what;
    }
}

// Whether he runs well enough to take the ball on the run (target height
// and planned facing set by the caller; he and the plan face the ball's
// way unless the case turns one).
TEST_F(KeeperPlans, RunningCatchCheck)
{
    struct Case {
        const char* what;
        std::int32_t height;  // target y
        std::int32_t q;
        std::int32_t speed;
        std::uint16_t moveDir;
        std::int32_t ballSpeed;
        std::uint16_t ballDir;
        float clock;
        std::int32_t ok;
    } cases[] = {
        {"high and close, not flat out", -600, 200 * 200, 5000, 0, 4000, 0x8000, 0.0f, 0},
        {"high and close, flat out", -600, 200 * 200, 6000, 0, 4000, 0x8000, 0.0f, 1},
        {"fast ball along his run", -100, 200 * 200, 4000, 0, 9000, 0, 30.0f, 0},
        {"fast ball, just kicked", -100, 200 * 200, 4000, 0, 9000, 0x8000, 10.0f, 0},
        {"fast ball, a while after the kick", -100, 200 * 200, 4000, 0, 9000, 0x8000, 30.0f, 1},
        {"running off his plan", -100, 200 * 200, 4000, 0x1400, 9000, 0x8000, 30.0f, 0},
        {"close and jogging", -100, 100 * 100, 4000, 0, 9000, 0x8000, 30.0f, 0},
        {"close and flat out", -100, 100 * 100, 6000, 0, 9000, 0x8000, 30.0f, 1},
    };
    for (const Case& c : cases) {
        b->speed = c.ballSpeed;
        b->dir = c.ballDir;
        k->st.actionWork[6] = c.height;  // target height
        k->st.speed = c.speed;
        k->st.moveDir = c.moveDir;
        k->st.facing = 0;
        k->st.workWordA = 0;  // planned facing
        k->st.kickClock = c.clock;
        EXPECT_EQ(k->keeperRunCatchCheck(c.q), c.ok) << c.what;
    }
}

// The side test of the covering dive: the facing a quarter of a half turn
// to the dive side must point within 32/256 of his own goal.
TEST_F(KeeperPlans, FacingSideTest)
{
    k->st.ownGoalAngle = 0x8000;
    struct Case {
        std::int32_t side;
        std::uint16_t angle;
        bool ok;
    } cases[] = {
        {1, 0x6000, true},            // 0x8000
        {0, 0x6000, false},           // 0x4000
        {0, 0xA000, true},            // 0x8000
        {1, 0x6000 + 32 * 256, true},  // 32/256 off
        {1, 0x6000 + 33 * 256, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(k->keeperFacingSideTest(c.side, c.angle), c.ok) << c.side << " " << c.angle;
}

// The speed of a covering run: the dive 568 keeps 3072 to 5120 (plus twice
// his reflex rating, 50 here) around his speed; a run that turns back is
// held to what the turn allows (at least 2 x 50 + contact y + 4096); he
// never brakes more than 3072 at once.
TEST_F(KeeperPlans, CoveringRunSpeed)
{
    struct Case {
        const char* what;
        std::int32_t motion;
        std::int32_t speed;
        std::uint16_t moveDir;
        std::int32_t needed;
        std::int32_t result;
    } cases[] = {
        {"standing, far", 568, 0, 0, 9000, 3172},
        {"standing, near", 568, 0, 0, 1000, 1000},
        {"running, far", 568, 4000, 0, 9000, 4100},
        {"running, wants to stop", 568, 5000, 0, 500, 1928},
        {"turning back, far", 0, 4000, 0x8000, 9000, 4096},
        {"turning back, near", 0, 4000, 0x8000, 500, 928},
    };
    for (const Case& c : cases) {
        k->st.speed = c.speed;
        k->st.moveDir = c.moveDir;
        // The caller's probe left the contact point 100 up.
        game::gameMatch()->gameMotionContactPoint[1] = -100.0f;
        EXPECT_EQ(k->keeperCoverMotionB(c.motion, c.needed, c.speed, 0), c.result) << c.what;
        EXPECT_EQ(k->st.speed, c.result) << c.what;
    }
    // At a penalty a keeper with the quick-start flag goes 512 to 1023
    // early and 1536 more: 3172 + 1536 plus the draw.
    b->touchKind = 9;
    abilities[2] |= 0x40;  // bit 22 of his first data word
    k->st.speed = 0;
    k->st.moveDir = 0;
    const std::int32_t v = k->keeperCoverMotionB(568, 20000, 0, 0);
    EXPECT_GE(v, 3172 + 1536 + 512);
    EXPECT_LE(v, 3172 + 1536 + 1023);
}

// Under the bar: where the ball first comes down below the bar it must be
// over the line, and at the step he looks at it must be under the bar,
// slow and by him; then he stands set (150, sub-state 240), once a frame.
TEST_F(KeeperPlans, UnderTheBar)
{
    struct Case {
        const char* what;
        float x0, y, kz;
        std::int32_t started;
    } cases[] = {
        {"drops in behind him", -13600.0f, -500.0f, 0.0f, 1},
        {"drops in front of the line", -13000.0f, -500.0f, 0.0f, 0},
        {"never comes down", -13600.0f, -800.0f, 0.0f, 0},
        {"keeper off his line's middle", -13600.0f, -500.0f, 700.0f, 0},
    };
    for (const Case& c : cases) {
        path(c.x0, 100.0f, -10.0f, c.y, 1000, 0x8000);
        m.at(1, -13100.0f, c.kz);
        k->st.facing = 0x8000;  // facing his goal: he looks at step i itself
        k->st.speed = 0;
        k->st.frameFlags = 0;
        k->st.action = 130;
        k->st.subState = 0;
        EXPECT_EQ(k->keeperUnderBarCheck(18), c.started) << c.what;
        EXPECT_EQ(k->st.action, c.started != 0 ? 150 : 130) << c.what;
        EXPECT_EQ(k->st.subState, c.started != 0 ? 240 : 0) << c.what;
        EXPECT_EQ(k->st.frameFlags & 0x4000u, 0x4000u) << c.what;
    }
    // Once a frame: with the mark set nothing is weighed.
    path(-13600.0f, 100.0f, -10.0f, -500.0f, 1000, 0x8000);
    m.at(1, -13100.0f, 0.0f);
    k->st.facing = 0x8000;
    k->st.action = 130;
    k->st.frameFlags = 0x4000;
    EXPECT_EQ(k->keeperUnderBarCheck(18), 0);
    EXPECT_EQ(k->st.action, 130);
}

// A lob dropping over him toward his goal: he runs back under it when he
// already runs that way, stands set when it is on target, or steps back
// (motion 425) from a ball coming straight at him.
TEST_F(KeeperPlans, LobOverHim)
{
    struct Case {
        const char* what;
        std::uint16_t watch, facing;
        std::int32_t speed;
        std::uint16_t onTarget;
        std::uint8_t wait;
        std::int32_t started;
        std::uint16_t subState;
        std::int32_t motion;
        std::int32_t speedAfter;
    } cases[] = {
        {"runs back under it", 0x8000, 0x8000, 6000, 0, 0, 1, 192, 755, 6000},
        {"running back too slowly", 0x8000, 0x8000, 5000, 0, 0, 0, 0, -1, 5000},
        {"on target: stands set", 0, 0, 2000, 1, 0, 1, 0, -1, 2000},
        {"straight at him: steps back", 0, 0, 2000, 0, 0, 1, 192, 425, 1600},
        {"still reacting", 0, 0, 2000, 1, 3, 0, 0, -1, 2000},
    };
    for (const Case& c : cases) {
        // Over the line at step 25, 3.5 m up all the way.
        path(-11000.0f, 0.0f, -100.0f, -900.0f, 12000, 0x8000);
        m.at(1, -12000.0f, 0.0f);
        k->st.ballDistSq = 1000 * 1000;
        k->st.ownGoalDistSq = 1500 * 1500;
        k->st.kickClock = 30.0f;
        k->keeper.watchAngle = c.watch;
        k->st.facing = c.facing;
        k->st.moveDir = c.facing;
        k->st.speed = c.speed;
        k->keeper.ballOnTarget = c.onTarget;
        k->st.waitTimer = c.wait;
        k->st.action = 130;
        k->st.subState = 0;
        k->keeper.planMotion = -1;
        EXPECT_EQ(k->keeperLobCheck(0x8000), c.started) << c.what;
        EXPECT_EQ(k->st.action, c.started != 0 ? 150 : 130) << c.what;
        EXPECT_EQ(k->st.subState, c.subState) << c.what;
        EXPECT_EQ(k->keeper.planMotion, c.motion) << c.what;
        EXPECT_EQ(k->st.speed, c.speedAfter) << c.what;
    }
}

// The save choice's first gates: too soon after the kick, or a ball low at
// the look-ahead step (below H(592)), starts nothing; a ball dropping in
// under the bar behind him gets the under-bar stance from the choice.
TEST_F(KeeperPlans, SaveChoiceGates)
{
    struct Case {
        const char* what;
        float x0, y;
        float clock;
        std::int32_t started;
        std::uint16_t subState;
    } cases[] = {
        {"just kicked", -11000.0f, -750.0f, 10.0f, 0, 0},
        {"low at the look-ahead step", -11000.0f, -400.0f, 40.0f, 0, 0},
        {"above his reach", -11000.0f, -900.0f, 40.0f, 0, 0},
        {"drops in under the bar", -13600.0f, -500.0f, 40.0f, 1, 240},
    };
    for (const Case& c : cases) {
        path(c.x0, 100.0f, -10.0f, c.y, 1000, 0x8000);
        m.at(1, -13100.0f, 0.0f);
        k->st.facing = 0x8000;
        k->st.kickClock = c.clock;
        k->st.frameFlags = 0;
        k->st.action = 130;
        k->st.subState = 0;
        const std::int32_t q = k->distSqToPoint(b->pathX[18], b->pathZ[18]);
        EXPECT_EQ(k->keeperChooseSave(q, q, q, k->angleToPoint(b->pathX[18], b->pathZ[18]), 0), c.started) << c.what;
        EXPECT_EQ(k->st.action, c.started != 0 ? 150 : 130) << c.what;
        EXPECT_EQ(k->st.subState, c.subState) << c.what;
    }
}

// The dive to the side at a low ball: a quarter turn off his line to the
// target, the dives of the near family within 320 and of the far family
// beyond; nothing while his side has committed to a loose ball.
TEST_F(KeeperPlans, LowDeflect)
{
    const std::int32_t farFamily[] = {1114, 1116, 1126, 1122, 1120};
    const std::int32_t nearFamily[] = {1118, 1117, 1127, 1123, 1124};
    struct Case {
        const char* what;
        float tx, tz;
        std::uint16_t touch;  // a penalty keeps the first family
        std::uint8_t claim;
        std::int32_t found;
        const std::int32_t* family;
    } cases[] = {
        {"far target", -12200.0f, 400.0f, 0, 0, 1, farFamily},
        {"near target", -12600.0f, 200.0f, 9, 0, 1, nearFamily},
        {"his side claims the ball", -12200.0f, 400.0f, 0, 1, 0, nullptr},
    };
    for (const Case& c : cases) {
        path(-11000.0f, 0.0f, -100.0f, -100.0f, 8000, 0x8000);
        m.at(1, -12800.0f, 0.0f);
        b->touchKind = c.touch;
        k->st.kickClock = 30.0f;  // ready for any dive: 30 >= 5 + 16
        k->st.specialTargetA = c.tx;
        k->st.specialTargetB = c.tz;
        k->st.actionWork[6] = -100;
        k->st.targetSlot = 1;  // cover flag, cleared by the plan
        gameKeeper::claimFlags(0) = c.claim;
        const std::uint16_t at = k->angleToPoint(c.tx, c.tz);
        // Watching along x: the target lies to the side of his watch.
        const bool mir = static_cast<std::uint16_t>(at - k->keeper.watchAngle) <= 0x8000;
        const auto p0 = static_cast<std::uint16_t>(mir ? at - 0x4000 : at + 0x4000);
        k->st.facing = p0;
        gameKeeper::KeeperPlan plan;
        EXPECT_EQ(k->keeperLowDeflectPlan(&plan), c.found) << c.what;
        if (c.found == 0)
            continue;
        EXPECT_EQ(plan.facing, p0) << c.what;
        EXPECT_EQ(plan.mirror, mir ? 1 : 0) << c.what;
        EXPECT_EQ(k->st.targetSlot, 0) << c.what;
        bool inFamily = false;
        for (int i = 0; i < 5; ++i)
            inFamily = inFamily || plan.motion == c.family[i];
        EXPECT_TRUE(inFamily) << c.what << " " << plan.motion;
        EXPECT_EQ(k->keeper.planMotion, plan.motion) << c.what;
    }
    gameKeeper::claimFlags(0) = 0;
}

// The covering plan started on the motion channel: a plan found starts its
// motion; a plan that finds nothing leaves the keeper in the motion he
// plays and his plan fields as they were.
TEST_F(KeeperPlans, CoveringMotionStart)
{
    ASSERT_NE(k->anime, nullptr);
    auto setUp = [&](std::int32_t ballSpeed, std::uint16_t onTarget) {
        path(-11000.0f, 300.0f, -100.0f, -100.0f, ballSpeed, 0x8000);
        m.at(1, -12800.0f, 0.0f);
        k->st.kickClock = 50.0f;
        k->st.specialTargetA = -12700.0f;
        k->st.specialTargetB = 500.0f;
        k->st.actionWork[6] = -100;
        k->st.actionWork[7] = 0;  // not a plan of the meeting action
        k->st.targetSlot = 1;     // covering
        k->st.workWordA = 0x4000;  // planned facing
        k->st.ownGoalAngle = 0x8000;
        k->st.moveDir = 0x1234;
        k->keeper.ballOnTarget = onTarget;
        k->keeper.planMotion = 777;
        k->keeper.motionMirror = 0;
    };
    // A slow ball that is not on target, covered late: no plan.
    setUp(1000, 0);
    gameKeeper::KeeperPlan probe;
    ASSERT_EQ(k->keeperCoverPlan(&probe), 0);
    setUp(1000, 0);
    const std::int32_t motion = k->anime->f.motionId;
    k->keeperCatchMotion();
    EXPECT_EQ(k->anime->f.motionId, motion);
    EXPECT_EQ(k->keeper.planMotion, 777);
    EXPECT_EQ(k->st.moveDir, 0x1234);
    EXPECT_EQ(k->st.workWordA, 0x4000);
    // A quick ball on target: the plan's covering motion starts.
    setUp(0x4000, 1);
    k->keeperCatchMotion();
    const std::int32_t covering[] = {1113, 1115, 1125, 1121, 1119, 1212, 1217, 1223, 1226, 1227};
    bool isCovering = false;
    for (std::int32_t c : covering)
        isCovering = isCovering || k->keeper.planMotion == c;
    EXPECT_TRUE(isCovering) << k->keeper.planMotion;
    EXPECT_EQ(k->anime->f.motionId, k->keeper.planMotion);
    EXPECT_EQ(k->anime->f.mirror, k->keeper.motionMirror);
}

// A ball running across behind him along his goal line (x = -13400, 60 a
// step toward -z, on target), the keeper at (-12600, 0). It stays round
// beyond his line to the post (131 degrees, 93/256) until it comes within
// 48/256 of its own direction as he sees it: at step 17, (-800, -320) from
// him, 158.2 degrees against its 90, 12415 / 256 = 48. So the covering
// point is (-13400, -320), 300 up, before the look-ahead step 18; turned
// toward it he side-steps (143).
TEST_F(KeeperPlans, SideStepAcrossHisLine)
{
    m.ballAt(-13400.0f, 700.0f);
    for (int i = 0; i < game::kBallPathFrames; ++i) {
        b->pathX[i] = -13400.0f;
        b->pathY[i] = -300.0f;
        b->pathZ[i] = 700.0f - 60.0f * static_cast<float>(i);
        b->pathSpeed[i] = 16384;
        b->pathVspeed[i] = 0;
    }
    b->speed = 16384;
    b->dir = 0x4000;  // toward -z
    m.at(1, -12600.0f, 0.0f);
    const std::uint16_t toBall = k->angleToPoint(-13400.0f, 700.0f);
    k->keeper.watchAngle = toBall;
    k->st.ballAngle = toBall;
    k->st.facing = toBall;
    k->st.moveDir = toBall;
    k->keeper.ballOnTarget = 1;
    k->keeper.stepCount = 0;
    k->st.kickClock = 25.0f;
    k->st.actionWork[7] = 1;
    k->st.action = 130;
    const std::int32_t q = k->distSqToPoint(-13400.0f, -380.0f);
    const std::uint16_t a = k->angleToPoint(-13400.0f, -380.0f);
    ASSERT_EQ(k->keeperChooseCover(q, q, a, toBall), 1);
    EXPECT_EQ(k->st.action, 143);
    EXPECT_EQ(k->st.subState, 0);
    EXPECT_EQ(k->st.specialTargetA, -13400.0f);
    EXPECT_EQ(k->st.specialTargetB, -320.0f);
    EXPECT_EQ(k->st.actionWork[6], -300);
    EXPECT_EQ(k->st.targetSlot, 1);     // covering before the look-ahead step
    EXPECT_EQ(k->st.actionWork[7], 0);  // no longer a plan of the meeting action
    const std::int32_t covering[] = {1113, 1115, 1125, 1121, 1119, 1212, 1217, 1223, 1226, 1227};
    bool isCovering = false;
    for (std::int32_t c : covering)
        isCovering = isCovering || k->keeper.planMotion == c;
    EXPECT_TRUE(isCovering) << k->keeper.planMotion;
    // A keeper with slow reflexes (ability 27 below 60) never covers.
    abilities[27] = 59;
    k->st.action = 130;
    EXPECT_EQ(k->keeperChooseCover(q, q, a, toBall), 0);
    EXPECT_EQ(k->st.action, 130);
}

}  // namespace

namespace {

// Picker H on his own still ball straight ahead (he touched it last,
// facing it): a ball beyond the low catch's hands (250 ahead: 1 m) he does
// not lunge at; one nearer him than the hands (14 and 40 ahead, at his
// feet) he takes with a step back, or nothing would ever move him off it.
// A ball that another player touched last is taken in both places.
TEST_F(KeeperPlans, PickerHTakesHisOwnBallAtHisFeetButDoesNotLungeAtIt)
{
    struct Case {
        float ahead;
        std::uint8_t toucher;
        std::int32_t picks;
    } cases[] = {
        {14.0f, 1, 1},
        {40.0f, 1, 1},
        {250.0f, 1, 0},
        {14.0f, 20, 1},
    };
    for (const Case& c : cases) {
        m.at(1, -12800.0f, 0.0f);
        k->st.facing = k->st.moveDir = 0;
        k->st.speed = 0;
        path(-12800.0f + c.ahead, 0.0f, 0.0f, -28.0f, 0, 0x8000);
        game::gameMatch()->gameToucherLog[0] = c.toucher;
        k->st.ballAngle = 0;
        gameKeeper::planFacing(k) = 0;
        gameKeeper::setTarget(k, -12800.0f + c.ahead, -28.0f, 0.0f);
        k->keeper.planMotion = 255;
        EXPECT_EQ(k->keeperPickMotionH(gameScaleFrames(12)), c.picks) << c.ahead << " toucher " << int(c.toucher);
    }
}

}  // namespace
