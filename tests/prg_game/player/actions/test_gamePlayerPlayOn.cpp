// The play-on after a ball action (action 24) and the goal frame that
// keeps players out of the posts and the net, on the generated motions.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class PlayOn : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        s = game::gameMatch();
        ASSERT_NE(s, nullptr);
        m.ballAt(0.0f, -6000.0f);
    }
    // A player in action 24 at a sub-state, playing a motion, far from the
    // ball and from the goals.
    game::Player* playOn(std::uint32_t slot, std::uint16_t subState, std::int32_t motion, std::int32_t speed)
    {
        game::Player* p = m.player(slot);
        p->anime->startMotionAt(motion, 0.0f, false, 0.0f, 0);
        p->setAction(24, subState);
        p->st.speed = speed;
        p->st.facing = p->st.moveDir = 0;
        p->st.kickClock = 0.0f;
        p->st.waitTimer = 0;
        p->st.ballAngle = 0x8000;
        p->st.ballDistSq = 0x1000000;
        p->st.ballDist = 4096;
        return p;
    }
    gametest::SpreadMatch m;
    game::MatchState* s = nullptr;
};

TEST_F(PlayOn, SubStatesHandOverAsTheyShould)
{
    ASSERT_TRUE(gameIsPlayOn());
    struct Case {
        const char* what;
        std::uint16_t subState;
        std::int32_t motion, speed;
        std::uint8_t wantAction;
        std::uint16_t wantSubState;
        bool keyPlayer = false;  // his side's first ball player
    } cases[] = {
        // A fast straight run goes on in the run-on motion.
        {"fast run at entry", 0, 447, 7000, 24, 9},
        {"unknown sub-state runs as entry", 50, 447, 7000, 24, 9},
        // The jogging and walking motions steer on, then stand.
        {"steering motion at entry", 0, 274, 3000, 24, 16},
        {"steering motion below the slow-down speeds", 0, 447, 3000, 24, 16},
        // A computer player who already stands runs out the same way.
        {"computer player standing at entry", 0, 0, 0, 24, 16},
        // So does a computer side's key player, whom no pad will wake.
        {"computer side's key player standing at entry", 0, 0, 0, 24, 16, true},
        // Braking to a stand.
        {"slowed below 1024", 5, 0, 800, 0, 0},
        {"still braking", 5, 0, 4000, 24, 5},
        // The run out turns into standing with the eyes on the ball.
        {"run out", 16, 0, 0, 24, 18},
        // Stood still while play is on: the computer's run takes over.
        {"stood still", 18, 0, 0, 7, 0},
    };
    std::uint32_t slot = 2;
    for (const Case& c : cases) {
        game::Player* p = playOn(slot++, c.subState, c.motion, c.speed);
        p->st.controlKind = 2;  // the computer's
        game::Manager::current()->cursors->aiBallPairs[0][0] = c.keyPlayer ? p->st.slot : 255;
        p->actPlayOn();
        EXPECT_EQ(p->st.action, c.wantAction) << c.what;
        EXPECT_EQ(p->st.subState, c.wantSubState) << c.what;
    }
}

TEST_F(PlayOn, EveryFrameClearsHeightPowerAndTheHeldBall)
{
    // Standing after the run out (a computer player standing at the entry
    // runs out first, without the tail).
    game::Player* p = playOn(3, 18, 0, 0);
    p->st.kickPower = 90;
    p->st.vel[1] = -12.0f;
    p->st.pos[1] = -30.0f;
    p->actPlayOn();
    EXPECT_EQ(p->st.kickPower, 0);
    EXPECT_EQ(p->st.vel[1], 0.0f);
    EXPECT_EQ(p->st.pos[1], 0.0f);
    EXPECT_EQ(p->st.contactState, 3) << "the common tail ran";
}

TEST_F(PlayOn, AHeldBallIsPushedAheadInHisFacing)
{
    game::Player* p = playOn(4, 0, 0, 3000);
    p->st.facing = p->st.moveDir = 0x4000;
    m.ballAt(p->st.pos[0], p->st.pos[2]);
    s->ballHolderId = p->st.playerId;
    p->actPlayOn();
    const game::Ball* b = m.ball();
    EXPECT_NE(b->speed, 0);
    EXPECT_EQ(b->dir, 0x4000);
}

TEST_F(PlayOn, CloseToTheBallAheadHeRunsOnForIt)
{
    game::Player* p = playOn(5, 0, 0, 0);
    p->st.kickClock = 30.0f;
    p->st.ballAngle = 0x0800;  // within 32/256 of his facing
    p->st.ballDistSq = 300 * 300;
    p->actPlayOn();
    EXPECT_EQ(p->st.action, 7);
    // Behind him instead: he stays in the play-on.
    game::Player* q = playOn(6, 0, 0, 0);
    q->st.kickClock = 30.0f;
    q->st.ballAngle = 0x8000;
    q->st.ballDistSq = 300 * 300;
    q->actPlayOn();
    EXPECT_EQ(q->st.action, 24);
}

TEST_F(PlayOn, WhileTheKeeperHoldsTheBallAFastRunnerRunsOn)
{
    s->status.setByte(game::MatchStatus::kKeeperHolds, 1);
    game::Player* p = playOn(7, 0, 447, 0);
    p->st.speed = p->st.baseSpeed + 100;
    p->actPlayOn();
    EXPECT_EQ(p->st.subState, 3);
    EXPECT_EQ(p->anime->f.motionId, 408);
    EXPECT_EQ(p->st.motionSpeed, p->st.speed);
    s->status.setByte(game::MatchStatus::kKeeperHolds, 0);
}

TEST_F(PlayOn, WalkingOnEndsOutsideThePitch)
{
    struct Case {
        float x, z;
        std::uint8_t wait, wantAction;
    } cases[] = {{0.0f, 0.0f, 10, 24}, {0.0f, 8800.0f, 10, 0}, {13500.0f, 0.0f, 10, 0}, {-13500.0f, -8800.0f, 10, 0}};
    std::uint32_t slot = 8;
    for (const Case& c : cases) {
        game::Player* p = playOn(slot++, 8, 0, 0);
        m.at(p->st.slot, c.x, c.z);
        p->st.waitTimer = c.wait;
        p->actPlayOn();
        EXPECT_EQ(p->st.action, c.wantAction) << c.x << " " << c.z << " " << int(c.wait);
    }
}

TEST_F(PlayOn, AFastFinishWithTheBallAheadSlowsDownInStride)
{
    game::Player* p = playOn(9, 0, 447, 6000);
    p->st.moveDir = 0x3000;
    p->st.ballAngle = 0x0800;
    p->actPlayOn();
    EXPECT_EQ(p->st.action, 24);
    EXPECT_EQ(p->st.subState, 1) << "the slow-down runs in the same frame";
    EXPECT_EQ(p->anime->f.motionId, 854);
    EXPECT_GT(p->st.waitTimer, 0);
    EXPECT_EQ(p->st.moveDir, p->st.facing);
    // The ball behind him instead: he runs out toward it.
    game::Player* q = playOn(10, 0, 447, 6000);
    q->st.moveDir = 0x3000;
    q->actPlayOn();
    EXPECT_EQ(q->st.subState, 16);
    // With play stopped the slow-down ends in the run out.
    m.match.manager->phase = 1;
    game::Player* r = playOn(11, 1, 854, 5000);
    r->actPlayOn();
    EXPECT_EQ(r->st.subState, 16);
    EXPECT_GT(r->st.waitTimer, 0);
    m.match.manager->phase = 0;
}

TEST_F(PlayOn, EaseOffEndsInTheStopMotionWhenTheTimeIsUp)
{
    game::Player* p = playOn(12, 4, 854, 4000);
    p->st.waitTimer = 5;
    p->actPlayOn();
    EXPECT_EQ(p->anime->f.motionId, 854);
    p->st.waitTimer = 0;
    p->actPlayOn();
    EXPECT_EQ(p->anime->f.motionId, 859);
    EXPECT_EQ(p->st.motionSpeed, p->st.speed);
}

// A runner above 6912 who stops straight ahead (sub-state 2) brakes
// through 36 once: its travel falls off to nothing, so the speed falls with
// it, 36 hands over to 1058 and the stand, and he stands in action 0 well
// inside the pitch instead of sprinting on at his entry speed.
TEST_F(PlayOn, ASprinterStoppingStraightAheadBrakesThroughThirtySixOnce)
{
    ASSERT_TRUE(gameIsPlayOn());
    game::Player* p = playOn(5, 2, 17, 7822);
    plAiSetBehaviour(p, 55);
    p->st.motionSpeed = 7822;
    p->st.topSpeed = 7822;
    p->st.speedPenalty = 20;
    p->st.ballAngle = 0;
    const float x0 = p->st.pos[0], z0 = p->st.pos[2];
    // The approach step toward the recorded travel: 1536 x U / (8142 - 16 P)
    // a frame at 60 frames a second, 1536 for these values.
    const std::int32_t step = 1536 * 7822 / (8142 - 16 * 20);
    ASSERT_EQ(step, 1536);
    int starts = 0, framesIn36 = 0, frame = 0;
    std::int32_t last = p->st.speed, prevMotion = 17;
    for (; frame < 200 && p->st.action == 24; ++frame) {
        m.match.frame();
        const std::int32_t motion = p->anime->f.motionId;
        if (motion == 36) {
            ++framesIn36;
            if (prevMotion != 36)
                ++starts;
            EXPECT_LE(p->st.speed, last) << "frame " << frame << ": 36 never speeds him up";
            EXPECT_GE(p->st.speed, last - step) << "frame " << frame << ": nor brakes beyond the approach step";
        }
        prevMotion = motion;
        last = p->st.speed;
    }
    EXPECT_EQ(starts, 1) << "36 starts once: he is below 6912 when it ends";
    EXPECT_GT(framesIn36, 20);
    // Action 0 once he has stopped; its decision may send him on in 7 in
    // the same frame.
    EXPECT_TRUE(p->st.action == 0 || p->st.action == 7) << int(p->st.action);
    EXPECT_LT(frame, 90);
    EXPECT_LT(p->st.speed, 1024);
    const float run = std::hypot(p->st.pos[0] - x0, p->st.pos[2] - z0);
    EXPECT_LT(run, 768.0f) << "a sprint's stop takes under 3 m";
    EXPECT_LE(std::fabs(p->st.pos[0]), 13465.0f);
    EXPECT_LE(std::fabs(p->st.pos[2]), 8729.0f);
}

class GoalFrame : public PlayOn {
protected:
    // A player moving with a velocity (1/256 m a frame), in possession so
    // that only the push back can answer.
    game::Player* mover(std::uint32_t slot, float x, float z, float vx, float vz, std::uint16_t dir)
    {
        game::Player* p = playOn(slot, 0, 447, 4000);
        m.at(slot, x, z);
        p->st.vel[0] = vx;
        p->st.vel[2] = vz;
        p->st.facing = p->st.moveDir = dir;
        return p;
    }
};

TEST_F(GoalFrame, PushBackTakesBackThisFramesMove)
{
    struct Case {
        const char* what;
        float x, z, vx, vz;
        std::uint16_t dir;
        bool pushed;
    } cases[] = {
        {"into the back of the net", 13920.0f, 0.0f, 30.0f, 0.0f, 0, true},
        {"into the back of the other net", -13920.0f, 0.0f, -30.0f, 0.0f, 0x8000, true},
        {"into the side net from outside", 13500.0f, 1000.0f, 0.0f, -20.0f, 0x4000, true},
        {"short of the checked band", 13300.0f, 0.0f, 30.0f, 0.0f, 0, false},
        {"beside the goal, far from the posts", 13500.0f, 3000.0f, 30.0f, 0.0f, 0, false},
        {"beyond the band behind the goal", 14100.0f, 0.0f, 30.0f, 0.0f, 0, false},
    };
    std::uint32_t slot = 2;
    for (const Case& c : cases) {
        game::Player* p = mover(slot++, c.x, c.z, c.vx, c.vz, c.dir);
        s->ballControllerId = p->st.playerId;
        p->avoidGoalFrame();
        if (c.pushed) {
            EXPECT_FLOAT_EQ(p->st.pos[0], c.x - c.vx) << c.what;
            EXPECT_FLOAT_EQ(p->st.pos[2], c.z - c.vz) << c.what;
            EXPECT_EQ(p->st.speed, 0) << c.what;
        } else {
            EXPECT_FLOAT_EQ(p->st.pos[0], c.x) << c.what;
            EXPECT_FLOAT_EQ(p->st.pos[2], c.z) << c.what;
            EXPECT_EQ(p->st.speed, 4000) << c.what;
        }
        EXPECT_EQ(p->st.action, 24) << c.what;
    }
    s->ballControllerId = 0xFF;
}

TEST_F(GoalFrame, AStandingPlayerInTheNetIsNotMoved)
{
    game::Player* p = mover(3, 13950.0f, 0.0f, 0.0f, 0.0f, 0);
    p->st.speed = 0;
    p->avoidGoalFrame();
    EXPECT_FLOAT_EQ(p->st.pos[0], 13950.0f);
    EXPECT_FLOAT_EQ(p->st.pos[2], 0.0f);
    EXPECT_FALSE(p->mayRunIntoNet()) << "no run into the net without speed";
}

TEST_F(GoalFrame, ARunnerWithoutTheBallRunsIntoTheBackNet)
{
    game::Player* p = mover(4, 13920.0f, 0.0f, 30.0f, 0.0f, 0);
    p->anime->setAngle(0);
    ASSERT_TRUE(p->mayRunIntoNet());
    p->avoidGoalFrame();
    EXPECT_EQ(p->st.action, 24);
    EXPECT_EQ(p->st.subState, 97);
    EXPECT_EQ(p->anime->f.motionId, 860);
    EXPECT_FLOAT_EQ(p->st.targetX, 13935.0f);
    EXPECT_FLOAT_EQ(p->st.pos[0], 13920.0f) << "not pushed back as well";
}

TEST_F(GoalFrame, ARunAtThePostBumpsItOnlyWhenFastEnough)
{
    // Too slow for the bump motion: the post check still claims him, so he
    // is neither bumped nor pushed back this frame.
    game::Player* slow = mover(5, 13400.0f, 951.0f, 10.0f, 0.0f, 0);
    slow->anime->setAngle(0);
    slow->st.speed = 50;
    EXPECT_TRUE(slow->postBumpTest());
    slow->avoidGoalFrame();
    EXPECT_EQ(slow->st.action, 24);
    EXPECT_FLOAT_EQ(slow->st.pos[0], 13400.0f);
    EXPECT_EQ(slow->st.speed, 50);
    // Fast enough: the bump into the post starts.
    game::Player* fast = mover(6, 13400.0f, 951.0f, 10.0f, 0.0f, 0);
    fast->anime->setAngle(0);
    fast->st.speed = 30000;
    fast->avoidGoalFrame();
    EXPECT_EQ(fast->st.action, 16);
    EXPECT_EQ(fast->st.subState, 64);
    EXPECT_EQ(fast->anime->f.motionId, 459);
    EXPECT_LT(fast->st.motionSpeed, 30000);
    // In possession he never bumps.
    game::Player* holder = mover(7, 13400.0f, 951.0f, 10.0f, 0.0f, 0);
    s->ballControllerId = holder->st.playerId;
    EXPECT_FALSE(holder->postBumpTest());
    s->ballControllerId = 0xFF;
}

TEST_F(PlayOn, KickGaugeShowsOnlyAPersonsPlayer)
{
    game::Player* p = m.player(2);
    p->st.controlKind = 0;
    p->showKickPower(200);
    EXPECT_FLOAT_EQ(s->kickGauge[p->st.side], 1.0f);
    p->showKickPower(64);
    EXPECT_FLOAT_EQ(s->kickGauge[p->st.side], 0.5f);
    game::Player* q = m.player(13);
    q->st.controlKind = 2;
    q->showKickPower(64);
    EXPECT_FLOAT_EQ(s->kickGauge[q->st.side], 0.0f);
}

}  // namespace
