#pragma once
// The drawing device of the scene tests that draw through the model
// programs: a 256 x 192 back buffer, the quality-2 shader pack built in
// memory, the model shaders and the texture jobs; and where a world point
// lands on that picture.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/pfGpuGl.h"
#include "prg/draw/scene/dsBoot.h"
#include "tools/shaderpack/shaderpack.h"
#include "zq/gpuPrim.h"
#include "zq/gpuTex.h"
#include "zq/zqCameraStack.h"
#include "zq/zqCameraView.h"
#include "zq/zqEffect.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqModelInstance.h"
#include "zq/zqModelProgram.h"
#include "zq/zqShaderManager.h"

namespace glscene {

constexpr std::uint32_t kWidth = 256, kHeight = 192;
constexpr std::uint32_t kSky = 0x203040u;

class PackInMemory : public shaderPackFile {
public:
    std::int32_t state() override { return 7; }
    bool failed() override { return bytes.empty(); }
    const std::uint8_t* data() override { return bytes.data(); }
    std::uint32_t size() override { return std::uint32_t(bytes.size()); }
    bool finish() override { return true; }
    std::vector<std::uint8_t> bytes;
};

inline std::unique_ptr<shaderPackFile> openPack(std::uint32_t id)
{
    static std::vector<std::uint8_t> pack;
    auto f = std::make_unique<PackInMemory>();
    if (id == shaderPackFileId(2, false)) {
        if (pack.empty()) {
            std::string error;
            pack = shaderpack::packBytes(2, &error);
        }
        f->bytes = pack;
    }
    return f;
}

inline bool deviceUp(pf::GpuBackend* backend)
{
    zqGpuResetRecordForTests();
    zqGpuDisplaySettings.renderWidth = zqGpuDisplaySettings.backBufferWidth = kWidth;
    zqGpuDisplaySettings.renderHeight = zqGpuDisplaySettings.backBufferHeight = kHeight;
    zqGpuDevice().autoDepth = true;
    pf::setGpuBackend(backend);
    if (zqGpuInit(pf::kNoWindow) != 0 || zqGpuCreateDevice() != 0)
        return false;
    zqGpuRestoreDefaultState();
    shaderSetPackOpener(openPack);
    shaderManagerConfig config;
    config.quality = 2;
    config.featureMask = shaderQualityFeatureMask(2);
    shaderManager* m = shaderManagerCreate(config);
    m->update();
    m->update();
    shaderManagerStart(m);
    for (int i = 0; i < 20 && !m->ready && !m->failed; ++i)
        m->update();
    if (!m->ready)
        return false;
    zqModelShaderInit();
    zqModelShaderSetQuality(2);
    zqModelInstanceInstallReader();
    shaderCreateEffectVertexFormats();
    gpuPrimManagerCreate();
    gpuTexReductionLevel = 0;
    gpuTexDeferredLoad = 0;
    return true;
}

inline void deviceDown()
{
    for (int i = 0; i < 16 && (gpuTexJobCount(0) + gpuTexJobCount(1) + gpuTexJobCount(2)); ++i)
        gpuTexJobPump();
    gpuTexJobQueueDestroy();
    gpuPrimManagerDestroy();
    dsDrawObjectsRelease();
    zqModelShaderShutdown();
    shaderManagerDestroy();
    shaderSetPackOpener(nullptr);
    zqShaderProgramRegistryDestroy();
    zqVertexDeclarationCacheClear();
    zqGpuShutdown();
    pf::setGpuBackend(nullptr);
    zqGpuResetRecordForTests();
}

inline std::array<int, 2> pixelOf(cameraView& v, zqVec3 p)
{
    zqMatrix vp;
    zqMatrixMultiply(&vp, &v.getView(), &v.getProjectionD3D());
    float o[4];
    const float in[4] = {p.x, p.y, p.z, 1.0f};
    for (int c = 0; c < 4; ++c)
        o[c] = in[0] * vp.m[0][c] + in[1] * vp.m[1][c] + in[2] * vp.m[2][c] + in[3] * vp.m[3][c];
    const float x = (o[0] / o[3] * 0.5f + 0.5f) * float(kWidth) - 0.5f;
    const float y = (0.5f - o[1] / o[3] * 0.5f) * float(kHeight) - 0.5f;
    return {int(std::lround(x)), int(std::lround(y))};
}

// A surface read back through system memory, one 0xRRGGBB word per pixel,
// rows from the top; its size goes to w and h when given.
inline std::vector<std::uint32_t> surfacePixels(pf::GpuBackend& gl, pf::GpuHandle surface, std::uint32_t* w = nullptr,
                                                std::uint32_t* h = nullptr)
{
    pf::GpuLevelDesc d;
    gl.levelDesc(surface, 0, &d);
    if (w != nullptr)
        *w = d.width;
    if (h != nullptr)
        *h = d.height;
    pf::GpuHandle sys = gl.createOffscreenPlainSurface(d.width, d.height, d.format, pf::kGpuPoolSystemMem);
    std::vector<std::uint32_t> out;
    pf::GpuLocked l;
    if (gl.getRenderTargetData(surface, sys) == pf::kGpuOk && gl.lock(sys, 0, 0, 0, &l) == pf::kGpuOk) {
        for (std::uint32_t y = 0; y < d.height; ++y)
            for (std::uint32_t x = 0; x < d.width; ++x) {
                std::uint32_t v;
                std::memcpy(&v, l.bits + y * l.pitch + x * 4, 4);
                out.push_back(v & 0xFFFFFFu);
            }
        gl.unlock(sys, 0, 0);
    }
    gl.release(sys);
    return out;
}

// The back buffer read back the same way.
inline std::vector<std::uint32_t> backBufferPixels(pf::GpuBackend& gl)
{
    pf::GpuHandle bb = gl.getRenderTarget(0);
    std::vector<std::uint32_t> out = surfacePixels(gl, bb);
    gl.release(bb);
    return out;
}

}  // namespace glscene
