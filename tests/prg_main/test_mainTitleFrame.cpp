// The title state's frame: its scene clears the whole frame through the
// device on every draw.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/pfGpuRecording.h"
#include "prg/gi/gmBase.h"
#include "prg/main/mainServices.h"
#include "prg/main/mainTitleFrame.h"
#include "prg/system/task/sysActorGroup.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"

TEST(mainTitleFrame, ClearsColourDepthAndStencilEveryDraw)
{
    zqGpuResetRecordForTests();
    pf::GpuRecordingBackend backend;
    pf::setGpuBackend(&backend);
    zqGpuDevice().autoDepth = true;
    ASSERT_EQ(zqGpuInit(7), 0u);
    ASSERT_EQ(zqGpuCreateDevice(), 0u);
    zqGpuRestoreDefaultState();

    std::unique_ptr<sysActorGroup> scene(titleSceneCreate());
    ASSERT_NE(scene, nullptr);
    backend.clearCalls();
    scene->draw();
    scene->draw();
    // Target, depth and stencil, to the title colour.
    const std::vector<std::string> clears(2, "Clear 7 0xff0a1a2e 1 0");
    EXPECT_EQ(backend.matching("Clear"), clears);

    scene.reset();
    zqGpuShutdown();
    pf::setGpuBackend(nullptr);
    zqGpuResetRecordForTests();
}

// While a match host lives (the test switch opens one under the title) the
// match owns the frame: the title neither clears it nor shows its band, and
// takes the frame again once the host is gone.
TEST(mainTitleFrame, StandsAsideWhileAMatchHostLives)
{
    zqGpuResetRecordForTests();
    pf::GpuRecordingBackend backend;
    pf::setGpuBackend(&backend);
    zqGpuDevice().autoDepth = true;
    ASSERT_EQ(zqGpuInit(7), 0u);
    ASSERT_EQ(zqGpuCreateDevice(), 0u);
    zqGpuRestoreDefaultState();

    std::unique_ptr<sysActorGroup> scene(titleSceneCreate());
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(mainTitleFrameStandsAside());
    auto host = std::make_unique<gmBase>();
    EXPECT_TRUE(mainTitleFrameStandsAside());
    backend.clearCalls();
    scene->draw();
    scene->draw();
    EXPECT_TRUE(backend.matching("Clear").empty());

    host.reset();
    EXPECT_FALSE(mainTitleFrameStandsAside());
    scene->draw();
    EXPECT_EQ(backend.matching("Clear"), std::vector<std::string>{"Clear 7 0xff0a1a2e 1 0"});

    scene.reset();
    zqGpuShutdown();
    pf::setGpuBackend(nullptr);
    zqGpuResetRecordForTests();
}
