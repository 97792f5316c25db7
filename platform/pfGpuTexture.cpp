/*
 * Holds each surface as a block of ordinary memory, sized by GpuImage::reset() from the bytes per
 * pixel that gpuFormatBytes() gives. Textures and the back buffer both go through that path, so
 * the format table decides what can exist at all. A texture's pixels are written between lock()
 * and unlock(), and its last release() deletes it.
 */
#include "platform/pfGpuTexture.h"

#include "platform/pfGpu.h"

namespace pf {

std::uint32_t gpuFormatBytes(std::uint32_t format)
{
    switch (format) {
    case GpuFormatA8R8G8B8:
    case GpuFormatX8R8G8B8:
        return 4;
    case GpuFormatR5G6B5:
    case GpuFormatA1R5G5B5:
        return 2;
    default:
        return 0;
    }
}

bool GpuImage::reset(std::int32_t w, std::int32_t h, std::uint32_t fmt)
{
    const std::uint32_t bytes = gpuFormatBytes(fmt);
    if (bytes == 0 || w < 1 || h < 1 || w > kGpuMaxSurfaceSide || h > kGpuMaxSurfaceSide) {
        width = height = 0;
        pitch = 0;
        pixels.clear();
        return false;
    }
    width = w;
    height = h;
    format = fmt;
    // A 100 x 50 image in GpuFormatR5G6B5 gets a pitch of 200 and 10000 bytes.
    pitch = static_cast<std::uint32_t>(w) * bytes;
    pixels.assign(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h), 0);
    return true;
}

GpuImage& gpuBackBuffer(const GpuDevice& device)
{
    static GpuImage* image = new GpuImage;  // lives to the end of the process
    const std::int32_t w = device.params().backBufferWidth;
    const std::int32_t h = device.params().backBufferHeight;
    // A resize refills the same object: the reference stays good, but row pointers taken earlier
    // may not.
    if (image->width != w || image->height != h || image->pixels.empty())
        image->reset(w, h, GpuFormatA8R8G8B8);
    return *image;
}

bool gpuCheckTextureRequirements(std::int32_t* width, std::int32_t* height, std::uint32_t* format)
{
    if (!width || !height || !format)
        return false;
    if (gpuFormatBytes(*format) == 0)
        return false;
    return *width >= 1 && *height >= 1 && *width <= kGpuMaxSurfaceSide &&
           *height <= kGpuMaxSurfaceSide;
}

GpuTexture* GpuTexture::create(std::int32_t width, std::int32_t height, std::uint32_t format)
{
    std::int32_t w = width;
    std::int32_t h = height;
    std::uint32_t f = format;
    // The check could write through these pointers; comparing the values afterwards turns any
    // change into a refusal.
    if (!gpuCheckTextureRequirements(&w, &h, &f) || w != width || h != height || f != format)
        return nullptr;
    GpuTexture* texture = new GpuTexture;
    if (!texture->image_.reset(w, h, f)) {
        delete texture;
        return nullptr;
    }
    return texture;
}

void GpuTexture::release()
{
    // fetch_sub gives the count before the subtraction, so 1 marks the last holder.
    if (refs_.fetch_sub(1) == 1)
        delete this;
}

bool GpuTexture::lock(std::uint8_t** bits, std::uint32_t* pitch)
{
    if (locked_ || !bits || !pitch)
        return false;
    locked_ = true;
    *bits = image_.pixels.data();
    *pitch = image_.pitch;
    return true;
}

void GpuTexture::unlock()
{
    if (locked_) {
        locked_ = false;
        ++updates_;
    }
}

}  // namespace pf
