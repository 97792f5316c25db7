// The helpers beside the animation code: angle conversions, the heading of
// a vector, the compression wrapper and the face-edit image conversion.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cmath>
#include <vector>

#include "prg/draw/anm/anmSupport.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// A full turn is 65536 units, so the factor is 65536 / (2 pi), about 10430.378. Results are
// truncated and may land one unit low, hence the tolerance of 1. The hair under a quarter turn
// gives about 16373.6 and becomes 16373.
TEST(AnmSupport, RadiansBecomeSixteenBitAngles)
{
    const struct {
        float r;
        std::uint16_t a;
    } cases[] = {
        {0.0f, 0},
        {kPi / 2.0f, 16384},
        {kPi, 32768},
        {-kPi / 2.0f, 49152},  // 2 pi added first
        {-kPi, 32768},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(double(angleFromRadians(c.r)), double(c.a), 1.0) << c.r;
    // Truncation: a hair under a quarter turn stays below 16384.
    EXPECT_EQ(angleFromRadians(kPi / 2.0f - 0.001f), std::uint16_t(std::int32_t((kPi / 2.0f - 0.001f) * 10430.378f)));
    EXPECT_NEAR(double(angleOfAtan2(1.0f, 0.0f)), 16384.0, 1.0);
    EXPECT_NEAR(double(angleOfAtan2(0.0f, -1.0f)), 32768.0, 1.0);
    // Not finite: no undefined conversion.
    EXPECT_EQ(angleFromRadians(NAN), 0);
}

// The heading is measured from +z towards +x and ignores y. A z of exactly 0 takes the same branch
// as a negative z, so a vector with no horizontal part yields pi, not 0.
TEST(AnmSupport, HeadingOfAVector)
{
    const struct {
        zqVec3 v;
        float heading;
    } cases[] = {
        {{0.0f, 0.0f, 1.0f}, 0.0f},                  // z > 0: atan2 (0, 1)
        {{1.0f, 0.0f, 1.0f}, kPi / 4.0f},            // atan2 (1, 1)
        {{1.0f, 0.0f, -1.0f}, kPi - kPi / 4.0f},     // x >= 0, z <= 0: pi - atan2 (1, 1)
        {{-1.0f, 0.0f, -1.0f}, kPi / 4.0f - kPi},    // x < 0: -atan2 (-1, 1) - pi
        {{0.0f, 3.0f, 0.0f}, kPi},                   // z = 0, x = 0: pi - 0
    };
    for (const auto& c : cases)
        EXPECT_NEAR(vectorHeadingRadians(c.v), c.heading, 1e-5f) << c.v.x << " " << c.v.y << " " << c.v.z;
}

TEST(AnmSupport, CompressionSaysWhetherItFailed)
{
    std::vector<std::uint8_t> src(4000);
    for (std::size_t i = 0; i < src.size(); ++i)
        src[i] = std::uint8_t(i % 7);
    std::vector<std::uint8_t> out(8000);
    // The first word is the room in out on entry and the compressed size on return. The second
    // starts as all ones, so the check for 0 proves that the call writes it.
    std::uint32_t length[2] = {std::uint32_t(out.size()), 0xFFFFFFFFu};
    // The result is true on failure, so EXPECT_FALSE is the success case here.
    EXPECT_FALSE(blockCompress(out.data(), length, src.data(), std::uint32_t(src.size()), 9));
    EXPECT_LT(length[0], src.size());
    EXPECT_EQ(length[1], 0u);
    std::vector<std::uint8_t> back(src.size());
    uLongf n = uLongf(back.size());
    // back is sized to the source and starts as zeros, so a stream that unpacked to fewer bytes
    // would fail the comparison below.
    ASSERT_EQ(uncompress(back.data(), &n, out.data(), length[0]), Z_OK);
    EXPECT_EQ(back, src);
    // Room for nothing: the compression fails and says so.
    std::uint32_t tiny[2] = {4, 0};
    // Four bytes cannot hold even a zlib stream's 2-byte header and 4-byte checksum.
    EXPECT_TRUE(blockCompress(out.data(), tiny, src.data(), std::uint32_t(src.size()), 9));
}

TEST(AnmSupport, FaceImagePixelsVectorAndExtras)
{
    // Channels of 5 bits times 8; bit 15 is the alpha.
    const struct {
        // Red is in the lowest five bits, then green, then blue. 0x801F has red 31, which gives 31
        // * 8 = 248, and bit 15 turns alpha to 255. Full intensity is therefore 248, not 255.
        std::uint32_t w;
        std::array<std::uint8_t, 4> rgba;
    } pixels[] = {
        {0x0000u, {0, 0, 0, 0}},
        {0x801Fu, {248, 0, 0, 255}},
        {0x03E0u, {0, 248, 0, 0}},
        {0xFC00u, {0, 0, 248, 255}},
        {0xFFFF8421u, {8, 8, 8, 255}},  // high bits ignored
    };
    for (const auto& p : pixels)
        EXPECT_EQ(faceImagePixel(p.w), p.rgba) << std::hex << p.w;

    auto image = std::make_unique<faceEditImage>();
    image->vector[0] = 1.5f;
    image->vector[1] = -2.0f;
    image->vector[2] = 3.0f;
    image->vector[3] = 9.0f;
    image->pixels[0] = 0x801Fu;               // row 0, column 0
    // Rows are 256 pixels wide, so index 258 has to reach the callback as x = 2, y = 1.
    image->pixels[1 * 256 + 2] = 0x03E0u;     // row 1, column 2
    image->values[0] = 0x04030201u;
    image->values[9] = 0xA0B0C0D0u;
    image->value16 = 0x1234;
    image->value8 = 0x56;
    zqVec4 v{};
    std::uint32_t count = 0;
    std::array<std::uint8_t, 4> at02{};
    std::uint8_t extra[44];
    // A guard byte just past the 43 that are written: ten 4-byte values, then value16 at 40 and
    // value8 at 42.
    extra[43] = 0xEE;
    faceImageToPixels(
        &v, *image,
        [&](std::uint32_t x, std::uint32_t y, const std::array<std::uint8_t, 4>& c) {
            ++count;
            if (x == 2 && y == 1)
                at02 = c;
        },
        extra);
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.y, -2.0f);
    EXPECT_EQ(v.z, 3.0f);
    // The fourth component is set to 1 and the image's own 9 is dropped, whereas faceImageCopy
    // below keeps it.
    EXPECT_EQ(v.w, 1.0f);
    // The callback runs once per pixel, 256 * 256 times.
    EXPECT_EQ(count, 65536u);
    EXPECT_EQ(at02, (std::array<std::uint8_t, 4>{0, 248, 0, 0}));
    const std::uint8_t head[4] = {1, 2, 3, 4};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(extra[k], head[k]);
    // Values are stored low byte first: 0xA0B0C0D0 is the tenth value, so its bytes 0xD0 to 0xA0
    // fill 36 to 39.
    EXPECT_EQ(extra[36], 0xD0);
    EXPECT_EQ(extra[39], 0xA0);
    EXPECT_EQ(extra[40], 0x34);
    EXPECT_EQ(extra[41], 0x12);
    EXPECT_EQ(extra[42], 0x56);
    EXPECT_EQ(extra[43], 0xEE);  // 43 bytes, no more

    auto copy = std::make_unique<faceEditImage>();
    faceImageCopy(*image, copy.get());
    EXPECT_EQ(copy->pixels, image->pixels);
    EXPECT_EQ(copy->values[9], image->values[9]);
    EXPECT_EQ(copy->value16, 0x1234);
    EXPECT_EQ(copy->value8, 0x56);
    EXPECT_EQ(copy->vector[3], 9.0f);
}

}  // namespace
