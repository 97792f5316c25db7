// Name and number textures: glyph choice, kerned advances, the 0.73 fit,
// glyph placement straight and on an arc, number texts, font files,
// palette recolouring and the ten render slots.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "prg/draw/pm/plNameNum.h"

TEST(plNameNum, GlyphIndexOfBytes)
{
    const struct {
        char c;
        std::uint32_t index;
    } cases[] = {{'A', 0}, {'T', 19}, {'Z', 25}, {'_', 27}, {'.', 28}, {'0', 29}, {'9', 38}, {'a', 26}, {' ', 26}, {'-', 26}};
    for (const auto& k : cases)
        EXPECT_EQ(plGlyphIndex(std::uint8_t(k.c)), k.index) << k.c;
    EXPECT_EQ(plGlyphIndex(200), 26u);
}

TEST(plNameNum, KernedPairAdvancesByPairNotByGlyph)
{
    // A then T: 28 pixels of a 256-wide font, not A's width of 18/256.
    EXPECT_FLOAT_EQ(plStrAdvance('A', 'T', 256), 28.0f / 256.0f);
    EXPECT_FLOAT_EQ(plStrAdvance('A', 'T', 512), 28.0f / 512.0f);
    EXPECT_FLOAT_EQ(plStrAdvance('A', 'B', 256), 18.0f / 256.0f);
    EXPECT_FLOAT_EQ(plStrAdvance('.', 'Y', 256), 4.0f / 256.0f);
    EXPECT_FLOAT_EQ(plStrAdvance('T', 0, 256), 16.0f / 256.0f);
    // "AT": 28 + 16 pixels.
    EXPECT_FLOAT_EQ(plStrTextWidth("AT", 256), 44.0f / 256.0f);
}

TEST(plNameNum, WideNameIsSqueezedToFit)
{
    // Ten W (20/256 each, no WW pair): width 200/256 = 0.78125.
    const std::string w10(10, 'W');
    plStrFit f = plStrFitOf(w10, 0, 512, 256);
    EXPECT_FLOAT_EQ(f.gap, 0.0f);
    EXPECT_NEAR(f.scale, 0.73 / 0.78125, 1e-6);
    EXPECT_NEAR(f.total, 0.73, 1e-6);
    // Spacing 2 on a 512 target: gap 4/512, nine gaps 0.0703125.
    f = plStrFitOf(w10, 2, 512, 256);
    EXPECT_FLOAT_EQ(f.gap, 0.0078125f);
    EXPECT_NEAR(f.scale, (0.73 - 0.0703125) / 0.78125, 1e-6);
    EXPECT_NEAR(f.total, 0.73, 1e-6);
    // A short name keeps its glyph widths.
    f = plStrFitOf("AT", 0, 512, 256);
    EXPECT_FLOAT_EQ(f.scale, 1.0f);
    EXPECT_FLOAT_EQ(f.total, 44.0f / 256.0f);

    // The squeeze narrows the glyphs, never their heights.
    plStrQuad q[10];
    ASSERT_EQ(plStrLayout(w10, 0, 0, 512, 128, 256, 256, q, 10), 10u);
    const float g = 0.73f / 0.78125f;
    EXPECT_NEAR(q[0].x[1] - q[0].x[0], 20.0f * g, 1e-3);
    EXPECT_NEAR(q[0].y[2] - q[0].y[0], 120.0f, 1e-4);
}

TEST(plNameNum, StraightLayoutCentresTheText)
{
    // "AT" on 512 x 128 from a 256 x 256 font: T = 44/256.
    // A: centre 256 x (0 + 9/256 - 22/256) = -13, half width 9, moved by
    // (256, 64). T: advance 28/256, centre 256 x (28 + 8 - 22)/256 = 14.
    plStrQuad q[4];
    ASSERT_EQ(plStrLayout("AT", 0, 0, 512, 128, 256, 256, q, 4), 2u);
    EXPECT_EQ(q[0].glyph, 0);
    EXPECT_NEAR(q[0].x[0], 234.0f, 1e-3);
    EXPECT_NEAR(q[0].x[1], 252.0f, 1e-3);
    EXPECT_NEAR(q[0].y[0], 4.0f, 1e-3);
    EXPECT_NEAR(q[0].y[2], 124.0f, 1e-3);
    EXPECT_EQ(q[1].glyph, 19);
    EXPECT_NEAR(q[1].x[0], 262.0f, 1e-3);
    EXPECT_NEAR(q[1].x[1], 278.0f, 1e-3);
    EXPECT_FLOAT_EQ(q[1].u0, 102.0f / 256.0f);
    EXPECT_FLOAT_EQ(q[1].u1, 118.0f / 256.0f - 0.0001f);
    EXPECT_FLOAT_EQ(q[1].v0, 132.0f / 256.0f);
    EXPECT_FLOAT_EQ(q[1].v1, 252.0f / 256.0f - 0.0001f);
    // A space advances but draws nothing; an empty text draws nothing.
    EXPECT_EQ(plStrLayout("A T", -1, 0, 512, 128, 256, 256, q, 4), 2u);
    EXPECT_EQ(plStrLayout("", 0, 0, 512, 128, 256, 256, q, 4), 0u);
    EXPECT_TRUE(plStrPointFilter(-1));
    EXPECT_FALSE(plStrPointFilter(0));
}

TEST(plNameNum, ArcLayoutTurnsAboutTheArcCentre)
{
    // One I (6 x 120) in mode 1 (radius 672): centre 0, no turn;
    // Py = (2 x 64 + 1 x (60 + 1)) / 3 + 672 = 63 + 672.
    plStrQuad q[2];
    ASSERT_EQ(plStrLayout("I", 1, 0, 512, 128, 256, 256, q, 2), 1u);
    EXPECT_NEAR(q[0].x[0], 253.0f, 1e-3);
    EXPECT_NEAR(q[0].x[1], 259.0f, 1e-3);
    EXPECT_NEAR(q[0].y[0], -60.0f - 672.0f + 735.0f, 1e-3);
    EXPECT_NEAR(q[0].y[2], 60.0f - 672.0f + 735.0f, 1e-3);
    // "II": the first glyph's centre is -3, turned by -3/672 about the
    // point 672 below: its middle lands at (256 + 672 sin a, 735 - 672 cos a).
    ASSERT_EQ(plStrLayout("II", 1, 0, 512, 128, 256, 256, q, 2), 2u);
    const double a = -3.0 / 672.0;
    const float mx = (q[0].x[0] + q[0].x[3]) / 2.0f, my = (q[0].y[0] + q[0].y[3]) / 2.0f;
    EXPECT_NEAR(mx, 256.0 + 672.0 * std::sin(a), 1e-3);
    EXPECT_NEAR(my, 735.0 - 672.0 * std::cos(a), 1e-3);
    // Mode 3 (radius 232): Py = (0 + 3 x 61) / 3 + 232 = 293; centre y 61.
    ASSERT_EQ(plStrLayout("I", 3, 0, 512, 128, 256, 256, q, 2), 1u);
    EXPECT_NEAR((q[0].y[0] + q[0].y[3]) / 2.0f, 61.0f, 1e-3);
    // An unknown mode leaves the glyph unplaced.
    ASSERT_EQ(plStrLayout("I", 7, 0, 512, 128, 256, 256, q, 2), 1u);
    EXPECT_NEAR(q[0].x[0], -3.0f, 1e-4);
}

TEST(plNameNum, NumberTextsAndLongNames)
{
    EXPECT_EQ(plNumberText(7), "7");
    EXPECT_EQ(plNumberText(0), "0");
    EXPECT_EQ(plNumberText(127), "127");
    EXPECT_EQ(plNumberText(128), "");
    EXPECT_EQ(plNumberText(200), "");

    const std::string longName(150, 'B');
    EXPECT_EQ(plStrCutText(longName.c_str()).size(), 99u);
    // A source without a terminator is read only within its size.
    const char unterminated[5] = {'S', 'M', 'I', 'T', 'H'};
    EXPECT_EQ(plStrCutText(unterminated, sizeof unterminated), "SMITH");
    EXPECT_EQ(plStrCutText(nullptr), "");
    // Layout never reaches past 99 glyphs.
    static plStrQuad q[150];
    EXPECT_EQ(plStrLayout(longName, 0, 0, 512, 128, 256, 256, q, 150), 99u);
}

TEST(plNameNum, FontFilesByKind)
{
    plTextStyle s;
    s.fontNumber = 5;
    EXPECT_EQ(plNameFontFile(s), 2406u);
    s.nameFontKind = 3;
    EXPECT_EQ(plNameFontFile(s), 2391u);
    s.fontNumber = 4;
    EXPECT_EQ(plNumberFontOf(s, 1), (plNumberFontKey{3429, 2}));
    EXPECT_EQ(plNumberFontOf(s, 0), (plNumberFontKey{3429, 1}));
    s.numberFontKind = 2;
    EXPECT_EQ(plNumberFontOf(s, 1), (plNumberFontKey{2378, 0}));
}

namespace {
void fill(std::uint8_t* pal, std::uint8_t alpha7)
{
    for (int i = 0; i < 256; ++i) {
        pal[i * 4 + 0] = 200;
        pal[i * 4 + 1] = 100;
        pal[i * 4 + 2] = 50;
        pal[i * 4 + 3] = 255;
    }
    pal[7 * 4 + 3] = alpha7;
}
}  // namespace

TEST(plNameNum, PaletteTintAndGradient)
{
    std::uint8_t pal[1024];
    const std::uint16_t red = 0x8000 | 31, blue = 0x8000 | (31 << 10);
    EXPECT_EQ(plKitColour8(red), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(plKitColour8(std::uint16_t(16 << 5)), (std::array<std::uint8_t, 4>{0, 131, 0, 0}));

    fill(pal, 255);
    plFontPalettePrepare(pal, red, blue, false);
    // Name: entry 0 keeps its colour, 1..7 tinted red.
    EXPECT_EQ(pal[0], 200);
    EXPECT_EQ(pal[1], 100);
    EXPECT_EQ(pal[4 + 0], 200);
    EXPECT_EQ(pal[4 + 1], 0);
    EXPECT_EQ(pal[4 + 2], 0);
    // Entry 8: (7 x 31) x 255 / 248 = 223 red, 31 x 255 / 248 = 31 blue.
    EXPECT_EQ(pal[32 + 0], 223);
    EXPECT_EQ(pal[32 + 1], 0);
    EXPECT_EQ(pal[32 + 2], 31);
    EXPECT_EQ(pal[32 + 3], 255);
    // Entry 15 is the end colour; 16 is untouched.
    EXPECT_EQ(pal[60 + 0], 0);
    EXPECT_EQ(pal[60 + 2], 255);
    EXPECT_EQ(pal[64 + 0], 200);

    fill(pal, 255);
    plFontPalettePrepare(pal, red, blue, true);
    // Numbers: entry 0 is tinted too.
    EXPECT_EQ(pal[0], 200);
    EXPECT_EQ(pal[1], 0);

    // Entry 7 not opaque: every entry tinted by the end colour, here green
    // without its opaque flag (alpha 0).
    fill(pal, 128);
    plFontPalettePrepare(pal, red, std::uint16_t(31 << 5), false);
    EXPECT_EQ(pal[0], 0);
    EXPECT_EQ(pal[1], 100);
    EXPECT_EQ(pal[3], 0);
    EXPECT_EQ(pal[255 * 4 + 1], 100);
}

TEST(plNameNum, TenRenderSlotsThenWait)
{
    std::int32_t taken[10];
    for (std::int32_t i = 0; i < 10; ++i) {
        taken[i] = plStrRenderSlotTake();
        EXPECT_EQ(taken[i], i);
    }
    // The eleventh text waits until a slot frees.
    EXPECT_EQ(plStrRenderSlotTake(), -1);
    plStrRenderSlotFree(3);
    EXPECT_EQ(plStrRenderSlotTake(), 3);
    plStrRenderSlotFree(42);  // out of range: ignored
    EXPECT_EQ(plStrRenderSlotsInUse(), 10);
    for (std::int32_t s : taken)
        plStrRenderSlotFree(s);
    EXPECT_EQ(plStrRenderSlotsInUse(), 0);
}
