// The editor's drawing helpers on stand-in editor data: sprites from the
// texture list cut by a source rectangle, the rectangle tables' bounds,
// texts, layout nodes without a layout, and showing or hiding a widget.
#include <gtest/gtest.h>

#include "prg/mn/mnEditorDraw.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnTextNode.h"
#include "zq/gpuTex.h"

namespace {

gpuTex* gTextures[2] = {nullptr, nullptr};
const mnRectS kTable0[3] = {{0, 81, 60, 18}, {60, 81, 60, 18}, {120, 81, 60, 18}};

gpuTex* texture(std::int32_t i) { return i >= 0 && i < 2 ? gTextures[i] : nullptr; }
const mnRectS* rects(std::int32_t table, std::int32_t* count)
{
    if (table != 0)
        return nullptr;
    *count = 3;
    return kTable0;
}
const mnOpd* noLayout() { return nullptr; }

class EditorDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        gTextures[0] = new gpuTex(kGpuTexPaletted, 64, 32, 0);
        gTextures[1] = new gpuTex(kGpuTexPaletted, 128, 128, 0);
        mnEditorDrawData d;
        d.texture = &texture;
        d.rectTable = &rects;
        d.layout = &noLayout;
        mnEditorDrawDataSet(&d);
    }
    void TearDown() override
    {
        mnEditorDrawDataSet(nullptr);
        delete gTextures[0];
        delete gTextures[1];
    }
};

}  // namespace

TEST_F(EditorDraw, SpriteIsPlacedTexturedAndCutToItsSource)
{
    mnNode parent(nullptr, 0xFFFF);
    EXPECT_EQ(mnEditorSpriteCreate(nullptr, {0, 0, 1, 1}, 0), nullptr);

    // 64 x 32 texture, source (16, 8) 32 x 16: u 0.25..0.75, v 0.25..0.75.
    const mnRectS source{16, 8, 32, 16};
    mnPrimUnit* u = mnEditorSpriteCreate(&parent, {10, 20, 30, 40}, 0, &source);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->prim->parent, &parent);
    EXPECT_TRUE(u->prim->textured());
    EXPECT_EQ(u->texture(), gTextures[0]);
    const float corners[4][2] = {{10, 20}, {40, 20}, {10, 60}, {40, 60}};
    const float uvs[4][2] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(u->corners[i][0], corners[i][0]) << i;
        EXPECT_FLOAT_EQ(u->corners[i][1], corners[i][1]) << i;
        EXPECT_FLOAT_EQ(u->uvs[i][0], uvs[i][0]) << i;
        EXPECT_FLOAT_EQ(u->uvs[i][1], uvs[i][1]) << i;
    }

    // Another texture of the list; one that is not there changes nothing.
    EXPECT_TRUE(mnEditorSpriteSetTexture(u, 1));
    EXPECT_EQ(u->texture(), gTextures[1]);
    EXPECT_FALSE(mnEditorSpriteSetTexture(u, 2));
    EXPECT_FALSE(mnEditorSpriteSetTexture(nullptr, 0));
    EXPECT_EQ(u->texture(), gTextures[1]);

    // A texture missing from the list leaves the new sprite untextured.
    mnPrimUnit* bare = mnEditorSpriteCreate(&parent, {0, 0, 8, 8}, -1, &source);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->texture(), nullptr);
    delete u->prim;
    delete bare->prim;
}

TEST_F(EditorDraw, SourceRectanglesStayInsideTheirTables)
{
    const struct {
        std::int32_t table, index;
        mnRectS want;
    } cases[] = {
        {0, 0, {0, 81, 60, 18}}, {0, 2, {120, 81, 60, 18}}, {0, 3, {0, 0, 0, 0}},
        {0, -1, {0, 0, 0, 0}},   {1, 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const mnRectS r = mnEditorSourceRect(c.table, c.index);
        EXPECT_EQ(r.x, c.want.x) << c.table << " " << c.index;
        EXPECT_EQ(r.y, c.want.y) << c.table << " " << c.index;
        EXPECT_EQ(r.w, c.want.w) << c.table << " " << c.index;
        EXPECT_EQ(r.h, c.want.h) << c.table << " " << c.index;
    }
}

TEST_F(EditorDraw, TextsNodesAndWidgetVisibility)
{
    mnNode parent(nullptr, 0xFFFF);
    mnTextNode* text = mnTextNodeCreateNoId(&parent);
    ASSERT_NE(text, nullptr);
    mnEditorTextSet(text, "4-4-2");
    EXPECT_EQ(text->str.text, "4-4-2");
    mnEditorTextSet(text, nullptr);  // nothing: becomes empty
    EXPECT_EQ(text->str.text, "");
    mnEditorTextSet(nullptr, "x");

    // Without the editor's layout no node or window is made.
    EXPECT_EQ(mnEditorNodeCreate(&parent, 0), nullptr);
    EXPECT_EQ(mnEditorWindowCreate(0), nullptr);

    mnWidgetShow(text, false);
    EXPECT_EQ(text->visible, 0);
    mnWidgetShow(text, true);
    EXPECT_EQ(text->visible, 1);
    mnWidgetShow(nullptr, true);
    delete text;
}
