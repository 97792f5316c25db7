// Layout nodes: key search and blend, animations (end, loop, reverse,
// restart), hidden subtrees, grids and placement; and their quads in the
// render lists as the recording device receives them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/pfGpuRecording.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnRoot.h"
#include "prg/system/env/sysEnv.h"
#include "tools/lib/klvMenuWriter.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"

namespace {

// Milliseconds, moved on by the tests themselves, so frame steps come out exact and do not depend
// on the machine. It is a global because the environment takes its clock as a plain function
// pointer.
std::uint32_t gNow = 0;
std::uint32_t fakeClock() { return gNow; }

// Takes half the side in layout pixels. Positions are stored in sixteenths, so 10 becomes 160, and
// 4096 stands for a texture coordinate of 1. The corners run top left, top right, bottom left,
// bottom right, the order a triangle strip needs.
klvtools::MenuLayoutPart quad(std::int16_t half)
{
    klvtools::MenuLayoutPart p;
    const std::int16_t h = std::int16_t(half * 16);
    p.positions = {{std::int16_t(-h), std::int16_t(-h), 0}, {h, std::int16_t(-h), 0}, {std::int16_t(-h), h, 0}, {h, h, 0}};
    p.uvs = {{0, 0}, {4096, 0}, {0, 4096}, {4096, 4096}};
    return p;
}

// Only x is scaled to sixteenths; depth is stored as it is given. With 16 bits and a sign, x has
// to stay below 2048 pixels.
klvtools::MenuLayoutKey keyAt(float x, std::int16_t depth = 0)
{
    klvtools::MenuLayoutKey k;
    k.x = std::int16_t(x * 16);
    k.depth = depth;
    k.parts.push_back(quad(10));
    return k;
}

// Node 0: keys at frames 0, 10, 20 (x 0, 100, 200); animations 0 forward,
// 1 loop, 2 reverse, 3 a single frame (10). Its key 0 also has a slot
// spreading node 1 over 3 x 2 cells of 40 x 30 and a hidden slot for
// node 2. Node 1 plays animation 0 too.
klvtools::MenuLayout testLayout()
{
    klvtools::MenuLayout l;
    l.name = "nodes";
    l.fonts = {"wkm"};
    l.keys.push_back(keyAt(0));
    l.keys.push_back(keyAt(100));
    l.keys.push_back(keyAt(200));
    klvtools::MenuLayoutSlot grid;
    grid.x = 16 * 5;
    grid.columns = 3;
    grid.rows = 2;
    grid.width = 40 * 16;
    grid.height = 30 * 16;
    klvtools::MenuLayoutSlot hidden;
    hidden.visible = 0;
    // The slots belong to key 0 alone. The leaves use that key too, but have no children to place
    // with it.
    l.keys[0].slots = {grid, hidden};
    klvtools::MenuLayoutNode n0;
    n0.keys = {{0, 0}, {1, 10}, {2, 20}};
    // Each row is id, loop, reverse, first frame, last frame. The reverse animation keeps its
    // frames in rising order and only the flag turns it round.
    n0.anims = {{0, 0, 0, 0, 20}, {1, 1, 0, 0, 20}, {2, 0, 1, 0, 20}, {3, 0, 0, 10, 10}};
    // Pairs of layout node and slot: node 1 goes through the grid, node 2 through the hidden slot.
    n0.children = {{1, 0}, {2, 1}};
    klvtools::MenuLayoutNode leaf;
    leaf.keys = {{0, 0}, {1, 10}};
    leaf.anims = {{0, 0, 0, 0, 10}};
    l.nodes = {n0, leaf, leaf};
    return l;
}

// Sets up the environment, render list 1, the root and both managers around one loaded layout,
// with time under the test's control. A test makes its own nodes; one left in root is deleted by
// TearDown.
class MenuNodes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The time is set before the environment is made, so the first frame(50) measures 50 ms
        // and not the distance from an earlier test's clock.
        gNow = 1000;
        mnEnvSetClock(&fakeClock);
        mnEnvGet();
        mnRenderListsGet();
        mnRenderListCreate(1);
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
        // A 1280 x 720 display in wide mode: layout pixels are display pixels.
        mnEnvSetScreenWide({1280, 720, 1280, 720, 1}, 1, true);
        bytes = klvtools::menuLayoutFile(testLayout());
        layout = mnDataLoad("nodes", bytes.data(), bytes.size());
        ASSERT_NE(layout, nullptr);
    }
    void TearDown() override
    {
        // The node goes before the layout it was made from, and the managers go after both.
        // Deleting null is harmless, so tests that never fill root need nothing more.
        delete root;
        mnDataRelease(layout);
        mnTexManagerDestroy();
        mnDataManagerDestroy();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
        mnEnvSetClock(nullptr);
    }
    // One menu frame after `ms` milliseconds.
    void frame(std::uint32_t ms)
    {
        gNow += ms;
        // The order matters: updates put nodes into the lists, so these are emptied first, and the
        // tick comes before the updates because they move by the step it works out.
        mnRenderListsClear();
        mnEnvTick();
        // Walks a copy, so nodes that join or leave the root's list during an update do not
        // disturb the loop.
        for (mnObject* o : std::list<mnObject*>(mnRootPeek()->nodes))
            o->update();
    }
    std::vector<std::uint8_t> bytes;
    mnOpd* layout = nullptr;
    mnNode* root = nullptr;
};

TEST_F(MenuNodes, KeySearchAndBlend)
{
    root = mnNodeCreateNoId(nullptr, layout, 0);
    // The key found is the last one whose frame is not past the time: 9.99 still gives key 0 and
    // 10 gives key 1. Times before the first key give key 0, and times past the last give 0xFFFF.
    struct Case {
        float t;
        std::uint32_t key;
    } cases[] = {{0.0f, 0}, {5.0f, 0}, {9.99f, 0}, {10.0f, 1}, {19.9f, 1}, {20.0f, 2}, {25.0f, 0xFFFF}, {-3.0f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(root->findKey(c.t), c.key) << c.t;

    root->setFrame(5.0f);
    EXPECT_EQ(root->currentKeyIndex, 0);
    EXPECT_FLOAT_EQ(root->blend, 0.5f);
    // setFrame chooses key and blend at once, but the position is worked out in the update. A
    // frame of 0 ms does that without moving the time.
    frame(0);
    EXPECT_FLOAT_EQ(root->position[0], 50.0f);
    // The last key's frame exactly: the last key, blend 0.
    root->setFrame(20.0f);
    EXPECT_EQ(root->currentKeyIndex, 2);
    EXPECT_EQ(root->blend, 0.0f);
    // A time no key holds keeps the old one.
    root->setFrame(30.0f);
    // findKey has nothing for 30, so the node stays at 20 and does not take a time it cannot show.
    EXPECT_EQ(root->time, 20.0f);
}

TEST_F(MenuNodes, FrameStepFollowsTheClock)
{
    frame(50);
    // Steps are counted in sixtieths of a second: 50 ms x 60 / 1000 = 3. A full second gives 60,
    // so a long pause of that size is not cut short.
    EXPECT_FLOAT_EQ(mnEnvPeek()->frameStep, 3.0f);
    frame(1000);
    EXPECT_FLOAT_EQ(mnEnvPeek()->frameStep, 60.0f);
    EXPECT_FLOAT_EQ(mnEnvPeek()->accumulated, 63.0f);
}

TEST_F(MenuNodes, ForwardAnimationStopsExactlyAtItsEnd)
{
    root = mnNodeCreateNoId(nullptr, layout, 0);
    root->setAnimeTree(0, true);
    EXPECT_TRUE(root->isAnimeTree(0));
    frame(50);  // the restart frame: nothing moves yet
    EXPECT_EQ(root->time, 0.0f);
    frame(50);  // 3 frames
    EXPECT_FLOAT_EQ(root->time, 3.0f);
    EXPECT_FLOAT_EQ(root->position[0], 30.0f);
    frame(200);  // 12 more: 15
    EXPECT_EQ(root->currentKeyIndex, 1);
    // Frame 15 lies halfway between key 1 at x 100 and key 2 at x 200.
    EXPECT_FLOAT_EQ(root->position[0], 150.0f);
    frame(200);  // past 20
    // 15 + 12 would be 27; the time is held at the last frame and the animation is dropped, with
    // 0xFF for none.
    EXPECT_EQ(root->time, 20.0f);
    EXPECT_EQ(root->currentAnim, 0xFF);
    EXPECT_FALSE(root->playing());
    EXPECT_FLOAT_EQ(root->position[0], 200.0f);
    // The grid children (animation 0 of 0..10) ended too.
    EXPECT_FALSE(root->isAnimeTree(0));
    EXPECT_FALSE(root->isPlayingTree());
}

TEST_F(MenuNodes, LoopDropsTheOvershootAndReversePlaysBack)
{
    root = mnNodeCreateNoId(nullptr, layout, 0);
    root->setAnime(1, true);
    frame(0);
    frame(300);  // 18
    EXPECT_FLOAT_EQ(root->time, 18.0f);
    frame(100);  // 24 -> the start frame
    // 24 is four frames past the end, yet the loop goes back to 0 and not to 4.
    EXPECT_EQ(root->time, 0.0f);
    EXPECT_TRUE(root->playing());
    EXPECT_EQ(root->currentAnim, 1);

    root->setAnime(2, true);
    frame(0);  // restart at the end frame
    EXPECT_EQ(root->time, 20.0f);
    frame(100);
    // 100 ms is six frames, taken off this time: 20 - 6 = 14. The next 18 would reach -4, so the
    // time is held at 0 and the animation ends.
    EXPECT_FLOAT_EQ(root->time, 14.0f);
    EXPECT_FLOAT_EQ(root->position[0], 140.0f);
    frame(300);
    EXPECT_EQ(root->time, 0.0f);
    EXPECT_FALSE(root->playing());
}

TEST_F(MenuNodes, SingleFrameAnimationShowsItsFrameAndEndsInOneUpdate)
{
    root = mnNodeCreateNoId(nullptr, layout, 0);
    root->setAnime(3, true);
    frame(16);
    // First and last frame are both 10, so the restart frame already shows the whole animation and
    // ends it, while a longer one is still playing at that point.
    EXPECT_EQ(root->time, 10.0f);
    EXPECT_EQ(root->currentKeyIndex, 1);
    EXPECT_FLOAT_EQ(root->position[0], 100.0f);
    EXPECT_FALSE(root->playing());
    EXPECT_EQ(root->currentAnim, 0xFF);
}

TEST_F(MenuNodes, LockedNodesIgnoreAnimationsAndUnknownIdsAreIgnored)
{
    root = mnNodeCreateNoId(nullptr, layout, 0);
    root->lockAnimeTree();
    root->setAnimeTree(0, true);
    EXPECT_FALSE(root->isPlayingTree());
    root->unlockAnimeTree();
    EXPECT_FALSE(root->isPlayingTree());  // unlocking starts nothing
    // The layout has no animation 9, so nothing starts and no error is raised.
    root->setAnime(9, true);
    EXPECT_FALSE(root->playing());
    root->setAnime(0, false);
    // The node need not have played up to here: stopping puts it straight on the last frame, 20.
    root->stopAnimeAtEnd(0);
    EXPECT_EQ(root->time, 20.0f);
    EXPECT_FALSE(root->playing());
    root->setAnime(2, false);
    root->stopAnimeAtStart(2);  // reverse: its first frame is the end
    EXPECT_EQ(root->time, 20.0f);
}

// A node stopped at either end of an animation stands in that frame's pose
// at once, also when it was between two keys: the key and blend the
// animation left would go on showing the old pose. Animation 2 plays
// backwards, so its end is frame 0 and its start frame 20.
TEST_F(MenuNodes, AStoppedNodeTakesThePoseOfTheFrameItStopsOn)
{
    root = mnNodeCreateNoId(nullptr, layout, 0);
    const struct {
        std::uint32_t anim;
        bool atEnd;
        float time;
        std::uint16_t key;
        float x;
    } cases[] = {{0, true, 20, 2, 200}, {0, false, 0, 0, 0}, {2, true, 0, 0, 0}, {2, false, 20, 2, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.anim) + (c.atEnd ? " at its end" : " at its start"));
        // Six frames into animation 0: between keys 0 and 1, at x 60.
        root->setAnime(0, true);
        // The restart frame uses up one update without moving, so the next 100 ms give exactly six
        // frames and a blend of 0.6 for the stop to clear.
        frame(0);
        frame(100);
        ASSERT_FLOAT_EQ(root->time, 6.0f);
        ASSERT_FLOAT_EQ(root->position[0], 60.0f);
        if (c.atEnd)
            root->stopAnimeAtEnd(c.anim);
        else
            root->stopAnimeAtStart(c.anim);
        EXPECT_FALSE(root->playing());
        EXPECT_EQ(root->time, c.time);
        // Key and blend are checked before any further update, since the stop itself has to set
        // them; the position follows in the frame after.
        EXPECT_EQ(root->currentKeyIndex, c.key);
        EXPECT_EQ(root->blend, 0.0f);
        frame(16);
        EXPECT_FLOAT_EQ(root->position[0], c.x);
    }
}

TEST_F(MenuNodes, GridChildrenAndHiddenSlotsAndHiddenSubtrees)
{
    root = mnNodeCreateNoId(nullptr, layout, 0);
    // Six copies of node 1, one for each cell of the 3 x 2 grid, and then node 2.
    ASSERT_EQ(root->childNodes.size(), 7u);
    const float expected[6][2] = {{0, 0}, {40, 0}, {80, 0}, {0, 30}, {40, 30}, {80, 30}};
    for (int i = 0; i < 6; ++i) {
        // Cells are filled row by row, so child 3 is the first of the second row, at (0, 30).
        EXPECT_EQ(root->childNodes[std::size_t(i)]->offset[0], expected[i][0]) << i;
        EXPECT_EQ(root->childNodes[std::size_t(i)]->offset[1], expected[i][1]) << i;
        EXPECT_EQ(root->childNodes[std::size_t(i)]->id, 0);
    }
    // The search goes by the node's number in the layout, not by its place among the children,
    // where node 2 is the seventh.
    EXPECT_EQ(root->findByIndex(2), root->childNodes[6]);
    EXPECT_EQ(root->findByIndex(9), nullptr);
    frame(0);
    // Parent x 0, slot x 5, cell offset.
    EXPECT_FLOAT_EQ(root->childNodes[4]->position[0], 45.0f);
    EXPECT_FLOAT_EQ(root->childNodes[4]->position[1], 30.0f);
    EXPECT_TRUE(root->childNodes[0]->drawn);
    // The child of the hidden slot is not drawn, whatever its own byte.
    EXPECT_EQ(root->childNodes[6]->visible, 1);
    // The visible byte is the node's own setting, while drawn is the outcome after slot and
    // parents have had their say.
    EXPECT_FALSE(root->childNodes[6]->drawn);
    // Root, six grid cells: seven objects in list 1.
    EXPECT_EQ(mnRenderListsPeek()[1]->objects.size(), 7u);

    // A hidden node hides its subtree from the searches, even while a
    // descendant plays.
    root->childNodes[0]->setAnime(0, true);
    EXPECT_TRUE(root->isAnimeTree(0));
    root->visible = 0;
    EXPECT_FALSE(root->isAnimeTree(0));
    EXPECT_FALSE(root->isPlayingTree());
    frame(16);
    EXPECT_FALSE(root->childNodes[0]->drawn);
    EXPECT_TRUE(mnRenderListsPeek()[1]->objects.empty());
}

TEST_F(MenuNodes, DeletingANodeDeletesItsTreeAndLeavesTheRootList)
{
    root = mnNodeCreateNoId(nullptr, layout, 0);
    mnNode* child = root->childNodes[2];
    // The root's list holds just the top node; the seven children hang from it and are updated
    // through it.
    EXPECT_EQ(mnRootPeek()->nodes.size(), 1u);
    delete child;
    // A deleted child takes itself out of both of its parent's lists, so the parent will not
    // delete it a second time.
    EXPECT_EQ(root->childNodes.size(), 6u);
    EXPECT_EQ(root->children.size(), 6u);
    delete root;
    // TearDown deletes root as well, so it must not keep the old address.
    root = nullptr;
    EXPECT_TRUE(mnRootPeek()->nodes.empty());
}

TEST(MenuDepth, SetDepthMarksThePositionOnlyOnChange)
{
    mnRootGet();
    mnNode n(nullptr, 0xFFFF);
    n.dirty = 0;
    // The depth is already 0, so the node is not marked and has nothing to work out again.
    n.setDepth(0.0f);
    EXPECT_EQ(n.dirty, 0);
    n.setDepth(3.0f);
    n.setDepth(4.0f);
    EXPECT_EQ(n.dirty, 1);
    EXPECT_EQ(n.offset[2], 4.0f);
    mnRootDelete();
}

// ---- the vertex builders ------------------------------------------------------------------

TEST(MenuVertexBuilders, MappingsAndTransforms)
{
    mnScreen s;
    s.X = 1280;
    s.Y = 720;
    s.sx = s.sy = 1.0f;
    float v[4];
    mnMapPlane(s, 0, 0, v);
    // Layout coordinates start at the middle of the screen, so the origin lands on (640, 360). The
    // pixel mapping gives half a pixel less on both axes.
    EXPECT_EQ(v[0], 640.0f);
    EXPECT_EQ(v[1], 360.0f);
    mnMapPixel(s, 0, 0, v);
    EXPECT_EQ(v[0], 639.5f);
    EXPECT_EQ(v[1], 359.5f);
    mnMapDepth(s, 0, 0, 16000.0f, v);
    // The depth goes into w as depth / 16000 + 1, so depth 0 leaves w at 1.
    EXPECT_EQ(v[3], 2.0f);
    mnMapDepth(s, 0, 0, 0.0f, v);
    EXPECT_EQ(v[3], 1.0f);

    struct Case {
        float rz, sx;
        float x, y;
    } cases[] = {{1.5707963f, 1.0f, 0.0f, 10.0f}, {1.5707963f, 2.0f, 0.0f, 20.0f}, {0.0f, 2.0f, 20.0f, 0.0f}};
    // The second case fixes the order: (10, 0) is scaled to (20, 0) and then turned to (0, 20).
    // Turning first would give (0, 10), which a scale in x leaves alone.
    for (const Case& c : cases) {
        mnXform t;
        t.rotate[2] = c.rz;
        t.scale[0] = c.sx;
        float p[3] = {10.0f, 0.0f, 0.0f};
        mnTransform(t, p);
        EXPECT_NEAR(p[0], c.x, 1e-5f) << c.rz << " " << c.sx;
        EXPECT_NEAR(p[1], c.y, 1e-5f) << c.rz << " " << c.sx;
    }

    const mnUv a[1] = {{2048, 0}}, b[1] = {{4096, 4096}}, z[1] = {{0, 0}};
    mnVertex out[1];
    // Without a second key the first is used alone: 2048 / 4096 = 0.5. The call after it reaches
    // 0.5 by blending halfway from 0 to 4096.
    mnBuildUv(a, nullptr, 0.0f, 1, out);
    EXPECT_EQ(out[0].u, 0.5f);
    mnBuildUv(z, b, 0.5f, 1, out);
    EXPECT_EQ(out[0].u, 0.5f);
    EXPECT_EQ(out[0].v, 0.5f);

    // Blended plane builder: x and y blended, the depth of the current key.
    const mnPos cur[1] = {{0, 0, 10}}, next[1] = {{160, 320, 90}};
    mnXform none;
    mnBuildDepth(cur, next, 0.25f, 1, none, s, out, sizeof(mnVertex));
    // Positions are in sixteenths: a quarter of 160 is 40, or 2.5 pixels, and a quarter of 320 is
    // 80, or 5 pixels.
    EXPECT_EQ(out[0].x, 640.0f + 2.5f);
    EXPECT_EQ(out[0].y, 360.0f + 5.0f);
    // The 30 is 10 + 0.25 x (90 - 10), and unlike x and y it is not divided by sixteen. The plane
    // builder given the same keys leaves depth out, with z 0 and w 1.
    EXPECT_EQ(out[0].w, 30.0f / 16000.0f + 1.0f);
    mnBuildPlane(cur, next, 0.25f, 1, none, s, out, sizeof(mnVertex));
    EXPECT_EQ(out[0].z, 0.0f);
    EXPECT_EQ(out[0].w, 1.0f);
}

TEST(MenuScreens, SqueezeOfMode1OnA43Display)
{
    mnEnvGet();
    mnEnvSetScreenWide({960, 720, 1280, 720, 1}, 2, false);
    const mnScreen& s = mnEnvPeek()->screens[2];
    // 960 / 1280 = 0.75 is kept apart in hs, while sx and sy stay at 1. On a wide 1920 x 1080
    // display hs is 1 and the scale becomes 1080 / 720 = 1.5. With the last field 0 the scale
    // stays at 1 on that same display.
    EXPECT_FLOAT_EQ(s.hs, 0.75f);
    EXPECT_FLOAT_EQ(s.sx, 1.0f);
    EXPECT_FLOAT_EQ(s.sy, 1.0f);
    mnEnvSetScreenWide({1920, 1080, 1280, 720, 1}, 2, true);
    EXPECT_FLOAT_EQ(mnEnvPeek()->screens[2].sx, 1.5f);
    EXPECT_FLOAT_EQ(mnEnvPeek()->screens[2].hs, 1.0f);
    mnEnvSetScreenWide({1920, 1080, 1280, 720, 0}, 2, true);
    EXPECT_FLOAT_EQ(mnEnvPeek()->screens[2].sx, 1.0f);
    mnEnvDestroy();
}

// ---- on the recording device --------------------------------------------------------------

class MenuDraw : public MenuNodes {
protected:
    void SetUp() override
    {
        zqGpuResetRecordForTests();
        zqGpuDisplaySettings.renderWidth = zqGpuDisplaySettings.backBufferWidth = 960;
        zqGpuDisplaySettings.renderHeight = zqGpuDisplaySettings.backBufferHeight = 720;
        // The backend has to be in place before the device is made, so that the device's calls are
        // recorded. TearDown takes it away only after the shutdown.
        pf::setGpuBackend(&backend);
        ASSERT_EQ(zqGpuInit(7), 0u);
        ASSERT_EQ(zqGpuCreateDevice(), 0u);
        zqGpuRestoreDefaultState();
        MenuNodes::SetUp();
        // A 4:3 display.
        mnEnvSetScreenWide({960, 720, 1280, 720, 1}, 1, false);
        // Drops what the set-up itself sent to the device, leaving each test with its own draws.
        backend.clearCalls();
        backend.clearDraws();
    }
    void TearDown() override
    {
        MenuNodes::TearDown();
        zqGpuShutdown();
        pf::setGpuBackend(nullptr);
        zqGpuResetRecordForTests();
    }
    // x of the first vertex of each draw.
    std::vector<float> firstXs() const
    {
        std::vector<float> xs;
        for (const auto& d : backend.draws()) {
            float x = 0.0f;
            // A vertex begins with x as a float. A draw with too few bytes is listed as 0, so the
            // result keeps one entry for each draw.
            if (d.vertices.size() >= 4)
                std::memcpy(&x, d.vertices.data(), 4);
            xs.push_back(x);
        }
        return xs;
    }
    pf::GpuRecordingBackend backend;
};

TEST_F(MenuDraw, QuadsReachTheDeviceSqueezedOnA43Display)
{
    klvtools::MenuLayout l;
    l.fonts = {"wkm"};
    l.keys.push_back(keyAt(400));
    l.keys[0].parts[0].rgba = {255, 128, 0, 255};
    klvtools::MenuLayoutNode n;
    n.keys = {{0, 0}};
    l.nodes = {n};
    const auto b = klvtools::menuLayoutFile(l);
    mnOpd* one = mnDataLoad("one", b.data(), b.size());
    ASSERT_NE(one, nullptr);
    std::unique_ptr<mnNode> node(mnNodeCreateNoId(nullptr, one, 0));
    frame(16);
    mnRenderListDraw(1);
    ASSERT_EQ(backend.draws().size(), 1u);
    const auto& d = backend.draws()[0];
    EXPECT_EQ(d.type, pf::gpuprim::TriangleStrip);
    EXPECT_EQ(d.primitives, 2u);
    // The copy into mnVertex below is only right if the device received vertices of this very
    // layout.
    ASSERT_EQ(d.stride, 28u);
    ASSERT_GE(d.vertices.size(), 4u * 28u);
    // Layout x 400 squeezed to 300, part corner -10: display x 300 - 10 +
    // 480; y -10 + 360.
    mnVertex v[4];
    std::memcpy(v, d.vertices.data(), sizeof v);
    // Only the node's position is squeezed, not the part's corners: the quad still runs from 770
    // to 790, its full 20 pixels.
    EXPECT_FLOAT_EQ(v[0].x, 770.0f);
    EXPECT_FLOAT_EQ(v[0].y, 350.0f);
    EXPECT_FLOAT_EQ(v[3].x, 790.0f);
    EXPECT_FLOAT_EQ(v[3].y, 370.0f);
    // The layout's red, green, blue, alpha bytes are packed with alpha on top: FF, then FF, 80,
    // 00.
    EXPECT_EQ(v[0].colour, 0xFFFF8000u);
    EXPECT_EQ(v[3].u, 1.0f);
    // The node is deleted before its layout is released, and TearDown then takes down the
    // managers.
    node.reset();
    mnDataRelease(one);
}

TEST_F(MenuDraw, DeeperNodesFirstThenUpdateOrder)
{
    klvtools::MenuLayout l;
    l.fonts = {"wkm"};
    l.keys.push_back(keyAt(-200, 0));
    l.keys.push_back(keyAt(0, 0));
    l.keys.push_back(keyAt(200, 10));
    for (std::uint16_t k = 0; k < 3; ++k) {
        klvtools::MenuLayoutNode n;
        n.keys = {{k, 0}};
        l.nodes.push_back(n);
    }
    const auto b = klvtools::menuLayoutFile(l);
    mnOpd* three = mnDataLoad("three", b.data(), b.size());
    ASSERT_NE(three, nullptr);
    std::unique_ptr<mnNode> a(mnNodeCreateNoId(nullptr, three, 0));
    std::unique_ptr<mnNode> m(mnNodeCreateNoId(nullptr, three, 1));
    std::unique_ptr<mnNode> deep(mnNodeCreateNoId(nullptr, three, 2));
    frame(16);
    mnRenderListDraw(1);
    // x of the quads' first corners: 200 x 0.75 + 480 - 10 first (depth
    // 10), then -200 and 0 in the order they were updated.
    const std::vector<float> xs = firstXs();
    ASSERT_EQ(xs.size(), 3u);
    // 200 x 0.75 + 480 - 10 = 620 comes first although its node was updated last. The other two
    // share depth 0 and keep their update order: -150 + 470 = 320, then 470.
    EXPECT_FLOAT_EQ(xs[0], 620.0f);
    EXPECT_FLOAT_EQ(xs[1], 320.0f);
    EXPECT_FLOAT_EQ(xs[2], 470.0f);
    // A fully transparent node is not listed.
    m->ownAlpha = 0.0f;
    // ownAlpha was written directly, so the change is marked by hand for the next update to take
    // it in.
    m->dirty |= 2;
    backend.clearDraws();
    frame(16);
    mnRenderListDraw(1);
    EXPECT_EQ(backend.draws().size(), 2u);
    a.reset();
    m.reset();
    deep.reset();
    mnDataRelease(three);
}

TEST_F(MenuDraw, DrawFlagsChooseBlendingAndFilterAndPutThemBack)
{
    klvtools::MenuLayout l;
    l.fonts = {"wkm"};
    l.keys.push_back(keyAt(0));
    klvtools::MenuLayoutPart hidden = quad(4);
    hidden.visible = 0;
    l.keys[0].parts.push_back(hidden);
    l.keys[0].parts.push_back(quad(6));
    klvtools::MenuLayoutNode n;
    n.keys = {{0, 0}};
    n.drawFlags = 0x43;  // point sampling, no blending
    l.nodes = {n};
    const auto b = klvtools::menuLayoutFile(l);
    mnOpd* entry = mnDataLoad("flags", b.data(), b.size());
    ASSERT_NE(entry, nullptr);
    std::unique_ptr<mnNode> node(mnNodeCreateNoId(nullptr, entry, 0));
    frame(16);
    // Cleared after the update, so the list holds just the calls made by drawing.
    backend.clearCalls();
    mnRenderListDraw(1);
    const std::vector<std::string>& calls = backend.calls();
    // Gives the index of the first matching call at or after from, or the number of calls when
    // there is none, so being less than calls.size() means it was found.
    auto at = [&](const std::string& line, std::size_t from = 0) {
        for (std::size_t i = from; i < calls.size(); ++i)
            if (calls[i] == line)
                return i;
        return calls.size();
    };
    const std::size_t point = at("SetSamplerState 0 5 1");
    const std::size_t blendOff = at("SetRenderState 27 0");
    const std::size_t first = at("DrawPrimitive 5 0 2");
    // The hidden part takes no vertices: the third part starts at 4.
    const std::size_t second = at("DrawPrimitive 5 4 2");
    // Searched from the first draw on, since the same call made earlier would say nothing about
    // the state being put back.
    const std::size_t linear = at("SetSamplerState 0 5 2", first);
    ASSERT_LT(first, calls.size());
    EXPECT_LT(point, first);
    EXPECT_LT(at("SetSamplerState 0 6 1"), first);
    EXPECT_LT(blendOff, first);
    EXPECT_LT(second, calls.size());
    // The filter is put back after both parts are drawn, not between them.
    EXPECT_LT(second, linear);
    EXPECT_LT(linear, calls.size());
    EXPECT_EQ(backend.draws().size(), 2u);
    node.reset();
    mnDataRelease(entry);
}

}  // namespace
