#pragma once
// The cursor record of the editor's scrolling lists: the cursor's row, the
// first item shown, and a changed word every step clears.
#include <cstdint>

struct formListCursor {
    std::int32_t row = 0;
    std::int16_t top = 0;
    std::uint8_t changed = 0;
};
