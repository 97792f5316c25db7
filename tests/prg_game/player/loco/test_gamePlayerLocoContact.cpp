// Body contact and the small ball and player helpers: the gates that keep
// a pushed player from reacting (throw-ins, falls, team-mates), the slowing
// of the evading motions on contact, the hold-off of a clearly weaker
// opponent, the separation pass run by the players' step, the speed target
// by distance, the holder's keeper test and the directions from the ball.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

class LocoContact : public anmtest::CatalogueArchives {};

TEST_F(LocoContact, EvadingMotionSlowsOnContactUnlessGated)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::Player* p = s.at(2, 0.0f, 0.0f);
    game::Player* o = s.at(14, 60.0f, 0.0f);
    ASSERT_NE(p->anime, nullptr);
    p->anime->startMotionAt(916, 0.0f, false, 0.0f, 0);
    p->st.motionSpeed = 1000;
    p->bodyContact(o, 32768, 60);
    EXPECT_EQ(p->st.motionSpeed, 1000 - 512);
    p->st.motionSpeed = 500;
    p->bodyContact(o, 32768, 60);
    EXPECT_EQ(p->st.motionSpeed, 0) << "never below 0";
    // During a throw-in nobody reacts at all.
    game::gameMatch()->restartKind = 2;
    p->st.motionSpeed = 1000;
    p->bodyContact(o, 32768, 60);
    EXPECT_EQ(p->st.motionSpeed, 1000);
    game::gameMatch()->restartKind = 0;
    // Nor does a player without a team id.
    const std::uint8_t id = p->st.playerId;
    p->st.playerId = 0xFF;
    p->bodyContact(o, 32768, 60);
    EXPECT_EQ(p->st.motionSpeed, 1000);
    p->st.playerId = id;
    // Nor one who is already falling or diving.
    p->anime->startMotionAt(883, 0.0f, false, 0.0f, 0);
    const std::uint8_t action = p->st.action;
    p->bodyContact(o, 32768, 60);
    EXPECT_EQ(p->st.action, action);
}

TEST_F(LocoContact, SeparationCountsTheHoldOffDown)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::Player* a = s.at(3, 0.0f, 0.0f);
    a->st.jostleTime = 2;
    gamePlayersSeparate();
    EXPECT_EQ(a->st.jostleTime, 1);
    gamePlayersSeparate();
    gamePlayersSeparate();
    EXPECT_EQ(a->st.jostleTime, 0) << "not below 0";
}

TEST_F(LocoContact, ThePlayersStepSeparatesOverlappingPlayers)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::Player* a = s.at(4, 0.0f, 0.0f);
    game::Player* b = s.at(15, 20.0f, 0.0f);
    gameLocomotionAfterStep();
    EXPECT_GT(std::hypot(a->st.pos[0] - b->st.pos[0], a->st.pos[2] - b->st.pos[2]), 20.0f);
}

// Two players running into each other are kept apart frame by frame, at
// 60 and at 30 frames a second: the push bends their runs round each
// other, they never overlap deeply and nothing becomes NaN.
TEST_F(LocoContact, RunnersMeetingHeadOnStayApart)
{
    for (std::uint8_t fps : {60, 30}) {
        gametest::SpreadMatch s;
        ASSERT_TRUE(s.start());
        game::gameMatch()->clock.setRate(fps);
        game::Player* a = s.at(5, -400.0f, 0.0f);
        game::Player* b = s.at(16, 400.0f, 10.0f);
        a->st.moveDir = a->st.facing = 16384;  // toward +x
        b->st.moveDir = b->st.facing = 49152;  // toward -x
        a->st.speed = b->st.speed = 3000;
        const float perFrame = game::gameMatch()->clock.unitsPerFrame;
        float closest = 1e9f;
        for (int f = 0; f < 2 * fps; ++f) {
            for (game::Player* p : {a, b}) {
                p->st.pos[0] += static_cast<float>(gameAngleX(p->st.moveDir, p->st.speed)) / perFrame;
                p->st.pos[2] += static_cast<float>(gameAngleZ(p->st.moveDir, p->st.speed)) / perFrame;
            }
            gameLocomotionAfterStep();
            ASSERT_TRUE(std::isfinite(a->st.pos[0]) && std::isfinite(b->st.pos[2]));
            closest = std::min(closest, std::hypot(a->st.pos[0] - b->st.pos[0], a->st.pos[2] - b->st.pos[2]));
        }
        EXPECT_GE(closest, 40.0f) << int(fps) << " fps";
    }
}

TEST_F(LocoContact, SpeedTargetByDistance)
{
    game::Player p(0, 3, nullptr);
    p.st.workInt = 5000;  // the stored speed target
    p.st.speedPenalty = 10;
    struct Case {
        std::int32_t a, dist, expect;
    } cases[] = {
        {3000, 2049, 5000},  // far: the stored target
        {3000, 2048, 6280},  // between: at least the full running speed
        {7000, 1000, 7000},
        {3000, 512, 3000},   // near: the speed asked for
        {3000, 0, 3000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.speedForDistance(c.a, c.dist), c.expect) << c.a << " " << c.dist;
}

TEST_F(LocoContact, HolderTeamKeeperAndBallDirections)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::MatchState* ms = game::gameMatch();
    game::Player* keeper = s.match.manager->getPlayerRef(1);
    game::Player* other = s.match.manager->getPlayerRef(12);
    keeper->st.role = 0;
    other->st.role = 0;
    ms->status.setByte(game::MatchStatus::kHolderSlot, 0);
    EXPECT_FALSE(keeper->isHolderTeamKeeper()) << "nobody holds the ball";
    ms->status.setByte(game::MatchStatus::kHolderSlot, 7);
    EXPECT_TRUE(keeper->isHolderTeamKeeper());
    EXPECT_FALSE(other->isHolderTeamKeeper());
    ms->status.setByte(game::MatchStatus::kHolderSlot, 12);
    EXPECT_TRUE(other->isHolderTeamKeeper());
    ms->status.setByte(game::MatchStatus::kHolderSlot, 23);
    EXPECT_FALSE(other->isHolderTeamKeeper());

    game::Ball* ball = s.match.manager->ball;
    ball->pos[0] = 100.0f;
    ball->pos[2] = 200.0f;
    EXPECT_EQ(gameBallAngleToPoint(1100.0f, 200.0f), plAngleBetween(100.0f, 200.0f, 1100.0f, 200.0f));
    EXPECT_EQ(gameBallDistSqToPoint(103, 204), 25);
    // During a replay the recorded ball counts.
    ball->replayPosition[0] = 0.0f;
    ball->replayPosition[2] = 0.0f;
    ms->gameReplayBallFlag = 1;
    EXPECT_EQ(gameBallDistSqToPoint(3, 4), 25);
    ms->gameReplayBallFlag = 0;
}

// Two players meet on crossing runs with posed bodies: both stand upright
// (the body's middle well above the stature-scaled height), so the contact
// reaches the reactions and the crossing clash bends P's run toward O's.
TEST_F(LocoContact, CrossingRunnersBendTheirRunsOnContact)
{
    gametest::SpreadMatch s;
    ASSERT_TRUE(s.start());
    game::Player* p = s.at(3, 0.0f, 0.0f);
    const std::uint16_t u = 6144;  // 24/256 turn off P's run
    game::Player* o = s.at(14, gameAngleXf(u, 60.0f), gameAngleZf(u, 60.0f));
    ASSERT_EQ(plAngleDiff8(p->angleFromPlayer(o, p), 0), 24);
    for (game::Player* x : {p, o}) {
        x->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        ASSERT_TRUE(x->anime->isReady());
        float part[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        x->anime->bodyPartPos(0, part);
        EXPECT_GT(-part[1], static_cast<float>(x->scaleByStature(160))) << "posed upright";
    }
    p->st.facing = p->st.moveDir = 0;
    p->anime->f.angle = 0;
    p->st.speed = 5000;
    o->st.facing = o->st.moveDir = 49152;  // 64/256 turn across P's run, from the other side
    o->anime->f.angle = 49152;
    o->st.speed = 4000;
    const std::uint8_t action = p->st.action;
    p->bodyContact(o, u, 20);
    EXPECT_EQ(p->st.moveDir, static_cast<std::uint16_t>(65536 - 1024)) << "turned toward O's run by 1024";
    EXPECT_EQ(p->st.action, action) << "a clash only bends the run";
    EXPECT_EQ(p->st.speed, 5000);

    // The same meeting from P's other side turns him the other way.
    p->st.moveDir = 0;
    s.at(14, gameAngleXf(static_cast<std::uint16_t>(65536 - u), 60.0f), gameAngleZf(static_cast<std::uint16_t>(65536 - u), 60.0f));
    o->st.facing = o->st.moveDir = 16384;
    o->anime->f.angle = 16384;
    p->bodyContact(o, static_cast<std::uint16_t>(65536 - u), 20);
    EXPECT_EQ(p->st.moveDir, 1024);
}

}  // namespace
