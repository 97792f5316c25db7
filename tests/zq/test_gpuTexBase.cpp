// The texture base's pixel formats: sizes, conversions to ARGB, pixel access.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "zq/gpuTex.h"
#include "zq/gpuTexBase.h"

TEST(gpuTexBase, DepthsAndSizes)
{
    struct Case {
        std::uint32_t bits;
        std::int32_t format;
    };
    // Depth 15 shares format 0 with depth 8 and with a depth of 0; the format climbs only from 16
    // on, one step for each further 8 bits.
    for (const Case c : {Case{8, 0}, Case{15, 0}, Case{16, 1}, Case{24, 2}, Case{32, 3}, Case{0, 0}})
        EXPECT_EQ(texFormatFromDepth(c.bits), c.format) << c.bits;
    // The format sits between the two sides, and format f takes f + 1 bytes a pixel: 10 * 3 * 3 =
    // 90.
    EXPECT_EQ(texByteSize(10, 2, 3), 90u);
    // Sides are taken as 16-bit values.
    EXPECT_EQ(texByteSize(0x10002, 3, 1), 8u);
    // A format outside 0 to 3, such as 7, gives 0.
    EXPECT_EQ(texByteSize(4, 7, 4), 0u);
    // Ten levels are allowed, but the chain ends at 1x1: 16 + 4 + 1 = 21.
    EXPECT_EQ(texMipChainSize(4, 4, 10), 21u);
    EXPECT_EQ(texMipChainSize(8, 2, 10), 16u + 4u + 2u + 1u);
    EXPECT_EQ(texMipChainSize(8, 8, 2), 80u);
}

TEST(gpuTexBase, RowsBecomeArgbWords)
{
    std::uint32_t out[2];
    // 16-bit: alpha from bit 15, then bits 0-4, 5-9, 10-14 times 8.
    const std::uint8_t sixteen[4] = {0x00, 0x80, 0xFF, 0x7F};
    texToArgb(1, 1, out, sixteen, nullptr, 2);
    EXPECT_EQ(out[0], 0xFF000000u);
    EXPECT_EQ(out[1], 0x00F8F8F8u);
    // The word 0x0001 has 1 in its lowest five bits, and 1 * 8 = 8 lands in the red byte.
    const std::uint8_t oneChannel[2] = {0x01, 0x00};
    texToArgb(1, 1, out, oneChannel, nullptr, 1);
    EXPECT_EQ(out[0], 0x00080000u);
    // Paletted: entry bytes b0 b1 b2 b3 give ARGB b3 b0 b1 b2.
    std::uint8_t palette[1024] = {};
    const std::uint8_t entry[4] = {0x11, 0x22, 0x33, 0x44};
    std::memcpy(palette + 5 * 4, entry, 4);
    const std::uint8_t indices[2] = {5, 0};
    texToArgb(2, 0, out, indices, palette, 1);
    EXPECT_EQ(out[0], 0x44112233u);
    EXPECT_EQ(out[1], 0u);
    const std::uint8_t rgb[3] = {1, 2, 3};
    texToArgb(1, 2, out, rgb, nullptr, 1);
    EXPECT_EQ(out[0], 0xFF010203u);
    const std::uint8_t rgba[4] = {1, 2, 3, 4};
    texToArgb(1, 3, out, rgba, nullptr, 1);
    EXPECT_EQ(out[0], 0x04010203u);
}

TEST(gpuTexBase, PixelAccessStaysInsideThePicture)
{
    gpuTex paletted(kGpuTexPaletted, 4, 2, 0);
    ASSERT_NE(paletted.pixels, nullptr);
    ASSERT_NE(paletted.palette, nullptr);
    paletted.pixels[1 * 4 + 3] = 7;
    const std::uint8_t entry[4] = {9, 8, 7, 6};
    std::memcpy(paletted.palette + 7 * 4, entry, 4);
    EXPECT_EQ(texPixelIndex(paletted, 3, 1), 7);
    // The entry is read as a little-endian word here, without the reordering of texToArgb, which
    // would make 0x06090807 of the same bytes.
    EXPECT_EQ(texPaletteIndex(paletted, 3, 1), 0x06070809u);
    // Column 4 would be byte 1 * 4 + 4 = 8, just past the 4x2 picture, so the answer is 0.
    EXPECT_EQ(texPixelIndex(paletted, 4, 1), 0);
    EXPECT_EQ(texPaletteIndex(paletted, 0, 2), 0u);
    std::uint8_t copy[1024];
    EXPECT_TRUE(texCopyPalette(paletted, copy));
    EXPECT_EQ(copy[7 * 4], 9);

    gpuTex full(kGpuTex32, 2, 2, 0);
    const std::uint8_t px[4] = {1, 2, 3, 4};
    EXPECT_TRUE(texSetPixel32(full, 1, 1, px));
    // Pixel (1, 1) starts at (1 * 2 + 1) * 4 = 12.
    EXPECT_EQ(std::memcmp(full.pixels + 12, px, 4), 0);
    EXPECT_FALSE(texSetPixel32(full, 2, 0, px));
    EXPECT_FALSE(texSetPixel32(paletted, 0, 0, px));
    EXPECT_FALSE(texCopyPalette(full, copy));
}
