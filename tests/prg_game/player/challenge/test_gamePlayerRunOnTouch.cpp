// A player who touches the ball on at a run runs on after it: the take's
// first touches and running touches, played past their key frame on the
// generated motions, keep him at a running pace to the motion's end instead
// of pulling him up while the ball rolls away.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/game/gameHelpers.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "tools/datagen/datagenMotion.h"

namespace {

class RunOnTouch : public anmtest::CatalogueArchives {};

// The run loop's pace (its base speed), the lowest speed the running code
// still counts as running, and the most the travel step changes the speed
// in one update.
constexpr std::int32_t kRunPace = 4864;
constexpr std::int32_t kRunning = 4352;
constexpr std::int32_t kTravelStep = 1536;

TEST_F(RunOnTouch, TheTouchesOfATakeRunOnPastTheKeyFrame)
{
    ASSERT_TRUE(game::gameFps() == 0 || game::gameFps() == 60) << "steps unscaled here";
    struct Case {
        std::int32_t motion;
        bool defaultRule;  // motionSpeed := B, full travel: he settles on the run's pace
    } cases[] = {
        {893, true}, {892, true}, {620, true},   // first touches, the low side reach
        {61, false}, {65, false},                // running touches on either foot
        {62, false}, {66, false}, {598, false}, {599, false},
        {63, false}, {67, false},                // the contested ones, turned 45 degrees
        {675, false}, {1237, false},
    };
    for (const Case& c : cases) {
        const datagen::MotionPlan plan = datagen::motionPlan(static_cast<std::uint32_t>(c.motion));
        SCOPED_TRACE(::testing::Message() << "motion " << c.motion << " key " << plan.key << " of " << plan.frames);
        ASSERT_GT(plan.key, 0);
        ASSERT_GT(plan.frames, plan.key + 8);
        game::Player p(0, 0, nullptr);
        p.createAnime(nullptr);
        ASSERT_NE(p.anime, nullptr);
        // At a dash when the ball is met, as the take starts these touches.
        p.st.speed = 9809;
        p.st.motionSpeed = 9809;
        p.st.baseSpeed = 6050;  // so that B x C / 6,050 is the motion's own B
        p.st.topSpeed = 6400;
        p.st.facing = p.st.moveDir = p.st.wantDir = 0x4000;
        std::int32_t lowest = p.st.speed, previous = p.st.speed;
        for (std::int32_t f = plan.key + 1; f < plan.frames; ++f) {
            p.anime->startMotionAt(c.motion, static_cast<float>(f), false, 0.0f, 0);
            p.stepMotion();
            // From the dash to the run's pace no faster than the travel step
            // allows, and never below a run.
            EXPECT_GE(p.st.speed, previous - kTravelStep) << "frame " << f;
            previous = p.st.speed;
            if (p.st.speed < lowest)
                lowest = p.st.speed;
        }
        EXPECT_GE(lowest, kRunning);
        if (c.defaultRule) {
            // B 4,864 and a full travel share (255 + 1 of 256) past the key:
            // 9,809 falls by 1,536 an update to 4,864 and stays there.
            EXPECT_EQ(p.st.speed, kRunPace);
            EXPECT_EQ(p.st.motionSpeed, kRunPace);
        }
    }
}

// The running first touches and their re-aimed forms, and the turning touch
// of the running block: past the key frame each carries him on into the
// dribble that follows at the end of the motion. From a dash of 9,809 with
// his base speed 6,050, top speed 6,400, no speed penalty and plain
// abilities (skill step S = 30, sprint target Sp = 6,400 - 1,022 = 5,378),
// just after his touch (so a gain up the accelerating step is halved,
// 6,400 / 60 = 106). Worked by hand, with the travel at its full share
// (255 + 1 of 256) from the pair after the key:
// - the rules that accelerate him toward C, Bk (= B here), Sp or B and
//   play the motion at its own B of 4,864 leave him on 4,864: the
//   accelerating step nudges him by 106 (or 200 at rate 16) and the travel
//   step, which moves him by up to 1,536 an update, puts him back;
// - 70 blends the travel half and half with his speed: the speed x with
//   x = (4,864 + x + 106) / 2 is 4,970;
// - 1193 and 1194 keep the motion speed he came with, held to C: 6,050.
TEST_F(RunOnTouch, TheRunningFirstTouchesCarryHimOnIntoTheDribble)
{
    ASSERT_TRUE(game::gameFps() == 0 || game::gameFps() == 60) << "steps unscaled here";
    struct Case {
        std::int32_t motion;
        std::int32_t speed;        // at the motion's end
        std::int32_t motionSpeed;  // at the motion's end
        std::int32_t action = 0;   // 2: in the challenge, where 923 steps as the mirrored block touch
    } cases[] = {
        {69, 4864, 4864},   {70, 4970, 4864},                        // the high running touch and its faster form
        {85, 4864, 4864},   {86, 4864, 4864},   {703, 4864, 4864},   // re-aimed, the dash's
        {87, 4864, 4864},   {715, 4864, 4864},                       // on the other foot
        {923, 4864, 4864},  {923, 4864, 4864, 2},                    // the running block's turning touch
        {1193, 6050, 6050}, {1194, 6050, 6050},
    };
    for (const Case& c : cases) {
        const datagen::MotionPlan plan = datagen::motionPlan(static_cast<std::uint32_t>(c.motion));
        SCOPED_TRACE(::testing::Message() << "motion " << c.motion << " in action " << c.action << " key " << plan.key
                                          << " of " << plan.frames);
        ASSERT_GT(plan.key, 0);
        ASSERT_GT(plan.frames, plan.key + 8);
        game::Player p(0, 0, nullptr);
        p.createAnime(nullptr);
        ASSERT_NE(p.anime, nullptr);
        p.st.action = static_cast<decltype(p.st.action)>(c.action);
        p.st.speed = 9809;
        p.st.motionSpeed = 9809;
        p.st.baseSpeed = 6050;
        p.st.topSpeed = 6400;
        p.st.speedPenalty = 0;
        p.st.kickClock = 0.0f;
        p.st.facing = p.st.moveDir = p.st.wantDir = 0x4000;
        std::int32_t lowest = p.st.speed;
        for (std::int32_t f = plan.key + 1; f < plan.frames; ++f) {
            p.anime->startMotionAt(c.motion, static_cast<float>(f), false, 0.0f, 0);
            p.stepMotion();
            if (p.st.speed < lowest)
                lowest = p.st.speed;
        }
        EXPECT_GE(lowest, kRunning);
        EXPECT_EQ(p.st.speed, c.speed);
        EXPECT_EQ(p.st.motionSpeed, c.motionSpeed);
    }
}

// 1193 and 1194 are ball-touch motions: up to their key the travel step sets
// his speed from the record. A running touch started at 4,096 (the speed
// that meets the ball, kept as the motion speed) plays its run-in at four
// fifths, (204 + 1) x 4,096 / 256 = 3,280, up to the touch instead of
// halting him.
TEST_F(RunOnTouch, TheBallTouchPairRunsInToItsTouch)
{
    ASSERT_TRUE(game::gameFps() == 0 || game::gameFps() == 60) << "steps unscaled here";
    for (const std::int32_t motion : {1193, 1194}) {
        const datagen::MotionPlan plan = datagen::motionPlan(static_cast<std::uint32_t>(motion));
        SCOPED_TRACE(::testing::Message() << "motion " << motion << " key " << plan.key);
        ASSERT_TRUE(plIsBallTouchMotion(static_cast<std::uint32_t>(motion)));
        ASSERT_GT(plan.key, 0);
        game::Player p(0, 0, nullptr);
        p.createAnime(nullptr);
        ASSERT_NE(p.anime, nullptr);
        p.st.baseSpeed = 6050;
        p.st.topSpeed = 6400;
        p.st.facing = p.st.moveDir = p.st.wantDir = 0x4000;
        for (std::int32_t f = 0; f <= plan.key; ++f) {
            p.st.speed = 4096;
            p.st.motionSpeed = 4096;
            p.anime->startMotionAt(motion, static_cast<float>(f), false, 0.0f, 0);
            p.stepMotion();
            EXPECT_EQ(p.st.speed, 3280) << "frame " << f;
            EXPECT_EQ(p.st.motionSpeed, 4096) << "frame " << f;
        }
    }
}

}  // namespace
