#pragma once
// The 3 x 3 grid of direction cells that opens beside a player's marker on
// the awareness screen: cells 0..7 the eight directions, 8 the centre, a
// cursor and two selection markers. The grid can be turned: a direction d
// is shown in cell (d + 4) mod 8 turned by half a turn (orientation 1) and
// (d + 6) mod 8 by three quarters (2). Entry 219; its list holds the nine
// cells, its children 1 and 2 the selection markers.
#include <cstdint>

#include "prg/mn/mnWindow.h"

class mnChoice;
class mnNode;
class mnPrimUnit;

constexpr std::int32_t kFormDirectionCentre = 8;
// The direction pictures: a texture of the editor's list and its rectangle
// table (17 x 17 cells by direction).
constexpr std::int32_t kFormDirectionTexture = 5;
constexpr std::int32_t kFormDirectionTable = 6;

// The cell a direction is shown in (the centre stays 8; others as 8).
std::int32_t formDirectionCell(std::int32_t orientation, std::int32_t direction);
// The grid position (column, row) of a cell 0..8.
void formDirectionCellPosition(std::int32_t cell, std::int32_t out[2]);

class formDirectionGrid {
public:
    formDirectionGrid() = default;
    ~formDirectionGrid();
    formDirectionGrid(const formDirectionGrid&) = delete;
    formDirectionGrid& operator=(const formDirectionGrid&) = delete;

    void setCursor(std::int32_t direction);
    void setCell(std::int32_t direction, bool enabled);
    void setMarker(std::int32_t slot, std::int32_t direction, bool selected);

    std::uint8_t orientation = 0;
    mnWindowContainer* group = nullptr;
    mnChoice* grid = nullptr;
    mnNode* markers[2] = {};
    mnPrimUnit* cells[9] = {};
    // What the grid shows, for reading back: the cursor's cell, each
    // cell's colour, each marker's cell (-1 hidden).
    std::int32_t cursorCell = kFormDirectionCentre;
    std::uint8_t cellColour[9][4] = {};
    std::int32_t markerCell[2] = {-1, -1};
};

// `rect` is x, y, w, h; orientation 2 when `flag` is set, else
// `orientation`. Answers a grid even without its layout entry (nothing is
// drawn then), none when it cannot be allocated.
formDirectionGrid* formDirectionGridCreate(const float rect[4], std::int32_t orientation, std::uint8_t flag);
