#pragma once
// A window's helper: the node that owns it. Menu messages that a window
// cannot answer itself go there.
#include <cstdint>

class mnWindow;

// Sends `code` with the record {code, the window, forced} to the window's
// owner node and answers the owner's answer; answers the code when the
// window has no owner (or is null).
std::int32_t mnCallHelper(std::int32_t code, mnWindow* window);
