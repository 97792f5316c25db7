// Menu primitives: units from layout slots and grids, corner setters,
// texture rectangles, pivots, alpha, the vertex buffer and its draws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <list>
#include <memory>

#include "platform/pfGpuRecording.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnPrim.h"
#include "prg/mn/mnRoot.h"
#include "tools/lib/klvMenuWriter.h"
#include "zq/gpuTex.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"

namespace {

// Builds menu primitives, emblems and scissors on a recording GPU backend, then reads back their
// units, vertices, render-list entries and draws. Time comes from a counter that moves only when a
// test advances it. A frame refreshes the objects, empties the render lists and updates the
// objects, which is when visible ones are listed again; draw() is called by the tests themselves.
// Most positions are checked in pixels on a 1280 x 720 screen, whose centre (640, 360) is the
// origin for offsets.
std::uint32_t gNow = 0;
std::uint32_t fakeClock() { return gNow; }

// Layout slots hold sixteenths of a pixel in 16 bits: 10 is stored as 160, and a value has to stay
// below 2048 to fit.
klvtools::MenuLayoutSlot slot(std::uint8_t kind, float x, float y, float w, float h, std::uint16_t copied = 0xFFFF)
{
    klvtools::MenuLayoutSlot s;
    s.kind = kind;
    s.x = std::int16_t(x * 16);
    s.y = std::int16_t(y * 16);
    s.width = std::int16_t(w * 16);
    s.height = std::int16_t(h * 16);
    s.copied = copied;
    return s;
}

class Prims : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old record is cleared, and the display size and backend are set, before the device
        // is created, so that everything the device does reaches the recorder.
        zqGpuResetRecordForTests();
        zqGpuDisplaySettings.renderWidth = zqGpuDisplaySettings.backBufferWidth = 1280;
        zqGpuDisplaySettings.renderHeight = zqGpuDisplaySettings.backBufferHeight = 720;
        pf::setGpuBackend(&backend);
        ASSERT_EQ(zqGpuInit(7), 0u);
        ASSERT_EQ(zqGpuCreateDevice(), 0u);
        zqGpuRestoreDefaultState();
        gNow = 1000;
        // The clock goes in before the environment is first made, so that no real time is read.
        mnEnvSetClock(&fakeClock);
        mnEnvGet();
        mnRenderListsGet();
        mnRenderListCreate(1);
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
        mnEnvSetScreenWide({1280, 720, 1280, 720, 1}, 1, true);

        klvtools::MenuLayout l;
        l.name = "prims";
        l.fonts = {"wkm"};
        klvtools::MenuLayoutKey k;
        klvtools::MenuLayoutSlot grid = slot(0, 0, 0, 50, 25);
        grid.columns = 3;
        grid.rows = 2;
        klvtools::MenuLayoutSlot bigFlag = slot(7, 0, 0, 65, 65);
        bigFlag.param = 1;  // with a shadow
        // The first slot's last argument, 1, names the grid in slot 1: 3 columns by 2 rows with a
        // pitch of 50 x 25. The two emblems are 60 and 65 wide, one on each side of the small
        // variant's limit of 64.
        k.slots = {slot(11, 10, 20, 40, 30, 1), grid, slot(7, 0, 0, 60, 60), bigFlag};
        l.keys.push_back(k);
        klvtools::MenuLayoutNode n;
        n.keys = {{0, 0}};
        l.nodes = {n};
        // The file's bytes are a member of the fixture, so they outlive the layout loaded from
        // them.
        bytes = klvtools::menuLayoutFile(l);
        layout = mnDataLoad("prims", bytes.data(), bytes.size());
        ASSERT_NE(layout, nullptr);
        root = mnNodeCreateNoId(nullptr, layout, 0);
        ASSERT_NE(root, nullptr);
    }
    void TearDown() override
    {
        delete root;
        mnDataRelease(layout);
        mnTexManagerDestroy();
        mnDataManagerDestroy();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
        mnEnvSetClock(nullptr);
        // The device is shut down while the recording backend is still set, since the backend is a
        // fixture member and shutdown may still call it.
        zqGpuShutdown();
        pf::setGpuBackend(nullptr);
        zqGpuResetRecordForTests();
    }
    void frame()
    {
        gNow += 16;
        // Both loops walk a copy of the root's list, so an object that joins or leaves the list
        // during its call does not upset the iteration.
        for (mnObject* o : std::list<mnObject*>(mnRootPeek()->nodes))
            o->refresh();
        // Clearing after the refresh and before the update leaves in the lists just what this
        // frame's update put there, which is what listed() relies on.
        mnRenderListsClear();
        mnEnvTick();
        for (mnObject* o : std::list<mnObject*>(mnRootPeek()->nodes))
            o->update();
    }
    static bool listed(const mnObject* o)
    {
        for (mnObject* x : mnRenderListsPeek()[o->renderLayer]->objects)
            if (x == o)
                return true;
        return false;
    }
    pf::GpuRecordingBackend backend;
    std::vector<std::uint8_t> bytes;
    mnOpd* layout = nullptr;
    mnNode* root = nullptr;
};

TEST_F(Prims, ASlotPrimitiveMakesOneUnitPerGridCellAndSizesThem)
{
    // Widget arrays are not indexed by slot kind: kind 11 is found in array 6, and kind 7 in array
    // 1.
    ASSERT_EQ(root->widgets[6].size(), 1u);  // kind 11
    auto* p = dynamic_cast<mnPrim*>(root->widgets[6][0]);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->textured());
    ASSERT_EQ(p->units.size(), 6u);
    frame();
    EXPECT_TRUE(listed(p));
    // Unit (column 2, row 1): offset (100, 25); every unit 40 x 30 from the
    // slot's size; the primitive at the slot's point.
    const mnPrimUnit* u = p->units[5];
    EXPECT_EQ(u->offset[0], 100.0f);
    EXPECT_EQ(u->offset[1], 25.0f);
    // 640 + 10 + 100 = 750 and 360 + 20 + 25 = 405 for the first corner; the last corner adds the
    // size, giving 790 and 435.
    EXPECT_EQ(u->vertices[0].x, 640.0f + 10.0f + 100.0f);
    EXPECT_EQ(u->vertices[0].y, 360.0f + 20.0f + 25.0f);
    EXPECT_EQ(u->vertices[3].x, 640.0f + 10.0f + 100.0f + 40.0f);
    EXPECT_EQ(u->vertices[3].y, 360.0f + 20.0f + 25.0f + 30.0f);

    backend.clearDraws();
    p->draw();
    ASSERT_EQ(backend.draws().size(), 6u);
    // Textured vertices take 28 bytes, eight more than the 20 of an untextured primitive.
    EXPECT_EQ(backend.draws()[0].stride, 28u);
    EXPECT_EQ(backend.draws()[0].type, pf::gpuprim::TriangleStrip);
}

TEST_F(Prims, APrimitiveWithoutUnitsIsNeverDrawnAndPlainOnesUseShortVertices)
{
    std::unique_ptr<mnPrim> empty(mnPrimCreate(root, 0, 0xFFFF));
    frame();
    EXPECT_EQ(empty->vertexBuffer, nullptr);
    EXPECT_FALSE(listed(empty.get()));

    // The new unit belongs to the primitive. Its refresh builds the buffer before the update in
    // the same frame, so one frame is enough to get it listed.
    mnPrimUnit* u = mnPrimUnitCreate(empty.get());
    ASSERT_NE(u, nullptr);
    u->setRect({0, 0, 8, 8});
    const std::uint8_t red[4] = {255, 0, 0, 200};
    u->setColor(red);
    frame();  // the refresh builds the buffer: drawn
    EXPECT_NE(empty->vertexBuffer, nullptr);
    EXPECT_TRUE(listed(empty.get()));
    // The bytes are given as red, green, blue, alpha but packed with alpha on top: 200 is 0xC8 and
    // 255 is 0xFF, hence 0xC8FF0000.
    EXPECT_EQ(u->vertices[2].colour, 0xC8FF0000u);
    backend.clearDraws();
    empty->draw();
    ASSERT_EQ(backend.draws().size(), 1u);
    EXPECT_EQ(backend.draws()[0].stride, 20u);
    // A unit going away rebuilds the buffer: not drawn until then.
    delete u;
    // The unit takes itself out of its primitive's list when deleted, and bit 0x10 marks the
    // buffer for rebuilding.
    EXPECT_TRUE(empty->units.empty());
    EXPECT_NE(empty->dirty & 0x10, 0);
}

TEST_F(Prims, TextureRectanglesAreFractionsOfTheTexture)
{
    std::unique_ptr<mnPrim> p(mnPrimCreate(root, 1, 0xFFFF));
    mnPrimUnit* u = mnPrimUnitCreate(p.get());
    gpuTex tex(kGpuTex32, 256, 128, 0);
    u->setUvRect({64, 0, 64, 32});  // no texture yet: unchanged
    EXPECT_EQ(u->uvs[1][0], 0.0f);
    u->setTextureHandle(&tex);
    EXPECT_EQ(u->uvs[3][0], 1.0f);  // reset on a new texture
    u->setUvRect({64, 0, 64, 32});
    // On a 256 x 128 texture: 64 / 256 = 0.25, (64 + 64) / 256 = 0.5 and 32 / 128 = 0.25. Corners
    // run top left, top right, bottom left, bottom right.
    const float expect[4][2] = {{0.25f, 0.0f}, {0.5f, 0.0f}, {0.25f, 0.25f}, {0.5f, 0.25f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(u->uvs[i][0], expect[i][0]) << i;
        EXPECT_EQ(u->uvs[i][1], expect[i][1]) << i;
    }
    EXPECT_EQ(u->texture(), &tex);
    u->setTextureHandle(nullptr);  // does nothing
    EXPECT_EQ(u->texture(), &tex);
    // The texture was declared after the primitive and would be destroyed first, so the primitive
    // is dropped here while its unit's texture still exists.
    p.reset();
}

TEST_F(Prims, RotationTurnsAboutTheOffsetOrTheCentre)
{
    std::unique_ptr<mnPrim> p(mnPrimCreate(nullptr, 1, 0xFFFF));
    mnPrimUnit* a = mnPrimUnitCreate(p.get());
    mnPrimUnit* b = mnPrimUnitCreate(p.get());
    // Half a turn about z takes (x, y) to (-x, -y). Pi is rounded in a float, so the results are
    // compared with a tolerance.
    const float half[3] = {0.0f, 0.0f, 3.14159265f};
    for (mnPrimUnit* u : {a, b}) {
        u->setRect({0, 0, 10, 10});
        u->setRotation(half);
    }
    b->setPivotCentre();
    frame();
    // About the offset point: corner 3 (10, 10) goes to (-10, -10); about
    // the centre (5, 5): corner 0 goes to (10, 10).
    EXPECT_NEAR(a->vertices[3].x, 640.0f - 10.0f, 1e-3f);
    EXPECT_NEAR(a->vertices[3].y, 360.0f - 10.0f, 1e-3f);
    EXPECT_NEAR(b->vertices[0].x, 640.0f + 10.0f, 1e-3f);
    EXPECT_NEAR(b->vertices[0].y, 360.0f + 10.0f, 1e-3f);
    p.reset();
}

TEST_F(Prims, AFadedParentStopsTheDrawing)
{
    auto* p = dynamic_cast<mnPrim*>(root->widgets[6][0]);
    ASSERT_NE(p, nullptr);
    frame();
    EXPECT_TRUE(listed(p));
    // The alpha is tiny but not zero, so the test for drawing works with a threshold. Dirty bit 2
    // is set by hand because writing the field directly does not announce the change.
    root->ownAlpha = 1.0e-7f;
    root->dirty |= 2;
    frame();
    EXPECT_FALSE(listed(p));
}

TEST_F(Prims, EmblemsTakeTheSmallVariantUpToTheirSmallWidthAndAShadowOnRequest)
{
    ASSERT_EQ(root->widgets[1].size(), 2u);  // kind 7
    auto* small = dynamic_cast<mnFlag*>(root->widgets[1][0]);
    auto* large = dynamic_cast<mnFlag*>(root->widgets[1][1]);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(small->small, 1);  // 60 <= 64
    EXPECT_EQ(large->small, 0);  // 65
    EXPECT_EQ(small->units.size(), 1u);
    EXPECT_EQ(small->shadow, nullptr);
    ASSERT_NE(large->shadow, nullptr);
    // The shadow's offset grows with the emblem: 65 x 5 / 128 = 2.5390625.
    EXPECT_FLOAT_EQ(large->shadow->offset[0], 65.0f * 5.0f / 128.0f);
    EXPECT_EQ(large->shadow->offset[2], 1.0f);
    ASSERT_EQ(large->shadow->units.size(), 1u);
    EXPECT_EQ(large->shadow->units[0]->cornerColours[0][3], 128);
    // The shadow may go first: the flag forgets it.
    delete large->shadow;
    EXPECT_EQ(large->shadow, nullptr);
    // A null parent or an index of 0xFFFF gives no emblem, whereas mnPrimCreate accepts both.
    EXPECT_EQ(mnFlagCreate(nullptr, 3), nullptr);
    EXPECT_EQ(mnFlagCreate(root, 0xFFFF), nullptr);
}

}  // namespace

#include "prg/mn/mnScissor.h"

namespace {

TEST(PositionIcons, CellsRunDownTheColumnsAndTablesPickThem)
{
    // Eight cells to a column, 58 apart across and 32 apart down: cell 28 is column 3, row 4, so
    // (3 x 58, 4 x 32) = (174, 128).
    struct Case {
        std::uint32_t cell;
        std::int16_t x, y;
    } cases[] = {{0, 0, 0}, {7, 0, 224}, {8, 58, 0}, {9, 58, 32}, {28, 174, 128}};
    for (const Case& c : cases) {
        // Starting from -1 shows that cell 0 really writes its zeros.
        std::int16_t x = -1, y = -1;
        mnPositionCellCorner(c.cell, &x, &y);
        EXPECT_EQ(x, c.x) << c.cell;
        EXPECT_EQ(y, c.y) << c.cell;
    }
    EXPECT_EQ(kMnPositionByRole[3], 28);
    EXPECT_EQ(kMnPositionByRole[16], 22);
    EXPECT_EQ(kMnPositionByGroup[1], 28);
    EXPECT_EQ(kMnPositionByGroup[15], 0);
}

TEST_F(Prims, AScissorIsCutAtTheDisplayAndOneOutsideDrawsNothing)
{
    // The last argument tells a scissor's beginning (0) from its end (1).
    std::unique_ptr<mnScissor> inside(mnScissorCreate(root, 0xFFFF, 0));
    std::unique_ptr<mnScissor> cut(mnScissorCreate(root, 0xFFFF, 0));
    std::unique_ptr<mnScissor> outside(mnScissorCreate(root, 0xFFFF, 0));
    std::unique_ptr<mnScissor> end(mnScissorCreate(root, 0xFFFF, 1));
    inside->setScissorSize(200.0f, 100.0f);
    inside->setOffset(-100.0f, -50.0f, 0.0f, 0.0f);
    cut->setScissorSize(200.0f, 100.0f);
    cut->setOffset(600.0f, -400.0f, 0.0f, 0.0f);
    outside->setScissorSize(200.0f, 100.0f);
    // The left edge is 640 + 700 = 1340, past the display's 1280, so no width is left and the
    // scissor is not listed.
    outside->setOffset(700.0f, 0.0f, 0.0f, 0.0f);
    frame();
    EXPECT_EQ(inside->rect[0], 540);
    EXPECT_EQ(inside->rect[1], 310);
    EXPECT_EQ(inside->rect[2], 200);
    EXPECT_EQ(inside->rect[3], 100);
    // x 1240 to 1440 cut at 1280; y -40 to 60 cut at 0.
    EXPECT_EQ(cut->rect[0], 1240);
    EXPECT_EQ(cut->rect[1], 0);
    EXPECT_EQ(cut->rect[2], 40);
    EXPECT_EQ(cut->rect[3], 60);
    EXPECT_EQ(outside->rect[2], 0);
    EXPECT_TRUE(listed(inside.get()));
    EXPECT_FALSE(listed(outside.get()));
    EXPECT_TRUE(listed(end.get()));
    // Begin, a second begin, end: only the first rectangle is set.
    mnEnvPeek()->currentScreen = 1;
    inside->draw();
    EXPECT_EQ(mnEnvPeek()->fullScissor, 0);
    cut->draw();
    end->draw();
    EXPECT_EQ(mnEnvPeek()->fullScissor, 1);
    // Two calls in all, one for the first beginning and one for the end, leave none for the second
    // beginning.
    int scissors = 0;
    for (const auto& c : backend.calls())
        if (c.find("Scissor") != std::string::npos)
            ++scissors;
    EXPECT_EQ(scissors, 2);
}

}  // namespace
