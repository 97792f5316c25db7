#pragma once
// The program's clocks: the high-resolution clock object (performance
// counter and its frequency), the millisecond and microsecond clocks read
// from it, and the stopwatch record that scenes and the main director keep.
//
// Every reader goes through the installed clock when one is installed (a
// test's fake), else through the system's counter.
#include <cstdint>

class zqHiResClock {
public:
    virtual ~zqHiResClock() = default;
    // Ticks per second; 0 when the system has no counter.
    virtual std::uint64_t frequency();
    virtual std::uint64_t counter();
    // Sleeps until the counter reaches `ticks` (at once when it has).
    virtual void sleepUntil(std::uint64_t ticks);
};

// The program-wide clock object, created on first use (the installed one
// when there is one).
zqHiResClock* zqHiResClockGet();
// Deletes the clock object made by zqHiResClockGet; an installed clock is
// only forgotten by the program-wide pointer (its installer owns it).
void zqHiResClockRelease();
// Makes every clock reader use `clock` (null: the system's counter again).
// The caller keeps it alive while installed.
void zqHiResClockInstall(zqHiResClock* clock);

// Milliseconds of the counter as an unsigned 32-bit value (wrapping), or the
// system's millisecond tick when there is no counter.
std::uint32_t zqGetTimeMs();
// Microseconds of the counter (milliseconds in microseconds when there is no
// counter).
std::uint64_t zqGetTimeUs();

// Stopwatch record: start and pause times in milliseconds (zqGetTimeMs), a
// paused flag, and a value given at creation that its owner may use (the
// boot and reset scenes keep their step number there).
struct zqStopwatch {
    explicit zqStopwatch(std::uint32_t initialValue = 0);

    // Start time := now.
    void reset();
    // Now - (pause time while paused, else start time), in milliseconds.
    std::uint32_t elapsedMs() const;

    std::uint32_t startMs = 0;
    std::uint32_t pauseMs = 0;
    std::uint32_t paused = 0;
    std::uint32_t value = 0;
};
