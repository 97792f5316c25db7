// Font character textures: making plain and edged textures, sharing by
// key, the cache of plain main-font characters and its keep limit.
#include <gtest/gtest.h>

#include "prg/mn/mnFont.h"
#include "prg/mn/mnFontCharTex.h"
#include "tools/lib/klvMenuWriter.h"
#include "zq/gpuTex.h"

namespace {

// Palette: 15 = (200, 100, 50, 255), 8 = (80, 80, 80, 128), others clear.
// "A" is 13 x 20 with a full pixel at (0, 0) and a half one at (5, 0);
// "B" is 3 x 3, all full.
std::vector<std::uint8_t> texFont()
{
    klvtools::MenuFont f;
    f.bitsPerPixel = 4;
    f.lineHeight = 20;
    for (int i = 0; i < 16; ++i)
        f.palette.push_back({0, 0, 0, 0});
    f.palette[15] = {200, 100, 50, 255};
    f.palette[8] = {80, 80, 80, 128};
    klvtools::MenuFontGlyph a;
    a.code = 'A';
    a.cellWidth = a.width = 13;
    a.cellHeight = a.height = 20;
    a.advance = 14;
    a.pixels.assign(13 * 20, 0);
    a.pixels[0] = 15;
    a.pixels[5] = 8;
    klvtools::MenuFontGlyph b;
    b.code = 'B';
    b.cellWidth = b.width = 3;
    b.cellHeight = b.height = 3;
    b.advance = 4;
    b.pixels.assign(9, 15);
    f.glyphs = {a, b};
    return klvtools::menuFontFile(f);
}

class CharTextures : public ::testing::Test {
protected:
    void SetUp() override
    {
        mnFontDataManager* fonts = mnFontDataManagerGet();
        ASSERT_NE(fonts, nullptr);
        const std::vector<std::uint8_t> bytes = texFont();
        for (std::uint32_t slot = 0; slot < 2; ++slot) {
            auto* f = new mnFontData(fonts->names[slot].file, 0, 1);
            ASSERT_TRUE(f->bind(bytes.data(), bytes.size()));
            f->refCount = 1;
            fonts->slots[slot].font = f;
        }
        mnFontCharTexSetup(50, true);
    }
    void TearDown() override
    {
        mnFontCharTexManagerDestroy();
        mnFontDataManagerDestroy();
    }
    static const std::uint8_t* rgba(const gpuTex* t, int x, int y)
    {
        return t->pixels + (std::size_t(y) * t->width + std::size_t(x)) * 4;
    }
    const std::uint8_t white[4] = {255, 255, 255, 255};
    const std::uint8_t orange[4] = {255, 128, 0, 255};
    const std::uint8_t black[4] = {0, 0, 0, 255};
    const std::uint8_t blue[4] = {0, 0, 255, 255};
    const std::uint8_t clear[4] = {0, 0, 0, 0};
};

TEST_F(CharTextures, OutlinedGlyphIsDrawnTwoPixelsInOverItsEdge)
{
    gpuTex* t = mnFontCharTexMake(0, 2, 'A', orange, blue);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->format, kGpuTex32);
    EXPECT_EQ(t->width, 32);  // 13 + 4 -> 32
    EXPECT_EQ(t->height, 32);  // 20 + 4 -> 32
    EXPECT_EQ(t->id, kMnCharTexId);
    struct Px {
        int x, y;
        std::uint8_t r, g, b, a;
    } expect[] = {
        {2, 2, 200, 50, 0, 255},  // the full pixel, tinted: 200, 100 x 128 / 255, 50 x 0
        {0, 2, 0, 0, 255, 255},   // outline left of it
        {2, 0, 0, 0, 255, 255},   // above it
        {3, 4, 0, 0, 255, 255},   // below
        {0, 0, 0, 0, 0, 0},       // the stamp's corners stay clear
        {4, 4, 0, 0, 0, 0},
        // The half pixel: blended over nothing, alpha 128 x 128 / 255; its
        // edge alpha 255 x 128 / 255.
        {7, 2, 40, 20, 0, 64},
        {5, 2, 0, 0, 255, 128},
    };
    for (const Px& p : expect) {
        const std::uint8_t* q = rgba(t, p.x, p.y);
        EXPECT_EQ(q[0], p.r) << p.x << "," << p.y;
        EXPECT_EQ(q[1], p.g) << p.x << "," << p.y;
        EXPECT_EQ(q[2], p.b) << p.x << "," << p.y;
        EXPECT_EQ(q[3], p.a) << p.x << "," << p.y;
    }
    delete t;

    // Drop shadow: only down and right.
    t = mnFontCharTexMake(0, 1, 'A', white, black);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(rgba(t, 0, 2)[3], 0);
    EXPECT_EQ(rgba(t, 3, 2)[3], 255);  // row 2 col 3
    EXPECT_EQ(rgba(t, 2, 3)[3], 255);  // row 3 col 2
    EXPECT_EQ(rgba(t, 2, 2)[0], 200);  // the glyph over its shadow
    delete t;
}

TEST_F(CharTextures, PlainAndInvisibleEdgeTexturesKeepThePalette)
{
    gpuTex* t = mnFontCharTexMake(0, 0, 'B', white, clear);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->format, kGpuTexPaletted);
    EXPECT_EQ(t->width, 3);
    EXPECT_EQ(t->height, 3);
    EXPECT_EQ(t->pixels[0], 15);
    EXPECT_EQ(t->palette[15 * 4 + 1], 100);  // not tinted: the vertices tint it
    delete t;
    // An edge of alpha 0: the rows two down in a power-of-two height.
    t = mnFontCharTexMake(0, 2, 'B', white, clear);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->format, kGpuTexPaletted);
    EXPECT_EQ(t->width, 3);
    EXPECT_EQ(t->height, 8);  // 3 + 4 -> 8
    EXPECT_EQ(t->pixels[1 * 3], 0);
    EXPECT_EQ(t->pixels[2 * 3], 15);
    EXPECT_EQ(t->pixels[4 * 3 + 2], 15);
    EXPECT_EQ(t->pixels[5 * 3], 0);
    delete t;
    EXPECT_EQ(mnFontCharTexMake(0, 0, 'Z', white, clear), nullptr);  // no such glyph
}

TEST_F(CharTextures, PlainCharactersShareOneEntryEdgedOnesOnePerColourPair)
{
    mnFontCharTex* a = mnFontCharTexGet(0, 0, 'B', white, black);
    mnFontCharTex* b = mnFontCharTexGet(0, 0, 'B', orange, blue);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->refs, 2u);
    mnFontCharTex* c = mnFontCharTexGet(0, 2, 'B', white, black);
    mnFontCharTex* d = mnFontCharTexGet(0, 2, 'B', white, blue);
    mnFontCharTex* e = mnFontCharTexGet(0, 2, 'B', white, blue);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, d);
    EXPECT_NE(c->texture, d->texture);
    EXPECT_EQ(d, e);
    mnFontCharTex* other = mnFontCharTexGet(1, 0, 'B', white, black);
    EXPECT_NE(other, a);  // another font
    EXPECT_EQ(mnFontCharTexGet(2, 0, 'B', white, black), nullptr);
    // A style byte out of range draws plain.
    EXPECT_EQ(mnFontCharTexGet(0, 9, 'B', white, black), a);
    EXPECT_EQ(mnFontCharTexManagerPeek()->cache.size(), 1u);
    for (mnFontCharTex* held : {a, b, a, c, d, e, other})
        mnFontCharTexRelease(held);
}

TEST_F(CharTextures, ReleasedMainFontCharactersStayForReuse)
{
    mnFontCharTexManager* m = mnFontCharTexManagerGet();
    mnFontCharTex* a = mnFontCharTexGet(0, 0, 'A', white, clear);
    ASSERT_NE(a->texture, nullptr);
    // Not kept yet: its texture goes, the entry stays in the cache list.
    mnFontCharTexRelease(a);
    EXPECT_EQ(a->texture, nullptr);
    EXPECT_TRUE(m->buckets[0].empty());
    ASSERT_EQ(m->cache.size(), 1u);
    EXPECT_EQ(m->cache[0], a);
    mnFontCharTex* again = mnFontCharTexGet(0, 0, 'A', white, clear);
    EXPECT_EQ(again, a);
    EXPECT_NE(a->texture, nullptr);
    EXPECT_EQ(a->acquisitions, 2u);
    // Kept by the flush: released whole.
    mnFontCharTexFlush();
    EXPECT_EQ(a->flags & 1, 1);
    gpuTex* texture = a->texture;
    mnFontCharTexRelease(a);
    EXPECT_EQ(a->texture, texture);
    EXPECT_EQ(mnFontCharTexGet(0, 0, 'A', white, clear), a);
    mnFontCharTexRelease(a);
}

TEST_F(CharTextures, TheFlushKeepsTheMostAcquiredUpToTheCapacity)
{
    mnFontCharTexSetup(1, true);
    mnFontCharTexManager* m = mnFontCharTexManagerGet();
    mnFontCharTex* a = mnFontCharTexGet(0, 0, 'A', white, clear);
    mnFontCharTex* b = mnFontCharTexGet(0, 0, 'B', white, clear);
    mnFontCharTexGet(0, 0, 'B', white, clear);
    mnFontCharTexRelease(b);
    mnFontCharTexFlush();  // "B" (2 acquisitions) before "A" (1)
    ASSERT_EQ(m->cache.size(), 2u);
    EXPECT_EQ(m->cache[0], b);
    EXPECT_EQ(b->flags & 1, 1);
    EXPECT_EQ(a->flags & 1, 0);
    EXPECT_NE(a->texture, nullptr);  // still referenced
    EXPECT_EQ(m->changed, 0);
    mnFontCharTexRelease(a);
    EXPECT_EQ(a->texture, nullptr);
    mnFontCharTexRelease(b);
    EXPECT_NE(b->texture, nullptr);  // kept
}

}  // namespace
