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

}  // namespace
