#pragma once
// The GL device the overlay tests draw on: brought up at a given back-buffer
// size with the primitive manager, and brought down with the texture jobs
// drained so that no load outlives the device.
#include <cstdint>

#include "platform/pfGpuGl.h"
#include "prg/draw/scene/dsBoot.h"
#include "zq/gpuPrim.h"
#include "zq/gpuTex.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"

namespace gloverlay {

inline bool bringUp(pf::GpuBackend* backend, std::uint32_t width, std::uint32_t height)
{
    zqGpuResetRecordForTests();
    zqGpuDisplaySettings.renderWidth = zqGpuDisplaySettings.backBufferWidth = width;
    zqGpuDisplaySettings.renderHeight = zqGpuDisplaySettings.backBufferHeight = height;
    pf::setGpuBackend(backend);
    if (zqGpuInit(pf::kNoWindow) != 0 || zqGpuCreateDevice() != 0)
        return false;
    zqGpuRestoreDefaultState();
    gpuPrimManagerCreate();
    return true;
}

inline void bringDown()
{
    for (int i = 0; i < 16 && (gpuTexJobCount(0) + gpuTexJobCount(1) + gpuTexJobCount(2)); ++i)
        gpuTexJobPump();
    gpuTexJobQueueDestroy();
    gpuPrimManagerDestroy();
    dsDrawObjectsRelease();
    zqGpuShutdown();
    pf::setGpuBackend(nullptr);
    zqGpuResetRecordForTests();
}

// A pixel of the white text ink.
inline bool whiteInk(std::uint32_t c)
{
    return ((c >> 16) & 255) > 200 && ((c >> 8) & 255) > 200 && (c & 255) > 200;
}

}  // namespace gloverlay
