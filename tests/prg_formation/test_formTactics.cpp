// The tactics setting, support menu and quick setting screens: their
// windows on the layout "formation" as the data builder makes it, their
// states on a team sheet, and the quick setting's presets and rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "prg/formation/formFlow.h"
#include "prg/formation/formQuickSetGrid.h"
#include "prg/formation/formQuickSettingWindow.h"
#include "prg/formation/formSmallField.h"
#include "prg/formation/formSheetAutoArrange.h"
#include "prg/formation/formState.h"
#include "prg/formation/formSupportMenu.h"
#include "prg/formation/formSupportMenuWindow.h"
#include "prg/formation/formTacticsSetting.h"
#include "prg_formation/formTestManager.h"
#include "prg_formation/formWindowFixture.h"

namespace {

std::vector<std::int32_t> gSounds;
void recordSound(std::int32_t, std::int32_t slot) { gSounds.push_back(slot); }

bool heard(std::int32_t slot) { return std::find(gSounds.begin(), gSounds.end(), slot) != gSounds.end(); }

std::uint8_t* setOf(std::uint8_t* sheet, int k) { return sheet + kFsFormations + kFormSetSize * k; }

std::uint8_t gAnswer = 0;
void answer(const formTeamWork*, bool second, formQuickAdvice* a)
{
    if (!second)
        a->code = gAnswer;
}

class FormTactics : public formtest::EditorWindows {
protected:
    void SetUp() override
    {
        formtest::EditorWindows::SetUp();
        gSounds.clear();
        formMenuSoundSinkSet(&recordSound);
    }
    void TearDown() override
    {
        formMenuSoundSinkSet(nullptr);
        formQuickSetAskHook(nullptr);
        formtest::EditorWindows::TearDown();
    }
    template <class M>
    void start(M& d)
    {
        formtest::setUp(d, 0, 1);
        d.layout = nullptr;
        ASSERT_TRUE(formStart(&d));
    }
    // One frame of side 0 with the keys.
    template <class M>
    void press(M& d, std::uint32_t keys, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            d.work[0].keys = keys;
            formFrameStep(&d.work[0]);
        }
    }
};

// ---- tactics setting --------------------------------------------------------------------------

TEST_F(FormTactics, TacticsValuesLoadModuloThreeOnTheCurrentSet)
{
    struct Case {
        std::uint8_t first, second;
        int shown0, shown1;
    } cases[] = {{3, 4, 0, 1}, {5, 2, 2, 2}, {1, 0, 1, 0}};
    for (const Case& c : cases) {
        auto s = formtest::sheet();
        s[kFsFormSet] = 2;
        setOf(s.data(), 2)[77] = c.first;
        setOf(s.data(), 2)[79] = c.second;
        setOf(s.data(), 0)[77] = 1;  // another set's values are not read
        formTacticsSetting* t = formTacticsSettingCreate(0);
        ASSERT_NE(t, nullptr);
        t->load(s.data());
        EXPECT_EQ(t->window->value(0), c.shown0);
        EXPECT_EQ(t->window->value(1), c.shown1);
        EXPECT_EQ(t->window->shown[0], std::string(1, char('A' + c.shown0)));
        // The help line explains item 0's value.
        EXPECT_EQ(t->window->helpText, 0x10C0020u + std::uint32_t(c.shown0));
        delete t;
    }
}

TEST_F(FormTactics, TacticsItemsOpenStepAndClose)
{
    auto s = formtest::sheet();
    formTacticsSetting* t = formTacticsSettingCreate(1);
    ASSERT_NE(t, nullptr);
    t->load(s.data());  // both values 0
    formTacticsSettingWin* w = t->window;
    // Closed: left and right change nothing and still answer 3.
    EXPECT_EQ(t->handleInput(4), 3);
    EXPECT_EQ(w->value(0), 0);
    // Down moves to item 1; its help is 0x10C0023 (value 0).
    EXPECT_EQ(t->handleInput(2), 3);
    EXPECT_EQ(t->current, 1);
    EXPECT_EQ(w->helpText, 0x10C0023u);
    // Decide opens it; an open item keeps the cursor.
    EXPECT_EQ(t->handleInput(0x100), 0);
    EXPECT_FALSE(w->isClosed(1));
    EXPECT_EQ(t->handleInput(1), 3);
    EXPECT_EQ(t->current, 1);
    // Left on 0 gives 2, right on 2 gives 0, left again 2.
    EXPECT_EQ(t->handleInput(4), 3);
    EXPECT_EQ(w->value(1), 2);
    EXPECT_EQ(w->helpText, 0x10C0025u);
    EXPECT_EQ(t->handleInput(8), 3);
    EXPECT_EQ(w->value(1), 0);
    EXPECT_EQ(t->handleInput(4), 3);
    // Cancel puts the confirmed value back and closes.
    EXPECT_EQ(t->handleInput(0x200), 0);
    EXPECT_TRUE(w->isClosed(1));
    EXPECT_EQ(w->value(1), 0);
    // Open, step to 2, decide: confirmed.
    t->handleInput(0x100);
    t->handleInput(4);
    EXPECT_EQ(t->handleInput(0x100), 2);
    EXPECT_EQ(t->confirmed[1], 2);
    EXPECT_TRUE(w->isClosed(1));
    // Cancel on a closed item leaves.
    EXPECT_EQ(t->handleInput(0x200), 1);
    // setClosed with 2 toggles.
    w->setClosed(0, 2);
    EXPECT_FALSE(w->isClosed(0));
    w->setClosed(0, 2);
    EXPECT_TRUE(w->isClosed(0));
    EXPECT_TRUE(heard(11));
    delete t;
}

TEST_F(FormTactics, StoringWritesTheSetAndItsDerivedByte)
{
    // Set k's bytes 77, 79 and 76 lie at 2068, 2070 and 2067 + 82k.
    struct Case {
        int set;
        std::uint8_t first, second, derived;
    } cases[] = {{0, 1, 0, 2}, {1, 2, 1, 0}, {2, 0, 2, 0}, {1, 1, 0, 2}};
    for (const Case& c : cases) {
        auto s = formtest::sheet();
        s[kFsFormSet] = std::uint8_t(c.set);
        s[2067 + 82 * c.set] = 7;
        formTacticsSetting t;
        t.confirmed[0] = c.first;
        t.confirmed[1] = c.second;
        t.store(s.data());
        EXPECT_EQ(s[2068 + 82 * c.set], c.first);
        EXPECT_EQ(s[2070 + 82 * c.set], c.second);
        EXPECT_EQ(s[2067 + 82 * c.set], c.derived) << "set " << c.set;
    }
}

TEST_F(FormTactics, TheTacticsScreenStoresOnConfirmAndLeavesOnCancel)
{
    formtest::Manager d(0, 5);
    start(d);
    formTeamWork& w = d.work[0];
    formPushState(&w, 32);
    formPushState(&w, 10);
    ASSERT_EQ(formTopState(&w), 10);
    EXPECT_EQ(w.guideCode, 22);
    // Item 1: open, left (0 -> 2), decide: stored at once, screen stays.
    press(d, 0x2);
    press(d, 0x100);
    press(d, 0x4);
    press(d, 0x100);
    EXPECT_EQ(w.team[2070], 2);
    EXPECT_EQ(w.team[2067], 0);
    EXPECT_EQ(formTopState(&w), 10);
    // Open again, right (2 -> 0), decide: the derived byte becomes 2.
    press(d, 0x100);
    press(d, 0x8);
    press(d, 0x100);
    EXPECT_EQ(w.team[2070], 0);
    EXPECT_EQ(w.team[2067], 2);
    press(d, 0x200);
    EXPECT_EQ(formTopState(&w), 32);
    EXPECT_EQ(w.guideCode, 14);
}

// ---- support menu -------------------------------------------------------------------------------

TEST_F(FormTactics, SupportCancelKeepsTheFourBytes)
{
    texts(0x3F, {{0x2E, "Formation change: automatic"}, {0x30, "Formation change: off"}});
    formtest::Manager d(0, 5);
    start(d);
    formTeamWork& w = d.work[0];
    const std::uint8_t before[4] = {1, 3, 1, 0};
    std::memcpy(&w.team[kFsSupport], before, 4);
    formPushState(&w, 32);
    formPushState(&w, 9);
    ASSERT_EQ(formTopState(&w), 9);
    // Option 0: open, down (1 -> 2), decide takes it.
    press(d, 0x100);
    EXPECT_EQ(w.step, 1);
    press(d, 0x2);
    press(d, 0x100);
    EXPECT_EQ(w.step, 0);
    // The first toggle flips (position 2).
    press(d, 0x2, 2);
    press(d, 0x100);
    EXPECT_TRUE(heard(9));
    // Cancel moves to the button, a second cancel leaves untouched.
    press(d, 0x200);
    EXPECT_EQ(formTopState(&w), 9);
    press(d, 0x200);
    EXPECT_EQ(formTopState(&w), 32);
    EXPECT_EQ(std::memcmp(&w.team[kFsSupport], before, 4), 0);
    // The same changes confirmed with the button are stored.
    formPushState(&w, 9);
    press(d, 0x100);
    press(d, 0x2);
    press(d, 0x100);
    press(d, 0x2, 2);
    press(d, 0x100);
    press(d, 0x1, 3);  // 2 -> 1 -> 0 -> 4
    press(d, 0x100);
    EXPECT_EQ(formTopState(&w), 32);
    const std::uint8_t after[4] = {2, 3, 0, 0};
    EXPECT_EQ(std::memcmp(&w.team[kFsSupport], after, 4), 0);
    // The small field's caption names the first option.
    auto* field = static_cast<formSmallFieldWindow*>(w.fieldView);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(formtest::textOf(formFirstChildText(field->plate())), "Formation change: off");
    EXPECT_EQ(field->plate()->visible, 1);
}

TEST_F(FormTactics, SupportTogglesAreRefusedInAMatchAndStoredAsZero)
{
    formtest::PerSideManager d(4, 6);
    start(d);
    formTeamWork& w = d.work[0];
    EXPECT_EQ(formSupportMenuKind(&w), 2);
    w.team[kFsSupport + 2] = 1;
    w.team[kFsSupport + 3] = 1;
    formPushState(&w, 9);
    ASSERT_EQ(formTopState(&w), 9);
    press(d, 0x2, 2);
    gSounds.clear();
    press(d, 0x100);
    EXPECT_TRUE(heard(4));
    EXPECT_FALSE(heard(9));
    // Down from the second toggle to the button; confirm.
    press(d, 0x2, 2);
    press(d, 0x100);
    EXPECT_EQ(w.team[kFsSupport + 2], 0);
    EXPECT_EQ(w.team[kFsSupport + 3], 0);
}

TEST_F(FormTactics, SupportKindAndCursorWrap)
{
    formtest::Manager d(0, 5);
    formtest::setUp(d, 0, 1);
    formTeamWork& w = d.work[0];
    EXPECT_EQ(formSupportMenuKind(&w), 0);
    w.team[kFsFormSet] = 1;
    EXPECT_EQ(formSupportMenuKind(&w), 1);
    // Without a window the controller still keeps the cursor and values.
    formSupportMenu m;
    EXPECT_EQ(m.input(0x1), 3);
    EXPECT_EQ(m.cursor, 4);
    EXPECT_EQ(m.input(0x2), 3);
    EXPECT_EQ(m.cursor, 0);
    // Kind 1 refuses the toggles too.
    m.load(1, w.team);
    m.cursor = 3;
    EXPECT_EQ(m.input(0x100), 5);
}

TEST_F(FormTactics, SupportWindowShowsOnlyOneAsOnAndDimsUnavailableRows)
{
    const std::uint8_t toggles[2] = {2, 1};
    const std::uint8_t options[2] = {2, 4};
    const std::uint8_t flags[5] = {1, 1, 0, 0, 1};
    texts(0x3C, {{0x08, "Off"}, {0x17, "Automatic"}});
    formSupportMenuWindow* w = formSupportMenuWindowCreate(0, toggles, options, flags);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->toggleState[0], 0);  // 2 is not on
    EXPECT_EQ(w->toggleState[1], 1);
    EXPECT_EQ(w->optionText[0], "Off");
    EXPECT_EQ(w->optionText[1], "Off");
    EXPECT_EQ(w->rowColour[2][3], 77);
    EXPECT_EQ(w->rowColour[4][3], 255);
    // Position 4: only the button's list shows its cursor.
    EXPECT_EQ(w->setCursor(4), 0);
    EXPECT_EQ(w->listCursor[0], 0);
    EXPECT_EQ(w->listCursor[1], 0);
    EXPECT_EQ(w->listCursor[2], 1);
    EXPECT_EQ(w->setCursor(6), 2);
    EXPECT_EQ(w->cursor, 4);
    // Stepping wraps over the item's choices.
    w->step(0, 2);
    EXPECT_EQ(w->optionValue(0), 0);
    EXPECT_EQ(w->optionText[0], "Automatic");
    w->step(1, 1);  // no such direction
    EXPECT_EQ(w->optionValue(1), 4);
    delete w;
}

// ---- quick setting ------------------------------------------------------------------------------

TEST_F(FormTactics, QuickGridTogglesPartnersAndRefusesDisabledItems)
{
    formQuickSetGrid g;
    formTeamWork w;
    formQuickSetDisableItems(&w, &g);
    EXPECT_EQ(g.enabled[13], 0);
    // Place (0, 3) is item 1, (0, 4) item 2.
    g.row = 3;
    EXPECT_EQ(formQuickSetGridInput(&g, 0x100), 3);
    EXPECT_EQ(g.options[1], 1);
    g.row = 4;
    EXPECT_EQ(formQuickSetGridInput(&g, 0x100), 3);
    EXPECT_EQ(g.options[2], 1);
    EXPECT_EQ(g.options[1], 0);
    EXPECT_TRUE(heard(9));
    // Column 1: up from row 2 (item 7) twice reaches row 0 (item 15), then
    // wraps to row 7 (item 12): item 13 is skipped.
    g.column = 1;
    g.row = 2;
    formQuickSetGridInput(&g, 0x1);
    formQuickSetGridInput(&g, 0x1);
    EXPECT_EQ(formQuickSetItem(&g), 15);
    formQuickSetGridInput(&g, 0x1);
    EXPECT_EQ(formQuickSetItem(&g), 12);
    formQuickSetGridInput(&g, 0x2);
    EXPECT_EQ(formQuickSetItem(&g), 15);
    // Column 0's last place has no neighbour in column 1.
    g.column = 0;
    g.row = 8;
    EXPECT_EQ(formQuickSetGridInput(&g, 0x8), 0);
    EXPECT_EQ(g.column, 0);
    // A disabled item is refused.
    g.enabled[6] = 0;
    gSounds.clear();
    EXPECT_EQ(formQuickSetGridInput(&g, 0x100), 5);
    EXPECT_TRUE(heard(4));
    // The pair and the value items.
    struct Case {
        int column, row;
        std::int32_t answer;
    } cases[] = {{0, 0, 6}, {1, 0, 2}, {0, 1, 7}, {1, 1, 7}};
    for (const Case& c : cases) {
        g.column = std::uint8_t(c.column);
        g.row = std::uint8_t(c.row);
        g.openState = 3;
        EXPECT_EQ(formQuickSetGridInput(&g, 0x100), c.answer);
    }
    EXPECT_EQ(g.openState, 1);
    // The second value item has five choices.
    g.values[1] = 4;
    formQuickSetValueInput(&g, 0x2000);
    EXPECT_EQ(g.values[1], 0);
    formQuickSetValueInput(&g, 0x1000);
    EXPECT_EQ(g.values[1], 4);
    EXPECT_EQ(formQuickSetValueInput(&g, 0x100), 1);
    EXPECT_EQ(g.openState, 3);
}

TEST_F(FormTactics, QuickSettingInAMatchDisablesItemsZeroAndSevenAndCancelLeavesTheSheet)
{
    formtest::PerSideManager d(4, 6);
    start(d);
    formTeamWork& w = d.work[0];
    w.team[kFsSupport + 2] = 1;
    const std::vector<std::uint8_t> before(w.team, w.team + kFormSheetSize);
    formPushState(&w, 18);
    ASSERT_EQ(formTopState(&w), 18);
    // Down twice to item 0: disabled, its help says why.
    press(d, 0x2, 2);
    formQuickSetGrid probe;
    formQuickSetDisableItems(&w, &probe);
    EXPECT_EQ(probe.enabled[0], 0);
    EXPECT_EQ(probe.enabled[7], 0);
    EXPECT_EQ(formQuickSetHelp(&w, &probe, 0), 0x011D0027u);
    EXPECT_EQ(formQuickSetHelp(&w, &probe, 7), 0x011D0027u);
    EXPECT_EQ(formQuickSetHelp(&w, &probe, 1), 0x011D0011u);
    gSounds.clear();
    press(d, 0x100);
    EXPECT_TRUE(heard(4));
    // Toggle option 3 (down three more), then cancel: nothing is written.
    press(d, 0x2, 3);
    press(d, 0x100);
    press(d, 0x200);
    EXPECT_EQ(formTopState(&w), 32);
    EXPECT_EQ(std::vector<std::uint8_t>(w.team, w.team + kFormSheetSize), before);
}

TEST_F(FormTactics, QuickSettingOnAnotherSetKeepsTheRememberedDisabledOptions)
{
    formtest::Manager d(0, 5);
    start(d);
    formTeamWork& w = d.work[0];
    formPushState(&w, 32);
    // Set 0: options 3 (row 5) and 5 (row 7) on, then leave.
    formPushState(&w, 18);
    press(d, 0x2, 5);
    press(d, 0x100);
    press(d, 0x2, 2);
    press(d, 0x100);
    const formQuickSetGrid* g = formQuickSetGridOf(&w);
    EXPECT_EQ(g->options[3], 1);
    EXPECT_EQ(g->options[5], 1);
    press(d, 0x200);
    // Set 1: items 0, 5, 6 and 7 are disabled and show off; option 3 is
    // cleared there.
    w.team[kFsFormSet] = 1;
    setOf(w.team, 1)[kFormSetDefined] = 1;
    formPushState(&w, 18);
    for (int item : {0, 5, 6, 7}) {
        EXPECT_EQ(g->enabled[item], 0) << item;
        EXPECT_EQ(g->options[item], 0) << item;
    }
    EXPECT_EQ(g->options[3], 1);
    press(d, 0x2, 5);
    press(d, 0x100);
    EXPECT_EQ(g->options[3], 0);
    press(d, 0x200);
    // Back on set 0: option 5 kept its value, option 3 took set 1's edit.
    w.team[kFsFormSet] = 0;
    formPushState(&w, 18);
    EXPECT_EQ(g->options[5], 1);
    EXPECT_EQ(g->options[3], 0);
    press(d, 0x200);
}

// The remembered options belong to the editing session: a new manager
// built where the old one was (as the allocator readily does) starts with
// none, while the old one kept its own between visits.
TEST_F(FormTactics, ANewManagerInTheOldOnesPlaceRemembersNoQuickOptions)
{
    alignas(formtest::Manager) static unsigned char place[sizeof(formtest::Manager)];
    auto* d = new (place) formtest::Manager(0, 5);
    start(*d);
    formPushState(&d->work[0], 32);
    formPushState(&d->work[0], 18);
    press(*d, 0x2, 5);
    press(*d, 0x100);
    press(*d, 0x200);
    formPushState(&d->work[0], 18);
    EXPECT_EQ(formQuickSetGridOf(&d->work[0])->options[3], 1);
    press(*d, 0x200);
    d->~Scripted();

    d = new (place) formtest::Manager(0, 5);
    start(*d);
    formPushState(&d->work[0], 32);
    formPushState(&d->work[0], 18);
    const formQuickSetGrid* g = formQuickSetGridOf(&d->work[0]);
    for (int k = 0; k < kFormQuickOptions; ++k)
        EXPECT_EQ(g->options[k], 0) << k;
    press(*d, 0x200);
    d->~Scripted();
}

TEST_F(FormTactics, AQuickResultIsDiscardedOrKept)
{
    formtest::Manager d(0, 5);
    start(d);
    formTeamWork& w = d.work[0];
    formQuickSetAskHook(&answer);
    gAnswer = 0;
    std::uint8_t* set = setOf(w.team, 0);
    set[77] = set[79] = 1;
    const std::vector<std::uint8_t> before(w.team, w.team + kFormSheetSize);
    formPushState(&w, 32);
    formPushState(&w, 18);
    // Option 1 (row 3), then apply (column 1, row 0).
    press(d, 0x2, 3);
    press(d, 0x100);
    press(d, 0x1, 3);
    press(d, 0x8);
    press(d, 0x100);
    EXPECT_EQ(w.step, 2);
    EXPECT_EQ(set[77], 0);
    EXPECT_EQ(set[76], 2);
    // Cancel asks to discard; yes puts the sheet back and shows the grid.
    press(d, 0x200);
    EXPECT_EQ(w.step, 5);
    press(d, 0x100);
    EXPECT_EQ(w.step, 0);
    EXPECT_EQ(std::vector<std::uint8_t>(w.team, w.team + kFormSheetSize), before);
    // Apply again; decide asks to keep, "no" returns to the review, "yes"
    // keeps the result and leaves.
    press(d, 0x100);
    EXPECT_EQ(w.step, 2);
    press(d, 0x100);
    EXPECT_EQ(w.step, 4);
    press(d, 0x8);
    press(d, 0x100);
    EXPECT_EQ(w.step, 2);
    press(d, 0x100);
    press(d, 0x100);
    EXPECT_EQ(formTopState(&w), 32);
    EXPECT_EQ(set[77], 0);
    EXPECT_EQ(set[79], 0);
    EXPECT_EQ(set[76], 2);
    // Applied directly (state 19), the remembered option 1 is applied at
    // once; a discard leaves the sheet as it was.
    set[77] = set[79] = 2;
    const std::vector<std::uint8_t> kept(w.team, w.team + kFormSheetSize);
    formPushState(&w, 19);
    EXPECT_EQ(set[77], 0);
    press(d, 0x200);
    press(d, 0x100);
    EXPECT_EQ(formTopState(&w), 32);
    EXPECT_EQ(std::vector<std::uint8_t>(w.team, w.team + kFormSheetSize), kept);
}

TEST_F(FormTactics, LinePresetsByHand)
{
    auto s = formtest::sheet();
    std::uint8_t* set = setOf(s.data(), 0);
    set[kFormSetDefined] = 1;
    const std::uint8_t codes[11] = {0, 2, 3, 8, 11, 15, 17, 19, 21, 24, 36};
    const std::uint8_t depths[10] = {1, 20, 10, 20, 20, 33, 10, 25, 30, 46};
    for (int k = 0; k < 11; ++k)
        set[kFormSetCodes + k] = codes[k];
    struct Expect {
        std::uint8_t mark[11], tactic[11], depth[10];
    };
    const Expect first = {{1, 0, 0, 1, 0, 1, 1, 0, 1, 1, 2},
                          {32, 32, 32, 32, 8, 32, 32, 16, 8, 32, 32},
                          {2, 15, 10, 21, 20, 34, 16, 28, 33, 47}};
    const Expect second = {{1, 0, 0, 1, 0, 1, 1, 0, 1, 1, 2},
                           {0, 68, 68, 144, 68, 8, 8, 0, 32, 0, 32},
                           {2, 15, 14, 20, 22, 33, 16, 25, 30, 47}};
    for (int preset = 0; preset < 2; ++preset) {
        for (int k = 0; k < 10; ++k)
            set[1 + 2 * k] = depths[k];
        formQuickSetLinePreset(s.data(), preset);
        const Expect& e = preset == 0 ? first : second;
        for (int k = 0; k < 11; ++k) {
            EXPECT_EQ(set[43 + k], e.mark[k]) << "preset " << preset << " slot " << k;
            EXPECT_EQ(set[32 + k], e.tactic[k]) << "preset " << preset << " slot " << k;
        }
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(set[1 + 2 * k], e.depth[k]) << "preset " << preset << " slot " << k + 1;
    }
}

TEST_F(FormTactics, ForwardBitsOfAttackingSlots)
{
    auto s = formtest::sheet();
    std::uint8_t* set = setOf(s.data(), 0);
    set[kFormSetCodes + 10] = 36;  // group 12
    set[kFormSetCodes + 1] = 2;    // group 3: untouched
    const std::uint8_t cases[][2] = {{0x18, 0x18}, {0x30, 0x30}, {0x81, 0x10}, {0x42, 0x10},
                                     {0x01, 0x11}, {0x07, 0x17}, {0x00, 0x10}};
    for (const auto& c : cases) {
        set[32 + 10] = c[0];
        set[32 + 1] = c[0];
        formQuickSetAttackBits(s.data());
        EXPECT_EQ(set[32 + 10], c[1]) << std::hex << int(c[0]);
        EXPECT_EQ(set[32 + 1], c[0]);
    }
}

TEST_F(FormTactics, AutoArrangeMarksTheOpponentsForward)
{
    formtest::Manager d(0, 5);
    formtest::setUp(d, 0, 1);
    formTeamWork& us = d.work[0];
    formTeamWork& them = d.work[1];
    const std::uint8_t ours[11] = {0, 2, 3, 8, 11, 15, 17, 19, 21, 24, 36};
    const std::uint8_t theirs[11] = {0, 1, 2, 3, 4, 22, 10, 11, 12, 13, 14};
    for (int k = 0; k < 11; ++k) {
        setOf(us.team, 0)[kFormSetCodes + k] = ours[k];
        setOf(them.team, 0)[kFormSetCodes + k] = theirs[k];
    }
    setOf(us.team, 0)[kFormSetMarkType + 4] = 3;
    setOf(us.team, 0)[kFormSetMarkTarget + 4] = 6;
    // Their forward (code 22, slot 5) wants 9, 16, 6, 7, 3, 1: our code 3
    // stands in slot 2.
    EXPECT_TRUE(formSheetAutoArrange(&us, &them));
    EXPECT_EQ(setOf(us.team, 0)[kFormSetMarkType + 2], 2);
    EXPECT_EQ(setOf(us.team, 0)[kFormSetMarkTarget + 2], 5);
    EXPECT_EQ(setOf(us.team, 0)[kFormSetMarkType + 4], 0);
    EXPECT_EQ(setOf(us.team, 0)[kFormSetMarkTarget + 4], 0xFF);
    // A withdrawn forward leaves nobody to mark.
    them.team[kFsWithdrawn + 5] = 1;
    EXPECT_FALSE(formSheetAutoArrange(&us, &them));
    EXPECT_EQ(setOf(us.team, 0)[kFormSetMarkType + 2], 0);
    const struct {
        int code;
        std::uint8_t first;
    } lists[] = {{29, 9}, {30, 8}, {25, 14}, {26, 12}, {28, 10}, {37, 1}, {38, 3}, {40, 7}, {34, 7}};
    for (const auto& l : lists)
        EXPECT_EQ(formAutoArrangeWanted(l.code)[0], l.first) << l.code;
    EXPECT_EQ(formAutoArrangeWanted(21), nullptr);
}

TEST_F(FormTactics, ApplyingWritesResultsAndTheTactics)
{
    // Mode 1 on set 0: the in-match variant, which leaves the line-up.
    formtest::Manager d(1, 1);
    formtest::setUp(d, 0, 1);
    formTeamWork& w = d.work[0];
    formQuickSetAskHook(&answer);
    struct Case {
        std::vector<int> on;
        std::uint8_t recommendation;
        std::uint8_t tactic, derived;
        std::vector<std::pair<int, std::uint32_t>> results;
    } cases[] = {
        {{1}, 0, 0, 2, {{1, 0x011D0016}}},
        {{2, 6}, 0, 2, 0, {{2, 0x011D0017}, {6, 0x011D0020}}},
        // The recommendation already is the defensive one: no tactic work.
        {{2, 5}, 4, 2, 9, {{2, 0x011D0017}, {5, 0x011D001F}}},
        {{}, 0, 1, 9, {}},
    };
    for (const Case& c : cases) {
        std::uint8_t* set = setOf(w.team, 0);
        set[77] = set[79] = 1;
        set[76] = 9;
        gAnswer = c.recommendation;
        std::uint8_t options[14] = {};
        for (int k : c.on)
            options[k] = 1;
        const std::uint16_t values[2] = {2, 3};
        std::uint32_t results[14];
        formQuickSetApply(results, &w, options, values);
        EXPECT_EQ(set[77], c.tactic);
        EXPECT_EQ(set[79], c.tactic);
        EXPECT_EQ(set[76], c.derived);
        std::uint32_t expected[14] = {};
        for (const auto& [k, id] : c.results)
            expected[k] = id;
        for (int k = 0; k < 14; ++k)
            EXPECT_EQ(results[k], expected[k]) << "entry " << k;
        EXPECT_EQ(w.team[kFsSupport], 2);
        EXPECT_EQ(w.team[kFsSupport + 1], 3);
    }
}

TEST_F(FormTactics, TheResultsBoxSaysNothingChangedAndScrollsOnlyWhenLong)
{
    texts(0x11D, {{0x29, "Nothing was changed."}, {0x16, "Tactics set."}});
    formQuickSettingMesWin* box = formQuickSettingMesWinCreate(1, 0);
    ASSERT_NE(box, nullptr);
    ASSERT_GT(box->visibleLines, 0);
    const std::uint32_t none[14] = {};
    box->setTexts(none);
    EXPECT_EQ(box->joined, "Nothing was changed.\n");
    EXPECT_EQ(box->totalLines, 1);
    EXPECT_EQ(box->barShown, 0);
    // Exactly as many lines as the box shows: still no bar.
    std::uint32_t ids[14] = {};
    for (int k = 0; k < box->visibleLines && k < 14; ++k)
        ids[k] = 0x11D0016;
    box->setTexts(ids);
    EXPECT_EQ(box->totalLines, std::min<int>(box->visibleLines, 14));
    EXPECT_EQ(box->barShown, 0);
    EXPECT_EQ(box->scroll(2), 0);
    delete box;
    // The scroll record moves by one within its range.
    formScrollRecord r;
    EXPECT_EQ(formQuickScroll(&r, 1, 10, 7), 0);
    EXPECT_EQ(formQuickScroll(&r, 2, 10, 7), 3);
    r.first = 3;
    EXPECT_EQ(formQuickScroll(&r, 2, 10, 7), 0);
    EXPECT_EQ(formQuickScroll(&r, 1, 10, 7), 3);
    EXPECT_EQ(r.first, 2);
}

TEST_F(FormTactics, QuickGridWindowFocusesTheListOfItsCursor)
{
    formQuickSettingWindow* g = formQuickSettingWindowCreate(0);
    ASSERT_NE(g, nullptr);
    g->fillTexts();
    g->setCursor(15);
    EXPECT_EQ(g->listCursor[0], 0);
    EXPECT_EQ(g->listCursor[1], 1);
    EXPECT_EQ(g->listCursor[2], 0);
    g->setAvailable(3, 0);
    EXPECT_EQ(g->colour[3][3], 77);
    g->setCursor(3);
    EXPECT_EQ(g->colour[3][3], 255);
    EXPECT_EQ(g->step(0, 3), 1);
    EXPECT_EQ(g->step(1, 0), 4);
    delete g;
}

}  // namespace
