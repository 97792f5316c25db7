// The movie screen item's picture: the playing movie's frame, copied from
// the player's texture into a device picture and drawn as a screen quad at
// the item's place and scale.
#include <cstdint>

#include "platform/pfGpuTexture.h"
#include "prg/draw/scene/dsQuad.h"
#include "prg/main/mainServices.h"
#include "zq/gpuSoftImage.h"
#include "zq/gpuTex.h"
#include "zq/zqGpuRenderState.h"

namespace {

// One movie plays at a time: one picture, made again when the frame's size
// changes and written again whenever the player wrote a new frame.
gpuImage* gPicture = nullptr;
const pf::GpuTexture* gSource = nullptr;
std::uint64_t gUpdates = ~std::uint64_t{0};

void dropPicture()
{
    if (gPicture != nullptr)
        gPicture->release();
    gPicture = nullptr;
    gSource = nullptr;
    gUpdates = ~std::uint64_t{0};
}

gpuImage* pictureOf(const pf::GpuTexture* frame)
{
    const pf::GpuImage& image = frame->image();
    // The player writes A8R8G8B8 frames; anything else or a size the
    // picture cannot take shows nothing.
    if (image.format != pf::GpuFormatA8R8G8B8 || image.width < 1 || image.height < 1 || image.width > 0xFFFF ||
        image.height > 0xFFFF || image.pitch < std::uint32_t(image.width) * 4u ||
        image.pixels.size() < std::size_t(image.pitch) * std::size_t(image.height))
        return nullptr;
    if (gPicture == nullptr || gPicture->width != image.width || gPicture->height != image.height) {
        dropPicture();
        gPicture = gpuImageCreateBlank(kGpuTex32, 0, std::uint16_t(image.width), std::uint16_t(image.height));
        if (gPicture == nullptr)
            return nullptr;
    }
    if (gSource != frame || frame->updates() != gUpdates) {
        gSource = frame;
        gUpdates = frame->updates();
        gPicture->copyFromBuffer(image.pixels.data(), image.pitch, std::uint32_t(image.width),
                                 std::uint32_t(image.height));
        // The device copy is made by the texture jobs: a new picture shows
        // from the frame after its upload.
        if (gPicture->loadState.load() == kGpuTexLoadNone)
            gPicture->update();
        else
            gPicture->requestUpload();
    }
    return gPicture;
}

}  // namespace

void mainMovieItemDraw(dsDisplayItem* item)
{
    if (item == nullptr || item->visible == 0 || item->texture == nullptr)
        return;
    const auto* frame = static_cast<const pf::GpuTexture*>(item->texture);
    gpuImage* picture = pictureOf(frame);
    if (picture == nullptr || picture->deviceTexture == nullptr)
        return;
    // The rectangle is the frame's valid part of the texture; that part,
    // scaled, is what the screen shows.
    const float u0 = item->rect[0], u1 = item->rect[1], v0 = item->rect[2], v1 = item->rect[3];
    const float w = float(picture->width) * (u1 - u0) * item->scale;
    const float h = float(picture->height) * (v1 - v0) * item->scale;
    const float x = float(item->posX), y = float(item->posY);
    const dsQuad q = dsMakeQuad(0, x, x + w, y, y + h, -0.5f, -0.5f, u0, u1, v0, v1);
    zqGpuSetDepthEnable(0);
    zqGpuSetDepthWrite(0);
    zqGpuSetBlendOff();
    const std::uint32_t filter = item->scale == 1.0f ? 1 : 2;
    zqGpu::setSamplerState(0, 3, filter);
    zqGpu::setSamplerState(0, 4, filter);
    zqGpu::setTexture(0, picture->deviceTexture);
    q.draw();
    zqGpu::setTexture(0, nullptr);
    zqGpuSetDepthEnable(1);
    zqGpuSetDepthWrite(1);
}
