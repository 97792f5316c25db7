// The editor's state table, its menu list and the plain menu screens.
#include "prg/formation/formState.h"

#include <cstring>
#include <new>

#include "prg/formation/formChange.h"
#include "prg/formation/formFlow.h"
#include "prg/formation/formMember.h"
#include "prg/formation/formPositionStates.h"
#include "prg/formation/formQuickSetGrid.h"
#include "prg/formation/formMenuWindow.h"
#include "prg/formation/formScreen.h"
#include "prg/formation/formScreenWindows.h"
#include "prg/formation/formSlotStates.h"
#include "prg/formation/formStoredSettings.h"
#include "prg/formation/formSheetAutoArrange.h"
#include "prg/formation/formSupportMenu.h"
#include "prg/formation/formTacticsSetting.h"
#include "prg/mn/mnSound.h"

// In these lists the first id is the title, the following ones are the items and 0xFF ends the
// list. This one gives a title and two items. The item order is part of the logic, since the state
// handlers choose the next state by cursor position.
const std::uint32_t kFormMemberMenuTexts[] = {0x3C0003, 0x3C000C, 0x3C000D, 0xFF};
const std::uint32_t kFormSetMenuTexts[] = {0x3C0005, 0x3C002C, 0x3C0019, 0x3C001A, 0x3C0015, 0x3E001B, 0xFF};
const std::uint32_t kFormFormationMenuTexts[] = {0x3C0000, 0x3C000E, 0x3C003C, 0x3E001C, 0xFF};
const std::uint32_t kFormSubMenuTexts[] = {0x3E001C, 0x3C002A, 0x3C002D, 0x3C002E, 0xFF};

namespace {

// States whose screens come with the position, tactics and stored-settings
// work: the items that lead there stay disabled until then.
const formStateHandler kTable[40] = {
    nullptr,
    formStateMemberChange,   // 1
    formStateMemberMenu,     // 2
    formStateSlotFlags,      // 3
    formStateFormView,       // 4
    formStateChangeForm,     // 5
    formStateChangeForm2,    // 6
    formStatePlacement,      // 7
    formStateSetMenu,        // 8
    formStateSupportMenu,    // 9
    formStateTacticsSetting, // 10
    formStatePositions, formStateSupportFirst, formStateStrategyList, formStateStrategySlot,  // 11-14
    formStateTakers, formStateCaptain, formStateThreeMembers,                               // 15-17
    formStateQuickSetting,   // 18
    formStateQuickApply,     // 19
    formStateStoredMenu, formStateStoredList,  // 20, 21
    formStateTeamSetting,    // 22
    formStateIdle,           // 23
    formStateFormationMenu,  // 24
    formStateSubMenu,        // 25
    formStateEditForm,       // 26
    formStateDirections,     // 27
    formStateAwareness,      // 28
    formStateManMarking,     // 29
    formStateMarkTarget,     // 30
    formStateManMarkView,    // 31
    formStateMainMenu,       // 32
    formStateMainMenu2,      // 33
    formStateFormMenu,       // 34
    formStateFormMenuEnd,    // 35
    formStateIntro,          // 36
    formStateLineupWarn,     // 37
    nullptr, nullptr,
};

void menuSound(const formMenuList* m, std::int32_t k) { mnSoundRequest(m->port, k); }

// A menu screen's common entry: the side's menu shows the list with the
// level's cursor, its item leading to a state without a screen disabled.
void menuEnter(formTeamWork* work, const std::uint32_t* texts)
{
    formMenuList* m = work->list;
    if (m == nullptr)
        return;
    // The port goes in first because menuSound sends the list's sounds to it.
    m->port = work->port;
    formMenuSetTexts(texts, m);
    // The texts must be set before the cursor, which is checked against their count. Setting them
    // also enables all items again, so a state has to disable items after menuEnter, not before.
    formMenuSetCursor(m, formCursorGet(work));
    formMenuShowFrame(m, true);
}

bool anyTeamMissing()
{
    const formDataManage* d = formDataManageCurrent();
    // Without a data manager no team counts as missing, so the caller leaves its item enabled.
    if (d == nullptr)
        return false;
    return formSheetU16(d->work[0].team, kFsTeamId) == 0xFFFF || formSheetU16(d->work[1].team, kFsTeamId) == 0xFFFF;
}

}  // namespace

// Answers null for an id outside 1 to 39 and for the ids whose table entry is null, such as 38.
// formStateBuilt turns that null into the test by which menus disable an item.
formStateHandler formStateLookup(std::int32_t id)
{
    if (id < 1 || id > 39)
        return nullptr;
    return kTable[id];
}

bool formStateBuilt(std::int32_t id) { return formStateLookup(id) != nullptr; }

// ---- the menu list ----------------------------------------------------------

formMenuList* formMenuCreate(std::uint8_t variant)
{
    auto* m = new (std::nothrow) formMenuList();
    if (m != nullptr)
        m->variant = variant;
    return m;
}

// Fills the title and items from a list and enables all items. The cursor is left alone, so a
// caller that changes the list sets it afterwards. A null list or menu changes nothing.
void formMenuSetTexts(const std::uint32_t* list, formMenuList* m)
{
    if (m == nullptr || list == nullptr)
        return;
    const formDataManage* d = formDataManageCurrent();
    const int mode = d != nullptr ? (d->mode & 0x0F) : 0;
    std::uint32_t ids[10] = {};
    int n = 0;
    // Stops at the 0xFF or after ten ids, the size of the local array.
    for (; n < 10 && list[n] != 0xFF; ++n) {
        std::uint32_t id = list[n];
        // The ids in the lists are the plain wording; the data manager's mode or the list's
        // variant swaps some of them here. Code that compares item ids later must expect both
        // forms, as formMenuInput does for 0x3C0022.
        if (id == 0x3C0002 && mode >= 3 && mode <= 5)
            id = 0x3C0022;
        if (id == 0x3C0000 && m->variant == 1)
            id = 0x3C0001;
        ids[n] = id;
    }
    // The title doesn't count as an item: the formation-set list has six ids, which gives a count
    // of 5 and cursor positions 0 to 4.
    m->title = n > 0 ? ids[0] : 0;
    m->count = std::uint8_t(n > 1 ? n - 1 : 0);
    // Places beyond the count are cleared too, so no item of a longer earlier list remains.
    for (int i = 0; i < kFormMenuItems; ++i) {
        m->items[i] = i < m->count ? ids[i + 1] : 0;
        m->enabled[i] = 1;
    }
    formMenuWindowSync(m);
}

// An item outside the list is stored all the same but its cursor is not shown: -1 becomes 255,
// which formMenuInput refuses on a decide.
void formMenuSetCursor(formMenuList* m, std::int32_t item)
{
    if (m == nullptr)
        return;
    m->cursor = std::uint8_t(item);
    m->cursorShown = item >= 0 && item < m->count ? 1 : 0;
    formMenuWindowSync(m);
}

void formMenuDisableItem(std::int32_t item, formMenuList* m)
{
    if (m != nullptr && item >= 0 && item < m->count) {
        m->enabled[item] = 0;
        formMenuWindowSync(m);
    }
}

void formMenuShowFrame(formMenuList* m, bool visible)
{
    if (m != nullptr) {
        m->framesShown = visible ? 1 : 0;
        formMenuWindowSync(m);
    }
}

// Handles one key per call, with 0x1 tested first, then 0x2, 0x100, 0x200 and 0x20000. Answers 3
// when the cursor moved, 2 for an accepted decide, 5 for a refused one, 1 for cancel and 6 for
// 0x20000; 0 means nothing happened. A null or empty list answers 0, so callers may use the list
// freely after any other answer.
std::int32_t formMenuInput(std::uint32_t keys, formMenuList* m)
{
    if (m == nullptr || m->count == 0)
        return 0;
    if (keys & 0x1) {
        // A list of two stops at its ends without a sound, while longer ones wrap: with five
        // items, up from 0 goes to 4.
        if (m->count == 2) {
            if (m->cursor == 0)
                return 0;
            m->cursor = 0;
        } else {
            m->cursor = std::uint8_t(m->cursor == 0 ? m->count - 1 : m->cursor - 1);
        }
        menuSound(m, 10);
        formMenuWindowSync(m);
        return 3;
    }
    if (keys & 0x2) {
        if (m->count == 2) {
            if (m->cursor == 1)
                return 0;
            m->cursor = 1;
        } else {
            m->cursor = std::uint8_t(m->cursor + 1 >= m->count ? 0 : m->cursor + 1);
        }
        menuSound(m, 10);
        formMenuWindowSync(m);
        return 3;
    }
    if (keys & 0x100) {
        // The range test comes first, so a cursor beyond the items doesn't index the enabled
        // flags.
        if (m->cursor >= m->count || m->enabled[m->cursor] == 0) {
            menuSound(m, 4);
            return 5;
        }
        menuSound(m, 0);
        return 2;
    }
    if (keys & 0x200) {
        // Cancel on the finish item leaves quietly (the leave dialog or
        // the finish speaks for itself).
        if (m->cursor == 0 && (m->items[0] == 0x3C0002 || m->items[0] == 0x3C0022)) {
            // Of the two finish wordings, 0x3C0022 still requests sound 6 and 0x3C0002 requests
            // none.
            if (m->items[0] == 0x3C0022)
                menuSound(m, 6);
            return 1;
        }
        menuSound(m, 3);
        return 1;
    }
    if (keys & 0x20000)
        return 6;
    return 0;
}

// ---- member menu (2) ----------------------------------------------------------

std::int32_t formStateMemberMenu(formTeamWork* work, std::int32_t phase)
{
    // The state handlers share one pattern. The enter phase sets up the screen, the leave phase
    // takes it down, and any other phase handles input. An input step answers 0 to stay, kFormBack
    // to go back, or the id of the next state.
    if (phase == kFormEnter) {
        formScreenSetMode(work->screen, 0);
        menuEnter(work, kFormMemberMenuTexts);
        formSetGuideCode(work, 3);
        formFieldHelpKind(work, 1);
        return 0;
    }
    if (phase == kFormLeave) {
        formSetGuideCode(work, 0);
        formMenuShowFrame(work->list, false);
        return 0;
    }
    switch (formMenuInput(work->keys, work->list)) {
    case 1: return kFormBack;
    case 2:
        // The cursor is saved before leaving, because menuEnter reads it back when the menu is
        // entered again.
        formCursorSet(work, work->list->cursor);
        return work->list->cursor == 0 ? 1 : 3;
    default: return 0;
    }
}

// ---- per-slot flags (3) ---------------------------------------------------------

bool formSlotFlagToggle(formTeamWork* work, std::int32_t slot)
{
    if (slot < 0 || slot > 10)
        return false;
    // Slot 0 switches freely both ways, and setting a flag on another slot is never refused. Only
    // clearing one of slots 1 to 10 has to pass the count below.
    if (slot == 0 || work->slotFlags[slot] == 0) {
        work->slotFlags[slot] ^= 1;
        return true;
    }
    int set = 0;
    for (int s = 1; s <= 10; ++s)
        set += work->slotFlags[s] != 0 ? 1 : 0;
    // At least minFlagCount of slots 1 to 10 stay set. With a minimum of 3, clearing works while
    // four are set and is refused at three. Slot 0 is not part of the count.
    if (set <= work->minFlagCount)
        return false;
    work->slotFlags[slot] = 0;
    return true;
}

// A decide switches the flag of the slot under the cursor and stays in this state. A refused
// switch gives sound 4 and no refresh, since nothing changed.
std::int32_t formStateSlotFlags(formTeamWork* work, std::int32_t phase)
{
    if (phase == kFormEnter) {
        formScreenHelp(work, 0, false);
        formScreenSetMode(work->screen, 21);
        formSetGuideCode(work, 4);
        formFieldHelpKind(work, 2);
        return 0;
    }
    if (phase == kFormLeave) {
        formSetGuideCode(work, 0);
        return 0;
    }
    switch (formScreenInput(work->screen, work->keys, 1)) {
    case 1:
        // The selection is ended on cancel, before the state is left.
        formScreenEndSelect(work->screen);
        return kFormBack;
    case 2:
        if (formSlotFlagToggle(work, formScreenCursorSlot(work->screen))) {
            formSound(work, 0);
            formScreenRefresh(work);
        } else {
            formSound(work, 4);
        }
        return 0;
    default: return 0;
    }
}

// ---- formation view (4) ---------------------------------------------------------

std::int32_t formStateFormView(formTeamWork* work, std::int32_t phase)
{
    if (phase == kFormEnter) {
        formScreenHelp(work, 0, true);
        formScreenSetMode(work->screen, 1);
        formFieldHelpKind(work, 2);
        return 0;
    }
    if (phase == kFormLeave)
        return 0;
    // A view without choices: only answer 1 of the screen input leaves it, and the other answers
    // are ignored.
    return formScreenInput(work->screen, work->keys, 0) == 1 ? kFormBack : 0;
}

// ---- formation-set menu (8) -------------------------------------------------------

void formSetChoose(std::uint8_t* s, std::int32_t set)
{
    // Makes set 1 or 2 the current one. A set not yet defined starts as a full copy of set 0,
    // while a defined one keeps its contents. Other numbers, 0 included, change nothing.
    if (set < 1 || set > 2)
        return;
    std::uint8_t* target = formSetRecord(s, set);
    if (target[kFormSetDefined] != 1) {
        std::memcpy(target, formSetRecord(s, 0), kFormSetSize);
        // The copy also overwrites this mark with set 0's own, so it has to be written after the
        // memcpy.
        target[kFormSetDefined] = 1;
    }
    s[kFsFormSet] = std::uint8_t(set);
}

namespace {

// The formation-set menu's items: positions, the two sets (through the
// team setting menu), tactics, support.
constexpr std::int32_t kSetMenuTargets[5] = {13, 22, 22, 10, 9};

}  // namespace

// The menu works on the sheet's current set: choosing item 1 or 2 switches to that set before
// state 22 opens, and cancel switches back to set 0.
std::int32_t formStateSetMenu(formTeamWork* work, std::int32_t phase)
{
    if (phase == kFormEnter) {
        formScreenSetMode(work->screen, 5);
        menuEnter(work, kFormSetMenuTexts);
        // Items leading to a screen still to come stay disabled.
        for (int item : {0, 3, 4})
            if (!formStateBuilt(kSetMenuTargets[item]))
                formMenuDisableItem(item, work->list);
        // The overlay is hidden while the menu is up, and the leave phase shows it again.
        formScreenShowOverlay(work->screen, false);
        formFieldHelpKind(work, 1);
        return 0;
    }
    if (phase == kFormLeave) {
        formScreenShowOverlay(work->screen, true);
        formMenuShowFrame(work->list, false);
        return 0;
    }
    formMenuList* m = work->list;
    switch (formMenuInput(work->keys, m)) {
    case 3: {
        // The highlighted item previews its set.
        const int preview = m->cursor == 1 ? 1 : m->cursor == 2 ? 2 : 0;
        if (formSetRecord(work->team, preview)[kFormSetDefined] == 1)
            formScreenRefresh(work);
        return 0;
    }
    case 2:
        formCursorSet(work, m->cursor);
        if (m->cursor == 1 || m->cursor == 2) {
            // The set must be switched before the refresh, so that the screen is redrawn with the
            // new set current.
            formSetChoose(work->team, m->cursor);
            formScreenRefresh(work);
            return 22;
        }
        // Items 0, 3 and 4 lead to states 13, 10 and 9. The bound keeps a cursor outside the table
        // from indexing it.
        return m->cursor < 5 ? kSetMenuTargets[m->cursor] : 0;
    case 1: {
        // Whether another set was current is noted before the write, since afterwards it can't be
        // told. The screen is refreshed only if the set really changed and set 0 is defined.
        const bool other = work->team[kFsFormSet] != 0;
        work->team[kFsFormSet] = 0;
        if (other && formSetRecord(work->team, 0)[kFormSetDefined] == 1)
            formScreenRefresh(work);
        return kFormBack;
    }
    default: return 0;
    }
}

// ---- formation menu (24) and its sub-menu (25) ------------------------------------

std::int32_t formStateFormationMenu(formTeamWork* work, std::int32_t phase)
{
    // The items are disabled after menuEnter, which would enable them again.
    if (phase == kFormEnter) {
        menuEnter(work, kFormFormationMenuTexts);
        formScreenSetMode(work->screen, 0);
        // Items 0 and 1 lead to the formation change and the edit form.
        if (!formStateBuilt(5))
            formMenuDisableItem(0, work->list);
        if (!formStateBuilt(26))
            formMenuDisableItem(1, work->list);
        // Item 2 opens the sub-menu, so it is closed off while either side's team id is 0xFFFF.
        if (anyTeamMissing())
            formMenuDisableItem(2, work->list);
        formSetGuideCode(work, 14);
        // Item 2 uses another field help kind than the rest. The saved cursor may already stand
        // there on entry, so the choice is made here as well as on each move.
        if (work->list != nullptr)
            formFieldHelpKind(work, work->list->cursor == 2 ? 0 : 1, work->list->cursor == 2 ? 3 : 0xFF);
        return 0;
    }
    if (phase == kFormLeave) {
        formMenuShowFrame(work->list, false);
        formSetGuideCode(work, 0);
        return 0;
    }
    formMenuList* m = work->list;
    switch (formMenuInput(work->keys, m)) {
    case 3:
        formScreenSetMode(work->screen, m->cursor == 2 ? 16 : 0);
        formFieldHelpKind(work, m->cursor == 2 ? 0 : 1, m->cursor == 2 ? 3 : 0xFF);
        return 0;
    case 2:
        formCursorSet(work, m->cursor);
        // Only the way into state 5 through this menu sets the flag, and it is set before the
        // state is left.
        if (m->cursor == 0)
            work->formationMenuFlag = 1;
        return m->cursor == 0 ? 5 : m->cursor == 1 ? 26 : 25;
    case 1: return kFormBack;
    default: return 0;
    }
}

// Item 0 leads to state 29, while items 1 and 2 act on the sheet at once and keep the menu open.
std::int32_t formStateSubMenu(formTeamWork* work, std::int32_t phase)
{
    if (phase == kFormEnter) {
        formScreenSetMode(work->screen, 16);
        menuEnter(work, kFormSubMenuTexts);
        formSetGuideCode(work, 30);
        return 0;
    }
    if (phase == kFormLeave) {
        formMenuShowFrame(work->list, false);
        formSetGuideCode(work, 0);
        return 0;
    }
    switch (formMenuInput(work->keys, work->list)) {
    case 1: return kFormBack;
    case 2:
        // Saved for all items, so the menu opens on the last one used.
        formCursorSet(work, work->list->cursor);
        if (work->list->cursor == 0)
            return 29;
        // The automatic placement against the other side, and its reset.
        if (work->list->cursor == 1 && work->other != nullptr)
            formSheetAutoArrange(work, work->other);
        else if (work->list->cursor == 2)
            formSheetResetPlacement(work->team);
        else
            return 0;
        // Reached only after an arrangement or a reset. Item 1 without another side answers 0
        // above, with no refresh.
        formScreenRefresh(work);
        return 0;
    default: return 0;
    }
}
