#pragma once
// Small helpers beside the animation code: the angle conversions of the
// motion code, the block compression wrapper and the face-edit image that
// the menus store and the face resource converts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "zq/zqMath.h"

// ---- angles: radians to a 16-bit angle adds 2 pi when negative, multiplies
// by 65536 / 2 pi and truncates
std::uint16_t angleFromRadians(float radians);
std::uint16_t angleOfAtan2(float y, float x);
// The heading of a vector in radians: atan2 (x, |(y, z)|) when z > 0; else
// -atan2 (x, h) - pi for a negative x and pi - atan2 (x, h) otherwise.
float vectorHeadingRadians(const zqVec3& v);

// ---- compression: deflates `source` into `out` (capacity *outLength);
// answers true when the compression failed. The length becomes the
// compressed length, and the 32-bit word after it (outLength[1]) 0.
bool blockCompress(std::uint8_t* out, std::uint32_t* outLength, const std::uint8_t* source, std::uint32_t length,
                   std::int32_t level);

// ---- the face-edit image: vector data, a 256 x 256 picture of 16-bit
// colours in 32-bit words, ten values, a 16-bit value and a byte
struct faceEditImage {
    static constexpr std::uint32_t kSide = 256;
    static constexpr std::size_t kExtraBytes = 43;
    float vector[4] = {};
    std::array<std::uint32_t, kSide * kSide> pixels{};
    std::uint32_t values[10] = {};
    std::uint16_t value16 = 0;
    std::uint8_t value8 = 0;
};
// A picture word as (r, g, b, a): 5-bit channels times 8, alpha 255 when
// bit 15 is set.
std::array<std::uint8_t, 4> faceImagePixel(std::uint32_t word);
// The vector into `out` with w = 1, every pixel to the writer at (column,
// row), and the 43 bytes after the picture (the ten values, the 16-bit
// value and the byte, little-endian) into `extra` when given.
using faceImagePixelWriter = std::function<void(std::uint32_t x, std::uint32_t y, const std::array<std::uint8_t, 4>&)>;
void faceImageToPixels(zqVec4* out, const faceEditImage& image, const faceImagePixelWriter& writer,
                       std::uint8_t* extra);
void faceImageCopy(const faceEditImage& source, faceEditImage* out);
