/*
 * Steps the cursor of a scrolling list and runs the pop-up sub-menu. For the sub-menu, a fill
 * callback supplies the entries, a new window is built from them and the cursor is placed; pad
 * codes then move that cursor or ask the check callback whether the entry may be chosen. The
 * callbacks must be set before opening, since building fails without a fill callback.
 */
#include "prg/formation/formSubMenu.h"

#include <new>

#include "prg/formation/formWindow.h"

// ---- the scrolling list's cursor ---------------------------------------------------------------

void formListCursorReset(formListCursor* c)
{
    if (c != nullptr)
        *c = formListCursor();
}

// In a scrolling list the cursor's item is top + row: row stays within the view and top ends at
// count - shown. With 12 items and 5 shown, top goes no further than 7. Only a list that fits
// completely wraps round at its ends.
std::int32_t formListCursorStep(formListCursor* c, std::uint32_t code, std::int32_t m, std::int32_t count,
                                std::int32_t shown)
{
    if (c == nullptr)
        return 0;
    c->changed = 0;
    const bool scrolls = count > shown;
    switch (code) {
    case 0x1:
        if (c->row > m) {
            --c->row;
            return 3;
        }
        if (!scrolls) {
            c->row = count - 1;
            return 3;
        }
        if (c->row != m) {
            c->row = m;
            return 3;
        }
        if (c->top > m) {
            --c->top;
            return 4;
        }
        return 0;
    case 0x2:
        if (!scrolls) {
            c->row = c->row < count - 1 ? c->row + 1 : m;
            return 3;
        }
        if (c->row < shown - 1) {
            ++c->row;
            return 3;
        }
        if (c->top < count - shown) {
            ++c->top;
            return 4;
        }
        return 0;
    case 0x4:
        if (!scrolls || c->row < m)
            return 0;
        // A page up moves the view and keeps the row; once the view is at the top, the next press
        // takes the row to the minimum instead.
        if (c->top != 0) {
            const std::int32_t top = c->top - shown;
            c->top = std::int16_t(top < m ? m : top);
            return 4;
        }
        if (c->row != 0) {
            c->row = m;
            return 4;
        }
        return 0;
    case 0x8:
        if (!scrolls || c->row >= count - 1)
            return 0;
        // On the last page the row jumps to the bottom of the view, and a further press does
        // nothing.
        if (c->top == count - shown) {
            if (c->row == shown - 1)
                return 0;
            c->row = shown - 1;
            return 4;
        }
        {
            // The last page is kept full: with 12 items and 5 shown, top goes 0, 5, then 7 instead
            // of 10.
            const std::int32_t top = c->top + shown;
            c->top = std::int16_t(top > count - shown ? count - shown : top);
        }
        return 4;
    default:
        return 0;
    }
}

// ---- the sub-menu -----------------------------------------------------------------------------

formSubMenu::~formSubMenu() { delete window; }

formSubMenu* formSubMenuCreate() { return new (std::nothrow) formSubMenu(); }

// One context serves both callbacks. The place callback is not touched here.
void formSubMenu::setCallbacks(formSubMenu* m, formSubMenuFill f, formSubMenuCheck chosen, void* context)
{
    if (m == nullptr)
        return;
    m->fill = f;
    m->fillContext = context;
    m->checkFn = chosen;
    m->checkContext = context;
}

// A count of zero makes input ignore pad codes until the next build. The cursor is left alone, so
// a later build can keep it.
void formSubMenu::close(formSubMenu* m)
{
    if (m == nullptr)
        return;
    delete m->window;
    m->window = nullptr;
    m->count = 0;
}

// An empty list still counts as success: the old window is gone, count is 0 and no new window is
// made.
bool formSubMenu::build(formSubMenu* m, std::int32_t id, bool placed)
{
    if (m == nullptr || m->fill == nullptr)
        return false;
    m->menuId = std::uint8_t(id);
    formSubMenuEntries record;
    m->fill(m->fillContext, id, &record);
    if (record.enabledGiven == 0)
        for (std::uint8_t& e : record.enabled)
            e = 1;
    delete m->window;
    m->window = nullptr;
    std::uint8_t n = 0;
    while (n < kFormSubMenuRows && record.texts[n] != nullptr)
        ++n;
    const std::uint8_t previous = m->cursor;
    m->count = n;
    if (n == 0)
        return true;
    m->window = formSubMenuWindowCreate(record.windowKind);
    if (m->window != nullptr) {
        if (record.marked != 0)
            m->window->marked = 1;
        if (!placed) {
            m->window->buildList(record.texts);
        } else {
            float rect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            m->window->measure(rect);
            // The measured height is one row's: the box holds the rows (one
            // more for the marked row).
            rect[3] *= float(n + (record.marked != 0 ? 1 : 0));
            // The margin is added after the rows are counted: a row height of 20 with three rows
            // and a marked one gives 20 * 4 + 15 = 95.
            rect[2] += 15.0f;
            rect[3] += 15.0f;
            // The callback may change the rectangle, so it must run before the list is built from
            // it.
            if (m->place != nullptr)
                m->place(m->placeContext, id, rect);
            m->window->buildListAt(rect, record.texts);
        }
    }
    // The old position survives only if the new list reaches it: a cursor of 5 in a list of four
    // goes to 0.
    m->cursor = record.keepCursor != 0 && previous < n ? previous : 0;
    m->home = 0xFF;
    for (int i = 0; i < kFormSubMenuRows; ++i)
        m->enabled[i] = record.enabled[i];
    if (record.valuesGiven != 0) {
        for (int i = 0; i < kFormSubMenuRows; ++i) {
            m->values[i] = record.values[i];
            // Values past the last text are copied but cannot take the cursor. If several rows
            // hold the current value, the last one wins.
            if (i < n && record.values[i] == record.current) {
                m->cursor = std::uint8_t(i);
                m->home = std::uint8_t(i);
            }
        }
    }
    setCursor(m, m->cursor);
    return true;
}

bool formSubMenu::open(formSubMenu* m, std::int32_t id) { return build(m, id, false); }

bool formSubMenu::openAt(formSubMenu* m, std::int32_t id) { return build(m, id, true); }

// An entry of -1 is stored as 255, which check refuses as out of range.
void formSubMenu::setCursor(formSubMenu* m, std::int32_t entry)
{
    if (m == nullptr)
        return;
    m->cursor = std::uint8_t(entry);
    if (m->window == nullptr)
        return;
    m->window->colourRows(m->enabled);
    m->window->selectRow(entry);
    if (entry >= 0 && entry < kFormSubMenuRows && m->enabled[entry] != 0)
        m->window->colourRow(entry, 0);
}

std::int32_t formSubMenu::check(formSubMenu* m)
{
    if (m == nullptr || m->cursor >= kFormSubMenuRows || m->enabled[m->cursor] == 0)
        return 0;
    // Without a check callback, an enabled entry is simply accepted.
    if (m->checkFn == nullptr)
        return 1;
    return m->checkFn(m->checkContext, m->menuId, m->values[m->cursor]);
}

std::int32_t formSubMenu::input(formSubMenu* m, std::uint32_t code)
{
    if (m == nullptr || m->count == 0)
        return 0;
    switch (code) {
    case 0x1:
    case 0x2:
        // Up adds count - 1 to avoid a negative remainder: from 0 in a list of four it goes to 3.
        // Disabled entries are not skipped; they are refused on decide.
        m->cursor = std::uint8_t(code == 0x1 ? (m->cursor + m->count - 1) % m->count : (m->cursor + 1) % m->count);
        setCursor(m, m->cursor);
        formMenuSound(12, m->side);
        return 3;
    case 0x100:
        switch (check(m)) {
        case 1: formMenuSound(0, m->side); return 2;
        case 2: formMenuSound(0, m->side); return 9;
        default: formMenuSound(4, m->side); return 5;
        }
    case 0x200:
        formMenuSound(3, m->side);
        // The first cancel away from the home entry only returns there. With home 2 and the cursor
        // on 0, one press answers 3 and the next answers 1. A home of 0xFF means there is none.
        if (m->home != 0xFF && m->cursor != m->home) {
            setCursor(m, m->home);
            return 3;
        }
        return 1;
    default:
        return 0;
    }
}
