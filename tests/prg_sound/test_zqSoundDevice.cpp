// The sound device module, and the driver started and stopped with it on
// SDL's dummy audio driver.
#include <gtest/gtest.h>

#include <cstdlib>

#include "sdTestRig.h"
#include "support/klvTestWait.h"
#include "zq/zqGlobals.h"
#include "zq/zqApplication.h"
#include "zq/zqSoundDevice.h"

namespace {

// Members are built in declaration order and torn down in reverse: app takes the addresses of game
// and manager, and module takes the address of app, so reordering them would hand out pointers to
// objects not yet built.
struct ModuleTest : ::testing::Test {
    zqGameInterface game;
    zqModuleManager manager;
    zqApplication app{&game, &manager, nullptr, pf::SwShowDefault, ""};
    zqSoundDeviceModule module{&app};

    void SetUp() override
    {
        // SDL reads these variables when its audio and video start, so they have to be set before
        // a test opens the window or starts the module. The final 1 replaces a value already in
        // the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        zqSoundDeviceSetBackend(pf::AudioBackendSdl);
    }
    void TearDown() override
    {
        // Runs after a failed ASSERT too, so a device left by one test does not reach the next.
        // Tests that stopped the module themselves simply stop it again, which returns 0.
        module.stop7();
        zqSoundDeviceSetBackend(pf::AudioBackendSdl);
    }
    void openWindow()
    {
        app.window().registerClass();
        app.window().createWindow();
        // A fatal assertion leaves only this helper, not the test that called it, so the tests
        // check the device pointer themselves before using it.
        ASSERT_NE(app.window().handle(), pf::kNoWindow);
    }
};

TEST_F(ModuleTest, WithoutAWindowNothingIsCreated)
{
    EXPECT_EQ(module.start1(), 0u);
    EXPECT_EQ(zqSoundDevice(), nullptr);
    // A module with no application takes the same quiet path as one whose window is missing: both
    // stages answer 0 and no device appears.
    zqSoundDeviceModule orphan(nullptr);
    EXPECT_EQ(orphan.start1(), 0u);
    EXPECT_EQ(zqSoundDevice(), nullptr);
    EXPECT_EQ(orphan.stop7(), 0u);
}

TEST_F(ModuleTest, StageOneCreatesTheDeviceOnceAndStageSevenReleasesIt)
{
    openWindow();
    EXPECT_EQ(module.start1(), 0u);
    pf::AudioDevice* device = zqSoundDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->backend(), pf::AudioBackendSdl);
    EXPECT_EQ(device->cooperativeLevel(), std::uint32_t{pf::AudioCoopPriority});
    EXPECT_EQ(module.start1(), 0u);  // a second pass makes nothing new
    EXPECT_EQ(zqSoundDevice(), device);
    EXPECT_EQ(module.stop7(), 0u);
    EXPECT_EQ(zqSoundDevice(), nullptr);
    EXPECT_EQ(module.stop7(), 0u);
}

TEST_F(ModuleTest, AttachRegistersTheFrameListener)
{
    EXPECT_EQ(module.attach(manager), 0u);
    ASSERT_EQ(manager.listeners(zqPhaseFrameBegin).size(), 1u);
    zqModuleListener* listener = manager.listeners(zqPhaseFrameBegin)[0];
    EXPECT_EQ(listener->begin(0), 0u);
    EXPECT_EQ(listener->finish(0), 0u);
    for (std::uint32_t list = 1; list < zqPhaseListCount; ++list)
        EXPECT_TRUE(manager.listeners(list).empty());
    // The getter gives the same module whether it is passed an application or null.
    EXPECT_EQ(zqSoundDeviceModuleGet(&app), zqSoundDeviceModuleGet(nullptr));
}

TEST_F(ModuleTest, DriverRunsOnTheDummyOutputAndStopsWithTheModule)
{
    openWindow();
    module.start1();
    pf::AudioDevice* device = zqSoundDevice();
    ASSERT_NE(device, nullptr);

    sd_init();
    sd_bank_table_set();
    sdtest::frames(2);
    ASSERT_EQ(sdDriver().driverReady.load(), 1);
    ASSERT_EQ(sdOutput().streamReady.load(), 1);
    ASSERT_NE(sdOutput().thread, nullptr);
    auto image = sdtest::bankImage();
    sd_bank_sheet_create(0);
    sd_bank_sheet_load(0, image.data(), static_cast<std::uint32_t>(image.size()));
    sd_bank_object_create(0);
    sdtest::frames(3);
    ASSERT_EQ(sd_cue_play(0, "loop", 0, 0), 1);
    sd_execute();

    // The driver thread keeps the ring ahead of SDL's dummy output, which
    // takes frames in real time.
    const std::uint64_t before = device->framesPlayed();
    // Polls because the output advances on its own clock. Both conditions must hold in the same
    // poll: the buffer reports playing, and more than 2048 frames have gone out since the count
    // taken above.
    EXPECT_TRUE(klvtest::eventually([&] {
        std::uint32_t status = 0;
        {
            // The inner scope gives the lock back after the status read, so it is not held while
            // the frame count is read or between polls.
            zqLockGuard hold(sdStreamLock());
            sdStreamObject().buffer->getStatus(&status);
        }
        return (status & pf::AudioStatusPlaying) != 0 && device->framesPlayed() > before + 2048;
    }));

    // Stage 7 shuts the driver down before the device goes.
    EXPECT_EQ(module.stop7(), 0u);
    EXPECT_EQ(sdDriver().closed.load(), 1);
    EXPECT_EQ(sdOutput().thread, nullptr);
    EXPECT_EQ(sdOutput().streamReady.load(), 0);
    EXPECT_EQ(zqSoundDevice(), nullptr);
}

}  // namespace
