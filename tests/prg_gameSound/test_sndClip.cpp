// Clip lanes: what they refuse, their queries and their pause shift.
#include <gtest/gtest.h>

#include "sndTestSupport.h"

namespace {

using sndtest::fullFrame;
using Clips = sndtest::SystemFixture;

std::int32_t add(std::int32_t lane, std::int32_t id, std::int32_t delayMs = -1, const char* name = "clip/a.kss")
{
    return sndClipCommand(lane, id, 0, -1, 0, delayMs, name, sndClipAdd);
}

TEST_F(Clips, FullGroupsAndLanesRefuse)
{
    for (int i = 0; i < kSndClipsPerGroup; ++i)
        ASSERT_EQ(add(0, i + 1), 1);
    EXPECT_EQ(add(0, 99), -1);  // the group holds 32 clips
    EXPECT_EQ(sndClipCommand(0, 0, 0, 0, 0, 0, nullptr, sndClipPendingGroups), 1);
    // Closing a group opens the next; eight may be pending, not nine.
    for (int g = 1; g < kSndClipGroupsPending; ++g) {
        sndClipCommand(0, 0, 0, 0, 0, 0, nullptr, sndClipEndGroup);
        ASSERT_EQ(add(0, 100 + g), 1);
    }
    EXPECT_EQ(sndClipCommand(0, 0, 0, 0, 0, 0, nullptr, sndClipPendingGroups), 8);
    sndClipCommand(0, 0, 0, 0, 0, 0, nullptr, sndClipEndGroup);
    EXPECT_EQ(add(0, 200), -1);
    // The other lane is untouched; there is no third lane.
    EXPECT_EQ(add(1, 1), 1);
    EXPECT_EQ(add(2, 1), -1);
    EXPECT_EQ(add(-1, 1), -1);
    EXPECT_EQ(sndClipCommand(0, 0, 0, 0, 0, 0, nullptr, 5), -1);
    // Names that leave the data folder are refused.
    EXPECT_EQ(add(1, 2, -1, "../secret"), -1);
    EXPECT_EQ(add(1, 2, -1, "/abs/path"), -1);
    // A full stop clears every group record.
    sndClipCommand(0, 0, 0, 0, 0, 0, nullptr, sndClipStopClear);
    EXPECT_EQ(sndClipCommand(0, 0, 0, 0, 0, 0, nullptr, sndClipPendingGroups), 0);
    EXPECT_EQ(sndClipCommand(0, 0, 0, 0, 0, 0, nullptr, sndClipHasWork), 0);
    EXPECT_EQ(add(0, 1), 1);
}

TEST_F(Clips, HoldFlagAndQueries)
{
    EXPECT_EQ(sndClipCommand(1, 0, 0, 0, 0, 0, nullptr, sndClipHoldRead), 0);
    sndClipCommand(1, 0, 0, 0, 0, 0, nullptr, sndClipHoldSet);
    EXPECT_EQ(sndClipCommand(1, 0, 0, 0, 0, 0, nullptr, sndClipHoldRead), 1);
    ASSERT_EQ(add(1, 7), 1);
    ASSERT_EQ(add(1, 8), 1);
    for (int f = 0; f < 10; ++f)
        fullFrame();
    // Both players of lane 1 took a clip and wait at 17 while held.
    EXPECT_EQ(sndClipPlayerState(2), 17);
    EXPECT_EQ(sndClipPlayerState(3), 17);
    EXPECT_EQ(sndClipPlayerClip(2), 7);
    EXPECT_EQ(sndClipPlayerClip(3), 8);
    EXPECT_EQ(sndClipCommand(1, 0, 0, 0, 0, 0, nullptr, sndClipPlayersInUse), 2);
    EXPECT_EQ(sndClipCommand(1, 0, 0, 0, 0, 0, nullptr, sndClipFirstWaiting), 1);
    EXPECT_EQ(sndClipCommand(1, 0, 0, 0, 0, 0, nullptr, sndClipFirstPlaying), 0);
    EXPECT_EQ(sndClipCommand(1, 0, 0, 0, 0, 0, nullptr, sndClipHasWork), 1);
    EXPECT_EQ(sndClipPlayerState(0), 0);
    // Ending the group releases the hold once the first player waits; the
    // files never loaded, so the players finish without sound.
    sndClipCommand(1, 0, 0, 0, 0, 0, nullptr, sndClipEndGroup);
    for (int f = 0; f < 10; ++f)
        fullFrame();
    EXPECT_EQ(sndClipCommand(1, 0, 0, 0, 0, 0, nullptr, sndClipHoldRead), 0);
    EXPECT_EQ(sndClipCommand(1, 0, 0, 0, 0, 0, nullptr, sndClipHasWork), 0);
    // Filter id 0x82000018 stops lane 0.
    ASSERT_EQ(add(0, 3), 1);
    sndRequest(0x82000018);
    EXPECT_EQ(sndClipCommand(0, 0, 0, 0, 0, 0, nullptr, sndClipHasWork), 0);
}

// Frames until player 0 has passed its delay (left state 18).
int framesToDue(bool pause, int pauseAt, int pauseFrames)
{
    int f = 0;
    bool counting = false;
    for (; f < 500; ++f) {
        if (pause && f == pauseAt)
            sndRequest(0x82000000);
        if (pause && f == pauseAt + pauseFrames)
            sndRequest(0x82000001);
        fullFrame();
        const std::int32_t state = sndClipPlayerState(0);
        if (state == 18)
            counting = true;
        if (counting && state != 18)
            return f;
    }
    return f;
}

TEST_F(Clips, DelaysDoNotRunWhilePaused)
{
    ASSERT_EQ(add(0, 5, 500), 1);  // 500 ms: 30 frames at 60 per second
    const int plain = framesToDue(false, 0, 0);
    ASSERT_LT(plain, 500);
    sndClipReset();
    ASSERT_EQ(add(0, 5, 500), 1);
    const int paused = framesToDue(true, 12, 40);
    EXPECT_EQ(paused, plain + 40);
}

TEST_F(Clips, PendingListFeedsTheLanes)
{
    sndClipPending p;
    p.lane = 1;
    p.kind = 3;
    p.a = 42;
    std::snprintf(p.name, sizeof p.name, "clip/b.kss");
    ASSERT_TRUE(sndClipPendingPush(p));
    p.kind = 17;  // not a clip
    ASSERT_TRUE(sndClipPendingPush(p));
    fullFrame();
    EXPECT_EQ(sndClipPlayerClip(2), 42);
    EXPECT_EQ(sndClipPlayerClip(3), -1);
}

}  // namespace
