// The slot setting and man-marking screens (states 26 to 31).
#include "prg/formation/formSlotStates.h"

#include <cstring>
#include <map>

#include "prg/formation/formDirectionEdit.h"
#include "prg/formation/formEditFormLink.h"
#include "prg/formation/formFlow.h"
#include "prg/formation/formManMark.h"
#include "prg/formation/formMember.h"
#include "prg/formation/formMemberList.h"
#include "prg/formation/formPlayerParam.h"
#include "prg/formation/formPlayerStatusBox.h"
#include "prg/formation/formScreen.h"
#include "prg/formation/formScreenPick.h"
#include "prg/formation/formScreenWindows.h"
#include "prg/formation/formSmallField.h"
#include "prg/formation/formState.h"
#include "prg/formation/formSubMenu.h"
#include "prg/formation/formTeamName.h"
#include "prg/mn/mnStr.h"
#include "prg/system/task/sysActorGroup.h"

namespace {

constexpr std::uint32_t kMarkCaption = 0x3E001C;
constexpr std::uint32_t kMarkHeader = 0x13003E;
constexpr std::uint32_t kAwarenessCaption = 0x3C0020;
// Index 0 belongs to mark type 2 and index 1 to type 3; formMarkPopupFill pairs them with those
// values in this order.
constexpr std::uint32_t kMarkKindTexts[2] = {0x3D0002, 0x3D000F};
constexpr std::uint32_t kMarkPopupCaption = 0x3D000E;

// The stored pointer can outlast the window, so it counts only while the data manager still holds
// it. Callers ask again each time and skip their work on null.
formSmallFieldWindow* smallField(formTeamWork* w)
{
    formDataManage* d = formDataManageCurrent();
    if (w->fieldView == nullptr || d == nullptr || !sysActorGroupContains(d, w->fieldView))
        return nullptr;
    return static_cast<formSmallFieldWindow*>(w->fieldView);
}

void showSmallField(formTeamWork* w, bool on)
{
    if (formSmallFieldWindow* f = smallField(w))
        f->showField(on ? 1 : 0);
}

formMemberListWindow* memberList(formTeamWork* w) { return w->screen != nullptr ? w->screen->list : nullptr; }

// The display modes of these screens, as far as the screen's own mode
// switch leaves them to the caller: where the cursor may stand and how
// many rows it steps over.
void screenMode(formTeamWork* w, std::int32_t mode)
{
    formEditScreen* s = w->screen;
    if (s == nullptr)
        return;
    // The screen's own switch runs first so that the fields set below have the last word. The
    // cursor and the list are brought up to date only after both.
    formScreenSetMode(s, mode);
    switch (mode) {
    case 6:
        s->top = 0;
        s->visibleRows = 11;
        s->cursorShown = 1;
        s->captionFlag = 1;
        // Row 0 is the goalkeeper's slot. Modes 6 and 14 keep the cursor off it, while mode 7 lets
        // the cursor reach it, since directions and awareness are edited for the goalkeeper too.
        formScreenSetMinRow(s, 1);
        break;
    case 7:
        s->minRow = 0;
        s->visibleRows = 11;
        s->cursorShown = 1;
        break;
    case 14:
        s->listKind = 2;
        s->top = 0;
        s->visibleRows = 11;
        s->cursorShown = 1;
        formScreenSetMinRow(s, 1);
        break;
    case 15:
        s->visibleRows = 11;
        break;
    default:
        break;
    }
    formScreenSetCursor(s, s->cursorRow);
    formScreenSyncList(s);
}

std::int32_t cursorSlot(const formTeamWork* w) { return formScreenCursorSlot(w->screen); }

// The side's parameter window: made on first use as a child of the data
// manager.
std::map<const formTeamWork*, formParam*>& paramWindows()
{
    static std::map<const formTeamWork*, formParam*> windows;
    return windows;
}

// With make false this only looks the window up, so display helpers never bring one into being. An
// entry whose window the manager no longer holds is dropped before a new one is considered, so an
// ended window is not handed out.
formParam* paramWindow(formTeamWork* w, bool make)
{
    formDataManage* d = formDataManageCurrent();
    auto& all = paramWindows();
    auto it = all.find(w);
    if (it != all.end()) {
        if (d != nullptr && sysActorGroupContains(d, it->second))
            return it->second;
        all.erase(it);
    }
    if (!make || d == nullptr)
        return nullptr;
    formParam* p = formParamCreate(w->side, 0);
    if (p == nullptr)
        return nullptr;
    sysActorGroupAdd(d, p);
    all[w] = p;
    return p;
}

const std::uint8_t* memberEntry(const formTeamWork* w, std::uint8_t m)
{
    // Entries lie back to back, kFormMemberEntrySize bytes each. A missing table or a member
    // number of kFormMembers or more gives null instead of an address past the table.
    return w->memberTable != nullptr && m < kFormMembers ? w->memberTable + kFormMemberEntrySize * m : nullptr;
}

// The own player of the cursor slot in the parameter window's first column.
void showOwnPlayer(formTeamWork* w)
{
    if (formParam* p = paramWindow(w, false))
        p->setPlayer(0, memberEntry(w, formOrderMember(w->team, cursorSlot(w))), nullptr);
}

void clearSecondColumn(formTeamWork* w)
{
    // The twoPlayer test makes this a call on change only; enableSecondColumn tests the opposite
    // state, so the pair can be called repeatedly as the cursor moves.
    if (formParam* p = paramWindow(w, false); p != nullptr && p->twoPlayer != 0)
        p->clearSecond();
}

void enableSecondColumn(formTeamWork* w)
{
    if (formParam* p = paramWindow(w, false); p != nullptr && p->twoPlayer == 0)
        p->enableSecond();
}

// The member list's extra display (its extra node) beside a marked slot.
void showListExtra(formTeamWork* w, bool visible)
{
    if (formMemberListWindow* l = memberList(w); l != nullptr && l->extraNode != nullptr)
        l->extraNode->visible = visible ? 1 : 0;
}

// A marking shown for the cursor slot: its target in the second column
// and the list's extra display, or the slot's own player when it marks
// nobody.
void showCursorMarking(formTeamWork* w)
{
    const std::int32_t slot = cursorSlot(w);
    const std::uint8_t* type = formSlotByte(w, kFormSetMarkType, slot);
    const std::uint8_t* target = formSlotByte(w, kFormSetMarkTarget, slot);
    // Types 0 and 1 both mean no marking; only 2 and 3 carry a target. The second column is
    // switched on before formMarkShowTarget fills it.
    if (type != nullptr && *type >= 2) {
        enableSecondColumn(w);
        formMarkShowTarget(w, *target);
        showListExtra(w, true);
    } else {
        clearSecondColumn(w);
        showListExtra(w, false);
        showOwnPlayer(w);
    }
}

formDirectionEdit* directionEditor(formTeamWork* w)
{
    // Made on first use and then kept in the side's work until formSlotObjectsRelease deletes it.
    // The two side values are written on every call, so a reused editor follows the sheet's
    // present end of the pitch.
    if (w->directionEdit == nullptr)
        w->directionEdit = formDirectionEditCreate(0);
    if (w->directionEdit != nullptr) {
        // The team that plays from the other end sees the grid turned.
        w->directionEdit->side = w->team[kFsSide] != 0 ? 1 : 0;
        w->directionEdit->soundSide = w->side;
    }
    return w->directionEdit;
}

int bitCount(std::uint8_t v)
{
    int n = 0;
    // Each pass clears the lowest set bit, so the loop runs once per bit: 0x14 becomes 0x10, then
    // 0, and the count is 2.
    for (; v != 0; v &= std::uint8_t(v - 1))
        ++n;
    return n;
}

formSubMenu* popupOf(formTeamWork* w)
{
    formEditScreen* s = w->screen;
    if (s == nullptr)
        return nullptr;
    if (s->popup == nullptr)
        s->popup = formSubMenuCreate();
    if (s->popup != nullptr)
        s->popup->side = w->side;
    return s->popup;
}

// The sub menu hands back the context pointer given to setCallbacks. It must therefore be the
// formTeamWork itself, as formStateMarkTarget passes it.
void popupFill(void* context, std::int32_t row, formSubMenuEntries* record)
{
    formMarkPopupFill(static_cast<formTeamWork*>(context), row, record);
}

std::int32_t popupChosen(void* context, std::int32_t row, std::int32_t value)
{
    return formMarkPopupChosen(static_cast<formTeamWork*>(context), row, value);
}

// Ends the man-marking controller. Its window is the data manager's child:
// one the manager no longer holds has been ended with it.
void endManMark(formTeamWork* w)
{
    // The work gives up its pointer before anything is deleted, so a second call finds null and
    // does nothing.
    formManMark* m = w->manMark;
    w->manMark = nullptr;
    if (m == nullptr)
        return;
    if (formDataManage* d = formDataManageCurrent(); d != nullptr && !sysActorGroupContains(d, m->window))
        m->window = nullptr;
    delete m;
}

}  // namespace

std::uint8_t* formSlotByte(formTeamWork* w, int offset, int slot)
{
    // Slots run from 0 to 10, and the byte must also lie inside the set record. The result points
    // straight into the current set of the side's sheet, so writing through it edits the team. Ask
    // for it again after a change of set or slot.
    if (w == nullptr || slot < 0 || slot > 10 || offset < 0 || offset + slot >= kFormSetSize)
        return nullptr;
    return formSetRecord(w->team, formCurrentSet(w->team)) + offset + slot;
}

std::int32_t formSlotRowStep(formTeamWork* w, std::uint32_t keys)
{
    // The screen's own row stepping, every row taken: these screens show
    // the eleven slots on one page, so the rows wrap.
    const auto always = [](void*, std::int32_t) -> std::int32_t { return 1; };
    const std::int32_t r = listRowStep(w != nullptr ? w->screen : nullptr, keys, formRowAsk{always, nullptr});
    // Both step results are folded into 8, so callers have a single value to test for a moved
    // cursor; everything else becomes 0.
    return r == 8 || r == 3 ? 8 : 0;
}

// ---- edit form (26) --------------------------------------------------------------------------

std::int32_t formEditNextState(std::int32_t view)
{
    // The view open in the edit form decides where confirming leads: view 1 to the direction grid,
    // view 2 to the awareness level. A view outside 0 to 2 goes back.
    switch (view) {
    case 0: return 11;
    case 1: return 27;
    case 2: return 28;
    default: return kFormBack;
    }
}

// Applies the row limits of a view and moves the cursor to fit them. Coming to view 0 with the
// cursor on slot 0 puts it on slot 1, while views 1 and 2 leave it there. The form's selection,
// the screen's cursor and the list are all given the same slot, so they cannot drift apart.
void formEditShowView(formTeamWork* w, std::int32_t view)
{
    formEditScreen* s = w->screen;
    std::int32_t c = cursorSlot(w);
    const bool keeper = view == 1 || view == 2;
    if (!keeper) {
        // The goalkeeper's place is not edited here.
        if (c == 0)
            c = 1;
        formScreenSetMinRow(s, 1);
    } else {
        formScreenSetMinRow(s, 0);
    }
    formEditFormSelect(w, c, keeper);
    formScreenSetCursor(s, c);
    formScreenSyncList(s);
}

namespace {

// The team name's plate, which the edit form's large field covers.
void showNamePlate(formTeamWork* w, bool visible)
{
    // The cast yields null for a side without a name window, so such a side is simply skipped.
    if (auto* n = dynamic_cast<formTeamNameWindow*>(w->nameWindow); n != nullptr && n->plate != nullptr)
        n->plate->visible = visible ? 1 : 0;
}

}  // namespace

std::int32_t formStateEditForm(formTeamWork* w, std::int32_t phase)
{
    if (phase == kFormEnter) {
        screenMode(w, 6);
        showNamePlate(w, false);
        if (w->list != nullptr)
            formMenuSetCursor(w->list, formCursorGet(w));
        formEditFormOpen(w);
        formEditFormRefresh(w);
        formEditFormShowFrames(w, true);
        // Keeps the result part of the sheet as it was on entry. The leave phase copies it back
        // whichever way the state ends, including the step on to state 27 or 28, so changes made
        // to that part while the form is open do not last. Each new entry takes a fresh copy.
        std::memcpy(w->tacticsBackup, w->team + kFsResultPart, kFsResultPartSize);
        formEditShowView(w, formEditFormViewMode(w));
        showSmallField(w, false);
        return 0;
    }
    if (phase == kFormLeave) {
        formEditFormShowFrames(w, false);
        std::memcpy(w->team + kFsResultPart, w->tacticsBackup, kFsResultPartSize);
        showSmallField(w, true);
        showListExtra(w, false);
        showNamePlate(w, true);
        formScreenEndSelect(w->screen);
        return 0;
    }
    formEditFormFollowCursor(w, cursorSlot(w));
    if (formMemberListWindow* l = memberList(w))
        l->blinkMarkers();
    // This test has to come before formEditFormInput, since without a form no result could lead
    // out of the state.
    if (!formEditFormExists(w)) {
        // Without the field there is nothing to edit: cancel still leaves.
        if ((w->keys & 0x200) != 0) {
            formSound(w, 3);
            return kFormBack;
        }
        return 0;
    }
    // Only result 1 closes the form. Result 2 leaves it open because states 27 and 28 go on using
    // it. Result 3 means the selection moved inside the field, so the screen's cursor follows it;
    // result 4 means another view, whose row limits must be applied again.
    switch (formEditFormInput(w, w->keys)) {
    case 1:
        formSound(w, 3);
        formEditFormClose(w);
        return kFormBack;
    case 2: formSound(w, 0); return formEditNextState(formEditFormViewMode(w));
    case 3:
        formScreenSetCursor(w->screen, formEditFormSelected(w));
        formScreenSyncList(w->screen);
        return 0;
    case 4: formEditShowView(w, formEditFormViewMode(w)); return 0;
    default: return 0;
    }
}

// ---- direction bits (27) ----------------------------------------------------------------------

void formDirectionShow(formTeamWork* w, std::int32_t count)
{
    formDirectionEdit* e = w->directionEdit;
    const std::uint8_t* bits = formSlotByte(w, kFormSetDirections, cursorSlot(w));
    if (e == nullptr || bits == nullptr)
        return;
    for (std::int32_t d = 0; d < 8; ++d) {
        // With no direction or one set, all eight are usable. From two on, only those already set
        // remain so: bits 0x05 leave directions 0 and 2 usable and the other six not.
        const bool usable = count < 2 || ((*bits >> d) & 1) != 0;
        if ((e->locked[d] != 0) != usable) {
            e->setUsable(d, usable);
            // A direction held in one of the editor's two slots keeps its cell as it is drawn;
            // only unselected cells are repainted here.
            const bool selected = e->slots[0] == d || e->slots[1] == d;
            if (e->grid != nullptr && !selected)
                e->grid->setCell(d, usable);
        }
    }
}

// Rebuilds the grid for the cursor's slot from the sheet. The editor is started first, then each
// stored bit is entered as a toggle, and only then are the remaining directions limited by the
// count. It must be called again after every change of slot.
void formDirectionRefresh(formTeamWork* w)
{
    formDirectionEdit* e = directionEditor(w);
    const std::int32_t slot = cursorSlot(w);
    const std::uint8_t* bits = formSlotByte(w, kFormSetDirections, slot);
    if (e == nullptr || bits == nullptr)
        return;
    formEditFormSelect(w, slot, true);
    // The 51 by 51 size (17 times 3) is the starting value handed to formEditFormMarkerRect, so
    // the rectangle is never uninitialised when start reads it.
    float rect[4] = {0.0f, 0.0f, 17.0f * 3.0f, 17.0f * 3.0f};
    formEditFormMarkerRect(w, slot, rect);
    e->start(rect, w->team[kFsSide] != 0 ? 1 : 0);
    for (std::int32_t d = 0; d < 8; ++d)
        if (((*bits >> d) & 1) != 0)
            e->toggle(d, true);
    formDirectionShow(w, bitCount(*bits));
    // The goalkeeper's slot gets its restriction last, after the toggles and the usable states;
    // the confirm step in formStateDirections keeps the same order.
    if (slot == 0)
        e->setRestricted(1);
}

namespace {

// Leaving the direction grid: the screen and the small field show the
// sheet as edited.
std::int32_t closeDirections(formTeamWork* w)
{
    formScreenCopySheet(w);
    formFieldLoad(w);
    if (w->directionEdit != nullptr)
        w->directionEdit->reset();
    return kFormBack;
}

// Puts the grid cursor back on the centre after a choice. From there both confirm and cancel close
// the grid, so the next press of either leaves. The editor must exist; the caller has already
// checked it.
void recentre(formTeamWork* w)
{
    formDirectionEdit* e = w->directionEdit;
    e->cursor = kFormDirectionCentre;
    if (e->grid != nullptr)
        e->grid->setCursor(kFormDirectionCentre);
    formEditFormRefresh(w);
}

}  // namespace

std::int32_t formStateDirections(formTeamWork* w, std::int32_t phase)
{
    if (phase == kFormEnter) {
        screenMode(w, 7);
        formDirectionRefresh(w);
        showSmallField(w, false);
        // View 1 is the one formEditNextState links to this state, so the edit form comes back in
        // the same view.
        formEditFormSetViewMode(w, 1);
        formSetGuideCode(w, 27);
        return 0;
    }
    if (phase == kFormLeave) {
        formScreenEndSelect(w->screen);
        if (formMemberListWindow* l = memberList(w))
            l->setCaption(-1);
        formSetGuideCode(w, 0);
        showSmallField(w, true);
        return 0;
    }
    if (formMemberListWindow* l = memberList(w))
        l->blinkMarkers();
    // A row step uses up the whole update: the grid is rebuilt for the new slot and the keys are
    // not passed on to the direction editor as well.
    if (formSlotRowStep(w, w->keys) == 8) {
        formEditFormRefresh(w);
        formDirectionRefresh(w);
        return 0;
    }
    formDirectionEdit* e = directionEditor(w);
    if (e == nullptr)
        return (w->keys & 0x200) != 0 ? kFormBack : 0;
    // The cell is read before handleInput, so the result is judged by the cell the cursor stood on
    // when the key came in.
    const std::int32_t d = e->cursor;
    switch (e->handleInput(w->keys)) {
    // Cancelling away from the centre only returns the cursor there; cancelling on the centre
    // closes the grid.
    case 1:
        if (d == kFormDirectionCentre)
            return closeDirections(w);
        recentre(w);
        return 0;
    case 2: {
        if (d == kFormDirectionCentre)
            return closeDirections(w);
        const std::int32_t slot = cursorSlot(w);
        // Confirming flips one bit in the sheet: with 0x05, direction 2 gives 0x01 and direction 1
        // gives 0x07. The grid is then told the new state of the bit, not asked to work it out,
        // and the usable directions are recounted from the changed byte.
        std::uint8_t* bits = formSlotByte(w, kFormSetDirections, slot);
        if (bits == nullptr || d < 0 || d > 7)
            return 0;
        *bits = std::uint8_t(*bits ^ (1u << d));
        formScreenRefresh(w);
        e->toggle(d, ((*bits >> d) & 1) != 0);
        formDirectionShow(w, bitCount(*bits));
        if (slot == 0)
            e->setRestricted(1);
        recentre(w);
        return 0;
    }
    case 3: formEditFormRefresh(w); return 0;
    default: return 0;
    }
}

// ---- awareness level (28) ---------------------------------------------------------------------

std::int32_t formStateAwareness(formTeamWork* w, std::int32_t phase)
{
    if (phase == kFormEnter) {
        screenMode(w, 7);
        if (formMemberListWindow* l = memberList(w))
            l->setCaption(std::int32_t(kAwarenessCaption));
        showListExtra(w, false);
        // Matches the view that leads here in formEditNextState, so going back reopens the
        // awareness view.
        formEditFormSetViewMode(w, 2);
        formEditFormShowFrames(w, true);
        showSmallField(w, false);
        formEditFormSwitchOpen(w);
        formSetGuideCode(w, 28);
        return 0;
    }
    if (phase == kFormLeave) {
        formScreenEndSelect(w->screen);
        formEditFormRefresh(w);
        showSmallField(w, true);
        formSetGuideCode(w, 0);
        return 0;
    }
    if (formMemberListWindow* l = memberList(w))
        l->blinkMarkers();
    // By now the cursor is on the new slot while the form's selection still names the old one. The
    // open level is therefore stored under formEditFormSelected, and only afterwards does the
    // switch move to cursorSlot.
    if (formSlotRowStep(w, w->keys) == 8) {
        // The level open on the slot that was selected stays with it.
        if (std::uint8_t* level = formSlotByte(w, kFormSetAwareness, formEditFormSelected(w)))
            if (formEditFormExists(w))
                *level = std::uint8_t(formEditFormSwitchLevel(w));
        formEditFormRefresh(w);
        formEditFormSwitchMove(w, cursorSlot(w));
        return 0;
    }
    if (!formEditFormExists(w))
        return (w->keys & 0x200) != 0 ? kFormBack : 0;
    switch (formEditFormSwitchInput(w, w->keys)) {
    // Going back stores nothing for the cursor's slot. Levels already stored while stepping
    // between rows stay in the sheet.
    case 1: return kFormBack;
    case 2:
        if (std::uint8_t* level = formSlotByte(w, kFormSetAwareness, cursorSlot(w)))
            *level = std::uint8_t(formEditFormSwitchLevel(w));
        formScreenRefresh(w);
        return kFormBack;
    case 3: formEditFormSwitchMove(w, cursorSlot(w)); return 0;
    default: return 0;
    }
}

formParam* formSideParamWindow(formTeamWork* w, bool make) { return paramWindow(w, make); }

// ---- man-marking overview (29) ------------------------------------------------------------------

std::uint8_t formMarkShowTarget(formTeamWork* w, std::int32_t slot)
{
    std::uint8_t shown = 0xFF;
    const formTeamWork* o = w->other;
    // A target outside the opponent's outfield is shown as none.
    if (o != nullptr && slot >= 1 && slot <= 10) {
        const std::uint8_t m = formOrderMember(o->team, slot);
        if (m != kFormNone && formMemberByte(o->team, kFsWithdrawn, m) == 0)
            shown = m;
    }
    if (formParam* p = paramWindow(w, false))
        p->setSecond(shown != 0xFF ? memberEntry(o, shown) : nullptr, nullptr);
    return shown;
}

std::uint8_t formMarkShowCursorTarget(formTeamWork* w)
{
    // The controller counts from 0 and slots from 1, so cursor 6 shows slot 7. Without a
    // controller the 0 falls outside the outfield and shows nobody.
    return formMarkShowTarget(w, w->manMark != nullptr ? w->manMark->cursor + 1 : 0);
}

std::int32_t formStateManMarking(formTeamWork* w, std::int32_t phase)
{
    formEditScreen* s = w->screen;
    if (phase == kFormEnter) {
        // The mode has to be looked at before screenMode changes it. Coming from mode 8 makes no
        // window here; the later calls then use one only if it already exists.
        if (s == nullptr || s->mode != 8)
            paramWindow(w, true);
        formScreenShowOverlay(s, true);
        screenMode(w, 14);
        if (formMemberListWindow* l = memberList(w)) {
            l->setCaption(std::int32_t(kMarkCaption));
            l->setCursorState(0);
            if (mnNode* header = l->row(0)) {
                formSetText(formNodeText(formChild(header, 2)), mnStrGet(kMarkHeader));
                header->visible = 1;
                header->setFrame(s != nullptr && s->captionFlag != 0 ? 5.0f : 4.0f);
            }
            l->setDisplay(4);
        }
        showListExtra(w, false);
        formSetGuideCode(w, 29);
        if (formSmallFieldWindow* f = smallField(w)) {
            f->setHelpKind(0);
            f->setView(3);
        }
        // Comes last because it fills the parameter window and the list prepared above.
        showCursorMarking(w);
        return 0;
    }
    if (phase == kFormLeave) {
        showListExtra(w, false);
        if (w->directionEdit != nullptr) {
            w->directionEdit->reset();
            if (w->directionEdit->status != nullptr)
                w->directionEdit->status->release();
        }
        if (formMemberListWindow* l = memberList(w))
            l->setCaption(-1);
        if (formSmallFieldWindow* f = smallField(w))
            f->setSecond(0xFF);
        formSetGuideCode(w, 0);
        return 0;
    }
    if (formMemberListWindow* l = memberList(w))
        l->blinkMarkers();
    switch (formScreenInput(s, w->keys, 0)) {
    case 1:
        formScreenEndSelect(s);
        // The own sheet is checked only when the overview is left for good, not on the way to
        // state 30.
        formFormationCheck(w->team);
        return kFormBack;
    case 2: formSound(w, 0); return 30;
    case 3: showCursorMarking(w); return 0;
    case 6: {
        // The extra key takes the cursor slot's marking away.
        std::uint8_t* type = formSlotByte(w, kFormSetMarkType, cursorSlot(w));
        // Type 1 is below 2, so the slot counts as unmarked from here on. The target byte stays as
        // it was, which does no harm to the display since a target is read only for types 2 and
        // up.
        if (type != nullptr && *type >= 2)
            *type = 1;
        formScreenRefresh(w);
        formScreenSetCursor(s, s != nullptr ? s->cursorRow : 0);
        showListExtra(w, false);
        clearSecondColumn(w);
        return 0;
    }
    default: return 0;
    }
}

// ---- marked opponent (30) -----------------------------------------------------------------------

void formMarkPopupFill(formTeamWork* w, std::int32_t row, formSubMenuEntries* r)
{
    // Other rows leave the record untouched; row 0 is the goalkeeper, who cannot be given a
    // target.
    if (r == nullptr || row < 1 || row > 10)
        return;
    r->lead = std::int32_t(kMarkPopupCaption);
    r->texts[0] = mnStrGet(kMarkKindTexts[0]);
    r->texts[1] = mnStrGet(kMarkKindTexts[1]);
    r->valuesGiven = 1;
    r->values[0] = 2;
    r->values[1] = 3;
    const std::uint8_t* type = formSlotByte(w, kFormSetMarkType, row);
    // The preselected value is the stored mark type, and 2 for a slot that marks nobody yet.
    r->current = type != nullptr && *type == 3 ? 3 : 2;
}

std::int32_t formMarkPopupChosen(formTeamWork* w, std::int32_t row, std::int32_t value)
{
    // Writes the chosen type and target together, or neither: a refused row or value returns 0
    // before the sheet is touched. The target is the controller's cursor plus one, so cursor 0
    // stores 1 and cursor 9 stores 10, the numbering formMarkShowTarget expects. The screen and
    // the small field are then reloaded to show it.
    std::uint8_t* type = formSlotByte(w, kFormSetMarkType, row);
    std::uint8_t* target = formSlotByte(w, kFormSetMarkTarget, row);
    if (row < 1 || type == nullptr || target == nullptr || (value != 2 && value != 3))
        return 0;
    *type = std::uint8_t(value);
    *target = std::uint8_t((w->manMark != nullptr ? w->manMark->cursor % 10 : 0) + 1);
    formScreenCopySheet(w);
    formFieldLoad(w);
    return 1;
}

std::int32_t formStateMarkTarget(formTeamWork* w, std::int32_t phase)
{
    formEditScreen* s = w->screen;
    if (phase == kFormEnter) {
        screenMode(w, 15);
        formScreenShowOverlay(s, false);
        // A controller still held from before must be ended here, as the next line overwrites the
        // only pointer to it.
        endManMark(w);
        w->manMark = formManMarkCreate(w->side);
        if (formManMark* m = w->manMark) {
            m->side = w->side;
            formDataManage* d = formDataManageCurrent();
            if (m->window != nullptr && d != nullptr)
                sysActorGroupAdd(d, m->window);
            if (w->other != nullptr) {
                // The opponent's screen is brought up to date before its display is copied, so the
                // list offers his current order. Without such a screen, the default display is
                // loaded.
                formScreenCopySheet(w->other);
                formMemberDisplay opponent;
                if (w->other->screen != nullptr)
                    opponent = w->other->screen->display;
                formManMark::load(m, &opponent, w->freeEditing);
            }
            if (m->window != nullptr && s != nullptr) {
                // The header names the own player who will do the marking. The mask keeps the
                // index within 0 to 31, and the test below skips an order entry that is no member.
                const std::uint8_t own = s->display.order[cursorSlot(w) & 31];
                if (own < kFormMembers) {
                    m->window->setHeaderNumber(s->display.members[own].shirt);
                    m->window->setText(s->display.members[own].name.c_str());
                }
            }
        }
        enableSecondColumn(w);
        if (formSmallFieldWindow* f = smallField(w)) {
            f->setSecond(std::uint8_t(w->manMark != nullptr ? w->manMark->cursor + 1 : 1));
            f->setView(6);
            f->redraw();
        }
        formMarkShowCursorTarget(w);
        formSetGuideCode(w, 29);
        return 0;
    }
    if (phase == kFormLeave) {
        clearSecondColumn(w);
        endManMark(w);
        if (formMemberListWindow* l = memberList(w))
            l->setCaption(-1);
        formScreenEndSelect(s);
        if (formSmallFieldWindow* f = smallField(w))
            f->setSecond(0xFF);
        formSetGuideCode(w, 0);
        return 0;
    }
    formSubMenu* popup = popupOf(w);
    // Step 0 picks the opponent in the controller's list; step 1 picks the kind of marking in the
    // popup. The keys go to only one of the two in any update.
    if (w->step == 0) {
        switch (formManMark::input(w->manMark, w->keys)) {
        case 1: return kFormBack;
        case 2:
            screenMode(w, 7);
            if (w->manMark != nullptr && w->manMark->window != nullptr)
                w->manMark->window->setHeaderVisible(0);
            // The callbacks must be in place before the menu opens, because they supply its
            // entries and take its result. The row passed to open is the own slot that gets the
            // marking.
            formSubMenu::setCallbacks(popup, popupFill, popupChosen, w);
            formSubMenu::open(popup, cursorSlot(w));
            formMarkShowCursorTarget(w);
            w->step = 1;
            return 0;
        case 3:
            formMarkShowCursorTarget(w);
            if (formSmallFieldWindow* f = smallField(w))
                f->setSecond(std::uint8_t(w->manMark->cursor + 1));
            return 0;
        default: return 0;
        }
    }
    switch (formSubMenu::input(popup, w->keys)) {
    // Cancelling the popup undoes what opening it changed: mode 15 returns, the header shows again
    // and step 0 takes the keys. The target choice goes on with the cursor where it was.
    case 1:
        screenMode(w, 15);
        formSubMenu::close(popup);
        formSubMenu::setCallbacks(popup, nullptr, nullptr, nullptr);
        formScreenShowOverlay(s, false);
        if (w->manMark != nullptr && w->manMark->window != nullptr)
            w->manMark->window->setHeaderVisible(1);
        formMarkShowCursorTarget(w);
        w->step = 0;
        return 0;
    case 2:
        if (formSmallFieldWindow* f = smallField(w))
            f->setView(3);
        // The menu is closed before its callbacks are cleared. Clearing them also drops its
        // pointer to this side's work.
        formSubMenu::close(popup);
        formSubMenu::setCallbacks(popup, nullptr, nullptr, nullptr);
        return kFormBack;
    default: return 0;
    }
}

// ---- man-marking view (31) ----------------------------------------------------------------------

std::int32_t formStateManMarkView(formTeamWork* w, std::int32_t phase)
{
    formEditScreen* s = w->screen;
    if (phase == kFormEnter) {
        paramWindow(w, true);
        screenMode(w, 14);
        if (formMemberListWindow* l = memberList(w))
            l->setDisplay(4);
        if (formSmallFieldWindow* f = smallField(w)) {
            f->setHelpKind(0);
            f->setView(3);
        }
        showCursorMarking(w);
        return 0;
    }
    if (phase == kFormLeave) {
        // The extra display a marked slot switched on goes with the view.
        showListExtra(w, false);
        formScreenEndSelect(s);
        return 0;
    }
    // Only going back and cursor moves are answered, so this state shows the markings without a
    // way to change them.
    switch (formScreenInput(s, w->keys, 0)) {
    case 1: return kFormBack;
    case 3: showCursorMarking(w); return 0;
    default: return 0;
    }
}

// The controller goes before the edit form and the direction editor. The parameter window is only
// forgotten, not ended, since it belongs to the data manager. Its entry has to go because the map
// is keyed by the work's address, which a later work could reuse.
void formSlotObjectsRelease(formTeamWork* w)
{
    if (w == nullptr)
        return;
    endManMark(w);
    formEditFormClose(w);
    delete w->directionEdit;
    w->directionEdit = nullptr;
    paramWindows().erase(w);
}
