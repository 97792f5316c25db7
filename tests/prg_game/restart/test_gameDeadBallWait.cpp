// The way special actions end, the dead-ball target behind a goal line and
// the hand-over into waiting.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/player/actions/gamePlayerDeadBallPace.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

class DeadBallWait : public gametest::StartedMatch {};

TEST_F(DeadBallWait, StopToStandWaitsInOpenPlayAndWalksAtAStoppage)
{
    game::Player* p = s.match.manager->getPlayerRef(5);
    ASSERT_NE(p, nullptr);
    // Open play: the ready stand 130, the wait point 8 steps ahead.
    p->st.pos[0] = 1000.0f;
    p->st.pos[2] = -500.0f;
    p->st.vel[0] = 10.0f;
    p->st.vel[2] = -4.0f;
    p->st.speed = 3000;
    p->stopToStand();
    EXPECT_EQ(p->st.action, 130);
    EXPECT_EQ(p->st.speed, 3000 - 1024);
    EXPECT_EQ(p->st.waitX, 1080);
    EXPECT_EQ(p->st.waitZ, -532);
    // A stoppage: the dead-ball walk, standing in motion 447.
    ms->status.setByte(game::MatchStatus::kStoppageActive, 1);
    ms->status.setByte(game::MatchStatus::kStoppageReason, 3);
    p->stopToStand();
    EXPECT_EQ(p->st.action, 253);
    EXPECT_EQ(p->st.subState, 0);
    EXPECT_EQ(p->anime->f.motionId, 447);
}

TEST_F(DeadBallWait, APlayerBehindAGoalLineIsSentBackOntoIt)
{
    game::Player* p = s.match.manager->getPlayerRef(5);
    ASSERT_NE(p, nullptr);
    p->st.pos[0] = -13600.0f;
    p->st.pos[2] = 1000.0f;
    ms->restartKind = 7;
    p->chooseRestartTarget();
    EXPECT_FLOAT_EQ(p->st.targetX, -12953.0f);
    EXPECT_FLOAT_EQ(p->st.targetZ, 1000.0f) << "at his own z";
    ms->restartKind = 6;
    p->chooseRestartTarget();
    EXPECT_FLOAT_EQ(p->st.targetX, -8752.0f) << "any other player at a goal kick";
    gameSetRestartTaker(0, p->st.playerId);
    p->chooseRestartTarget();
    EXPECT_FLOAT_EQ(p->st.targetX, -13209.0f) << "the goal-kick taker";
    // Wide of the goal area the rule does not apply: the target stays.
    p->st.pos[2] = 3000.0f;
    p->st.targetX = 55.0f;
    ms->restartKind = 4;
    p->chooseRestartTarget();
    EXPECT_FLOAT_EQ(p->st.targetX, 55.0f);
}

TEST_F(DeadBallWait, ReturnToWaitingLeavesTheWalkUnlessStillComingBack)
{
    game::Player* p = s.match.manager->getPlayerRef(6);
    ASSERT_NE(p, nullptr);
    p->setAction(253, 21);
    EXPECT_EQ(p->returnToWaiting(), 0) << "still leaving the goal";
    p->setAction(253, 9);
    EXPECT_EQ(p->returnToWaiting(), 1);
    EXPECT_EQ(p->st.action, 7);
    EXPECT_EQ(p->returnToWaiting(), 0);
}

// A keeper whose dive ended by his goal line in open play leaves the goal
// (253/21) straight out along x, whatever his dead-ball place: that place
// can lie in the goal area itself, and walking to it he stayed in the goal
// mouth beside the ball for a minute. Out past 13273 he plays on (7/16).
TEST_F(DeadBallWait, LeavingTheGoalInOpenPlayWalksOutAlongX)
{
    game::Player* p = s.match.manager->getPlayerRef(12);
    ASSERT_NE(p, nullptr);
    ms->restartKind = 0;  // play is on
    for (const float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side);
        p->st.pos[0] = 13400.0f * side;
        p->st.pos[2] = -1200.0f;
        p->st.speed = 0;
        p->st.facing = side > 0.0f ? 0x0000 : 0x8000;
        p->st.moveDir = p->st.facing;
        // His place: 0.2 m from the goal line, inside the goal area.
        p->st.targetX = 13449.0f * side;
        p->st.targetZ = -1439.0f;
        p->setAction(253, 21);
        int frame = 0;
        for (; frame < 600 && p->st.action == 253; ++frame) {
            p->anime->syncAndStep();
            p->actStandAfter();
            p->anime->syncPlayer();
            p->integrateMotion();
        }
        EXPECT_EQ(p->st.action, 7) << "still leaving the goal after " << frame << " frames";
        EXPECT_EQ(p->st.subState, 16);
        EXPECT_LE(std::fabs(p->st.pos[0]), 13273.0f);
        EXPECT_NEAR(p->st.pos[2], -1200.0f, 64.0f) << "straight out along x";
    }
}

// A walker whose dead-ball place lies off the pitch (the tunnel the end of a
// half sends the players in the middle to) stops at its edge, the point a
// metre ahead of him being off the pitch and no stadium letting him on
// there, and stays on the pitch however long the stoppage lasts; a place on
// the pitch he still walks to.
TEST_F(DeadBallWait, AWalkToAPlaceOffThePitchStopsAtItsEdge)
{
    game::Player* p = s.match.manager->getPlayerRef(9);
    ASSERT_NE(p, nullptr);
    ms->status.setByte(game::MatchStatus::kStoppageActive, 1);
    ms->restartKind = 0;  // the kick-off of the next half: the place stays
    struct Case {
        float targetZ;
        bool offPitch;
    } cases[] = {{15712.199f, true}, {6000.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targetZ);
        p->st.pos[0] = -170.0f;
        p->st.pos[2] = 4000.0f;
        p->st.speed = 0;
        p->st.facing = p->st.moveDir = 0xC000;  // toward +z
        p->st.targetX = 0.0f;
        p->st.targetZ = c.targetZ;
        p->setAction(253, 5);
        float furthest = p->st.pos[2];
        for (int frame = 0; frame < 60 * 30 && p->st.action == 253; ++frame) {
            p->anime->syncAndStep();
            p->actStandAfter();
            p->anime->syncPlayer();
            p->integrateMotion();
            furthest = std::max(furthest, p->st.pos[2]);
        }
        EXPECT_EQ(p->st.action, 253);
        if (c.offPitch) {
            EXPECT_LT(furthest, 8729.0f) << "he crossed the touch line";
            EXPECT_GT(p->st.pos[2], 8729.0f - 768.0f) << "he stopped short of the edge";
        } else {
            EXPECT_NEAR(p->st.pos[2], c.targetZ, 384.0f) << "he walked to his place";
        }
    }
}

}  // namespace

TEST_F(DeadBallWait, APlayerOffThePitchHeadingAwayWalksBackOntoIt)
{
    game::Player* p = s.match.manager->getPlayerRef(6);
    ASSERT_NE(p, nullptr);
    struct Case {
        float x, z;
        std::uint16_t moveDir;
        std::uint16_t action, subState;  // before
        bool sentBack;
    } cases[] = {
        {14000.0f, 0.0f, 0x0000, 7, 0, true},       // beyond the goal line, heading further out
        {14000.0f, 0.0f, 0x8000, 7, 0, false},      // already heading back to the middle
        {0.0f, 9500.0f, 0xC000, 7, 0, true},        // over the touch line, heading out
        {0.0f, 9500.0f, 0x4000, 7, 0, false},       // heading back across it
        {13700.0f, 8900.0f, 0x0000, 7, 0, false},   // still on the pitch by the corner
        {14000.0f, 0.0f, 0x0000, 1, 48, false},     // already returning after a kick
        {14000.0f, 0.0f, 0x0000, 253, 31, false},   // already walking back
    };
    for (const Case& c : cases) {
        p->st.pos[0] = c.x;
        p->st.pos[2] = c.z;
        p->st.moveDir = c.moveDir;
        p->setAction(c.action, c.subState);
        p->returnToPitch(0, 0);
        if (c.sentBack) {
            EXPECT_EQ(p->st.action, 253) << c.x << "," << c.z;
            EXPECT_EQ(p->st.subState, 31) << c.x << "," << c.z;
        } else {
            EXPECT_EQ(p->st.action, c.action) << c.x << "," << c.z;
            EXPECT_EQ(p->st.subState, c.subState) << c.x << "," << c.z;
        }
    }
}

// While his sidestep's wait runs, a player watches the ball, except at a
// corner, where he looks toward the corner of the restart spot.
TEST_F(DeadBallWait, TheSidestepLooksTowardTheCornerAtACorner)
{
    game::Player* p = s.match.manager->getPlayerRef(6);
    ASSERT_NE(p, nullptr);
    ms->status.setByte(game::MatchStatus::kStoppageActive, 1);
    ms->stoppageSpot[0] = 13000.0f;
    ms->stoppageSpot[2] = -8000.0f;
    for (std::uint8_t kind : {3, 1}) {
        ms->restartKind = kind;
        p->st.pos[0] = 10000.0f;
        p->st.pos[2] = 0.0f;
        p->st.targetX = 10000.0f;
        p->st.targetZ = 3000.0f;
        p->st.ballAngle = 0x1234;
        p->setAction(253, 18);
        p->specialWait() = 5;
        p->actStandAfter();
        // At a corner: from (10000, 0) toward (13465, -8729).
        const std::uint16_t want = kind == 3 ? p->angleToPoint(13465.0f, -8729.0f) : 0x1234;
        EXPECT_EQ(p->st.workWordC, want) << "kind " << int(kind);
        EXPECT_EQ(p->specialWait(), 4);
    }
}

namespace {

// The dead-ball run's three paces. The player stands at P with the throw-in
// spot straight ahead (+z); a target across (+x) lies a quarter turn off
// his line to the spot, one ahead lies on it.
class DeadBallRunPace : public DeadBallWait {
protected:
    static constexpr float kPx = -6000.0f, kPz = 4000.0f;
    game::Player* place(float dx, float dz)
    {
        game::Player* p = s.match.manager->getPlayerRef(6);
        if (p == nullptr)
            return nullptr;
        ms->status.setByte(game::MatchStatus::kStoppageActive, 1);
        ms->stoppageSpot[0] = kPx;
        ms->stoppageSpot[2] = 9000.0f;  // throw-in spot (-6000, 9049)
        p->st.pos[0] = kPx;
        p->st.pos[2] = kPz;
        p->st.targetX = kPx + dx;
        p->st.targetZ = kPz + dz;
        return p;
    }
};

TEST_F(DeadBallRunPace, ThePaceComesFromTheRestartAndTheDistance)
{
    using game::RunPace;
    struct Case {
        std::uint8_t kind;
        float dx, dz;
        std::uint8_t restartCount, specialMode, specialPlayer;
        RunPace want;
    } cases[] = {
        // Throw-in, place across his line to the spot: ease in within 8 m,
        // hurry from 8 m up to 10 m, the normal run beyond.
        {2, 1500.0f, 0.0f, 0, 0, 0, RunPace::kSlow},
        {2, 2048.0f, 0.0f, 0, 0, 0, RunPace::kSlow},
        {2, 2300.0f, 0.0f, 0, 0, 0, RunPace::kHurry},
        {2, 2560.0f, 0.0f, 0, 0, 0, RunPace::kHurry},
        {2, 3000.0f, 0.0f, 0, 0, 0, RunPace::kNormal},
        // On the line to the spot: normal however near.
        {2, 0.0f, 1500.0f, 0, 0, 0, RunPace::kNormal},
        // A goal kick as a throw-in (its spot (-12217, 2088) lies behind
        // him to the left: a place toward +z is off that line).
        {6, 0.0f, 1500.0f, 0, 0, 0, RunPace::kSlow},
        // A corner has no slow pace.
        {3, 1500.0f, 0.0f, 0, 0, 0, RunPace::kNormal},
        // Free kick before the first restart with a designated player.
        {1, 3000.0f, 0.0f, 0, 1, 5, RunPace::kHurry},
        {1, 1500.0f, 0.0f, 0, 1, 5, RunPace::kSlow},
        {1, 1500.0f, 0.0f, 1, 1, 5, RunPace::kNormal},  // after the first restart
        {1, 1500.0f, 0.0f, 0, 1, 0, RunPace::kNormal},  // nobody designated
        {1, 1500.0f, 0.0f, 0, 0, 5, RunPace::kNormal},  // not the special mode
        {4, 1500.0f, 0.0f, 0, 0, 0, RunPace::kNormal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << int(c.kind) << " at " << c.dx << "," << c.dz
                                          << " count " << int(c.restartCount) << " mode " << int(c.specialMode));
        game::Player* p = place(c.dx, c.dz);
        ASSERT_NE(p, nullptr);
        ms->restartKind = c.kind;
        ms->restart.state.restartCount() = c.restartCount;
        ms->specialMode = c.specialMode;
        ms->restart.specialPlayer = c.specialPlayer;
        const std::int32_t d = p->distSqToPoint(p->st.targetX, p->st.targetZ);
        const std::uint16_t a = p->angleToPoint(p->st.targetX, p->st.targetZ);
        EXPECT_EQ(game::deadBallRunPace(*p, *ms, d, a), c.want);
    }
    ms->specialMode = 0;
    ms->restart.specialPlayer = 0;
}

TEST_F(DeadBallRunPace, TheNormalRunsMotionFollowsThePaceByte)
{
    game::Player* p = place(3000.0f, 0.0f);
    ASSERT_NE(p, nullptr);
    game::TeamPlayer** e = gameTeamPlayerEntry(p->st.slot);
    ASSERT_TRUE(e != nullptr && *e != nullptr);
    const std::pair<std::uint8_t, std::uint16_t> cases[] = {{2, 851}, {5, 854}, {7, 17}};
    for (const auto& [pace, motion] : cases) {
        (*e)->restartPace = pace;
        EXPECT_EQ(game::normalRunMotion(*p), motion) << "pace byte " << int(pace);
    }
    EXPECT_EQ(game::deadBallSlowSpeed(0), 5376);
    EXPECT_EQ(game::deadBallSlowSpeed(10), 5256);
}

// One frame of the run with his way a quarter turn off his facing: the slow
// runner steers round on the run, the others stop to face first.
TEST_F(DeadBallRunPace, OnlyTheSlowRunnerKeepsRunningOffHisFacing)
{
    struct Case {
        float dx;
        std::uint16_t want;
    } cases[] = {{1500.0f, 1}, {2300.0f, 8}, {3000.0f, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        game::Player* p = place(c.dx, 0.0f);
        ASSERT_NE(p, nullptr);
        ms->restartKind = 2;
        p->st.facing = p->st.moveDir = p->angleToPoint(kPx, 9049.0f);
        p->st.speed = 4000;
        p->setAction(253, 1);
        p->actStandAfter();
        EXPECT_EQ(p->st.action, 253);
        EXPECT_EQ(p->st.subState, c.want);
    }
}

// A normal runner in the run that stops (854) goes to the walk within 4 m
// even when his way is a little off his facing; from farther he runs on.
TEST_F(DeadBallRunPace, ANormalRunnerBrakingWithinFourMetresWalks)
{
    struct Case {
        float dist;
        std::uint16_t want;
    } cases[] = {{900.0f, 5}, {1100.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dist);
        // 10/256 of a turn to the right of +x.
        const float t = 10.0f / 256.0f * 2.0f * 3.14159265f;
        game::Player* p = place(c.dist * std::cos(t), c.dist * std::sin(t));
        ASSERT_NE(p, nullptr);
        ms->restartKind = 4;
        p->st.facing = p->st.moveDir = p->angleToPoint(kPx + 1000.0f, kPz);
        const std::uint16_t toTarget = p->angleToPoint(p->st.targetX, p->st.targetZ);
        ASSERT_GE(std::abs(static_cast<std::int16_t>(toTarget - p->st.facing)), 512);
        ASSERT_LT(std::abs(static_cast<std::int16_t>(toTarget - p->st.facing)), 48 * 256);
        p->anime->startMotionAt(854, 0.0f, false, 0.0f, 0);
        p->st.gaitState = 135;  // the walking gait playing its given motion
        p->st.speed = 5120;
        p->setAction(253, 1);
        p->actStandAfter();
        EXPECT_EQ(p->st.action, 253);
        EXPECT_EQ(p->st.subState, c.want);
    }
}

// Over a second of the normal pace a runner at full speed comes down to the
// run that stops, where the hurried pace kept him at full speed.
TEST_F(DeadBallRunPace, TheNormalPaceEasesAFullRunDown)
{
    game::Player* p = place(5000.0f, 0.0f);
    ASSERT_NE(p, nullptr);
    ms->restartKind = 4;
    p->st.facing = p->st.moveDir = p->angleToPoint(p->st.targetX, p->st.targetZ);
    p->anime->startMotionAt(2, 0.0f, false, 0.0f, 0);
    p->st.speed = 6400 - 12 * p->st.speedPenalty;
    p->setAction(253, 1);
    for (int frame = 0; frame < 30 && p->st.action == 253 && p->st.subState == 1; ++frame) {
        p->anime->syncAndStep();
        p->actStandAfter();
        p->anime->syncPlayer();
        p->integrateMotion();
    }
    EXPECT_EQ(p->st.subState, 1);
    EXPECT_EQ(p->anime->f.motionId, 854);
    EXPECT_LT(p->st.speed, 6400 - 12 * p->st.speedPenalty - 512);
}

}  // namespace
