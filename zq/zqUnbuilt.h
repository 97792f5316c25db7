#pragma once
// Placeholder for an operation whose work is not written yet: it says so once
// on standard error, then the operation returns its neutral answer.
#include <atomic>
#include <cstdio>

inline void zqUnbuiltReport(const char* operation)
{
    std::fprintf(stderr, "unbuilt: %s\n", operation);
}

#define KLV_UNBUILT()                                                   \
    do {                                                                \
        static std::atomic<bool> klvUnbuiltSaid_{false};                \
        if (!klvUnbuiltSaid_.exchange(true, std::memory_order_relaxed)) \
            ::zqUnbuiltReport(__PRETTY_FUNCTION__);                     \
    } while (0)
