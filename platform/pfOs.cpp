/*
 * Answers time questions from the steady clock and version questions from uname, unless a
 * process-wide atomic override, checked first, holds a version.
 */
#include "platform/pfOs.h"

#include <sys/utsname.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace pf {

void sleepMs(std::uint32_t ms)
{
    if (ms == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::uint64_t performanceCounter()
{
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

// The counter is in nanoseconds, so this must stay at a billion ticks per second to match it.
std::uint64_t performanceFrequency() { return 1000000000ull; }

namespace {

// Override packed as (1 << 63) | major << 32 | minor; 0 means none.
std::atomic<std::uint64_t> versionOverride{0};
constexpr std::uint64_t kOverrideSet = 1ull << 63;

}  // namespace

SystemVersion systemVersion()
{
    // One load gives both halves of the same override, and the flag bit lets even 0.0 count as
    // set.
    std::uint64_t forced = versionOverride.load();
    if (forced & kOverrideSet)
        return {static_cast<std::uint32_t>((forced >> 32) & 0x7FFFFFFFu),
                static_cast<std::uint32_t>(forced)};
    SystemVersion version;
    utsname name;
    if (uname(&name) == 0) {
        unsigned major = 0, minor = 0;
        // Both numbers must parse, or the version stays 0.0; a release of "5.15.0-91" gives 5 and
        // 15.
        if (std::sscanf(name.release, "%u.%u", &major, &minor) == 2) {
            version.major = major;
            version.minor = minor;
        }
    }
    return version;
}

void overrideSystemVersion(SystemVersion version)
{
    versionOverride.store(kOverrideSet | (std::uint64_t{version.major & 0x7FFFFFFFu} << 32) |
                          version.minor);
}

void clearSystemVersionOverride() { versionOverride.store(0); }

}  // namespace pf
