#pragma once
// The choice of one of the twelve strategies and its list window (the
// parts the position and strategy screens use).
#include <cstdint>

#include "prg/mn/mnWindow.h"

class formStrategy {
public:
    static formStrategy* create(std::uint8_t variant);
    static void destroy(formStrategy* controller);
    void setup(const std::uint8_t assigned[4], std::int32_t current, std::int32_t cursor);
    void setCursor(std::int32_t row);
    // 0 nothing, 1 cancel, 2 decide, 3 moved, 6 the extra key.
    std::int32_t input(std::uint32_t code);
    void show(bool visible);
    // The window's menu window (added to the manager's children), or none.
    mnWindow* window() const;

    std::uint8_t cursor = 0;
};
