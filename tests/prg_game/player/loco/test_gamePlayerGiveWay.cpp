// Giving way (action 69) on the generated motions: where the player flees
// to, the switch to a jump clear when the ball is about to hit him, and how
// the give-way ends.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

// The tests call actGiveWay directly on hand-set player and ball state. gtest builds a new fixture
// for each test, so m starts fresh every time.
class GiveWay : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        // Both ids start at 0xFF, meaning nobody has the ball. The from-a-point test relies on
        // this: its mode 1 has to survive a first call before a holder is named.
        game::gameMatch()->ballHolderId = 0xFF;
        game::gameMatch()->ballControllerId = 0xFF;
    }
    // Player `slot` gives way from the ball player in `from`.
    game::Player* giver(std::uint32_t slot, std::uint32_t from, std::uint8_t mode)
    {
        game::Player* p = m.player(slot);
        p->setAction(69, 0);
        p->st.workByteB = mode;
        p->st.actionWork[3] = static_cast<std::int32_t>(from);
        p->st.actionWork[0] = 255;
        return p;
    }
    gametest::SpreadMatch m;
};

TEST_F(GiveWay, FleePointStaysOnThePitch)
{
    struct Case {
        float px, pz, bx, bz;
        std::uint8_t mode;
    } cases[] = {
        {13000.0f, 8500.0f, 12000.0f, 7500.0f, 0},
        {-13300.0f, -8600.0f, -12500.0f, -8000.0f, 2},
        {13400.0f, 0.0f, 12000.0f, 0.0f, 0},
        {0.0f, 8700.0f, 0.0f, 7000.0f, 2},
        {13000.0f, -8000.0f, 11000.0f, -6000.0f, 1},
    };
    // Slots 3 and 4 serve every case, and giver sets action 69 again each time because actGiveWay
    // can leave it. In the first case the player stands 465 short of the x limit and 229 short of
    // the z limit, with the ball driving him toward that corner.
    for (const Case& c : cases) {
        game::Player* p = giver(3, 4, c.mode);
        game::Player* b = m.at(4, c.bx, c.bz);
        m.at(3, c.px, c.pz);
        p->st.actionWork[1] = static_cast<std::int32_t>(c.bx);
        p->st.actionWork[2] = static_cast<std::int32_t>(c.bz);
        m.ballAt(c.bx, c.bz);
        p->st.ballAngle = p->angleToPoint(c.bx, c.bz);
        p->st.ballDist = p->distToPointInt(c.bx, c.bz);
        // The ball player's run is aimed straight at the one giving way.
        b->st.angleTo[3] = b->angleToPoint(c.px, c.pz);
        b->st.moveDir = b->st.angleTo[3];
        p->st.waitTimer = 30;
        p->actGiveWay();
        // Comparing absolute values covers both ends and both sides of the pitch.
        EXPECT_LE(std::abs(p->st.targetX), 13465.0f) << c.px << " " << int(c.mode);
        EXPECT_LE(std::abs(p->st.targetZ), 8729.0f) << c.pz << " " << int(c.mode);
    }
}

TEST_F(GiveWay, AGiveWayFromAPointBecomesOneFromTheBallPlayerOnceTheBallIsHeld)
{
    game::Player* p = giver(3, 4, 1);
    p->st.waitTimer = 30;
    p->actGiveWay();
    EXPECT_EQ(p->st.workByteB, 1);
    // The holder is slot 15, not the slot 4 named in actionWork[3]; the mode is still expected to
    // drop to 0.
    game::gameMatch()->ballHolderId = m.player(15)->st.playerId;
    p->actGiveWay();
    EXPECT_EQ(p->st.workByteB, 0);
}

TEST_F(GiveWay, AStandingPlayerAboutToBeHitJumpsClear)
{
    game::Player* p = giver(5, 6, 0);
    game::Player* b = m.at(6, p->st.pos[0] - 3000.0f, p->st.pos[2]);
    (void)b;
    p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
    p->st.speed = 0;
    p->st.vel[0] = p->st.vel[2] = 0.0f;
    // The ball rolls slowly straight at him along +x.
    game::Ball* ball = m.ball();
    const float x0 = p->st.pos[0] - 200.0f, z0 = p->st.pos[2];
    // The path starts 200 short of him and gains 30 a step, so it passes his position between
    // index 6 (180) and index 7 (210).
    for (int i = 0; i < game::kBallPathFrames; ++i) {
        ball->pathX[i] = x0 + 30.0f * static_cast<float>(i);
        ball->pathY[i] = -28.0f;
        ball->pathZ[i] = z0;
    }
    ball->pos[0] = x0;
    ball->pos[2] = z0;
    ball->speed = 4000;
    ball->dir = 0;
    p->st.facing = p->st.moveDir = 0x8000;  // facing the ball
    p->st.ballAngle = 0x8000;
    p->st.ballDist = 200;
    p->st.waitTimer = 30;
    p->actGiveWay();
    EXPECT_EQ(p->st.action, 18);
    EXPECT_EQ(p->st.subState, 5);
    EXPECT_EQ(p->anime->f.motionId, 506);
    // The same ball passing well wide of him: no jump.
    game::Player* q = giver(7, 6, 0);
    // The path still runs through slot 5's position, while q gets the same motion, facing and ball
    // angle.
    q->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
    q->st.speed = 0;
    q->st.facing = q->st.moveDir = 0x8000;
    q->st.ballAngle = 0x8000;
    q->st.waitTimer = 30;
    q->actGiveWay();
    EXPECT_EQ(q->st.action, 69);
}

TEST_F(GiveWay, WithPlayStoppedTheCountdownClearsAndTheGiveWayEnds)
{
    // The ball player is not a lead ball player of the side.
    game::Player* p = giver(8, 9, 0);
    m.ballAt(p->st.pos[0] + 5000.0f, p->st.pos[2]);
    p->st.ballDist = 5000;
    p->st.waitTimer = 30;
    p->actGiveWay();
    // Still giving way here, so the ending below comes from the stopped play.
    ASSERT_EQ(p->st.action, 69);
    m.match.manager->phase = 1;
    ASSERT_FALSE(gameIsPlayOn());
    // Set back to 30 so that reading 0 after one call shows a clear, not a normal count down.
    p->st.waitTimer = 30;
    p->actGiveWay();
    EXPECT_EQ(p->st.waitTimer, 0);
    // The action may end in the same call that clears the timer or in the next one; both are
    // accepted.
    if (p->st.action == 69)
        p->actGiveWay();
    EXPECT_EQ(p->st.action, 7);
    EXPECT_EQ(p->st.subState, 0);
    m.match.manager->phase = 0;
}

}  // namespace
