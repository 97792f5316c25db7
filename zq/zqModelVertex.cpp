/*
 * Converts single vertex elements between their packed bytes and a four-component float vector,
 * with a numeric type code choosing the layout. Decoding and encoding are mirrored switches over
 * the same codes, so a layout change has to be made in both, and in the size table when the byte
 * count moves. Both go through byte-wise little-endian helpers, so element pointers need no
 * alignment, and the integer layouts are written through one saturating quantiser. No mutable
 * state is kept, so calls may come in any order.
 */
#include "zq/zqModelVertex.h"

#include <cmath>
#include <cstring>

namespace {

// Size is in bytes and is stored apart from the component count because neither gives the other:
// type 20 packs 3 components into 4 bytes, type 2 spreads 3 over 12.
struct TypeInfo {
    std::uint8_t size;
    std::uint8_t components;
};

// Indexed directly by type code, so the order of the entries is fixed. A list shorter than the
// count would still compile and leave the last types with size 0.
constexpr TypeInfo kTypes[kZqVertexTypeCount] = {
    {4, 1},  {8, 2},  {12, 3}, {16, 4},                    // 0..3 floats
    {4, 4},  {4, 4},                                       // 4, 5 normalised bytes
    {4, 2},  {8, 4},  {4, 2},  {8, 4},                     // 6..9 normalised shorts
    {4, 4},  {4, 4},                                       // 10, 11 bytes
    {4, 2},  {8, 4},  {4, 2},  {8, 4},                     // 12..15 shorts
    {4, 2},  {8, 4},                                       // 16, 17 halves
    {4, 4},  {4, 3},  {4, 3},  {4, 3}, {4, 3},             // 18..22
    {4, 4},  {4, 4},  {4, 4},  {4, 4},                     // 23..26
    {4, 3},  {4, 3},  {4, 3},  {4, 3}, {4, 3}, {4, 3}, {4, 3}, {4, 3},  // 27..34
};

// Reciprocals of the largest positive code: 1/127, 1/255, 1/32767, 1/65535 and 1/511. The lowest
// signed code therefore decodes slightly below -1, for example -128 to about -1.008.
constexpr float kSByte = 0.007874016f;
constexpr float kUByte = 0.003921569f;
constexpr float kSShort = 0.00003051851f;
constexpr float kUShort = 0.000015259022f;
constexpr float kDec3 = 0.0019569471f;

// Copies the bits through memcpy, since reading a float through an integer pointer would break the
// aliasing rules.
std::uint32_t bitsOf(float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

float floatOf(std::uint32_t u)
{
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

std::uint16_t rd16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t rd32(const std::uint8_t* p)
{
    // The top byte is widened to unsigned before the shift; as a plain int, a value of 0x80 or
    // more would be shifted into the sign bit.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
// Keeps only the low 16 bits, so a negative value cast to unsigned is stored in two's complement:
// -2 becomes the bytes FE FF.
void wr16(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void wr32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Scales, truncates toward zero and saturates to lo..hi; NaN gives 0.
std::int32_t quantise(float v, float scale, std::int32_t lo, std::int32_t hi)
{
    const float s = v * scale;
    // NaN would fail both range tests below and reach the integer cast, which is undefined for it.
    if (!(s == s))
        return 0;
    // Saturation has to come before the cast, because converting an out-of-range float to an
    // integer is undefined. Infinities end here as well. Inside the range the fraction is dropped:
    // 0.5 at scale 255 is 127.5 and gives 127.
    if (s <= static_cast<float>(lo))
        return lo;
    if (s >= static_cast<float>(hi))
        return hi;
    return static_cast<std::int32_t>(s);
}

void comps(const zqVec4& v, float out[4])
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
    out[3] = v.w;
}

}  // namespace

std::uint32_t zqVertexTypeSize(std::uint32_t type)
{
    return type < kZqVertexTypeCount ? kTypes[type].size : 0;
}

std::uint32_t zqVertexTypeComponents(std::uint32_t type)
{
    return type < kZqVertexTypeCount ? kTypes[type].components : 0;
}

std::uint16_t zqHalfFromFloat(float x)
{
    const std::uint32_t u = bitsOf(x);
    const std::uint32_t sign = (u >> 16) & 0x8000u;
    const std::uint32_t exponent = (u >> 23) & 0xFFu;
    // Rebiases the exponent from 127 to 15, a difference of 112. Magnitudes below 2^-15 become a
    // zero that keeps its sign; no denormals are produced.
    if (exponent < 112)
        return static_cast<std::uint16_t>(sign);
    // Magnitudes of 2^17 and above, with infinity and NaN, saturate to 0x7FFF. Exponent 31 is an
    // ordinary exponent here, so that code reads back as 131008.
    if (exponent > 143)
        return static_cast<std::uint16_t>(sign | 0x7FFFu);
    // The low 13 mantissa bits are cut off, not rounded. 1.0 has exponent 127, giving 15 << 10 =
    // 0x3C00.
    return static_cast<std::uint16_t>(sign | (exponent - 112) << 10 | ((u >> 13) & 0x3FFu));
}

float zqFloatFromHalf(std::uint16_t h)
{
    // Zero keeps its meaning; rebiasing alone would turn it into 2^-15.
    if ((h & 0x7FFFu) == 0)
        return floatOf(static_cast<std::uint32_t>(h & 0x8000u) << 16);
    // Adding 0x38000000 is adding 112 to the float exponent: 0x3C00 << 13 is 0x07800000, and the
    // sum 0x3F800000 is 1.0. The sum never carries into the sign bit.
    return floatOf((static_cast<std::uint32_t>(h & 0x8000u) << 16) +
                   ((static_cast<std::uint32_t>(h & 0x7FFFu) << 13) + 0x38000000u));
}

zqVec4 zqVertexDecode(std::uint32_t type, const void* element)
{
    // Components the layout does not hold keep these defaults, as does the whole result for a null
    // element or a type without a case.
    float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const auto* p = static_cast<const std::uint8_t*>(element);
    if (!p)
        return {v[0], v[1], v[2], v[3]};
    switch (type) {
    case 0: case 1: case 2: case 3:
        // The codes 0 to 3 are one less than their component counts, which the loop bound relies
        // on.
        for (std::uint32_t i = 0; i <= type; ++i)
            v[i] = floatOf(rd32(p + 4 * i));
        break;
    case 4:
        for (int i = 0; i < 4; ++i)
            v[i] = static_cast<float>(static_cast<std::int8_t>(p[i])) * kSByte;
        break;
    case 5:
        for (int i = 0; i < 4; ++i)
            v[i] = static_cast<float>(p[i]) * kUByte;
        break;
    case 6: case 7:
        for (std::uint32_t i = 0; i < (type == 6 ? 2u : 4u); ++i)
            v[i] = static_cast<float>(static_cast<std::int16_t>(rd16(p + 2 * i))) * kSShort;
        break;
    case 8: case 9:
        for (std::uint32_t i = 0; i < (type == 8 ? 2u : 4u); ++i)
            v[i] = static_cast<float>(rd16(p + 2 * i)) * kUShort;
        break;
    case 10:
        for (int i = 0; i < 4; ++i)
            v[i] = static_cast<float>(static_cast<std::int8_t>(p[i]));
        break;
    case 11:
        for (int i = 0; i < 4; ++i)
            v[i] = static_cast<float>(p[i]);
        break;
    case 12: case 13:
        for (std::uint32_t i = 0; i < (type == 12 ? 2u : 4u); ++i)
            v[i] = static_cast<float>(static_cast<std::int16_t>(rd16(p + 2 * i)));
        break;
    case 14: case 15:
        for (std::uint32_t i = 0; i < (type == 14 ? 2u : 4u); ++i)
            v[i] = static_cast<float>(rd16(p + 2 * i));
        break;
    case 16: case 17:
        for (std::uint32_t i = 0; i < (type == 16 ? 2u : 4u); ++i)
            v[i] = zqFloatFromHalf(rd16(p + 2 * i));
        break;
    case 18:
        // The first and third bytes are swapped against x and z: the bytes 00 00 FF FF decode to x
        // = 1, y = 0, z = 0, w = 1.
        v[0] = static_cast<float>(p[2]) * kUByte;
        v[1] = static_cast<float>(p[1]) * kUByte;
        v[2] = static_cast<float>(p[0]) * kUByte;
        v[3] = static_cast<float>(p[3]) * kUByte;
        break;
    // Three unsigned 10-bit fields, x in the lowest bits, returned unscaled as 0 to 1023. The top
    // two bits are ignored and w stays 1.
    case 20: {
        const std::uint32_t w = rd32(p);
        for (int i = 0; i < 3; ++i)
            v[i] = static_cast<float>((w >> (10 * i)) & 0x3FFu);
        break;
    }
    case 21: {
        const std::uint32_t w = rd32(p);
        for (int i = 0; i < 3; ++i) {
            std::int32_t f = static_cast<std::int32_t>((w >> (10 * i)) & 0x3FFu);
            // Bit 9 is the sign of the 10-bit field: 0x201 is 513, less 1024 is -511, which scales
            // to about -1.
            if (f & 0x200)
                f -= 0x400;
            v[i] = static_cast<float>(f) * kDec3;
        }
        break;
    }
    default:
        break;
    }
    return {v[0], v[1], v[2], v[3]};
}

// Writes just the bytes of the layout and drops components it has no room for. A null element or a
// type without a case writes nothing.
void zqVertexEncode(std::uint32_t type, const zqVec4& value, void* element)
{
    auto* p = static_cast<std::uint8_t*>(element);
    if (!p)
        return;
    float v[4];
    comps(value, v);
    switch (type) {
    case 0: case 1: case 2: case 3:
        for (std::uint32_t i = 0; i <= type; ++i)
            wr32(p + 4 * i, bitsOf(v[i]));
        break;
    case 4: case 10:
        // Type 10 shares the path with scale 1, so its values are stored as whole numbers. The
        // cast to a byte keeps the two's complement pattern of negatives.
        for (int i = 0; i < 4; ++i)
            p[i] = static_cast<std::uint8_t>(quantise(v[i], type == 4 ? 127.0f : 1.0f, -128, 127));
        break;
    case 5: case 11:
        for (int i = 0; i < 4; ++i)
            p[i] = static_cast<std::uint8_t>(quantise(v[i], type == 5 ? 255.0f : 1.0f, 0, 255));
        break;
    case 6: case 7: case 12: case 13: {
        const float scale = type <= 7 ? 32767.0f : 1.0f;
        const std::uint32_t n = (type == 6 || type == 12) ? 2 : 4;
        for (std::uint32_t i = 0; i < n; ++i)
            wr16(p + 2 * i, static_cast<std::uint32_t>(quantise(v[i], scale, -32768, 32767)));
        break;
    }
    case 8: case 9: case 14: case 15: {
        const float scale = type <= 9 ? 65535.0f : 1.0f;
        const std::uint32_t n = (type == 8 || type == 14) ? 2 : 4;
        for (std::uint32_t i = 0; i < n; ++i)
            wr16(p + 2 * i, static_cast<std::uint32_t>(quantise(v[i], scale, 0, 65535)));
        break;
    }
    case 16: case 17:
        for (std::uint32_t i = 0; i < (type == 16 ? 2u : 4u); ++i)
            wr16(p + 2 * i, zqHalfFromFloat(v[i]));
        break;
    case 18:
        // Same x and z swap as in decoding, so z goes to the first byte.
        p[0] = static_cast<std::uint8_t>(quantise(v[2], 255.0f, 0, 255));
        p[1] = static_cast<std::uint8_t>(quantise(v[1], 255.0f, 0, 255));
        p[2] = static_cast<std::uint8_t>(quantise(v[0], 255.0f, 0, 255));
        p[3] = static_cast<std::uint8_t>(quantise(v[3], 255.0f, 0, 255));
        break;
    case 20: {
        std::uint32_t w = 0;
        for (int i = 0; i < 3; ++i)
            w |= static_cast<std::uint32_t>(quantise(v[i], 1.0f, 0, 1023)) << (10 * i);
        wr32(p, w);
        break;
    }
    case 21: {
        std::uint32_t w = 0;
        // The mask is needed because a negative value has its upper bits set, which would
        // overwrite the fields above it. For -1 the quantiser gives -511, and the mask leaves
        // 0x201.
        for (int i = 0; i < 3; ++i)
            w |= (static_cast<std::uint32_t>(quantise(v[i], 511.0f, -512, 511)) & 0x3FFu)
                 << (10 * i);
        wr32(p, w);
        break;
    }
    default:
        break;
    }
}
