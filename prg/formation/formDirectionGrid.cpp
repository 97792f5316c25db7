/*
 * Shows the eight directions and the centre as a 3 x 3 block with a cursor and two markers. Calls
 * name a direction; it is turned into a cell by the orientation, then into a column and row, which
 * place the cursor or marker or pick the list item. Creation finds the nodes in the layout, and a
 * null check guards each later use of them. Cursor cell, colours and marker cells are recorded
 * even when there is nothing to draw on.
 */
#include "prg/formation/formDirectionGrid.h"

#include <new>

#include "prg/formation/formWindow.h"
#include "prg/mn/mnChoice.h"
#include "prg/mn/mnEditorDraw.h"
#include "prg/mn/mnNode.h"
#include "prg/mn/mnPrim.h"

namespace {

constexpr std::uint32_t kEntry = 219;
constexpr float kCell = 17.0f;

// Column and row of each cell. Cells 0..7 run clockwise from the middle of the left edge, which is
// what makes adding to a direction modulo 8 a rotation; 8 is the centre.
constexpr std::int32_t kPositions[9][2] = {{0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {1, 1}};

constexpr std::uint8_t kEnabled[4] = {255, 255, 255, 255};
constexpr std::uint8_t kDisabled[4] = {128, 128, 128, 255};
constexpr std::uint8_t kSelected[4] = {34, 189, 232, 255};

void copy(std::uint8_t out[4], const std::uint8_t in[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = in[i];
}

}  // namespace

// Orientation 1 shows direction 6 in cell (6 + 4) % 8 = 2; orientation 2 shows direction 3 in cell
// (3 + 6) % 8 = 1. The range check comes first because the centre must not be turned.
std::int32_t formDirectionCell(std::int32_t orientation, std::int32_t d)
{
    if (d < 0 || d > 7)
        return kFormDirectionCentre;
    switch (orientation) {
    case 1: return (d + 4) % 8;
    case 2: return (d + 6) % 8;
    default: return d;
    }
}

void formDirectionCellPosition(std::int32_t cell, std::int32_t out[2])
{
    if (cell < 0 || cell > 8)
        cell = kFormDirectionCentre;
    out[0] = kPositions[cell][0];
    out[1] = kPositions[cell][1];
}

// Just the group is deleted; the list, markers and cell sprites were found or made beneath it and
// are held as plain pointers.
formDirectionGrid::~formDirectionGrid() { delete group; }

namespace {

// The list item of a cell: items run row by row.
mnNode* itemOf(mnChoice* grid, std::int32_t cell)
{
    if (grid == nullptr)
        return nullptr;
    std::int32_t p[2];
    formDirectionCellPosition(cell, p);
    // Cell 5 at column 2, row 2 is item 8; cell 0 at column 0, row 1 is item 3.
    return grid->item(p[1] * 3 + p[0]);
}

}  // namespace

void formDirectionGrid::setCursor(std::int32_t direction)
{
    cursorCell = formDirectionCell(orientation, direction);
    if (grid == nullptr)
        return;
    std::int32_t p[2];
    formDirectionCellPosition(cursorCell, p);
    grid->setCursorCell(p[0], p[1]);
}

void formDirectionGrid::setCell(std::int32_t direction, bool enabled)
{
    if (direction < 0 || direction > 7)
        return;
    const std::int32_t cell = formDirectionCell(orientation, direction);
    copy(cellColour[cell], enabled ? kEnabled : kDisabled);
    if (cells[cell] != nullptr)
        cells[cell]->setColor(cellColour[cell]);
}

void formDirectionGrid::setMarker(std::int32_t slot, std::int32_t direction, bool selected)
{
    if (slot < 0 || slot > 1 || direction < 0 || direction > 7)
        return;
    const std::int32_t cell = formDirectionCell(orientation, direction);
    mnNode* marker = markers[slot];
    if (selected) {
        markerCell[slot] = cell;
        if (marker != nullptr) {
            std::int32_t p[2];
            formDirectionCellPosition(cell, p);
            // The pitch is 17 + 2 = 19, so a marker on cell 4 (column 2, row 1) gets offset 38,
            // 19. The other two offset components are kept.
            marker->setOffset(float(p[0]) * (kCell + 2.0f), float(p[1]) * (kCell + 2.0f), marker->offset[2],
                              marker->offset[3]);
            marker->visible = 1;
        }
    } else {
        markerCell[slot] = -1;
        if (marker != nullptr)
            marker->visible = 0;
    }
    // setCell writes the same colour record, so the later of the two calls decides how the cell
    // looks.
    copy(cellColour[cell], selected ? kSelected : kEnabled);
    if (cells[cell] != nullptr)
        cells[cell]->setColor(cellColour[cell]);
}

formDirectionGrid* formDirectionGridCreate(const float rect[4], std::int32_t orientation, std::uint8_t flag)
{
    auto* g = new (std::nothrow) formDirectionGrid();
    if (g == nullptr)
        return nullptr;
    g->orientation = std::uint8_t(flag != 0 ? 2 : orientation);
    for (auto& c : g->cellColour)
        copy(c, kEnabled);
    if (formLayoutHasEntry(kEntry, "the direction grid")) {
        g->group = mnWindowCreate(formLayout(), kEntry);
        if (g->group != nullptr) {
            g->group->setFrame(38.0f);
            // The current key's position, scaled by 1/16, is taken off the wanted corner: a key x
            // of 160 counts as 10, so rect x 100 gives offset 90. The width and height in rect are
            // not read.
            if (rect != nullptr && g->group->currentKey != nullptr)
                g->group->setOffset(rect[0] - float(g->group->currentKey->x) * 0.0625f,
                                    rect[1] - float(g->group->currentKey->y) * 0.0625f, g->group->offset[2],
                                    g->group->offset[3]);
            // If the cast fails the grid pointer stays null, and setCursor then just records the
            // cell.
            auto* choices = dynamic_cast<mnChoiceGroup*>(g->group->choiceGroup(0));
            g->grid = choices != nullptr ? choices->choice(0) : nullptr;
            if (g->grid != nullptr)
                g->grid->layout(3, 3, 9);
            g->markers[0] = formChild(g->group, 1);
            g->markers[1] = formChild(g->group, 2);
            for (mnNode* m : g->markers)
                if (m != nullptr)
                    m->visible = 0;
            // Each cell shows the picture of the direction it stands for.
            for (std::int32_t d = 0; d < 8; ++d) {
                // The sprite is stored by cell but its picture is chosen by direction: in
                // orientation 1, picture 0 goes into cell 4. The centre gets no sprite, so
                // cells[8] stays null.
                const std::int32_t cell = formDirectionCell(g->orientation, d);
                const mnRectS source = mnEditorSourceRect(kFormDirectionTable, d);
                g->cells[cell] = mnEditorSpriteCreate(itemOf(g->grid, cell), mnRectF{0.0f, 0.0f, kCell, kCell},
                                                      kFormDirectionTexture, &source);
            }
        }
    }
    // This comes after the list is found and laid out, since setCursor moves the visible cursor
    // through it.
    g->setCursor(kFormDirectionCentre);
    return g;
}
