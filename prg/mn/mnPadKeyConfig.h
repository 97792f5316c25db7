#pragma once
// The key-configuration slot of the menus: the port whose live key record
// the texts' button glyphs follow (mnGlyphKeyFirst, mnGlyphKeySecond). 16
// (the current device's port) until a key configuration page has ended,
// then that page's option slot.
#include <cstdint>

extern std::int32_t mnPadKeyConfigSlot;
