// Stretchable frames: borders from the designed shape, minimum sizes,
// stretching of the four mesh kinds and keys of another shape.
#include <gtest/gtest.h>

#include <list>
#include <memory>

#include "prg/mn/mnEnv.h"
#include "prg/mn/mnFlex.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnRoot.h"
#include "tools/lib/klvMenuWriter.h"

namespace {

std::uint32_t gNow = 0;
std::uint32_t fakeClock() { return gNow; }

using Pt = std::array<float, 2>;

klvtools::MenuLayoutPart part(const std::vector<Pt>& pts)
{
    klvtools::MenuLayoutPart p;
    for (const Pt& q : pts) {
        // Designed 32 px left and 24 px up of the origin vertex.
        p.positions.push_back({std::int16_t((q[0] - 32.0f) * 16), std::int16_t((q[1] - 24.0f) * 16), 0});
        p.uvs.push_back({0, 0});
    }
    return p;
}

// A strip of three quads between rows yFar and yNear, columns 0, 16, 48, 64.
std::vector<Pt> strip(float yFar, float yNear)
{
    return {{0, yFar}, {0, yNear}, {16, yFar}, {16, yNear}, {48, yFar}, {48, yNear}, {64, yFar}, {64, yNear}};
}

// Keys: 0 the nine-piece frame 64 x 48 with 16-pixel borders; 1 one quad
// 20 x 10; 2 two parts (no frame shape). A node's keys share one shape.
klvtools::MenuLayout flexLayout()
{
    klvtools::MenuLayout l;
    l.name = "flex";
    l.fonts = {"wkm"};
    klvtools::MenuLayoutKey nine;
    nine.parts = {part(strip(48, 32)), part(strip(32, 16)), part(strip(16, 0))};
    klvtools::MenuLayoutKey quad;
    quad.parts = {part({{0, 10}, {0, 0}, {20, 10}, {20, 0}})};
    klvtools::MenuLayoutKey two;
    two.parts = {part({{0, 1}, {0, 0}, {1, 1}, {1, 0}}), part({{0, 1}, {0, 0}, {1, 1}, {1, 0}})};
    l.keys = {nine, quad, two};
    klvtools::MenuLayoutNode frame, quadNode, twoNode;
    frame.keys = {{0, 0}, {0, 10}};
    quadNode.keys = {{1, 0}};
    twoNode.keys = {{2, 0}};
    l.nodes = {frame, quadNode, twoNode};
    return l;
}

class Flex : public ::testing::Test {
protected:
    void SetUp() override
    {
        gNow = 1000;
        mnEnvSetClock(&fakeClock);
        mnEnvGet();
        mnRenderListsGet();
        mnRenderListCreate(1);
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
        mnEnvSetScreenWide({1280, 720, 1280, 720, 1}, 1, true);
        bytes = klvtools::menuLayoutFile(flexLayout());
        layout = mnDataLoad("flex", bytes.data(), bytes.size());
        ASSERT_NE(layout, nullptr);
    }
    void TearDown() override
    {
        mnDataRelease(layout);
        mnTexManagerDestroy();
        mnDataManagerDestroy();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
        mnEnvSetClock(nullptr);
    }
    void frame()
    {
        gNow += 16;
        mnRenderListsClear();
        mnEnvTick();
        for (mnObject* o : std::list<mnObject*>(mnRootPeek()->nodes))
            o->update();
    }
    // A vertex relative to the screen's centre.
    static Pt at(const mnFlex& f, std::size_t i) { return {f.vertices[i].x - 640.0f, f.vertices[i].y - 360.0f}; }
    std::vector<std::uint8_t> bytes;
    mnOpd* layout = nullptr;
};

TEST_F(Flex, ANinePieceFrameKeepsItsCornersAndGrowsItsMiddle)
{
    std::unique_ptr<mnFlex> f(mnFlexCreate(nullptr, layout, 0, 0xFFFF));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->meshKind, 0);
    EXPECT_EQ(f->left, 16.0f);
    EXPECT_EQ(f->right, 16.0f);
    EXPECT_EQ(f->top, 16.0f);
    EXPECT_EQ(f->bottom, 16.0f);
    f->setWidth(200.0f);
    f->setHeight(100.0f);
    frame();
    // Columns 0 | 16 | 184 | 200, rows 0 | 16 | 84 | 100 from the origin.
    const struct {
        std::size_t v;
        Pt p;
    } expect[] = {
        {0, {0, 100}},    {1, {0, 84}},    {2, {16, 100}}, {3, {16, 84}}, {4, {184, 100}}, {5, {184, 84}},
        {6, {200, 100}},  {7, {200, 84}},  {8, {0, 84}},   {9, {0, 16}},  {12, {184, 84}}, {13, {184, 16}},
        {15, {200, 16}},  {16, {0, 16}},   {17, {0, 0}},   {19, {16, 0}}, {21, {184, 0}},  {23, {200, 0}},
    };
    for (const auto& e : expect) {
        const Pt p = at(*f, e.v);
        EXPECT_EQ(p[0], e.p[0]) << "vertex " << e.v;
        EXPECT_EQ(p[1], e.p[1]) << "vertex " << e.v;
    }
    // The minimum is the sum of the borders.
    f->setWidth(10.0f);
    EXPECT_EQ(f->width, 32.0f);
    f->setHeight(0.0f);
    EXPECT_EQ(f->height, 32.0f);
}

TEST_F(Flex, AKeyOfAnotherShapeIsNotApplied)
{
    ASSERT_NE(layout->key(2), nullptr);
    EXPECT_EQ(mnFlex::meshKindOf(*layout->key(2)), -1);
    std::unique_ptr<mnFlex> f(mnFlexCreate(nullptr, layout, 2, 0xFFFF));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->currentKey, nullptr);  // never applied
    EXPECT_TRUE(f->mesh.empty());
    f->setWidth(40.0f);
    frame();  // nothing to stretch
    // A frame node keeps its key when asked for one it does not have.
    std::unique_ptr<mnFlex> g(mnFlexCreate(nullptr, layout, 0, 0xFFFF));
    g->setKey(7);
    EXPECT_EQ(g->currentKeyIndex, 0);
    g->setKey(1);
    EXPECT_EQ(g->currentKeyIndex, 1);
    EXPECT_EQ(g->left, 16.0f);
}

TEST_F(Flex, AOneQuadFlexTakesExactlyItsSize)
{
    std::unique_ptr<mnFlex> f(mnFlexCreate(nullptr, layout, 1, 0xFFFF));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->meshKind, 3);
    EXPECT_EQ(f->left + f->right + f->top + f->bottom, 0.0f);
    f->setWidth(50.0f);
    f->setHeight(30.0f);
    frame();
    EXPECT_EQ(at(*f, 1), (Pt{0, 0}));
    EXPECT_EQ(at(*f, 2), (Pt{50, 30}));
    EXPECT_EQ(at(*f, 0), (Pt{0, 30}));
    EXPECT_EQ(at(*f, 3), (Pt{50, 0}));
}

}  // namespace
