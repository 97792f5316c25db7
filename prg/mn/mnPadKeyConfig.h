#pragma once
// The key-configuration slot whose live record the menu pad input reads its
// buttons from: 16 (the current device's port) until a key configuration
// page has ended, then that page's option slot.
#include <cstdint>

extern std::int32_t mnPadKeyConfigSlot;
