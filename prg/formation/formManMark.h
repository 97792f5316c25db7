#pragma once
// The choice of the opponent an outfield slot marks (window:
// formManMarkWindow): the cursor is a row 0..9, the opponent's slot
// cursor + 1. Results: 0 nothing, 1 cancelled, 2 decided, 3 cursor moved,
// 5 refused.
#include <cstdint>

#include "prg/formation/formManMarkWindow.h"

class formManMark {
public:
    // The window is ended with the controller unless its task group has
    // ended it already.
    ~formManMark();

    // Every operation does nothing (or answers 0 / 5) on a missing
    // controller. `sheet` is the marked team's display copy.
    static void load(formManMark* m, const formMemberDisplay* sheet, std::uint8_t freeEditing);
    // 2 when the row is editable and free editing is on or its player is
    // available, else 5.
    static std::int32_t check(formManMark* m, std::int32_t row);
    static std::int32_t input(formManMark* m, std::uint32_t code);

    std::uint8_t cursor = 0;
    std::uint8_t side = 0;  // whose menu sounds it raises
    std::uint8_t freeEditing = 0;
    formMemberDisplay sheet;
    formManMarkWindow* window = nullptr;
};

// The window's variant is 1 when `flag` is 0, else 0.
formManMark* formManMarkCreate(std::uint8_t flag);
