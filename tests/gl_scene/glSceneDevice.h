#pragma once
// The drawing device of the scene tests that draw through the model
// programs: a 256 x 192 back buffer, the quality-2 shader pack built in
// memory, the model shaders and the texture jobs; and where a world point
// lands on that picture.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/pfGpuGl.h"
#include "platform/test_pfGpuGlReadback.h"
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

// Where a person debugging a test asks for it with KLV_KEEP_FRAME=<path>,
// writes the frames (0xRRGGBB words, rows from the top) one under another
// as a binary PPM `width` columns wide to the path followed by `suffix`.
inline void keepFrames(std::initializer_list<const std::vector<std::uint32_t>*> frames, const std::string& suffix = {},
                       std::uint32_t width = kWidth)
{
    const char* keep = std::getenv("KLV_KEEP_FRAME");
    if (keep == nullptr || width == 0)
        return;
    std::size_t words = 0;
    for (const auto* f : frames)
        words += f->size();
    std::FILE* out = std::fopen((std::string(keep) + suffix).c_str(), "wb");
    if (out == nullptr)
        return;
    std::fprintf(out, "P6 %u %zu 255\n", width, words / width);
    for (const auto* f : frames)
        for (std::uint32_t v : *f) {
            const unsigned char rgb[3] = {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
            std::fwrite(rgb, 1, 3, out);
        }
    std::fclose(out);
}

// Surfaces and the back buffer read back as 0xRRGGBB words, rows from the
// top.
using klvtest::backBufferPixels;
using klvtest::surfacePixels;

}  // namespace glscene
