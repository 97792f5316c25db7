// List scrolling: the line scroller's set-up from a measurement and from
// the list's figures, line moves and their limits; the index window's rows;
// the screen kind test; the item lists' reset and copy; key records.
#include <gtest/gtest.h>

#include <cstring>

#include "prg/mn/mnFont.h"
#include "prg/mn/mnLineScroller.h"
#include "prg/mn/mnScrbar.h"
#include "tools/lib/klvMenuWriter.h"

namespace {

std::vector<std::uint8_t> lineFont()
{
    klvtools::MenuFont f;
    f.bitsPerPixel = 4;
    f.lineHeight = 10;
    for (int i = 0; i < 16; ++i)
        f.palette.push_back({255, 255, 255, std::uint8_t(i * 17)});
    for (std::uint32_t code : {0x20u, 0x3Fu, std::uint32_t('A')}) {
        klvtools::MenuFontGlyph g;
        g.code = code;
        g.cellWidth = g.width = 2;
        g.cellHeight = g.height = 2;
        g.advance = 8;
        g.pixels.assign(4, 15);
        f.glyphs.push_back(g);
    }
    return klvtools::menuFontFile(f);
}

class LineScroller : public ::testing::Test {
protected:
    void SetUp() override
    {
        mnFontDataManager* fonts = mnFontDataManagerGet();
        ASSERT_NE(fonts, nullptr);
        bytes = lineFont();
        auto* f = new mnFontData(fonts->names[0].file, 0, 1);
        ASSERT_TRUE(f->bind(bytes.data(), bytes.size()));
        f->refCount = 1;
        fonts->slots[0].font = f;
    }
    void TearDown() override { mnFontDataManagerDestroy(); }
    std::vector<std::uint8_t> bytes;
};

TEST_F(LineScroller, AttachAndMeasureTruncateTheVisibleLinesDifferently)
{
    mnTextList list;
    list.text = "A\nA\nA\nA\nA\nA\nA\nA\nA\nA";
    mnScrbar bar(nullptr, 0, 0);
    mnLineScroller s;
    // Everything fits: the bar is hidden and nothing scrolls.
    mnLineScroller::init(&list, &bar, 10000.0f, &s);
    ASSERT_EQ(list.lineCount, 10);
    ASSERT_GT(s.lineHeight, 0.0f);
    EXPECT_FLOAT_EQ(s.lineHeight, (list.textHeight + list.lineSpacing) / 10.0f);
    EXPECT_EQ(s.maxStep, 0);
    EXPECT_EQ(bar.visible, 0);
    EXPECT_FALSE(mnLineScroller::lineDown(&s));
    EXPECT_FALSE(mnLineScroller::lineUp(&s));

    // 3.5 lines in view: attach keeps 10 - 3 = 7 steps.
    s.viewHeight = 3.5f * s.lineHeight;
    mnLineScroller::attach(&s, &list);
    EXPECT_EQ(s.maxStep, 7);
    EXPECT_EQ(bar.visible, 1);
    EXPECT_EQ(bar.total, 10);
    EXPECT_EQ(bar.visibleCount, 3);
    // measure: trunc(10 - 3.5) = 6.
    mnLineScroller::measure(&s);
    EXPECT_EQ(s.maxStep, 6);

    // Down six times, then no further; the list moves a line each time.
    const float start = list.scrollY;
    for (int i = 1; i <= 6; ++i) {
        list.scrollChanged = 0;
        EXPECT_TRUE(mnLineScroller::lineDown(&s)) << i;
        EXPECT_EQ(list.scrollChanged, 1);
        EXPECT_EQ(s.step, i);
    }
    EXPECT_FALSE(mnLineScroller::lineDown(&s));
    EXPECT_FLOAT_EQ(list.scrollY, start - 6.0f * s.lineHeight);
    EXPECT_TRUE(mnLineScroller::lineUp(&s));
    EXPECT_EQ(s.step, 5);
    // A fresh attach goes back to the first line.
    mnLineScroller::attach(&s, &list);
    EXPECT_EQ(s.step, 0);
    EXPECT_FLOAT_EQ(list.scrollY, start);
    EXPECT_FALSE(mnLineScroller::lineUp(&s));
}

TEST(LineScrollerFigures, TheListsOwnFiguresAndAnEmptyList)
{
    // 10 lines of height 10 with 4 between: 136 high, 14 a line; 49 in view.
    mnTextList list;
    list.textHeight = 136.0f;
    list.lineSpacing = 4.0f;
    list.lineCount = 10;
    mnLineScroller s;
    s.list = &list;
    s.viewHeight = 49.0f;
    // The first move measures (lineCount -1): trunc(10 - 3.5) = 6.
    EXPECT_TRUE(mnLineScroller::lineDown(&s));
    EXPECT_FLOAT_EQ(s.lineHeight, 14.0f);
    EXPECT_EQ(s.maxStep, 6);
    EXPECT_FLOAT_EQ(list.scrollY, -14.0f);

    // No lines at all: nothing to divide by, nothing to scroll.
    mnTextList empty;
    empty.textHeight = 100.0f;
    mnLineScroller e;
    e.list = &empty;
    e.viewHeight = 10.0f;
    EXPECT_FALSE(mnLineScroller::lineDown(&e));
    EXPECT_EQ(e.maxStep, 0);
    EXPECT_EQ(e.lineHeight, 0.0f);
}

TEST(IndexWindow, RowsFollowTheCountAndTheFirstRow)
{
    mnScrbar bar(nullptr, 0, 0);
    bar.visibleCount = 5;
    mnNode more(nullptr, 0xFFFF);
    more.visible = 0;
    mnListWidget owner;
    owner.bar = &bar;
    owner.panels.resize(2);
    owner.panels[1].more = &more;
    owner.panels[1].mark = 7;
    owner.currentPanel = 1;

    mnIndexWindow w;
    mnIndexWindow::init(&owner, 12, &w);
    EXPECT_EQ(w.panel, &owner.panels[1]);
    EXPECT_EQ(owner.panels[1].mark, 0);
    EXPECT_EQ(w.first, 0);
    EXPECT_EQ(w.last, 4);
    EXPECT_EQ(bar.total, 12);
    EXPECT_EQ(more.visible, 1);

    EXPECT_TRUE(mnIndexWindow::setFirst(&w, 9));
    EXPECT_EQ(w.last, 11);
    EXPECT_FALSE(mnIndexWindow::setFirst(&w, 12));
    EXPECT_FALSE(mnIndexWindow::setFirst(&w, -1));
    EXPECT_EQ(w.first, 9);

    // Fewer rows than the last shown: the window ends at the new last row.
    EXPECT_TRUE(mnIndexWindow::setCount(&w, 8));
    EXPECT_EQ(w.first, 3);
    EXPECT_EQ(w.last, 7);
    // One more row: the window stays where it is.
    EXPECT_TRUE(mnIndexWindow::setCount(&w, 9));
    EXPECT_EQ(w.first, 3);
    EXPECT_EQ(w.last, 7);
    // No rows: first 0, last 0, the indicator hidden.
    EXPECT_TRUE(mnIndexWindow::setCount(&w, 0));
    EXPECT_EQ(w.first, 0);
    EXPECT_EQ(w.last, 0);
    EXPECT_EQ(more.visible, 0);
    // Three rows in a window of five.
    EXPECT_TRUE(mnIndexWindow::setCount(&w, 3));
    EXPECT_EQ(w.first, 0);
    EXPECT_EQ(w.last, 2);
    EXPECT_EQ(more.visible, 1);

    // Without a scroll bar every first row is refused.
    mnListWidget bare;
    mnIndexWindow b;
    mnIndexWindow::init(&bare, 4, &b);
    EXPECT_EQ(b.panel, nullptr);
    EXPECT_FALSE(mnIndexWindow::setFirst(&b, 0));
}

TEST(ScreenKind, OnlyACurrentEntryOfKindThreeOrFive)
{
    mnScreenSequence& s = mnScreenSequenceGet();
    const mnScreenSequence saved = s;
    s.kinds = {1, 3, 5, 4};
    const struct {
        std::int32_t current;
        bool want;
    } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}, {4, false}, {-1, false}};
    for (const auto& c : cases) {
        s.current = c.current;
        EXPECT_EQ(mnCurrentScreenKindTest(), c.want) << c.current;
    }
    s = saved;
}

std::int32_t id32(const std::uint8_t* p)
{
    return std::int32_t(p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24);
}

TEST(ItemLists, ResetWritesTheDefaultsAndCopiesThemToTheMenuLists)
{
    std::uint8_t* block = sysOptionsItemListBlock();
    std::memset(block, 0xEE, kSysItemListBlockSize);
    sysOptionsResetItemLists();
    const std::uint8_t counts[6] = {5, 7, 7, 7, 5, 4};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(block[1536 + k], counts[k]) << k;
    EXPECT_EQ(id32(block + 0), 0x0100004A);
    EXPECT_EQ(id32(block + 256 * 3 + 4 * 6), 0x0100004B);
    EXPECT_EQ(id32(block + 256 * 5 + 4 * 3), 0x01000048);
    // Ids past a list's count keep what the block held.
    EXPECT_EQ(block[256 * 5 + 4 * 4], 0xEE);
    // The two spare bytes too.
    EXPECT_EQ(block[1542], 0xEE);

    const mnItemLists& lists = mnItemListsGet();
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(lists.lists[k].size(), counts[k]) << k;
    EXPECT_EQ(lists.lists[1][0], 0x01000053);
    EXPECT_EQ(lists.lists[2][6], 0x0100004B);
    EXPECT_EQ(lists.lists[4][4], 0x01000055);

    // A damaged count (above the room of 59) is refused: the list keeps its
    // size and takes the ids that fit.
    block[1536 + 0] = 200;
    sysOptionsCopyItemLists();
    EXPECT_EQ(lists.lists[0].size(), 5u);
    EXPECT_EQ(lists.lists[0][4], 0x01000062);
}

TEST(KeyRecords, APositionInTheKeyListPicksTheRow)
{
    const std::uint32_t keys[] = {5, 9, 0};
    EXPECT_EQ(formKeyRecordLookupIn(keys, 0), nullptr);
    EXPECT_EQ(formKeyRecordLookupIn(keys, 7), nullptr);
    const formKeyRecord* r = formKeyRecordLookupIn(keys, 9);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->word, 0);
    EXPECT_EQ(r->values[0], 20);
    EXPECT_EQ(r->values[1], 82);
    EXPECT_EQ(r->values[10], 59);
    EXPECT_EQ(r->zero, 0);
    // Position 23 is the last row; from 24 on row 0.
    std::uint32_t many[27] = {};
    for (std::uint32_t i = 0; i < 26; ++i)
        many[i] = 100 + i;
    const formKeyRecord* last = formKeyRecordLookupIn(many, 123);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->word, 65535);
    EXPECT_EQ(last->values[10], 20);
    const formKeyRecord* wrapped = formKeyRecordLookupIn(many, 125);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->values[0], 85);
}

}  // namespace
