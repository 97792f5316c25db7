// The edit form and the awareness switch driven through the editor's
// states on a team sheet: keys in, the slot chosen and its level out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "formWindowFixture.h"
#include "prg/formation/formEditFormLink.h"
#include "prg/formation/formFlow.h"
#include "prg/formation/formPlayerParam.h"
#include "prg/formation/formScreen.h"
#include "prg/formation/formState.h"
#include "prg/system/task/sysActorGroup.h"
#include "prg_formation/formTestManager.h"

namespace {

// Awareness level of a slot in formation set `set`: sheet byte
// 2034 + 82 set + slot.
std::uint8_t& awareness(formTeamWork& w, int set, int slot) { return w.team[2034 + 82 * set + slot]; }

class EditFormStates : public formtest::EditorWindows {
protected:
    void SetUp() override
    {
        formtest::EditorWindows::SetUp();
        formLayoutSet(layout);
        formtest::setUp(d, 0, 1);
    }
    void press(formTeamWork& w, std::uint32_t keys, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            w.keys = keys;
            formFrameStep(&w);
        }
        w.keys = 0;
    }
    // The formation screen, its formation menu, item 1: the edit form.
    void openEditForm(formTeamWork& w)
    {
        formPushState(&w, 32);
        formPushState(&w, 24);
        ASSERT_NE(w.list, nullptr);
        ASSERT_EQ(w.list->enabled[1], 1);
        press(w, 0x2);
        press(w, 0x100);
        ASSERT_EQ(formTopState(&w), 26);
    }
    std::vector<sysActorGroup*> children() const { return {d.groupChildren.begin(), d.groupChildren.end()}; }

    formtest::Manager d{0, 5};
};

TEST_F(EditFormStates, TheEditFormPicksASlotAndItsViewLeadsOn)
{
    formTeamWork& w = d.work[0];
    // The menu list's window is made when the menu first shows, and stays.
    formPushState(&w, 32);
    const auto before = children();
    openEditForm(w);
    ASSERT_TRUE(formEditFormExists(&w));
    // Its field is one more child of the manager; slot 1 is selected.
    EXPECT_EQ(children().size(), before.size() + 1);
    EXPECT_EQ(formEditFormSelected(&w), 1);
    EXPECT_EQ(formScreenCursorSlot(w.screen), 1);
    // Key 1 on slot 1 would reach the goalkeeper, whom view 0 does not
    // edit; key 2 twice moves to slot 3, the list's cursor with it.
    press(w, 0x1);
    EXPECT_EQ(formEditFormSelected(&w), 1);
    press(w, 0x2, 2);
    EXPECT_EQ(formEditFormSelected(&w), 3);
    EXPECT_EQ(formScreenCursorSlot(w.screen), 3);
    // Views cycle 0 -> 2 on 4096; view 2 may stand on the goalkeeper.
    press(w, 0x1000);
    EXPECT_EQ(formEditFormViewMode(&w), 2);
    EXPECT_EQ(w.screen->minRow, 0);
    press(w, 0x1, 3);
    EXPECT_EQ(formEditFormSelected(&w), 0);
    press(w, 0x2000);
    EXPECT_EQ(formEditFormViewMode(&w), 0);
    // Back in view 0 a cursor on the goalkeeper moves to slot 1.
    EXPECT_EQ(formEditFormSelected(&w), 1);
    // Decide in view 1 leads to the direction bits.
    press(w, 0x2000);
    press(w, 0x100);
    EXPECT_EQ(formTopState(&w), 27);
    // Cancel there returns; cancel on the edit form ends its controller
    // and the field leaves the manager's children.
    press(w, 0x200);
    ASSERT_EQ(formTopState(&w), 26);
    press(w, 0x200);
    EXPECT_EQ(formTopState(&w), 24);
    EXPECT_FALSE(formEditFormExists(&w));
    EXPECT_EQ(children(), before);
}

TEST_F(EditFormStates, TheSwitchStoresTheLevelOfTheSlot)
{
    formTeamWork& w = d.work[0];
    const int set = w.team[kFsFormSet];
    awareness(w, set, 2) = 0;
    awareness(w, set, 3) = 2;
    openEditForm(w);
    press(w, 0x2);  // slot 2
    press(w, 0x2000, 2);
    press(w, 0x100);
    ASSERT_EQ(formTopState(&w), 28);
    EXPECT_EQ(formEditFormSwitchLevel(&w), 0);
    // Right steps up once, a second time, and stops at 2.
    press(w, 0x8, 3);
    EXPECT_EQ(formEditFormSwitchLevel(&w), 2);
    press(w, 0x4);
    EXPECT_EQ(formEditFormSwitchLevel(&w), 1);
    // Moving down the list stores slot 2's level and opens on slot 3's.
    press(w, 0x800);
    EXPECT_EQ(awareness(w, set, 2), 1);
    EXPECT_EQ(formScreenCursorSlot(w.screen), 3);
    EXPECT_EQ(formEditFormSwitchLevel(&w), 2);
    // Down once on slot 3 and decide: stored, back on the edit form.
    press(w, 0x4);
    press(w, 0x100);
    EXPECT_EQ(awareness(w, set, 3), 1);
    EXPECT_EQ(formTopState(&w), 26);
    // Leaving the edit form keeps what the switch stored.
    press(w, 0x200);
    EXPECT_EQ(formTopState(&w), 24);
    EXPECT_EQ(awareness(w, set, 2), 1);
    EXPECT_EQ(awareness(w, set, 3), 1);
}

TEST_F(EditFormStates, FromTheOtherEndTheSwitchAndTheSlotsRunReversed)
{
    formTeamWork& w = d.work[1];
    const int set = w.team[kFsFormSet];
    awareness(w, set, 2) = 0;
    openEditForm(w);
    // Left steps forward from the other end.
    press(w, 0x4);
    EXPECT_EQ(formEditFormSelected(&w), 2);
    press(w, 0x2000, 2);
    press(w, 0x100);
    ASSERT_EQ(formTopState(&w), 28);
    // Level 0 shows as value 2; one step down shows 1 and stores level 1.
    press(w, 0x4);
    EXPECT_EQ(formEditFormSwitchLevel(&w), 1);
    press(w, 0x100);
    EXPECT_EQ(awareness(w, set, 2), 1);
    // Cancel from the switch writes nothing more (the view is still 2).
    press(w, 0x100);
    ASSERT_EQ(formTopState(&w), 28);
    press(w, 0x8, 2);
    press(w, 0x200);
    EXPECT_EQ(formTopState(&w), 26);
    EXPECT_EQ(awareness(w, set, 2), 1);
}

TEST_F(EditFormStates, TheEditorsEndReleasesTheControllers)
{
    openEditForm(d.work[0]);
    openEditForm(d.work[1]);
    ASSERT_TRUE(formEditFormExists(&d.work[0]));
    d.releaseSideObjects();
    EXPECT_FALSE(formEditFormExists(&d.work[0]));
    EXPECT_FALSE(formEditFormExists(&d.work[1]));
}

// Every item of the main menu and of the formation menu, chosen and left
// with cancel, ends where it began with no window left to the manager.
TEST_F(EditFormStates, EveryMenuItemOpensAndClosesCleanly)
{
    formTeamWork& w = d.work[0];
    formPushState(&w, 32);
    const auto before = children();
    const auto choose = [&](int item) {
        ASSERT_NE(w.list, nullptr);
        ASSERT_EQ(w.list->enabled[item], 1) << "item " << item << " of state " << formTopState(&w);
        formMenuSetCursor(w.list, item);
        press(w, 0x100);
    };
    const auto backTo = [&](int state) {
        for (int i = 0; i < 20 && formTopState(&w) != state; ++i)
            press(w, 0x200);
        ASSERT_EQ(formTopState(&w), state);
    };
    // Menu, item, the state it opens.
    const int items[][3] = {{32, 1, 18}, {32, 2, 1},  {32, 3, 24}, {32, 4, 15}, {32, 5, 16}, {32, 6, 8},
                            {32, 7, 20}, {24, 0, 5},  {24, 1, 26}, {24, 2, 25}, {25, 0, 29}};
    for (const auto& it : items) {
        SCOPED_TRACE(testing::Message() << "menu " << it[0] << " item " << it[1]);
        if (it[0] != 32) {
            choose(3);
            ASSERT_EQ(formTopState(&w), 24);
        }
        if (it[0] == 25) {
            choose(2);
            ASSERT_EQ(formTopState(&w), 25);
        }
        choose(it[1]);
        EXPECT_EQ(formTopState(&w), it[2]);
        backTo(it[0]);
        backTo(32);
        // The side's parameter window, once made, stays for the editor's
        // other screens; nothing else does.
        std::vector<sysActorGroup*> now = children();
        now.erase(std::remove_if(now.begin(), now.end(),
                                 [](sysActorGroup* c) { return dynamic_cast<formParam*>(c) != nullptr; }),
                  now.end());
        EXPECT_EQ(now, before);
    }
}

// The formation sub-menu's reset clears the current set's marks and stays.
TEST_F(EditFormStates, TheSubMenuResetClearsTheMarks)
{
    formTeamWork& w = d.work[0];
    const int set = w.team[kFsFormSet];
    // Slot 5 marks closely (type 3) the opponent's slot 4, slot 6 keeps a
    // type below 2 (no marking) with its target.
    w.team[2045 + 82 * set + 5] = 3;
    w.team[2056 + 82 * set + 5] = 4;
    w.team[2045 + 82 * set + 6] = 1;
    w.team[2056 + 82 * set + 6] = 7;
    formPushState(&w, 32);
    formPushState(&w, 25);
    ASSERT_EQ(w.list->enabled[2], 1);
    formMenuSetCursor(w.list, 2);
    press(w, 0x100);
    EXPECT_EQ(formTopState(&w), 25);
    EXPECT_EQ(w.team[2045 + 82 * set + 5], 0);
    EXPECT_EQ(w.team[2056 + 82 * set + 5], 0xFF);
    EXPECT_EQ(w.team[2045 + 82 * set + 6], 1);
    EXPECT_EQ(w.team[2056 + 82 * set + 6], 7);
}

}  // namespace
