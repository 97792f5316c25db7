// A side's formation screen: list cursor, selection, display modes, input.
#include "prg/formation/formScreen.h"

#include <algorithm>
#include <new>

#include "prg/formation/formDataManage.h"
#include "prg/formation/formScreenWindows.h"

namespace {

constexpr std::int32_t kShownRows = 11;

std::int32_t memberCountOf(const formEditScreen* s)
{
    if (s->shown == nullptr)
        return kShownRows;
    return std::min<std::int32_t>(s->shown->team[kFsMemberCount], kFormMembers);
}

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
    if (shown != nullptr && shown->screen == this)
        shown->screen = nullptr;
}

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
    s->selectionKind = (m == 6 || m == 7 || m == 10) ? 2 : m == 9 ? 1 : 3;
    s->cursorShown = 0;
    formTeamNameShow(work);
    if (work->pickByte != kFormNone)
        formScreenShowSelection(s, true);
    else
        formScreenShowSelection(s, false);
}

void formScreenRefresh(formTeamWork* work)
{
    if (work->screen != nullptr)
        work->screen->shown = work;
}

void formScreenRefreshFull(formTeamWork* work) { formScreenRefresh(work); }

void formScreenShowSelection(formEditScreen* s, bool on)
{
    if (s == nullptr)
        return;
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
    if (s->top + s->cursorRow < s->minRow)
        formScreenSetCursor(s, s->minRow - s->top);
}

void formScreenSetCursor(formEditScreen* s, std::int32_t row)
{
    if (s == nullptr)
        return;
    row = std::min(row, std::int32_t(s->visibleRows) - 1);
    row = std::max(row, std::int32_t(s->minRow) - std::int32_t(s->top));
    row = std::max(row, 0);
    // Rows beyond the shown eleven scroll the list.
    while (row >= kShownRows) {
        ++s->top;
        --row;
    }
    s->cursorRow = std::uint8_t(row);
}

void formScreenSetMode(formEditScreen* s, std::int32_t mode)
{
    if (s == nullptr)
        return;
    if (mode != s->mode) {
        switch (s->mode) {
        case 1:
            s->top = 0;
            s->cursorRow = 0;
            formScreenEndSelect(s);
            break;
        case 5:
        case 18: formScreenShowOverlay(s, true); break;
        case 19:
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
    s->mode = std::uint8_t(mode);
}

std::int32_t formScreenCursorSlot(const formEditScreen* s)
{
    return s == nullptr ? 0 : s->top + s->cursorRow;
}

void formScreenMarkSlot(formEditScreen* s, std::int32_t slot)
{
    if (s == nullptr)
        return;
    s->firstSelection = slot == 0xFF ? 0xFF : std::uint8_t(s->top + slot);
}

std::int32_t formScreenRowPickable(const formEditScreen* s, std::int32_t row)
{
    if (s == nullptr || row < 0 || row >= kFormMembers || s->pickable[row] == 0)
        return 5;
    if (s->shown == nullptr || s->shown->freeEditing != 0)
        return 2;
    const std::uint8_t m = formOrderMember(s->shown->team, row);
    return formMemberByte(s->shown->team, kFsAvailable, m) != 0 ? 2 : 5;
}

std::int32_t formScreenInput(formEditScreen* s, std::uint32_t keys, std::int32_t selection)
{
    if (s == nullptr)
        return 0;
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
    if (to == at || to < s->minRow || to >= s->visibleRows)
        return 0;
    if (to < s->top)
        s->top = std::uint16_t(to);
    else if (to >= s->top + kShownRows)
        s->top = std::uint16_t(to - kShownRows + 1);
    s->cursorRow = std::uint8_t(to - s->top);
    raise(s, 10);
    return 3;
}
