#pragma once
// Operating-system stand-in: a periodic timer that a thread sleeps on.
//
// Ticks fall on fixed absolute deadlines (start + n * period on the
// monotonic clock), so a thread that works for part of a period still wakes
// in phase. When ticks were missed while the thread was busy, the next wait
// returns at once and the following ones are back on the grid: missed ticks
// are not made up one by one.
#include <cstdint>
#include <ctime>

namespace pf {

class PeriodicTimer {
public:
    // Arms the timer: the first tick is due at once, then one every
    // `periodMs` milliseconds (0 is taken as 1).
    void start(std::uint32_t periodMs);
    // Sleeps until the next due tick (returns at once when one is already
    // due) and moves the deadline on to the first tick after now.
    void waitTick();
    bool armed() const { return armed_; }
    void stop() { armed_ = false; }

private:
    timespec next_{};
    std::uint64_t periodNs_ = 0;
    bool armed_ = false;
};

}  // namespace pf
