// A side's formation screen: list cursor, selection, display modes, input.
#include "prg/formation/formScreen.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <new>

#include "prg/datman/player/datmanPlayer.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/formation/formDataManage.h"
#include "prg/system/task/sysActorGroup.h"
#include "prg/formation/formScreenWindows.h"
#include "prg/formation/formSmallField.h"
#include "prg/formation/formSubMenu.h"

namespace {

constexpr std::int32_t kShownRows = 11;

// Cut to kFormMembers, so a larger count in the sheet cannot lead the cursor past the member
// tables.
std::int32_t memberCountOf(const formEditScreen* s)
{
    if (s->shown == nullptr)
        return kShownRows;
    return std::min<std::int32_t>(s->shown->team[kFsMemberCount], kFormMembers);
}

// Sounds go through the side being shown; a screen not yet bound to one stays silent.
void raise(const formEditScreen* s, std::int32_t k)
{
    if (s->shown != nullptr)
        formSound(s->shown, k);
}

}  // namespace

formEditScreen::formEditScreen()
{
    started = 1;
    std::fill(std::begin(pickable), std::end(pickable), std::uint8_t(1));
}

// The side keeps no pointer to a screen that is gone.
formEditScreen::~formEditScreen()
{
    // The popup is deleted with the screen. The member list is not, as formScreenPrepare puts it
    // into the manager's actor group. The side's pointer is cleared only if it still names this
    // screen, so a successor is left in place.
    delete popup;
    if (shown != nullptr && shown->screen == this)
        shown->screen = nullptr;
}

// Two of the codes leave their trace in openState, and three in all are answered with false; any
// other code gets true.
bool formEditScreen::acceptMessage(std::int32_t code, std::uintptr_t)
{
    switch (code) {
    case 0x8000004: openState = 1; return false;
    case 0x8000005: openState = 2; return false;
    case 0x8000006: return false;
    default: return true;
    }
}

formEditScreen* formEditScreenCreate() { return new (std::nothrow) formEditScreen(); }

// Binds the screen to its side and puts it back to mode 0. It can run again on the same screen:
// the member list is created only when there is none yet.
void formScreenPrepare(formTeamWork* work)
{
    formEditScreen* s = work->screen;
    if (s == nullptr)
        return;
    s->side = work->side;
    s->shown = work;
    s->mode = 0;
    s->overlay = 1;
    std::fill(std::begin(s->pickable), std::end(s->pickable), std::uint8_t(1));
    const formDataManage* d = formDataManageCurrent();
    const int m = d != nullptr ? (d->mode & 0x0F) : 0;
    // Only the low four bits of the mode count: 0x16 gives 6 and so kind 2. Without a manager the
    // mode is taken as 0, which gives kind 3.
    s->selectionKind = (m == 6 || m == 7 || m == 10) ? 2 : m == 9 ? 1 : 3;
    s->cursorShown = 0;
    formFieldShow(work);
    formTeamNameShow(work);
    // The list needs a manager to be added to, so without one it stays null; the functions that
    // use it test for that.
    if (s->list == nullptr && d != nullptr)
        if ((s->list = formMemberListCreate(work->side != 0 ? 1 : 0)) != nullptr)
            sysActorGroupAdd(const_cast<formDataManage*>(d), s->list);
    // Has to follow the creation of the list, since the refresh is what binds the display data to
    // it.
    formScreenRefresh(work);
    formSmallFieldWindow* field = nullptr;
    // The stored view pointer is used only while the manager's group still contains it, so a
    // window that has left the group is not touched.
    if (work->fieldView != nullptr && d != nullptr && sysActorGroupContains(const_cast<formDataManage*>(d), work->fieldView))
        field = static_cast<formSmallFieldWindow*>(work->fieldView);
    if (work->pickByte != kFormNone) {
        if (field != nullptr)
            field->setHelpKind(1);
        formScreenShowSelection(s, true);
    } else {
        if (field != nullptr)
            field->setHelpKind(0);
        formScreenShowSelection(s, false);
    }
    s->cursorCallback = &formScreenShowSlot;
    s->clearCallback = &formScreenClearShown;
    // A side without a team shows none of its windows.
    if (formSheetU16(work->team, kFsTeamId) == 0xFFFF && d != nullptr) {
        formShowRecord hide;
        hide.visible = 0;
        hide.side = work->side;
        sysActorMessage m;
        m.code = kFormMsgShow;
        // The record is a local passed by address, so receivers may read it only during the send.
        m.param = reinterpret_cast<std::uintptr_t>(&hide);
        m.force = 1;
        sysActorSendToChildren(&m, const_cast<formDataManage*>(d));
    }
}

namespace {

// A player's short name: record bytes 50 to 65.
std::string shortName(const std::uint8_t* record)
{
    std::string name;
    // Stops at a zero byte or after 16 characters, so a name that fills the whole field needs no
    // terminator.
    for (int i = 0; i < 16 && record[50 + i] != 0; ++i)
        name.push_back(char(record[50 + i]));
    return name;
}

}  // namespace

// Translates the sheet into the display record the member list draws from. Nothing is written back
// to the sheet, so this has to run again after each change to it, which formScreenRefresh does.
void formScreenCopySheet(formTeamWork* work)
{
    formEditScreen* s = work->screen;
    if (s == nullptr)
        return;
    const std::uint8_t* t = work->team;
    formMemberDisplay& d = s->display;
    const formDataManage* mgr = formDataManageCurrent();
    const datmanSideRecord* side = datmanSideRecordOf(work->side);
    for (int p = 0; p < kFormMembers; ++p) {
        const std::uint8_t m = formOrderMember(t, p);
        // The display marks an empty position with 0xFF, whatever value the sheet uses for it; the
        // captain and the takers below follow the same rule when their number is out of range.
        d.order[p] = m == kFormNone ? 0xFF : m;
    }
    d.memberCount = std::uint8_t(std::min<int>(t[kFsMemberCount], kFormMembers));
    d.squadSize = std::uint8_t(std::min<int>(t[kFsSquadSize], kFormMembers));
    for (int m = 0; m < kFormMembers; ++m) {
        formMemberDisplay::Member& mem = d.members[m];
        mem.shirt = t[kFsShirt + m];
        mem.withdrawn = t[kFsWithdrawn + m];
        mem.available = t[kFsAvailable + m];
        mem.mayPlay = t[kFsEligible + m];
        // This is a pointer into the side's member table, not a copy, so the display must not be
        // used after that table is gone.
        mem.entry = work->memberTable != nullptr ? work->memberTable + kFormMemberEntrySize * m : nullptr;
        const std::uint32_t id = formSheetU32(t, kFsPlayerId + 4 * m);
        mem.name.clear();
        // An empty entry ends up with an empty name, not the one left from an earlier copy,
        // because the name was cleared first.
        if (id == 0)
            continue;
        // record byte 50 is byte 46 of the personal data (record bytes 4-69)
        if (side != nullptr && datmanPersonalPlayerId(side->players[m].personal) == id)
            mem.name = shortName(side->players[m].personal + kDatmanPersData - 4);
        else if (const std::uint8_t* r = datmanPlayerRecord(id))
            mem.name = shortName(r);
    }
    // Marks belong to the current formation set, so changing the set requires a new copy.
    const std::uint8_t* set = formSetRecord(work->team, formCurrentSet(t));
    for (int slot = 0; slot < 11; ++slot) {
        d.slotPosition[slot] = std::uint8_t(formSlotCode(t, slot));
        d.slotFlag[slot] = 1;
        d.markType[slot] = set[kFormSetMarkType + slot];
        d.markTarget[slot] = set[kFormSetMarkTarget + slot];
    }
    d.captain = t[kFsCaptain] < kFormMembers ? t[kFsCaptain] : 0xFF;
    for (int k = 0; k < 6; ++k)
        d.takers[k] = t[kFsTakers + k] < kFormMembers ? t[kFsTakers + k] : 0xFF;
    d.inMatch = mgr != nullptr && mgr->isPerSide() ? 1 : 0;
}

// Hands the screen's cursor, scroll position and first pick to the list window. The screen keeps
// the cursor as a row below top while the list takes the absolute position: top 4 and row 3 become
// 7. A hidden cursor is passed on as -1.
void formScreenSyncList(formEditScreen* s)
{
    if (s == nullptr || s->list == nullptr)
        return;
    formMemberListWindow* l = s->list;
    l->top = s->top;
    l->cursor = std::uint8_t(s->top + s->cursorRow);
    l->cursorShown = s->cursorShown;
    l->firstSelection = s->firstSelection;
    l->drawRows();
    l->setCursorRow(s->cursorRow);
    l->placeCursor(s->cursorShown != 0 ? l->cursor : -1);
    l->colourFirstSelection();
}

void formScreenRefresh(formTeamWork* work)
{
    formEditScreen* s = work->screen;
    if (s == nullptr)
        return;
    s->shown = work;
    formScreenCopySheet(work);
    if (s->list != nullptr) {
        s->list->bind(&s->display);
        formScreenSyncList(s);
    }
}

// The refresh to use after the line-up changed: besides the list it reloads the field and the
// match mirror.
void formScreenRefreshFull(formTeamWork* work)
{
    formScreenRefresh(work);
    formFieldLoad(work);
    formScreenMatchMirror(work);
}

void formScreenShowSelection(formEditScreen* s, bool on)
{
    if (s == nullptr)
        return;
    // Repeated calls must do nothing: a second show would overwrite the present pick with the
    // older stored one.
    if (std::uint8_t(on) == s->selectionShown)
        return;
    s->selectionShown = on ? 1 : 0;
    if (on)
        s->firstSelection = s->selectionStore;
    else
        s->selectionStore = s->firstSelection;
}

void formScreenShowOverlay(formEditScreen* s, bool on)
{
    if (s != nullptr)
        s->overlay = on ? 1 : 0;
}

void formScreenShowPage(formEditScreen* s, bool on)
{
    if (s != nullptr)
        s->pageShown = on ? 1 : 0;
}

// Only hides the cursor; the next formScreenInput shows it again and starts it at the lowest
// allowed row.
void formScreenEndSelect(formEditScreen* s)
{
    if (s != nullptr)
        s->cursorShown = 0;
}

void formScreenSetMinRow(formEditScreen* s, std::int32_t row)
{
    if (s == nullptr)
        return;
    s->minRow = std::uint16_t(std::max(row, 0));
    // A cursor left above the new limit is moved down: with top 0, row 0 and a limit of 1 it goes
    // to row 1.
    if (s->top + s->cursorRow < s->minRow)
        formScreenSetCursor(s, s->minRow - s->top);
}

// The row counts from top. The lower limits are applied after the upper one, so they win when the
// two conflict.
void formScreenSetCursor(formEditScreen* s, std::int32_t row)
{
    if (s == nullptr)
        return;
    row = std::min(row, std::int32_t(s->visibleRows) - 1);
    row = std::max(row, std::int32_t(s->minRow) - std::int32_t(s->top));
    row = std::max(row, 0);
    // Rows beyond the shown eleven scroll the list.
    while (row >= kShownRows) {
        // Top and row change in opposite directions, so the position they name stays the same: row
        // 13 at top 0 ends as top 3 and row 10, still position 13.
        ++s->top;
        --row;
    }
    s->cursorRow = std::uint8_t(row);
    if (s->cursorCallback != nullptr && s->shown != nullptr)
        s->cursorCallback(s->shown, s->top + row);
}

// Undoes what the old mode set up, then prepares the new one. The first part is skipped when the
// mode stays the same, but the second runs again, so setting mode 1 twice puts the cursor back to
// the top.
void formScreenSetMode(formEditScreen* s, std::int32_t mode)
{
    if (s == nullptr)
        return;
    if (mode != s->mode) {
        switch (s->mode) {
        case 1:
            // This mode may scroll beyond the first eleven rows, so the scroll position is reset
            // for the modes that follow.
            s->top = 0;
            s->cursorRow = 0;
            formScreenEndSelect(s);
            break;
        case 5:
        case 18: formScreenShowOverlay(s, true); break;
        case 6:
            s->cursorShown = 0;
            formScreenEndSelect(s);
            s->captionFlag = 0;
            break;
        case 7:
        case 8: s->cursorShown = 0; break;
        case 14:
        case 15: s->top = 0; break;
        case 19:
            // Lifts the row restrictions when mode 19 ends, so they do not carry over into the
            // next mode.
            std::fill(std::begin(s->pickable), std::end(s->pickable), std::uint8_t(1));
            s->cursorRow = 0;
            formScreenEndSelect(s);
            break;
        default: break;
        }
    }
    switch (mode) {
    case 0:
    case 17:
        s->minRow = 0;
        formScreenShowSelection(s, true);
        break;
    case 1:
        s->listKind = 1;
        s->minRow = 0;
        // Here the cursor may walk through all members, not just the eleven rows shown;
        // formScreenInput scrolls the list along.
        s->visibleRows = std::uint8_t(memberCountOf(s));
        s->cursorShown = 1;
        s->top = 0;
        formScreenSetCursor(s, 0);
        break;
    case 2:
    case 16: formScreenShowSelection(s, false); break;
    case 5:
    case 18:
        formScreenShowOverlay(s, false);
        formScreenShowSelection(s, false);
        break;
    case 6:
        s->top = 0;
        // Keeps the cursor off position 0. The row kept from the previous mode is then passed
        // through formScreenSetCursor, which turns a 0 into 1; top must already be 0 for that sum
        // to be right.
        s->minRow = 1;
        s->visibleRows = kShownRows;
        formScreenSetCursor(s, s->cursorRow);
        s->cursorShown = 1;
        s->captionFlag = 1;
        break;
    case 7:
    case 8:
        s->minRow = 0;
        s->visibleRows = kShownRows;
        formScreenShowSelection(s, false);
        s->cursorShown = 1;
        formScreenSetCursor(s, s->cursorRow);
        break;
    case 14:
        s->listKind = 2;
        s->cursorShown = 1;
        s->top = 0;
        s->minRow = 1;
        s->visibleRows = kShownRows;
        formScreenSetCursor(s, s->cursorRow);
        break;
    case 15: s->visibleRows = kFormMembers; break;
    case 21:
        s->listKind = 1;
        s->minRow = 0;
        s->visibleRows = kShownRows;
        s->cursorShown = 1;
        s->top = 0;
        formScreenSetCursor(s, 0);
        break;
    default: break;
    }
    // Stored only now, so a cursor callback run by formScreenSetCursor above still sees the old
    // mode.
    s->mode = std::uint8_t(mode);
    formScreenSyncList(s);
}

std::int32_t formScreenCursorSlot(const formEditScreen* s)
{
    return s == nullptr ? 0 : s->top + s->cursorRow;
}

// The slot counts from top, as a row does, and is stored as an absolute position so that the mark
// stays with its member when the list scrolls. 0xFF clears the mark.
void formScreenMarkSlot(formEditScreen* s, std::int32_t slot)
{
    if (s == nullptr)
        return;
    s->firstSelection = slot == 0xFF ? 0xFF : std::uint8_t(s->top + slot);
    formScreenSyncList(s);
}

// Answers with formScreenInput's codes, 2 for accepted and 5 for refused. The screen's own row
// flags hold even under free editing, which lifts only the availability check.
std::int32_t formScreenRowPickable(const formEditScreen* s, std::int32_t row)
{
    if (s == nullptr || row < 0 || row >= kFormMembers || s->pickable[row] == 0)
        return 5;
    if (s->shown == nullptr || s->shown->freeEditing != 0)
        return 2;
    const std::uint8_t m = formOrderMember(s->shown->team, row);
    return formMemberByte(s->shown->team, kFsAvailable, m) != 0 ? 2 : 5;
}

// Handles one action per call: the buttons are tested before the direction keys, so a move pressed
// together with decide is dropped. Refusal, cancel and movement make their own sound, while an
// accepted decide leaves it to the caller.
std::int32_t formScreenInput(formEditScreen* s, std::uint32_t keys, std::int32_t selection)
{
    if (s == nullptr)
        return 0;
    // A hidden cursor is first brought back at the lowest allowed row; the same keys are then
    // applied from there.
    if (s->cursorShown == 0) {
        s->cursorShown = 1;
        s->top = 0;
        formScreenSetCursor(s, s->minRow);
    }
    if (keys & 0x100) {
        if (selection != 0 && formScreenRowPickable(s, formScreenCursorSlot(s)) == 5) {
            raise(s, 4);
            return 5;
        }
        return 2;
    }
    if (keys & 0x200) {
        raise(s, 3);
        return 1;
    }
    if (keys & 0x10000)
        return 7;
    if (keys & 0x20000)
        return 6;
    const std::int32_t at = formScreenCursorSlot(s);
    std::int32_t to = at;
    if (keys & 0x1)
        to = at - 1;
    else if (keys & 0x2)
        to = at + 1;
    // The cursor stops at both ends instead of wrapping. visibleRows is an absolute limit here:
    // with 16 rows, position 15 is the last one reached.
    if (to == at || to < s->minRow || to >= s->visibleRows)
        return 0;
    // Scrolls just far enough to keep the cursor in view: moving to position 11 at top 0 gives top
    // 1 and row 10, and moving to position 2 at top 3 gives top 2 and row 0.
    if (to < s->top)
        s->top = std::uint16_t(to);
    else if (to >= s->top + kShownRows)
        s->top = std::uint16_t(to - kShownRows + 1);
    s->cursorRow = std::uint8_t(to - s->top);
    raise(s, 10);
    if (s->cursorCallback != nullptr && s->shown != nullptr)
        s->cursorCallback(s->shown, to);
    formScreenSyncList(s);
    return 3;
}

// Returns the value unchanged whether or not it redraws, so a caller can pass its own answer
// through.
std::int32_t formScreenRedrawIf(formEditScreen* s, bool flag, std::int32_t value)
{
    if (flag && s != nullptr && s->list != nullptr) {
        formScreenSyncList(s);
        s->list->setDisplay(value);
    }
    return value;
}

int formTextFormat(char (&buffer)[kFormTextSize], const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    // The array reference lets sizeof give the full buffer size. Longer text is cut and still
    // terminated, but the result is the uncut length, so a result of kFormTextSize or more means
    // the text was cut; a negative one is a formatting error.
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return n;
}
