// What other code asks of a keeper who has gone for the ball: the two
// committed-keeper tests (his own side's and the other side's) and whether
// the ball draws him out of his box.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class KeeperCommitted : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        ASSERT_EQ(gameScaleFrames(16), 16u);
        game::gameMatch()->ballHolderId = 0xFF;
        game::gameMatch()->ballControllerId = 0xFF;
        game::gameMatch()->gameToucherLog[0] = 0;
        b = m.ball();
    }
    // Keeper k in an action and a motion; the ball `dist` from him at a
    // speed, his (holder slot) when `his`.
    void pose(game::Player* k, std::uint8_t action, std::int32_t motion, bool his, std::int32_t dist, std::int32_t speed)
    {
        k->st.action = action;
        k->st.subState = 0;
        ASSERT_NE(k->anime, nullptr);
        k->anime->startMotionAt(motion, 0.0f, false, 0.0f, 0);
        ASSERT_EQ(plMotionId(k->anime), motion);
        k->st.ballDist = dist;
        b->speed = speed;
        game::gameMatch()->gameToucherLog[0] = his ? k->st.slot : 0;
    }
    gametest::SpreadMatch m;
    game::Ball* b = nullptr;
};

// One table for both tests: the other side's test is asked through a
// player of the keeper's opponents, the own side's through a team-mate.
TEST_F(KeeperCommitted, ActionsMotionsAndTheGatheredDive)
{
    struct Case {
        std::uint8_t action;
        std::int32_t motion;
        bool his;
        std::int32_t dist, speed;
        bool otherSide, ownSide;
    };
    // 423 is the idle stance; 440 and 786 the step motions.
    const Case cases[] = {
        {130, 423, false, 2000, 0, false, false},   // guarding
        {48, 423, false, 2000, 0, true, true},      // a free kick
        {131, 423, false, 2000, 0, true, true},
        {132, 423, false, 2000, 0, true, true},
        {158, 423, false, 2000, 0, true, true},
        {130, 440, false, 2000, 0, true, true},     // a step motion in any action
        {130, 786, false, 2000, 0, true, true},
        {137, 423, false, 2000, 0, true, false},    // a dive: only the other side's test counts it
        {137, 423, true, 255, 4095, false, false},  // the dive's ball is his: slow and within 256
        {137, 423, true, 256, 4095, true, false},   // not within 256
        {137, 423, true, 255, 4096, true, false},   // not slower than 4096
        {137, 423, false, 255, 4095, true, false},  // not the holder slot
        {137, 440, true, 255, 4095, true, false},   // the gathered dive frees him only for his own side
    };
    for (int side = 0; side < 2; ++side) {
        game::Player* k = m.player(side == 0 ? 1 : 12);
        game::Player* mate = m.player(side == 0 ? 5 : 16);
        game::Player* opponent = m.player(side == 0 ? 16 : 5);
        for (const Case& c : cases) {
            pose(k, c.action, c.motion, c.his, c.dist, c.speed);
            EXPECT_EQ(plKeeperCommitted(opponent), c.otherSide)
                << "side " << side << " action " << int(c.action) << " motion " << c.motion << " his " << c.his
                << " dist " << c.dist << " speed " << c.speed;
            EXPECT_EQ(plSideKeeperCommitted(mate), c.ownSide)
                << "side " << side << " action " << int(c.action) << " motion " << c.motion << " his " << c.his
                << " dist " << c.dist << " speed " << c.speed;
            // The keeper asked about himself: his own side's test.
            EXPECT_EQ(plSideKeeperCommitted(k), c.ownSide);
        }
        pose(k, 130, 423, false, 2000, 0);
    }
}

// Keeper 1 defends x = -13465 from (-10000, 0), the ball 800 away going
// the other way from the way he looks at it; the ball point at x = -9000 and
// the ball's path point 8 frames ahead at x = -9100 both lie outside his
// box (|x| <= 9264). His x velocity times 16 frames moves both.
TEST_F(KeeperCommitted, DrawnOutOfHisBox)
{
    struct Case {
        float kx, vx;
        std::int32_t dist;
        std::uint16_t ballDir;
        float pointX, path8X;
        std::int32_t expected;
    };
    const Case cases[] = {
        {-10000.0f, 0.0f, 800, 0x8000, -9000.0f, -9100.0f, 1},
        {-9263.0f, 0.0f, 800, 0x8000, -9000.0f, -9100.0f, 0},   // he is not at |x| >= 9264
        {-9264.0f, 0.0f, 800, 0x8000, -9000.0f, -9100.0f, 1},
        {-10000.0f, 0.0f, 1024, 0x8000, -9000.0f, -9100.0f, 0}, // not within 1024
        {-10000.0f, 0.0f, 800, 0x5000, -9000.0f, -9100.0f, 0},  // 80/256 off his ball angle
        {-10000.0f, 0.0f, 800, 0x5100, -9000.0f, -9100.0f, 1},  // 81/256
        {-10000.0f, 0.0f, 800, 0x8000, -9300.0f, -9100.0f, 0},  // the ball point in the box
        {-10000.0f, 0.0f, 800, 0x8000, -9000.0f, -9300.0f, 0},  // the path point in the box
        {-10000.0f, 0.0f, 800, 0x8000, -9000.0f, -9264.9f, 1},  // truncated to -9264
        // Running back 20 a frame: -9000 - 320 is in his box.
        {-10000.0f, -20.0f, 800, 0x8000, -9000.0f, -9100.0f, 0},
        // Running out 20 a frame pulls the ball point -9500 out to -9180.
        {-10000.0f, 20.0f, 800, 0x8000, -9500.0f, -9500.0f, 1},
    };
    game::Player* k = m.player(1);
    k->st.attackDir = 1;
    k->st.ballAngle = 0;
    for (const Case& c : cases) {
        m.at(1, c.kx, 0.0f);
        k->st.vel[0] = c.vx;
        k->st.ballDist = c.dist;
        b->dir = c.ballDir;
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            b->pathX[i] = i == 8 ? c.path8X : -20000.0f;
            b->pathZ[i] = 0.0f;
        }
        gameKeeper::setAiPoint(c.pointX, 0.0f);
        EXPECT_EQ(gameKeeperDrawnOutOfBox(k), c.expected)
            << "keeper x " << c.kx << " vx " << c.vx << " dist " << c.dist << " dir " << c.ballDir << " point "
            << c.pointX << " path " << c.path8X;
    }
}

}  // namespace
