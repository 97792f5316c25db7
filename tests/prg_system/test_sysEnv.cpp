/*
 * Checks the display environment record: its frame rate, formats, view types, wide and screen
 * modes, and the requests it passes to the display device. The record, the device, the quality
 * words, the settings and the full-screen state are shared by the whole program, so the fixture
 * resets them around each test. Tests usually write fields directly, call one method and read the
 * outcome from the record or the device. Quality level 0 is the recurring special case, with
 * interval 2 and its own formats. The last test uses a device of its own and needs no fixture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "prg/main/settingsRecord/mainSettings.h"
#include "prg/system/env/sysEnv.h"
#include "zq/zqDisplayDevice.h"
#include "zq/zqGpuState.h"

namespace {

class sysEnvTest : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }

    // Runs before a test as well as after it, since other tests in the same program may have
    // changed the globals. Releasing the record makes the next get() build a new one with its
    // initial values.
    static void resetAll()
    {
        sysEnv::release();
        zqDisplayDeviceGet().restoreDefaults();
        sysEnvQuality() = sysQualityWords{};
        settingsCurrent().set16(kSettingsOffDisplayFlags, 0);
        zqGpuFullScreenState.switchAllowed.store(0);
        zqGpuFullScreenState.requested.store(0);
        zqGpuFullScreenState.active.store(0);
    }

    // The level indexes the masks and so must be 0, 1 or 2. Level and mask are set together
    // because code may look at either; feature bit 8, on which the format test depends, is clear
    // at level 0 and set at the other two.
    static void setQuality(int level)
    {
        static const std::uint32_t masks[] = {0x60, 0x1DFF41FB, 0xFFFFFFFF};
        sysEnvQuality().level = level;
        sysEnvQuality().featureTest = masks[level];
    }

    // Replaces the record, so pointers from an earlier get() must not be used afterwards. EXPECT
    // is used because a fatal ASSERT cannot stand in a function that returns a value.
    static sysEnv* fresh()
    {
        sysEnv::release();
        sysEnv* env = sysEnv::get();
        EXPECT_NE(env, nullptr);
        return env;
    }
};

TEST_F(sysEnvTest, InitialValuesAndFrameRateBeforeSetup)
{
    sysEnv* env = sysEnv::get();
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(sysEnv::get(), env);
    EXPECT_EQ(env->refreshIndex, 5);
    EXPECT_EQ(env->presentInterval, -2);
    EXPECT_EQ(env->wideSetting, 3);
    EXPECT_EQ(env->screenMode, 2);
    EXPECT_EQ(env->viewType, 0);
    EXPECT_EQ(env->viewFlag(), 0);  // display flag bit 1 clear
    EXPECT_EQ(env->backBuffer, (sysEnvBufferSize{-1, -1, -1}));
    // Both indices lie outside their tables before set-up: read as entry 0.
    EXPECT_EQ(env->frameRate(), 60u);

    settingsCurrent().set16(kSettingsOffDisplayFlags, kSettingsDisplayFramePacing);
    // The flag is read from the settings when the record is built, so the changed setting shows
    // only in a new one.
    EXPECT_EQ(fresh()->viewFlag(), 1);
}

TEST_F(sysEnvTest, FrameRateTable)
{
    sysEnv* env = sysEnv::get();
    struct Case {
        std::int32_t refresh, interval;
        std::uint32_t fps;
    };
    // The interval divides the refresh rate: index 0 is 60, so interval 2 gives 30 and 4 gives 15,
    // and index 4 is 50, so interval 2 gives 25. Interval 0 divides by nothing, and an index of 9
    // or -1 falls back to entry 0.
    for (Case c : {Case{0, 1, 60}, Case{0, 2, 30}, Case{4, 2, 25}, Case{0, 4, 15}, Case{4, 0, 50},
                   Case{3, 8, 15}, Case{9, 1, 60}, Case{-1, 100, 60}}) {
        env->refreshIndex = c.refresh;
        env->presentInterval = c.interval;
        EXPECT_EQ(env->frameRate(), c.fps) << c.refresh << "/" << c.interval;
    }
}

TEST_F(sysEnvTest, SetDisplayAndSetupDriveTheDevice)
{
    for (int quality : {0, 1, 2}) {
        // Each quality begins with clean globals, and quality and settings are in place before
        // fresh() so that the new record is built with them.
        resetAll();
        setQuality(quality);
        settingsCurrent().set16(kSettingsOffDisplayFlags, kSettingsDisplayZeroRefresh);
        sysEnv* env = fresh();
        zqDisplayDevice& device = zqDisplayDeviceGet();
        env->setDisplay(1280, 720, 0, 1280, 720, 2, 1, 1);
        EXPECT_EQ(device.start.backWidth, 1280);
        EXPECT_EQ(device.start.backHeight, 720);
        EXPECT_EQ(device.start.presentInterval, quality == 0 ? 2 : 1);
        EXPECT_EQ(env->colourFormat, quality == 0 ? 1 : 2) << quality;
        EXPECT_EQ(env->depthFormat, quality == 0 ? 5 : 6);

        env->setup();
        EXPECT_EQ(env->refreshIndex, 0);
        EXPECT_EQ(env->presentInterval, quality == 0 ? 2 : 1);
        // Interval 1 was asked for, but the lowest quality turned it into 2, hence 60 / 2 = 30.
        EXPECT_EQ(env->frameRate(), quality == 0 ? 30u : 60u);
        EXPECT_EQ(device.presentInterval, env->presentInterval);
        EXPECT_EQ(device.refreshRate, 60u);
        // Zero refresh is honoured except at the lowest quality.
        EXPECT_EQ(device.frameRateValue, quality == 0 ? 60.0f : 0.0f);
        EXPECT_EQ(device.nextBackBuffer, (zqDisplaySize2{1280, 720}));
        EXPECT_TRUE(device.changeMask & kDisplayChangeSize);
        EXPECT_EQ(env->appliedBackBuffer, env->backBuffer);
        EXPECT_EQ(env->wideMode(), 1);
        // No device yet: the lowest quality falls back to the full formats.
        EXPECT_EQ(env->colourFormat, 2);
        EXPECT_EQ(env->depthFormat, 6);
    }
}

TEST_F(sysEnvTest, ApplyDisplayTouchesTheDeviceOnlyForChanges)
{
    sysEnv* env = sysEnv::get();
    zqDisplayDevice& device = zqDisplayDeviceGet();
    env->setDisplay(800, 600, 3, 800, 600, 0, 0, 2);
    env->applyDisplay();
    EXPECT_EQ(device.requestCount, 2u);  // size and multisample
    EXPECT_EQ(device.multisampleIndex, 3);
    EXPECT_EQ(device.multisampleType, 3);
    env->applyDisplay();
    // Nothing differs from what was applied before, so a repeated call must not add a request.
    EXPECT_EQ(device.requestCount, 2u);

    // A new render target alone asks the size again but keeps multisample.
    env->renderTarget.width = 640;
    env->applyDisplay();
    EXPECT_EQ(device.requestCount, 3u);

    // An anti-aliasing index past the table asks for no multisampling.
    env->backBuffer.aa = 40;
    env->applyDisplay();
    // The device keeps the index as given, and only the type derived from it falls back to 0.
    EXPECT_EQ(device.multisampleIndex, 40);
    EXPECT_EQ(device.multisampleType, 0);
}

TEST_F(sysEnvTest, ViewTypesSetIntervalAndViewFlag)
{
    struct Case {
        std::int32_t type;
        std::int32_t interval;  // at normal quality
        std::uint8_t flag;
    };
    // The interval is set to 5 beforehand as a marker: type 7 leaves it alone and is thus seen to
    // change nothing but the type. Type -1 sets the interval without raising the flag.
    const Case cases[] = {{-1, 1, 0}, {1, 1, 1}, {2, 2, 1}, {3, 1, 1}, {4, 1, 1}, {7, 5, 0}};
    for (const Case& c : cases) {
        sysEnv* env = fresh();
        env->viewFlagByte = 0;
        env->presentInterval = 5;
        env->setViewType(c.type);
        EXPECT_EQ(env->viewType, c.type);
        EXPECT_EQ(env->presentInterval, c.interval) << c.type;
        EXPECT_EQ(env->viewFlag(), c.flag) << c.type;
    }

    // At the lowest quality every view type runs at interval 2.
    setQuality(0);
    for (std::int32_t type : {-1, 1, 2, 3, 4, 0}) {
        sysEnv* env = fresh();
        // A new record has view type 0, which is also in the list, and setting the current type
        // does nothing. Starting from 9 makes every entry a real change.
        env->viewType = 9;
        env->presentInterval = 1;
        env->setViewType(type);
        EXPECT_EQ(env->presentInterval, 2) << type;
        EXPECT_EQ(env->frameRate(), 30u);
    }

    // The current type changes nothing, not even the flag.
    sysEnv* env = fresh();
    env->viewType = 2;
    env->viewFlagByte = 0;
    env->presentInterval = 1;
    // The quality is still the lowest here, yet the interval stays at 1, so the test for an
    // unchanged type must come before the quality rule.
    env->setViewType(2);
    EXPECT_EQ(env->viewFlag(), 0);
    EXPECT_EQ(env->presentInterval, 1);
}

TEST_F(sysEnvTest, SetPresentInterval)
{
    sysEnv* env = sysEnv::get();
    // A negative interval is turned into 1.
    env->setPresentInterval(-1);
    EXPECT_EQ(env->presentInterval, 1);
    env->setPresentInterval(3);
    EXPECT_EQ(env->presentInterval, 3);
    EXPECT_EQ(zqDisplayDeviceGet().presentInterval, 3);
    setQuality(0);
    env->setPresentInterval(1);
    EXPECT_EQ(env->presentInterval, 2);
}

TEST_F(sysEnvTest, WideMode)
{
    sysEnv* env = sysEnv::get();
    struct Case {
        std::int32_t setting, width, height, wide;
    };
    // Settings 0 and 1 fix the answer whatever the size, and 2 decides by shape. 1600x1000 (1.6)
    // counts as wide and 1400x900 (about 1.56) does not, so the limit lies between them. A height
    // of 0 and the initial -1 sizes must give 0 without a division by zero.
    for (Case c : {Case{2, 1280, 720, 1}, Case{2, 800, 600, 0}, Case{2, 1400, 900, 0},
                   Case{2, 1600, 1000, 1}, Case{2, 1280, 0, 0}, Case{2, -1, -1, 0},
                   Case{0, 1280, 720, 0}, Case{1, 800, 600, 1}}) {
        env->wideSetting = c.setting;
        env->appliedBackBuffer = {c.width, c.height, 0};
        EXPECT_EQ(env->wideMode(), c.wide) << c.setting << " " << c.width << "x" << c.height;
    }
}

TEST_F(sysEnvTest, ScreenModeAsksTheDeviceToSwitch)
{
    sysEnv* env = sysEnv::get();
    auto& fs = zqGpuFullScreenState;
    // Full screen wanted while in a window.
    env->setScreenMode(1);
    EXPECT_EQ(env->screenMode, 1);
    // The request gets through although the reset left switchAllowed at 0; permission matters only
    // for the way back to a window.
    EXPECT_EQ(fs.requested.load(), 1);
    // Window wanted while in full screen: only when switching is allowed.
    fs.active.store(1);
    env->setScreenMode(0);
    EXPECT_EQ(fs.requested.load(), 1);
    fs.switchAllowed.store(1);
    env->setScreenMode(0);
    EXPECT_EQ(fs.requested.load(), 0);
    // 2 asks nothing.
    env->setScreenMode(2);
    EXPECT_EQ(fs.requested.load(), 0);
}

// The callbacks take no argument, so they can only leave their trace in a global. The test clears
// it before registering them.
std::vector<int> gResetOrder;
void firstReset() { gResetOrder.push_back(1); }
void secondReset() { gResetOrder.push_back(2); }

TEST_F(sysEnvTest, FormatsAndDeviceResetNotification)
{
    setQuality(0);
    sysEnv* env = sysEnv::get();
    zqDisplayDevice& device = zqDisplayDeviceGet();
    // Makes checkFormats() ask the device which formats it supports.
    device.created = true;
    env->checkFormats();
    EXPECT_EQ(env->colourFormat, 2);  // no D16
    EXPECT_EQ(env->depthFormat, 6);

    // Formats are switched on from the least to the most preferred, so each step must change the
    // colour result: 1 with D16 alone, then 30, 32 and finally 26. Another order would hide the
    // lower choices.
    device.setFormatSupported(zqDisplayFormat::DepthD16, true);
    env->checkFormats();
    EXPECT_EQ(env->colourFormat, 1);
    EXPECT_EQ(env->depthFormat, 5);
    device.setFormatSupported(zqDisplayFormat::TargetX1R5G5B5, true);
    env->checkFormats();
    EXPECT_EQ(env->colourFormat, 30);
    device.setFormatSupported(zqDisplayFormat::TargetA1R5G5B5, true);
    env->checkFormats();
    EXPECT_EQ(env->colourFormat, 32);
    device.setFormatSupported(zqDisplayFormat::TargetR5G6B5, true);

    gResetOrder.clear();
    env->addResetCallback(&firstReset);
    env->addResetCallback(&secondReset);
    env->setup();
    device.runResetCallbacks();
    // R5G6B5 was switched on without a call to checkFormats() here, so 26 proves that set-up or
    // the reset checked the formats again.
    EXPECT_EQ(env->colourFormat, 26);
    EXPECT_EQ(gResetOrder, (std::vector<int>{1, 2}));

    // A released record is no longer called after a reset.
    sysEnv::release();
    device.runResetCallbacks();
    EXPECT_EQ(gResetOrder.size(), 2u);

    // With feature bit 8 the formats stay as they are.
    setQuality(1);
    env = sysEnv::get();
    // A marker that none of the checks above produced, so any rewriting of the format would show.
    env->colourFormat = 77;
    env->checkFormats();
    EXPECT_EQ(env->colourFormat, 77);
}

TEST_F(sysEnvTest, BackBufferSizeAndDeviceLost)
{
    zqDisplayDevice& device = zqDisplayDeviceGet();
    device.backBuffer = {1024, 768};
    std::int32_t w = 0, h = 0;
    sysEnv::getBackBufferSize(&w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    sysEnv::getBackBufferSize(nullptr, &h);  // a null output is skipped
    EXPECT_FALSE(sysEnv::deviceLost());
    device.cooperativeLevel = 5;
    EXPECT_TRUE(sysEnv::deviceLost());
}

TEST(zqDisplayDevice, ResetMarks)
{
    zqDisplayDevice device;
    device.setFrameRateValue(60.0f);
    EXPECT_EQ(device.changeMask, 0u);
    device.setFrameRateValue(0.0f);
    EXPECT_EQ(device.changeMask, kDisplayChangeReset);
    // Marks stay set until someone clears them. Clearing between the steps ties each check to a
    // single call.
    device.changeMask = 0;
    // No forced rate now: an interval change needs a reset.
    device.setPresentInterval(2);
    EXPECT_EQ(device.changeMask, kDisplayChangeReset);
    device.changeMask = 0;
    device.setFrameRateValue(60.0f);
    // Going back to 60 may itself leave a mark, which would hide whether the interval change below
    // adds one.
    device.changeMask = 0;
    device.setPresentInterval(1);
    EXPECT_EQ(device.changeMask, 0u);
    device.setRefreshRate(50);
    EXPECT_EQ(device.changeMask, kDisplayChangeReset);

    device.changeMask = 0;
    device.backBuffer = {800, 600};
    device.appliedBackBuffer = {1024, 768};
    device.requestSize(1024, 768);
    EXPECT_EQ(device.changeMask, kDisplayChangeSize);
    device.requestSize(800, 600);
    // 1024x768 equals the applied size and marked only the size change, whereas 800x600 differs
    // from it and adds the second mark. The mask is not cleared in between, so the expected value
    // covers both calls.
    EXPECT_EQ(device.changeMask, kDisplayChangeSize | kDisplayChangeAppliedSize);
}

}  // namespace
