#pragma once
// Operating-system stand-in: clocks and sleeping.
#include <cstdint>

namespace pf {

void sleepMs(std::uint32_t ms);

}  // namespace pf
