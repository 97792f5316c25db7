#pragma once
// The device layer's transforms: world, view and projection (row vectors),
// their transposed product for the default vertex shaders, the viewport's
// depth range, the current target size, and the screen mapping that turns
// pixel positions of the current target into clip space (vertex shader
// registers c0..c2). Device thread only.
#include <cstdint>

#include "zq/zqMath.h"

struct zqGpuTransformState {
    zqMatrix world;
    zqMatrix view;
    zqMatrix projection;
    zqMatrix product;  // transpose(world x view x projection)
    bool dirty = true;
    float minDepth = 0.0f;
    float maxDepth = 1.0f;
    std::uint32_t targetWidth = 1;
    std::uint32_t targetHeight = 1;
    // c0 = (1, 1, 1, 1); c1 = (2 / w, -2 / h, -1, 1); c2 = (0, 0, 1, 0).
    zqVec4 screenMapping[3];
    // How many times the product was computed (a cheap check that reads
    // without a change reuse it).
    std::uint32_t productBuilds = 0;
};

zqGpuTransformState& zqGpuTransforms();

// At device creation: identity matrices, depth range 0..1, target 1 x 1, the
// screen mapping computed.
void zqGpuInitTransforms();
void zqGpuSetWorld(const zqMatrix* m);
void zqGpuSetView(const zqMatrix* m);
void zqGpuSetProjection(const zqMatrix* m);
// The transposed product, computed again only after a matrix changed.
const zqMatrix* zqGpuGetWorldViewProjection();
// Copies of the view and the projection taken now, valid until the next call
// of the same kind.
const zqMatrix* zqGpuTransformCopyView();
const zqMatrix* zqGpuTransformCopyProjection();
// Sets the device viewport (0, 0, width, height, depths), keeps the depth
// range and recomputes the screen mapping.
void zqGpuSetViewport(std::uint32_t width, std::uint32_t height, float minDepth, float maxDepth);
// Sets the current target size (what a bound target or the back buffer
// measures).
void zqGpuSetTargetSize(std::uint32_t width, std::uint32_t height);
// Recomputes c1 from the current target size.
void zqGpuUpdateScreenMapping();
