// Text nodes: a layout's text record laid out into glyph quads with shared
// character textures, placed, coloured and put into the render lists.
#include <gtest/gtest.h>

#include <list>

#include "prg/mn/mnEnv.h"
#include "prg/mn/mnFont.h"
#include "prg/mn/mnFontCharTex.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnTextNode.h"
#include "platform/pfGpuRecording.h"
#include "tools/lib/klvMenuWriter.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/gpuTex.h"

namespace {

// Drives text nodes through the menu code onto a recording GPU backend and checks the quads that
// come out. The fixture builds a small font and a layout with one text record in memory, loads
// them, and keeps the text widget created for that record. A test sets a string or colour, runs
// frame(), then reads the glyphs, vertices and render list. Time comes from gNow through the fake
// clock, so it moves only where SetUp or frame() changes it.
std::uint32_t gNow = 0;
std::uint32_t fakeClock() { return gNow; }

// Line height 10; " " advance 4; "?" 6; "A" advance 10, x offset 1, y
// offset 2; "B" advance 6; the icon U+E000 advance 8. Bitmaps 2 x 2.
std::vector<std::uint8_t> nodeFont()
{
    klvtools::MenuFont f;
    f.bitsPerPixel = 4;
    f.lineHeight = 10;
    // Sixteen entries serve 4 bits per pixel: all are white, with alpha rising in steps of 17, so
    // entry 15 has 15 x 17 = 255.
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
        // Four pixels fill the 2 x 2 cell, all with palette index 15, which makes the glyph solid
        // opaque white.
        g.pixels.assign(4, 15);
        f.glyphs.push_back(g);
    };
    glyph(0x20, 4, 0, 0);
    glyph(0x3F, 6, 0, 0);
    glyph('A', 10, 1, 2);
    glyph('B', 6, 0, 0);
    // A glyph's code is its UTF-8 bytes packed into one number: U+E000 is EE 80 80, the bytes the
    // icon test writes into its string.
    glyph(0xEE8080, 8, 0, 0);
    return klvtools::menuFontFile(f);
}

class TextNodes : public ::testing::Test {
protected:
    void SetUp() override
    {
        zqGpuResetRecordForTests();
        zqGpuDisplaySettings.renderWidth = zqGpuDisplaySettings.backBufferWidth = 1280;
        zqGpuDisplaySettings.renderHeight = zqGpuDisplaySettings.backBufferHeight = 720;
        pf::setGpuBackend(&backend);
        ASSERT_EQ(zqGpuInit(7), 0u);
        ASSERT_EQ(zqGpuCreateDevice(), 0u);
        zqGpuRestoreDefaultState();
        gNow = 1000;
        // Set before the environment is made, so that any time it reads is gNow's 1000 and not
        // real time.
        mnEnvSetClock(&fakeClock);
        mnEnvGet();
        mnRenderListsGet();
        mnRenderListCreate(1);
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
        mnEnvSetScreenWide({1280, 720, 1280, 720, 1}, 1, true);
        mnFontDataManager* fonts = mnFontDataManagerGet();
        const std::vector<std::uint8_t> b = nodeFont();
        auto* f = new mnFontData(fonts->names[0].file, 0, 1);
        ASSERT_TRUE(f->bind(b.data(), b.size()));
        // The font is put into its slot by hand with one reference, in place of a load from a
        // file.
        f->refCount = 1;
        fonts->slots[0].font = f;
        mnFontCharTexSetup(50, true);

        klvtools::MenuLayout l;
        l.name = "texts";
        l.fonts = {"wkm"};
        klvtools::MenuLayoutKey k;
        klvtools::MenuLayoutText t;
        // Layout files hold positions and sizes in sixteenths of a pixel: the width 300 x 16 =
        // 4800 comes back as 300.0 in the record.
        t.x = 100 * 16;
        t.y = 50 * 16;
        t.width = 300 * 16;
        t.height = 40 * 16;
        k.texts = {t};
        l.keys.push_back(k);
        klvtools::MenuLayoutNode n;
        n.keys = {{0, 0}};
        l.nodes = {n};
        bytes = klvtools::menuLayoutFile(l);
        layout = mnDataLoad("texts", bytes.data(), bytes.size());
        ASSERT_NE(layout, nullptr);
        root = mnNodeCreateNoId(nullptr, layout, 0);
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->widgets[3].size(), 1u);
        // The node keeps its text widgets in array 3; the cast gives null for a widget of another
        // type, which the check below reports.
        text = dynamic_cast<mnTextNode*>(root->widgets[3][0]);
        ASSERT_NE(text, nullptr);
    }
    void TearDown() override
    {
        // The node goes before the layout it was built from, then the managers in the reverse
        // order of SetUp. The backend is unset only after the GPU layer has shut down.
        delete root;
        mnDataRelease(layout);
        mnFontCharTexManagerDestroy();
        mnFontDataManagerDestroy();
        mnTexManagerDestroy();
        mnDataManagerDestroy();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
        mnEnvSetClock(nullptr);
        zqGpuShutdown();
        pf::setGpuBackend(nullptr);
        zqGpuResetRecordForTests();
    }
    // The refresh step, then one update.
    void frame()
    {
        gNow += 16;
        // Walks a copy of the list, so that a node added or unlinked during the call does not
        // disturb the loop.
        for (mnObject* o : std::list<mnObject*>(mnRootPeek()->nodes))
            o->refresh();
        // Emptied after the refresh and before the update, so that listed() tells what this
        // frame's update put in and not what an earlier one left.
        mnRenderListsClear();
        mnEnvTick();
        for (mnObject* o : std::list<mnObject*>(mnRootPeek()->nodes))
            o->update();
    }
    bool listed() const
    {
        for (mnObject* o : mnRenderListsPeek()[text->renderLayer]->objects)
            if (o == text)
                return true;
        return false;
    }
    pf::GpuRecordingBackend backend;
    // A member and not a local of SetUp, so that the file image outlives the loaded layout, which
    // TearDown releases.
    std::vector<std::uint8_t> bytes;
    mnOpd* layout = nullptr;
    mnNode* root = nullptr;
    mnTextNode* text = nullptr;
};

TEST_F(TextNodes, TheRecordPlacesTheGlyphQuadsOnTheScreen)
{
    EXPECT_EQ(text->record.width, 300.0f);
    EXPECT_EQ(text->str.boxWidth, 300.0f);
    text->str.setString("AB");
    frame();
    ASSERT_EQ(text->glyphs.size(), 2u);
    // Each glyph has four vertices, so glyph g starts at 4 x g: 0 and 3 are opposite corners of
    // "A", 4 and 7 those of "B".
    ASSERT_EQ(text->vertices.size(), 8u);
    EXPECT_TRUE(listed());
    // "A" at the record's point plus its offsets; the screen's centre is
    // (640, 360) and layout pixels are display pixels.
    EXPECT_EQ(text->vertices[0].x, 640.0f + 100.0f + 1.0f);
    EXPECT_EQ(text->vertices[0].y, 360.0f + 50.0f + 2.0f);
    EXPECT_EQ(text->vertices[3].x, 640.0f + 100.0f + 1.0f + 2.0f);  // the 2 x 2 texture
    EXPECT_EQ(text->vertices[3].y, 360.0f + 50.0f + 2.0f + 2.0f);
    // 10 is A's advance. A's x offset of 1 shifts its own quad only and does not add to the
    // position of "B".
    EXPECT_EQ(text->vertices[4].x, 640.0f + 100.0f + 10.0f);
    EXPECT_EQ(text->vertices[7].u, 1.0f);
    EXPECT_EQ(text->vertices[7].v, 1.0f);
    EXPECT_EQ(text->vertices[0].colour, 0xFFFFFFFFu);
    // Both glyphs hold their character texture; the same letter twice
    // shares one.
    ASSERT_NE(text->glyphs[0].texture, nullptr);
    EXPECT_NE(text->glyphs[0].texture->texture, nullptr);
    text->str.setString("AA");
    frame();
    EXPECT_EQ(text->glyphs[0].texture, text->glyphs[1].texture);
    // One reference per glyph that uses it. The "A" of the earlier string no longer counts, or
    // this would be 3.
    EXPECT_EQ(text->glyphs[0].texture->refs, 2u);
    // One strip of four vertices per glyph.
    backend.clearDraws();
    mnRenderListDraw(text->renderLayer);
    ASSERT_EQ(backend.draws().size(), 2u);
    EXPECT_EQ(backend.draws()[1].type, pf::gpuprim::TriangleStrip);
    EXPECT_EQ(backend.draws()[1].primitives, 2u);
}

TEST_F(TextNodes, ColourEscapesAndIconsKeepTheirColours)
{
    const std::uint8_t green[4] = {0, 200, 0, 255};
    text->setColor(green);
    // The literal is split after \x11 because a C++ hex escape takes every hex digit that follows,
    // and the "c" and "ff" would be read into it.
    text->str.setString("A\x11" "cff000080B\xEE\x80\x80");
    frame();
    ASSERT_EQ(text->glyphs.size(), 3u);
    EXPECT_EQ(text->vertices[0].colour, 0xFF00C800u);
    EXPECT_EQ(text->glyphs[1].ownColour, 1);
    // The escape gives red, green, blue, alpha as ff 00 00 80, while the vertex has alpha on top:
    // 0x80FF0000.
    EXPECT_EQ(text->vertices[4].colour, 0x80FF0000u);  // the escape's alpha 0x80
    EXPECT_EQ(text->glyphs[2].ownColour, 1);
    EXPECT_EQ(text->vertices[8].colour, 0xFFFFFFFFu);  // icons stay white
    // A new colour reaches only the glyphs without their own.
    const std::uint8_t blue[4] = {0, 0, 255, 128};
    text->setColor(blue);
    frame();
    EXPECT_EQ(text->vertices[0].colour, 0x800000FFu);
    EXPECT_EQ(text->vertices[4].colour, 0x80FF0000u);
    EXPECT_EQ(text->vertices[8].colour, 0x80FFFFFFu);  // only its alpha
}

TEST_F(TextNodes, SpacesOnlyMakeNoGlyphAndAreNeverDrawn)
{
    text->str.setString("   ");
    frame();
    EXPECT_TRUE(text->glyphs.empty());
    EXPECT_EQ(text->vertexBuffer, nullptr);
    EXPECT_FALSE(listed());
    // A second frame with the same string shows that the empty layout is not listed later either.
    frame();
    EXPECT_FALSE(listed());
}

TEST_F(TextNodes, EdgedTextIsShiftedAndItsPitchWidened)
{
    // This call alone makes the text edged; up to the first frame nothing else differs from the
    // plain "AB" test.
    text->str.setIntegerPitch(2);
    text->str.setString("AB");
    frame();
    ASSERT_EQ(text->glyphs.size(), 2u);
    // Base point moved by -2 x scale; "B" after A's advance and pitch 2.
    EXPECT_EQ(text->vertices[0].x, 640.0f + 98.0f + 1.0f);
    // 98 + 10 + 2 = 110, the same place as in plain text: for the second glyph the pitch makes up
    // for the shift of the base point.
    EXPECT_EQ(text->vertices[4].x, 640.0f + 98.0f + 12.0f);
    // An edged character's texture has room for its edge: 2 + 4 -> 8.
    EXPECT_EQ(text->vertices[3].x - text->vertices[0].x, 8.0f);
    EXPECT_EQ(text->vertices[3].y - text->vertices[0].y, 8.0f);
    // New colours: the alphas are forced, the glyphs made again with them.
    const std::uint8_t red[4] = {255, 0, 0, 7}, black[4] = {0, 0, 0, 255};
    // The alphas passed in do not count: the text's 7 becomes 255 and the edge's 255 becomes 191.
    // The colours are part of the character texture here, so they are checked there after the next
    // frame.
    text->setColors(red, black);
    EXPECT_EQ(text->textColour[3], 255);
    EXPECT_EQ(text->edgeColour[3], 191);
    frame();
    ASSERT_NE(text->glyphs[0].texture, nullptr);
    EXPECT_EQ(text->glyphs[0].texture->textColour[0], 255);
    EXPECT_EQ(text->glyphs[0].texture->textColour[1], 0);
    EXPECT_EQ(text->glyphs[0].texture->edgeColour[3], 191);
}

}  // namespace
