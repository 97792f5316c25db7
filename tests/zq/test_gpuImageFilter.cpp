/*
 * Runs the image filter on small hand-made float pictures and compares the resulting bytes with
 * values worked by hand. A picture is wrapped in settings that point at its pixels, a test changes
 * the fields it is about, and the filter fills a result whose bytes are read back one pixel at a
 * time. The cases cover the colour stage, the HSV conversions, the transform with its border
 * modes, and the output size. The last test goes through a software image, which carries its own
 * settings and takes the filtered pixels back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "zq/gpuImageFilter.h"
#include "zq/gpuSoftImage.h"

namespace {

// One float RGBA picture.
struct Picture {
    std::int32_t w, h;
    std::vector<float> px;
    // Pixels start at zero in all four channels, so a pixel that a test never sets reads as
    // transparent black.
    Picture(std::int32_t w_, std::int32_t h_) : w(w_), h(h_), px(4 * w_ * h_, 0.0f) {}
    void set(int x, int y, float r, float g, float b, float a)
    {
        float* p = &px[4 * (y * w + x)];
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    }
};

mnImageFilterSettings over(const Picture& p)
{
    mnImageFilterSettings s;
    // Only a pointer is stored, so the Picture must outlive the settings and its vector must not
    // be resized before the filter has run.
    s.source = p.px.data();
    s.width = p.w;
    s.height = p.h;
    return s;
}

// Rows are packed by width, not by potWidth: in a 3 x 5 result with potWidth 4, pixel (2, 4)
// starts at byte 4 * (4 * 3 + 2) = 56.
std::vector<std::uint8_t> at(const mnImageFilterResult& r, int x, int y)
{
    const std::uint8_t* p = &r.pixels[4 * (y * r.width + x)];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST(gpuImageFilter, ColourStageTurnsHuesStretchesLevelsAndAppliesGamma)
{
    struct Case {
        const char* name;
        float in[4];
        float hue, low, gamma;
        std::uint8_t expect[4];
    };
    // Worked by hand: red is hue 0, half a turn is 180 degrees, cyan; green
    // (120) a quarter turn on (+90) is 210: sector 3, f = 0.5, (p, q, V) =
    // (0, 0.5, 1). Levels 0.25..0.75 stretch 0.5 to 0.5 (127.5 -> entry 127
    // = 127/255), gamma 2 squares it: 0.248 -> 63.
    const Case cases[] = {
        {"red half a turn is cyan", {1, 0, 0, 1}, 3.14159265f, 0.0f, 1.0f, {0, 255, 255, 255}},
        {"green a quarter turn", {0, 1, 0, 0.5f}, 1.57079633f, 0.0f, 1.0f, {0, 127, 255, 127}},
        {"levels stretch below low to black", {0.2f, 0.5f, 0.8f, 1}, 0.0f, 0.25f, 1.0f, {0, 127, 255, 255}},
        {"gamma two", {0.5f, 1.0f, 0.0f, 1}, 0.0f, 0.0f, 2.0f, {63, 255, 0, 255}},
    };
    for (const Case& c : cases) {
        Picture p(1, 1);
        p.set(0, 0, c.in[0], c.in[1], c.in[2], c.in[3]);
        mnImageFilterSettings s = over(p);
        s.colourChanged = 1;
        s.hue = c.hue;
        s.low = c.low;
        // The window is symmetric: low 0.25 gives high 0.75, so an input of 0.2 ends at 0 and one
        // of 0.8 at 255. Low 0 gives 0..1 and leaves the levels alone.
        s.high = 1.0f - c.low;
        mnImageSetGamma(&s, c.gamma, c.gamma, c.gamma);
        mnImageFilterResult r;
        ASSERT_TRUE(mnImageFilter(s, &r)) << c.name;
        EXPECT_EQ(at(r, 0, 0), std::vector<std::uint8_t>(c.expect, c.expect + 4)) << c.name;
    }
}

TEST(gpuImageFilter, HsvRoundTripFollowsTheSectors)
{
    // (H, S, V) -> RGB worked by hand for a point in every sector.
    struct Case {
        float hsv[3];
        float rgb[3];
    };
    const Case cases[] = {
        {{30, 1, 1}, {1, 0.5f, 0}},   {{90, 1, 1}, {0.5f, 1, 0}},    {{150, 1, 1}, {0, 1, 0.5f}},
        {{210, 1, 1}, {0, 0.5f, 1}},  {{270, 1, 1}, {0.5f, 0, 1}},   {{330, 1, 1}, {1, 0, 0.5f}},
        {{-30, 1, 1}, {1, 0, 0.5f}},  {{40, 0, 0.25f}, {0.25f, 0.25f, 0.25f}},
    };
    for (const Case& c : cases) {
        const float in[4] = {c.hsv[0], c.hsv[1], c.hsv[2], 0.75f};
        float out[4];
        mnImageHsvToRgb(in, out);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(out[k], c.rgb[k], 1e-5f) << c.hsv[0];
        EXPECT_EQ(out[3], 0.75f);
        // Two kinds of case cannot make the round trip: a grey (S = 0) has no hue to recover, and
        // -30 would come back as 330 after the wrap below.
        if (c.hsv[1] != 0.0f && c.hsv[0] >= 0.0f) {
            float back[4];
            mnImageRgbToHsv(out, back);
            // Hues past red come back negative (k (G - B) with B above G).
            EXPECT_NEAR(std::fmod(back[0] + 360.0f, 360.0f), c.hsv[0], 1e-3f);
            EXPECT_NEAR(back[1], c.hsv[1], 1e-5f);
            EXPECT_NEAR(back[2], c.hsv[2], 1e-5f);
        }
    }
}

TEST(gpuImageFilter, ShiftShowsTheBorderOrRepeatsTheFirstColumn)
{
    // 16 x 2 picture, column x has red x / 15; alpha full.
    Picture p(16, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 16; ++x)
            p.set(x, y, static_cast<float>(x) / 15.0f, 0.0f, 1.0f, 1.0f);
    struct Case {
        std::int32_t mode;
        std::uint8_t left[4];  // every one of the first ten output columns
    };
    // The ten uncovered columns show the border colour in mode 1. In mode 0 they repeat source
    // column 0, which has red 0 and blue 1.
    const Case cases[] = {{1, {255, 128, 0, 255}}, {0, {0, 0, 255, 255}}};
    for (const Case& c : cases) {
        mnImageFilterSettings s = over(p);
        // The translation sits in row 3 of the matrix; output column 10 therefore shows source
        // column 0.
        s.transform.m[3][0] = 10.0f;  // ten pixels to the right
        s.borderMode = c.mode;
        s.border[0] = 1.0f, s.border[1] = 128.0f / 255.0f, s.border[2] = 0.0f, s.border[3] = 1.0f;
        mnImageFilterResult r;
        ASSERT_TRUE(mnImageFilter(s, &r));
        ASSERT_EQ(r.width, 16);
        ASSERT_EQ(r.height, 2);
        EXPECT_EQ(r.potWidth, 16);
        EXPECT_EQ(r.potHeight, 2);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 10; ++x)
                EXPECT_EQ(at(r, x, y), std::vector<std::uint8_t>(c.left, c.left + 4)) << c.mode << " " << x;
            // The expected byte repeats the ramp's float arithmetic and then truncates, so a
            // product just below a whole number is cut in the same way.
            for (int x = 10; x < 16; ++x)  // source column x - 10
                EXPECT_EQ(at(r, x, y)[0], static_cast<std::uint8_t>(static_cast<float>(x - 10) / 15.0f * 255.0f));
        }
    }
}

TEST(gpuImageFilter, IdentityGivesTheSourceInBytesAndOutputSizeIsKept)
{
    Picture p(3, 5);
    p.set(2, 4, 1.5f, -0.5f, 0.5f, 0.25f);  // out of range values are clamped
    mnImageFilterSettings s = over(p);
    mnImageFilterResult r;
    ASSERT_TRUE(mnImageFilter(s, &r));
    EXPECT_EQ(r.width, 3);
    EXPECT_EQ(r.height, 5);
    // The output keeps its 3 x 5 size; the pot fields give the next powers of two, 4 and 8.
    EXPECT_EQ(r.potWidth, 4);
    EXPECT_EQ(r.potHeight, 8);
    // Bytes are truncated, not rounded: 0.5 * 255 = 127.5 gives 127 and 0.25 * 255 = 63.75 gives
    // 63.
    EXPECT_EQ(at(r, 2, 4), (std::vector<std::uint8_t>{255, 0, 127, 63}));
    EXPECT_EQ(at(r, 0, 0), (std::vector<std::uint8_t>{0, 0, 0, 0}));

    // Half scale into a 6 x 10 output reads every source pixel twice.
    s.transform.m[0][0] = 2.0f;
    s.transform.m[1][1] = 2.0f;
    s.outWidth = 6;
    s.outHeight = 10;
    ASSERT_TRUE(mnImageFilter(s, &r));
    EXPECT_EQ(r.width, 6);
    EXPECT_EQ(r.height, 10);
    // Output (5, 9) and (4, 8) both halve down to source (2, 4), while (3, 8) falls on (1, 4),
    // which was never set.
    EXPECT_EQ(at(r, 5, 9), (std::vector<std::uint8_t>{255, 0, 127, 63}));
    EXPECT_EQ(at(r, 4, 8), (std::vector<std::uint8_t>{255, 0, 127, 63}));
    EXPECT_EQ(at(r, 3, 8), (std::vector<std::uint8_t>{0, 0, 0, 0}));

    // Settings with no picture filled in make the filter return false.
    mnImageFilterSettings none;
    EXPECT_FALSE(mnImageFilter(none, &r));
}

TEST(gpuImageFilter, SoftwareImageWritesTheFilteredPixelsBack)
{
    gpuImage* img = gpuImageCreateBlank(kGpuTex32, 0, 2, 1);
    ASSERT_NE(img, nullptr);
    const std::uint8_t red[4] = {255, 0, 0, 255};
    img->writePixel(0, 0, red);
    img->writePixel(1, 0, red);
    img->filter.hue = 3.14159265f;
    img->filter.colourChanged = 1;
    // The filter member supplies the settings, and the result replaces the image's own pixels: red
    // turned by pi radians reads back as cyan.
    ASSERT_TRUE(img->applyFilter());
    std::uint8_t got[4];
    img->readPixel(1, 0, got);
    EXPECT_EQ(std::vector<std::uint8_t>(got, got + 4), (std::vector<std::uint8_t>{0, 255, 255, 255}));
    delete img;
}
