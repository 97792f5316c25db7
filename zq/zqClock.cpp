/*
 * Turns counter ticks into milliseconds, microseconds and sleeps, and measures spans with them. An
 * installed clock takes precedence everywhere; without one, the time functions read a static clock
 * of their own, while zqHiResClockGet hands out a separately allocated object. Releasing that
 * object therefore does not disturb the time functions.
 */
#include "zq/zqClock.h"

#include <chrono>
#include <new>
#include <thread>

#include "platform/pfOs.h"

namespace {

zqHiResClock* gInstalled = nullptr;
zqHiResClock* gOwned = nullptr;

zqHiResClock& source()
{
    static zqHiResClock system;
    return gInstalled != nullptr ? *gInstalled : system;
}

// The system's millisecond tick, for a clock without a counter.
std::uint64_t tickMs()
{
    return pf::performanceCounter() / (pf::performanceFrequency() / 1000);
}

}  // namespace

std::uint64_t zqHiResClock::frequency()
{
    return pf::performanceFrequency();
}

std::uint64_t zqHiResClock::counter()
{
    return pf::performanceCounter();
}

void zqHiResClock::sleepUntil(std::uint64_t ticks)
{
    const std::uint64_t f = frequency();
    const std::uint64_t now = counter();
    if (f == 0 || ticks <= now)
        return;
    // At 10,000,000 ticks per second, a target 5,000 ticks ahead gives 500,000 ns. The early
    // return above keeps the unsigned difference from wrapping.
    const long double ns = static_cast<long double>(ticks - now) * 1e9L / static_cast<long double>(f);
    std::this_thread::sleep_for(std::chrono::nanoseconds(static_cast<std::int64_t>(ns)));
}

zqHiResClock* zqHiResClockGet()
{
    if (gInstalled != nullptr)
        return gInstalled;
    if (gOwned == nullptr)
        gOwned = new (std::nothrow) zqHiResClock();
    return gOwned;
}

void zqHiResClockRelease()
{
    delete gOwned;
    // Lets the next zqHiResClockGet make a new object; pointers handed out earlier are dead from
    // here on.
    gOwned = nullptr;
}

void zqHiResClockInstall(zqHiResClock* clock)
{
    gInstalled = clock;
}

std::uint32_t zqGetTimeMs()
{
    zqHiResClock& clock = source();
    const std::uint64_t f = clock.frequency();
    if (f == 0)
        return static_cast<std::uint32_t>(tickMs());
    // Divided with a 64-bit mantissa (the extended precision the counter
    // needs to stay exact for long uptimes), truncated toward zero, then
    // taken modulo 2^32 like the 32-bit tick.
    const long double ms =
        static_cast<long double>(clock.counter()) / (static_cast<long double>(f) / 1000.0L);
    // Goes through 64 bits because converting an out-of-range floating value straight to 32 bits
    // is undefined: 4294967297 ms gives 1.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}

std::uint64_t zqGetTimeUs()
{
    zqHiResClock& clock = source();
    const std::uint64_t f = clock.frequency();
    if (f == 0)
        return tickMs() * 1000;
    const long double us =
        static_cast<long double>(clock.counter()) / (static_cast<long double>(f) / 1000000.0L);
    return static_cast<std::uint64_t>(us);
}

zqStopwatch::zqStopwatch(std::uint32_t initialValue) : startMs(zqGetTimeMs()), value(initialValue) {}

void zqStopwatch::reset()
{
    // Only the start moves; while paused is set, elapsedMs still counts from pauseMs.
    startMs = zqGetTimeMs();
}

std::uint32_t zqStopwatch::elapsedMs() const
{
    // Unsigned subtraction survives a wrap of the clock: start 0xFFFFFFF0 and now 0x10 give 32 ms.
    return zqGetTimeMs() - (paused != 0 ? pauseMs : startMs);
}
