// States 11 to 17: positions, strategies, takers, captain, three members.
#include "prg/formation/formPositionStates.h"

#include <algorithm>
#include <cstring>

#include "prg/datman/formation/datmanFormation.h"
#include "prg/formation/formFlow.h"
#include "prg/formation/formChange.h"
#include "prg/formation/formLargeField.h"
#include "prg/formation/formLargeFieldWindow.h"
#include "prg/formation/formSubMenu.h"
#include "prg/formation/formMember.h"
#include "prg/formation/formScreen.h"
#include "prg/formation/formScreenWindows.h"
#include "prg/formation/formState.h"
#include "prg/formation/formStrategy.h"
#include "prg/formation/formTeamSetting.h"
#include "prg/mn/mnStr.h"
#include "prg/system/task/sysActorGroup.h"

// Runs the edit screens of one side's team sheet as state handlers that are called with a phase.
// Enter sets up the windows and cursors, leave undoes them, and any other call handles the keys in
// w->keys, with w->step holding the progress inside a screen. A handler answers 0 to stay,
// kFormBack to go back, or the number of the state to open next. Edits go into w->team, while what
// must outlive one call, such as open windows and a half-made choice, sits in a per-side record in
// gData. The strategy list creates the strategy and team setting windows that the strategy slot
// screen then uses, so those windows stay open between the two.
const std::uint32_t kFormSupportMenuTexts[] = {0x3C0037, 0x3C0017, 0x3C0018, 0x3C0008, 0xFF};
const std::uint32_t kFormTakerMenuTexts[] = {0x3C001D, 0x14000A, 0x14000B, 0x14001E, 0x14000C,
                                             0x14000D, 0x14000E, 0x140020, 0x3C003D, 0xFF};

namespace {

// Position codes by role-choice index. The sub-menu carries the index, and formRoleChoiceCode
// turns it back into the code, so reordering this table changes what a chosen row means. Entry 0
// is the fallback for a bad index and is not offered by roleFill.
constexpr std::uint8_t kRoleChoice[17] = {0, 3, 4, 5, 8, 9, 12, 15, 16, 19, 22, 23, 26, 29, 30, 33, 38};

// What the screens of one side keep while they are open.
struct SideData {
    const formDataManage* owner = nullptr;
    std::uint32_t ownerSerial = 0;
    formStrategy* strategy = nullptr;
    formTeamSettingWindow* teamSetting = nullptr;
    formLargeField* editor = nullptr;
    bool ownEditor = false;  // made by the position screen (else the placement screen's)
    std::uint8_t chosen = 0;        // the strategy waiting for its formation slot
    std::uint8_t strategySlot = 0;  // the strategy slot state 14 edits
    std::uint8_t takerSlot = 0;
    std::uint8_t working[kFormSheetSize] = {};  // the position screen's working copy
};
// One record per side, so both sides can have screens open at once without sharing a window or a
// pending choice.
SideData gData[2];

// A new manager starts with clean screens (the old one's windows ended
// with it).
SideData& dataOf(const formTeamWork* w) { return formSideRecord(gData, w); }

bool inList(std::int32_t v, std::initializer_list<std::int32_t> list)
{
    return std::find(list.begin(), list.end(), v) != list.end();
}

// Takes a formation set record, not the whole sheet: the code is read relative to the record's
// start.
std::int32_t roleOfSlot(const std::uint8_t* set, std::int32_t s)
{
    return datmanPositionRole(set[kFormSetCodes + s]);
}

// Ends a window of the manager's while it is still one of its children.
void endChild(mnWindow* m)
{
    formDataManage* d = formDataManageCurrent();
    // The window is killed only while the manager's group still lists it, so a pointer kept here
    // after the manager let the window go is not used for a call.
    if (m != nullptr && d != nullptr && sysActorGroupContains(d, m))
        m->kill();
}

void addChild(mnWindow* m)
{
    if (formDataManage* d = formDataManageCurrent(); d != nullptr && m != nullptr)
        sysActorGroupAdd(d, m);
}

// An out-of-range byte reads as 0, which keeps the result usable as an index into kSupportTexts
// and as a menu cursor.
std::uint8_t supportOf(const std::uint8_t* sheet)
{
    return sheet[kFsSupport] <= 2 ? sheet[kFsSupport] : 0;
}

// Same order as the option rows of kFormSupportMenuTexts, so one support value picks both the text
// here and the row there. The two must change together.
constexpr std::uint32_t kSupportTexts[3] = {0x3C0017, 0x3C0018, 0x3C0008};

// The strategy list: four strategy slots and the first support option.
void strategyListTexts(formTeamWork* w)
{
    // Entry 0 comes before the rows, so cursor row k shows texts[k + 1]: rows 0 to 3 are strategy
    // slots, row 4 is the support option, and 0xFF ends the list. Strategy 6, for example, gives
    // text 0x3D0016, and an empty slot gives 0.
    std::uint32_t texts[7] = {0x3C002C};
    for (int k = 0; k < 4; ++k) {
        const std::uint8_t v = formStrategyOf(w->team, k);
        texts[1 + k] = v == kFormNone ? 0 : 0x3D0010 + v;
    }
    texts[5] = kSupportTexts[supportOf(w->team)];
    texts[6] = 0xFF;
    formMenuList* m = w->list;
    if (m == nullptr)
        return;
    m->port = w->port;
    // The cursor is saved and put back around the new texts, so a refresh, for instance after
    // cycling the support option, keeps the highlighted row.
    const std::uint8_t cursor = m->cursor;
    formMenuSetTexts(texts, m);
    formMenuSetCursor(m, cursor);
}

void showStrategies(formTeamWork* w)
{
    SideData& data = dataOf(w);
    std::uint8_t assigned[4];
    for (int k = 0; k < 4; ++k)
        assigned[k] = formStrategyOf(w->team, k);
    if (data.teamSetting != nullptr)
        data.teamSetting->setRows(0, assigned);
}

void supportCycleShown(formTeamWork* w)
{
    // The sheet changes first because both redraws below read it.
    formSupportCycle(w->team);
    strategyListTexts(w);
    showStrategies(w);
    formSound(w, 0);
}

}  // namespace

// ---- sheet rules ------------------------------------------------------------------

bool roleAccepts(const std::uint8_t* set, std::int32_t slot, std::int32_t cls)
{
    // Only the ten outfield slots can change role. Points are stored from slot 1 on, two bytes
    // each from offset 1, so slot 0 has no point to test.
    if (set == nullptr || slot < 1 || slot > 10)
        return false;
    // The side of the pitch is read across it (the point's second byte):
    // left-sided classes below the centre line 52, right-sided ones above.
    const std::uint8_t across = set[1 + 2 * (slot - 1) + 1];
    // A point exactly on 52 fails both this test and the next one. The left classes need 51 or
    // less and the right ones 53 or more.
    if (inList(cls, {4, 7, 10, 13}) && across >= 52)
        return false;
    if (inList(cls, {5, 8, 11, 14}) && across < 53)
        return false;
    // The slot's own class is accepted only after the side tests, so a marker moved across the
    // pitch cannot keep a left or right class that no longer fits.
    const std::int32_t present = roleOfSlot(set, slot);
    if (cls == present)
        return true;
    const auto anySlot = [&](std::int32_t c) {
        for (int s = 0; s < 11; ++s)
            if (roleOfSlot(set, s) == c)
                return true;
        return false;
    };
    // Leaves out the edited slot, whose present class is about to be replaced. A slot of class 7
    // may therefore become class 4, although 7 and 4 exclude each other between different slots.
    const auto anotherSlot = [&](std::int32_t c) {
        for (int s = 0; s < 11; ++s)
            if (s != slot && roleOfSlot(set, s) == c)
                return true;
        return false;
    };
    const auto countOf = [&](std::int32_t c) {
        int n = 0;
        for (int s = 0; s < 11; ++s)
            n += roleOfSlot(set, s) == c ? 1 : 0;
        return n;
    };
    switch (cls) {
    case 0:
    case 13:
    case 14: return !anotherSlot(cls);
    case 2:
    case 3:
        // Classes 2 and 3 share a single place: the slot that holds one may switch to the other.
        // Any other slot gets in only when neither is held and fewer than five slots are of class
        // 1.
        if (present == 2 || present == 3)
            return true;
        if (anySlot(2) || anySlot(3))
            return false;
        return countOf(1) < 5;
    // Classes 4 and 10 may stand together, but neither may stand beside a 7 in another slot.
    // Classes 5, 11 and 8 follow the same rule on the other side.
    case 4:
    case 10: return !anySlot(cls) && !anotherSlot(7);
    case 5:
    case 11: return !anySlot(cls) && !anotherSlot(8);
    case 7: return !anySlot(7) && !anotherSlot(4) && !anotherSlot(10);
    case 8: return !anySlot(8) && !anotherSlot(5) && !anotherSlot(11);
    // At most five slots per class. The edited slot is not in the count, since its class differs
    // from cls here: with four holders it becomes the fifth, with five it is refused.
    default: return countOf(cls) < 5;
    }
}

std::uint8_t formSlotGuideCode(std::int32_t code)
{
    static constexpr std::uint8_t kGuide[4] = {9, 9, 11, 13};
    // The bounds split the codes into 0, 1 to 9, 10 to 28, and 29 up. Code 19 falls into group 2
    // and gives guide 11; code 0 shares guide 9 with group 1.
    const int group = code <= 0 ? 0 : code <= 9 ? 1 : code <= 28 ? 2 : 3;
    return kGuide[group];
}

std::int32_t formRoleChoiceCode(std::int32_t index)
{
    // A negative index also falls back to the first entry.
    return kRoleChoice[index >= 0 && index < 17 ? index : 0];
}

std::uint8_t formStrategyOf(const std::uint8_t* sheet, std::int32_t k)
{
    if (k < 0 || k > 3)
        return kFormNone;
    const std::uint8_t v = sheet[kFsStrategies + k];
    return v < kFormStrategies ? v : kFormNone;
}

// Runs 0, 1, 2 and back to 0. A stored 7 reads as 0 first and so becomes 1.
void formSupportCycle(std::uint8_t* sheet) { sheet[kFsSupport] = std::uint8_t((supportOf(sheet) + 1) % 3); }

bool formStrategyStore(std::uint8_t* sheet, std::int32_t slot, std::int32_t strategy)
{
    // False here means a bad argument, the same answer as for a strategy that still needs its tie.
    // The caller has to check the strategy's range itself to tell them apart.
    if (slot < 0 || slot > 3 || strategy < 0 || strategy >= kFormStrategies)
        return false;
    bool otherHolds = false;
    for (int k = 0; k < 4; ++k)
        if (k != slot && sheet[kFsStrategies + k] == kFormTiedStrategy)
            otherHolds = true;
    // A slot that already holds strategy 6 and is given it again goes through the slot pick, even
    // when another slot holds it too. That is how an existing tie can be moved.
    const bool thisHolds = sheet[kFsStrategies + slot] == kFormTiedStrategy;
    // A second slot that takes strategy 6 shares the formation slot the
    // first one is tied to.
    if (strategy != kFormTiedStrategy || (!thisHolds && otherHolds)) {
        sheet[kFsStrategies + slot] = std::uint8_t(strategy);
        return true;
    }
    return false;
}

bool formStrategyTieAllowed(const std::uint8_t* sheet, std::int32_t s)
{
    if (s < 0 || s > 10)
        return false;
    // The code comes from the sheet's current formation, so a slot allowed in one formation may be
    // refused in another.
    const int code = formSlotCode(sheet, s);
    return code >= 1 && code <= 7;
}

void formStrategyTie(std::uint8_t* sheet, std::int32_t slot, std::int32_t strategy, std::int32_t formationSlot)
{
    if (slot < 0 || slot > 3 || strategy < 0 || strategy >= kFormStrategies || formationSlot < 0 ||
        formationSlot > 10)
        return;
    sheet[kFsStrategies + slot] = std::uint8_t(strategy);
    // The sheet has a single tie byte for its four strategy slots, so a new tie applies to every
    // slot that holds strategy 6.
    sheet[kFsStrategySlot] = std::uint8_t(formationSlot);
}

// ---- state 11: formation positions ----------------------------------------------

namespace {

// The screen's own controller while the marker is not being placed: every
// row of the eleven may be stepped to.
std::int32_t rowAlwaysMoves(void*, std::int32_t) { return 1; }

// The sub-menu's check of a role chosen for the slot being edited: 2
// refused, else the editor's zone against the role's group, else the role
// is written into the working copy (1).
std::int32_t roleCheck(void* context, std::int32_t, std::int32_t value)
{
    // The context is the work pointer handed to setCallbacks when the marker is placed, and value
    // is a role-choice index, not a position code.
    auto* w = static_cast<formTeamWork*>(context);
    SideData& data = dataOf(w);
    const std::int32_t slot = formScreenCursorSlot(w->screen);
    std::uint8_t* set = formSetRecord(data.working, formCurrentSet(data.working));
    const std::int32_t code = formRoleChoiceCode(value);
    if (!roleAccepts(set, slot, datmanPositionRole(code)))
        return 2;
    const int group = code <= 0 ? 0 : code <= 9 ? 1 : code <= 28 ? 2 : 3;
    // The rules among the slots have passed by now. This keeps a role from being stored for a
    // marker that stands in another group's zone.
    if (data.editor != nullptr && formZoneGroup(data.editor->point[0]) != group)
        return 2;
    // Only the working copy changes here. The team sheet gets the role when the menu is confirmed,
    // so cancelling needs no undo.
    set[kFormSetCodes + slot] = std::uint8_t(code);
    return 1;
}

// The roles offered beside the placed marker: those of the zone it stands
// in (every zone holds at most seven), the slot's own role first under the
// cursor, a role the other slots rule out shown but refused.
void roleFill(void* context, std::int32_t, formSubMenuEntries* r)
{
    auto* w = static_cast<formTeamWork*>(context);
    SideData& data = dataOf(w);
    if (data.editor == nullptr || r == nullptr)
        return;
    const std::int32_t slot = formScreenCursorSlot(w->screen);
    const std::uint8_t* set = formSetRecord(data.working, formCurrentSet(data.working));
    const std::int32_t zone = formZoneGroup(data.editor->point[0]);
    // An invalid slot gives -1, which matches no code, so no row is marked as current.
    const std::int32_t present = slot >= 0 && slot <= 10 ? set[kFormSetCodes + slot] : -1;
    r->valuesGiven = 1;
    r->enabledGiven = 1;
    r->current = -1;
    int n = 0;
    // Starts at 1 to leave out code 0, and stops at the menu's row count so that the entry arrays
    // cannot be overrun.
    for (int i = 1; i < 17 && n < kFormSubMenuRows; ++i) {
        const std::int32_t code = kRoleChoice[i];
        if (formRoleGroup(code) != zone)
            continue;
        const char* name = mnStrGet(formRoleNameId(datmanPositionRole(code)));
        r->texts[n] = name != nullptr && name[0] != '\0' ? name : "?";
        // The value is the table index because roleCheck looks it up in the same table.
        r->values[n] = i;
        r->enabled[n] = slot >= 1 && slot <= 10 && roleAccepts(set, slot, datmanPositionRole(code)) ? 1 : 0;
        if (code == present)
            r->current = i;
        ++n;
    }
}

void roleMenuClose(formSubMenu* sub)
{
    // The callbacks are cleared as well as the menu closed, because their context is this side's
    // work and the editor may belong to another screen that goes on using it.
    formSubMenu::close(sub);
    formSubMenu::setCallbacks(sub, nullptr, nullptr, nullptr);
}

void editorBegin(formTeamWork* w)
{
    SideData& data = dataOf(w);
    if (data.editor == nullptr)
        return;
    // Loads from the team sheet, not the working copy, so a marker moved but never confirmed
    // returns to its stored point.
    data.editor->load(w->team);
    data.editor->beginSlot(std::uint8_t(formScreenCursorSlot(w->screen)));
}

}  // namespace

formLargeField* formPositionEditorOf(const formTeamWork* w) { return w != nullptr ? dataOf(w).editor : nullptr; }

// Steps: 0 restarts the editor, 1 moves the marker, 3 chooses the role. Step 2 has no case of its
// own and falls to the default, so setting it closes the screen on the next call.
std::int32_t formStatePositions(formTeamWork* w, std::int32_t phase)
{
    SideData& data = dataOf(w);
    if (phase == kFormEnter) {
        formScreenSetMode(w->screen, 4);
        if (w->screen != nullptr) {
            w->screen->minRow = 1;
            w->screen->visibleRows = 11;
            w->screen->cursorShown = 1;
            // Slot 0 cannot be edited here, in line with roleAccepts, so a cursor left on it moves
            // to slot 1. This must happen before editorBegin, which starts the editor on the
            // cursor's slot.
            formScreenSetCursor(w->screen, std::max<std::int32_t>(formScreenCursorSlot(w->screen), 1));
        }
        // The placement screen's editor serves when it is open; else the
        // screen makes its own for as long as it is open.
        if (data.editor == nullptr && (data.editor = formLargeFieldOf(w)) == nullptr) {
            data.editor = formLargeFieldCreate(w->team[kFsSide] != 0 ? 1 : 0, w->side);
            data.ownEditor = data.editor != nullptr;
            if (data.editor != nullptr) {
                data.editor->side = w->side;
                addChild(data.editor->window);
            }
        }
        std::memcpy(data.working, w->team, kFormSheetSize);
        editorBegin(w);
        formSetGuideCode(w, 7);
        return 0;
    }
    if (phase == kFormLeave) {
        // The menu belongs to the editor, so it is closed and its callbacks are dropped before the
        // editor may be deleted below.
        if (data.editor != nullptr)
            roleMenuClose(data.editor->subMenu);
        if (data.editor != nullptr && data.ownEditor) {
            // The window is detached from the editor before it is ended, so the editor's deletion
            // no longer finds a pointer to it.
            formLargeFieldWindow* win = data.editor->window;
            data.editor->window = nullptr;
            endChild(win);
            delete data.editor;
        }
        // A borrowed editor is only forgotten, not deleted. Clearing the pointer also makes the
        // next entry look for an editor afresh.
        data.editor = nullptr;
        data.ownEditor = false;
        formFieldShow(w);
        formSetGuideCode(w, 0);
        return 0;
    }
    switch (w->step) {
    case 0:
        editorBegin(w);
        w->step = 1;
        return 0;
    case 1: {
        if (w->keys & 0xC00) {
            const std::int32_t r = listRowStep(w->screen, w->keys, formRowAsk{rowAlwaysMoves, nullptr});
            // After these answers the editor is reloaded for the slot now under the cursor.
            if (r == 8 || r == 3)
                editorBegin(w);
            return 0;
        }
        const std::int32_t r = data.editor != nullptr ? data.editor->input(w->keys) : 0;
        // Without an editor there is no input to answer 1, so key 0x200 is tested directly and the
        // screen can still be left.
        if (r == 1 || (data.editor == nullptr && (w->keys & 0x200) != 0)) {
            formScreenMarkSlot(w->screen, 0xFF);
            w->step = 2;
        } else if (r == 2) {
            // A fresh copy drops any role or point left from an earlier attempt. The marker's
            // point goes in afterwards, because roleAccepts judges the side of the pitch from the
            // point in this copy.
            std::memcpy(data.working, w->team, kFormSheetSize);
            data.editor->storePoint(data.working);
            formSetGuideCode(w, formSlotGuideCode(formSlotCode(w->team, formScreenCursorSlot(w->screen))));
            // The role for the new point is chosen beside the marker.
            if (formSubMenu* sub = data.editor->subMenu) {
                formSubMenu::setCallbacks(sub, roleFill, roleCheck, w);
                formSubMenu::openAt(sub, 0);
            }
            w->step = 3;
        }
        return 0;
    }
    case 3: {
        formSubMenu* sub = data.editor != nullptr ? data.editor->subMenu : nullptr;
        const std::int32_t r = sub != nullptr ? sub->input(w->keys) : 0;
        // Cancel returns to moving the marker. The editor is not reloaded, so the marker stays
        // where it was placed, and the sheet is untouched.
        if (r == 1) {
            formSetGuideCode(w, 7);
            roleMenuClose(sub);
            w->step = 1;
        } else if (r == 2 || r == 9) {
            // The edited point and role go into the sheet, the line-up follows.
            std::memcpy(formSetRecord(w->team, formCurrentSet(w->team)) + 1,
                        formSetRecord(data.working, formCurrentSet(data.working)) + 1, 31);
            // The 31 bytes copied above are the ten two-byte points and the eleven codes; the rest
            // of the set record stays as the sheet had it. The line-up is computed after the copy
            // because it has to fit the new codes.
            formSheetAutoLineup(w);
            formScreenRefreshFull(w);
            formScreenSetMinRow(w->screen, 1);
            roleMenuClose(sub);
            w->step = 2;
        }
        return 0;
    }
    default: return kFormBack;
    }
}

// ---- state 12: first support option ------------------------------------------------

std::int32_t formStateSupportFirst(formTeamWork* w, std::int32_t phase)
{
    formMenuList* m = w->list;
    if (phase == kFormEnter) {
        if (m != nullptr) {
            m->port = w->port;
            formMenuSetTexts(kFormSupportMenuTexts, m);
            // The cursor row equals the support value, which is why the cursor can be stored
            // directly on confirm.
            formMenuSetCursor(m, supportOf(w->team));
            formMenuShowFrame(m, true);
        }
        return 0;
    }
    if (phase == kFormLeave) {
        formScreenShowPage(w->screen, true);
        formMessageClose(w);
        // Reloads the field from the sheet, so a preview of an option that was not confirmed
        // disappears.
        formFieldLoad(w);
        return 0;
    }
    switch (formMenuInput(w->keys, m)) {
    case 3: {
        // The field shows the highlighted option; the sheet keeps its own.
        const std::uint8_t kept = w->team[kFsSupport];
        w->team[kFsSupport] = m->cursor;
        formFieldLoad(w);
        w->team[kFsSupport] = kept;
        return 0;
    }
    case 2:
        if (m->cursor <= 2)
            w->team[kFsSupport] = m->cursor;
        return kFormBack;
    case 1: return kFormBack;
    default: return 0;
    }
}

// ---- states 13 and 14: strategies ----------------------------------------------------

std::int32_t formStateStrategyList(formTeamWork* w, std::int32_t phase)
{
    SideData& data = dataOf(w);
    if (phase == kFormEnter) {
        formScreenSetMode(w->screen, 18);
        // The remembered row is set before the texts, because strategyListTexts keeps whatever
        // cursor it finds.
        if (w->list != nullptr)
            w->list->cursor = formCursorGet(w);
        strategyListTexts(w);
        formMenuShowFrame(w->list, true);
        // Both windows are created only when absent. They survive the trip to another state and
        // back, since the leave phase does not end them; only cancelling the list does.
        if (data.strategy == nullptr && (data.strategy = formStrategy::create(w->side)) != nullptr)
            addChild(data.strategy->window());
        if (data.teamSetting == nullptr &&
            (data.teamSetting = formTeamSettingWindowCreate(w->side, w->side)) != nullptr)
            addChild(data.teamSetting);
        showStrategies(w);
        if (data.strategy != nullptr) {
            std::uint8_t assigned[4];
            for (int k = 0; k < 4; ++k)
                assigned[k] = formStrategyOf(w->team, k);
            // A remembered row of 4, the support option, has no strategy slot, so slot 0 is shown
            // instead.
            const std::uint8_t item = formCursorGet(w) < 4 ? formCursorGet(w) : 0;
            data.strategy->setup(assigned, assigned[item], assigned[item] == kFormNone ? 0 : assigned[item]);
            data.strategy->show(true);
        }
        formSetGuideCode(w, 23);
        return 0;
    }
    if (phase == kFormLeave) {
        formMenuShowFrame(w->list, false);
        formSetGuideCode(w, 0);
        return 0;
    }
    formMenuList* m = w->list;
    switch (formMenuInput(w->keys, m)) {
    case 3:
        // On an empty slot or the support row the strategy cursor stays where it was.
        if (data.strategy != nullptr && m->cursor < 4 && formStrategyOf(w->team, m->cursor) != kFormNone)
            data.strategy->setCursor(formStrategyOf(w->team, m->cursor));
        return 0;
    case 2:
        // The row is remembered before the state changes: the slot screen takes its strategy slot
        // from the parent's cursor, and this list reopens on the same row.
        formCursorSet(w, m->cursor);
        return m->cursor < 4 ? 14 : m->cursor == 4 ? 12 : 0;
    case 6: supportCycleShown(w); return 0;
    case 1:
        // The window is reached through the strategy object, so it has to be hidden and ended
        // before that object is destroyed. The pointer is then cleared so that the next entry
        // creates a new one.
        if (data.strategy != nullptr) {
            data.strategy->show(false);
            endChild(data.strategy->window());
            formStrategy::destroy(data.strategy);
            data.strategy = nullptr;
        }
        if (data.teamSetting != nullptr) {
            endChild(data.teamSetting);
            data.teamSetting = nullptr;
        }
        return kFormBack;
    default: return 0;
    }
}

std::int32_t formStrategyChoose(formTeamWork* w, std::int32_t strategy)
{
    SideData& data = dataOf(w);
    const std::int32_t slot = data.strategySlot;
    if (formStrategyStore(w->team, slot, strategy)) {
        showStrategies(w);
        return kFormBack;
    }
    // The store has refused, either for a bad value or because strategy 6 needs a tie. Bad values
    // stop here; only the tie goes on to the pick.
    if (strategy < 0 || strategy >= kFormStrategies)
        return 0;
    // Strategy 6 is tied to a formation slot: only slots of position
    // codes 1 to 7 may be picked.
    data.chosen = std::uint8_t(strategy);
    formScreenRefresh(w);
    formScreenSetMode(w->screen, 19);
    if (formEditScreen* s = w->screen) {
        // Covers the whole squad, not just the starters, so that no row keeps a mark from an
        // earlier pick.
        for (int row = 0; row < kFormMembers; ++row)
            s->pickable[row] = row < 11 && formStrategyTieAllowed(w->team, row) ? 1 : 0;
        s->minRow = 0;
        s->visibleRows = 11;
        s->top = 0;
        s->cursorShown = 1;
        formScreenSetCursor(s, 0);
    }
    if (data.strategy != nullptr)
        data.strategy->show(false);
    // From the next call on, formStateStrategySlot sends the keys to this row pick instead of the
    // strategy choice.
    w->step = 1;
    return 0;
}

std::int32_t formStateStrategySlot(formTeamWork* w, std::int32_t phase)
{
    SideData& data = dataOf(w);
    if (phase == kFormEnter) {
        // Limited to 3 because the value indexes the sheet's four strategy slots.
        data.strategySlot = std::uint8_t(std::min<int>(formCursorParent(w), 3));
        formScreenSetMode(w->screen, 18);
        const std::uint8_t present = formStrategyOf(w->team, data.strategySlot);
        if (data.strategy != nullptr) {
            data.strategy->setCursor(present == kFormNone ? 0 : present);
            data.strategy->show(true);
        }
        formSetGuideCode(w, 24);
        return 0;
    }
    if (phase == kFormLeave) {
        // Handles leaving with the pick still open. A confirmed tie has already set mode 17, which
        // is kept.
        if (w->screen != nullptr && w->screen->mode == 19)
            formScreenSetMode(w->screen, 18);
        formSetGuideCode(w, 0);
        return 0;
    }
    if (w->step == 1) {
        switch (formScreenInput(w->screen, w->keys, 1)) {
        case 2: {
            const std::int32_t s = formScreenCursorSlot(w->screen);
            // Tested again on confirm. A refused slot only sounds, and the pick stays open with
            // nothing stored.
            if (!formStrategyTieAllowed(w->team, s)) {
                formSound(w, 4);
                return 0;
            }
            formSound(w, 0);
            formStrategyTie(w->team, data.strategySlot, data.chosen, s);
            formScreenSetMode(w->screen, 17);
            showStrategies(w);
            return kFormBack;
        }
        // Cancelling the pick returns to the strategy choice, not to the list, and the sheet keeps
        // its earlier strategy and tie.
        case 1:
            formScreenSetMode(w->screen, 18);
            if (data.strategy != nullptr)
                data.strategy->show(true);
            w->step = 0;
            return 0;
        default: return 0;
        }
    }
    // Without a strategy object the answer is 0, so case 2 below can rely on the object being
    // there.
    const std::int32_t r = data.strategy != nullptr ? data.strategy->input(w->keys) : 0;
    switch (r) {
    case 2: return formStrategyChoose(w, data.strategy->cursor);
    case 6: supportCycleShown(w); return 0;
    case 1: return kFormBack;
    default:
        // Without the strategy choice the screen can still be left.
        if (data.strategy == nullptr && (w->keys & 0x200) != 0) {
            formSound(w, 3);
            return kFormBack;
        }
        return 0;
    }
}

// ---- state 15: set-piece takers ---------------------------------------------------------

std::int32_t formStateTakers(formTeamWork* w, std::int32_t phase)
{
    SideData& data = dataOf(w);
    formMenuList* m = w->list;
    if (phase == kFormEnter) {
        if (m != nullptr) {
            m->port = w->port;
            formMenuSetTexts(kFormTakerMenuTexts, m);
            formMenuSetCursor(m, formCursorGet(w));
            formMenuShowFrame(m, true);
        }
        formScreenSetMode(w->screen, 11);
        takerPickBegin(w->screen);
        // The remembered row can be 6 or 7, which are commands and not takers, so it is brought
        // into the taker range first.
        pickSlotSet(w->screen, clampTakerSlot(formCursorGet(w)));
        formSetGuideCode(w, 31);
        return 0;
    }
    if (phase == kFormLeave) {
        if (w->screen != nullptr)
            w->screen->pick.kind = 0;
        pickDisplayReset(w->screen);
        formMenuShowFrame(m, false);
        formSetGuideCode(w, 0);
        return 0;
    }
    if (w->step == 1) {
        switch (pickWithSounds(w->screen, w->keys)) {
        case 2: {
            // An empty row assigns nobody, but the pick ends all the same: the code falls through
            // to the cancel path, which returns to the list.
            const std::uint8_t member = pickCursorMember(w->screen);
            if (member != kFormNone)
                formSheetSetTaker(w->team, member, data.takerSlot);
            formOrderCompact(w->team, 11);
            formScreenRefresh(w);
            [[fallthrough]];
        }
        case 1:
            if (w->screen != nullptr) {
                // The row is saved before the pick is switched off, so the pick's last position is
                // kept.
                w->screen->pick.savedRow = w->screen->pick.cursor;
                w->screen->pick.kind = 0;
            }
            formScreenSetMode(w->screen, 11);
            pickDisplayReset(w->screen);
            w->step = 0;
            return 0;
        default: return 0;
        }
    }
    switch (formMenuInput(w->keys, m)) {
    case 3:
        if (m->cursor < 6)
            pickSlotSet(w->screen, m->cursor);
        return 0;
    case 2:
        // Remembered for every row, so coming back from another state finds the same one
        // highlighted.
        formCursorSet(w, m->cursor);
        if (m->cursor < 6) {
            data.takerSlot = m->cursor;
            pickSlotSet(w->screen, m->cursor);
            formScreenSetMode(w->screen, 16);
            takerPickStart(w->screen);
            w->step = 1;
            return 0;
        }
        // Row 6 recomputes the takers at once and stays in the list. Row 7 below opens the three
        // members screen.
        if (m->cursor == 6) {
            formTakersRecomputeSide(w, true);
            formOrderCompact(w->team, 11);
            formScreenRefresh(w);
            pickDisplayReset(w->screen);
            return 0;
        }
        return m->cursor == 7 ? 17 : 0;
    case 1: return kFormBack;
    default: return 0;
    }
}

// ---- state 16: captain ----------------------------------------------------------------------

std::int32_t formStateCaptain(formTeamWork* w, std::int32_t phase)
{
    // The pick is the whole screen, so there are no steps: confirming or cancelling both go back.
    if (phase == kFormEnter) {
        formScreenSetMode(w->screen, 12);
        captainPickBegin(w->screen);
        return 0;
    }
    if (phase == kFormLeave) {
        if (w->screen != nullptr)
            w->screen->pick.kind = 0;
        pickDisplayReset(w->screen);
        return 0;
    }
    switch (pickWithSounds(w->screen, w->keys)) {
    case 2: {
        const std::uint8_t member = pickCursorMember(w->screen);
        // An empty row keeps the present captain, although the screen still closes.
        if (member != kFormNone)
            w->team[kFsCaptain] = member;
        formScreenRefresh(w);
        return kFormBack;
    }
    case 1: return kFormBack;
    default: return 0;
    }
}

// ---- state 17: three members --------------------------------------------------------------

std::int32_t formStateThreeMembers(formTeamWork* w, std::int32_t phase)
{
    if (phase == kFormEnter) {
        formScreenSetMode(w->screen, 13);
        if (formEditScreen* s = w->screen) {
            for (int k = 0; k < 3; ++k) {
                const std::uint8_t p = w->team[kFsThreeMembers + k];
                // Only starters, 0 to 10, can be marked; any other stored value reads as none.
                s->pick.picks[k] = p < 11 ? p : kFormNone;
            }
            // None is 0xFF and so sorts last: 9, none, 2 becomes 2, 9, none. The marks are built
            // from the sorted picks.
            std::sort(std::begin(s->pick.picks), std::end(s->pick.picks));
            tripleMarksFromPicks(s);
        }
        tripleMarkBegin(w->screen);
        return 0;
    }
    if (phase == kFormLeave) {
        if (w->screen != nullptr)
            w->screen->pick.kind = 0;
        pickDisplayReset(w->screen);
        return 0;
    }
    // Cancel ends the marking: the marks are the three members.
    if (pickWithSoundsTriple(w->screen, w->keys) == 1) {
        // There is no way to leave by key and drop the marks: the key that ends the marking is
        // also the one that stores them in the sheet.
        tripleMarksStore(w->screen, w->team);
        formScreenRefresh(w);
        return kFormBack;
    }
    return 0;
}
