#include "platform/pfOs.h"

#include <chrono>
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

std::uint64_t performanceFrequency() { return 1000000000ull; }

}  // namespace pf
