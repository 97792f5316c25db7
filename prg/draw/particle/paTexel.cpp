/*
 * Moves four-byte texels between ordinary memory and GPU textures by locking level 0, swapping the
 * first and third byte in both directions. A procedural node's refresh first brings its current
 * state up to its targets, then passes the generated image to the upload and keeps the resulting
 * texture.
 */
#include "prg/draw/particle/paTexel.h"

#include <cstring>
#include <memory>

#include "zq/zqGpuDevice.h"
#include "zq/zqGpuResource.h"

bool paTexelRead(zqGpuTexture* t, std::uint32_t x, std::uint32_t y, std::uint8_t out[4])
{
    if (t == nullptr || x >= t->width || y >= t->height)
        return false;
    std::uint32_t pitch = 0;
    std::uint8_t* bits = t->lockLevel(0, &pitch);
    if (bits == nullptr)
        return false;
    // A row shorter than four bytes per texel cannot hold 32-bit texels, so the offset below could
    // leave the row.
    if (pitch < t->width * 4) {
        t->unlockLevel(0);
        return false;
    }
    const std::uint8_t* texel = bits + std::size_t(y) * pitch + std::size_t(x) * 4;
    // Copied before the unlock, because the pointer is good only while the level is locked.
    const std::uint8_t b[4] = {texel[2], texel[1], texel[0], texel[3]};
    t->unlockLevel(0);
    std::memcpy(out, b, 4);
    return true;
}

zqGpuTexture* mdlImageUpload(const mdlProcImage& image)
{
    if (image.columns == 0 || image.rows == 0 || image.width == 0 || image.height == 0 ||
        image.cells.size() < std::size_t(image.width) * image.height * 4)
        return nullptr;
    zqGpuTexture* t = zqGpuCreateTexture(image.columns, image.rows, 1, 0, 2, pf::kGpuPoolManaged);
    if (t == nullptr)
        return nullptr;
    std::vector<std::uint8_t> row(std::size_t(image.columns) * 4);
    std::uint32_t pitch = 0;
    std::uint8_t* bits = t->lockLevel(0, &pitch);
    if (bits == nullptr || pitch < image.columns * 4) {
        if (bits != nullptr)
            t->unlockLevel(0);
        t->release();
        return nullptr;
    }
    for (std::uint32_t y = 0; y < image.rows; ++y) {
        // Clamps to the last held row, as sx does for columns: with width 2 and columns 4, x = 0,
        // 1, 2, 3 reads cells 0, 1, 1, 1.
        const std::uint32_t sy = y < image.height ? y : image.height - 1;
        for (std::uint32_t x = 0; x < image.columns; ++x) {
            const std::uint32_t sx = x < image.width ? x : image.width - 1;
            const std::uint8_t* c = image.cells.data() + (std::size_t(sy) * image.width + sx) * 4;
            std::uint8_t* o = row.data() + std::size_t(x) * 4;
            o[0] = c[2];
            o[1] = c[1];
            o[2] = c[0];
            o[3] = c[3];
        }
        std::memcpy(bits + std::size_t(y) * pitch, row.data(), row.size());
    }
    t->unlockLevel(0);
    return t;
}

void mdlProcRefresh(mdlProcNode* n)
{
    if (n == nullptr)
        return;
    if (std::memcmp(&n->target, &n->current, sizeof n->target) != 0) {
        n->current = n->target;
        n->dirty = true;
    }
    n->position[0] = n->targetPosition[0];
    n->position[1] = n->targetPosition[1];
    n->angle = zqWrapAngle(n->targetAngle);
    const float w0 = n->blend, w1 = 1.0f - n->blend;
    if (w0 != n->weights[0] || w1 != n->weights[1]) {
        n->weights[0] = w0;
        n->weights[1] = w1;
        n->dirty = true;
    }
    if (n->generate == nullptr)
        return;
    // The node's generator hands over ownership, so the image is freed on every way out.
    std::unique_ptr<mdlProcImage> image(n->generate(*n));
    if (image == nullptr)
        return;
    // The old texture is released only once its replacement exists; a failed upload leaves the
    // node's last picture in place.
    if (zqGpuTexture* t = mdlImageUpload(*image)) {
        if (n->texture != nullptr)
            n->texture->release();
        n->texture = t;
    }
}
