// The editor started on the layout "formation" as the data builder makes
// it: each side's member list, name plate and messages are made, and the
// member list shows the sheet as the person changes it.
#include <gtest/gtest.h>

#include "prg/formation/formMemberList.h"
#include "prg/formation/formMessage.h"
#include "prg/formation/formScreen.h"
#include "prg/formation/formSmallField.h"
#include "prg/formation/formState.h"
#include "prg/formation/formTeamName.h"
#include "prg_formation/formTestManager.h"
#include "prg_formation/formWindowFixture.h"

namespace {

class FormEditorScreens : public formtest::EditorWindows {
protected:
    template <class M>
    void start(M& d, std::uint8_t port0, std::uint8_t port1)
    {
        formtest::setUp(d, port0, port1);
        d.layout = nullptr;  // found by name
        for (auto& w : d.work)
            for (int m = 0; m < 20; ++m)
                w.team[kFsShirt + m] = std::uint8_t(m + 1);
        d.work[0].team[kFsCaptain] = 4;
        ASSERT_TRUE(formStart(&d));
        ASSERT_EQ(d.layout, layout);
    }

    // Holds key k on the first side's pad for `times` frames, then lets go.
    static void press(formtest::Manager& d, std::uint32_t k, int times)
    {
        for (int i = 0; i < times; ++i) {
            d.keys[0] = k;
            d.frames++;
            d.stepSides();
        }
        d.keys[0] = 0;
    }
};

TEST_F(FormEditorScreens, TheMemberListShowsTheSheetAndFollowsASwap)
{
    formtest::Manager d(0, 5);
    start(d, 0, 1);
    formEditScreen* screen = d.work[0].screen;
    ASSERT_NE(screen, nullptr);
    formMemberListWindow* list = screen->list;
    ASSERT_NE(list, nullptr);
    ASSERT_NE(d.work[1].screen->list, nullptr);
    EXPECT_EQ(d.work[1].screen->list->variant, 1);
    EXPECT_NE(d.work[0].nameWindow, nullptr);
    EXPECT_NE(d.work[1].nameWindow, nullptr);
    EXPECT_NE(d.work[0].fieldView, nullptr);
    EXPECT_NE(d.work[1].fieldView, nullptr);
    EXPECT_EQ(list->numberText[2], "3");
    EXPECT_EQ(list->numberText[4], "5");
    const std::uint8_t gold[4] = {255, 192, 0, 255};
    EXPECT_EQ(std::vector<std::uint8_t>(list->colour[4], list->colour[4] + 4), std::vector<std::uint8_t>(gold, gold + 4));
    // Member change: member 3 (slot 2) for member 13 (slot 12).
    formTeamWork& w = d.work[0];
    press(d, 0x2, 2);   // main menu: member change
    press(d, 0x100, 1);
    ASSERT_EQ(formTopState(&w), 1);
    press(d, 0x2, 2);
    press(d, 0x100, 1);
    press(d, 0x2, 10);
    press(d, 0x100, 1);
    EXPECT_EQ(w.team[kFsOrder + 2], 12);
    press(d, 0x1, 12);  // back to the top of the list
    EXPECT_EQ(list->top, 0);
    EXPECT_EQ(list->numberText[2], "13");
}

TEST_F(FormEditorScreens, TheWaitingSideShowsItsMessageUntilTheHandOver)
{
    formtest::PerSideManager d(4, 1);
    start(d, 0, 0);
    ASSERT_NE(d.work[1].messageWindow, nullptr);
    EXPECT_EQ(d.work[0].messageWindow, nullptr);
    d.keys[0] = 0x80000;
    d.frames = 1;
    d.stepSides();
    EXPECT_EQ(d.work[1].hasControl, 1);
    EXPECT_EQ(d.work[1].messageWindow, nullptr);
}

// The edit form's large field lies over the team's name plate: the plate
// is hidden while the edit form is open and shown again when it closes.
TEST_F(FormEditorScreens, TheEditFormHidesTheNamePlateWhileItIsOpen)
{
    formtest::Manager d(0, 5);
    start(d, 0, 1);
    formTeamWork& w = d.work[0];
    auto* name = dynamic_cast<formTeamNameWindow*>(w.nameWindow);
    ASSERT_NE(name, nullptr);
    if (name->plate == nullptr)
        name->setup();
    ASSERT_NE(name->plate, nullptr);
    ASSERT_EQ(name->plate->visible, 1);
    press(d, 0x2, 3);  // main menu: the formation menu
    press(d, 0x100, 1);
    ASSERT_EQ(formTopState(&w), 24);
    press(d, 0x2, 1);  // its edit form
    press(d, 0x100, 1);
    ASSERT_EQ(formTopState(&w), 26);
    EXPECT_EQ(name->plate->visible, 0);
    press(d, 0x200, 1);
    ASSERT_EQ(formTopState(&w), 24);
    EXPECT_EQ(name->plate->visible, 1);
}

// The member list's extra display stands beside a marked slot only: on
// when the man-marking cursor comes to one, off on an unmarked slot, when
// the extra key takes the marking away and when the overview is left.
TEST_F(FormEditorScreens, TheListsExtraDisplayFollowsTheMarkedSlot)
{
    formtest::Manager d(0, 5);
    start(d, 0, 1);
    formTeamWork& w = d.work[0];
    w.team[2045 + 5] = 3;
    w.team[2056 + 5] = 4;
    w.team[2045 + 6] = 2;
    w.team[2056 + 6] = 2;
    // The formation menu, its sub-menu, its first item: man marking.
    press(d, 0x2, 3);
    press(d, 0x100, 1);
    ASSERT_EQ(formTopState(&w), 24);
    press(d, 0x2, 2);
    press(d, 0x100, 1);
    ASSERT_EQ(formTopState(&w), 25);
    press(d, 0x100, 1);
    ASSERT_EQ(formTopState(&w), 29);
    formMemberListWindow* l = w.screen != nullptr ? w.screen->list : nullptr;
    ASSERT_NE(l, nullptr);
    if (l->extraNode == nullptr)
        l->createExtraNode(0);
    ASSERT_NE(l->extraNode, nullptr);
    press(d, 0x1, 10);
    ASSERT_EQ(formScreenCursorSlot(w.screen), 1);
    EXPECT_EQ(l->extraNode->visible, 0);
    press(d, 0x2, 4);
    ASSERT_EQ(formScreenCursorSlot(w.screen), 5);
    EXPECT_EQ(l->extraNode->visible, 1);
    press(d, 0x20000, 1);
    EXPECT_EQ(w.team[2045 + 5], 1);
    EXPECT_EQ(l->extraNode->visible, 0);
    press(d, 0x2, 1);
    ASSERT_EQ(formScreenCursorSlot(w.screen), 6);
    EXPECT_EQ(l->extraNode->visible, 1);
    press(d, 0x200, 1);
    EXPECT_EQ(formTopState(&w), 25);
    EXPECT_EQ(l->extraNode->visible, 0);
}

// The small field takes the view keys the screen asks for: the main menu
// leaves it out, the formation menu shows the pitch (kind 1) until its
// cursor stands on the sub-menu (kind 0 in the marking view), and the
// member change takes the stored views (kind 2) with the pitch left out.
TEST_F(FormEditorScreens, TheSmallFieldShowsOnTheScreensThatAskForIt)
{
    formtest::Manager d(0, 5);
    start(d, 0, 1);
    formTeamWork& w = d.work[0];
    ASSERT_EQ(formTopState(&w), 32);
    auto* field = static_cast<formSmallFieldWindow*>(w.fieldView);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->field, nullptr);
    EXPECT_EQ(field->field->visible, 0);
    press(d, 0x2, 3);  // main menu: the formation menu
    press(d, 0x100, 1);
    ASSERT_EQ(formTopState(&w), 24);
    EXPECT_EQ(field->helpKind, 1);
    EXPECT_EQ(field->field->visible, 1);
    press(d, 0x2, 2);  // its third item, the sub-menu
    ASSERT_EQ(w.list->cursor, 2);
    EXPECT_EQ(field->helpKind, 0);
    EXPECT_EQ(field->view, 3);
    EXPECT_EQ(field->field->visible, 0);
    press(d, 0x1, 2);
    EXPECT_EQ(field->helpKind, 1);
    EXPECT_EQ(field->field->visible, 1);
    press(d, 0x200, 1);
    ASSERT_EQ(formTopState(&w), 32);
    press(d, 0x1, 1);  // back up to the member change
    press(d, 0x100, 1);
    ASSERT_EQ(formTopState(&w), 1);
    EXPECT_EQ(field->helpKind, 2);
    EXPECT_EQ(field->field->visible, 0);
}

// A side without a team: the preparation tells the manager's windows of
// that side to hide; the other side's stay.
TEST_F(FormEditorScreens, ASideWithoutATeamHidesItsWindows)
{
    formtest::Manager d(0, 5);
    formtest::setUp(d, 0, 1);
    d.layout = nullptr;
    formSheetSetU16(d.work[1].team, kFsTeamId, 0xFFFF);
    ASSERT_TRUE(formStart(&d));
    formMemberListWindow* mine = d.work[1].screen->list;
    formMemberListWindow* other = d.work[0].screen->list;
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(mine->listVisible, 0);
    EXPECT_EQ(other->listVisible, 1);
}

// The screen's second callback takes the shown member off the small field:
// its zones hidden and its marked slot gone.
TEST_F(FormEditorScreens, TheSecondCallbackClearsTheShownMember)
{
    formtest::Manager d(0, 5);
    start(d, 0, 1);
    formTeamWork& w = d.work[0];
    ASSERT_NE(w.screen->clearCallback, nullptr);
    auto* field = static_cast<formSmallFieldWindow*>(w.fieldView);
    ASSERT_NE(field, nullptr);
    field->setCursor(3);
    ASSERT_NE(field->zones[4], nullptr);
    field->zones[4]->visible = 1;  // as a shown member's registered zone
    w.screen->clearCallback(&w);
    EXPECT_EQ(field->cursor, 255);
    for (mnNode* z : field->zones)
        if (z != nullptr)
            EXPECT_EQ(z->visible, 0);
}

}  // namespace
