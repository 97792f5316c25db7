// Scroll bars: the thumb's share of the track, its place for a content
// offset, hidden thumbs when nothing scrolls, the pitch and a total of 0.
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>

#include "prg/mn/mnEnv.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnScrbar.h"
#include "tools/lib/klvMenuWriter.h"

namespace {

// "cmn_scrbar": nodes 0/1 the vertical track and thumb, 2/3 the horizontal
// ones (one stretchable quad each), 4 the horizontal bar and 5 the vertical
// bar, whose key frames place the track (slot 0) and the thumb (slot 1) 4
// pixels inside it: margins of 8.
// "page": slot 0 the scrolled grid (rows of 40 by 300, 8 rows, 2 columns),
// slot 1 a vertical bar 16 x 200 and slot 2 a horizontal bar 300 x 16, both
// reading slot 0.
const char* kSource = R"(layout cmn_scrbar
version 0x1001
key 0 0 0
part 0 255 255 255 255 0 0 0
v 0 10 0 0 0
v 0 0 0 0 0
v 10 10 0 0 0
v 10 0 0 0 0
key 0 0 0
slot 0 0 0 0 0 16 200
slot 0 0 0 4 0 8 192
key 0 0 0
slot 0 0 0 0 0 300 16
slot 0 0 4 0 0 292 8
node 0 0
at 0 0
node 0 0
at 0 0
node 0 0
at 0 0
node 0 0
at 0 0
node 0 0
at 2 0
node 0 0
at 1 0

layout page
version 0x1001
key 0 0 0
slot 0 0 0 0 0 300 40 grid 2 8
slot 5 0 320 0 0 16 200 param 0 copy 0
slot 5 0 0 330 0 300 16 param 1 copy 0
node 0 0
at 0 0
)";

class ScrollBars : public ::testing::Test {
protected:
    void SetUp() override
    {
        mnEnvGet();
        mnRenderListsGet();
        mnRenderListCreate(1);
        mnRootGet();
        mnDataManagerCreate();
        mnTexManagerCreate();
        mnEnvSetScreenWide({1280, 720, 1280, 720, 1}, 1, true);
    }
    void TearDown() override
    {
        page.reset();
        for (mnOpd* e : loaded)
            mnDataRelease(e);
        mnTexManagerDestroy();
        mnDataManagerDestroy();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
    }
    void load(const std::string& source)
    {
        std::vector<klvtools::MenuLayout> list;
        std::string why;
        ASSERT_TRUE(klvtools::menuLayoutParse(source, &list, &why)) << why;
        for (const klvtools::MenuLayout& l : list) {
            files.push_back(klvtools::menuLayoutFile(l));
            mnOpd* e = mnDataLoad(l.name.c_str(), files.back().data(), files.back().size());
            ASSERT_NE(e, nullptr) << l.name;
            loaded.push_back(e);
        }
    }
    void makePage()
    {
        load(kSource);
        page.reset(mnNodeCreateNoId(nullptr, mnDataFind("page"), 0));
        ASSERT_NE(page, nullptr);
        vertical = dynamic_cast<mnScrbar*>(page->scrollBars[0]);
        horizontal = dynamic_cast<mnScrbar*>(page->scrollBars[1]);
        ASSERT_NE(vertical, nullptr);
        ASSERT_NE(horizontal, nullptr);
    }
    std::list<std::vector<std::uint8_t>> files;
    std::vector<mnOpd*> loaded;
    std::unique_ptr<mnNode> page;
    mnScrbar* vertical = nullptr;
    mnScrbar* horizontal = nullptr;
};

TEST_F(ScrollBars, TheBarsReadTheirContentSlotAndTheirMargins)
{
    makePage();
    EXPECT_EQ(vertical->axis, 0);
    EXPECT_EQ(vertical->nodeIndex, 5);
    EXPECT_EQ(vertical->marginX, 0.0f);
    EXPECT_EQ(vertical->marginY, 8.0f);
    EXPECT_EQ(vertical->pitch, 40.0f);
    EXPECT_EQ(vertical->total, 8);
    EXPECT_EQ(vertical->visibleCount, 8);
    EXPECT_EQ(vertical->trackWidth, 16.0f);
    EXPECT_EQ(vertical->trackHeight, 200.0f);
    // Nothing scrolls yet: the thumb fills the track less its margins.
    EXPECT_EQ(vertical->thumbWidth, 16.0f);
    EXPECT_EQ(vertical->thumbHeight, 192.0f);
    EXPECT_EQ(vertical->thumb->offset[2], -1.0f);
    EXPECT_EQ(horizontal->nodeIndex, 4);
    EXPECT_EQ(horizontal->marginX, 8.0f);
    EXPECT_EQ(horizontal->pitch, 300.0f);
    EXPECT_EQ(horizontal->total, 2);
    EXPECT_EQ(horizontal->thumbWidth, 292.0f);
    EXPECT_EQ(horizontal->thumbHeight, 16.0f);
    EXPECT_NE(mnScrbarLayout(), nullptr);
    // An axis other than 0 or 1 makes no bar.
    EXPECT_EQ(mnScrbarCreate(page.get(), 1, 2), nullptr);
}

TEST_F(ScrollBars, TheThumbIsTheVisibleShareAndFollowsTheOffset)
{
    makePage();
    vertical->setTotal(20);
    // (200 - 8) x 8 / 20
    EXPECT_FLOAT_EQ(vertical->thumbHeight, 76.8f);
    EXPECT_FLOAT_EQ(vertical->thumb->height, 76.8f);
    // Three rows down: 3 / 12 of the free length 200 - 8 - 76.8.
    vertical->setOffset(-3.0f * 40.0f);
    EXPECT_FLOAT_EQ(vertical->thumb->offset[1], 115.2f * 0.25f);
    EXPECT_EQ(vertical->thumb->offset[0], 0.0f);
    page->update();
    EXPECT_EQ(vertical->thumb->visible, 1);
    // The horizontal bar: 2 of 5 columns.
    horizontal->setTotal(5);
    EXPECT_FLOAT_EQ(horizontal->thumbWidth, 292.0f * 2.0f / 5.0f);
    horizontal->setOffset(-300.0f);
    EXPECT_FLOAT_EQ(horizontal->thumb->offset[0], (300.0f - 8.0f - 292.0f * 0.4f) / 3.0f);
}

TEST_F(ScrollBars, NothingToScrollHidesTheThumbAndIgnoresOffsets)
{
    makePage();
    vertical->setTotal(6);
    vertical->setOffset(-80.0f);
    EXPECT_EQ(vertical->thumb->offset[1], 0.0f);
    page->update();
    EXPECT_EQ(vertical->thumb->visible, 0);
    // The owner keeps the track shown.
    vertical->track->visible = 0;
    vertical->flags = 1;
    page->update();
    EXPECT_EQ(vertical->track->visible, 1);
    // A total of 0 gives the whole track to the thumb (no division by 0).
    vertical->setTotal(0);
    EXPECT_EQ(vertical->thumbHeight, 192.0f);
    vertical->setOffset(-40.0f);
    EXPECT_EQ(vertical->thumb->offset[1], 0.0f);
}

TEST_F(ScrollBars, AGivenPitchNoLongerFollowsTheLayout)
{
    makePage();
    vertical->dirty |= 8;
    page->update();
    EXPECT_EQ(vertical->pitch, 40.0f);
    vertical->setPitch(25.0f);
    EXPECT_EQ(vertical->pitchFromLayout, 0);
    vertical->dirty |= 8;
    page->update();
    EXPECT_EQ(vertical->pitch, 25.0f);
    vertical->setTotal(10);
    vertical->setOffset(-25.0f);
    // 1 of 2 hidden rows: half the free length 192 - 192 x 8 / 10.
    EXPECT_FLOAT_EQ(vertical->thumb->offset[1], (192.0f - 153.6f) * 0.5f);
}

TEST_F(ScrollBars, WithoutTheSharedLayoutTheSetUpGoesOn)
{
    load(R"(layout page
version 0x1001
key 0 0 0
slot 0 0 0 0 0 300 40 grid 1 8
slot 5 0 320 0 0 16 200 param 0 copy 0
node 0 0
at 0 0
)");
    page.reset(mnNodeCreateNoId(nullptr, mnDataFind("page"), 0));
    auto* bar = dynamic_cast<mnScrbar*>(page->scrollBars[0]);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->track, nullptr);
    EXPECT_EQ(bar->total, 8);
    bar->setTotal(16);
    EXPECT_EQ(bar->thumbHeight, 100.0f);
    bar->setOffset(-40.0f);
    page->update();
    EXPECT_EQ(mnScrbarLayout(), nullptr);
}

}  // namespace
