// Meeting the ball on its predicted path: the contact motion check and the
// contact motion test pick a motion whose tracked contact point reaches the
// ball at the tested path frame, the starters start it so that its key frame
// falls on the ball's arrival (at 60 and 30 frames a second), and the
// boundaries of the turn, give-up, speed and gate rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysMath.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_game/gameMatchFixture.h"

namespace {

constexpr std::uint16_t turn256(std::int32_t n) { return static_cast<std::uint16_t>(n * 256); }

// The touch radius: how near the moved contact point must come to the ball.
constexpr float kTouchRadius = 24.0f;

class ContactTiming : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        p = s.at(5, 0.0f, 0.0f);
        p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        p->setAction(0, 0);
        p->st.facing = p->st.moveDir = 0;
        p->st.speed = 0;
        p->st.topSpeed = 6400;
        p->st.kickClock = 600.0f;
        p->st.vel[0] = p->st.vel[2] = 0.0f;
        ms->gameToucherLog[0] = 255;
        ms->ballControllerId = ms->ballHolderId = 0xFF;
        s.ball()->touchKind = 0;
        s.ball()->kickMark = 0;
    }

    void setRate(std::uint8_t fps) { ms->clock.setRate(fps); }

    // A ground ball at (x0, z0) moving (dx, dz) units per path frame; entry
    // i of the path is i + 1 frames ahead.
    void rollBall(float x0, float z0, float dx, float dz, std::int32_t speed)
    {
        game::Ball* b = s.ball();
        b->pos[0] = x0;
        b->pos[1] = -28.0f;
        b->pos[2] = z0;
        b->speed = speed;
        b->dir = gameAngleOfVector(static_cast<std::int32_t>(dx * 100.0f), -static_cast<std::int32_t>(dz * 100.0f));
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            b->pathX[i] = x0 + dx * static_cast<float>(i + 1);
            b->pathY[i] = -28.0f;
            b->pathZ[i] = z0 + dz * static_cast<float>(i + 1);
            b->pathSpeed[i] = speed;
            b->pathVspeed[i] = 0;
            b->pathDir[i] = b->dir;
        }
        b->pathLength = 223;
        // Everybody sees the ball where it now is (the opponents the
        // contact tests search stand far off).
        plAiSenseAll();
        gameAiOrderByBallDistance();
        p->st.ballAngle = p->angleToPoint(x0, z0);
        p->st.ballDistSq = p->distSqToPoint(x0, z0);
        p->st.ballDist = static_cast<std::int32_t>(std::sqrt(static_cast<float>(p->st.ballDistSq)));
    }

    // The catalogue motion must have a contact window inside the path and
    // travel to its key frame.
    void expectUsable(std::int32_t m, float x)
    {
        const anmMotion* r = anmArcEntry(static_cast<std::uint32_t>(m));
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(r->hasData());
        ASSERT_LE(anmArcEntryFrames(static_cast<std::uint32_t>(m)) - r->windowFirst(), 223) << m;
        ASSERT_GT(plMotionDistance(m, 0.0f, r->keyFrame(), x), 0) << m;
    }

    // Where the contact point of the candidate ends after running the left
    // run speed over the motion's travel (1/256 m per unit of speed scale).
    void expectContactAtBall(std::int32_t m, std::uint16_t facing, std::int32_t mirror, float start, float x,
                             std::int32_t runSpeed, std::uint16_t runDir, std::int32_t i)
    {
        p->motionContactPoint(m, 0, facing, mirror);
        const float cx = ms->gameMotionContactPoint[0], cz = ms->gameMotionContactPoint[2];
        const std::int32_t T = plMotionDistance(m, start, plMotionKeyFrameOf(m), x);
        ASSERT_GT(T, 0);
        const float run = static_cast<float>(runSpeed) * static_cast<float>(T) / (ms->clock.unitsPerFrame * 256.0f);
        const float ex = cx + gameAngleXf(runDir, run), ez = cz + gameAngleZf(runDir, run);
        const game::Ball* b = s.ball();
        const float gap = std::hypot(ex - b->pathX[i], ez - b->pathZ[i]);
        EXPECT_LE(gap, kTouchRadius) << "motion " << m << " frame " << i;
    }

    game::Player* p = nullptr;
};

// ------------------------------------------------------------ scripted paths

TEST_F(ContactTiming, ACrossingBallThreeMetresAheadIsMetAtItsFrame)
{
    // A ground ball at 6000 crosses 3 m in front of a standing player; the
    // kick motion 261 played at half speed reaches its key frame as the
    // ball crosses his line.
    for (const std::uint8_t fps : {60, 30}) {
        SCOPED_TRACE(fps);
        setRate(fps);
        const float x = 0.5f * game::gameFrameFactor();
        expectUsable(261, x);
        const std::int32_t i = plMotionFrameCount(plMotionKeyFrameOf(261), x);
        const float step = 6000.0f / 256.0f * game::gameFrameFactor();
        rollBall(768.0f, -step * static_cast<float>(i + 1), 0.0f, step, 6000);
        ASSERT_EQ(p->checkContactMotion(261, 0, 0, 0, 0, 0, i, x, 0), 1);
        EXPECT_EQ(gameContactGiveUp, 0);
        expectContactAtBall(261, 0, 0, 0.0f, x, gameContactSpeed, gameContactDir, i);
    }
}

TEST_F(ContactTiming, ABouncingBallAndABallFromBehindAreMetAtTheirFrames)
{
    // The contact motion test on a ball that drops onto the player's line
    // after a bounce, and on a ball that comes past him from behind.
    for (const std::uint8_t fps : {60, 30}) {
        SCOPED_TRACE(fps);
        setRate(fps);
        const float f = p->motionSpeedFactor();
        expectUsable(261, f);
        const std::int32_t i = plMotionFrameCount(plMotionKeyFrameOf(261), f);
        const float step = 3000.0f / 256.0f * game::gameFrameFactor();
        // Across the front, 1.5 m ahead, bouncing: high early, low at i.
        rollBall(384.0f, -step * static_cast<float>(i + 1), 0.0f, step, 3000);
        game::Ball* b = s.ball();
        for (int k = 0; k < game::kBallPathFrames; ++k)
            b->pathY[k] = -28.0f - 6.0f * std::fabs(static_cast<float>(k - i));
        ASSERT_EQ(p->canMotionMeetBall(261, 0, 0, i, 0, 6400, f, 0), 1);
        expectContactAtBall(261, 0, 0, 0.0f, f, plContactRunSpeed, plContactRunDir, i);

        // From behind: the ball overtakes him on his left and is 1.5 m
        // ahead of him at frame i.
        const float along = (384.0f + 600.0f) / static_cast<float>(i + 1);
        rollBall(-600.0f, -128.0f, along, 128.0f / static_cast<float>(i + 1),
                 static_cast<std::int32_t>(along * 256.0f / game::gameFrameFactor()));
        ASSERT_EQ(p->canMotionMeetBall(261, 0, 0, i, 0, 6400, f, 0), 1);
        expectContactAtBall(261, 0, 0, 0.0f, f, plContactRunSpeed, plContactRunDir, i);
    }
}

TEST_F(ContactTiming, TheStraightKickPutsItsKeyFrameOnTheBallsArrival)
{
    // A slow ball rolls at a standing player; the straight kick starts the
    // kick motion so that the key frame comes when the ball is at the
    // contact point.
    for (const std::uint8_t fps : {60, 30}) {
        SCOPED_TRACE(fps);
        setRate(fps);
        p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        p->st.facing = p->st.moveDir = 0;
        p->st.speed = 0;
        const float f = p->motionSpeedFactor();
        expectUsable(235, f);
        // The ball arrives at the contact point of 235 (k = 8) at frame i.
        const std::int32_t K = plMotionKeyFrameOf(235);
        const std::int32_t i = plMotionFrameCount(K - 8, f);
        p->motionContactPoint(235, 0, 0, 0);
        const float cx = ms->gameMotionContactPoint[0], cz = ms->gameMotionContactPoint[2];
        const float step = 1500.0f / 256.0f * game::gameFrameFactor();
        rollBall(cx + step * static_cast<float>(i + 1), cz, -step, 0.0f, 1500);
        ASSERT_EQ(p->startStraightKick(0, 0, 0, 6400), 1);
        EXPECT_EQ(p->anime->f.motionId, 235);
        // Motion frames left to the key frame at the channel's frame step.
        const float left = (static_cast<float>(K) - p->anime->currentFrame()) / p->anime->f.frameStep;
        EXPECT_NEAR(left, static_cast<float>(i), 1.0f);
        const game::Ball* b = s.ball();
        EXPECT_LE(std::hypot(b->pathX[i] - cx, b->pathZ[i] - cz), step + kTouchRadius);
    }
}

// ------------------------------------------------------------ boundaries

TEST_F(ContactTiming, TheCheckRefusesATurnOf80AndGivesUpAboveTheCapPlus2048)
{
    // A motion without a speed row of its own: its cap is the top speed
    // (6400). A play speed this slow counts 255 steps, so the needed speed
    // is the distance itself; the ball is 6500 away now and W away a frame
    // later.
    const std::int32_t m = 224;  // not one of the motions that may turn 80 or more
    const float x = 0.001f;
    p->motionContactPoint(m, 0, 0, 0);
    const float cx = ms->gameMotionContactPoint[0], cz = ms->gameMotionContactPoint[2];
    auto place = [&](std::uint16_t b, float w) {
        p->motionContactPoint(m, 0, b, 0);
        const float bx = ms->gameMotionContactPoint[0], bz = ms->gameMotionContactPoint[2];
        rollBall(bx, bz + 6500.0f, 0.0f, 0.0f, 0);
        game::Ball* ball = s.ball();
        ball->pathX[10] = bx;
        ball->pathZ[10] = bz + 6500.0f;
        ball->pathX[11] = bx;
        ball->pathZ[11] = bz + w;
    };
    (void)cx;
    (void)cz;
    struct Row {
        const char* what;
        std::int32_t turn;
        float w;
        std::int32_t current;
        std::uint8_t giveUp;
    };
    const Row rows[] = {
        {"W 8449 gives up", 0, 8449.0f, 447, 1},
        {"W 8448 does not", 0, 8448.0f, 447, 0},
        {"a turn of 79 reaches the cap test", 79, 8449.0f, 447, 1},
        {"a turn of 80 is refused first", 80, 8449.0f, 447, 0},
        {"in motion 549 a turn of 80 is allowed", 80, 8449.0f, 549, 1},
    };
    for (const Row& r : rows) {
        p->anime->startMotionAt(r.current, 0.0f, false, 0.0f, 0);
        place(turn256(r.turn), r.w);
        EXPECT_EQ(p->checkContactMotion(static_cast<std::uint16_t>(m), 0, turn256(r.turn), 0, 0, 0, 10, x, 0), 0) << r.what;
        EXPECT_EQ(gameContactGiveUp, r.giveUp) << r.what;
    }
    // A motion already playing is refused with the flag clear.
    p->anime->startMotionAt(m, 0.0f, false, 0.0f, 0);
    place(0, 8449.0f);
    EXPECT_EQ(p->checkContactMotion(static_cast<std::uint16_t>(m), 0, 0, 0, 0, 0, 10, x, 0), 0);
    EXPECT_EQ(gameContactGiveUp, 0);
}

TEST_F(ContactTiming, AMotionWithoutTravelNeverMeetsTheBall)
{
    // 443 is a ball-touch motion whose travel table is empty in the
    // catalogue: no speed can bring it to the ball.
    ASSERT_TRUE(plIsBallTouchMotion(443));
    ASSERT_EQ(plMotionDistance(443, 0.0f, plMotionKeyFrameOf(443), 1.0f), 0);
    rollBall(40.0f, 0.0f, 0.0f, 0.0f, 0);
    EXPECT_EQ(p->checkContactMotion(443, 0, 0, 0, 0, 0, 20, 1.0f, 0), 0);
    EXPECT_EQ(gameContactGiveUp, 1);
    EXPECT_EQ(p->canMotionMeetBall(443, 0, 0, 20, 0, 6400, 1.0f, 0), 0);
}

TEST_F(ContactTiming, TheMeetTestRefusesFrameZeroWithoutTouchingItsOutputs)
{
    rollBall(200.0f, 0.0f, 0.0f, 0.0f, 0);
    // The two outputs are the match's own values: what they held goes back
    // afterwards, so that the marks set here reach no later test.
    const auto speedBefore = plContactRunSpeed;
    const auto dirBefore = plContactRunDir;
    plContactRunSpeed = 1234;
    plContactRunDir = 4321;
    EXPECT_EQ(p->canMotionMeetBall(261, 0, 0, 0, 0, 6400, 1.0f, 0), 0);
    EXPECT_EQ(plContactRunSpeed, 1234);
    EXPECT_EQ(plContactRunDir, 4321);
    plContactRunSpeed = speedBefore;
    plContactRunDir = dirBefore;
}

TEST_F(ContactTiming, Motion238GetsTheLargerAllowance)
{
    // The same straight-on ball needs a little more than the limit: 238
    // gets 1024 on top, the other ball-touch motions 512.
    const float f = 1.0f;
    for (const std::int32_t m : {238, 203}) {
        expectUsable(m, f);
        ASSERT_TRUE(plIsBallTouchMotion(static_cast<std::uint32_t>(m)));
    }
    const std::int32_t i = plMotionFrameCount(plMotionKeyFrameOf(238), f);
    ASSERT_EQ(plMotionKeyFrameOf(238), plMotionKeyFrameOf(203));
    // The ball waits straight ahead; the needed speed v is read back from a
    // first test with a free limit.
    rollBall(300.0f, -26.0f, 0.0f, 0.0f, 0);
    s.ball()->dir = 0;
    ASSERT_EQ(p->canMotionMeetBall(238, 0, 0, i, 0, 20000, f, 0), 1);
    const std::int32_t v238 = plContactRunSpeed;
    ASSERT_EQ(p->canMotionMeetBall(203, 0, 0, i, 0, 20000, f, 0), 1);
    const std::int32_t v203 = plContactRunSpeed;
    EXPECT_EQ(p->canMotionMeetBall(238, 0, 0, i, 0, v238 - 1024, f, 0), 1);
    EXPECT_EQ(p->canMotionMeetBall(238, 0, 0, i, 0, v238 - 1025, f, 0), 0);
    EXPECT_EQ(p->canMotionMeetBall(203, 0, 0, i, 0, v203 - 512, f, 0), 1);
    EXPECT_EQ(p->canMotionMeetBall(203, 0, 0, i, 0, v203 - 513, f, 0), 0);
}

TEST_F(ContactTiming, TurnAngleByMotionKind)
{
    // The catalogue's motion 26 turns over the whole motion (key frame 20 of
    // 40 frames), 103 after its key frame.
    const anmMotion* whole = anmArcEntry(26);
    const anmMotion* after = anmArcEntry(103);
    ASSERT_TRUE(whole != nullptr && after != nullptr);
    ASSERT_EQ(whole->turnKind(), 1);
    ASSERT_EQ(whole->keyFrame(), 20);
    ASSERT_EQ(anmArcEntryFrames(26), 40);
    ASSERT_EQ(after->turnKind(), 2);
    EXPECT_EQ(plMotionTurnAngle(26, 90), 8190);
    EXPECT_EQ(plMotionTurnAngle(103, 90), 0);
    // The catalogue has no motion that turns outside the per-step rule
    // (kind 3) or in a segment (kind 4): the rule from record values.
    EXPECT_EQ(plTurnAngleByKind(3, 20, 40, false, 0, 0, 90), 16380);
    EXPECT_EQ(plTurnAngleByKind(1, 20, 40, false, 0, 0, 90), 8190);
    EXPECT_EQ(plTurnAngleByKind(2, 20, 40, false, 0, 0, 90), 0);
    EXPECT_EQ(plTurnAngleByKind(4, 20, 40, false, 0, 0, 90), 0);
    // Segment frames 8..28 (half frames 4..14): 12 of its 20 frames by 20.
    EXPECT_EQ(plTurnAngleByKind(4, 20, 40, true, 4, 14, 90), 12 * 90 * 182 / 20);
    // A segment that starts after the key frame turns nothing by it.
    EXPECT_EQ(plTurnAngleByKind(4, 20, 40, true, 11, 14, 90), 0);
    // An empty segment or a motion without frames divides by nothing.
    EXPECT_EQ(plTurnAngleByKind(4, 20, 40, true, 5, 5, 90), 16380);
    EXPECT_EQ(plTurnAngleByKind(1, 20, 0, false, 0, 0, 90), 0);
    // 26 turns -90: the end facing goes down, mirrored up.
    EXPECT_EQ(plMotionEndFacing(0x4000, 26, 0), static_cast<std::uint16_t>(0x4000 - 8190));
    EXPECT_EQ(plMotionEndFacing(0x4000, 26, 1), static_cast<std::uint16_t>(0x4000 + 8190));
    // Motion 227 turns negative whatever its record says.
    EXPECT_EQ(plMotionEndFacing(0x4000, 227, 0), static_cast<std::uint16_t>(0x4000 - plMotionTurnAngle(227, static_cast<std::uint16_t>(std::abs(anmArcEntry(227)->turnDegrees())))));
}

TEST_F(ContactTiming, StepCountsAndTheFacingStep)
{
    // 40 frames at 60 and 30 frames a second; 30 frames at 1.5 a step.
    const anmMotion* r = anmArcEntry(26);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(plMotionDuration(26), 40);
    setRate(30);
    EXPECT_EQ(plMotionDuration(26), 20);
    setRate(60);
    EXPECT_EQ(plMotionSteps(26, 0.1f), 255);
    EXPECT_EQ(plMotionStepsFrom(26, 10, 1.5f), 20);
    // The facing step snaps within a step, else turns by the flag.
    p->st.facing = 0x1000;
    p->st.targetFacing = 0x2000;
    plTurnFacingByStep(p, 0x2000, 0);
    EXPECT_EQ(p->st.facing, 0x2000);
    p->st.facing = 0;
    p->st.targetFacing = 0xD000;
    plTurnFacingByStep(p, 0x2000, 0);
    EXPECT_EQ(p->st.facing, 0x2000);
}

// Steps to play n frames at x frames a step, F the frame factor. At x = F
// the count is n / F rounded; at any other speed it is the first k with
// k x > n - F / 2 (the sum kept in floats), at most 255. Worked by hand:
//   F 1: 10 at 3 -> 3, 6, 9, 12 > 9.5: 4; 9 at 4 -> 4, 8, 12 > 8.5: 3;
//        13 at 2.5 -> 12.5 is not above 12.5, 15 is: 6; 12 at 2.5 -> 12.5
//        > 11.5: 5; 7 at 2 -> 8 > 6.5: 4; 30 at 1.5 -> 30 > 29.5: 20;
//        0 and -5 (a start at or past the end) -> 1 at once; 60 at 0.1 ->
//        about 600 steps: 255; 10 and 600 at 1 (= F) -> 10 and 600 (no cap).
//   F 2: 40 and 41 at 2 (= F) -> 41 / 2 = 20, 42 / 2 = 21; 0 at 2 -> 0;
//        10 at 3 -> 3, 6, 9 is not above 9, 12 is: 4; 5 at 4 -> 4 is not
//        above 4, 8 is: 2 (the half frame factor, not half the speed, is
//        taken off); 1 at 3 -> 3 > 0: 1; 0 at 3 -> 1.
TEST_F(ContactTiming, StepCountsRoundOnlyAtTheFrameFactor)
{
    struct Row {
        std::uint8_t fps;
        std::int32_t n;
        float x;
        std::int32_t steps;
    };
    const Row rows[] = {
        {60, 10, 3.0f, 4},   {60, 9, 4.0f, 3},   {60, 13, 2.5f, 6},  {60, 12, 2.5f, 5},   {60, 7, 2.0f, 4},
        {60, 30, 1.5f, 20},  {60, 0, 1.5f, 1},   {60, -5, 2.0f, 1},  {60, 60, 0.1f, 255}, {60, 10, 1.0f, 10},
        {60, 600, 1.0f, 600}, {30, 40, 2.0f, 20}, {30, 41, 2.0f, 21}, {30, 0, 2.0f, 0},    {30, 10, 3.0f, 4},
        {30, 5, 4.0f, 2},    {30, 1, 3.0f, 1},   {30, 0, 3.0f, 1},
    };
    for (const Row& r : rows) {
        setRate(r.fps);
        EXPECT_EQ(plMotionFrameCount(r.n, r.x), r.steps) << r.n << " frames at " << r.x << ", " << int(r.fps) << " fps";
    }
    // The motion counts take the same path: 26 has 40 frames.
    setRate(60);
    EXPECT_EQ(plMotionSteps(26, 3.0f), 14) << "3 x 14 = 42 > 39.5, 39 is not";
    EXPECT_EQ(plMotionStepsFrom(26, 40, 1.5f), 1) << "started at its end";
    EXPECT_EQ(plMotionStepsFrom(26, 45, 1.5f), 1) << "started past its end";
}

TEST_F(ContactTiming, TheTimedSpeedDividesByTheFrameAndCapsItAt223)
{
    // A non-touch motion: the run speed covers the gap in index + 1 frames;
    // a frame past the path is taken as 223.
    p->anime->startMotionAt(261, 0.0f, false, 0.0f, 0);
    p->motionContactPoint(261, 0, 0, 0);
    const float cx = ms->gameMotionContactPoint[0], cz = ms->gameMotionContactPoint[2];
    rollBall(cx + 2240.0f, cz, 0.0f, 0.0f, 0);
    p->setMotionToBallFrame(0, 0, 500);
    EXPECT_EQ(p->st.speed, static_cast<std::int32_t>(std::lround(2240.0f * 256.0f / 224.0f)));
    EXPECT_EQ(p->st.motionSpeed, p->st.speed);
    EXPECT_EQ(p->st.moveDir, 0);
    p->setMotionToBallFrame(0, 0, 0);
    EXPECT_EQ(p->st.speed, 2240 * 256);
}

TEST_F(ContactTiming, TheDribbleTouchesAreJudgedAtTheRunTheirStartSets)
{
    // The dribble touches across the ball (955, 961, the far 378, the
    // turning 1163) are timed to meet the ball at path frame i = 6 frames on
    // and are started at the run that covers the gap from their contact
    // point in i + 1 frames. The reach test must judge that same run, so a
    // gap that asks 2.5 times his top speed is refused; judged at the
    // motion's own key frame it passed as a third of that and set him off
    // at 17 m/s.
    for (const std::uint8_t fps : {60, 30}) {
        SCOPED_TRACE(fps);
        setRate(fps);
        const float x = game::gameFrameFactor();
        const std::int32_t i = plMotionFrameCount(6, x);
        const float scale = 256.0f * static_cast<float>(fps) / 60.0f;
        for (const std::int32_t m : {378, 955, 961, 1163}) {
            SCOPED_TRACE(m);
            p->motionContactPoint(m, 0, 0, 0);
            const float cx = ms->gameMotionContactPoint[0], cz = ms->gameMotionContactPoint[2];
            // A still ball whose gap asks 16000 over i + 1 frames.
            const float gap = 16000.0f * static_cast<float>(i + 1) / scale;
            rollBall(cx + gap, cz, 0.0f, 0.0f, 0);
            const std::int32_t need = static_cast<std::int32_t>(gap * scale / static_cast<float>(i + 1));
            EXPECT_EQ(p->checkContactMotion(static_cast<std::uint16_t>(m), 0, 0, 0, 0, 0, i, x, 1), 0);
            EXPECT_NEAR(gameContactSpeed, need, 64);
        }
    }
}

TEST_F(ContactTiming, SpeedLimitByTurnKeeps16AndSlows17)
{
    p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
    p->st.speed = 4000;
    EXPECT_EQ(p->limitSpeedByTurn(6000, turn256(16), 0, 96, 0), 6000);
    // 17 classes: o = 17 / 2 = 8.
    EXPECT_EQ(p->limitSpeedByTurn(6000, turn256(17), 0, 96, 0), 6000 * 96 / (96 + 8));
    EXPECT_EQ(p->limitSpeedByTurn(6000, turn256(40), 0, 96, 0), 6000 * 96 / (96 + 40));
    EXPECT_EQ(p->limitSpeedByTurn(6000, turn256(96), 0, 96, 0), 1024);
    // A slow player outside the group-39 motions keeps the speed.
    p->st.speed = 2048;
    EXPECT_EQ(p->limitSpeedByTurn(6000, turn256(96), 0, 96, 0), 6000);
}

TEST_F(ContactTiming, FootKickGates)
{
    rollBall(300.0f, 0.0f, 0.0f, 0.0f, 0);
    const std::int32_t strong = p->abilities != nullptr ? (p->abilities[0] & 1) : 0;
    // The strong foot may not play a turn above 16/256.
    EXPECT_EQ(p->startFootKick(turn256(17), 0, strong, 6400, 1000), 0);
    // The straight kick takes turns below 28/256 only; the side and large
    // turn kicks only turns above 52/256.
    EXPECT_EQ(p->startStraightKick(turn256(28), 0, 0, 6400), 0);
    EXPECT_EQ(p->startTurnSideKick(turn256(52), 0, 0, 6400, 1000, 0), 0);
    EXPECT_EQ(p->startLargeTurnKick(turn256(52), 0, 0, 6400), 0);
    EXPECT_EQ(p->anime->f.motionId, 447);
}

TEST_F(ContactTiming, TheStraightKickRefusesWith255OnlyWhenSlow)
{
    // A ball nobody can reach: 255 at a walk, 0 when running.
    rollBall(5000.0f, 5000.0f, 0.0f, 0.0f, 0);
    p->st.speed = 1024;
    EXPECT_EQ(p->startStraightKick(0, 0, 0, 6400), 255);
    p->st.speed = 1025;
    EXPECT_EQ(p->startStraightKick(0, 0, 0, 6400), 0);
}

TEST_F(ContactTiming, KickErrorNeverDividesByLessThan320)
{
    // Class 0 works as 1.25: the error is the same as with a divisor of 320.
    rollBall(300.0f, 0.0f, 0.0f, 0.0f, 0);
    p->st.kickClock = 600.0f;
    p->st.frameCountdown = 0;
    // Same draws for both: reseed the generator before each.
    sysRandomSeed(&sysRandomProgram, 7);
    const std::int32_t zero = p->kickMotionAdjust(0, 0);
    EXPECT_EQ(zero, 0);
    sysRandomSeed(&sysRandomProgram, 7);
    const std::int32_t c0 = p->kickMotionAdjust(40, 0);
    sysRandomSeed(&sysRandomProgram, 7);
    const std::int32_t c1 = p->kickMotionAdjust(40, 1);
    sysRandomSeed(&sysRandomProgram, 7);
    const std::int32_t c2 = p->kickMotionAdjust(40, 2);
    // Classes 0 and 1 both divide by 320 (P' x 256 / 320); class 2 by 512.
    EXPECT_EQ(c0, c1);
    EXPECT_NEAR(static_cast<double>(c2), static_cast<double>(c0) * 320.0 / 512.0, 1.0) << c0 << " " << c2;
    EXPECT_NE(c0, 0);
}

TEST_F(ContactTiming, KickDirectionWindowsAndTheLiftLimit)
{
    // A motion without a kick row leaves the direction as asked.
    p->st.facing = 0;
    p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
    EXPECT_EQ(p->limitKickDirByMotion(0x8000), 0x8000);
    // Motion 13: facing + 4096 turned toward the wish by at most 7168, the
    // offset on the other side when mirrored.
    p->anime->startMotionAt(13, 0.0f, false, 0.0f, 0);
    EXPECT_EQ(p->limitKickDirByMotion(0x7000), 4096 + 7168);
    EXPECT_EQ(p->limitKickDirByMotion(0x1000), 0x1000);
    p->anime->startMotionAt(13, 0.0f, true, 0.0f, 0);
    EXPECT_EQ(p->limitKickDirByMotion(0x9000), static_cast<std::uint16_t>(0x10000 - 4096 - 7168));

    // A first touch on a ball rising very fast past a high contact point.
    rollBall(100.0f, 0.0f, 0.0f, 0.0f, 0);
    game::Ball* b = s.ball();
    b->pathVspeed[0] = -60000;
    b->pathY[0] = -100.0f;
    ms->gameMotionContactPoint[1] = -400.0f;
    EXPECT_EQ(p->touchLift(), 24);
    b->pathVspeed[0] = 60000;
    ms->gameMotionContactPoint[1] = 0.0f;
    const std::int32_t down = p->touchLift();
    EXPECT_GE(down, -24);
    EXPECT_LE(down, 24);
}

TEST_F(ContactTiming, AHolderReleasesTheBallAtHisPaceAndATouchMotionIsOnlyRetimed)
{
    // He holds the ball at his feet and starts a timed kick (261 is no
    // ball-touch motion): the ball leaves at his run speed, keeping its
    // vertical motion, and he is then the player in possession.
    ASSERT_FALSE(plIsBallTouchMotion(261));
    p->anime->startMotionAt(261, 0.0f, false, 0.0f, 0);
    rollBall(40.0f, 0.0f, 0.0f, 0.0f, 0);
    game::Ball* b = s.ball();
    b->vspeed = -376.0f;
    p->st.speed = 3000;
    p->st.facing = 0x1000;
    ms->ballHolderId = p->st.playerId;
    p->setMotionToBallFrame(0x1000, 0, 20);
    EXPECT_EQ(b->speed, 3000);
    EXPECT_EQ(b->dir, 0x1000);
    EXPECT_FLOAT_EQ(b->vspeed, -376.0f);
    EXPECT_EQ(ms->ballControllerId, p->st.playerId);

    // In a ball-touch motion (235) the call only re-times the run: no
    // release, the channel keeps its motion and frame.
    ASSERT_TRUE(plIsBallTouchMotion(235));
    p->anime->startMotionAt(235, 6.0f, false, 0.0f, 0);
    const float frameBefore = p->anime->currentFrame();
    rollBall(300.0f, 0.0f, 0.0f, 0.0f, 0);
    ms->ballHolderId = p->st.playerId;
    ms->ballControllerId = 0xFF;
    b->speed = 0;
    p->st.speed = 1000;
    p->setMotionToBallFrame(0, 0, 16);
    EXPECT_EQ(b->speed, 0);
    EXPECT_EQ(ms->ballControllerId, 0xFF);
    EXPECT_EQ(p->anime->f.motionId, 235);
    EXPECT_FLOAT_EQ(p->anime->currentFrame(), frameBefore);
    // The run now heads for the ball's point.
    EXPECT_LE(plAngleDiff8(p->st.moveDir, 0), 8);
}

// ------------------------------------------------------------ a contact due now

TEST_F(ContactTiming, AContactDueNowIsBroughtOntoTheNextStep)
{
    // The step that brings the key frame onto the n-th update is
    // (K - frame) / n; a contact due now (n = 0) comes on the next update,
    // as the run timed with it covers its gap in one frame. It never
    // holds the motion where it is.
    p->anime->startMotionAt(261, 0.0f, false, 0.0f, 0);
    const std::int32_t K = plMotionKeyFrameOf(261);
    ASSERT_GE(K, 8);
    struct Case {
        std::int32_t n;
        float step;
    };
    for (const Case c : {Case{4, static_cast<float>(K) / 4.0f}, Case{1, static_cast<float>(K)},
                         Case{0, static_cast<float>(K)}}) {
        SCOPED_TRACE(c.n);
        EXPECT_FLOAT_EQ(p->motionProgress(c.n), c.step);
    }
}

}  // namespace
