// Element codecs of every type with a codec, the saturation of encoding, and
// the engine's half floats.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "zq/zqModelVertex.h"

namespace {

// Float equality treats 0.0 and -0.0 as equal, so the half tests compare raw bit patterns instead.
// memcpy reads the representation without breaking the aliasing rules.
std::uint32_t bits(float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// EXPECT_FLOAT_EQ allows 4 ULPs, which absorbs rounding in the scale products. Being EXPECTs, all
// four components are reported even when the first differs.
void expectVec(const zqVec4& v, float x, float y, float z, float w)
{
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
    EXPECT_FLOAT_EQ(v.w, w);
}

}  // namespace

// The value is 2^(exponent - 15) * (1 + mantissa/1024) at both ends of the exponent range. 0x7FFF
// has exponent 31 and mantissa 1023: 65536 * 2047/1024 = 131008. The two zeros are the exception,
// since the formula alone would turn 0x0000 into 2^-15.
TEST(ModelVertexHalf, HalvesDecodeByRebiasingAndZeroIsZero)
{
    struct Case {
        std::uint16_t half;
        float value;
    } cases[] = {
        {0x0000, 0.0f},
        {0x3C00, 1.0f},
        {0xC000, -2.0f},
        {0x3800, 0.5f},
        {0x7BFF, 65504.0f},
        // Exponent 0 with a mantissa reads as 2^-15 (1 + m/1024): the
        // encoder stores that range there, so the two agree.
        {0x0001, std::ldexp(1.0f + 1.0f / 1024.0f, -15)},
        {0x0200, std::ldexp(1.5f, -15)},
        // Exponent 31 is a finite value, not an infinity or a NaN.
        {0x7C00, 65536.0f},
        {0x7FFF, 131008.0f},
        {0xFFFF, -131008.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bits(zqFloatFromHalf(c.half)), bits(c.value)) << std::hex << c.half;
    // Negative zero stays negative zero.
    EXPECT_EQ(bits(zqFloatFromHalf(0x8000)), 0x80000000u);
}

// The smallest nonzero magnitude is just above 2^-15, about 3.05e-5, so 1e-6 becomes a zero that
// keeps its sign. 140000 exceeds the largest value, 131008, and saturates; NaN takes the positive
// limit.
TEST(ModelVertexHalf, FloatsEncodeTruncatedAndSaturated)
{
    struct Case {
        float value;
        std::uint16_t half;
    } cases[] = {
        {1.0f, 0x3C00},
        {-2.0f, 0xC000},
        {0.0f, 0x0000},
        {-0.0f, 0x8000},
        {1e-6f, 0x0000},
        {-1e-6f, 0x8000},
        {140000.0f, 0x7FFF},
        {-140000.0f, 0xFFFF},
        {std::numeric_limits<float>::infinity(), 0x7FFF},
        {std::numeric_limits<float>::quiet_NaN(), 0x7FFF},
        {1.0f + 1.0f / 2048.0f, 0x3C00},  // mantissa truncated
        {std::ldexp(1.5f, -15), 0x0200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zqHalfFromFloat(c.value), c.half) << c.value;
    // Every half but the zeros survives a round trip.
    for (std::uint32_t h = 1; h < 0x10000; ++h) {
        // The loop starts at 1, so this skips just 0x8000. The counter is 32 bits wide because a
        // 16-bit one would wrap before reaching 0x10000 and never end.
        if ((h & 0x7FFF) == 0)
            continue;
        ASSERT_EQ(zqHalfFromFloat(zqFloatFromHalf(static_cast<std::uint16_t>(h))), h);
    }
}

// Components that a type lacks come back as 0 for y and z and 1 for w, so a two-component type
// yields (x, y, 0, 1). Types without a codec give the same (0, 0, 0, 1) whatever the bytes hold.
TEST(ModelVertexCodec, DecodesEveryTypeWithACodec)
{
    struct Case {
        std::uint32_t type;
        std::uint8_t bytes[16];
        float x, y, z, w;
    };
    // Multi-byte fields are little-endian: {0xFE, 0xFF} is -2 for type 12 and 65534 for type 14.
    // Type 18 stores x in its third byte and z in its first. Type 20's bytes form 0x200FFC01,
    // whose 10-bit fields from the low end are 1, 1023 and 512.
    const Case cases[] = {
        {4, {127, 0x81, 0, 0xFF}, 1.0f, -127 * 0.007874016f, 0.0f, -0.007874016f},
        {5, {255, 0, 51, 1}, 1.0f, 0.0f, 51 * 0.003921569f, 0.003921569f},
        {6, {0xFF, 0x7F, 0x01, 0x80}, 32767 * 0.00003051851f, -32767 * 0.00003051851f, 0, 1},
        {8, {0xFF, 0xFF, 0, 0}, 65535 * 0.000015259022f, 0.0f, 0.0f, 1.0f},
        {10, {0xFE, 3, 0x80, 127}, -2.0f, 3.0f, -128.0f, 127.0f},
        {11, {0xFE, 3, 0x80, 127}, 254.0f, 3.0f, 128.0f, 127.0f},
        {12, {0xFE, 0xFF, 5, 0}, -2.0f, 5.0f, 0.0f, 1.0f},
        {13, {1, 0, 2, 0, 3, 0, 0xFF, 0xFF}, 1.0f, 2.0f, 3.0f, -1.0f},
        {14, {0xFE, 0xFF, 5, 0}, 65534.0f, 5.0f, 0.0f, 1.0f},
        {15, {1, 0, 2, 0, 3, 0, 0xFF, 0xFF}, 1.0f, 2.0f, 3.0f, 65535.0f},
        {16, {0x00, 0x3C, 0x00, 0x00}, 1.0f, 0.0f, 0.0f, 1.0f},
        {17, {0x00, 0x3C, 0x00, 0xC0, 0x00, 0x38, 0x00, 0x00}, 1.0f, -2.0f, 0.5f, 0.0f},
        {18, {10, 20, 30, 255}, 30 * 0.003921569f, 20 * 0.003921569f, 10 * 0.003921569f, 1.0f},
        // 1, 1023, 512 in the three fields.
        {20, {0x01, 0xFC, 0x0F, 0x20}, 1.0f, 1023.0f, 512.0f, 1.0f},
        // 511, -512, -1.
        {21, {0xFF, 0x01, 0xF8, 0x3F}, 511 * 0.0019569471f, -512 * 0.0019569471f,
         -0.0019569471f, 1.0f},
        // Types without a codec.
        {19, {1, 2, 3, 4}, 0, 0, 0, 1},
        {22, {1, 2, 3, 4}, 0, 0, 0, 1},
        {30, {1, 2, 3, 4}, 0, 0, 0, 1},
        {99, {1, 2, 3, 4}, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // A failure inside expectVec points at the helper's own line, so the trace is what names
        // the failing type.
        SCOPED_TRACE(c.type);
        expectVec(zqVertexDecode(c.type, c.bytes), c.x, c.y, c.z, c.w);
    }
    // Types 0 to 3 read t + 1 floats. All four get the same source, so type 1 must give (1.5, -2,
    // 0, 1) and ignore the 3.25 and 9.0 behind it.
    const float f[4] = {1.5f, -2.0f, 3.25f, 9.0f};
    for (std::uint32_t t = 0; t < 4; ++t)
        expectVec(zqVertexDecode(t, f), 1.5f, t >= 1 ? -2.0f : 0.0f, t >= 2 ? 3.25f : 0.0f,
                  t >= 3 ? 9.0f : 1.0f);
}

// Scaled values are cut toward zero: 0.5 * 255 = 127.5 is stored as 127, and -0.5 * 127 = -63.5 as
// -63, or 0xC1. Signed types saturate at the full negative limit, so -2.0 becomes 0x80 (-128) and
// not -127. NaN encodes as 0 in type 5, unlike in a half.
TEST(ModelVertexCodec, EncodesTruncatedAndSaturated)
{
    struct Case {
        std::uint32_t type;
        zqVec4 value;
        std::uint8_t bytes[8];
        std::uint32_t size;
    };
    const Case cases[] = {
        {5, {1.5f, -0.2f, 0.5f, 1.0f}, {255, 0, 127, 255}, 4},
        {4, {2.0f, -2.0f, 0.5f, -0.5f}, {127, 0x80, 63, 0xC1}, 4},
        {8, {-0.2f, 2.0f, 0, 0}, {0, 0, 0xFF, 0xFF}, 4},
        {6, {-2.0f, 1.0f, 0, 0}, {0x00, 0x80, 0xFF, 0x7F}, 4},
        {10, {-300.0f, 2.9f, -2.9f, 127.5f}, {0x80, 2, 0xFE, 127}, 4},
        {11, {-1.0f, 300.0f, 7.9f, 0.0f}, {0, 255, 7, 0}, 4},
        {14, {70000.0f, -5.0f, 0, 0}, {0xFF, 0xFF, 0, 0}, 4},
        {13, {40000.0f, -40000.0f, 1.0f, -1.0f}, {0xFF, 0x7F, 0x00, 0x80, 1, 0, 0xFF, 0xFF}, 8},
        {16, {1.0f, 140000.0f, 0, 0}, {0x00, 0x3C, 0xFF, 0x7F}, 4},
        {18, {1.0f, 0.5f, 0.0f, 0.25f}, {0, 127, 255, 63}, 4},
        {20, {1.0f, 2000.0f, -3.0f, 0}, {0x01, 0xFC, 0x0F, 0x00}, 4},
        {21, {1.0f, -2.0f, -0.5f, 0}, {0xFF, 0x01, 0x18, 0x30}, 4},
        {5, {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0}, {0, 0, 0, 0}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::uint8_t out[8];
        // The filler makes a write past the element visible, as the second loop expects the bytes
        // after c.size to be still 0xAA.
        std::memset(out, 0xAA, sizeof out);
        zqVertexEncode(c.type, c.value, out);
        for (std::uint32_t i = 0; i < c.size; ++i)
            EXPECT_EQ(out[i], c.bytes[i]) << "byte " << i;
        for (std::uint32_t i = c.size; i < 8; ++i)
            EXPECT_EQ(out[i], 0xAA) << "byte " << i << " past the element";
    }
    // Types 19 and above 21 write nothing.
    for (std::uint32_t t : {19u, 22u, 26u, 34u, 40u}) {
        std::uint8_t out[4] = {1, 2, 3, 4};
        zqVertexEncode(t, {1, 1, 1, 1}, out);
        EXPECT_EQ(out[0], 1);
        EXPECT_EQ(out[3], 4);
    }
}

TEST(ModelVertexCodec, SizesAndComponentsFollowTheTypeTable)
{
    // Indexed by type number. The next loop takes over at 18, so a change to the table's length
    // must move both loop bounds.
    const std::uint32_t sizes[] = {4, 8, 12, 16, 4, 4, 4, 8, 4, 8, 4, 4, 4, 8, 4, 8, 4, 8};
    for (std::uint32_t t = 0; t < 18; ++t)
        EXPECT_EQ(zqVertexTypeSize(t), sizes[t]) << t;
    for (std::uint32_t t = 18; t < kZqVertexTypeCount; ++t)
        EXPECT_EQ(zqVertexTypeSize(t), 4u) << t;
    EXPECT_EQ(zqVertexTypeSize(35), 0u);
    EXPECT_EQ(zqVertexTypeComponents(2), 3u);
    EXPECT_EQ(zqVertexTypeComponents(16), 2u);
    EXPECT_EQ(zqVertexTypeComponents(20), 3u);
    EXPECT_EQ(zqVertexTypeComponents(25), 4u);
    EXPECT_EQ(zqVertexTypeComponents(27), 3u);
}
