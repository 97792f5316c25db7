/*
 * Converts text and 1-5-5-5 pictures and sets render state for flat screen pictures. Text
 * conversion runs one routine twice, first to count units and then to fill a buffer of exactly
 * that size, which the caller releases with strWideFree. A picture is unpacked from bytes into
 * texel words when built and turned into 8-bit channels only in convertTo. The overlay presets are
 * a pair around a draw: the second sets fixed values and does not restore what was there before.
 */
#include "prg/draw/scene/helpers/drawHelpers.h"

#include <cstring>
#include <cuchar>
#include <cwchar>
#include <new>

#include "zq/gpuSoftImage.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqUniqueId.h"

namespace {

// The engine's sampler state codes and its clamp address code.
constexpr std::uint32_t kAddressU = 0, kAddressV = 1, kMagFilter = 3, kMinFilter = 4;
constexpr std::uint32_t kAddressClamp = 2;

// The UTF-16 units of the text in the current locale, written to `out`
// when it is given; -1 when a sequence cannot be converted (or is cut short
// by the terminator).
std::ptrdiff_t toUtf16(const char* text, char16_t* out)
{
    std::mbstate_t state{};
    std::ptrdiff_t n = 0;
    const char* p = text;
    const char* const end = text + std::strlen(text);
    for (;;) {
        char16_t unit = 0;
        // The length counts the terminator, so the end of the text arrives as a return of 0, and a
        // sequence cut short meets the zero byte and fails instead of reading past it.
        const std::size_t r = std::mbrtoc16(&unit, p, std::size_t(end - p) + 1, &state);
        if (r == std::size_t(-1) || r == std::size_t(-2))
            return -1;
        if (r == std::size_t(-3)) {
            // The second unit of a surrogate pair: no input taken.
        } else if (r == 0) {
            break;
        } else {
            p += r;
        }
        if (out != nullptr)
            out[n] = unit;
        ++n;
    }
    return n;
}

}  // namespace

char16_t* strToWideAlloc(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const std::ptrdiff_t n = toUtf16(text, nullptr);
    if (n < 0)
        return nullptr;
    auto* out = new (std::nothrow) char16_t[std::size_t(n) + 1];
    if (out == nullptr)
        return nullptr;
    // The second pass must give the counted length again, otherwise the buffer would not match its
    // terminator's place.
    if (toUtf16(text, out) != n) {
        delete[] out;
        return nullptr;
    }
    out[n] = 0;
    return out;
}

void strWideFree(char16_t* text) { delete[] text; }

zqUniqueIdHolder::zqUniqueIdHolder() : id(std::int32_t(zqAllocUniqueId())) {}

gpuPicture1555::gpuPicture1555(const std::uint8_t* source, std::size_t size) : texels(std::size_t(kSide) * kSide, 0)
{
    if (source == nullptr || size < 1)
        return;
    kind = source[0];
    // The kind is already stored here, so a short source keeps its kind while its texels stay 0.
    if (size < 4 + kTexelBytes)
        return;
    for (std::size_t i = 0; i < texels.size(); ++i) {
        const std::uint8_t* b = source + 4 + i * 4;
        texels[i] = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
                    std::uint32_t(b[3]) << 24;
    }
}

void gpuPicture1555::convertTo(gpuImage& target) const
{
    for (std::uint32_t y = 0; y < kSide; ++y)
        for (std::uint32_t x = 0; x < kSide; ++x) {
            // For example 0xFC00 gives red 31 << 3 = 248, green 0, blue 0 and alpha 255; 0x7C00
            // gives the same colour with alpha 0.
            const std::uint32_t t = texels[std::size_t(y) * kSide + x];
            // The image's writer takes red, green, blue, alpha.
            const std::uint8_t rgba[4] = {std::uint8_t(((t >> 10) & 0x1F) << 3), std::uint8_t(((t >> 5) & 0x1F) << 3),
                                          std::uint8_t((t & 0x1F) << 3), std::uint8_t((t & 0x8000) ? 255 : 0)};
            target.writePixel(int(x), int(y), rgba);
        }
}

void gpuOverlayPreDraw()
{
    zqGpuSetDepthEnable(0);
    zqGpuSetDepthWrite(0);
    zqGpuSetBlendMode(0);
    zqGpuSetBlendOn();
    zqGpuSetAlphaTest(0);
    if (zqGpuBindings.vertexShader != 0)
        zqGpu::setVertexShader(0);
    if (zqGpuBindings.pixelShader != 0)
        zqGpu::setPixelShader(0);
    zqGpu::setSamplerState(0, kAddressU, kAddressClamp);
    zqGpu::setSamplerState(0, kAddressV, kAddressClamp);
    zqGpu::setSamplerState(0, kMagFilter, pf::gpusamp::FilterLinear);
    zqGpu::setSamplerState(0, kMinFilter, pf::gpusamp::FilterLinear);
}

void gpuOverlayPostDraw()
{
    zqGpuSetDepthEnable(1);
    zqGpuSetDepthWrite(1);
    zqGpuSetBlendOff();
    zqGpuSetAlphaTest(0);
}
