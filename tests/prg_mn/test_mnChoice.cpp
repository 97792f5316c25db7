// Choice lists: cursor moves that wrap or stop at the edges, scrolling
// windows kept in step with the parent's scroll bar, layouts and disabled
// items, and choice groups.
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>

#include "prg/mn/mnChoice.h"
#include "prg/mn/mnEnv.h"
#include "prg/mn/mnOpd.h"
#include "prg/mn/mnRoot.h"
#include "prg/mn/mnScrbar.h"
#include "prg/mn/mnWidget.h"
#include "tools/lib/klvMenuWriter.h"

namespace {

// "cmn_cursor" with kind 0's four nodes; "cmn_scrbar" with the vertical
// bar (nodes 0, 1, 5). "list": node 0 a group (kind 2) with a vertical bar
// over its 20 rows of 40 (slot 0), holding the lists of nodes 1 (kind 3,
// 20 rows of one item, a cursor whose cell is slot 1) and 3 (kind 3, a
// 3 x 4 grid); node 2 an item (kind 4); node 4 a 1 x 5 list without a
// parent.
std::string source()
{
    std::string s = R"(layout cmn_cursor
version 0x1001
key 0 0 0
part 0 255 255 0 255 0 0 0
v -200 -20 0 0 0
v 200 -20 0 0 0
v -200 20 0 0 0
v 200 20 0 0 0
slot 0 0 -200 -20 0 400 40
slot 0 0 -196 -18 0 392 36
)";
    for (int n = 0; n < 4; ++n)
        s += "node 0 0\nat 0 0\nanim 5 0 0\nanim 6 0 0\n";
    s += R"(
layout cmn_scrbar
version 0x1001
key 0 0 0
part 0 255 255 255 255 0 0 0
v 0 10 0 0 0
v 0 0 0 0 0
v 10 10 0 0 0
v 10 0 0 0 0
key 0 0 0
slot 0 0 0 0 0 16 320
slot 0 0 0 4 0 8 312
node 0 0
at 0 0
node 0 0
at 0 0
node 0 0
at 0 0
node 0 0
at 0 0
node 0 0
at 0 0
node 0 0
at 1 0

layout list
version 0x1001
key 0 0 0
slot 0 0 0 0 0 400 40 grid 1 20
slot 5 0 420 0 0 16 320 param 0 copy 0
key 0 0 0
slot 4 0 0 0 0 0 0 copy 1
slot 0 0 0 0 0 400 40 grid 1 20
key 0 0 0
part 0 255 255 255 255 0 0 0
v 0 0 0 0 0
v 10 0 0 0 0
v 0 10 0 0 0
v 10 10 0 0 0
key 0 0 0
slot 4 0 0 0 0 0 0 copy 1
slot 0 0 0 0 0 120 40 grid 3 4
key 0 0 0
slot 4 0 0 0 0 0 0 copy 1
slot 0 0 0 0 0 400 40 grid 1 5
node 2 0
at 0 0
child 1 65535
child 3 65535
node 3 0
at 1 0
child 2 1
node 4 0
at 2 0
node 3 0
at 3 0
child 2 1
node 3 0
at 4 0
child 2 1
)";
    return s;
}

class Choices : public ::testing::Test {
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
        std::vector<klvtools::MenuLayout> list;
        std::string why;
        ASSERT_TRUE(klvtools::menuLayoutParse(source(), &list, &why)) << why;
        for (const klvtools::MenuLayout& l : list) {
            files.push_back(klvtools::menuLayoutFile(l));
            mnOpd* e = mnDataLoad(l.name.c_str(), files.back().data(), files.back().size());
            ASSERT_NE(e, nullptr) << l.name;
            loaded.push_back(e);
        }
        layout = mnDataFind("list");
    }
    void TearDown() override
    {
        root.reset();
        for (mnOpd* e : loaded)
            mnDataRelease(e);
        mnTexManagerDestroy();
        mnDataManagerDestroy();
        mnRootDelete();
        mnRenderListsFree();
        mnEnvDestroy();
    }
    std::list<std::vector<std::uint8_t>> files;
    std::vector<mnOpd*> loaded;
    const mnOpd* layout = nullptr;
    std::unique_ptr<mnNode> root;
};

TEST_F(Choices, AGroupMakesItsListsAndTheListsTheirItems)
{
    root.reset(mnChoiceGroupCreate(nullptr, layout, 0, 0xFFFF));
    auto* group = dynamic_cast<mnChoiceGroup*>(root.get());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->choices.size(), 2u);
    mnChoice* scrolled = group->choice(0);
    mnChoice* grid = group->choice(1);
    EXPECT_EQ(group->choice(2), nullptr);
    EXPECT_EQ(group->choice(-1), nullptr);
    EXPECT_EQ(scrolled->items.size(), 20u);
    EXPECT_EQ(grid->items.size(), 12u);
    EXPECT_NE(dynamic_cast<mnChoiceItem*>(grid->items[0]), nullptr);
    ASSERT_NE(scrolled->cursorWidget(), nullptr);
    ASSERT_NE(scrolled->bar(0), nullptr);
    EXPECT_EQ(scrolled->bar(1), nullptr);
    // Selecting shows one cursor.
    group->select(1);
    EXPECT_EQ(group->current, 1);
    EXPECT_EQ(grid->cursorWidget()->visible, 1);
    EXPECT_EQ(scrolled->cursorWidget()->visible, 0);
}

TEST_F(Choices, AOneColumnListWrapsOrStopsByItsEdgeBits)
{
    root.reset(mnChoiceCreate(nullptr, layout, 4, 0xFFFF));
    auto* list = dynamic_cast<mnChoice*>(root.get());
    ASSERT_NE(list, nullptr);
    list->layout(5, 1, 5);
    ASSERT_TRUE(list->setCursor(4));
    EXPECT_TRUE(list->moveBy(0, 1));
    EXPECT_EQ(list->cursorRow, 0);
    // Item 0 disabled: down from row 4 goes on to row 1.
    list->items[0]->setDisabled(1);
    ASSERT_TRUE(list->setCursor(4));
    EXPECT_TRUE(list->moveBy(0, 1));
    EXPECT_EQ(list->cursorRow, 1);
    EXPECT_FALSE(list->setCursor(0));
    EXPECT_EQ(list->cursorRow, 1);
    // Without wrapping the move stops, and the blocked axis stays blocked
    // for the frame.
    list->items[0]->setDisabled(0);
    list->wrapY = 0;
    ASSERT_TRUE(list->setCursor(4));
    EXPECT_FALSE(list->moveBy(0, 1));
    EXPECT_EQ(list->cursorRow, 4);
    EXPECT_EQ(list->edges, mnChoice::kEdgeDown);
    list->wrapY = 1;
    EXPECT_FALSE(list->moveBy(0, 1));
    EXPECT_EQ(list->cursorRow, 4);
    list->edges = 0;
    EXPECT_TRUE(list->moveBy(0, -1));
    EXPECT_EQ(list->cursorRow, 3);
}

TEST_F(Choices, ALongListScrollsItsWindowAndClampsAtTheEnd)
{
    root.reset(mnChoiceGroupCreate(nullptr, layout, 0, 0xFFFF));
    mnChoice* list = dynamic_cast<mnChoiceGroup*>(root.get())->choice(0);
    ASSERT_NE(list, nullptr);
    mnScrbar* bar = list->bar(0);
    ASSERT_NE(bar, nullptr);
    // The bar reads 20 rows of 40 from slot 0 of the group; 8 fit.
    bar->setVisible(8);
    list->layout(20, 1, 20);
    EXPECT_EQ(bar->total, 20);
    ASSERT_TRUE(list->setCursor(7));
    EXPECT_EQ(list->firstRow, 0);
    EXPECT_EQ(list->items[8]->visible, 0);
    EXPECT_TRUE(list->moveBy(0, 1));
    EXPECT_EQ(list->cursorRow, 8);
    EXPECT_EQ(list->firstRow, 1);
    EXPECT_EQ(list->offset[1], -40.0f);
    EXPECT_EQ(list->items[0]->visible, 0);
    EXPECT_EQ(list->items[8]->visible, 1);
    // The thumb: 1 of 12 hidden rows along the free length 312 - 312 x 8 / 20.
    EXPECT_FLOAT_EQ(bar->thumb->offset[1], (312.0f - 124.8f) / 12.0f);
    // The cursor's cell (slot 1 of the list: 400 x 40) at row 8.
    list->update();
    EXPECT_EQ(list->cursorWidget()->offset[1], 8 * 40.0f);
    // At the end the scrolling axis clamps instead of wrapping.
    ASSERT_TRUE(list->setCursor(19));
    EXPECT_EQ(list->firstRow, 12);
    EXPECT_FALSE(list->moveBy(0, 1));
    EXPECT_EQ(list->cursorRow, 19);
    // Rows 15 to 19 disabled, the cursor on 14: down ends on the edge row.
    for (int r = 15; r < 20; ++r)
        list->items[std::size_t(r)]->setDisabled(1);
    list->scrollTo(14, 0);
    EXPECT_TRUE(list->moveBy(0, 1));
    EXPECT_EQ(list->cursorRow, 19);
}

TEST_F(Choices, LayoutsMoveTheCursorBackToASelectableItem)
{
    root.reset(mnChoiceCreate(nullptr, layout, 4, 0xFFFF));
    auto* list = dynamic_cast<mnChoice*>(root.get());
    list->layout(5, 1, 5);
    ASSERT_TRUE(list->setCursor(4));
    // Three items in use, item 2 disabled: back from 2 to 1.
    list->items[2]->setDisabled(1);
    list->layout(3, 1, 3);
    EXPECT_EQ(list->cursorRow, 1);
    EXPECT_EQ(list->items[3]->visible, 0);
    // Every item disabled: the cursor stays.
    list->items[0]->setDisabled(1);
    list->items[1]->setDisabled(1);
    list->layout(3, 1, 3);
    EXPECT_EQ(list->cursorRow, 1);
    // No items: the list is disabled and cannot move.
    list->layout(0, 1, 0);
    EXPECT_EQ(list->disabled, 1);
    EXPECT_FALSE(list->moveBy(0, 1));
    // More items than the list holds are not read past its array.
    list->layout(9, 1, 9);
    EXPECT_EQ(list->count, 5);
    // scrollTo does not ask whether the cell can be chosen.
    list->scrollTo(2, 0);
    EXPECT_EQ(list->cursorRow, 2);
}

TEST_F(Choices, AGridWrapsAlongItsRows)
{
    root.reset(mnChoiceGroupCreate(nullptr, layout, 0, 0xFFFF));
    mnChoice* grid = dynamic_cast<mnChoiceGroup*>(root.get())->choice(1);
    grid->layoutGrid(4, 3);
    ASSERT_TRUE(grid->setCursorCell(2, 1));
    EXPECT_TRUE(grid->moveBy(1, 0));
    EXPECT_EQ(grid->cursorCol, 0);
    EXPECT_EQ(grid->cursorRow, 1);
    EXPECT_EQ(grid->cell(0, 1), grid->items[3]);
    EXPECT_EQ(grid->cell(3, 1), nullptr);
    std::int16_t to[2] = {-1, -1};
    ASSERT_TRUE(grid->probeMove(0, -1, to));
    EXPECT_EQ(to[0], 0);
    EXPECT_EQ(to[1], 0);
    EXPECT_EQ(grid->cursorRow, 1);
    // A disabled item dims its texts' alpha to 77 (none here) and is skipped.
    grid->items[0]->setDisabled(1);
    EXPECT_TRUE(grid->moveBy(0, -1));
    EXPECT_EQ(grid->cursorRow, 3);
}

}  // namespace
