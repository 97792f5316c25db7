// Standing, stopping and the running turns on the generated motion
// catalogue: the stand motion's stop rule and turn-lock, the slowing of
// motion 858, the clamps of the turn rate after motions 185 and 843, the
// stand motion chosen by the ball's distance, the turn or stop a running
// player gets by the angle to the wanted direction, the run-turn starters'
// thresholds and the turn motions of the run.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class LocoStand : public anmtest::CatalogueArchives {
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

std::int32_t turnLength(std::int32_t motion) { return anmArcEntryFrames(static_cast<std::uint32_t>(motion)) - 2; }

TEST_F(LocoStand, StandingStopRuleAndTurnLock)
{
    game::Player p(0, 3, nullptr);
    play(p, 447, 0);
    p.st.speed = 0;
    EXPECT_EQ(p.standStill(0), 1) << "standing, nothing to stop";
    EXPECT_EQ(plMotionId(p.anime), 447);
    p.st.countH = 2;  // the turn-lock
    p.st.speed = 1000;
    EXPECT_EQ(p.standStill(0), 0);
    EXPECT_EQ(p.st.speed, 900) << "90 % a frame while locked";
    p.st.countH = 0;
    EXPECT_EQ(p.standStill(0), 1) << "900 is within one drop of 1024";
    EXPECT_EQ(p.st.speed, 0);
    // A running motion gives way to the stand motion at once (0 for a
    // player not in the free run, outside the restart phases).
    play(p, 5, 0);
    p.st.speed = 3000;
    EXPECT_EQ(p.standStill(0), 0);
    EXPECT_EQ(plMotionId(p.anime), 0);
    EXPECT_EQ(p.st.speed, 3000 - 1024);
    // The stop of the walk: stands at once with the turn-lock.
    play(p, 1058, 0);
    EXPECT_EQ(p.standStill(0), 1);
    EXPECT_EQ(plMotionId(p.anime), 0);
    EXPECT_EQ(p.st.countH, 4);
}

TEST_F(LocoStand, SlowingMotionFloors)
{
    game::Player p(0, 3, nullptr);
    struct Case {
        float frame;
        std::int32_t speed, expect;
    } cases[] = {{3, 3000, 2850}, {3, 2400, 2304}, {10, 1600, 1536}, {10, 3000, 2700}, {25, 1100, 1024}, {25, 900, 900}};
    for (const Case& c : cases) {
        play(p, 858, c.frame);
        p.st.speed = c.speed;
        EXPECT_EQ(p.standStill(0), 0);
        EXPECT_EQ(p.st.speed, c.expect) << "frame " << c.frame << " speed " << c.speed;
    }
}

TEST_F(LocoStand, TurnRestartClampsTheTurn)
{
    game::Player p(0, 3, nullptr);
    struct Case {
        std::uint16_t ball;
        bool mirror;
        std::int32_t motion, amount;
    } cases[] = {
        {1000, false, 186, 7281},    // small turns take the lower clamp
        {30000, true, 184, 15473},   // large ones the upper
        {12000, false, 186, 12000},  // between: the turn itself
        {static_cast<std::uint16_t>(65536 - 9000), false, 184, 9000},  // across 0 the short way
    };
    for (const Case& c : cases) {
        play(p, 185, 0, c.mirror);
        p.st.facing = 0;
        p.st.turnRate = 0;
        p.st.ballAngle = c.ball;
        EXPECT_EQ(p.restartTurnMotion(0), 1);
        EXPECT_EQ(plMotionId(p.anime), c.motion) << c.ball;
        EXPECT_EQ(p.st.turnRate, c.amount / turnLength(c.motion)) << c.ball;
    }
    play(p, 5, 0);
    EXPECT_EQ(p.restartTurnMotion(0), 0) << "other motions are left alone";
    EXPECT_EQ(plMotionId(p.anime), 5);
}

TEST_F(LocoStand, WalkStepBrakesOnASharpChange)
{
    game::Player p(0, 3, nullptr);
    play(p, 277, 0);
    p.st.moveDir = 0;
    p.st.speed = 3000;
    EXPECT_EQ(p.walkStep(static_cast<std::uint16_t>(100 * 256)), 0);
    EXPECT_EQ(p.st.speed, 3000 - 1024);
    EXPECT_EQ(p.st.moveDir, 0);
    EXPECT_EQ(plMotionId(p.anime), 277);
    // Within 80/256 turn: the backward walk turns both ways by 1024.
    p.st.facing = 32768;
    EXPECT_EQ(p.walkStep(static_cast<std::uint16_t>(40 * 256)), 0);
    EXPECT_EQ(p.st.facing, 32768 + 1024);
    EXPECT_EQ(p.st.speed, 3000 - 1024) << "no brake within 80/256 turn";
}

TEST_F(LocoStand, StopMotionByBallDistance)
{
    game::Player p(0, 3, nullptr);
    p.st.slot = 3;
    for (auto [distSq, motion] : {std::pair{0x100000, 0}, std::pair{0x240001, 447}}) {
        play(p, 277, 0);
        p.st.ballDistSq = distSq;
        p.runToward(0);
        EXPECT_EQ(plMotionId(p.anime), motion) << distSq;
        EXPECT_EQ(p.st.countH, 5);
    }
    p.st.slot = 0;
    play(p, 277, 0);
    p.st.ballDistSq = 0;
    p.runToward(0);
    EXPECT_EQ(plMotionId(p.anime), 447) << "without a slot";
}

TEST_F(LocoStand, RunningStopByAngle)
{
    game::Player p(0, 3, nullptr);
    struct Case {
        std::int32_t speed;
        std::uint16_t want;
        std::int32_t motion;
    } cases[] = {
        {5000, 64 * 256, 200},   // a quarter turn off the run: the turn off the run
        {5000, 110 * 256, 188},  // behind: the wide turn
        {5000, 10 * 256, 857},   // ahead in open play: the brake
        {2500, 10 * 256, 857},   // slow and ahead: the short brake
        {2500, 60 * 256, 447},   // slow and well off: straight into the stand
        {3500, 60 * 256, 191},   // a little faster: the side stop
        {300, 20 * 256, 0},      // almost standing: stands, the turn is small
        {300, 60 * 256, 1049},   // almost standing: a turn in place
    };
    for (const Case& c : cases) {
        // A run (35), not a kick: a kick's facing is held up to its limit.
        play(p, 35, 0);
        p.st.facing = p.st.moveDir = 0;
        p.st.speed = c.speed;
        p.runToward(c.want);
        EXPECT_EQ(plMotionId(p.anime), c.motion) << c.speed << " " << c.want;
        if (c.motion == 200) {
            EXPECT_EQ(p.st.targetFacing, c.want);
            EXPECT_EQ(p.st.motionSpeed, c.speed);
        }
        if (c.motion == 188) {
            EXPECT_EQ(p.st.targetDir2, c.want);
            EXPECT_EQ(p.st.targetFacing, 0);
        }
    }
}

TEST_F(LocoStand, RunTurnStarterThresholds)
{
    game::Player p(0, 3, nullptr);
    const std::uint16_t dir = 40 * 256;
    for (auto [speed, ok, motion] : {std::tuple{4352, false, 0}, std::tuple{4353, true, 193}, std::tuple{6401, true, 19}}) {
        play(p, 5, 0);
        p.st.facing = p.st.moveDir = 0;
        p.st.speed = speed;
        EXPECT_EQ(p.startRunCut(dir, dir), ok) << speed;
        if (ok) {
            EXPECT_EQ(plMotionId(p.anime), motion);
            EXPECT_EQ(p.anime->f.mirror, 0) << "turning the increasing way";
            // A quarter turn beside the run, 4096 back toward the wanted way.
            EXPECT_EQ(p.st.targetFacing, 0x4000 - 4096);
            EXPECT_EQ(p.st.facing, 6144);
        }
    }
    play(p, 5, 0);
    p.st.facing = 0;
    p.st.speed = 6000;
    EXPECT_FALSE(p.startRunCut(29 * 256, 0)) << "less than 30/256 off";
    // Reversal at speed: below 80/256 nothing, from it motion 183 or 187.
    EXPECT_FALSE(p.startRunReverse(79 * 256, 0));
    EXPECT_TRUE(p.startRunReverse(100 * 256, 0));
    EXPECT_EQ(plMotionId(p.anime), 183);
    EXPECT_EQ(p.st.targetDir2, 100 * 256);
    p.st.speed = 4864;
    EXPECT_TRUE(p.startRunReverse(static_cast<std::uint16_t>(65536 - 100 * 256), 0));
    EXPECT_EQ(plMotionId(p.anime), 187);
    EXPECT_EQ(p.anime->f.mirror, 1);
    // The slight correction leaves motion 287 only when all agree.
    play(p, 287, 0);
    p.st.facing = 1000;
    p.st.speed = 1024;
    EXPECT_TRUE(p.endRunTurn(1000 + 15 * 256, 1000));
    EXPECT_EQ(plMotionId(p.anime), 303);
    play(p, 287, 0);
    EXPECT_FALSE(p.endRunTurn(1000 + 16 * 256, 1000));
    p.st.speed = 1023;
    EXPECT_FALSE(p.endRunTurn(1000, 1000));
    // Backward running: only from behind, and fast.
    play(p, 5, 0);
    p.st.facing = 32768;
    p.st.moveDir = 0;
    p.st.speed = 3073;
    EXPECT_TRUE(p.startBackpedalTurn(0, 0));
    EXPECT_EQ(plMotionId(p.anime), 3);
    EXPECT_EQ(p.st.facing, 32768);
    EXPECT_EQ(p.st.motionSpeed, 3073 * 256 / 190);
    p.st.speed = 3072;
    EXPECT_FALSE(p.startBackpedalTurn(0, 0));
    // The wide running turn from a running turn motion.
    play(p, 182, 0);
    p.st.facing = p.st.moveDir = 0;
    p.st.speed = 6000;
    EXPECT_FALSE(p.startRunTurn(31 * 256));
    EXPECT_TRUE(p.startRunTurn(100 * 256));
    EXPECT_EQ(plMotionId(p.anime), 188);
    EXPECT_EQ(p.st.turnRate, 100 * 256 / turnLength(188) * 14 / 10);
    play(p, 5, 0);
    EXPECT_FALSE(p.startRunTurn(100 * 256)) << "not from a plain run";
}

TEST_F(LocoStand, TurnMotionOfTheRun)
{
    game::Player p(0, 3, nullptr);
    play(p, 5, 0);
    p.st.facing = p.st.moveDir = 32768;
    p.st.speed = 3000;
    // The ball behind the run: a turn motion of 848 toward the target.
    EXPECT_EQ(p.startTurnMotion(32768 + 12000, 0, 100, 0), 1);
    EXPECT_EQ(plMotionId(p.anime), 848);
    EXPECT_EQ(p.st.targetFacing, 32768 + 12000);
    EXPECT_EQ(p.anime->f.mirror, 0);
    // Too small a turn, too slow, or an action that forbids it: refused.
    play(p, 5, 0);
    EXPECT_EQ(p.startTurnMotion(32768 + 8191, 0, 100, 0), 0);
    p.st.speed = 2047;
    EXPECT_EQ(p.startTurnMotion(32768 + 12000, 0, 100, 0), 0);
    p.st.speed = 3000;
    p.setAction(19, 0);
    EXPECT_EQ(p.startTurnMotion(32768 + 12000, 0, 100, 0), 0);
    // A turn of more than 20480 in the free run: motion 193 and a target a
    // quarter turn beside the run.
    p.setAction(7, 0);
    EXPECT_EQ(p.startTurnMotion(32768 + 24000, 32768 + 24000, 100, 0), 1);
    EXPECT_EQ(plMotionId(p.anime), 193);
    EXPECT_EQ(p.st.targetFacing, 32768 + 16384);
    EXPECT_EQ(p.st.subState, 128);
}

TEST_F(LocoStand, ContinueTurnStepsAndEnds)
{
    game::Player p(0, 3, nullptr);
    p.st.role = 4;
    // The pivot turning the increasing way goes 768 a frame (free run).
    play(p, 1247, 0, true);
    p.setAction(7, 0);
    ASSERT_EQ(p.st.action, 7);
    p.st.facing = 0;
    p.st.countD = 0;
    EXPECT_EQ(p.continueTurn(10000, 0), 0);
    EXPECT_EQ(p.st.facing, 768);
    EXPECT_EQ(p.st.moveDir, 768);
    // Within 32 of the target with the countdown out: the turn has ended.
    p.st.facing = 9990;
    EXPECT_EQ(p.continueTurn(10000, 0), 1);
    // Turning the other way than the mirror flag says: ended as well.
    play(p, 196, 0, false);
    p.st.facing = 0;
    EXPECT_EQ(p.continueTurn(10000, 0), 1);
}

}  // namespace
