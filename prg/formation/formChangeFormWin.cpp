/*
 * Shows the formation picker's two lists, the families and the formations of one family, in a
 * window where only one of them is visible at a time. fill chooses the list, builds its texts and
 * sets its count; setCursor then limits the row by that count and scrolls, so fill has to come
 * first. Each change ends in drawRows, which writes the visible part of both lists to the layout
 * nodes. The free functions supply the entries and the cursor arithmetic, which the picker also
 * uses directly.
 */
#include "prg/formation/formChangeFormWin.h"

#include <algorithm>
#include <new>

#include "prg/formation/formHelpText.h"
#include "prg/mn/mnEditorDraw.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnStr.h"
#include "prg/mn/mnTextNode.h"

namespace {

constexpr std::int32_t kShown = 10;

std::int32_t listOfMode(std::int32_t mode)
{
    // The database keeps the picker's lists: 0 the families, 1..8 the
    // formations of each, 9 the families again; anything from 10 reads 1.
    return mode < 0 ? 1 : mode;
}

// Keeps the cursor's entry among the ten rows shown.
void follow(formListCursor* c)
{
    // The top row moves no further than needed: with top 0, row 12 gives top 3, so the cursor sits
    // on the last of the ten rows.
    if (c->row < c->top)
        c->top = std::int16_t(c->row);
    else if (c->row >= c->top + kShown)
        c->top = std::int16_t(c->row - kShown + 1);
}

}  // namespace

std::int32_t formFormationChoiceCount(std::int32_t mode) { return datmanOptionCount(listOfMode(mode)); }

const datmanFormationOption* formFormationChoice(std::int32_t mode, std::int32_t i)
{
    return datmanOptionAt(listOfMode(mode), i);
}

// Answers 0 when nothing moved, 3 for a single step and 4 for a page. The key must be exactly one
// direction bit. Lists of up to ten entries wrap at the ends and have no pages; longer ones stop
// at the ends.
std::int32_t formListCursorPage(formListCursor* c, std::uint32_t key, std::int32_t n)
{
    if (c == nullptr)
        return 0;
    c->changed = 0;
    if (n <= 0)
        return 0;
    const bool longList = n > kShown;
    switch (key) {
    case 0x1:
        if (c->row > 0)
            --c->row;
        else if (!longList)
            c->row = n - 1;
        else
            return 0;
        follow(c);
        return 3;
    case 0x2:
        if (c->row < n - 1)
            ++c->row;
        else if (!longList)
            c->row = 0;
        else
            return 0;
        follow(c);
        return 3;
    case 0x4:
        if (!longList || c->row <= 0)
            return 0;
        // From the first ten entries a page up goes straight to the start. Further down, cursor
        // and top row both move by nine, leaving one row of overlap: row 14 with top 5 becomes row
        // 5 with top 0.
        if (c->row < kShown) {
            c->row = 0;
            c->top = 0;
        } else {
            c->row -= kShown - 1;
            c->top = std::int16_t(std::max(c->top - (kShown - 1), 0));
        }
        follow(c);
        return 4;
    case 0x8:
        if (!longList || c->row >= n - 1)
            return 0;
        // Page down mirrors page up: cursor and top row move down by nine,
        // the cursor stopping on the last entry and the top row on the last
        // page, so neither ever leaves the list.
        c->row = std::min(c->row + (kShown - 1), n - 1);
        c->top = std::int16_t(std::min(c->top + (kShown - 1), n - kShown));
        follow(c);
        return 4;
    default: return 0;
    }
}

// The second window belongs to this one; it may be null if the layout had no entry for it.
formChangeFormWin::~formChangeFormWin() { delete second; }

// Fails only when the main window or its body cannot be set up. The formation list's window is
// optional: without it list 1 has no body, and the window still counts as ready.
bool formChangeFormWin::setup(std::uint8_t v)
{
    variant = v;
    const std::uint32_t entry = v == 1 ? 83 : 79;
    if (!formWindowSetup(this, this, entry) || body == nullptr)
        return false;
    // The second window's layout entry lies 17 after the first: 96 for entry 79, 100 for entry 83.
    if (formLayoutHasEntry(entry + 17, "the change-form window's formation list"))
        if ((second = mnWindowCreate(formLayout(), entry + 17)) != nullptr)
            second->setFrame(38.0f);
    lists[0].body = body;
    lists[1].body = second != nullptr ? formChild(second, 0) : nullptr;
    for (List& l : lists)
        for (std::int32_t r = 0; r < kRows; ++r) {
            mnNode* row = formChild(l.body, std::size_t(r));
            formSetText(formNodeText(row), " ");
            formSetText(formFirstChildText(row), " ");
        }
    createCaption(0x3F0034, v == 1 ? 1 : 0, 1);
    return true;
}

// Makes the list for this mode the focused one, hides the other and rebuilds the texts. The cursor
// row is not changed here, so it may lie beyond the new count until setCursor limits it.
void formChangeFormWin::fill(std::int32_t mode, std::int32_t flag, std::int32_t value)
{
    listMode = std::uint8_t(mode);
    const bool families = mode == 0 || mode == 9;
    focused = families ? 0 : 1;
    lists[0].shown = families ? 1 : 0;
    lists[1].shown = families ? 0 : 1;
    if (lists[0].body != nullptr)
        lists[0].body->visible = lists[0].shown;
    if (lists[1].body != nullptr)
        lists[1].body->visible = lists[1].shown;
    List& l = lists[focused];
    // At most 15 entries are taken, however many the database offers.
    const std::int32_t n = std::min(formFormationChoiceCount(mode), 15);
    l.count = n;
    char side[4];
    formHelp::sideLetter(side, sizeof side, value);
    for (std::int32_t j = 0; j < n; ++j) {
        char text[32] = " ";
        if (families) {
            formHelp::presetName(text, sizeof text, j);
            l.main[j] = text;
            // The mark leaves out the first and last entries: with ten families it can appear on
            // rows 1 to 8.
            l.second[j] = j >= 1 && j <= n - 2 ? (flag == 1 ? "S" : " ") : " ";
        } else {
            const datmanFormationOption* o = formFormationChoice(mode, j);
            if (o == nullptr)
                continue;
            if (o->preset == 23)
                l.main[j] = mnStrGet(0x3D0021);
            else if (o->preset == 22)
                l.main[j] = mnStrGet(0x3D0020);
            else if (datmanFormationVariantName(o->preset, o->front, text, sizeof text))
                l.main[j] = text;
            // The letter comes from the picker's current value, so it is the same on each row.
            l.second[j] = side;
        }
    }
    drawRows();
}

void formChangeFormWin::setListSize(std::int32_t mode, std::int32_t count)
{
    List& l = lists[(mode == 0 || mode == 9) ? 0 : 1];
    // A count of 20 is stored as 15 and a negative one as 0. The rows drawn still follow the count
    // set by fill.
    l.size = std::clamp(count, 0, 15);
    l.page = std::min(l.size, kRows);
    drawRows();
}

std::int32_t formChangeFormWin::cursor() const { return lists[focused].cursor.row; }

void formChangeFormWin::setCursor(std::int32_t position)
{
    List& l = lists[focused];
    // The inner max keeps the upper limit from falling below 0, which std::clamp does not allow;
    // an empty list therefore gets row 0.
    l.cursor.row = std::clamp(position, 0, std::max(l.count - 1, 0));
    follow(&l.cursor);
    cursorWord[focused] = std::uint16_t(l.cursor.row);
    drawRows();
}

// Unlike setCursor, this ignores a position outside the list instead of moving to the nearest end.
void formChangeFormWin::moveCursor(std::int32_t position)
{
    const List& l = lists[focused];
    if (position < 0 || position >= l.count)
        return;
    setCursor(position);
}

void formChangeFormWin::showCursor(bool visible)
{
    cursorShown = visible ? 1 : 0;
    drawRows();
}

void formChangeFormWin::drawRows()
{
    for (List& l : lists) {
        for (std::int32_t r = 0; r < kRows; ++r) {
            mnNode* row = formChild(l.body, std::size_t(r));
            // Row r shows entry top + r: with top 3 the first row shows entry 3. Rows past the
            // count are hidden and blanked, so no text of a longer list remains.
            const std::int32_t j = l.cursor.top + r;
            const bool present = j < l.count;
            if (row != nullptr)
                row->visible = std::uint8_t(present);
            formSetText(formNodeText(row), present && !l.main[j].empty() ? l.main[j].c_str() : " ");
            formSetText(formFirstChildText(row), present && !l.second[j].empty() ? l.second[j].c_str() : " ");
        }
        // The child after the last row is the cursor. It is placed relative to the top row, 30
        // units per row: row 12 with top 3 gives 270. It shows only on the visible list.
        if (mnNode* c = formChild(l.body, std::size_t(kRows))) {
            c->visible = std::uint8_t(cursorShown && l.shown);
            c->setOffset(0.0f, 30.0f * float(l.cursor.row - l.cursor.top), 0.0f, 0.0f);
        }
    }
}

// Decide and cancel hide the window and still go on to the base class; the show message stops here
// and is answered false.
bool formChangeFormWin::message(std::int32_t code, const formShowRecord* record)
{
    if (code == kFormMsgDecide || code == kFormMsgCancel)
        show(0);
    if (code == kFormMsgShow)
        return false;
    return formEditorWindow::message(code, record);
}

// More than a query: the call itself releases the window and sets all four kinds to 4, then always
// answers true.
bool formChangeFormWin::canEndStep()
{
    formWindowRelease(this);
    openKind = closeKind = reopenKind = hideKind = 4;
    return true;
}

// Returns null both when memory runs out and when the setup fails, so callers must test the
// result. The caller owns the window until it hands it to a group.
formChangeFormWin* formChangeFormWinCreate(std::uint8_t variant)
{
    auto* w = new (std::nothrow) formChangeFormWin();
    if (w == nullptr)
        return nullptr;
    if (!w->setup(variant)) {
        delete w;
        return nullptr;
    }
    return w;
}
