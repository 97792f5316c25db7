// The slot setting and man-marking screens on a team sheet: direction bits,
// the removal and the choice of a marking, and the states the edit form
// leads to.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/formation/formDirectionEdit.h"
#include "prg/formation/formFlow.h"
#include "prg/formation/formScreen.h"
#include "prg/formation/formSlotStates.h"
#include "prg/formation/formState.h"
#include "prg/formation/formSubMenu.h"
#include "prg_formation/formTestManager.h"

namespace {

// A per-slot byte of formation set `set` of a sheet: directions at 2023,
// marking type at 2045 and target at 2056, each + 82 set + slot.
std::uint8_t& sheetByte(formTeamWork& w, int base, int set, int slot) { return w.team[base + 82 * set + slot]; }

void press(formTeamWork& w, std::uint32_t keys, int times = 1)
{
    for (int i = 0; i < times; ++i) {
        w.keys = keys;
        formFrameStep(&w);
    }
    w.keys = 0;
}

TEST(FormSlotStates, TheEditFormLeadsByItsView)
{
    const std::int32_t next[5][2] = {{0, 11}, {1, 27}, {2, 28}, {3, 38}, {-1, 38}};
    for (const auto& n : next)
        EXPECT_EQ(formEditNextState(n[0]), n[1]) << n[0];
    // View 0 places outfield slots only: a cursor on the goalkeeper moves
    // to slot 1; the other views may stand on him.
    formtest::Manager d(0, 5);
    formtest::setUp(d, 0, 1);
    formTeamWork& w = d.work[0];
    formScreenSetMinRow(w.screen, 0);
    formScreenSetCursor(w.screen, 0);
    formEditShowView(&w, 0);
    EXPECT_EQ(formScreenCursorSlot(w.screen), 1);
    EXPECT_EQ(w.screen->minRow, 1);
    formEditShowView(&w, 2);
    EXPECT_EQ(w.screen->minRow, 0);
    formScreenSetCursor(w.screen, 0);
    formEditShowView(&w, 1);
    EXPECT_EQ(formScreenCursorSlot(w.screen), 0);
}

TEST(FormSlotStates, ASlotHoldsAtMostTwoDirections)
{
    formtest::Manager d(0, 5);
    formtest::setUp(d, 0, 1);
    formTeamWork& w = d.work[1];
    w.team[kFsFormSet] = 1;
    formSetChoose(w.team, 1);
    formPushState(&w, 32);
    formScreenSetCursor(w.screen, 3);
    formPushState(&w, 27);
    ASSERT_EQ(formTopState(&w), 27);
    EXPECT_EQ(w.guideCode, 27);
    std::uint8_t& bits = sheetByte(w, 2023, 1, 3);
    // Left to direction 0 and decide; right twice to direction 4 and decide.
    press(w, 0x4);
    press(w, 0x100);
    EXPECT_EQ(bits, 0x01);
    ASSERT_NE(w.directionEdit, nullptr);
    EXPECT_EQ(w.directionEdit->cursor, 8);
    press(w, 0x8);
    press(w, 0x100);
    EXPECT_EQ(bits, 0x11);
    // A third direction is refused while two are set.
    press(w, 0x8);
    press(w, 0x1);
    EXPECT_EQ(w.directionEdit->cursor, 3);
    press(w, 0x100);
    EXPECT_EQ(bits, 0x11);
    // Cancel on a direction only returns to the centre.
    press(w, 0x200);
    EXPECT_EQ(formTopState(&w), 27);
    EXPECT_EQ(w.directionEdit->cursor, 8);
    // Clearing one makes room again; flipping twice restores the byte.
    press(w, 0x8);
    press(w, 0x100);
    EXPECT_EQ(bits, 0x01);
    press(w, 0x8);
    press(w, 0x1);
    press(w, 0x100);
    EXPECT_EQ(bits, 0x09);
    press(w, 0x8);
    press(w, 0x1);
    press(w, 0x100);
    EXPECT_EQ(bits, 0x01);
    // Set 0 and the other slots are untouched.
    EXPECT_EQ(sheetByte(w, 2023, 0, 3), 0);
    EXPECT_EQ(sheetByte(w, 2023, 1, 2), 0);
    EXPECT_EQ(sheetByte(w, 2023, 1, 4), 0);
    // The next slot down; decide on the centre leaves.
    press(w, 0x800);
    EXPECT_EQ(formScreenCursorSlot(w.screen), 4);
    press(w, 0x100);
    EXPECT_EQ(formTopState(&w), 32);
}

TEST(FormSlotStates, TheGridTurnsForTheOtherEndAndTheKeeperOnlyGoesSideways)
{
    formtest::Manager d(0, 5);
    formtest::setUp(d, 0, 1);
    formTeamWork& w = d.work[0];
    w.team[kFsSide] = 1;
    formPushState(&w, 32);
    formScreenSetCursor(w.screen, 0);
    formPushState(&w, 27);
    ASSERT_NE(w.directionEdit, nullptr);
    EXPECT_EQ(w.directionEdit->restricted, 1);
    // From the other end key 8 reaches direction 0; up and down stay.
    press(w, 0x1);
    EXPECT_EQ(w.directionEdit->cursor, 8);
    press(w, 0x8);
    EXPECT_EQ(w.directionEdit->cursor, 0);
    press(w, 0x100);
    EXPECT_EQ(sheetByte(w, 2023, 0, 0), 0x01);
}

class Marking : public ::testing::Test {
protected:
    void SetUp() override
    {
        formtest::setUp(d, 0, 1);
        // Slot 5 marks the opponent's slot 4 closely.
        sheetByte(w, 2045, 0, 5) = 3;
        sheetByte(w, 2056, 0, 5) = 4;
        formPushState(&w, 32);
        // Formation menu, its item 2 (the sub-menu), then man marking.
        formPushState(&w, 24);
        press(w, 0x2, 2);
        press(w, 0x100);
        EXPECT_EQ(formTopState(&w), 25);
        press(w, 0x100);
    }
    formtest::Manager d{0, 5};
    formTeamWork& w = d.work[0];
};

TEST_F(Marking, TheChosenOpponentAndKindGoToOneSlot)
{
    ASSERT_EQ(formTopState(&w), 29);
    EXPECT_EQ(w.guideCode, 29);
    // The goalkeeper marks nobody: the cursor stays on the outfield.
    press(w, 0x1, 10);
    EXPECT_EQ(formScreenCursorSlot(w.screen), 1);
    press(w, 0x2);
    press(w, 0x100);
    ASSERT_EQ(formTopState(&w), 30);
    ASSERT_NE(w.manMark, nullptr);
    // The opponent's third outfield player, then the second marking kind.
    press(w, 0x2, 2);
    press(w, 0x100);
    EXPECT_EQ(w.step, 1);
    ASSERT_NE(w.screen->popup, nullptr);
    EXPECT_EQ(w.screen->popup->count, 2);
    press(w, 0x2);
    press(w, 0x100);
    EXPECT_EQ(formTopState(&w), 29);
    EXPECT_EQ(w.manMark, nullptr);
    EXPECT_EQ(sheetByte(w, 2045, 0, 2), 3);
    EXPECT_EQ(sheetByte(w, 2056, 0, 2), 3);
    // The other slot keeps its marking; no other slot gained one.
    EXPECT_EQ(sheetByte(w, 2045, 0, 5), 3);
    EXPECT_EQ(sheetByte(w, 2056, 0, 5), 4);
    for (int slot : {0, 1, 3, 4, 6, 7, 8, 9, 10})
        EXPECT_EQ(sheetByte(w, 2045, 0, slot), 0) << slot;
    // The screen's display copy shows it.
    EXPECT_EQ(w.screen->display.markType[2], 3);
    EXPECT_EQ(w.screen->display.markTarget[2], 3);
}

TEST_F(Marking, CancellingTheChoiceChangesNothing)
{
    ASSERT_EQ(formTopState(&w), 29);
    press(w, 0x1, 10);
    press(w, 0x100);
    ASSERT_EQ(formTopState(&w), 30);
    press(w, 0x100);
    ASSERT_EQ(w.step, 1);
    // The pop-up's cancel goes back to the choice of the opponent.
    press(w, 0x200);
    EXPECT_EQ(w.step, 0);
    press(w, 0x200);
    EXPECT_EQ(formTopState(&w), 29);
    EXPECT_EQ(sheetByte(w, 2045, 0, 1), 0);
    EXPECT_EQ(sheetByte(w, 2056, 0, 1), 0);
}

TEST_F(Marking, TheExtraKeyRemovesAMarking)
{
    ASSERT_EQ(formTopState(&w), 29);
    press(w, 0x1, 10);
    // Slot 1 marks nobody: nothing changes.
    press(w, 0x20000);
    EXPECT_EQ(sheetByte(w, 2045, 0, 1), 0);
    press(w, 0x2, 4);
    ASSERT_EQ(formScreenCursorSlot(w.screen), 5);
    press(w, 0x20000);
    EXPECT_EQ(sheetByte(w, 2045, 0, 5), 1);
    EXPECT_EQ(formTopState(&w), 29);
    press(w, 0x200);
    EXPECT_EQ(formTopState(&w), 25);
}

TEST_F(Marking, ATargetOutsideTheOutfieldIsShownAsNone)
{
    sheetByte(w, 2045, 0, 4) = 2;
    sheetByte(w, 2056, 0, 4) = 12;
    // Moving onto the slot with the bad target shows no one.
    press(w, 0x1, 10);
    press(w, 0x2, 3);
    EXPECT_EQ(formTopState(&w), 29);
    EXPECT_EQ(formMarkShowTarget(&w, 12), 0xFF);
    EXPECT_EQ(formMarkShowTarget(&w, 0), 0xFF);
    EXPECT_EQ(formMarkShowTarget(&w, 3), 3);
    // A withdrawn opponent is shown as none as well.
    d.work[1].team[kFsWithdrawn + 3] = 1;
    EXPECT_EQ(formMarkShowTarget(&w, 3), 0xFF);
    // A current set out of range reads as set 0.
    w.team[kFsFormSet] = 7;
    EXPECT_EQ(*formSlotByte(&w, kFormSetMarkTarget, 5), 4);
    EXPECT_EQ(formSlotByte(&w, kFormSetMarkTarget, 11), nullptr);
}

}  // namespace

namespace {

TEST(FormSlotStates, TheManMarkingViewChangesNothing)
{
    formtest::Manager d(0, 5);
    formtest::setUp(d, 0, 1);
    formTeamWork& w = d.work[0];
    sheetByte(w, 2045, 0, 5) = 2;
    sheetByte(w, 2056, 0, 5) = 7;
    formPushState(&w, 32);
    formPushState(&w, 31);
    ASSERT_EQ(formTopState(&w), 31);
    // Down to slot 5: neither decide nor the extra key edit anything.
    press(w, 0x1, 10);
    EXPECT_EQ(formScreenCursorSlot(w.screen), 1);
    press(w, 0x2, 4);
    press(w, 0x100);
    press(w, 0x20000);
    EXPECT_EQ(formTopState(&w), 31);
    EXPECT_EQ(sheetByte(w, 2045, 0, 5), 2);
    EXPECT_EQ(sheetByte(w, 2056, 0, 5), 7);
    press(w, 0x200);
    EXPECT_EQ(formTopState(&w), 32);
}

}  // namespace
