#pragma once
// Helpers of the texture base that the appearance resources and the
// texture loaders use: per-format sizes, pixel access, conversion of pixel
// rows into 32-bit colour, mip-chain sizes, and the reset and reference
// handling of texture objects. Formats 0..3: 8-bit paletted, 16-bit,
// 24-bit, 32-bit.
#include <cstddef>
#include <cstdint>

class gpuTex;

struct texFormatInfo {
    std::uint32_t first;       // 16 for every format
    std::uint32_t second;      // 17 for every format
    std::uint32_t engineCode;  // 162, 168, 172 (format 3: none)
    std::uint32_t bytesPerPixel;
};
extern const texFormatInfo kTexFormats[4];

// 16 -> 1, 24 -> 2, 32 -> 3, anything else 0.
std::int32_t texFormatFromDepth(std::uint32_t bitsPerPixel);
// width x bytes per pixel x height, both sides as unsigned 16-bit; 0 for a
// format outside 0..3.
std::uint32_t texByteSize(std::uint32_t width, std::int32_t format, std::uint32_t height);
// Sum of width x height over at most `levels` levels, halving each side per
// level (down to 1) and stopping after the 1 x 1 level.
std::uint64_t texMipChainSize(std::uint32_t width, std::uint32_t height, std::uint32_t levels);
// The 1024-byte palette into target; false (nothing copied) without one.
bool texCopyPalette(const gpuTex& texture, std::uint8_t* target);
// `count` rows of `perRow` pixels into ARGB words (0xAARRGGBB).
void texToArgb(std::uint32_t count, std::int32_t format, std::uint32_t* target, const std::uint8_t* rows,
               const std::uint8_t* palette, std::uint32_t perRow);
// The palette entry of the 8-bit pixel at (x, y) as its four bytes in a
// word (byte 0 first); 0 outside the picture or without palette.
std::uint32_t texPaletteIndex(const gpuTex& texture, std::uint32_t x, std::uint32_t y);
// The 8-bit pixel at (x, y); 0 outside.
std::uint8_t texPixelIndex(const gpuTex& texture, std::uint32_t x, std::uint32_t y);
// Writes the four bytes of a 32-bit pixel unchanged; false outside the
// picture or for another format.
bool texSetPixel32(gpuTex& texture, std::uint32_t x, std::uint32_t y, const std::uint8_t bytes[4]);
// Pointers, sizes and format cleared, mode 1, load words 0, flags 0, load
// parameters at the global defaults.
void texReset(gpuTex& texture);
gpuTex* texFromImage(const std::uint8_t* record, std::size_t size);
// Releases the texture unless a load is busy (queued or running); whether
// it was released.
bool texReleaseRef(gpuTex* texture);
void texFreePixels(gpuTex* texture);
