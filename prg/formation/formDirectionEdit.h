#pragma once
// The controller of the direction grid: moves the cursor over the grid
// (keys mirrored for the team that plays from the other end), keeps the
// two selection slots and says when a direction is to be toggled. Answers
// of handleInput: 0 nothing, 1 cancel, 2 end (decide on the centre or on a
// usable cell), 3 cursor moved, 5 a cell that may not be toggled now.
#include <cstdint>

#include "prg/formation/formDirectionGrid.h"

class formPlayerStatusBox;
class formSubMenuWindow;

class formDirectionEdit {
public:
    ~formDirectionEdit();

    // Resets the editor and opens the grid at `rect` (x, y, w, h) with the
    // team's orientation; the cursor is the centre.
    void start(const float rect[4], std::int32_t orientation);
    // Set: only cells 0 and 4 enabled. Cleared: each cell's enabled flag
    // from `flags` (all enabled without).
    void setRestricted(std::uint8_t flag, const std::uint8_t flags[8] = nullptr);
    // A direction into the first empty selection slot (on) or out of its
    // slot (off); the centre is never selected.
    void toggle(std::int32_t direction, bool on);
    // Whether a direction may be decided on (the caller's usable mark).
    void setUsable(std::int32_t direction, bool usable);
    // All eight cells enabled, both slots empty, the grid destroyed.
    void reset();
    std::int32_t handleInput(std::uint32_t keys);

    std::uint8_t side = 0;       // 1: the team plays from the other end
    std::uint8_t restricted = 0;
    std::uint8_t cursor = kFormDirectionCentre;
    std::uint8_t slots[2] = {kFormDirectionCentre, kFormDirectionCentre};
    std::uint8_t enabled[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    std::uint8_t locked[8] = {};  // usable for a decide
    std::uint8_t soundSide = 0;  // whose menu sounds it raises
    formDirectionGrid* grid = nullptr;
    formPlayerStatusBox* status = nullptr;
    formSubMenuWindow* playerBox = nullptr;
};

formDirectionEdit* formDirectionEditCreate(std::uint8_t side);
// The neighbour of a cell by one key (0x1 up, 0x2 down, 0x4 left, 0x8
// right); the cell itself for another key.
std::int32_t formDirectionNeighbour(std::int32_t cell, std::uint32_t key);
