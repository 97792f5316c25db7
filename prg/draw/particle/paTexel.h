#pragma once
// Texel and image helpers of the effect code: a texel read from a locked
// texture, the upload of a generated colour grid, and the refresh of a
// procedurally textured model node.
#include <cstdint>
#include <vector>

#include "zq/zqMath.h"

class zqGpuTexture;

// The 32-bit texel at (x, y) of level 0, with the texture's pitch, written
// to out as its bytes 2, 1, 0, 3. False (out untouched) outside the texture
// or when the level cannot be locked.
bool paTexelRead(zqGpuTexture* texture, std::uint32_t x, std::uint32_t y, std::uint8_t out[4]);

// A generated image: `columns` x `rows` cells wanted, `width` x `height`
// cells held (4 bytes each, row by row).
struct mdlProcImage {
    std::uint32_t columns = 0, rows = 0;
    std::uint32_t width = 0, height = 0;
    std::vector<std::uint8_t> cells;
};

// A texture of columns x rows texels holding the image's cells row by row,
// each cell's bytes in the order 2, 1, 0, 3; reads past the held cells take
// the last column or row. Null for an empty image or without a device.
zqGpuTexture* mdlImageUpload(const mdlProcImage& image);

// A model node whose look is made at run time.
struct mdlProcNode {
    using Generator = mdlProcImage* (*)(const mdlProcNode& node);

    zqMatrix target{};
    zqMatrix current{};
    std::int32_t targetPosition[2] = {0, 0};
    std::int32_t position[2] = {0, 0};
    float targetAngle = 0.0f;
    float angle = 0.0f;
    float blend = 0.0f;
    float weights[2] = {0.0f, 1.0f};
    bool dirty = false;
    Generator generate = nullptr;
    // The node's uploaded image (a reference the node holds).
    zqGpuTexture* texture = nullptr;
};

// Copies a changed target transform (marking the node dirty), applies the
// position words, the wrapped angle and the blend weights f and 1 - f
// (dirty on change), then generates, uploads and frees the node's image.
void mdlProcRefresh(mdlProcNode* node);
