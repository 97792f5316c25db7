#pragma once
// Operating-system stand-in: clocks, sleeping and the system version.
#include <cstdint>

namespace pf {

void sleepMs(std::uint32_t ms);

// High-resolution monotonic counter and its ticks per second.
std::uint64_t performanceCounter();
std::uint64_t performanceFrequency();

struct SystemVersion {
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
};

// The running kernel's release as major.minor (0.0 when it cannot be read),
// unless a version was set with overrideSystemVersion.
SystemVersion systemVersion();
// Makes systemVersion answer the given version (for tests); cleared by
// clearSystemVersionOverride.
void overrideSystemVersion(SystemVersion version);
void clearSystemVersionOverride();

}  // namespace pf
