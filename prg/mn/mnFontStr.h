#pragma once
// Font strings: a text's own copy with its escapes expanded, split into
// glyph records, broken into lines inside an optional box, placed and
// aligned. Three variants differ only in their glyph records: metrics only
// (mnFontStrMeasure), glyph images (mnFontStrImage, mnFont.h) and textured
// quads (the text node's).
//
// Text: zero-terminated UTF-8; a glyph's code is its bytes packed, first
// byte highest. Escapes start with 0x11: "c" + 8 hex digits (colour, kept),
// "j" "k" "l" "p" "n" "o" "q" + one byte (insertion by callback 0-6),
// "m" + 3 bytes and "w" + 2 bytes (kept for the drawer: the layout and the
// drawers here give them no meaning), any other letter dropped.
// Malformed input stops at the terminator: a sequence or escape cut short by
// it is dropped, and an escape byte at the very end is dropped.
#include <cfloat>
#include <cstdint>
#include <string>
#include <vector>

struct mnTextElement {
    enum Kind : std::uint8_t { kEnd = 0, kNewLine = 1, kTab = 2, kColour = 3, kInsert = 5, kOther = 6 };
    std::uint32_t consumed = 0;
    std::uint32_t outputLength = 0;
    std::uint32_t code = 0;
    std::uint8_t isGlyph = 0;
    std::uint8_t kind = kOther;
    std::uint8_t colour[4] = {0, 0, 0, 0};
    const char* inserted = nullptr;
};

// An insertion callback: stores the text to insert at *text and answers its
// length in bytes.
using mnFontInsertFn = std::uint32_t (*)(std::uint8_t param, const char** text);
// Indexed by insertion letter "j" "k" "l" "p" "n" "o" "q"; filled by the
// menu code, null entries insert nothing.
extern mnFontInsertFn gMnFontInsert[7];

// One element at p. With `callInsertions` false an insertion is recognised
// (3 bytes, nothing inserted) without calling back.
void mnFontScan(const char* p, mnTextElement* e, bool callInsertions = true);
bool mnFontIsNoLineStart(std::uint32_t code);
// Icons of the four drawn ranges (untinted by the text drawer).
bool mnFontIsIconCode(std::uint32_t code);

// The base glyph record: metrics only.
class mnFontChar {
public:
    virtual ~mnFontChar() = default;
    // Looks the code up (an icon code in the font's alternative font); a
    // missing code becomes "?" of font 0; with no "?" the record stays empty.
    virtual bool init(std::uint32_t code, std::int32_t font);
    virtual void place(float, float, float) {}
    virtual void shiftX(float) {}
    virtual void shiftY(float) {}
    virtual void squeeze(float) {}

    std::int32_t font = 0;
    std::uint32_t code = 0;
    float xOffset = 0.0f, yOffset = 0.0f, width = 0.0f, height = 0.0f, advance = 0.0f;
    float rightBearing = 0.0f;
};

struct mnFontItem {
    enum Kind : std::uint32_t { kWord = 0, kChar = 1, kSpace = 2, kTab = 3, kNewLine = 4, kEnd = 5, kUnset = 6 };
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    std::uint32_t kind = kUnset;
    std::uint32_t offset = 0;
    std::uint8_t lineStart = 0;
};

class mnFontStr {
public:
    static constexpr std::uint8_t kNoBreak = 0x10;

    mnFontStr() = default;
    virtual ~mnFontStr() = default;
    mnFontStr(const mnFontStr&) = delete;
    mnFontStr& operator=(const mnFontStr&) = delete;

    virtual mnFontChar* glyph(std::uint32_t i) = 0;
    virtual std::uint32_t glyphCount() const = 0;
    virtual void setFontId(std::int32_t v) { font = v; }
    virtual void setScale(float v) { scale = v; }
    virtual void setString(const char* text);
    virtual void setBoxWidth(float v) { boxWidth = v; }
    virtual void setBoxHeight(float v) { boxHeight = v; }
    virtual void setExtraPitch(float v) { extraPitch = v; }
    virtual void setLineGap(float v) { lineGap = v; }
    virtual void setMode(std::int32_t v) { mode = v; }
    virtual void setAlign(std::uint8_t v) { align = v; }
    virtual void setVAlign(std::uint8_t v) { verticalAlign = v; }
    virtual void setIntegerPitch(std::int32_t v) { integerPitch = v; }
    virtual void makeGlyphs() = 0;
    virtual void freeGlyphs() = 0;

    void layout();
    void rebuild();
    void setup(float scale, const char* text, const float box[2]);

    bool hasText = false;
    std::string text;  // the stored text, escapes expanded
    std::vector<mnFontItem> items;
    float boxWidth = FLT_MAX, boxHeight = FLT_MAX;
    float extraPitch = 0.0f;
    float lineGap = 4.0f;
    float penX = 0.0f, penY = 0.0f;
    float widest = 0.0f;
    float totalHeight = 0.0f;
    std::int32_t font = 0;
    float scale = 1.0f;
    float pitch = 0.0f;
    float spaceWidth = 0.0f;
    float lineHeight = 0.0f;
    float pendingPitch = 0.0f;
    std::uint32_t lineCount = 0;
    std::uint32_t lineFirst = 0, lineItems = 0;
    std::uint8_t squeezePending = 0;
    std::int32_t mode = 0;  // 0 automatic, 1 words, 2 characters
    std::int32_t integerPitch = 0;
    std::uint8_t align = 0;  // low four bits: 0 none, 1 centre, 2 right, 3 spread
    std::uint8_t verticalAlign = 0;  // 0 none, 1 centre, 2 bottom

protected:
    // The codes of the stored text's glyph elements that are not spaces.
    std::vector<std::uint32_t> glyphCodes() const;

private:
    void makeItems(bool byChars);
    bool placeItem(const mnFontItem& item);
    void placeRun(std::uint32_t first, std::uint32_t count);
    void newLine();
    void finishLine();
    void alignHorizontal();
    void alignVertical();
};

// Measuring: glyph metrics only.
class mnFontStrMeasure : public mnFontStr {
public:
    ~mnFontStrMeasure() override { freeGlyphs(); }
    mnFontChar* glyph(std::uint32_t i) override { return i < glyphs.size() ? &glyphs[i] : nullptr; }
    std::uint32_t glyphCount() const override { return std::uint32_t(glyphs.size()); }
    void makeGlyphs() override;
    void freeGlyphs() override { glyphs.clear(); }

    std::vector<mnFontChar> glyphs;
};
