#pragma once
// The large field's position editor and the sub-menu beside it (the parts
// the position screen uses).
#include <cstdint>

#include "prg/mn/mnWindow.h"

class formSubMenu {
public:
    // 0 nothing, 1 cancelled, 2 decided, 3 moved, 5 refused, 9 decided
    // (second kind).
    std::int32_t input(std::uint32_t code);
    void setCheck(std::int32_t (*check)(void* context, std::int32_t menu, std::int32_t value), void* context);
};

class formLargeField {
public:
    static formLargeField* create(std::uint8_t kind, std::uint8_t mirrored);
    static void destroy(formLargeField* editor);
    void load(const std::uint8_t* sheet);
    void beginSlot(std::int32_t slot);
    // 0 nothing, 1 cancelled, 2 decided, 3 moved, 5 refused.
    std::int32_t input(std::uint32_t code);
    void storePoint(std::uint8_t* sheet);
    // The field window (added to the manager's children), or none.
    mnWindow* window() const;
    formSubMenu* subMenu() const;
    // The role group (0..3) of the zone the marker stands in.
    std::int32_t markerGroup() const;

    std::uint8_t pointX = 0, pointY = 0;
    std::uint8_t slot = 0xFF;
};
