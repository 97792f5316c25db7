#pragma once
// Operating-system stand-in: clocks and sleeping.
#include <cstdint>

namespace pf {

void sleepMs(std::uint32_t ms);

// High-resolution monotonic counter and its ticks per second.
std::uint64_t performanceCounter();
std::uint64_t performanceFrequency();

}  // namespace pf
