#pragma once
// The controller guide of the loading screen names the buttons of the
// current device's port. Its eight places are two rows of four button
// places. With kind 1 (the guide alone) the places are the eight positions
// of button set A; before a match (kind 0) the four places of a row are the
// positions 4..7 of a set (the buttons of the game's actions 0..3), set A
// in the first row and set B in the second. A place whose code is not a
// button (8..19) stays empty, and then no guide is made.
#include <cstdint>

// The text id of a button code's name (8..19); 0 for any other code.
std::uint32_t mnKeyButtonNameTextId(std::uint8_t code);
// The text id at a guide place for a 36-byte key configuration record; 0
// for no record, a place outside 0..7 or an empty place.
std::uint32_t mnLoadingGuideTextIdOf(const std::uint8_t* record, std::int32_t kind, std::uint32_t place);
// The same for the key configuration of the current device's port (0
// without a current device).
std::uint32_t mnLoadingGuideTextId(std::int32_t kind, std::uint32_t place);
