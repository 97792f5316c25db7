#include "zq/gpuTexBase.h"

#include <cstring>

#include "zq/gpuTex.h"

const texFormatInfo kTexFormats[4] = {{16, 17, 162, 1}, {16, 17, 168, 2}, {16, 17, 172, 3}, {16, 17, 0, 4}};

std::int32_t texFormatFromDepth(std::uint32_t bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 16: return 1;
    case 24: return 2;
    case 32: return 3;
    default: return 0;
    }
}

std::uint32_t texByteSize(std::uint32_t width, std::int32_t format, std::uint32_t height)
{
    if (format < 0 || format > 3)
        return 0;
    return std::uint32_t(std::uint16_t(width)) * kTexFormats[format].bytesPerPixel * std::uint32_t(std::uint16_t(height));
}

std::uint64_t texMipChainSize(std::uint32_t width, std::uint32_t height, std::uint32_t levels)
{
    std::uint64_t sum = 0;
    for (std::uint32_t l = 0; l < levels; ++l) {
        sum += std::uint64_t(width) * height;
        if (width <= 1 && height <= 1)
            break;
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
    }
    return sum;
}

bool texCopyPalette(const gpuTex& texture, std::uint8_t* target)
{
    if (texture.palette == nullptr || target == nullptr)
        return false;
    std::memcpy(target, texture.palette, 1024);
    return true;
}

namespace {
std::uint32_t argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}
}  // namespace

void texToArgb(std::uint32_t count, std::int32_t format, std::uint32_t* target, const std::uint8_t* rows,
               const std::uint8_t* palette, std::uint32_t perRow)
{
    if (target == nullptr || rows == nullptr)
        return;
    const std::uint64_t n = std::uint64_t(count) * perRow;
    for (std::uint64_t i = 0; i < n; ++i) {
        switch (format) {
        case 0: {
            if (palette == nullptr) {
                target[i] = 0;
                break;
            }
            const std::uint8_t* e = palette + std::size_t(rows[i]) * 4;
            target[i] = argb(e[3], e[0], e[1], e[2]);
            break;
        }
        case 1: {
            const std::uint32_t v = std::uint32_t(rows[2 * i]) | std::uint32_t(rows[2 * i + 1]) << 8;
            target[i] = argb((v & 0x8000u) != 0 ? 255u : 0u, (v & 31u) * 8u, ((v >> 5) & 31u) * 8u,
                             ((v >> 10) & 31u) * 8u);
            break;
        }
        case 2:
            target[i] = argb(255, rows[3 * i], rows[3 * i + 1], rows[3 * i + 2]);
            break;
        case 3:
            target[i] = argb(rows[4 * i + 3], rows[4 * i], rows[4 * i + 1], rows[4 * i + 2]);
            break;
        default:
            target[i] = 0;
            break;
        }
    }
}

std::uint8_t texPixelIndex(const gpuTex& t, std::uint32_t x, std::uint32_t y)
{
    if (t.format != kGpuTexPaletted || t.pixels == nullptr || x >= t.width || y >= t.height)
        return 0;
    return t.pixels[std::size_t(y) * t.width + x];
}

std::uint32_t texPaletteIndex(const gpuTex& t, std::uint32_t x, std::uint32_t y)
{
    if (t.palette == nullptr || t.format != kGpuTexPaletted || t.pixels == nullptr || x >= t.width || y >= t.height)
        return 0;
    std::uint32_t v;
    std::memcpy(&v, t.palette + std::size_t(texPixelIndex(t, x, y)) * 4, 4);
    return v;
}

bool texSetPixel32(gpuTex& t, std::uint32_t x, std::uint32_t y, const std::uint8_t bytes[4])
{
    if (t.format != kGpuTex32 || t.pixels == nullptr || x >= t.width || y >= t.height)
        return false;
    std::memcpy(t.pixels + (std::size_t(y) * t.width + x) * 4, bytes, 4);
    return true;
}

void texReset(gpuTex& t)
{
    t.palette = nullptr;
    t.pixels = nullptr;
    t.block = nullptr;
    t.blockSize = 0;
    t.width = 0;
    t.height = 0;
    t.format = 0;
    t.kind = 1;
    t.pendingJobs = 0;
    t.loadState = kGpuTexLoadNone;
    t.flags = 0;
    t.params = gpuTexLoadParams{};
    t.params.deferred = gpuTexDeferredLoad;
}

gpuTex* texFromImage(const std::uint8_t* record, std::size_t size) { return gpuTex::gpuTexFromImage(record, size, 0); }

bool texReleaseRef(gpuTex* t)
{
    if (t == nullptr)
        return false;
    const std::int32_t state = t->loadState.load();
    if (state == kGpuTexLoadQueued || state == kGpuTexLoadRunning)
        return false;
    t->release();
    return true;
}

void texFreePixels(gpuTex* t) { gpuTexFreePixels(t); }
