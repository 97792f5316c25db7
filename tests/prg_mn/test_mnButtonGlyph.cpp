// Button glyph texts: glyphs and words by button type, the character
// callbacks, and the key callbacks on hand-made key records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "prg/mn/mnButtonGlyph.h"
#include "prg/mn/mnFontStr.h"
#include "prg/mn/mnSystem.h"

namespace {

std::string text(const mnGlyphEntry& e) { return std::string(e.text, e.length); }

using Callback = std::uint32_t (*)(std::uint8_t, const char**);
std::string call(Callback fn, char c)
{
    const char* t = nullptr;
    const std::uint32_t n = fn(std::uint8_t(c), &t);
    return t != nullptr ? std::string(t, n) : std::string("<none>");
}

std::string key(const std::uint8_t* record, int which, char letter)
{
    const char* t = nullptr;
    const std::uint32_t n = mnGlyphForKey(record, which, std::uint8_t(letter), &t);
    return t != nullptr ? std::string(t, n) : std::string("<none>");
}

// The glyphs as UTF-8.
const std::string E000 = "\xEE\x80\x80", E001 = "\xEE\x80\x81", E002 = "\xEE\x80\x82", E003 = "\xEE\x80\x83",
                  E004 = "\xEE\x80\x84", E005 = "\xEE\x80\x85", E006 = "\xEE\x80\x86", E007 = "\xEE\x80\x87",
                  E008 = "\xEE\x80\x88", E009 = "\xEE\x80\x89", E00A = "\xEE\x80\x8A", E00B = "\xEE\x80\x8B",
                  E00C = "\xEE\x80\x8C", E00D = "\xEE\x80\x8D";

class ButtonGlyphs : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = mnLanguage().rv;
        mnGlyphInit();
    }
    void TearDown() override
    {
        mnLanguage().rv = saved;
        for (auto& fn : gMnFontInsert)
            fn = nullptr;
    }
    std::uint32_t saved = 0;
};

TEST_F(ButtonGlyphs, TypesGiveGlyphsOrWordsOfTheMenuLanguage)
{
    mnLanguage().rv = 0;
    EXPECT_EQ(text(mnGlyphForType(0)), E009);
    EXPECT_EQ(text(mnGlyphForType(9)), E005);
    EXPECT_EQ(text(mnGlyphForType(15)), E00D);
    // Type 16 is two glyphs, 6 bytes.
    EXPECT_EQ(mnGlyphForType(16).length, 6u);
    EXPECT_EQ(text(mnGlyphForType(16)), E005 + E004);
    EXPECT_EQ(text(mnGlyphForType(23)), E001);
    EXPECT_EQ(text(mnGlyphForType(24)), E000);
    EXPECT_EQ(text(mnGlyphForType(17)), "left stick");
    EXPECT_EQ(text(mnGlyphForType(19)), "directional pad");
    EXPECT_EQ(mnGlyphForType(25).length, 0u);
    EXPECT_EQ(mnGlyphForType(-1).length, 0u);
    mnLanguage().rv = 1;
    EXPECT_EQ(text(mnGlyphForType(17)), "LS");
    EXPECT_EQ(text(mnGlyphForType(18)), "RS");
    mnLanguage().rv = 2;
    EXPECT_EQ(text(mnGlyphForType(19)), "Steuerkreuz");
    // Columns 8 and 9 are English; a column past the table reads column 0.
    mnLanguage().rv = 9;
    EXPECT_EQ(text(mnGlyphForType(10)), "left stick button");
    mnLanguage().rv = 10;
    EXPECT_EQ(text(mnGlyphForType(11)), "manípulo analógico direito");
    mnLanguage().rv = 40;
    EXPECT_EQ(text(mnGlyphForType(18)), "right stick");
    // The left stick button in column 7 is our own word, like the right's.
    EXPECT_STREQ(mnGlyphWord(10, 7), "左摇杆按钮");
    EXPECT_STREQ(mnGlyphWord(11, 7), "右摇杆按钮");
}

TEST_F(ButtonGlyphs, CharacterCallbacksIndexTheTableFromTheirBases)
{
    mnLanguage().rv = 0;
    // 'a' base: 'a' -> type 0, 'm' (12) -> type 17 (a word), 'p' (15) ->
    // type 23 (as type 4).
    EXPECT_EQ(call(mnGlyphCharA, 'a'), E009);
    EXPECT_EQ(call(mnGlyphCharA, 'm'), "left stick");
    EXPECT_EQ(call(mnGlyphCharA, 'p'), E001);
    // 'R' base: 'R' -> 0, 'S' -> type 1.
    EXPECT_EQ(call(mnGlyphCharR, 'S'), E008);
    // 'I' base: 'I' + 36 = 'm' -> type 15.
    EXPECT_EQ(call(mnGlyphCharI, 'm'), E00D);
    // '?' base: '?' + 51 = 'r' -> type 5 (the last entry).
    EXPECT_EQ(call(mnGlyphCharQ, 'r'), E003);
    // '1' base: '1' + 49 = 'b' -> type 24 (as type 3).
    EXPECT_EQ(call(mnGlyphChar1, 'b'), E000);
    // Outside the 52 entries nothing is inserted.
    EXPECT_EQ(call(mnGlyphCharA, 'a' + 52), "<none>");
    EXPECT_EQ(call(mnGlyphChar1, '0'), "<none>");
}

TEST_F(ButtonGlyphs, KeyCallbacksFollowTheKeyRecord)
{
    // Default rows: first 8..15, second 8, 9, 10, 11, 16..19.
    std::uint8_t rec[36] = {};
    const std::uint8_t first[8] = {8, 9, 10, 11, 12, 13, 14, 15};
    const std::uint8_t second[8] = {8, 9, 10, 11, 16, 17, 18, 19};
    std::memcpy(rec + 15, first, 8);
    std::memcpy(rec + 23, second, 8);
    // 'a': function 13 at slot 5 of the first row, code 13, type 3.
    EXPECT_EQ(key(rec, 0, 'a'), E000);
    // 'f': function 17 at slot 5 of the second row, code 17, type 3.
    EXPECT_EQ(key(rec, 0, 'f'), E000);
    // 'i': function 9 looked up in the first row: slot 1, code 9, type 9.
    EXPECT_EQ(key(rec, 0, 'i'), E005);
    // 'k': type 1 itself.
    EXPECT_EQ(key(rec, 0, 'k'), E008);
    // 'l': function 9 (type 9) joined with function 11 of the first row
    // (slot 3, code 11, type 7).
    EXPECT_EQ(key(rec, 0, 'l'), E005 + E004);
    // Second callback: 'm' the left stick word; 'l' function 8, code 8,
    // type 8.
    mnLanguage().rv = 0;
    EXPECT_EQ(key(rec, 1, 'm'), "left stick");
    EXPECT_EQ(key(rec, 1, 'l'), E007);
    // Letters r and s give nothing, t only to the first callback.
    EXPECT_EQ(key(rec, 0, 'r'), "<none>");
    EXPECT_EQ(key(rec, 0, 's'), "<none>");
    EXPECT_EQ(key(rec, 0, 't'), E005);
    EXPECT_EQ(key(rec, 1, 't'), "<none>");
    EXPECT_EQ(key(rec, 0, 'u'), "<none>");
    EXPECT_EQ(key(rec, 0, 'A'), "<none>");

    // Swap functions 13 and 15 in the first row: 'a' (function 13) is now
    // found at slot 7: code 15, type 5.
    rec[15 + 5] = 15;
    rec[15 + 7] = 13;
    EXPECT_EQ(key(rec, 0, 'a'), E003);
    // Function 17 moved to slot 0 of the second row: code 8, type 8.
    rec[23 + 0] = 17;
    rec[23 + 5] = 8;
    EXPECT_EQ(key(rec, 0, 'f'), E007);
    // Function 14 moved to slot 2: code 10, type 6.
    rec[15 + 6] = 10;
    rec[15 + 2] = 14;
    EXPECT_EQ(key(rec, 0, 'b'), E006);
}

TEST_F(ButtonGlyphs, AFunctionNotFoundIsItsOwnCodeAndCodesPastTheTableGiveNothing)
{
    // A damaged record: every byte 200, so no function is found.
    std::uint8_t rec[36];
    std::memset(rec, 200, sizeof rec);
    // Function 9 becomes code 9 (type 9), function 13 code 13 (type 3).
    EXPECT_EQ(key(rec, 0, 'i'), E005);
    EXPECT_EQ(key(rec, 0, 'a'), E000);
    EXPECT_EQ(key(nullptr, 0, 'i'), E005);
    // Functions outside 8..19 are their own codes: 5 (type 15) and 23
    // (type 2) are in the table, 24 and more, or below 0, are not.
    EXPECT_EQ(text(mnGlyphForFunction(rec, 5)), E00D);
    EXPECT_EQ(text(mnGlyphForFunction(rec, 23)), E002);
    EXPECT_EQ(mnGlyphForFunction(rec, 24).length, 0u);
    EXPECT_EQ(mnGlyphForFunction(rec, 200).length, 0u);
    EXPECT_EQ(mnGlyphForFunction(rec, -1).length, 0u);
    // Found at slot 0 of the second row, function 19 is code 8 (type 8).
    rec[23] = 19;
    EXPECT_EQ(text(mnGlyphForFunction(rec, 19)), E007);
}

TEST_F(ButtonGlyphs, InitFillsTheFontLayerTable)
{
    mnLanguage().rv = 0;
    // Escape "j" + 'a' inserts the glyph of type 0.
    mnTextElement e;
    mnFontScan("\x11" "ja", &e);
    ASSERT_NE(e.inserted, nullptr);
    EXPECT_EQ(std::string(e.inserted, e.outputLength), E009);
    // Escape "o" + '?' inserts type 0 too; "q" + '1' likewise.
    mnFontScan("\x11" "o?", &e);
    EXPECT_EQ(std::string(e.inserted, e.outputLength), E009);
    mnFontScan("\x11" "k" "T", &e);  // 'T' - 'R' = 2 -> type 2
    EXPECT_EQ(std::string(e.inserted, e.outputLength), E002);
}

}  // namespace
