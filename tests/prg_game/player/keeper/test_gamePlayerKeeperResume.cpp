// A goalkeeper's save or set motion hands him back to his action chain once
// its frame has passed the motion's hand-back frame; and the steering
// direction of his rush.
// Slot 1 defends the goal at x = -13465 from (-12800, 0), facing the pitch
// (angle 0).
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class KeeperResume : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        s = game::gameMatch();
        s->ballHolderId = 0xFF;
        s->ballControllerId = 0xFF;
        k = m.player(1);
        ASSERT_NE(k, nullptr);
        for (auto& a : abilities)
            a = 60;
        k->abilities = abilities;
        k->abilities2 = abilities;
        k->st.attackDir = 1;
        k->st.baseFacing = 0;
        k->st.speed = 0;
        k->keeper.mayHandle = 1;
        k->keeper.watchAngle = 0;
        m.at(1, -12800.0f, 0.0f);
        k->st.facing = k->st.moveDir = 0;
        m.at(20, -12000.0f, 1000.0f);
        m.ballAt(-12544.0f, 0.0f);
        game::Ball* b = m.ball();
        b->pos[1] = -28.0f;
        for (int i = 0; i < game::kBallPathFrames; ++i)
            b->pathY[i] = -28.0f;
        b->state = 2;
        b->touchKind = 15;
        b->dir = 0x8000;
        m.match.manager->cursors->ballPlayerPair(0)[0] = 1;
        m.match.manager->cursors->ballPlayerPair(0)[1] = 255;
        m.match.manager->cursors->ballPlayerPair(1)[0] = 20;
        m.match.manager->cursors->ballPlayerPair(1)[1] = 255;
        // One frame in the block save (144), in which his think step makes
        // no decision, gives him his view of the ball; then he has got set
        // (action 158) in the set motion 828, at its frame 10.
        k->setAction(144, 0);
        m.match.frame();
        m.at(1, -12800.0f, 0.0f);
        k->st.facing = k->st.moveDir = 0;
        k->st.speed = 0;
        m.ballAt(-12544.0f, 0.0f);
        k->setAction(158, 1);
        k->anime->startMotionAt(828, 10.0f, false, 0.0f, 0);
    }
    gametest::SpreadMatch m;
    game::MatchState* s = nullptr;
    game::Player* k = nullptr;
    std::uint8_t abilities[48] = {};
};

// Past the hand-back frame (20) but far from the ball the chain starts
// nothing: he stays in his action and his set motion.
TEST_F(KeeperResume, FarFromTheBallNothingStarts)
{
    m.ballAt(0.0f, 0.0f);
    k->anime->startMotionAt(828, 24.0f, false, 0.0f, 0);
    EXPECT_FALSE(k->restartEvalC(8, 20));
    EXPECT_EQ(k->st.action, 158);
    EXPECT_EQ(plMotionId(k->anime), 828);
}

// The rush's steering direction is his facing while no opponent stands
// within 4 m of him (the nearest here is 6 m off).
TEST_F(KeeperResume, TheRushSteersAlongHisFacingWithNoOpponentNear)
{
    m.at(20, -11264.0f, 0.0f);
    m.match.frame();
    k->st.facing = 0x1234;
    EXPECT_EQ(gameKeeperFrameRecordHelper(k, 0x100000, k->st.facing), 0x1234);
}

}  // namespace
