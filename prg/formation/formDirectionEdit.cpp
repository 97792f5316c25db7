/*
 * Turns a side's keys into cursor steps over nine cells and keeps up to two chosen directions. A
 * caller runs start, then sets the restriction and the usable marks, then feeds keys to
 * handleInput and acts on its answer; handleInput itself never changes the selection, which is
 * toggle's work. Cursor, slots and flags live here as directions, while the grid object turns them
 * into screen cells. The grid may be null, and the state is then kept without a display.
 */
#include "prg/formation/formDirectionEdit.h"

#include <new>

#include "prg/formation/formPlayerStatusBox.h"
#include "prg/formation/formSubMenuWindow.h"
#include "prg/formation/formWindow.h"

namespace {

// Per cell: left, right, up, down.
constexpr std::uint8_t kNeighbours[9][4] = {{0, 8, 1, 7}, {0, 2, 2, 0}, {1, 3, 2, 8}, {2, 4, 2, 4}, {8, 4, 3, 5},
                                            {6, 4, 4, 6}, {7, 5, 8, 6}, {0, 6, 0, 6}, {0, 4, 2, 6}};

}  // namespace

// Takes a single key bit; a combination falls to the default and stays put. An outward key on an
// edge cell also stays, but on a corner it slides to a neighbouring edge: up from cell 1 gives 2.
std::int32_t formDirectionNeighbour(std::int32_t cell, std::uint32_t key)
{
    if (cell < 0 || cell > 8)
        return kFormDirectionCentre;
    switch (key) {
    case 0x4: return kNeighbours[cell][0];
    case 0x8: return kNeighbours[cell][1];
    case 0x1: return kNeighbours[cell][2];
    case 0x2: return kNeighbours[cell][3];
    default: return cell;
    }
}

formDirectionEdit::~formDirectionEdit()
{
    delete grid;
    delete status;
    delete playerBox;
}

formDirectionEdit* formDirectionEditCreate(std::uint8_t side)
{
    auto* e = new (std::nothrow) formDirectionEdit();
    if (e != nullptr) {
        e->side = side;
        e->soundSide = side;
    }
    return e;
}

void formDirectionEdit::reset()
{
    for (std::int32_t d = 0; d < 8; ++d) {
        if (enabled[d] == 0 && grid != nullptr)
            grid->setCell(d, true);
        enabled[d] = 1;
    }
    slots[0] = slots[1] = kFormDirectionCentre;
    delete grid;
    grid = nullptr;
}

void formDirectionEdit::start(const float rect[4], std::int32_t orientation)
{
    reset();
    restricted = 0;
    // No direction can be decided on until setUsable marks it, so those marks have to be set after
    // start.
    for (std::uint8_t& l : locked)
        l = 0;
    grid = formDirectionGridCreate(rect, orientation, 0);
    cursor = kFormDirectionCentre;
    if (grid != nullptr)
        grid->setCursor(cursor);
}

void formDirectionEdit::setRestricted(std::uint8_t flag, const std::uint8_t flags[8])
{
    restricted = flag != 0 ? 1 : 0;
    for (std::int32_t d = 0; d < 8; ++d) {
        const std::uint8_t on = flag != 0 ? (d == 0 || d == 4 ? 1 : 0) : (flags == nullptr || flags[d] != 0 ? 1 : 0);
        // Repainting just the changed cells matters because setCell would overwrite the selected
        // colour of a marked cell.
        if (on != enabled[d] && grid != nullptr)
            grid->setCell(d, on != 0);
        enabled[d] = on;
    }
}

void formDirectionEdit::setUsable(std::int32_t d, bool usable)
{
    if (d >= 0 && d < 8)
        locked[d] = usable ? 1 : 0;
}

void formDirectionEdit::toggle(std::int32_t d, bool on)
{
    if (d < 0 || d > 7)
        return;
    if (on) {
        // A direction already held is ignored, so it cannot fill both slots; with both full, a
        // third is ignored too. From {2, 8}, adding 5 gives {2, 5}; removing 2 then leaves {8, 5},
        // and the next one goes into slot 0.
        for (int s = 0; s < 2; ++s)
            if (slots[s] == d)
                return;
        for (int s = 0; s < 2; ++s)
            if (slots[s] == kFormDirectionCentre) {
                slots[s] = std::uint8_t(d);
                if (grid != nullptr)
                    grid->setMarker(s, d, true);
                return;
            }
        return;
    }
    for (int s = 0; s < 2; ++s)
        if (slots[s] == d) {
            slots[s] = kFormDirectionCentre;
            if (grid != nullptr)
                grid->setMarker(s, d, false);
        }
}

std::int32_t formDirectionEdit::handleInput(std::uint32_t keys)
{
    // Cancel is tested before decide, and decide before movement, so one call gives one answer.
    if (keys & 0x200) {
        formMenuSound(3, soundSide);
        return 1;
    }
    if (keys & 0x100) {
        if (cursor == kFormDirectionCentre || (cursor < 8 && locked[cursor] != 0)) {
            formMenuSound(0, soundSide);
            return 2;
        }
        formMenuSound(4, soundSide);
        return 5;
    }
    std::uint32_t k = keys;
    // With the grid half turned (orientation 1), left 0x4 becomes 0x8: from the centre the cursor
    // goes to direction 4, shown in cell 0 on the left.
    if (side == 1) {
        // The team plays from the other end: the keys turn with it.
        k = (keys & ~0xFu) | ((keys & 0x1) << 1) | ((keys & 0x2) >> 1) | ((keys & 0x4) << 1) | ((keys & 0x8) >> 1);
    }
    std::int32_t c = cursor;
    // The steps chain, so a diagonal works in one call: left and up from the centre go 8 to 0,
    // then 0 to 1.
    if (k & 0x4)
        c = formDirectionNeighbour(c, 0x4);
    if (k & 0x8)
        c = formDirectionNeighbour(c, 0x8);
    // Without up and down, a cursor that starts at the centre stays on the row 0, 8, 4.
    if (restricted == 0) {
        if (k & 0x1)
            c = formDirectionNeighbour(c, 0x1);
        if (k & 0x2)
            c = formDirectionNeighbour(c, 0x2);
    }
    if (c == cursor)
        return 0;
    cursor = std::uint8_t(c);
    if (grid != nullptr)
        grid->setCursor(cursor);
    formMenuSound(10, soundSide);
    return 3;
}
