// The language page: the two choices it offers, the languages dimmed by
// the availability masks, a new commentary language back to the submenu
// at once, a new menu language on to the reload, the language in use
// changing nothing.
#include <gtest/gtest.h>

#include <memory>

#include "prg/mn/mnChoice.h"
#include "prg/mn/mnDialogV.h"
#include "prg/mn/mnSystem.h"
#include "prg/select/slSysLanguage.h"
#include "prg/system/task/sysActor.h"
#include "slSysPagesFixture.h"

namespace {

class LanguagePage : public sltest::SysPages {
protected:
    void SetUp() override
    {
        SysPages::SetUp();
        saved = mnLanguage();
        mnLanguage() = {};
        // Menus in English and French, commentary in English only.
        mnSystemSetLanguageMasks(0x3, 0x1);
        page.reset(new slSysLanguagePage(0, 1));
        sysActor::attachTo(&parent, page.get());
        ASSERT_TRUE(page->isReadyToOpen());
        ASSERT_NE(page->submenu, nullptr);
        ASSERT_EQ(page->state, slSysLanguagePage::kIdle);
    }
    void TearDown() override
    {
        page.reset();
        mnLanguage() = saved;
        SysPages::TearDown();
    }
    std::int32_t disabledEntries() const
    {
        std::int32_t n = 0;
        for (std::int32_t i = 0; i < page->dialog->choiceCount; ++i)
            n += page->dialog->list->item(i)->disabled != 0 ? 1 : 0;
        return n;
    }
    mnLanguageRecord saved;
    sltest::Owner parent;
    sltest::PagePtr<slSysLanguagePage> page;
};

}  // namespace

TEST(SysLanguageEntries, ValuesAndTheEntryInUse)
{
    EXPECT_EQ(slSysLanguageEntryCount(0), 6);
    EXPECT_EQ(slSysLanguageEntryCount(1), 5);
    EXPECT_EQ(slSysLanguageEntryOf(0, 10), 5);
    EXPECT_EQ(slSysLanguageEntryOf(1, 10), 0);  // not offered for the commentary
    EXPECT_EQ(slSysLanguageEntryOf(0, 2), 2);
}

TEST_F(LanguagePage, AMenuLanguageNotInstalledIsDimmed)
{
    page->openDialog(0);
    ASSERT_NE(page->dialog, nullptr);
    ASSERT_NE(page->dialog->list, nullptr);
    EXPECT_EQ(page->dialog->choiceCount, 6);
    EXPECT_EQ(disabledEntries(), 4);
    EXPECT_EQ(page->dialog->list->item(1)->disabled, 0);
    EXPECT_EQ(page->state, slSysLanguagePage::kDialogOpen);
}

TEST_F(LanguagePage, TheLanguageInUseChangesNothing)
{
    page->openDialog(0);
    page->acceptMessage(7, 0);
    EXPECT_EQ(page->state, slSysLanguagePage::kBackFromDialog);
    EXPECT_EQ(mnLanguage().rv, 0u);
    EXPECT_EQ(page->resultFromCode(253), 0);
    EXPECT_EQ(page->state, slSysLanguagePage::kIdle);
}

TEST_F(LanguagePage, CancellingTheChoiceChangesNothing)
{
    page->openDialog(0);
    page->dialog->setCursor(1);
    page->acceptMessage(8, 0);
    EXPECT_EQ(mnLanguage().rv, 0u);
    EXPECT_EQ(page->state, slSysLanguagePage::kBackFromDialog);
}

TEST_F(LanguagePage, FrenchMenusGoOnToTheReload)
{
    page->openDialog(0);
    page->dialog->setCursor(1);
    page->acceptMessage(7, 0);
    EXPECT_EQ(mnLanguage().rv, 1u);
    EXPECT_EQ(page->state, slSysLanguagePage::kFadingOut);
    // No transition kinds here: the flow is told at once.
    EXPECT_EQ(page->resultFromCode(253), 0);
    EXPECT_EQ(page->state, slSysLanguagePage::kDialogOpen);
}

TEST_F(LanguagePage, ANewCommentaryLanguageReturnsToTheSubmenu)
{
    mnSystemSetLanguageMasks(0x3, 0x3);
    page->openDialog(1);
    ASSERT_NE(page->dialog, nullptr);
    EXPECT_EQ(page->dialog->choiceCount, 5);
    EXPECT_EQ(disabledEntries(), 3);
    page->dialog->setCursor(1);
    page->acceptMessage(7, 0);
    EXPECT_EQ(mnLanguage().rs, 1u);
    EXPECT_EQ(page->state, slSysLanguagePage::kBackFromDialog);
}

TEST_F(LanguagePage, CancelOnTheSubmenuEndsThePage)
{
    EXPECT_FALSE(page->acceptMessage(8, 0));
    EXPECT_EQ(page->resultFromCode(253), 2);
}

// The language in use chosen: the submenu, closed by the decide that
// opened the dialog, opens again and takes the keys, and a second decide
// opens the dialog again.
TEST_F(LanguagePage, AfterTheLanguageInUseTheSubmenuOpensAgainForTheNextChoice)
{
    mnSubmenu* sub = page->submenu;
    const auto runUntil = [&](std::uint8_t want) {
        for (int n = 0; n < 200 && sub->mnWindow::state != want; ++n) {
            tick();
            sub->update();
        }
        return int(sub->mnWindow::state);
    };
    ASSERT_EQ(runUntil(3), 3);
    // Decide on the menu-language row: the submenu closes, and its close
    // tells the page, which opens the dialog.
    sub->controller->onDecide();
    ASSERT_EQ(runUntil(8), 8);
    EXPECT_EQ(page->resultFromCode(253), 0);
    ASSERT_EQ(page->state, slSysLanguagePage::kDialogOpen);
    ASSERT_NE(page->dialog, nullptr);
    page->acceptMessage(7, 0);  // English kept
    ASSERT_EQ(page->state, slSysLanguagePage::kBackFromDialog);
    EXPECT_EQ(page->resultFromCode(253), 0);
    EXPECT_EQ(page->state, slSysLanguagePage::kIdle);
    EXPECT_EQ(runUntil(3), 3) << "the submenu stays closed";
    EXPECT_EQ(sub->zqNode::flags & (zqNode::kDrawHold | zqNode::kUpdateHold), 0u);
    sub->controller->onDecide();
    EXPECT_EQ(runUntil(8), 8);
    EXPECT_EQ(page->resultFromCode(253), 0);
    EXPECT_EQ(page->state, slSysLanguagePage::kDialogOpen);
    EXPECT_NE(page->dialog, nullptr);
}
