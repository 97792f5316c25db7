// A runner stepping across another's path (motion 368), and the waiting
// passer who gives up a ball that runs away from him.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class CutAcross : public anmtest::CatalogueArchives {};

// The other runs along +x at 6400 from x = -2000 (or from where the case
// puts him); the mover stands at (0, z) with a top speed of 7000. The speed
// he needs is the gap to the line over the other's frames to the crossing:
// gap x 6400 / distance along, whatever the frame rate.
TEST_F(CutAcross, StepsAcrossWhenHeCanBeThereFirst)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    const std::uint16_t plusX = plAngleBetween(0.0f, 0.0f, 1.0f, 0.0f);
    struct Case {
        float otherX, moverZ;
        std::int32_t mode;
        bool facesAway;
        bool goes;
        std::int32_t speed;  // his speed after, when he goes
    } cases[] = {
        {-2000.0f, 400.0f, 0, false, true, 1280},    // 400 x 6400 / 2000
        {-2000.0f, 400.0f, 0, true, false, 0},       // more than a quarter turn off his facing
        {-2000.0f, 400.0f, 1, true, true, 1280},     // mode 1 asks nothing of his facing
        {2000.0f, 400.0f, 1, false, false, 0},       // the other is already past him
        {-500.0f, 3000.0f, 1, false, false, 0},      // 3000 x 6400 / 500 = 38400: too fast for him
        {-2000.0f, 1500.0f, 0, false, false, 0},     // further than 4 m from the line
        {-2000.0f, 1500.0f, 1, false, true, 4800},   // 1500 x 6400 / 2000, the distance not asked
    };
    for (const auto& c : cases) {
        game::Player* o = s.at(14, c.otherX, 0.0f);
        game::Player* m = s.at(3, 0.0f, c.moverZ);
        o->st.moveDir = plusX;
        o->st.speed = 6400;
        const std::uint16_t toLine = plAngleBetween(0.0f, c.moverZ, 0.0f, 0.0f);
        m->st.facing = c.facesAway ? static_cast<std::uint16_t>(toLine + 0x8000) : toLine;
        m->st.moveDir = m->st.facing;
        m->st.speed = 0;
        m->st.topSpeed = 7000;
        m->anime->startMotionAt(1, 0.0f, false, 0.0f, 0);
        m->startCutAcross(o, c.mode);
        const std::int32_t motion = plMotionId(m->anime);
        EXPECT_EQ(motion == 368, c.goes) << c.otherX << " " << c.moverZ << " " << c.mode;
        if (!c.goes) {
            EXPECT_EQ(m->st.speed, 0);
            continue;
        }
        EXPECT_NEAR(m->st.speed, c.speed, 2);
        EXPECT_EQ(m->st.moveDir, toLine);
    }
}

// A ball 2 m or more away, faster than he runs and running on the line
// from him to it cannot be waited for any more.
TEST_F(CutAcross, AWaitingPasserGivesUpABallThatRunsAway)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::Player* p = s.at(5, 0.0f, 0.0f);
    game::Ball* b = s.ball();
    struct Case {
        std::int32_t dist, speed;
        std::uint16_t turn;  // the ball's direction off the angle to it
        bool unplayable;
    } cases[] = {
        {600, 9000, 0, true},        {600, 9000, 0x1400, true}, // within 32/256 of a turn
        {600, 9000, 0x2400, false},  // crossing his view
        {600, 9000, 0x8000, false},  // coming back to him
        {500, 9000, 0, false},       // still at his feet
        {600, 6000, 0, false},       // slower than he runs
    };
    for (const auto& c : cases) {
        p->st.topSpeed = 7000;
        p->st.ballDist = c.dist;
        p->st.ballAngle = 0x3000;
        b->speed = c.speed;
        b->dir = static_cast<std::uint16_t>(0x3000 + c.turn);
        EXPECT_EQ(p->isBallUnplayable(), c.unplayable) << c.dist << " " << c.speed << " " << c.turn;
    }
}

}  // namespace
