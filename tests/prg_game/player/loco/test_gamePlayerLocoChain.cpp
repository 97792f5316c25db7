// The kick-motion choice near an opponent, the ball frame against the
// opposing keeper, steering a motion onto the ball's path and the recovery
// after the stumble motion.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/task/sysActorMessage.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class LocoChain : public anmtest::CatalogueArchives {};

TEST_F(LocoChain, KickMotionKeptOrChangedByTheNearestOpponent)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::Player* p = s.player(4);
    game::Player::KickMotionRequest req;
    req.facing = p->st.facing;
    const std::uint8_t opp = 15;
    p->st.nearBySide[1][0] = opp;
    p->st.angleTo[opp] = p->st.facing;  // straight ahead
    s.ball()->speed = 1000;

    // Close, in front, slow ball: the motion asked for stays.
    p->st.distSqTo[opp] = 40000.0f;
    for (std::int32_t m : {74, 228, 213})
        EXPECT_EQ(game::Player::chooseKickMotion({m, 0, 1, 0, req.facing}, p), m) << m;

    // Far away: the crowded-ball motions are looked for.
    p->st.distSqTo[opp] = 70000.0f;
    struct Case {
        std::int32_t asked, used;
    } cases[] = {{74, 1230}, {76, 1230}, {262, 1230}, {1158, 1230}, {228, 681}, {235, 681}, {100, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(game::Player::chooseKickMotion({c.asked, 0, 1, 0, req.facing}, p), c.used) << c.asked;

    // Close but well off the facing: also looked for.
    p->st.distSqTo[opp] = 40000.0f;
    p->st.angleTo[opp] = static_cast<std::uint16_t>(p->st.facing + 16384);
    EXPECT_EQ(game::Player::chooseKickMotion({74, 0, 1, 0, req.facing}, p), 1230);
    EXPECT_EQ(game::Player::chooseKickMotion({74, 0, 1, 0, req.facing}, nullptr), 74);
}

TEST_F(LocoChain, KeeperBallFrameRestoresTheResultPoint)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::Manager* m = s.match.manager;
    m->actors.ballResultPoint[0] = 11.0f;
    m->actors.ballResultPoint[1] = 22.0f;
    m->actors.ballResultPoint[2] = 33.0f;
    s.ball()->targetFrame = 77;

    game::Player outside(0, 0, nullptr);
    EXPECT_EQ(outside.keeperBallFrame(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(s.ball()->targetFrame, 77) << "slot 0 changes nothing";

    const std::int32_t f = s.player(5)->keeperBallFrame();
    EXPECT_GE(f, 1);
    EXPECT_LE(f, 223);
    EXPECT_EQ(f, s.ball()->targetFrame);
    EXPECT_EQ(m->actors.ballResultPoint[0], 11.0f);
    EXPECT_EQ(m->actors.ballResultPoint[1], 22.0f);
    EXPECT_EQ(m->actors.ballResultPoint[2], 33.0f);
}

TEST_F(LocoChain, SteeringOntoTheBallPath)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::MatchState* ms = game::gameMatch();
    game::Player* p = s.player(6);
    ASSERT_NE(p->anime, nullptr);
    p->st.pos[0] = 0.0f;
    p->st.pos[2] = 0.0f;
    p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
    ASSERT_FALSE(plIsBallTouchMotion(447));
    p->st.speed = 3000;
    p->st.kickClock = 0.0f;
    ms->status.setByte(game::MatchStatus::kHolderSlot, 0);

    // Neither the holder nor long enough in play: nothing moves.
    s.ballAt(0.0f, 5000.0f);
    p->st.moveDir = p->st.targetFacing = 0;
    p->steerAlongMotion(20);
    EXPECT_EQ(p->st.speed, 3000);
    EXPECT_EQ(p->st.moveDir, 0);

    // The holder: with the ball's path well off his run nothing changes.
    ms->status.setByte(game::MatchStatus::kHolderSlot, 6);
    p->steerAlongMotion(20);
    EXPECT_EQ(p->st.speed, 3000);

    // The path nearly ahead: the run bends toward it by a small step, and
    // a far ball never makes him faster than he was.
    const std::uint16_t e = plAngleBetween(0.0f, 0.0f, 20000.0f, 600.0f);
    s.ballAt(20000.0f, 600.0f);
    p->st.moveDir = 0;
    p->steerAlongMotion(20);
    EXPECT_EQ(p->st.speed, 3000);
    EXPECT_LE(plAngleDiff(p->st.moveDir, e), plAngleDiff(0, e));
    EXPECT_LE(plAngleDiff(p->st.moveDir, 0), 256);

    // A ball just ahead: the speed drops, but by 1024 at most.
    s.ballAt(40.0f, 0.0f);
    p->st.moveDir = 0;
    p->st.speed = 3000;
    p->steerAlongMotion(20);
    EXPECT_EQ(p->st.speed, 3000 - 1024);
}

TEST_F(LocoChain, RecoveryAfterTheStumble)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::MatchState* ms = game::gameMatch();
    game::Player* p = s.player(7);
    ASSERT_NE(p->anime, nullptr);
    p->st.controlKind = 0;  // under a person's control
    p->st.savedAction = 255;
    p->st.facing = 5000;
    p->st.moveDir = 100;
    ms->status.setByte(game::MatchStatus::kHolderSlot, 0);

    p->anime->startMotionAt(704, 3.0f, false, 0.0f, 0);
    p->resumeAfterMotion704(2500);
    EXPECT_EQ(p->st.moveDir, 5000);
    EXPECT_EQ(p->st.heldFacing, 5000);
    EXPECT_EQ(plMotionId(p->anime), 704);
    EXPECT_EQ(p->st.action, 1);

    // The ball holder goes on with the ball.
    ms->status.setByte(game::MatchStatus::kHolderSlot, 7);
    p->anime->startMotionAt(704, 3.0f, false, 0.0f, 0);
    p->resumeAfterMotion704(2500);
    EXPECT_EQ(p->st.action, 19);

    // A player whose motion is the standing one simply stands.
    p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
    p->resumeAfterMotion704(2500);
    EXPECT_EQ(plMotionId(p->anime), 0);
    EXPECT_EQ(p->st.action, 0);
}

}  // namespace
