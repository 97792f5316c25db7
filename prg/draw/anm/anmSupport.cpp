/*
 * Converts angles, deflates blocks through zlib and unpacks the face-edit picture. The functions
 * share no state: each reads its arguments and writes only to what the caller hands in. The angle
 * functions build on each other, with angleOfAtan2 passing its result to angleFromRadians, and
 * faceImageToPixels decodes each picture word through faceImagePixel.
 */
#include "prg/draw/anm/anmSupport.h"

#include <zlib.h>

#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

std::uint16_t angleFromRadians(float r)
{
    // One turn is added at most, which covers what atan2 returns: -pi/2 becomes 3 pi/2 and lands
    // near 49152. An angle below -2 pi stays negative and is wrapped by the mask below.
    if (r < 0.0f)
        r += 2.0f * kPi;
    const float a = r * 10430.378f;
    // Truncated; a value off the 16-bit circle (not finite, or out of one
    // turn) wraps through a 64-bit integer instead of overflowing.
    if (!std::isfinite(a))
        return 0;
    return std::uint16_t(std::int64_t(a) & 0xFFFF);
}

std::uint16_t angleOfAtan2(float y, float x) { return angleFromRadians(std::atan2(y, x)); }

float vectorHeadingRadians(const zqVec3& v)
{
    const float h = std::sqrt(v.y * v.y + v.z * v.z);
    // The three cases cover ranges that meet: -pi/2 to pi/2 for a positive z, -pi to -pi/2 for a
    // negative x, and pi/2 to pi for the rest. A zero vector falls into the last case and gives
    // pi.
    if (v.z > 0.0f)
        return std::atan2(v.x, h);
    if (v.x < 0.0f)
        return -std::atan2(v.x, h) - kPi;
    return kPi - std::atan2(v.x, h);
}

bool blockCompress(std::uint8_t* out, std::uint32_t* outLength, const std::uint8_t* source, std::uint32_t length,
                   std::int32_t level)
{
    if (out == nullptr || outLength == nullptr || (source == nullptr && length != 0))
        return true;
    // zlib reads the capacity from this variable and writes the compressed length back. It is a
    // local because uLongf can be wider than 32 bits.
    uLongf size = *outLength;
    const int rc = compress2(out, &size, source, length, level);
    if (rc != Z_OK)
        return true;
    // Two words are written, so outLength must point to at least two. A failure returns earlier
    // and leaves both untouched.
    outLength[0] = std::uint32_t(size);
    outLength[1] = 0;
    return false;
}

std::array<std::uint8_t, 4> faceImagePixel(std::uint32_t w)
{
    // The low bits are lost, so a full channel gives 31 * 8 = 248 and not 255: 0xFFFF becomes
    // (248, 248, 248, 255).
    return {std::uint8_t((w & 31u) * 8u), std::uint8_t(((w >> 5) & 31u) * 8u), std::uint8_t(((w >> 10) & 31u) * 8u),
            std::uint8_t((w & 0x8000u) != 0 ? 255 : 0)};
}

void faceImageToPixels(zqVec4* out, const faceEditImage& image, const faceImagePixelWriter& writer,
                       std::uint8_t* extra)
{
    if (out != nullptr)
        *out = {image.vector[0], image.vector[1], image.vector[2], 1.0f};
    if (writer)
        for (std::uint32_t i = 0; i < faceEditImage::kSide; ++i)
            for (std::uint32_t j = 0; j < faceEditImage::kSide; ++j)
                writer(j, i, faceImagePixel(image.pixels[std::size_t(i) * faceEditImage::kSide + j]));
    if (extra == nullptr)
        return;
    // Ten words make 40 bytes, then come 2 and 1, so `extra` needs room for kExtraBytes.
    std::size_t at = 0;
    for (std::uint32_t v : image.values)
        for (int k = 0; k < 4; ++k)
            extra[at++] = std::uint8_t(v >> (8 * k));
    extra[at++] = std::uint8_t(image.value16);
    extra[at++] = std::uint8_t(image.value16 >> 8);
    extra[at] = image.value8;
}

void faceImageCopy(const faceEditImage& source, faceEditImage* out)
{
    // Copying onto itself must stop here, as the clearing below would wipe the source first.
    if (out == nullptr || out == &source)
        return;
    *out = faceEditImage{};
    for (int k = 0; k < 4; ++k)
        out->vector[k] = source.vector[k];
    out->pixels = source.pixels;
    for (int k = 0; k < 10; ++k)
        out->values[k] = source.values[k];
    out->value16 = source.value16;
    out->value8 = source.value8;
}
