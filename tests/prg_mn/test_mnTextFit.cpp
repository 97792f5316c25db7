// Text fitting: line breaks with and without the Japanese line rules, line
// copies and counts; the display-rate pulses, blink and easing; role
// colours and the band sprite.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "prg/mn/mnFont.h"
#include "prg/mn/mnFontStr.h"
#include "prg/mn/mnPrim.h"
#include "prg/mn/mnTextFit.h"
#include "prg/system/env/sysEnv.h"
#include "tools/lib/klvMenuWriter.h"

namespace {

// Advances by hand: space 4, "A" 10, "-" 4, "(" 4, ")" 4, "?" 6, and the
// Japanese characters "あ", "。", "「" 10 each.
std::vector<std::uint8_t> fitFont()
{
    klvtools::MenuFont f;
    f.bitsPerPixel = 4;
    f.lineHeight = 10;
    for (int i = 0; i < 16; ++i)
        f.palette.push_back({255, 255, 255, std::uint8_t(i * 17)});
    const auto glyph = [&](std::uint32_t code, std::int8_t adv) {
        klvtools::MenuFontGlyph g;
        g.code = code;
        g.cellWidth = g.width = 2;
        g.cellHeight = g.height = 2;
        g.advance = adv;
        g.pixels.assign(4, 15);
        f.glyphs.push_back(g);
    };
    glyph(0x20, 4);
    glyph(0x3F, 6);
    glyph('A', 10);
    glyph('-', 4);
    glyph('(', 4);
    glyph(')', 4);
    glyph(0xE38182, 10);  // あ
    glyph(0xE38082, 10);  // 。
    glyph(0xE3808C, 10);  // 「
    return klvtools::menuFontFile(f);
}

class TextFit : public ::testing::Test {
protected:
    void SetUp() override
    {
        mnFontDataManager* fonts = mnFontDataManagerGet();
        ASSERT_NE(fonts, nullptr);
        bytes = fitFont();
        auto* f = new mnFontData(fonts->names[0].file, 0, 1);
        ASSERT_TRUE(f->bind(bytes.data(), bytes.size()));
        f->refCount = 1;
        fonts->slots[0].font = f;
    }
    void TearDown() override
    {
        mnTextSetLineRules(false);
        mnFontDataManagerDestroy();
    }
    // The byte offset where the next line starts.
    static long brk(const char* text, float width) { return long(mnTextBreak(text, width, 0) - text); }
    std::vector<std::uint8_t> bytes;
};

TEST_F(TextFit, ALineBreaksAtItsLastCandidate)
{
    // "AA(AAAA)": 10 + 10 + 4 = 24, then 34, 44, 54 > 50 at the third A of
    // the parenthesis: the line ends before "(".
    EXPECT_EQ(brk("AA(AAAA)", 50.0f), 2);
    // After a space the word in parentheses still moves whole.
    EXPECT_EQ(brk("AA (AAAA)", 50.0f), 3);
    // "((" : no candidate before the second bracket; the first opens the text.
    EXPECT_EQ(brk("((AAAAAA", 30.0f), 4);
    // "AAA-AAA": 34 after the hyphen, 44, then 54 > 45: after the hyphen.
    EXPECT_EQ(brk("AAA-AAA", 45.0f), 4);
    // "AAA-)AAA": a hyphen before ")" is no candidate; after ")" is (38,
    // then 48 > 45).
    EXPECT_EQ(brk("AAA-)AAA", 45.0f), 5);
    // No candidate: where the width ran out (30 fits, 40 > 35).
    EXPECT_EQ(brk("AAAAAA", 35.0f), 3);
    // A newline ends the line at once; the next starts after it.
    EXPECT_EQ(brk("A\nAAAA", 100.0f), 2);
    // The text fits: the answer is its end.
    EXPECT_EQ(brk("AA A", 100.0f), 4);
    // A character wider than the line still moves on.
    EXPECT_EQ(brk("AAA", 5.0f), 1);
}

TEST_F(TextFit, JapaneseRulesKeepClosingMarksOffLineStartsAndOpeningMarksOffLineEnds)
{
    // "ああ。あ" in 25: the width runs out at "。" (byte 6).
    const char* closing = "ああ。あ";
    EXPECT_EQ(brk(closing, 25.0f), 6);  // without the rules the line would start with "。"
    mnTextSetLineRules(true);
    EXPECT_EQ(brk(closing, 25.0f), 3);  // "あ" / "あ。あ"
    // "あ「ああ" in 25: the width runs out at the second "あ" (byte 6); the
    // line would end with "「", so the break moves before it.
    EXPECT_EQ(brk("あ「ああ", 25.0f), 3);
    mnTextSetLineRules(false);
    EXPECT_EQ(brk("あ「ああ", 25.0f), 6);
}

TEST_F(TextFit, LineCopiesAndCounts)
{
    char buf[16];
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(mnTextLine(buf, "AB\n\nCD", 0, 1), 1u);
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(mnTextLine(buf, "AB\n\nCD", 0, sizeof buf), 3u);
    EXPECT_STREQ(buf, "AB");
    EXPECT_EQ(mnTextLine(buf, "AB\n\nCD", 1, sizeof buf), 2u);
    EXPECT_STREQ(buf, " ");
    EXPECT_EQ(mnTextLine(buf, "AB\n\nCD", 2, sizeof buf), 3u);
    EXPECT_STREQ(buf, "CD");
    EXPECT_EQ(mnTextLine(buf, "ABCDE", 0, 3), 3u);
    EXPECT_STREQ(buf, "AB");
    // A two-byte buffer cannot hold "あ" (3 bytes): nothing of it is copied.
    EXPECT_EQ(mnTextLine(buf, "あ", 0, 3), 1u);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(mnTextLine(buf, "AB", 0, 0), 0u);

    EXPECT_EQ(mnTextLineCount("AB\n\nCD"), 3);
    EXPECT_EQ(mnTextLineCount(""), 0);
    // "AAAAAA" in 35 makes "AAA" twice.
    EXPECT_EQ(mnTextLineCount("AAAAAA", 35.0f, 0), 2);
}

class Timing : public ::testing::Test {
protected:
    void SetUp() override
    {
        env = sysEnv::get();
        ASSERT_NE(env, nullptr);
        savedRefresh = env->refreshIndex;
        savedInterval = env->presentInterval;
        env->refreshIndex = 0;  // 60 Hz
        env->presentInterval = 0;  // every frame
    }
    void TearDown() override
    {
        env->refreshIndex = savedRefresh;
        env->presentInterval = savedInterval;
        mnHelperSetFrames(0);
    }
    sysEnv* env = nullptr;
    std::int32_t savedRefresh = 0, savedInterval = 0;
};

TEST_F(Timing, PulsesAndBlinkFollowTheFrameCounterAtTheDisplayRate)
{
    EXPECT_EQ(mnHelperFps(), 60u);
    // Speed 60 at 60 fps: a period of 60 frames, 30 up and 30 down.
    const struct {
        std::uint32_t frame;
        std::uint8_t value;
    } cases[] = {{0, 0}, {15, 100}, {30, 200}, {45, 100}, {59, 7}, {60, 0}, {75, 100}};
    for (const auto& c : cases) {
        mnHelperSetFrames(c.frame);
        EXPECT_EQ(mnPulse(0, 200, 60), c.value) << c.frame;
    }
    // Falling waves: 191 -> 127 at frame 15 is 191 - 64 * 15 / 30 = 159.
    mnHelperSetFrames(15);
    std::uint8_t rgba[4];
    mnPulseColor(rgba);
    EXPECT_EQ(rgba[0], 159);
    EXPECT_EQ(rgba[1], 159);
    EXPECT_EQ(rgba[2], 65 + 127 * 15 / 30);
    EXPECT_EQ(rgba[3], 255);

    const struct {
        std::uint32_t frame;
        bool on;
    } blink[] = {{0, false}, {29, false}, {30, true}, {59, true}, {60, false}};
    for (const auto& b : blink) {
        mnHelperSetFrames(b.frame);
        EXPECT_EQ(mnBlink(), b.on) << b.frame;
    }
}

TEST_F(Timing, TheFrameSkipDivisorCoversAllFiveSettings)
{
    // 50 Hz (refresh index 4) over the fifth divisor (4): 12 frames a second.
    env->refreshIndex = 4;
    env->presentInterval = 4;
    EXPECT_EQ(mnHelperFps(), 12u);
    // mnApproach at 12 fps: a step of 10 * 60 / 12 = 50.
    EXPECT_FLOAT_EQ(mnApproach(0.0f, 100.0f, 10.0f), 50.0f);
}

TEST_F(Timing, ApproachStepsThenEasesIn)
{
    EXPECT_FLOAT_EQ(mnApproach(0.0f, 100.0f, 10.0f), 10.0f);
    EXPECT_FLOAT_EQ(mnApproach(100.0f, 0.0f, -10.0f), 90.0f);
    // Within one step: half of the rest at 60 fps.
    EXPECT_FLOAT_EQ(mnApproach(95.0f, 100.0f, 10.0f), 97.5f);
    // A move below 0.001 lands.
    EXPECT_EQ(mnApproach(99.9995f, 100.0f, 10.0f), 100.0f);
    EXPECT_EQ(mnAbsf(-2.5f), 2.5f);
}

TEST(TextFitDrawing, RoleColoursAndTheBandSprite)
{
    std::uint8_t c[4];
    mnRoleColor(c, 5, false, false);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(c), 4), std::string(4, char(255)));
    mnRoleColor(c, 1, true, true);
    EXPECT_EQ(c[3], 160);
    mnRoleColor(c, 1, false, true);
    EXPECT_EQ(c[3], 255);

    mnPrim prim(nullptr, 0, 0xFFFF);
    mnPrimUnit* u = mnPrimUnitCreate(&prim);
    ASSERT_NE(u, nullptr);
    // From (0, 0) to (10, 0), width 4: the normal (0, 2).
    const float a[2] = {0.0f, 0.0f}, b[2] = {10.0f, 0.0f};
    mnArrowSprite(a, b, u, 4.0f);
    const float want[4][2] = {{0.0f, 2.0f}, {10.0f, 2.0f}, {0.0f, -2.0f}, {10.0f, -2.0f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(u->corners[i][0], want[i][0]) << i;
        EXPECT_FLOAT_EQ(u->corners[i][1], want[i][1]) << i;
    }
    // Equal points collapse onto the point.
    const float p[2] = {3.0f, 4.0f};
    mnArrowSprite(p, p, u, 4.0f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(u->corners[i][0], 3.0f);
        EXPECT_EQ(u->corners[i][1], 4.0f);
    }
}

}  // namespace
