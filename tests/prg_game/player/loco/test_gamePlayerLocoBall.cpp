// The player's motion helpers around the ball: the facing taken for a ball
// coming along its predicted path, the ball pushed out of the body during
// the shielding motions, landing on a jump's mark and the focus actor's
// own motions.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class LocoBall : public anmtest::CatalogueArchives {
protected:
    static void play(game::Player& p, std::int32_t motion, float frame, bool mirror = false)
    {
        if (p.anime == nullptr) {
            p.createAnime(nullptr);
            ASSERT_NE(p.anime, nullptr);
        }
        p.anime->startMotionAt(motion, frame, mirror, 0.0f, 0);
    }
};

// A ball path along a straight line from (x0, z0) by (dx, dz) a frame.
void straightPath(game::Ball* b, float x0, float z0, float dx, float dz)
{
    for (int i = 0; i < game::kBallPathFrames; ++i) {
        b->pathX[i] = x0 + dx * static_cast<float>(i);
        b->pathY[i] = -28.0f;
        b->pathZ[i] = z0 + dz * static_cast<float>(i);
    }
}

TEST_F(LocoBall, FacingForABallOnItsPath)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Ball* ball = match.manager->ball;
    game::Player p(0, 3, nullptr);
    play(p, 5, 0);
    p.st.facing = p.st.moveDir = 0;
    p.st.speed = 0;
    // Some motions keep the facing whatever the ball does.
    play(p, 874, 0);
    straightPath(ball, 2000.0f, 2000.0f, 0.0f, 0.0f);
    EXPECT_EQ(p.facingForBall(0, 20), 0);
    play(p, 5, 0);
    // A ball coming straight at the player from near his facing: he faces it.
    p.st.ballAngle = 1000;
    ball->dir = static_cast<std::uint16_t>(1000 + 32768);
    straightPath(ball, 0.0f, 3000.0f, 0.0f, 0.0f);  // the path itself far off to one side
    EXPECT_EQ(p.facingForBall(20000, 20), 1000);
    // Otherwise the first path point near the wanted angle and the facing.
    ball->dir = 0;
    p.st.ballAngle = 40000;
    straightPath(ball, 1000.0f, 0.0f, 0.0f, -20.0f);
    const std::uint16_t first = p.angleToPoint(1000.0f, 0.0f);
    ASSERT_LE(plAngleDiff8(first, 0), 40);
    EXPECT_EQ(p.facingForBall(first, 20), first);
    // The path index never reads past the path.
    EXPECT_NO_FATAL_FAILURE(p.facingForBall(first, 100000));
}

TEST_F(LocoBall, ShieldingPushesTheBallOutOfTheBody)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Ball* ball = match.manager->ball;
    game::MatchState* ms = game::gameMatch();
    game::Player p(0, 3, nullptr);
    play(p, 477, 6);
    p.st.facing = 0;
    ball->pathY[0] = -28.0f;  // low: within reach
    p.motionContactPointHere(477, plMotionFrame(p.anime));
    const float cx = ms->gameMotionContactPoint[0], cy = ms->gameMotionContactPoint[1], cz = ms->gameMotionContactPoint[2];
    ball->pos[0] = cx + 10.0f;
    ball->pos[1] = cy;
    ball->pos[2] = cz;
    EXPECT_EQ(p.keepBallOffContact(), 1);
    EXPECT_NEAR(std::hypot(ball->pos[0] - cx, ball->pos[2] - cz), 36.0f, 0.01f);
    EXPECT_GT(ball->pos[0], cx) << "pushed on the way it lay";
    EXPECT_EQ(ms->status.byte(game::MatchStatus::kPushedOff), p.st.playerId);
    // A ball exactly on the point goes out the way the player faces.
    ball->pos[0] = cx;
    ball->pos[2] = cz;
    EXPECT_EQ(p.keepBallOffContact(), 1);
    EXPECT_TRUE(std::isfinite(ball->pos[0]) && std::isfinite(ball->pos[2]));
    EXPECT_NEAR(std::hypot(ball->pos[0] - cx, ball->pos[2] - cz), 36.0f, 1.0f);
    // Out of the motion's window nothing is touched.
    play(p, 477, 13);
    ball->pos[0] = cx;
    EXPECT_EQ(p.keepBallOffContact(), 0);
    EXPECT_EQ(ball->pos[0], cx);
}

TEST_F(LocoBall, FocusActorMotionsAndLanding)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::MatchState* ms = game::gameMatch();
    game::Player p(0, 3, nullptr);
    play(p, 5, 0);
    ms->status.setByte(game::MatchStatus::kFocusActor, 0xFF);
    EXPECT_EQ(p.substituteFocusMotion(20), 20) << "not the focus actor";
    ms->status.setByte(game::MatchStatus::kFocusActor, p.st.playerId);
    EXPECT_EQ(p.substituteFocusMotion(20), 1170);
    EXPECT_EQ(p.substituteFocusMotion(17), 1208) << "no standout ability";
    EXPECT_EQ(p.substituteFocusMotion(5), 5);
    gameCameraFocusReset();
    EXPECT_EQ(ms->status.byte(game::MatchStatus::kFocusActor), 0xFF);

    // Landing: a motion without marks leaves the height alone.
    p.st.pos[1] = -100.0f;
    p.st.vel[1] = 3.0f;
    std::int32_t unmarked = -1, marked = -1;
    for (std::int32_t m = 0; m < 1900 && (unmarked < 0 || marked < 0); ++m) {
        const bool has = plMotionFirstMarkOf(m) != 0 || plMotionSecondMarkOf(m) != 0;
        if (!has && unmarked < 0 && m != 5)
            unmarked = m;
        if (has && plMotionFirstMarkOf(m) > 0 && marked < 0)
            marked = m;
    }
    ASSERT_GE(unmarked, 0);
    play(p, unmarked, 0);
    EXPECT_EQ(p.landOnMark(), 0);
    EXPECT_EQ(p.st.pos[1], -100.0f);
    if (marked >= 0) {
        const std::int32_t m8 = plMotionFirstMarkOf(marked);
        play(p, marked, static_cast<float>(m8 - 1));
        if (plMotionFrame(p.anime) < m8) {
            EXPECT_EQ(p.landOnMark(), 0);
            EXPECT_EQ(p.st.pos[1], -100.0f);
        }
        play(p, marked, static_cast<float>(m8));
        EXPECT_EQ(p.landOnMark(), 1);
        EXPECT_EQ(p.st.pos[1], 0.0f);
        EXPECT_EQ(p.st.vel[1], 0.0f);
    }
}

TEST_F(LocoBall, ReachSpeedIsCappedAndKeepsTheWorkPoint)
{
    gametest::Match match;
    ASSERT_TRUE(match.build());
    game::Ball* ball = match.manager->ball;
    ball->pos[0] = 1000.0f;
    ball->pos[1] = -28.0f;
    ball->pos[2] = 0.0f;
    ball->speed = 0;
    ball->vspeed = 0.0f;
    ball->predictPath(game::kBallPathFrames);
    game::Player p(0, 3, nullptr);
    play(p, 0, 0);
    float* wp = match.manager->actors.ballResultPoint;
    wp[0] = 1.0f;
    wp[1] = 2.0f;
    wp[2] = 3.0f;
    const std::int32_t free = p.ballReachSpeed(1 << 30);
    EXPECT_GT(free, 0) << "the ball is a way off";
    EXPECT_EQ(p.ballReachSpeed(100), free < 100 ? free : 100);
    EXPECT_EQ(wp[0], 1.0f);
    EXPECT_EQ(wp[1], 2.0f);
    EXPECT_EQ(wp[2], 3.0f);
}

}  // namespace
