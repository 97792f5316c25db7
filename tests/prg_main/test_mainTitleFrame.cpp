// The title state's frame: its scene clears the whole frame through the
// device on every draw.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/pfGpuRecording.h"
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
