/*
 * Keeps one shared transform state from which default vertex shaders get their constants. The
 * matrix setters only store and mark the state dirty; the product is built when it is next read,
 * so several changes cost one build. The screen mapping depends on the target size alone and is
 * computed at once. Setting a viewport also reaches the device when there is one, while the state
 * is kept either way.
 */
#include "zq/zqGpuTransform.h"

#include "platform/pfGpuBackend.h"
#include "zq/zqGpuDevice.h"

zqGpuTransformState& zqGpuTransforms()
{
    static zqGpuTransformState state;
    return state;
}

void zqGpuInitTransforms()
{
    zqGpuTransformState& t = zqGpuTransforms();
    zqMatrixIdentity(&t.world);
    zqMatrixIdentity(&t.view);
    zqMatrixIdentity(&t.projection);
    zqMatrixIdentity(&t.product);
    t.dirty = true;
    t.minDepth = 0.0f;
    t.maxDepth = 1.0f;
    t.targetWidth = 1;
    t.targetHeight = 1;
    t.screenMapping[0] = {1.0f, 1.0f, 1.0f, 1.0f};
    t.screenMapping[2] = {0.0f, 0.0f, 1.0f, 0.0f};
    zqGpuUpdateScreenMapping();
}

void zqGpuSetWorld(const zqMatrix* m)
{
    zqGpuTransforms().world = *m;
    zqGpuTransforms().dirty = true;
}

void zqGpuSetView(const zqMatrix* m)
{
    zqGpuTransforms().view = *m;
    zqGpuTransforms().dirty = true;
}

void zqGpuSetProjection(const zqMatrix* m)
{
    zqGpuTransforms().projection = *m;
    zqGpuTransforms().dirty = true;
}

const zqMatrix* zqGpuGetWorldViewProjection()
{
    zqGpuTransformState& t = zqGpuTransforms();
    if (t.dirty) {
        zqMatrix wv, wvp;
        zqMatrixMultiply(&wv, &t.world, &t.view);
        zqMatrixMultiply(&wvp, &wv, &t.projection);
        // The shader takes dot products of the position with whole registers, so each register
        // must hold a column of the row-vector product.
        zqMatrixTranspose(&t.product, &wvp);
        t.dirty = false;
        ++t.productBuilds;
    }
    return &t.product;
}

const zqMatrix* zqGpuTransformCopyView()
{
    static zqMatrix copy;
    copy = zqGpuTransforms().view;
    return &copy;
}

const zqMatrix* zqGpuTransformCopyProjection()
{
    static zqMatrix copy;
    copy = zqGpuTransforms().projection;
    return &copy;
}

void zqGpuSetViewport(std::uint32_t width, std::uint32_t height, float minDepth, float maxDepth)
{
    if (pf::GpuBackend* backend = zqGpuBackendIfDevice()) {
        pf::GpuViewport v;
        v.width = width;
        v.height = height;
        v.minZ = minDepth;
        v.maxZ = maxDepth;
        backend->setViewport(v);
    }
    zqGpuTransformState& t = zqGpuTransforms();
    t.minDepth = minDepth;
    t.maxDepth = maxDepth;
    zqGpuUpdateScreenMapping();
}

// Leaves c1 at the old size; zqGpuUpdateScreenMapping or zqGpuSetViewport must follow before
// pre-transformed vertices are drawn.
void zqGpuSetTargetSize(std::uint32_t width, std::uint32_t height)
{
    zqGpuTransforms().targetWidth = width;
    zqGpuTransforms().targetHeight = height;
}

void zqGpuUpdateScreenMapping()
{
    zqGpuTransformState& t = zqGpuTransforms();
    // A 0 size (no target yet) maps as 1 so that no infinity reaches a shader.
    const float w = static_cast<float>(t.targetWidth == 0 ? 1u : t.targetWidth);
    const float h = static_cast<float>(t.targetHeight == 0 ? 1u : t.targetHeight);
    // For an 800 x 600 target pixel (400, 300) maps to (0, 0) and pixel (0, 0) to (-1, 1); the
    // negative scale turns y upwards.
    t.screenMapping[1] = {2.0f / w, -2.0f / h, -1.0f, 1.0f};
}
