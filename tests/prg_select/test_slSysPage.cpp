// The system settings screen's packages and the result rule every settings
// page shares.
#include <gtest/gtest.h>

#include <vector>

#include "prg/mn/mnControl.h"
#include "prg/mn/mnMainLink.h"
#include "prg/mn/slSysOption.h"
#include "prg/select/slSysPage.h"

TEST(SysPageResources, ControllerPagesPackages)
{
    slSysPageResourceList list;
    // Starts at a value other than 0, so the check below proves that the call resets the count.
    list.textCount = 5;
    slSysPageResources(&list);
    ASSERT_EQ(list.textureCount, 2);
    ASSERT_EQ(list.layoutCount, 2);
    EXPECT_EQ(list.textCount, 0);
    EXPECT_EQ(list.textures[0], 0x403u);
    EXPECT_EQ(list.textures[1], 0x407u);
    EXPECT_EQ(list.layouts[0], 0x402u);
    EXPECT_EQ(list.layouts[1], 0x406u);
}

// ---- the result rule ------------------------------------------------------------

namespace {

struct StubDialog : mnWindow {};

// A page with one control and switches for its hooks. changed decides what rowsChanged answers,
// and the counters show whether the shared rule stored the rows or took the preview back.
struct TestPage : slSysPage {
    TestPage() : slSysPage(2, 2, 0, 0)
    {
        controller = &control;
        controls.push_back({&control, 1});
    }
    // control is a member and not a heap object, so its pointer leaves the list before the base
    // destructor runs.
    ~TestPage() override { controls.clear(); }
    bool rowsChanged() override { return changed; }
    void storeRows() override { ++stored; }
    void undoPreview() override { ++undone; }
    mnWindow* createDiscardDialog() override
    {
        // The pointer is kept for the test, which deletes the dialog itself.
        dialog = new StubDialog;
        return dialog;
    }
    mnControl control;
    bool changed = false;
    int stored = 0, undone = 0;
    StubDialog* dialog = nullptr;
};

}  // namespace

TEST(SysPageRule, DecideStoresAndCloses)
{
    TestPage page;
    // Deciding stores even though changed is false; the comparison matters on cancel alone.
    EXPECT_EQ(page.resultFromCode(254), 1);
    EXPECT_EQ(page.stored, 1);
    EXPECT_EQ(page.dialog, nullptr);
}

TEST(SysPageRule, CancelWithoutChangesLeavesAtOnce)
{
    TestPage page;
    EXPECT_EQ(page.resultFromCode(255), 1);
    EXPECT_EQ(page.dialog, nullptr);
    EXPECT_EQ(page.stored, 0);
    EXPECT_EQ(page.undone, 0);
}

TEST(SysPageRule, CancelWithChangesAsksAndFollowsTheAnswer)
{
    TestPage page;
    page.changed = true;
    // Gives the control a result to lose: going back to 253 shows that the page cleared it, so the
    // same cancel isn't read again while the dialog is up.
    page.control.setResult(255);
    EXPECT_EQ(page.resultFromCode(255), 0);
    ASSERT_NE(page.dialog, nullptr);
    EXPECT_EQ(page.dialogState, slSysPage::kDialogWaiting);
    EXPECT_EQ(page.controls[0].enabled, 0);
    EXPECT_EQ(page.control.result, 253);
    EXPECT_EQ(page.resultFromCode(253), 0);  // waiting

    // "No": back to the page, which runs again.
    EXPECT_TRUE(page.acceptMessage(8, 0));
    // The answer is taken in by acceptMessage but acted on here: 8 enables the controls again and
    // keeps the page, while 7 further down undoes the preview and closes it.
    EXPECT_EQ(page.resultFromCode(253), 0);
    EXPECT_EQ(page.dialogState, slSysPage::kDialogNone);
    EXPECT_EQ(page.controls[0].enabled, 1);
    EXPECT_EQ(page.undone, 0);
    // Deleted before the next cancel, which overwrites the pointer with a new dialog.
    delete page.dialog;

    // Asked again, "yes": the preview is taken back and the page closes.
    EXPECT_EQ(page.resultFromCode(255), 0);
    ASSERT_NE(page.dialog, nullptr);
    EXPECT_TRUE(page.acceptMessage(7, 0));
    EXPECT_EQ(page.resultFromCode(253), 1);
    EXPECT_EQ(page.undone, 1);
    EXPECT_EQ(page.stored, 0);
    delete page.dialog;
}

TEST(SysPageRule, FiveRulesAroundTheConfirmRow)
{
    mnControl control;
    slSysPage::addConfirmRules(&control, 0, 3);  // the colour page's rows
    ASSERT_EQ(control.keyRules.size(), 5u);
    struct Rule {
        std::int32_t action, from, to;
        std::int16_t fromRow, toRow;
    };
    // Control 0 holds rows 0 to 3 and control 1 the confirm row. Actions 5 and 6 form a ring: 5 on
    // row 0 leads to confirm and from there to row 3, and 6 on row 3 leads to confirm and from
    // there to row 0. The last rule has -1 in place of a row.
    const Rule expected[5] = {{5, 0, 1, 0, 0}, {6, 0, 1, 3, 0}, {5, 1, 0, 0, 3}, {6, 1, 0, 0, 0}, {2, 0, 1, -1, 0}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const mnControl::KeyRule& r = control.keyRules[std::size_t(i)];
        EXPECT_EQ(r.action, expected[i].action);
        EXPECT_EQ(r.from, expected[i].from);
        EXPECT_EQ(r.to, expected[i].to);
        EXPECT_EQ(r.fromRow, expected[i].fromRow);
        EXPECT_EQ(r.toRow, expected[i].toRow);
    }
}

TEST(SysPageRule, SlotsMapOneToOne)
{
    EXPECT_EQ(slSysSlotIndex(0), 0);
    EXPECT_EQ(slSysSlotIndex(3), 3);
    // There are four slots, 0 to 3, so 4 is the first index past the end and gives -1, as a
    // negative one does.
    EXPECT_EQ(slSysSlotIndex(4), -1);
    EXPECT_EQ(slSysSlotIndex(-1), -1);
}
