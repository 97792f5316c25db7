#pragma once
// The position editor of the large field: a marker for one outfield slot
// moved over the pitch with the directional keys. It keeps a copy of the
// line-up and the points of the current formation set, the limits of the
// grid and, per position group, whether the slot may be placed in that
// group's zone; it tints the marker by the zone under it and refuses a
// point in a zone the formation rules forbid.
//
// Grid: x along the pitch from the own goal line (0..48), y across it
// (0..104, centre 52); the marker stays inside x 2..47 and y 6..99.
#include <cstdint>

#include "prg/formation/formLargeFieldWindow.h"

class formSubMenu;

// The zone group (0..3) of a point by its x: 0 up to 1, 1 from 2 to 15, 2
// from 16 to 34, 3 beyond.
std::int32_t formZoneGroup(std::int32_t x);

class formLargeField {
public:
    virtual ~formLargeField();

    // The team sheet (none: no line-up).
    void load(const std::uint8_t* sheet);
    void beginSlot(std::uint8_t slot);
    // 0 nothing, 1 cancel, 2 decide, 3 moved, 5 refused.
    std::int32_t input(std::uint32_t pad);
    void storePoint(std::uint8_t* sheet) const;
    // Another formation set (82-byte record) on the field's second layer.
    void showSet(const std::uint8_t* set);
    void flashCursor();

    std::uint8_t point[2] = {0, 0};
    std::uint8_t kind = 0;
    std::uint8_t slot = 0xFF;
    std::uint8_t mirrored = 0;
    std::uint8_t allowed[5] = {};
    std::int16_t minX = 1, minY = 5, rangeX = 46, rangeY = 94;
    struct Lineup {
        std::uint8_t order[32] = {};
        std::uint8_t codes[11] = {};
        std::uint8_t points[11][2] = {};
        std::uint8_t available[32] = {};
    };
    Lineup* lineup = nullptr;
    Lineup copy;
    formSubMenu* subMenu = nullptr;
    formLargeFieldWindow* window = nullptr;
    // The side whose controller hears the sounds.
    std::uint8_t side = 0;

private:
    bool slotAvailable() const;
};

formLargeField* formLargeFieldCreate(std::uint8_t kind, std::uint8_t mirrored);
