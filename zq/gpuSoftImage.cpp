#include "zq/gpuSoftImage.h"

#include <cstring>

#include "zq/zqUniqueId.h"

gpuSoftImage::gpuSoftImage(int bitsPerPixel, std::uint16_t w, std::uint16_t h, bool withPalette)
    : width(w), height(h)
{
    switch (bitsPerPixel) {
    case 16: kind = kRgb1555; break;
    case 24: kind = kRgb24; break;
    case 32: kind = kArgb32; break;
    default: kind = kPaletted8; break;
    }
    pixels.assign(static_cast<std::size_t>(w) * h * bytesPerPixel(kind), 0);
    if (withPalette && kind == kPaletted8)
        palette.assign(1024, 0);
}

gpuSoftImage::~gpuSoftImage()
{
    if (uniqueId != 0)
        zqFreeUniqueId(uniqueId);
}

int gpuSoftImage::bytesPerPixel(Kind k)
{
    switch (k) {
    case kRgb1555: return 2;
    case kRgb24: return 3;
    case kArgb32: return 4;
    default: return 1;
    }
}

std::uint8_t* gpuSoftImage::pixelAt(int x, int y)
{
    if (x < 0 || y < 0 || x >= width || y >= height || pixels.empty())
        return nullptr;
    std::size_t offset = static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * width;
    return pixels.data() + offset * bytesPerPixel(kind);
}

const std::uint8_t* gpuSoftImage::pixelAt(int x, int y) const
{
    return const_cast<gpuSoftImage*>(this)->pixelAt(x, y);
}

void gpuSoftImage::getPixel(std::uint8_t out[4], int x, int y) const
{
    std::memset(out, 0, 4);
    const std::uint8_t* p = pixelAt(x, y);
    if (!p)
        return;
    if (kind == kRgb1555) {
        std::uint16_t v = static_cast<std::uint16_t>(p[0] | p[1] << 8);
        out[0] = static_cast<std::uint8_t>((v & 0x1F) << 3);
        out[1] = static_cast<std::uint8_t>(((v >> 5) & 0x1F) << 3);
        out[2] = static_cast<std::uint8_t>(((v >> 10) & 0x1F) << 3);
        out[3] = (v & 0x8000) ? 0x80 : 0;
    } else if (kind == kRgb24) {
        out[0] = p[0];
        out[1] = p[1];
        out[2] = p[2];
        out[3] = 0xFF;
    }
}

void gpuSoftImage::setPixel(int x, int y, const std::uint8_t in[4])
{
    std::uint8_t* p = pixelAt(x, y);
    if (!p)
        return;
    if (kind == kRgb1555) {
        std::uint16_t v = static_cast<std::uint16_t>(
            (in[0] >> 3) | (in[1] >> 3) << 5 | (in[2] >> 3) << 10 | (in[3] >> 7) << 15);
        p[0] = static_cast<std::uint8_t>(v);
        p[1] = static_cast<std::uint8_t>(v >> 8);
    } else if (kind == kRgb24) {
        p[0] = in[0];
        p[1] = in[1];
        p[2] = in[2];
    }
}

gpuSoftImage* gpuSoftImageCreate24(std::uint16_t width, std::uint16_t height, const std::uint8_t* source)
{
    auto* image = new gpuSoftImage(24, width, height, false);
    if (source && !image->pixels.empty())
        std::memcpy(image->pixels.data(), source, image->pixels.size());
    image->uniqueId = zqAllocUniqueId();
    return image;
}
