#pragma once
// The choice of one of the twelve strategies (window: formStrategyWindow).
// Results as the editor's other controllers: 0 nothing, 1 cancelled, 2
// decided, 3 cursor moved, 6 decided with the extra strategy button.
#include <cstdint>

#include "prg/formation/formStrategyWindow.h"

class formStrategy {
public:
    ~formStrategy();

    // Every operation does nothing (or answers 0) on a missing controller.
    // `assigned` holds the team's four strategies (12 and above: none).
    static void setup(formStrategy* s, const std::uint8_t assigned[4], std::int32_t current, std::int32_t cursor);
    static void setCursor(formStrategy* s, std::int32_t row);
    static std::int32_t input(formStrategy* s, std::uint32_t code);
    static void show(formStrategy* s, bool visible);

    std::uint8_t cursor = 0;
    std::uint8_t side = 0;  // whose menu sounds it raises
    formStrategyWindow* window = nullptr;
};

// None when the window cannot be made.
formStrategy* formStrategyCreate(std::uint8_t variant);
