/*
 * Converts colours between float, packed, byte and 1-5-5-5 forms with functions that keep no state
 * and write to the caller's arrays. Float colours start with red but colour bytes start with blue,
 * so an index does not carry over from one to the other. Packing wraps out-of-range channels,
 * whereas scaling and subtracting clamp them.
 */
#include "zq/zqColour.h"

#include <cmath>

namespace {

// Float to integer, truncated toward zero; values beyond the 32-bit range
// give the processor's "integer indefinite" 0x80000000 instead of undefined
// behaviour.
std::int32_t truncToInt(float f)
{
    // The range test is negated so that NaN also ends here. The low byte of INT32_MIN is 0, so
    // such a channel packs as 0.
    if (!(f > -2147483649.0f && f < 2147483648.0f))
        return INT32_MIN;
    return static_cast<std::int32_t>(f);
}

std::uint8_t clampByte(float f)
{
    if (!(f > 0.0f))
        return 0;
    if (f >= 255.0f)
        return 255;
    return static_cast<std::uint8_t>(f);
}

}  // namespace

std::uint32_t zqColourFloatToPacked(const float rgba[4])
{
    // Wrapping in numbers: 1.5 gives 382, kept as 126, and -0.5 gives -127, kept as 129.
    std::uint32_t r = static_cast<std::uint32_t>(truncToInt(rgba[0] * 255.0f)) & 0xFF;
    std::uint32_t g = static_cast<std::uint32_t>(truncToInt(rgba[1] * 255.0f)) & 0xFF;
    std::uint32_t b = static_cast<std::uint32_t>(truncToInt(rgba[2] * 255.0f)) & 0xFF;
    std::uint32_t a = static_cast<std::uint32_t>(truncToInt(rgba[3] * 255.0f)) & 0xFF;
    return a << 24 | r << 16 | g << 8 | b;
}

void zqColourQuantise(const float in[4], float out[4])
{
    // Packing finishes before out is written, so in and out may be the same array. 0.5 becomes 127
    // and comes back as about 0.498.
    std::uint32_t p = zqColourFloatToPacked(in);
    out[0] = static_cast<float>((p >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((p >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(p & 0xFF) / 255.0f;
    out[3] = static_cast<float>(p >> 24) / 255.0f;
}

void zqColourBytesScale(const std::uint8_t in[4], const float factor[4], std::uint8_t out[4])
{
    // The factors follow byte order, so factor[0] scales blue. 200 x 1.5 = 300 is stored as 255.
    for (int i = 0; i < 4; ++i)
        out[i] = clampByte(static_cast<float>(in[i]) * factor[i]);
}

void zqColourBytesSubtract(const std::uint8_t in[4], const int value[4], std::uint8_t out[4])
{
    for (int i = 0; i < 4; ++i) {
        long d = static_cast<long>(in[i]) - value[i];
        // A negative value adds, hence the upper limit: 200 minus -100 is 300 and gives 255.
        out[i] = d < 0 ? 0 : d > 255 ? 255 : static_cast<std::uint8_t>(d);
    }
}

void zqColour1555ToBytes3(std::uint16_t v, std::uint8_t out[3])
{
    // The shift leaves the low three bits zero, so a full channel of 31 becomes 248, not 255.
    out[0] = static_cast<std::uint8_t>((v & 0x1F) << 3);
    out[1] = static_cast<std::uint8_t>(((v >> 5) & 0x1F) << 3);
    out[2] = static_cast<std::uint8_t>(((v >> 10) & 0x1F) << 3);
}

void zqColour1555ToBytes4(std::uint16_t v, std::uint8_t out[4])
{
    zqColour1555ToBytes3(v, out);
    out[3] = (v & 0x8000) ? 0xFF : 0;
}

void zqColourBytes3To4(const std::uint8_t in[3], std::uint8_t out[4])
{
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
    out[3] = 0xFF;
}

void zqColourBytes4To3(const std::uint8_t in[4], std::uint8_t out[3])
{
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
}

void zqColourBytesCopy(const std::uint8_t in[4], std::uint8_t out[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = in[i];
}
