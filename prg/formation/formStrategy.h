#pragma once
// The choice of one of the twelve strategies (window: formStrategyWindow).
// Results as the editor's other controllers: 0 nothing, 1 cancelled, 2
// decided, 3 cursor moved, 6 decided with the extra strategy button.
#include <cstdint>

#include "prg/formation/formStrategyWindow.h"

class formStrategy {
public:
    // The window is ended with the controller unless its task group has
    // ended it already.
    ~formStrategy();

    static formStrategy* create(std::uint8_t variant);
    static void destroy(formStrategy* s);

    // Every operation does nothing (or answers 0) on a missing controller.
    // `assigned` holds the team's four strategies (12 and above: none).
    static void setup(formStrategy* s, const std::uint8_t assigned[4], std::int32_t current, std::int32_t cursor);
    static void setCursor(formStrategy* s, std::int32_t row);
    static std::int32_t input(formStrategy* s, std::uint32_t code);
    static void show(formStrategy* s, bool visible);
    // The same on this controller.
    void setup(const std::uint8_t assigned[4], std::int32_t current, std::int32_t cursor)
    {
        setup(this, assigned, current, cursor);
    }
    void setCursor(std::int32_t row) { setCursor(this, row); }
    std::int32_t input(std::uint32_t code) { return input(this, code); }
    void show(bool visible) { show(this, visible); }
    // The list window (a menu window for the manager's children), or none.
    mnWindow* window() const { return list; }

    std::uint8_t cursor = 0;
    std::uint8_t side = 0;  // whose menu sounds it raises
    formStrategyWindow* list = nullptr;
};

// None when the window cannot be made.
formStrategy* formStrategyCreate(std::uint8_t variant);
