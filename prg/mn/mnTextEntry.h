#pragma once
// The menu system's focused text field: a screen that edits a text (a name,
// an address) gives it a receiver and makes it active; the window procedure
// hands it each typed character (cp1252 turned into Unicode; 127 for the
// Delete key) while the field is active, in character mode, enabled and not
// locked. Main thread only.
#include <cstdint>

struct mnTextEntry {
    using Receiver = void (*)(char32_t character, void* owner);

    std::uint8_t active = 0;
    // 1: typed characters; 0: the field is edited otherwise (by the pads).
    std::uint8_t characterMode = 0;
    std::uint8_t enabled = 1;
    std::uint8_t locked = 0;
    Receiver receiver = nullptr;
    void* owner = nullptr;
};

mnTextEntry& mnTextEntryGet();
// Back to no field (a screen going away that held the focus).
void mnTextEntryReset();
// True when the focused field took the character.
bool mnTextEntryTake(char32_t character);
