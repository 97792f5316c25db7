// Font files, glyph look-up and images, text image sizes.
#include <gtest/gtest.h>

#include <cfloat>
#include <memory>
#include <vector>

#include "prg/mn/mnFont.h"
#include "prg/mn/mnOpd.h"
#include "prg_mn/mnTestBytes.h"
#include "tools/lib/klvMenuWriter.h"
#include "zq/gpuSoftImage.h"
#include "zq/gpuTex.h"
#include "zq/zqUniqueId.h"

namespace {

using mntest::at32;
using mntest::Bytes;

// A 4-bit font: "A" (3 x 2 bitmap in a 4 x 5 cell), "C" (1 x 1). Palette
// entry i is (i, 2i, 3i, 255).
Bytes handFont()
{
    // The 24-byte header holds the bits per pixel at 8, the line height at 9, the glyph count at
    // 12, and the offsets of the palette and the glyph table at 16 and 20. Sixteen 4-byte palette
    // entries fill 24 to 87.
    Bytes b(24, 0);
    std::memcpy(b.data(), "TNFK", 4);
    b[8] = 4;
    b[9] = 18;
    at32(b, 12, 2);
    at32(b, 16, 24);
    at32(b, 20, 88);
    for (int i = 0; i < 16; ++i) {
        b.resize(24 + 64);
        b[24 + std::size_t(i) * 4] = std::uint8_t(i);
        b[25 + std::size_t(i) * 4] = std::uint8_t(2 * i);
        b[26 + std::size_t(i) * 4] = std::uint8_t(3 * i);
        b[27 + std::size_t(i) * 4] = 255;
    }
    b.resize(120, 0);
    // Two 16-byte glyph records fill 88 to 119: code, cell size, bitmap size, x and y offset,
    // advance, and at byte 12 the bitmap's offset in the file. Their codes must rise.
    at32(b, 88, 'A');
    b[92] = 4;
    b[93] = 5;
    b[94] = 3;
    b[95] = 2;
    b[96] = 1;
    b[97] = 0xFE;  // -2
    b[98] = 5;
    at32(b, 100, 120);
    at32(b, 104, 'C');
    b[108] = 2;
    b[109] = 2;
    b[110] = 1;
    b[111] = 1;
    b[114] = 2;
    at32(b, 116, 124);
    // "A": rows of 3 pixels in 2 bytes each: 1 2 3 | 4 5 6.
    b.resize(125, 0);
    // The high half of a byte is the left pixel and a row starts on a new byte: 0x12 0x30 reads 1
    // 2 3, then four bits of padding.
    b[120] = 0x12;
    b[121] = 0x30;
    b[122] = 0x45;
    b[123] = 0x60;
    b[124] = 0xF0;
    return b;
}

TEST(MenuFontFile, GlyphsAreFoundAndUnpackedRowByRow)
{
    mnFontData f(0, 0, 1);
    const Bytes b = handFont();
    ASSERT_TRUE(f.bind(b.data(), b.size()));
    EXPECT_EQ(f.spaceAdvance, 5);  // the first entry's advance
    EXPECT_EQ(f.lineHeight, 18);
    // "B" falls between the two codes, 0 before the first and 0xFFFFFFFF after the last, so misses
    // are tried in the gap and past both ends.
    EXPECT_EQ(f.lookup('B'), nullptr);
    EXPECT_EQ(f.lookup(0), nullptr);
    EXPECT_EQ(f.lookup(0xFFFFFFFFu), nullptr);
    const mnGlyph* a = f.lookup('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(f.lastGlyph, a);
    EXPECT_EQ(a->yOffset, -2);
    ASSERT_NE(f.lookup('C'), nullptr);

    // The image has the size of the 4 x 5 cell, not of the 3 x 2 bitmap, which sits at its top
    // left with index 0 around it. The glyph's offsets (1, -2) are not applied here. The caller
    // deletes the image.
    gpuTex* image = mnFontGlyphImage(f, *a);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->id, kMnGlyphImageId);
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->height, 5);
    const std::uint8_t expected[5][4] = {{1, 2, 3, 0}, {4, 5, 6, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(image->pixels[r * 4 + c], expected[r][c]) << r << "," << c;
    delete image;
}

TEST(MenuFontFile, DamagedFontsAreRefused)
{
    const Bytes good = handFont();
    {
        mnFontData f(0, 0, 1);
        ASSERT_TRUE(f.bind(good.data(), good.size()));
    }
    // Lengths 0 to 124 cut the file in the header, the palette, the glyph table and the bitmaps in
    // turn; at 124 just the one bitmap byte of "C" is gone.
    for (std::size_t n = 0; n < good.size(); ++n) {
        mnFontData f(0, 0, 1);
        EXPECT_FALSE(f.bind(good.data(), n)) << n << " bytes";
    }
    // A case changes one byte of the good font. A count of 3 would need records up to 88 + 48 =
    // 136, past the 125 bytes; offset 125 is the first byte after the file; 'D' puts the first
    // code above 'C'; 0x80 is -128 as a signed byte.
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
    } cases[] = {
        {"wrong magic", 0, 'X'},
        {"6 bits per pixel", 8, 6},
        {"glyph count past the table", 12, 3},
        {"bitmap wider than its cell", 94, 5},
        {"bitmap taller than its cell", 95, 6},
        {"bitmap offset past the end", 100, 125},
        {"table out of order", 88, 'D'},
        {"negative width", 94, 0x80},
    };
    for (const Case& c : cases) {
        Bytes b = good;
        b[c.at] = c.value;
        mnFontData f(0, 0, 1);
        EXPECT_FALSE(f.bind(b.data(), b.size())) << c.what;
        EXPECT_FALSE(f.bound()) << c.what;
    }
}

TEST(MenuFontFile, GeneratedFontsCoverAsciiAndReadBack)
{
    for (bool bold : {false, true}) {
        const Bytes b = klvtools::menuFontFile(klvtools::menuGeneratedFont(20, bold));
        mnFontData f(0, 0, 1);
        ASSERT_TRUE(f.bind(b.data(), b.size()));
        for (std::uint32_t c = 0x20; c <= 0x7E; ++c)
            EXPECT_NE(f.lookup(c), nullptr) << c;
        EXPECT_EQ(f.glyphs.front().code, 0x20u);
        const mnGlyph* q = f.lookup('?');
        ASSERT_NE(q, nullptr);
        EXPECT_GT(q->width, 0);
        // "|" is the face's middle column on all seven rows, drawn 2 x 2.
        const mnGlyph* bar = f.lookup('|');
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->height, 14);
        gpuTex* image = mnFontGlyphImage(f, *bar);
        ASSERT_NE(image, nullptr);
        for (int r = 0; r < 14; ++r) {
            // Two face columns of 2 pixels lie left of the middle one, so the bar starts at pixel
            // 4 and pixel 3 must stay empty, in the bold face too.
            EXPECT_EQ(image->pixels[std::size_t(r) * image->width + 4], 15) << r;
            EXPECT_EQ(image->pixels[std::size_t(r) * image->width + 0], 0) << r;
            EXPECT_EQ(image->pixels[std::size_t(r) * image->width + 3], 0) << r;
        }
        delete image;
    }
}

// Gives a test its own font manager with empty slots. The manager is global, so TearDown destroys
// it to keep fonts from reaching the next test.
class MenuFonts : public ::testing::Test {
protected:
    void SetUp() override
    {
        fonts = mnFontDataManagerGet();
        ASSERT_NE(fonts, nullptr);
    }
    void TearDown() override { mnFontDataManagerDestroy(); }
    // Binds a font into a slot directly (no file threads).
    void put(std::uint32_t slot, const Bytes& b)
    {
        // The font is handed to the slot and not deleted here. The count of 1 is what a first load
        // leaves, so release treats it like a loaded font.
        auto* f = new mnFontData(fonts->names[slot].file, 0, 1);
        ASSERT_TRUE(f->bind(b.data(), b.size()));
        f->refCount = 1;
        fonts->slots[slot].font = f;
    }
    mnFontDataManager* fonts = nullptr;
};

TEST_F(MenuFonts, SlotsAndNames)
{
    EXPECT_EQ(fonts->count, 2u);
    EXPECT_EQ(fonts->findByName("wkm"), 0);
    EXPECT_EQ(fonts->findByName("wkb"), 1);
    EXPECT_EQ(fonts->findByName("WKM"), -1);
    EXPECT_EQ(fonts->loaded(0), 0);
    fonts->release(1);  // nothing held: nothing happens
    EXPECT_EQ(fonts->get(1), nullptr);
}

TEST_F(MenuFonts, LoadingALoadedSlotAddsAReference)
{
    mnFontData* a = fonts->load(1, 0, 1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->id, 855u);
    // The second load returns the same object and raises its count to 2, so it takes two releases
    // to empty the slot.
    EXPECT_EQ(fonts->load(1, 0, 1), a);
    EXPECT_EQ(a->refCount, 2);
    fonts->release(1);
    EXPECT_EQ(fonts->get(1), a);
    fonts->release(1);
    EXPECT_EQ(fonts->get(1), nullptr);
    EXPECT_EQ(fonts->loaded(1), 0);
    EXPECT_EQ(fonts->load(2, 0, 1), nullptr);  // two slots only
}

TEST_F(MenuFonts, MissingCodesBecomeQuestionMarkOfFontZeroOrStayEmpty)
{
    klvtools::MenuFont withQ = klvtools::menuGeneratedFont(20, false);
    put(0, klvtools::menuFontFile(withQ));
    put(1, handFont());
    mnFontCharImage g;
    EXPECT_TRUE(g.init('A', 1));
    EXPECT_EQ(g.code, std::uint32_t('A'));
    EXPECT_EQ(g.font, 1);
    EXPECT_EQ(g.advance, 5);
    // The result is still true: "?" from font 0 stands in, and code and font then name the glyph
    // really used, not the one asked for.
    EXPECT_TRUE(g.init('Z', 1));  // not in font 1
    EXPECT_EQ(g.code, kMnGlyphQuestion);
    EXPECT_EQ(g.font, 0);
    ASSERT_NE(g.image, nullptr);
    EXPECT_EQ(g.image->id, kMnGlyphImageId);

    // Font 0 without "?": one more look-up, then an empty glyph.
    mnFontDataManagerDestroy();
    // The old pointer died with the manager, and put writes through this member, so it must be
    // fetched again before slot 0 is refilled.
    fonts = mnFontDataManagerGet();
    put(0, handFont());
    mnFontCharImage e;
    EXPECT_FALSE(e.init('Z', 0));
    EXPECT_EQ(e.image, nullptr);
    EXPECT_EQ(e.advance, 0);
    EXPECT_EQ(e.width, 0);
}

TEST_F(MenuFonts, IconCodesUseTheAlternativeFontOrTheirOwn)
{
    klvtools::MenuFont icons;
    icons.bitsPerPixel = 8;
    icons.palette.assign(256, {0, 0, 0, 0});
    klvtools::MenuFontGlyph icon;
    // The code is the UTF-8 bytes EE 80 81 of the private use character U+E001 packed into one
    // number, not the code point.
    icon.code = 0xEE8081;
    icon.cellWidth = icon.cellHeight = 2;
    icon.advance = 9;
    icons.glyphs = {icon};
    klvtools::MenuFont plain = klvtools::menuGeneratedFont(20, false);
    put(0, klvtools::menuFontFile(plain));
    put(1, klvtools::menuFontFile(icons));
    mnFontCharImage g;
    // No alternative set: font 0 looks the icon up itself and falls back.
    EXPECT_TRUE(g.init(0xEE8081, 0));
    EXPECT_EQ(g.code, kMnGlyphQuestion);
    // The alternative is a slot number: the icon is now taken from font 1, as its advance of 9
    // shows.
    fonts->slots[0].alternative = 1;
    EXPECT_TRUE(g.init(0xEE8081, 0));
    EXPECT_EQ(g.font, 1);
    EXPECT_EQ(g.advance, 9);
}

TEST(MenuTextImage, SizesArePowersOfTwoAndOpenDimensionsTakeTheText)
{
    struct Case {
        // A bounded box dimension replaces the text's; FLT_MAX leaves the text's in place. The
        // value is cut to an integer before it is raised to a power of two, at least 2: 64.5 gives
        // 64, but 65 gives 128.
        float w, h, boxW, boxH;
        std::uint32_t expectW, expectH;
    } cases[] = {
        {100, 20, FLT_MAX, FLT_MAX, 128, 32},
        {100, 20, 300, 10, 512, 16},
        {100, 20, 300, FLT_MAX, 512, 32},  // bounded across only
        {100, 20, FLT_MAX, 10, 128, 16},   // bounded down only
        {0, 0, FLT_MAX, FLT_MAX, 2, 2},
        {1, 2.9f, FLT_MAX, FLT_MAX, 2, 2},
        {64, 64, FLT_MAX, FLT_MAX, 64, 64},
        {64.5f, 65, FLT_MAX, FLT_MAX, 64, 128},
    };
    for (const Case& c : cases) {
        std::uint32_t w = 0, h = 0;
        mnTextImageSize(c.w, c.h, c.boxW, c.boxH, &w, &h);
        EXPECT_EQ(w, c.expectW) << c.w << " x " << c.h;
        EXPECT_EQ(h, c.expectH) << c.w << " x " << c.h;
    }
}

TEST_F(MenuFonts, TextImageCopiesGlyphsClippedWithPaletteAndColour)
{
    put(0, handFont());
    mnFontStrImage s;
    s.text = "AA";
    s.widest = 6;
    s.totalHeight = 3;
    auto* a = new mnFontCharImage();
    ASSERT_TRUE(a->init('A', 0));
    a->x = 0.9f;  // truncated to 0
    a->y = 1;
    auto* b = new mnFontCharImage();
    ASSERT_TRUE(b->init('A', 0));
    b->x = 6;  // clipped at the image's right edge (8 wide)
    // At (6, -1) the cell spans x 6 to 9 and its row 0 lies above the image. What remains is the 4
    // 5 of row 1.
    b->y = -1;
    s.glyphs = {a, b};
    s.colourFlag = 1;
    s.colour[0] = 200;
    s.colour[1] = 100;
    s.colour[2] = 50;
    s.colour[3] = 128;
    gpuImage* image = mnTextImageCompose(s);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 8);
    EXPECT_EQ(image->height, 4);
    EXPECT_EQ(image->id, std::uint16_t(image->uniqueId));
    auto px = [&](int x, int y) { return image->pixels[y * 8 + x]; };
    EXPECT_EQ(px(0, 1), 1);
    EXPECT_EQ(px(2, 2), 6);
    EXPECT_EQ(px(6, 0), 4);  // second glyph's row 1 at y 0
    EXPECT_EQ(px(7, 0), 5);
    EXPECT_EQ(px(0, 0), 0);
    // Palette: tinted entries keep alpha x text alpha / 255.
    EXPECT_EQ(image->palette[4 * 3 + 0], 200);
    // The text colour replaces the entry's own (3, 6, 9); multiplied with it, blue would be 9 x 50
    // / 255 = 1.
    EXPECT_EQ(image->palette[4 * 3 + 2], 50);
    EXPECT_EQ(image->palette[4 * 3 + 3], 255 * 128 / 255);
    delete image;
}

// Not every texture's id comes from the unique ids: a text texture whose
// fresh id another texture already holds keeps a handle of its own, shows
// its own text image, and gives it back with its handle.
TEST_F(MenuFonts, ATextTextureWhoseIdIsTakenKeepsItsOwnImage)
{
    put(0, handFont());
    mnTexManagerCreate();
    // Restarting the ids makes the text's fresh id fall into the range taken below.
    zqUniqueIdResetForTest();
    // Textures holding the first unique ids, whichever the text will get.
    std::vector<std::unique_ptr<gpuTex>> taken;
    std::vector<mnTexHandle*> takenHandles;
    for (std::uint16_t id = 1000; id < 1064; ++id) {
        taken.push_back(std::make_unique<gpuTex>(3, 8, 8, 0));
        taken.back()->id = id;
        takenHandles.push_back(mnTexAcquireObject(taken.back().get()));
        ASSERT_NE(takenHandles.back(), nullptr);
    }
    mnTexHandle* h = nullptr;
    {
        // The string is gone before the checks, so the handle and its texture have to outlive it.
        mnFontStrImage s;
        h = mnFontSetupAndMake(&s, "AC", 16.0f, 8.0f);
    }
    ASSERT_NE(h, nullptr);
    ASSERT_NE(h->texture, nullptr);
    const std::uint16_t id = h->texture->id;
    ASSERT_GE(id, 1000);
    ASSERT_LT(id, 1064);
    // The index id - 1000 finds the texture with the same id. Matching by id alone would have
    // returned its handle and raised the count to 2.
    EXPECT_NE(h->texture, taken[id - 1000].get());
    EXPECT_NE(h, takenHandles[id - 1000]);
    EXPECT_EQ(takenHandles[id - 1000]->refCount.load(), 1);
    EXPECT_EQ(h->refCount.load(), 1);
    // The text image itself: 16 x 8, paletted.
    EXPECT_EQ(h->texture->width, 16);
    EXPECT_EQ(h->texture->height, 8);

    mnTexRelease(h);
    for (std::size_t i = 0; i < takenHandles.size(); ++i) {
        // The textures live in the test: their handles must not give them back.
        takenHandles[i]->texture = nullptr;
        mnTexRelease(takenHandles[i]);
    }
    mnTexManagerDestroy();
    // The queued jobs are pumped out before their queue is destroyed; the limit of 16 rounds keeps
    // a stuck job from hanging the test.
    for (int i = 0; i < 16 && (gpuTexJobCount(0) + gpuTexJobCount(1) + gpuTexJobCount(2)); ++i)
        gpuTexJobPump();
    gpuTexJobQueueDestroy();
}

}  // namespace
