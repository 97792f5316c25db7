// The menu hooks' draw state: whatever the scene's objects drawn before a
// menu list left (a stadium leaves back-face culling and the depth test
// on), the list's screen quads draw unculled and untested.
#include <gtest/gtest.h>

#include "platform/pfGpuRecording.h"
#include "prg/mn/mnEnv.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"

TEST(mnDrawState, TheResetTurnsCullingAndTheDepthTestOff)
{
    zqGpuResetRecordForTests();
    pf::GpuRecordingBackend backend;
    pf::setGpuBackend(&backend);
    ASSERT_EQ(zqGpuInit(7), 0u);
    ASSERT_EQ(zqGpuCreateDevice(), 0u);
    zqGpuRestoreDefaultState();
    mnEnvGet();

    // As a model draw leaves them.
    zqGpuSetCullMode(1);
    zqGpuSetDepthEnable(1);
    zqGpuSetBlendOff();
    mnEnvResetState();
    EXPECT_EQ(zqGpuRenderState.cullMode, 0);
    EXPECT_EQ(zqGpuRenderState.depthEnable, 0);
    EXPECT_EQ(zqGpuRenderState.blendEnable, 1);

    mnEnvDestroy();
    zqGpuShutdown();
    pf::setGpuBackend(nullptr);
    zqGpuResetRecordForTests();
}
