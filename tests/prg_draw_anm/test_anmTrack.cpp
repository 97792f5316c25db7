// Track clocks: start-time wrapping, blend growth and countdown, the dead
// band of tiny steps, ends and wraps, and when a track counts as finished.
#include <gtest/gtest.h>

#include "prg/draw/anm/anmTrack.h"
#include "test_anmMotionKit.h"

using namespace anmkit;

TEST(anmTrackTest, StartWrapsAndBlendsGrow)
{
    const Motion once = make(30, false, {{3, {0}, {yaw(0)}}});  // 1.0 s
    struct Case {
        float start;
        float want;
    } starts[] = {{2.5f, 0.5f}, {1.0f, 1.0f}, {2.0f, 1.0f}, {0.25f, 0.25f}, {-0.5f, -0.5f}};
    for (const Case& c : starts) {
        anmTrack t;
        t.start(once.get(), c.start, false, 0.0f, 0, false, 0.0f);
        EXPECT_FLOAT_EQ(t.time, c.want) << c.start;
    }

    anmTrack t;
    EXPECT_TRUE(t.isFinished());  // idle
    t.start(once.get(), 0.0f, false, 0.0f, 0, false, 0.0f);
    EXPECT_FALSE(t.isFinished());  // started this tick, even without a blend
    t.start(once.get(), 0.0f, false, 0.2f, 2, false, 0.0f);
    EXPECT_EQ(t.blendLength, 480);
    // A shorter blend during a running one keeps the longer length; the time
    // left counts from it less the elapsed time.
    t.start(once.get(), 0.0f, false, 0.1f, 2, false, 1.0f / 60.0f);
    EXPECT_EQ(t.blendLength, 480);
    EXPECT_EQ(t.blendLeft, 440);
    EXPECT_EQ(t.secondLeft, 480);
    t.start(once.get(), 0.0f, false, 0.1f, 2, true, 0.0f);  // forced
    EXPECT_EQ(t.blendLength, 240);
    t.start(once.get(), 0.0f, false, 100.0f, 2, true, 0.0f);  // longer than 16 bits hold
    EXPECT_EQ(t.blendLength, 32767);
}

TEST(anmTrackTest, AdvanceCountsDownAndEnds)
{
    const Motion once = make(30, false, {{3, {0}, {yaw(0)}}});
    const Motion loop = make(30, true, {{3, {0}, {yaw(0)}}});
    anmTrack t;
    t.start(once.get(), 0.5f, false, 0.1f, 2, false, 0.0f);
    t.advance(0.00005f, 0);
    EXPECT_FLOAT_EQ(t.time, 0.5f);
    EXPECT_EQ(t.blendLeft, 240);
    t.advance(1.0f / 60.0f, 0);
    EXPECT_EQ(t.blendLeft, 200);
    EXPECT_FALSE(t.flags & anmTrack::kStarted);
    t.advance(1.0f, 0);
    EXPECT_EQ(t.blendMode, 0);  // the blend is over
    EXPECT_EQ(t.previousMotion, nullptr);
    EXPECT_FLOAT_EQ(t.time, 1.0001f);
    EXPECT_TRUE(t.flags & anmTrack::kEnded);
    EXPECT_TRUE(t.isFinished());

    anmTrack l;
    l.start(loop.get(), 0.9f, false, 0.0f, 0, false, 0.0f);
    l.advance(0.2f, 0);
    EXPECT_NEAR(l.time, 0.1f, 1e-6f);
    EXPECT_TRUE(l.flags & anmTrack::kEnded);
    l.advance(0.2f, 0);
    EXPECT_FALSE(l.flags & anmTrack::kEnded);  // only in the tick it wrapped
    EXPECT_TRUE(l.flags & anmTrack::kWasEnded);
    l.advance(0.9f, 2);  // mode 2 holds a looping motion at its end
    EXPECT_FLOAT_EQ(l.time, 1.0001f);
    EXPECT_FLOAT_EQ(l.clampedTime(), 0.9999f);
}
