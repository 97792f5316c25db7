#pragma once
// A clock the test moves by hand, installed for the life of the scope.
#include <cstdint>
#include <vector>

#include "zq/zqClock.h"

namespace maintest {

class FakeClock : public zqHiResClock {
public:
    explicit FakeClock(std::uint64_t freq = 1000000, std::uint64_t start = 1000000)
        : freq_(freq), now_(start)
    {
        zqHiResClockInstall(this);
    }
    ~FakeClock() override { zqHiResClockInstall(nullptr); }

    std::uint64_t frequency() override { return freq_; }
    std::uint64_t counter() override { return now_; }
    // Sleeping moves the clock on to the wake-up time.
    void sleepUntil(std::uint64_t ticks) override
    {
        sleeps.push_back(ticks);
        if (ticks > now_)
            now_ = ticks;
    }

    void set(std::uint64_t ticks) { now_ = ticks; }
    void advance(std::uint64_t ticks) { now_ += ticks; }
    void advanceMs(std::uint64_t ms) { now_ += ms * freq_ / 1000; }

    std::vector<std::uint64_t> sleeps;

private:
    std::uint64_t freq_;
    std::uint64_t now_;
};

}  // namespace maintest
