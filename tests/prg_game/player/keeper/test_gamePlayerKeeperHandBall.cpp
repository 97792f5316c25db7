// A goalkeeper's hands and the ball: the hands aimed at the ball's
// predicted path, and the ball sent from the hands toward the point where
// the throwing motion lets it go.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class HandBall : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        keeper = m.at(1, -12000.0f, 0.0f);
        ASSERT_NE(keeper->anime, nullptr);
    }
    gametest::SpreadMatch m;
    game::Player* keeper = nullptr;
};

TEST_F(HandBall, TheOneHandOfTheMotionOrBothReachForThePathPoint)
{
    const std::int32_t motion = 783;  // a catch
    const anmMotion* r = anmArcEntry(motion);
    ASSERT_NE(r, nullptr);
    ASSERT_GE(r->tableACount(), 1);
    ASSERT_EQ(r->byte8(), 0);  // the catalogue's catches name the first hand
    game::Ball* b = m.match.manager->ball;
    b->pathX[6] = -11800.0f;
    b->pathY[6] = -150.0f;
    b->pathZ[6] = 300.0f;
    // Unmirrored, limb kind 0 is the part-1 hand; mirrored, part 0.
    for (const std::uint8_t mirror : {0, 1}) {
        keeper->anime->f.mirror = mirror;
        keeper->anime->f.targetActive[0] = keeper->anime->f.targetActive[1] = 0;
        keeper->aimHandsAtBallPath(motion, 6);
        const int part = mirror == 0 ? 1 : 0;
        EXPECT_EQ(keeper->anime->f.targetActive[part], 1) << int(mirror);
        EXPECT_EQ(keeper->anime->f.targetActive[1 - part], 0) << int(mirror);
        EXPECT_FLOAT_EQ(keeper->anime->f.targetPos[part][0], -11800.0f);
        EXPECT_FLOAT_EQ(keeper->anime->f.targetPos[part][1], -150.0f);
        EXPECT_FLOAT_EQ(keeper->anime->f.targetPos[part][2], 300.0f);
    }
    // A motion the archive does not hold gives no target.
    keeper->anime->f.targetActive[0] = keeper->anime->f.targetActive[1] = 0;
    keeper->aimHandsAtBallPath(-1, 6);
    EXPECT_EQ(keeper->anime->f.targetActive[0], 0);
    EXPECT_EQ(keeper->anime->f.targetActive[1], 0);
}

TEST_F(HandBall, TheBallIsSentOnlyBeforeTheReleaseFrame)
{
    const std::int32_t motion = 791;  // the throw
    const anmMotion* r = anmArcEntry(motion);
    ASSERT_NE(r, nullptr);
    const std::int32_t release = r->releaseFrame();
    ASSERT_GT(release, 4);
    game::Ball* b = m.match.manager->ball;
    m.ballAt(0.0f, 0.0f);
    // At the release frame (the present frame counts one step ahead) the
    // ball stays where it is.
    keeper->anime->startMotionAt(motion, static_cast<float>(release - 1), false, 0.0f, 0);
    b->speed = 0;
    b->vspeed = 0.0f;
    b->dir = 0x1234;
    EXPECT_EQ(keeper->moveBallToMotionHand(), 0);
    EXPECT_EQ(b->speed, 0);
    EXPECT_EQ(b->dir, 0x1234);
    // From the start of the motion the ball is kicked on its way.
    keeper->anime->startMotionAt(motion, 0.0f, false, 0.0f, 0);
    EXPECT_EQ(keeper->moveBallToMotionHand(), 1);
    // Toward his hands, 12000 along -x from the centre spot: half a turn,
    // give or take the hand's reach.
    EXPECT_LT(plAngleDiff(b->dir, 0x8000), 0x400) << b->dir;
    EXPECT_GT(b->speed, 0);
}

}  // namespace
