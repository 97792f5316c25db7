/*
 * Handles choosing a row to mark: load copies the sheet into the controller and hands that copy to
 * the window, then input moves the cursor or decides through check. The controller's cursor leads
 * and the window's highlight follows it. Check reads the copied sheet, so load comes before input.
 */
#include "prg/formation/formManMark.h"

#include <new>

#include "prg/mn/mnChoice.h"
#include "prg/mn/mnNode.h"

formManMark::~formManMark() { formWindowEnd(window); }

formManMark* formManMarkCreate(std::uint8_t flag)
{
    auto* m = new (std::nothrow) formManMark();
    if (m == nullptr)
        return nullptr;
    m->window = formManMarkWindowCreate(flag == 0 ? 1 : 0);
    return m;
}

void formManMark::load(formManMark* m, const formMemberDisplay* sheet, std::uint8_t freeEditing)
{
    if (m == nullptr || sheet == nullptr)
        return;
    m->sheet = *sheet;
    m->freeEditing = freeEditing;
    m->cursor = std::uint8_t(m->cursor % kFormMarkRows);
    if (m->window == nullptr)
        return;
    m->window->setData(&m->sheet);
    m->window->refresh();
    m->window->cursorRow = m->cursor;
    if (mnChoice* l = m->window->listWidget()) {
        const mnNode* item = l->item(m->cursor + 1);
        // Row 3 is list item 4, because the heading is item 0. For an empty row or a disabled item
        // the list's own cursor stays where it was.
        if (item != nullptr && m->cursor < m->window->rowCount() && item->disabled != 1)
            l->setCursor(m->cursor + 1);
    }
}

std::int32_t formManMark::check(formManMark* m, std::int32_t row)
{
    if (m == nullptr || formMarkRowMember(m->sheet, row) == 0xFF)
        return 5;
    return m->freeEditing != 0 || formMarkRowAvailable(m->sheet, row) ? 2 : 5;
}

std::int32_t formManMark::input(formManMark* m, std::uint32_t code)
{
    if (m == nullptr)
        return 0;
    switch (code) {
    case 0x100:
        if (check(m, m->cursor) == 2) {
            formMenuSound(0, m->side);
            return 2;
        }
        formMenuSound(4, m->side);
        return 5;
    case 0x1:
    case 0x2:
        // Adding 9 modulo 10 steps back without going negative: 0 becomes 9, 3 becomes 2. Empty
        // rows are not skipped; check refuses them.
        m->cursor = std::uint8_t((m->cursor + (code == 0x1 ? 9 : 1)) % kFormMarkRows);
        formMenuSound(10, m->side);
        if (m->window != nullptr) {
            m->window->refresh();
            m->window->setCursor(m->cursor);
        }
        return 3;
    case 0x200: formMenuSound(3, m->side); return 1;
    default: return 0;
    }
}
