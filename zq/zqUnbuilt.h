#pragma once
// Placeholder for an operation whose work is not written yet: the operation
// returns its neutral answer. With KLV_LOG_UNBUILT set in the environment
// (for developers and tests) it also says so once on standard error; a
// player's standard error stays free of it.
#include <atomic>
#include <cstdio>
#include <cstdlib>

inline void zqUnbuiltReport(const char* operation)
{
    if (std::getenv("KLV_LOG_UNBUILT") != nullptr)
        std::fprintf(stderr, "unbuilt: %s\n", operation);
}

#define KLV_UNBUILT()                                                   \
    do {                                                                \
        static std::atomic<bool> klvUnbuiltSaid_{false};                \
        if (!klvUnbuiltSaid_.exchange(true, std::memory_order_relaxed)) \
            ::zqUnbuiltReport(__PRETTY_FUNCTION__);                     \
    } while (0)
