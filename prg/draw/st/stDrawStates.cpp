/*
 * Draws a view-space batch on the global render state and puts back the usual states after such
 * draws.
 */
#include "prg/draw/st/stDrawStates.h"

#include "prg/draw/scene/dsPrimBatch.h"
#include "zq/gpuTex.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuTransform.h"
#include "zq/zqModelInstance.h"

void stDrawStatesRestore()
{
    zqGpuSetDepthEnable(1);
    zqGpuSetDepthWrite(1);
    zqGpuSetAlphaTest(0);
    zqGpuSetBlendOff();
    zqGpuMarkRenderStatesChanged();
}

void stDrawInViewSpace(dsRingBatch& batch, gpuTex* texture)
{
    zqGpuResetRenderState(&zqGpuRenderState);
    zqGpu::setTexture(0, texture != nullptr ? texture->deviceTexture : nullptr);
    // The matrix is copied before the identity replaces it, so the same view can be set again
    // after the draw.
    const zqMatrix view = zqGpuTransforms().view;
    zqGpuSetView(&kZqIdentity);
    batch.draw();
    zqGpuSetView(&view);
    zqGpu::setTexture(0, nullptr);
}
