// The keeper's decisions on hand-made balls: his view of a ball he may take
// (situation record, class, readiness), the reach catch and the facing he plans.
// With stature 60 his scale is 208/180: heights H(176) = -203,
// H(295) = -340, H(476) = -550, H(520) = -600, H(688) = -795,
// H(864) = -998; squared reaches Q(224) = 66781, Q(384) = 196573,
// Q(480) = 307285, Q(832) = 923926.
// The reaction-class term is kept out of the results: every frame count
// below sits clear of the thresholds for any class from -2 to 5.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/keeper/gamePlayerKeeperBallSituation.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class KeeperDecide : public anmtest::CatalogueArchives {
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
        k->st.facing = 0;
        k->st.moveDir = 0;
        k->st.speed = 0;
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
        }
        b->speed = speed;
        b->dir = dir;
    }
    gametest::SpreadMatch m;
    game::Player* k = nullptr;
    game::Ball* b = nullptr;
    std::uint8_t abilities[48] = {};
};

// A low shot straight at him: the point 12 steps ahead, 200 in front.
TEST_F(KeeperDecide, LowShotStraightAtHim)
{
    path(-9000.0f, 0.0f, -300.0f, -100.0f, 18000, 0x8000);
    gameKeeper::BallSituation s;
    ASSERT_EQ(k->keeperBallSituation(nullptr, &s), 1);
    EXPECT_EQ(s.gx, -12600.0f);
    EXPECT_EQ(s.gy, -100.0f);
    EXPECT_EQ(s.gz, 0.0f);
    EXPECT_EQ(s.nx, 12900.0f);  // step 13 is behind him
    EXPECT_EQ(s.nz, 0.0f);
    EXPECT_EQ(s.angG, 0);
    EXPECT_EQ(s.angN, 0x8000);
    EXPECT_EQ(s.offG, 128);
    EXPECT_EQ(s.offN, 0);
    EXPECT_EQ(s.off18, 0);
    EXPECT_EQ(s.distPred, 40000);
    EXPECT_EQ(s.distNow, 40000);
    EXPECT_EQ(s.reachSq, 536 * 536);  // 208 * 464 / 180 = 536
    // Within 224 of him at his stature: a low catch.
    EXPECT_EQ(k->keeperClassifyBall(&s), 1);
    // A slow ball just touched: the short reach 384, plus 800 / 64 for
    // his run toward where he faces: 208 * 396 / 180 = 457.
    b->speed = 800;
    k->st.speed = 800;
    b->touchKind = 11;
    ASSERT_EQ(k->keeperBallSituation(nullptr, &s), 1);
    EXPECT_EQ(s.reachSq, 457 * 457);
    // Not just touched: the full reach, 208 * 476 / 180 = 550.
    b->touchKind = 0;
    ASSERT_EQ(k->keeperBallSituation(nullptr, &s), 1);
    EXPECT_EQ(s.reachSq, 550 * 550);
}

// Where the record is refused.
TEST_F(KeeperDecide, Refusals)
{
    struct Case {
        const char* what;
        float kx, kz;
        float bx, bz, y;
        std::uint16_t watch;
        float clock;
        std::uint8_t toucher;
        std::int32_t filled;
    } cases[] = {
        {"too far from him", -12800.0f, 0.0f, -9000.0f, 0.0f, -100.0f, 0, 0.0f, 0, 0},
        {"wide of the area", -12600.0f, 5300.0f, -12600.0f, 5300.0f, -100.0f, 0, 0.0f, 0, 0},
        {"in front of the area", -9200.0f, 0.0f, -9200.0f, 0.0f, -100.0f, 0, 0.0f, 0, 0},
        {"in his hands too early", -12800.0f, 0.0f, -12700.0f, 0.0f, -100.0f, 0, 0.0f, 1, 0},
        {"on the goal line, low", -13300.0f, 0.0f, -13550.0f, 0.0f, -100.0f, 0, 0.0f, 0, 1},
        {"on the goal line, too high", -13300.0f, 0.0f, -13550.0f, 0.0f, -700.0f, 0, 0.0f, 0, 0},
        {"on the goal line, watching away", -13300.0f, 0.0f, -13550.0f, 0.0f, -100.0f, 0x8000, 0.0f, 0, 0},
        {"on the goal line, too late", -13300.0f, 0.0f, -13550.0f, 0.0f, -100.0f, 0, 40.0f, 0, 0},
    };
    for (const Case& c : cases) {
        m.at(1, c.kx, c.kz);
        k->st.facing = 0;
        k->st.moveDir = 0;
        k->st.speed = 0;
        k->st.vel[0] = k->st.vel[2] = 0.0f;
        path(c.bx, c.bz, 0.0f, c.y, 0, 0x8000);
        k->keeper.watchAngle = c.watch;
        k->st.kickClock = c.clock;
        game::gameMatch()->gameToucherLog[0] = c.toucher;
        gameKeeper::BallSituation s;
        EXPECT_EQ(k->keeperBallSituation(nullptr, &s), c.filled) << c.what;
    }
}

// The class by height and reach, from records made by hand (he stands
// still, facing the ball, so his catch bound is 192 or, for a chest-high
// ball, 160).
TEST_F(KeeperDecide, Classes)
{
    struct Case {
        const char* what;
        float gy;
        std::int32_t distNow, distPred;
        std::uint16_t offG, off18;
        float nx;
        float x0;
        float clock;
        std::int32_t ownGoalSq;
        std::int32_t cls;
    } cases[] = {
        {"low, far off his line", -100.0f, 600 * 600, 600 * 600, 100, 60, 12000.0f, -12000.0f, 0.0f, 0, 9},
        {"low, beside him", -100.0f, 300 * 300, 300 * 300, 50, 10, 12000.0f, -12000.0f, 0.0f, 0, 2},
        {"low, across him", -100.0f, 300 * 300, 300 * 300, 100, 10, 12000.0f, -12000.0f, 0.0f, 0, 1},
        {"low, already over the line", -100.0f, 300 * 300, 300 * 300, 50, 10, 12000.0f, -13600.0f, 0.0f, 0, 1},
        {"low and near, but late and far from his run", -100.0f, 100 * 100, 500 * 500, 100, 10, 12000.0f, -12000.0f,
         60.0f, 0, 9},
        {"chest high, in front", -450.0f, 300 * 300, 300 * 300, 100, 10, 12000.0f, -12000.0f, 0.0f, 0, 3},
        {"chest high, to his side", -450.0f, 300 * 300, 300 * 300, 60, 10, 12000.0f, -12000.0f, 0.0f, 0, 4},
        {"head high, in front", -700.0f, 300 * 300, 300 * 300, 100, 10, 12000.0f, -12000.0f, 0.0f, 0, 5},
        {"head high, to his side", -700.0f, 300 * 300, 300 * 300, 60, 10, 12000.0f, -12000.0f, 0.0f, 0, 6},
        {"over him, far from his goal", -900.0f, 300 * 300, 300 * 300, 100, 10, 12000.0f, -12000.0f, 0.0f,
         2000 * 2000, 9},
        {"over him, near his goal", -900.0f, 300 * 300, 300 * 300, 100, 10, 12000.0f, -12000.0f, 0.0f, 1000 * 1000, 5},
        {"out of reach above", -1100.0f, 300 * 300, 300 * 300, 100, 10, 12000.0f, -12000.0f, 0.0f, 1000 * 1000, 9},
    };
    for (const Case& c : cases) {
        path(c.x0, 0.0f, 0.0f, c.gy, 8000, 0x8000);
        k->st.kickClock = c.clock;
        k->st.ownGoalDistSq = c.ownGoalSq;
        gameKeeper::BallSituation s;
        s.gx = -12500.0f;
        s.gy = c.gy;
        s.distNow = c.distNow;
        s.distPred = c.distPred;
        s.offG = c.offG;
        s.off18 = c.off18;
        s.offN = 0;
        s.nx = c.nx;
        s.reachSq = 536 * 536;
        EXPECT_EQ(k->keeperClassifyBall(&s), c.cls) << c.what;
    }
}

// Readiness: a slow ball waits a fixed time; otherwise the planned motion
// sets the wait (ability 27 gives 50, so the slow-ball bound is 15456 and
// the two speed limits are 20032 and 28224).
TEST_F(KeeperDecide, MotionReady)
{
    struct Case {
        const char* what;
        std::int32_t motion;
        std::int32_t pathSpeed;
        std::int32_t speed;
        float clock;
        std::int32_t ready;
    } cases[] = {
        {"slow ball, early", 100, 15000, 8192, 10.0f, 0},
        {"slow ball, later", 100, 15000, 8192, 30.0f, 1},
        {"quick motion, at once", 568, 20000, 8192, 1.0f, 0},
        {"quick motion, soon", 568, 20000, 8192, 12.0f, 1},
        {"middle motion, early", 254, 20000, 8192, 10.0f, 0},
        {"middle motion, later", 254, 20000, 8192, 30.0f, 1},
        {"full dive, early", 353, 20000, 8192, 20.0f, 0},
        {"full dive, ball slow enough", 353, 20000, 8192, 30.0f, 1},
        {"full dive, ball too fast yet", 353, 20100, 8192, 30.0f, 0},
        {"full dive, very fast ball, early", 1101, 22000, 8192, 30.0f, 0},
        {"full dive, very fast ball, late", 1101, 22000, 8192, 60.0f, 1},
        {"far dive, early", 1107, 20000, 8192, 20.0f, 0},
        {"far dive, later", 1107, 20000, 8192, 40.0f, 1},
        {"low dive, early", 573, 20000, 8192, 10.0f, 0},
        {"low dive, ordinary shot", 573, 20000, 8192, 25.0f, 1},
        {"low dive, hard shot, early", 573, 20000, 30000, 20.0f, 0},
        {"low dive, hard shot, later", 573, 20000, 30000, 40.0f, 1},
        {"other motion, early", 100, 20000, 8192, 10.0f, 0},
        {"other motion, later", 100, 20000, 8192, 30.0f, 1},
    };
    for (const Case& c : cases) {
        path(-12000.0f, 0.0f, 0.0f, -100.0f, c.speed, 0x8000);
        for (auto& v : b->pathSpeed)
            v = c.pathSpeed;
        k->keeper.planMotion = c.motion;
        k->st.kickClock = c.clock;
        EXPECT_EQ(k->keeperMotionReady(), c.ready) << c.what;
    }
    // Anyone with the ball at his feet: ready at once.
    k->keeper.planMotion = 100;
    k->st.kickClock = 0.0f;
    game::gameMatch()->ballHolderId = m.player(2)->st.playerId;
    EXPECT_EQ(k->keeperMotionReady(), 1);
    game::gameMatch()->ballHolderId = 0xFF;
    // The ball last his: ready after 20 frames.
    for (auto& v : b->pathSpeed)
        v = 15000;
    game::gameMatch()->gameToucherLog[0] = k->st.slot;
    k->st.kickClock = 20.0f;
    EXPECT_EQ(k->keeperMotionReady(), 1);
    k->st.kickClock = 10.0f;
    EXPECT_EQ(k->keeperMotionReady(), 0);
}

// The reach catch is weighed once a frame, whoever asks first: with the
// frame's mark set it answers at once, and it sets the mark itself.
TEST_F(KeeperDecide, ReachCatchOncePerFrame)
{
    path(-12000.0f, 0.0f, 0.0f, -600.0f, 0, 0x8000);
    k->st.frameFlags = 0x8000 | 0x4;
    k->st.action = 130;
    EXPECT_EQ(k->keeperReachCatch(), 0);
    EXPECT_EQ(k->st.frameFlags, 0x8000u | 0x4u);
    EXPECT_EQ(k->st.action, 130);
    k->st.frameFlags = 0x4;
    EXPECT_EQ(k->keeperReachCatch(), 0);  // the ball is too high
    EXPECT_EQ(k->st.frameFlags, 0x8000u | 0x4u);
    EXPECT_EQ(k->st.action, 130);
}

// The planned facing: toward the ball's point when the ball is at his feet;
// otherwise the best of three facings, kept off a turn he cannot make.
TEST_F(KeeperDecide, ChooseFacing)
{
    // At his feet: the point 12 steps ahead lies straight to his side.
    path(-12800.0f, -800.0f, 0.0f, -28.0f, 0, 0);
    game::gameMatch()->ballHolderId = k->st.playerId;
    k->st.workWordA = 0x1234;
    k->keeperChooseFacing(12);
    EXPECT_EQ(k->st.workWordA, 0x4000);
    game::gameMatch()->ballHolderId = 0xFF;
    // Every candidate lies behind him (the ball goes away toward +x from
    // behind, he watches behind): a slow ball leaves him facing as he is,
    // a quicker one turns him.
    struct Case {
        std::int32_t speed;
        std::uint16_t planned;
    } cases[] = {{2000, 0x0000}, {5000, 0x8000}};
    for (const Case& c : cases) {
        path(-13200.0f, 0.0f, 0.0f, -28.0f, c.speed, 0);
        k->st.facing = 0;
        k->keeper.watchAngle = 0x8000;
        k->keeperChooseFacing(12);
        EXPECT_EQ(k->st.workWordA, c.planned) << c.speed;
    }
}

}  // namespace
