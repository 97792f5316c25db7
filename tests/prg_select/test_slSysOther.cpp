// The other settings page: its two bytes both ways, a stored byte outside
// its table, and the network rule for the first option.
#include <gtest/gtest.h>

#include <memory>

#include "prg/mn/mnControl.h"
#include "prg/mn/mnPullDown.h"
#include "prg/mn/slSysOption.h"
#include "prg/select/slSysOther.h"
#include "prg/select/slSysSoundLayout.h"
#include "slSysPagesFixture.h"

using sltest::SysPages;

TEST_F(SysPages, TheOtherPageOpensOnTheStoredEntriesAndStoresThem)
{
    // The defaults, 2 and 0, are entries 2 and 1.
    sltest::PagePtr<slSysOtherPage> page(new slSysOtherPage(0));
    ASSERT_TRUE(page->isReadyToOpen());
    ASSERT_NE(page->controller, nullptr);
    mnPullDown* first = slSysRowPullDown(page->group, 0);
    mnPullDown* second = slSysRowPullDown(page->group, 1);
    ASSERT_NE(first, nullptr);
    // Entry numbers and stored bytes differ. The first option's entries 0, 1 and 2 are stored as
    // 1, 0 and 2, and the second's 0 and 1 as 1 and 0.
    EXPECT_EQ(first->current, 2);
    EXPECT_EQ(second->current, 1);
    EXPECT_EQ(first->entryCount, 3);
    first->setCurrent(0);
    EXPECT_TRUE(page->rowsChanged());
    // Closing stores the rows by itself, so the byte is checked without a storeRows call.
    EXPECT_EQ(page->resultFromCode(mnControl::kClose), 1);
    EXPECT_EQ(block()[kSlOptOther1], 1);
    first->setCurrent(1);
    second->setCurrent(0);
    page->storeRows();
    EXPECT_EQ(block()[kSlOptOther1], 0);
    EXPECT_EQ(block()[kSlOptOther2], 1);
}

TEST_F(SysPages, AStoredByteOutsideItsTableShowsTheDefaultEntry)
{
    block()[kSlOptOther1] = 7;
    block()[kSlOptOther2] = 200;
    // Neither 7 nor 200 is in its table. The result holds entry numbers, so {2, 1} stands for the
    // default bytes 2 and 0.
    EXPECT_EQ(slSysOtherDecode(block()), (slSysOtherView{2, 1}));
}

TEST_F(SysPages, InNetworkStatusTheFirstOptionIsNeitherComparedNorStored)
{
    sltest::PagePtr<slSysOtherPage> page(new slSysOtherPage(0));
    ASSERT_TRUE(page->isReadyToOpen());
    // Set after the page has opened, so the rule has to be applied when rows are compared and
    // stored.
    sltest::gStatus = 9;
    slSysRowPullDown(page->group, 0)->setCurrent(0);
    EXPECT_FALSE(page->rowsChanged());
    // Leaves without asking, since the first row's change doesn't count here.
    EXPECT_EQ(page->resultFromCode(mnControl::kHide), 1);
    page->storeRows();
    EXPECT_EQ(block()[kSlOptOther1], 2);
    slSysRowPullDown(page->group, 1)->setCurrent(0);
    EXPECT_TRUE(page->rowsChanged());
    page->storeRows();
    EXPECT_EQ(block()[kSlOptOther2], 1);
    // Storing the second row must not carry the first along: it shows entry 0, but its byte stays
    // 2.
    EXPECT_EQ(block()[kSlOptOther1], 2);
}
