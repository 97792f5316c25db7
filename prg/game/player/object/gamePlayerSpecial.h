#pragma once
// What the second dispatcher tells of its table.
#include <cstdint>

// The name of the handler the second dispatcher runs for a special action
// code; null for a code it has none for.
const char* gamePlayerSpecialHandlerName(std::uint32_t code);
