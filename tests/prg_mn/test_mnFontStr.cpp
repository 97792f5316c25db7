// Font strings: scanning, stored texts, glyph records, line layout and
// alignment.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "prg/mn/mnFont.h"
#include "prg/mn/mnFontStr.h"
#include "tools/lib/klvMenuWriter.h"

namespace {

// Metrics by hand: line height 10; " " advance 4 (first entry, so the space
// advance); "?" 6; "A" advance 10 with x offset 1, y offset 2; "B" 6;
// U+3002 advance 10.
std::vector<std::uint8_t> layoutFont()
{
    klvtools::MenuFont f;
    f.bitsPerPixel = 4;
    f.lineHeight = 10;
    for (int i = 0; i < 16; ++i)
        f.palette.push_back({255, 255, 255, std::uint8_t(i * 17)});
    const auto glyph = [&](std::uint32_t code, std::int8_t adv, std::int8_t xo, std::int8_t yo) {
        klvtools::MenuFontGlyph g;
        g.code = code;
        g.cellWidth = g.width = 2;
        g.cellHeight = g.height = 2;
        g.xOffset = xo;
        g.yOffset = yo;
        g.advance = adv;
        g.pixels.assign(4, 15);
        f.glyphs.push_back(g);
    };
    glyph(0x20, 4, 0, 0);
    glyph(0x3F, 6, 0, 0);
    glyph('A', 10, 1, 2);
    glyph('B', 6, 0, 0);
    glyph(0xE38082, 10, 0, 0);
    return klvtools::menuFontFile(f);
}

class FontStrings : public ::testing::Test {
protected:
    void SetUp() override
    {
        mnFontDataManager* fonts = mnFontDataManagerGet();
        ASSERT_NE(fonts, nullptr);
        const std::vector<std::uint8_t> b = layoutFont();
        auto* f = new mnFontData(fonts->names[0].file, 0, 1);
        ASSERT_TRUE(f->bind(b.data(), b.size()));
        f->refCount = 1;
        fonts->slots[0].font = f;
    }
    void TearDown() override
    {
        mnFontDataManagerDestroy();
        for (auto& fn : gMnFontInsert)
            fn = nullptr;
    }
    // Words unless the case asks for characters; lines break in the box.
    static void lay(mnFontStrImage& s, const char* text, float boxW = FLT_MAX, float boxH = FLT_MAX,
                    std::uint8_t align = 0, std::int32_t mode = 1)
    {
        s.setMode(mode);
        s.setAlign(align);
        s.setBoxWidth(boxW);
        s.setBoxHeight(boxH);
        s.setString(text);
        s.rebuild();
    }
    static float x(mnFontStrImage& s, std::uint32_t i) { return s.glyphs.at(i)->x; }
    static float y(mnFontStrImage& s, std::uint32_t i) { return s.glyphs.at(i)->y; }
};

std::uint32_t insertXY(std::uint8_t param, const char** text)
{
    static std::string t;
    t = "X" + std::to_string(param);
    *text = t.c_str();
    return std::uint32_t(t.size());
}

TEST_F(FontStrings, StoredTextKeepsColoursAndKeptEscapesAndDropsTheRest)
{
    gMnFontInsert[0] = insertXY;  // "j"
    struct Case {
        const char* in;
        std::string stored;
    } cases[] = {
        {"ab", "ab"},
        {"a\x01\x02" "b\x7F", "ab"},                               // stray control bytes vanish
        {"a\r\tb\n", "a\r\tb\n"},                                   // kept controls
        {"a\x11zb", "ab"},                                          // unknown escape letter dropped
        {"a\x11" "cff00ff80b", "a\x11" "cff00ff80b"},              // colour kept whole
        {"a\x11mxyzb\x11wuvc", "a\x11mxyzb\x11wuvc"},              // kept for the drawer
        {"a\x11j\x07" "b", "aX7b"},                                 // insertion replaced
        {"a\x11k\x07" "b", "ab"},                                   // no callback: nothing inserted
        {"a\xE3\x80", "a"},                                         // sequence cut by the terminator
        {"a\x11", "a"},                                             // escape byte last
        {"a\x11" "cff", "a"},                                       // colour escape cut short
        {"", ""},
    };
    for (const Case& c : cases) {
        mnFontStrMeasure s;
        s.setString(c.in);
        EXPECT_TRUE(s.hasText);
        EXPECT_EQ(s.text, c.stored) << c.in;
    }
    mnFontStrMeasure s;
    s.setString("x");
    s.setString(nullptr);  // ignored
    EXPECT_EQ(s.text, "x");
}

TEST_F(FontStrings, ScanPacksCodesAndReadsColours)
{
    mnTextElement e;
    mnFontScan("\xE3\x80\x82", &e);
    EXPECT_TRUE(e.isGlyph);
    EXPECT_EQ(e.code, 0xE38082u);
    EXPECT_EQ(e.consumed, 3u);
    mnFontScan("\xC3\xA9x", &e);
    EXPECT_EQ(e.code, 0xC3A9u);
    mnFontScan("\x80x", &e);  // a continuation byte counts as 2
    EXPECT_EQ(e.consumed, 2u);
    mnFontScan("\x11" "c1a2BzzFf", &e);
    EXPECT_EQ(e.kind, mnTextElement::kColour);
    EXPECT_EQ(e.consumed, 10u);
    // "B" and "z" are no digits: they count as 0.
    EXPECT_EQ(e.colour[0], 0x1A);
    EXPECT_EQ(e.colour[1], 0x20);
    EXPECT_EQ(e.colour[2], 0x00);
    EXPECT_EQ(e.colour[3], 0x0F);
}

TEST_F(FontStrings, GlyphRecordsSkipSpacesAndEscapesAndMissingCodesBecomeQuestionMarks)
{
    mnFontStrMeasure s;
    s.setString("A B\x11" "c00000000Z\n");
    s.rebuild();
    ASSERT_EQ(s.glyphCount(), 3u);
    EXPECT_EQ(s.glyphs[0].code, std::uint32_t('A'));
    EXPECT_EQ(s.glyphs[0].rightBearing, 10.0f - (1.0f + 2.0f));
    EXPECT_EQ(s.glyphs[1].code, std::uint32_t('B'));
    EXPECT_EQ(s.glyphs[2].code, 0x3Fu);  // "Z" is not in the font
    EXPECT_EQ(s.glyphs[2].advance, 6.0f);
}

TEST_F(FontStrings, LinesHeightsAndGaps)
{
    mnFontStrImage s;
    lay(s, "");
    EXPECT_EQ(s.lineCount, 0u);
    EXPECT_EQ(s.totalHeight, 0.0f);
    EXPECT_EQ(s.widest, 0.0f);

    lay(s, "A\nA");
    EXPECT_EQ(s.lineCount, 2u);
    EXPECT_EQ(s.totalHeight, 2 * 10.0f + 4.0f);
    EXPECT_EQ(x(s, 1), 1.0f);
    EXPECT_EQ(y(s, 1), 14.0f + 2.0f);

    s.setLineGap(0.0f);
    s.setScale(2.0f);
    lay(s, "A\n\nA");
    EXPECT_EQ(s.lineCount, 3u);
    EXPECT_EQ(s.totalHeight, 60.0f);
    // The image glyph is placed at the pen plus its unscaled offsets.
    EXPECT_EQ(y(s, 1), 40.0f + 2.0f);
}

TEST_F(FontStrings, TabIsFourSpacesAndFourPitchesLessOneTrailingPitch)
{
    mnFontStrImage s;
    s.setExtraPitch(1.0f);
    lay(s, "A\tA");
    // A ends at 10; the tab adds 1 + 4 x (4 + 1) - 1; the next A gets the
    // pending pitch.
    EXPECT_EQ(x(s, 1), 10.0f + 20.0f + 1.0f + 1.0f);
    s.setIntegerPitch(1);  // pitch (1 + 1) x 1
    lay(s, "AA");
    EXPECT_EQ(x(s, 1), 12.0f + 1.0f);
    EXPECT_EQ(s.widest, 22.0f);
}

TEST_F(FontStrings, WordsBreakInTheBoxAndOverlongWordsStay)
{
    mnFontStrImage s;
    lay(s, "AA AA", 25.0f);
    EXPECT_EQ(s.lineCount, 2u);
    EXPECT_EQ(x(s, 2), 1.0f);
    EXPECT_EQ(y(s, 2), 14.0f + 2.0f);
    EXPECT_EQ(s.widest, 24.0f);  // the first line with its space
    EXPECT_EQ(s.items[2].lineStart, 1);
    EXPECT_EQ(s.items[1].lineStart, 0);

    lay(s, "AA", 15.0f);
    EXPECT_EQ(s.lineCount, 1u);
    EXPECT_EQ(x(s, 1), 11.0f);
    EXPECT_EQ(s.widest, 15.0f);  // clipped to the box by the alignment
}

TEST_F(FontStrings, WithoutBreakingALineRunningOverIsSqueezedToTheBox)
{
    mnFontStrImage s;
    lay(s, "AA\nA", 15.0f, FLT_MAX, mnFontStr::kNoBreak);
    EXPECT_EQ(s.lineCount, 2u);
    EXPECT_FLOAT_EQ(x(s, 0), 1.0f * 0.75f);
    EXPECT_FLOAT_EQ(x(s, 1), 11.0f * 0.75f);
    EXPECT_EQ(x(s, 2), 1.0f);  // the short line is left alone
}

TEST_F(FontStrings, NoLineStartCharacterStaysAndTheNextOverflowSqueezesFirst)
{
    mnFontStrImage s;
    lay(s, "AA\xE3\x80\x82" "A", 25.0f, FLT_MAX, 0, 2);
    ASSERT_EQ(s.glyphCount(), 4u);
    EXPECT_EQ(y(s, 2), 0.0f);  // the full stop stays on the first line
    const float r = 25.0f / 30.0f;
    EXPECT_FLOAT_EQ(x(s, 0), 1.0f * r);
    EXPECT_FLOAT_EQ(x(s, 1), 11.0f * r);
    EXPECT_FLOAT_EQ(x(s, 2), 20.0f * r);
    EXPECT_EQ(x(s, 3), 1.0f);
    EXPECT_EQ(y(s, 3), 14.0f + 2.0f);
    EXPECT_EQ(s.lineCount, 2u);
}

TEST_F(FontStrings, HorizontalAndVerticalAlignment)
{
    struct Case {
        const char* text;
        std::uint8_t align;
        float boxW;
        float expect[3];  // x of the glyphs
    } cases[] = {
        {"AB", 1, 100.0f, {1.0f + 42.0f, 10.0f + 42.0f}},
        {"AB", 2, 100.0f, {1.0f + 84.0f, 10.0f + 84.0f}},
        {"AAA", 3, 100.0f, {1.0f, 11.0f + 35.0f, 21.0f + 70.0f}},
        {"A", 3, 100.0f, {1.0f}},            // a single glyph stays
        {"AB", 1, FLT_MAX, {1.0f, 10.0f}},   // unbounded box: no free space
        {"AB", 2, FLT_MAX, {1.0f, 10.0f}},
        {"AB", 0x12, 100.0f, {1.0f + 84.0f, 10.0f + 84.0f}},  // flags leave the alignment
    };
    for (const Case& c : cases) {
        mnFontStrImage s;
        lay(s, c.text, c.boxW, FLT_MAX, c.align);
        for (std::uint32_t i = 0; i < s.glyphCount(); ++i)
            EXPECT_FLOAT_EQ(x(s, i), c.expect[i]) << c.text << " align " << int(c.align) << " glyph " << i;
    }

    mnFontStrImage v;
    v.setVAlign(1);
    lay(v, "B", FLT_MAX, 30.0f);
    EXPECT_EQ(y(v, 0), 10.0f);
    v.setVAlign(2);
    lay(v, "B", FLT_MAX, 30.0f);
    EXPECT_EQ(y(v, 0), 20.0f);
    v.setVAlign(2);
    lay(v, "B\nB", FLT_MAX, 20.0f);  // negative free space moves up
    EXPECT_EQ(y(v, 0), -4.0f);
    v.setVAlign(1);
    lay(v, "B", FLT_MAX, FLT_MAX);
    EXPECT_EQ(y(v, 0), 0.0f);
}

}  // namespace
