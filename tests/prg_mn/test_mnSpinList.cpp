// The stadium picture carousel: which picture each cell shows around the
// current ring position, the wrap of its steps and the slide it waits for.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "prg/mn/mnEnv.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnSpinList.h"
#include "tools/lib/klvMenuWriter.h"
#include "tools/lib/klvTextureWriter.h"

namespace {

std::uint32_t gNow = 0;
std::uint32_t fakeClock() { return gNow; }

constexpr std::uint8_t kIds[3] = {9, 7, 8};

// One node: animation 9 rests on frame 0, 7 slides over 8 frames, 8 back.
klvtools::MenuLayout slideLayout()
{
    klvtools::MenuLayout l;
    l.name = "spin";
    l.fonts = {"wkm"};
    l.keys.resize(2);
    l.keys[1].x = 16 * 140;
    klvtools::MenuLayoutNode n;
    n.keys = {{0, 0}, {1, 8}};
    n.anims = {{9, 0, 0, 0, 0}, {7, 0, 0, 0, 8}, {8, 0, 1, 0, 8}};
    l.nodes = {n};
    return l;
}

class SpinList : public ::testing::Test {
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
        // Every thumbnail name a texture of its own.
        const std::vector<std::uint8_t> image = klvtools::writeImageRecord(1, 32, 2, 2, {}, std::vector<std::uint8_t>(16, 9));
        for (const char* name : kMnSpinListNames)
            if (mnTexFind(name) == nullptr)
                handles.push_back(mnTexAcquire(image.data(), image.size(), (std::string(name) + ".tex").c_str()));
        for (mnTexHandle* h : handles)
            ASSERT_NE(h, nullptr);
        ASSERT_EQ(handles.size(), 15u);
        // Ten texture slots: 0 the background, 1-9 the cells.
        layout.textures.assign(10, nullptr);
        layout.overrides.assign(10, nullptr);
    }
    void TearDown() override
    {
        delete node;
        if (loaded != nullptr)
            mnDataRelease(loaded);
        for (mnTexHandle* h : handles)
            mnTexRelease(h);
        mnTexManagerDestroy();
        mnDataManagerDestroy();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
        mnEnvSetClock(nullptr);
    }
    void frame(std::uint32_t ms)
    {
        gNow += ms;
        mnRenderListsClear();
        mnEnvTick();
        for (mnObject* o : std::list<mnObject*>(mnRootPeek()->nodes))
            o->update();
    }
    // The thumbnail name shown in texture slot `slot`.
    std::string shown(int slot) const
    {
        const mnTexHandle* h = layout.textures[std::size_t(slot)];
        return h != nullptr ? h->name : "(none)";
    }

    std::vector<mnTexHandle*> handles;
    mnOpd layout;
    mnOpd* loaded = nullptr;
    mnNode* node = nullptr;
    std::vector<std::uint8_t> bytes;
};

TEST_F(SpinList, NineCellsAtPositionZeroShowTheRingAroundIt)
{
    mnSpinList list;
    list.cellCount = 9;
    carouselInit(kIds, &layout, &list, nullptr, 0);
    EXPECT_EQ(list.ringSize, 15);
    EXPECT_EQ(list.current, 0);
    // first = 0 - 4 + 15 = 11: ring positions 11-14, then 0-4.
    const int positions[9] = {11, 12, 13, 14, 0, 1, 2, 3, 4};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(carouselCellPosition(&list, i), positions[i]) << i;
    // Through the ring order (11, 9, 1, 4, 8, 13, 14, 15, 6) to the
    // thumbnails, in slots 1-9; slot 0 is left alone.
    const char* names[9] = {"sta_x19", "sta_x13", "sta_x01", "sta_x06", "sta_x11",
                            "sta_x31", "sta_x32", "sta_x33", "sta_x09"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(shown(i + 1), names[i]) << "cell " << i;
    EXPECT_EQ(layout.textures[0], nullptr);

    // Centred on position 7: cells from 3 (order 15, 6, 5, 7, 12, 10, 3, 2, 11).
    carouselSet(&list, 7);
    const char* around7[9] = {"sta_x33", "sta_x09", "sta_x08", "sta_x10", "sta_x30",
                              "sta_x15", "sta_x04", "sta_x02", "sta_x19"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(shown(i + 1), around7[i]) << "cell " << i;
}

TEST_F(SpinList, StepsWrapAroundTheRing)
{
    mnSpinList list;
    list.cellCount = 9;
    carouselInit(kIds, &layout, &list, nullptr, 0);
    carouselSet(&list, 14);
    carouselNext(&list);
    EXPECT_EQ(list.current, 0);
    carouselPrevious(&list);
    EXPECT_EQ(list.current, 14);
    carouselPrevious(&list);
    EXPECT_EQ(list.current, 13);
    // A step refreshes before it moves: the cells still show the old
    // centre (14) until the next refresh.
    EXPECT_EQ(shown(5), "sta_x06");
}

TEST_F(SpinList, BusyWhileTheSlidePlaysThenClearsOnce)
{
    bytes = klvtools::menuLayoutFile(slideLayout());
    loaded = mnDataLoad("spin", bytes.data(), bytes.size());
    ASSERT_NE(loaded, nullptr);
    node = mnNodeCreateNoId(nullptr, loaded, 0);
    ASSERT_NE(node, nullptr);
    mnSpinList list;
    list.cellCount = 9;
    carouselInit(kIds, &layout, &list, node, 0);
    EXPECT_FALSE(carouselBusy(&list));
    carouselNext(&list);
    EXPECT_EQ(list.pending, 7);
    EXPECT_TRUE(carouselBusy(&list));
    frame(50);
    frame(50);
    EXPECT_TRUE(carouselBusy(&list));
    frame(500);
    EXPECT_FALSE(carouselBusy(&list));
    EXPECT_EQ(list.pending, 255);
}

// A synchroniser collects the slide instead of the node playing it.
TEST_F(SpinList, SynchroniserTakesTheSlide)
{
    struct Sync : mnAnimSync {
        void add(mnNode* n, std::uint8_t a) override { got.push_back({n, a}); }
        std::vector<std::pair<mnNode*, std::uint8_t>> got;
    } sync;
    bytes = klvtools::menuLayoutFile(slideLayout());
    loaded = mnDataLoad("spin", bytes.data(), bytes.size());
    node = mnNodeCreateNoId(nullptr, loaded, 0);
    mnSpinList list;
    list.cellCount = 9;
    carouselInit(kIds, &layout, &list, node, 0);
    list.sync = &sync;
    carouselPrevious(&list);
    EXPECT_EQ(sync.started, 1);
    ASSERT_EQ(sync.got.size(), 1u);
    EXPECT_EQ(sync.got[0].first, node);
    EXPECT_EQ(sync.got[0].second, 8);
    EXPECT_FALSE(node->isAnimeTree(8));
    EXPECT_EQ(list.current, 14);
}

}  // namespace
