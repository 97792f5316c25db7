#pragma once
// Menu fonts ("TNFK" files): the font data manager with its two slots, the
// font objects, glyph look-up, glyph images and text images.
//
// A font file is checked whole when it arrives: its palette, glyph table and
// every glyph bitmap must lie inside the file, each bitmap must fit its cell
// and the table must be sorted (the look-up is a binary search). A damaged
// font is refused and never reports loaded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "prg/mn/mnFontStr.h"
#include "prg/mn/mnPackage.h"

class gpuTex;
class gpuImage;
class mnTexHandle;

constexpr std::uint16_t kMnGlyphImageId = 0x55F0;
constexpr std::uint32_t kMnGlyphQuestion = 0x3F;

struct mnGlyph {
    std::uint32_t code = 0;
    std::int8_t cellWidth = 0, cellHeight = 0, width = 0, height = 0;
    std::int8_t xOffset = 0, yOffset = 0, advance = 0;
    std::uint32_t bitmap = 0;  // offset in the file
};

class mnFontData : public mnDataHolder {
public:
    using mnDataHolder::mnDataHolder;

    // Takes a font file: false for a wrong magic or a damaged file.
    bool bind(const std::uint8_t* data, std::size_t size);
    // The glyph of a code, or null; remembered as the last glyph.
    const mnGlyph* lookup(std::uint32_t code);
    bool bound() const { return !file.empty(); }

    std::uint8_t bitsPerPixel = 0;
    std::int8_t lineHeight = 0;
    std::vector<std::uint8_t> file;
    std::vector<std::uint8_t> palette;  // 2^bits x R, G, B, A
    std::vector<mnGlyph> glyphs;
    const mnGlyph* lastGlyph = nullptr;
    std::int32_t spaceAdvance = 0;

protected:
    bool process(const std::uint8_t* data, std::size_t size) override { return bind(data, size); }
};

struct mnFontSlot {
    mnFontData* font = nullptr;
    std::int32_t alternative = -1;
};

class mnFontDataManager {
public:
    struct Name {
        sysFileId file;
        const char* name;
    };
    virtual ~mnFontDataManager();

    virtual mnFontData* load(std::uint32_t slot, std::uint8_t optionA, std::uint8_t optionB);
    virtual void release(std::uint32_t slot);
    virtual mnFontData* get(std::uint32_t slot) const;

    // Sets the name table and the two slots (once).
    void init();
    std::int32_t findByName(const char* name) const;
    // 0 no font, 1 loading (or failed), 2 loaded.
    std::int32_t loaded(std::uint32_t slot) const;
    bool failed(std::uint32_t slot) const;

    const Name* names = nullptr;
    std::uint32_t count = 0;
    std::vector<mnFontSlot> slots;
};

mnFontDataManager* mnFontDataManagerGet();
mnFontDataManager* mnFontDataManagerPeek();
void mnFontDataManagerDestroy();
// The slot of a font name in the manager's table, -1 when there is none
// (or no manager).
std::int32_t mnFontDataManagerFindByName(const char* name);

// A glyph of a text with its image: the code is looked up in its font (an
// icon code in the font's alternative font, or the font itself when it has
// none); a missing code becomes "?" of font 0, and when font 0 lacks "?"
// the glyph stays empty (no image, no advance) rather than trying again.
class mnFontCharImage : public mnFontChar {
public:
    ~mnFontCharImage() override;
    bool init(std::uint32_t code, std::int32_t font) override;
    // The image sits at the pen plus the glyph's offsets; the scale is not
    // applied (a text image is drawn at the font's own size).
    void place(float penX, float penY, float) override
    {
        x = penX + xOffset;
        y = penY + yOffset;
    }
    void shiftX(float dx) override { x += dx; }
    void shiftY(float dy) override { y += dy; }
    void squeeze(float ratio) override { x *= ratio; }

    std::int8_t cellWidth = 0, cellHeight = 0;
    gpuTex* image = nullptr;
    // Laid-out position in a text image.
    float x = 0.0f, y = 0.0f;
};

// The glyph of a code for a record: fills the record's font, code and
// metrics (zeroed when none is found) and answers the glyph and its font.
const mnGlyph* mnFontResolve(std::uint32_t code, std::int32_t font, mnFontChar* record, mnFontData** fontOut);

// Whether a code is an icon (looked up in the alternative font).
bool mnFontIsIconRange(std::uint32_t code);
// A glyph image: a paletted cell-size image (texture id 0x55F0) holding the
// bitmap at its top left; null for an empty cell.
gpuTex* mnFontGlyphImage(const mnFontData& font, const mnGlyph& glyph);

// A text drawn into one image.
class mnFontStrImage : public mnFontStr {
public:
    ~mnFontStrImage() override;
    mnFontChar* glyph(std::uint32_t i) override { return i < glyphs.size() ? glyphs[i] : nullptr; }
    std::uint32_t glyphCount() const override { return std::uint32_t(glyphs.size()); }
    void makeGlyphs() override;
    void freeGlyphs() override;

    std::uint8_t colourFlag = 1;
    std::uint8_t colour[4] = {255, 255, 255, 255};
    std::vector<mnFontCharImage*> glyphs;
};

// Each dimension: the box when it is bounded, else the measured size;
// truncated and rounded up to a power of two, at least 2.
void mnTextImageSize(float widest, float totalHeight, float boxWidth, float boxHeight, std::uint32_t* w,
                     std::uint32_t* h);
std::uint32_t mnPowerOfTwoAtLeast2(std::uint32_t v);
// The image of a laid-out text: glyph images copied at their positions
// (clipped), the font's palette, the text colour when the flag is set. Null
// without glyph images' font or when the image cannot be made.
gpuImage* mnTextImageCompose(const mnFontStrImage& s);
gpuImage* mnFontTexMake(mnFontStrImage* s);
mnTexHandle* mnFontTexMakeTexture(mnFontStrImage* s);
mnTexHandle* mnFontSetupAndMake(mnFontStrImage* s, const char* text, float boxWidth, float boxHeight);

