// The per-frame present and the frame pacer under a fake clock: the fixed
// rate's schedule and late frames, no waits for sync mode 0 or a rate of 0,
// the cadence search on a display that really refreshes at 75 Hz, a late
// frame restarting the cadence, and the lost device path into a reset.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/pfGpuRecording.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuPresent.h"
#include "zq/zqGpuResource.h"

namespace {

std::uint64_t gNow = 0;
std::vector<std::uint32_t> gSleeps;

std::uint64_t fakeNow() { return gNow; }
void fakeSleep(std::uint32_t ms)
{
    gSleeps.push_back(ms);
    gNow += ms == 0 ? 50 : ms * 1000ull;
}
void fakeSpin() { gNow += 10; }

// A device whose present waits for the next blank of a display refreshing
// every `vblank` microseconds (0: presents at once).
class DisplayBackend : public pf::GpuRecordingBackend {
public:
    std::uint32_t present() override
    {
        if (vblank != 0)
            gNow = (gNow / vblank + 1) * vblank;
        presentTimes.push_back(gNow);
        return GpuRecordingBackend::present();
    }
    std::uint64_t vblank = 0;
    std::vector<std::uint64_t> presentTimes;
};

class GpuPresent : public ::testing::Test {
protected:
    void SetUp() override
    {
        gNow = 1000000;
        gSleeps.clear();
        const zqGpuPaceHooks hooks{&fakeNow, &fakeSleep, &fakeSpin};
        zqGpuPaceSetHooks(&hooks);
        zqGpuResetRecordForTests();
        pf::setGpuBackend(&backend);
        ASSERT_EQ(zqGpuInit(7), 0u);
        ASSERT_EQ(zqGpuCreateDevice(), 0u);
        backend.clearCalls();
    }
    void TearDown() override
    {
        zqGpuShutdown();
        pf::setGpuBackend(nullptr);
        zqGpuResetRecordForTests();
        zqGpuPaceSetHooks(nullptr);
    }
    DisplayBackend backend;
};

}  // namespace

TEST_F(GpuPresent, FixedRateReleasesFramesOnWholePeriodsFromAMovingBase)
{
    zqGpuDevice().frameRate = 60.0f;
    zqGpuDevice().syncMode = 2;
    zqGpuPresentFrame();
    std::uint64_t base = zqGpuPacer().base;
    for (int i = 0; i < 5; ++i) {
        zqGpuPresentFrame();
        EXPECT_EQ(zqGpuPacer().base - base, 33332u) << i;
        // Released at the boundary, within the last spin's turn.
        const std::uint64_t released = gNow - base;
        EXPECT_GE(released, 33332u);
        EXPECT_LT(released, 33332u + 10u);
        base = zqGpuPacer().base;
    }
    // A frame 50 ms late waits for the next whole period; the base moves by
    // the four periods that passed.
    gNow += 50000;
    zqGpuPresentFrame();
    EXPECT_EQ(zqGpuPacer().base - base, 4u * 16666u);
    // Fixed rates keep no present history.
    EXPECT_EQ(zqGpuPacer().count, 0u);
    EXPECT_EQ(backend.presentCount(), 7u);
}

TEST_F(GpuPresent, RateZeroAndSyncModeZeroNeverWait)
{
    zqGpuDevice().frameRate = 0.0f;
    for (int i = 0; i < 5; ++i)
        zqGpuPresentFrame();
    EXPECT_TRUE(gSleeps.empty());
    EXPECT_EQ(zqGpuPacer().count, 0u);

    zqGpuShutdown();
    zqGpuResetRecordForTests();
    ASSERT_EQ(zqGpuInit(7), 0u);
    ASSERT_EQ(zqGpuCreateDevice(), 0u);
    zqGpuDevice().syncMode = 0;
    backend.clearCalls();
    for (int i = 0; i < 5; ++i)
        zqGpuPresentFrame();
    EXPECT_TRUE(gSleeps.empty());
    EXPECT_EQ(zqGpuPacer().count, 5u);
    EXPECT_EQ(backend.count("Present"), 5u);
    // Every present closes the scene and opens the next.
    EXPECT_EQ(backend.count("EndScene"), 5u);
    EXPECT_EQ(zqGpuDevice().sceneState, pf::kGpuOk);
}

TEST_F(GpuPresent, TheCadenceSearchSettlesOnTheRowOfTheRealDisplay)
{
    backend.vblank = 13333;  // a desktop that really shows 75 frames a second
    bool searched = false;
    int frames = 0;
    for (; frames < 3000; ++frames) {
        zqGpuPresentFrame();
        const zqGpuPacerRecord& p = zqGpuPacer();
        if (p.search != 0)
            searched = true;
        else if (searched)
            break;
    }
    ASSERT_TRUE(searched);
    ASSERT_LT(frames, 3000);
    EXPECT_EQ(zqGpuPacer().bestRow, 3u);
    EXPECT_EQ(zqGpuCadenceTable[zqGpuPacer().bestRow].rate, 75u);
    // Locked on the row: four frames in five blanks, 16,666 us a frame.
    for (int i = 0; i < 8; ++i)
        zqGpuPresentFrame();
    EXPECT_EQ(zqGpuPacer().row, 3u);
    const auto& t = backend.presentTimes;
    ASSERT_GE(t.size(), 9u);
    EXPECT_EQ(t[t.size() - 1] - t[t.size() - 9], 10u * 13333u);
}

TEST_F(GpuPresent, ALateFrameRestartsTheCadenceAndIsShownAtOnce)
{
    zqGpuDevice().syncMode = 2;  // two blanks a frame at 60 Hz
    zqGpuPresentFrame();
    zqGpuPresentFrame();
    EXPECT_GT(zqGpuPacer().position, 0u);
    gSleeps.clear();
    gNow += 40000;  // past the budget of 33,333 us
    zqGpuPresentFrame();
    EXPECT_EQ(zqGpuPacer().position, 0u);
    EXPECT_TRUE(gSleeps.empty());
    // Each change of the device's settings starts pacing over.
    zqGpuDevice().refreshRate = 75;
    zqGpuPresentFrame();
    EXPECT_EQ(zqGpuPacer().refreshRate, 75u);
    EXPECT_EQ(zqGpuPacer().count, 1u);
}

TEST_F(GpuPresent, ALostDeviceIsOnlyReopenedUntilItMayBeReset)
{
    zqGpuPresentFrame();
    const std::uint32_t resetsBefore = zqGpuDevice().pacerResets;
    backend.loseDevice();
    backend.clearCalls();
    for (int i = 0; i < 3; ++i)
        zqGpuPresentFrame();
    EXPECT_EQ(backend.count("Reset"), 0u);
    EXPECT_EQ(backend.count("BeginScene"), 3u);
    EXPECT_EQ(zqGpuPacer().count, 1u);  // failed presents are not paced

    backend.allowReset();
    zqGpuPresentFrame();
    EXPECT_EQ(backend.count("Reset"), 1u);
    EXPECT_EQ(backend.testCooperativeLevel(), pf::kGpuOk);
    // The reset restarted pacing.
    EXPECT_GT(zqGpuDevice().pacerResets, resetsBefore);
    EXPECT_EQ(zqGpuPacer().count, 0u);
    EXPECT_EQ(zqGpuDevice().sceneState, pf::kGpuOk);
    const std::uint64_t presents = backend.presentCount();
    zqGpuPresentFrame();
    EXPECT_EQ(backend.presentCount(), presents + 1);

    // A reset that fails costs a millisecond's sleep and is tried again.
    backend.loseDevice();
    backend.allowReset();
    backend.script.resetFailures = 8;
    gSleeps.clear();
    zqGpuPresentFrame();
    EXPECT_EQ(gSleeps, std::vector<std::uint32_t>{1});
    EXPECT_NE(backend.testCooperativeLevel(), pf::kGpuOk);
}
