// The set-piece pose of a kind-5 restart scene: the focus player's motion is
// played ahead on his channel to its end and everything is put back, so the
// pose starts from its first frame where the scene placed him.
#include <gtest/gtest.h>

#include "prg_game/gameMatchFixture.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoRestartPoses.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

class DemoRestartTrioPose : public gametest::StartedMatch {};

TEST_F(DemoRestartTrioPose, TheMotionIsPlayedAheadAndTheActorPutBack)
{
    auto* f = dynamic_cast<game::DemoPlayer*>(s.at(5, 3000.0f, 2000.0f));
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->anime, nullptr);
    ASSERT_NE(f->anime->player, nullptr);
    // His two nearest team-mates take their places beside him.
    s.at(4, 3600.0f, 2600.0f);
    s.at(3, 4200.0f, 3400.0f);
    game::demoRestartPose(f, 5);
    // x >= 0 and z >= 0: facing 0xB000, mirrored.
    EXPECT_EQ(f->st.facing, 0xB000);
    EXPECT_EQ(f->st.moveDir, 0xB000);
    EXPECT_FLOAT_EQ(f->st.pos[0], 3000.0f);
    EXPECT_FLOAT_EQ(f->st.pos[2], 2000.0f);
    EXPECT_EQ(f->st.action, 71);
    EXPECT_EQ(f->st.subState, 8);
    // The channel is back at the pose's start: motion 2479 from its first
    // frame, not at its end, facing the way he was put.
    EXPECT_EQ(f->anime->f.motionId, 2479);
    EXPECT_FALSE(f->anime->isFinished());
    EXPECT_LT(f->anime->f.time, 1.0f / 30.0f);
    EXPECT_EQ(f->anime->f.angle, 0xB000);
    EXPECT_EQ(f->anime->f.baseAngle, 0xB000);
}

}  // namespace
