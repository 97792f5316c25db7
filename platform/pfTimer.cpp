#include "platform/pfTimer.h"

#include <cerrno>

namespace pf {

namespace {

constexpr std::uint64_t kNsPerSecond = 1000000000ull;

std::uint64_t toNs(const timespec& t)
{
    return static_cast<std::uint64_t>(t.tv_sec) * kNsPerSecond +
           static_cast<std::uint64_t>(t.tv_nsec);
}

timespec fromNs(std::uint64_t ns)
{
    timespec t{};
    t.tv_sec = static_cast<time_t>(ns / kNsPerSecond);
    t.tv_nsec = static_cast<long>(ns % kNsPerSecond);
    return t;
}

std::uint64_t nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return toNs(t);
}

}  // namespace

void PeriodicTimer::start(std::uint32_t periodMs)
{
    periodNs_ = std::uint64_t{periodMs == 0 ? 1u : periodMs} * 1000000ull;
    next_ = fromNs(nowNs());
    armed_ = true;
}

void PeriodicTimer::waitTick()
{
    if (!armed_)
        return;
    std::uint64_t due = toNs(next_);
    std::uint64_t now = nowNs();
    if (now < due) {
        // A signal may cut the sleep short; the deadline is absolute, so
        // sleeping again costs nothing.
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next_, nullptr) == EINTR) {
        }
        now = nowNs();
    }
    // The next deadline is the first grid point after now.
    if (now >= due)
        due += ((now - due) / periodNs_ + 1) * periodNs_;
    next_ = fromNs(due);
}

}  // namespace pf
