// The display device module on the graphics device layer: a device that
// cannot be made stops the start with a message, and a lost device skips
// drawing until it is reset.
#include <gtest/gtest.h>

#include <string>

#include "platform/pfGpuRecording.h"
#include "platform/pfMessageBox.h"
#include "platform/pfWindow.h"
#include "prg/main/mainModules.h"
#include "zq/zqApplication.h"
#include "zq/zqDisplayDevice.h"
#include "zq/zqGpuDevice.h"

namespace {

// A namespace-level variable, because the hook is a plain function with no object to write into.
// It outlives a test, so a test clears it before provoking a message.
std::string gBoxText;

std::int32_t recordBox(const std::string& text, const std::string&, std::uint32_t)
{
    gBoxText = text;
    return 1;
}

// The device record, the display device's settings and the backend pointer are program-wide, so
// they are reset both before and after a test. Otherwise a back buffer size set by one test would
// carry over into the next.
class GpuModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        pf::clearMessages();
        zqGpuResetRecordForTests();
        zqDisplayDeviceGet().restoreDefaults();
        pf::setGpuBackend(&backend);
        application.window().setClientSize(320, 200);
        application.window().registerClass();
        application.window().createWindow();
    }
    void TearDown() override
    {
        pf::setMessageBoxHook(nullptr);
        // The backend is a member and dies with the fixture, so the program-wide pointer to it has
        // to be dropped here first.
        pf::setGpuBackend(nullptr);
        zqGpuResetRecordForTests();
        zqDisplayDeviceGet().restoreDefaults();
    }

    pf::GpuRecordingBackend backend;
    zqApplication application{nullptr, nullptr, nullptr, pf::SwShowDefault, ""};
};

}  // namespace

TEST_F(GpuModule, NoDeviceStopsTheStartWithAMessage)
{
    // Without a window the start could fail for another reason than the scripted failures.
    ASSERT_NE(application.window().handle(), pf::kNoWindow);
    backend.script.createFailures = 10;
    gBoxText.clear();
    pf::setMessageBoxHook(&recordBox);
    zqGpuModule module(&application);
    EXPECT_EQ(module.start1(), 6u);
    EXPECT_NE(gBoxText.find("graphics device could not be created"), std::string::npos);
    EXPECT_EQ(module.device(), nullptr);
    EXPECT_FALSE(zqDisplayDeviceGet().created);
    zqModuleManager manager;
    manager.add(&module);
    // The failure is not reported just once: with no device, a later draw begin gives the same 6,
    // and the manager passes it on.
    EXPECT_EQ(manager.begin(zqPhaseDrawBegin, 0), 6u);
}

TEST_F(GpuModule, LostDeviceSkipsDrawingUntilItIsReset)
{
    zqGpuModule module(&application);
    zqModuleManager manager;
    manager.add(&module);
    ASSERT_EQ(module.start1(), 0u);
    ASSERT_NE(module.device(), nullptr);
    EXPECT_EQ(manager.begin(zqPhaseDrawBegin, 0), 0u);
    EXPECT_EQ(manager.begin(zqPhaseDrawEnd, 0), 0u);

    backend.loseDevice();
    EXPECT_EQ(manager.begin(zqPhaseDrawBegin, 0), 3u);
    // The end of a skipped frame still answers 0; only the beginning reports the loss.
    EXPECT_EQ(manager.begin(zqPhaseDrawEnd, 0), 0u);
    EXPECT_NE(zqDisplayDeviceGet().testCooperativeLevel(), 0);
    backend.allowReset();
    // Empties the call list so that the count below covers just the calls made from here on.
    backend.clearCalls();
    // The present of the skipped frame resets the device.
    EXPECT_EQ(manager.begin(zqPhaseDrawBegin, 0), 3u);
    // The reset has already happened before this frame's draw end, yet its draw begin answered 3.
    // The next begin is the first to answer 0.
    EXPECT_EQ(backend.count("Reset"), 1u);
    EXPECT_EQ(manager.begin(zqPhaseDrawEnd, 0), 0u);
    EXPECT_EQ(manager.begin(zqPhaseDrawBegin, 0), 0u);
    EXPECT_EQ(zqDisplayDeviceGet().testCooperativeLevel(), 0);
    EXPECT_EQ(manager.begin(zqPhaseDrawEnd, 0), 0u);
    EXPECT_EQ(module.stop7(), 0u);
    EXPECT_EQ(backend.liveResources(), 0u);
}

TEST_F(GpuModule, FullScreenRequestIsAppliedAtThePresent)
{
    zqGpuModule module(&application);
    zqModuleManager manager;
    manager.add(&module);
    // Set before start1, which sizes the back buffer from it. 800 x 600 differs from the 320 x 200
    // window, so the check below can tell the two apart.
    zqDisplayDeviceGet().start.backWidth = 800;
    zqDisplayDeviceGet().start.backHeight = 600;
    ASSERT_EQ(module.start1(), 0u);
    EXPECT_EQ(zqDisplayDeviceGet().backBuffer, (zqDisplaySize2{800, 600}));
    // The window procedure asks for full screen; the next presents switch
    // and bring the window to the front twice.
    zqGpuRequestFullScreen();
    // Four frames are more than the two that raise the window, so the exact count of 2 below also
    // shows that the raising stops.
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_EQ(manager.begin(zqPhaseDrawBegin, 0), 0u);
        EXPECT_EQ(manager.begin(zqPhaseDrawEnd, 0), 0u);
    }
    EXPECT_TRUE(zqGpuIsFullScreen());
    EXPECT_EQ(backend.params().windowed, 0u);
    EXPECT_EQ(backend.count("BringToForeground"), 2u);
    EXPECT_EQ(module.stop7(), 0u);
}
