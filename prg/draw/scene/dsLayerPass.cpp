/*
 * Small helpers that set device state for one full-screen pass: target, programs, constants and
 * sampler stages. They save no earlier state, so the caller has to undo what it sets.
 */
#include "prg/draw/scene/dsLayerPass.h"

#include "prg/draw/scene/dsLayerSet.h"
#include "zq/gpuPrim.h"
#include "zq/zqEffect.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuShader.h"

void dsLayerBindTarget(gpuPrim* targetSet, const dsTargetEntry* entry)
{
    if (targetSet == nullptr || entry == nullptr)
        return;
    targetSet->setTarget(0, entry->surface);
    gpuPrim::bind(targetSet);
}

bool dsLayerBindPrograms(std::uint32_t pixelId)
{
    // Both programs are looked up before either is bound, so a failure leaves the bindings as they
    // were.
    zqGpuShader* vs = shaderSelectVertexShader(513);
    zqGpuShader* ps = shaderSelectPixelShader(pixelId);
    if (vs == nullptr || ps == nullptr)
        return false;
    // A draw of a predefined format sets its own shaders behind the
    // binding cache: forget it so that these reach the device.
    zqGpuInvalidateShaderCaches();
    zqGpuBindVertexShader(vs);
    zqGpuBindPixelShader(ps);
    return true;
}

void dsLayerUnbindPrograms()
{
    zqGpu::setVertexShader(pf::kGpuNone);
    zqGpu::setPixelShader(pf::kGpuNone);
}

void dsLayerSetParam(std::uint32_t pixelId, std::uint32_t n, float x, float y, float z, float w)
{
    // A constant that cannot be found is skipped silently, which lets callers go on when the
    // programs are missing.
    if (zqGpuShaderConstant* c = shaderEffectConstant(pixelId, n))
        c->setVector4(x, y, z, w);
}

void dsLayerSetStage(std::uint32_t stage, const zqGpuTexture* texture, std::uint32_t filter, bool clamp)
{
    zqGpu::setSamplerState(stage, 3, filter);
    zqGpu::setSamplerState(stage, 4, filter);
    zqGpu::setSamplerState(stage, 5, 0);
    // Without clamp the stage keeps whatever addressing was set before.
    if (clamp) {
        // Engine address code 2 is clamp.
        zqGpu::setSamplerState(stage, 0, 2);
        zqGpu::setSamplerState(stage, 1, 2);
    }
    zqGpu::setTexture(stage, texture);
}

void dsLayerDepth(bool on)
{
    zqGpuSetDepthEnable(on ? 1 : 0);
    zqGpuSetDepthWrite(on ? 1 : 0);
}
