// The goalkeeper against his goal frame: pushed off a post along the goal
// line, and held back from running out through the back of the net.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class KeeperFrame : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        keeper = m.player(1);
        ASSERT_NE(keeper, nullptr);
        game::gameMatch()->ballHolderId = 0xFF;
    }
    // The push from the post is worked out from his ground point alone:
    // the body points of a posed model would join the probe.
    void runWithoutBody()
    {
        gameAnime* body = keeper->anime;
        keeper->anime = nullptr;
        keeper->keepKeeperOutOfFrame();
        keeper->anime = body;
    }
    gametest::SpreadMatch m;
    game::Player* keeper = nullptr;
};

TEST_F(KeeperFrame, APostPushesHimAlongTheLineByItsOverlap)
{
    struct Case {
        float x, z;
        std::uint8_t action;
        float xAfter, zAfter;
        bool stopped;
    } cases[] = {
        // Not near the line yet.
        {13000.0f, 960.0f, 135, 13000.0f, 960.0f, false},
        // Outside the post by 9: pushed 32 toward the middle, and he moves
        // against it; only 8 of it is kept in that direction.
        {13460.0f, 960.0f, 135, 13460.0f, 968.0f, false},
        {13460.0f, 960.0f, 137, 13460.0f, 968.0f, true},
        // 138 stops when the probe is level with or inside the post's face.
        {13460.0f, 945.0f, 138, 13460.0f, 953.0f, true},
        {13460.0f, 960.0f, 138, 13460.0f, 968.0f, false},
        // Inside the post (by 21): the push (20) points to his touch line,
        // so he moves toward the middle.
        {13460.0f, 930.0f, 135, 13460.0f, 910.0f, false},
        // The other corner: the push toward the middle is +32 and kept whole.
        {-13460.0f, -960.0f, 135, -13460.0f, -992.0f, false},
        // Not beyond 13449, or more than 40 off the post: nothing.
        {13449.0f, 960.0f, 137, 13449.0f, 960.0f, false},
        {13460.0f, 991.0f, 137, 13460.0f, 991.0f, false},
    };
    for (const Case& c : cases) {
        keeper->st.pos[0] = c.x;
        keeper->st.pos[2] = c.z;
        keeper->st.action = c.action;
        keeper->st.speed = 500;
        keeper->st.moveDir = 0x4000;
        keeper->st.vel[0] = keeper->st.vel[2] = 0.0f;
        runWithoutBody();
        EXPECT_FLOAT_EQ(keeper->st.pos[0], c.xAfter) << c.x << " " << c.z << " " << int(c.action);
        EXPECT_FLOAT_EQ(keeper->st.pos[2], c.zAfter) << c.x << " " << c.z << " " << int(c.action);
        EXPECT_EQ(keeper->st.speed, c.stopped ? 0 : 500) << c.x << " " << c.z << " " << int(c.action);
    }
}

TEST_F(KeeperFrame, DeepInTheNetAndMovingBackHisStepIsTakenBack)
{
    struct Case {
        float x, z;
        std::uint16_t moveDir;
        bool holds, takenBack;
    } cases[] = {
        {13900.0f, 100.0f, 0x0800, false, true},
        {13900.0f, 100.0f, 0x6000, false, true},   // 96/256 off the back: still
        {13900.0f, 100.0f, 0x6100, false, false},  // just beyond
        {13900.0f, 100.0f, 0x8000, false, false},  // walking out
        {-13900.0f, 0.0f, 0x8000, false, true},
        {13820.0f, 100.0f, 0x0000, false, false},  // not deep enough
        {13900.0f, 1000.0f, 0x0000, false, false},  // beside the post
        {13900.0f, 100.0f, 0x0000, true, false},   // the ball at his feet
    };
    for (const Case& c : cases) {
        keeper->st.pos[0] = c.x;
        keeper->st.pos[2] = c.z;
        keeper->st.moveDir = c.moveDir;
        keeper->st.vel[0] = 6.0f;
        keeper->st.vel[2] = -2.0f;
        keeper->st.speed = 700;
        keeper->st.action = 135;
        game::gameMatch()->ballHolderId = c.holds ? keeper->st.playerId : 0xFF;
        runWithoutBody();
        EXPECT_FLOAT_EQ(keeper->st.pos[0], c.takenBack ? c.x - 6.0f : c.x) << c.x << " " << c.moveDir;
        EXPECT_FLOAT_EQ(keeper->st.pos[2], c.takenBack ? c.z + 2.0f : c.z) << c.x << " " << c.moveDir;
        EXPECT_EQ(keeper->st.speed, c.takenBack ? 0 : 700) << c.x << " " << c.moveDir;
    }
}

}  // namespace
