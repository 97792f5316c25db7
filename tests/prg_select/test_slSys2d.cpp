// The 2D settings page on the default data set's "sys_2d": its nine bytes
// (block 0x2A to 0x32), a stored byte outside its choices, a change
// stored at once, the radar colour rows of the menu's mode, and leaving:
// at once without a change, else through the prompt, whose yes restores
// the opening values.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "prg/mn/mnChoice.h"
#include "prg/mn/mnPullDown.h"
#include "prg/mn/slSysOption.h"
#include "prg/select/slSys2d.h"
#include "prg/select/slSysSoundLayout.h"
#include "prg/system/task/sysActor.h"
#include "slSysPagesFixture.h"

namespace {

class Sys2d : public sltest::SysPages {
protected:
    slSys2dPage* open(std::uint32_t mode)
    {
        auto* page = new slSys2dPage(0, mode);
        sysActor::attachTo(&parent, page);
        pages.emplace_back(page);
        EXPECT_TRUE(page->isReadyToOpen());
        EXPECT_NE(page->control, nullptr);
        return page;
    }
    void TearDown() override
    {
        pages.clear();
        SysPages::TearDown();
    }
    sltest::Owner parent;
    std::vector<sltest::PagePtr<slSys2dPage>> pages;
};

}  // namespace

TEST_F(Sys2d, OpensWithTheBlocksNineBytesAndTheirDefaults)
{
    // The block's defaults.
    const slSys2dValues defaults = {0, 0, 0, 1, 0, 1, 1, 1, 1};
    EXPECT_EQ(slSys2dRead(block()), defaults);
    for (int i = 0; i < 9; ++i)
        block()[0x2A + i] = std::uint8_t(i == 0 ? 3 : i <= 2 ? 9 : 0);
    // Outside its choices a byte reads as its row's default.
    block()[0x2A + 1] = 10;
    block()[0x2A + 6] = 2;
    slSys2dPage* page = open(0x400);
    EXPECT_EQ(page->opening, (slSys2dValues{3, 0, 9, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(page->layoutPackages, (std::vector<std::uint32_t>{1022}));
    EXPECT_FALSE(page->isChanged());
    EXPECT_EQ(slSysRowPullDown(page->group, 0)->current, 3);
    EXPECT_EQ(slSysRowPullDown(page->group, 2)->current, 9);
}

TEST_F(Sys2d, AChangeIsStoredAtOnceAndTheMenuIsTold)
{
    slSys2dPage* page = open(0x400);
    // The clock (row 6) switched off.
    page->step(6, -1);
    EXPECT_EQ(block()[0x30], 0);
    EXPECT_EQ(page->current[6], 0);
    EXPECT_TRUE(page->isChanged());
    EXPECT_EQ(parent.codes, (std::vector<std::int32_t>{0x4000018}));
    // No step past a row's ends.
    page->step(6, -1);
    page->step(0, -1);
    EXPECT_EQ(page->current[0], 0);
    EXPECT_EQ(parent.codes.size(), 1u);
    // Bytes of other pages stay as they were.
    EXPECT_EQ(block()[0x33], 0);
    EXPECT_EQ(block()[0x29], 0);
}

TEST_F(Sys2d, TheRadarColoursAreChosenOnlyInTheMenusMode)
{
    slSys2dPage* page = open(0x1082);
    EXPECT_EQ(slSysRowItem(page->group, 1)->disabled, 1);
    EXPECT_EQ(slSysRowItem(page->group, 2)->disabled, 1);
    page->step(1, 1);
    EXPECT_EQ(block()[0x2B], 0);
    page->step(3, -1);
    EXPECT_EQ(block()[0x2D], 0);
    // Outside the menu's mode nobody is told.
    EXPECT_TRUE(parent.codes.empty());
}

TEST_F(Sys2d, LeavingWithoutAChangeOpensNoPrompt)
{
    slSys2dPage* page = open(0x400);
    page->control->onCancel();
    EXPECT_EQ(page->prompt, nullptr);
    EXPECT_EQ(page->control->result, mnControl::kClose);
    EXPECT_EQ(page->resultFromCode(page->control->result), 1);
}

TEST_F(Sys2d, ThePromptsNoGoesOnAndItsYesRestoresTheOpeningValues)
{
    slSys2dPage* page = open(0x400);
    page->step(8, -1);
    page->step(4, 1);
    page->control->onCancel();
    ASSERT_NE(page->prompt, nullptr);
    EXPECT_EQ(page->promptState, 1);
    EXPECT_EQ(page->controls[0].enabled, 0);
    page->acceptMessage(8, 0);
    EXPECT_EQ(page->resultFromCode(mnControl::kStay), 0);
    EXPECT_EQ(page->controls[0].enabled, 1);
    EXPECT_EQ(block()[0x32], 0);  // editing goes on with the values as they stand
    page->control->onCancel();
    ASSERT_EQ(page->promptState, 1);
    parent.codes.clear();
    page->acceptMessage(7, 0);
    EXPECT_EQ(page->resultFromCode(mnControl::kStay), 1);
    EXPECT_EQ(block()[0x32], 1);
    EXPECT_EQ(block()[0x2E], 0);
    EXPECT_FALSE(page->isChanged());
    EXPECT_EQ(parent.codes, (std::vector<std::int32_t>{0x4000018}));
}
