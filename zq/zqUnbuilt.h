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

// A watcher a test may install to hear of every placeholder reached, each
// time it is reached (the log above names each one once only).
using zqUnbuiltWatcherFn = void (*)(const char* operation);
inline std::atomic<zqUnbuiltWatcherFn>& zqUnbuiltWatcher()
{
    static std::atomic<zqUnbuiltWatcherFn> watcher{nullptr};
    return watcher;
}

#define KLV_UNBUILT()                                                   \
    do {                                                                \
        if (const ::zqUnbuiltWatcherFn klvWatch_ =                      \
                ::zqUnbuiltWatcher().load(std::memory_order_relaxed))   \
            klvWatch_(__PRETTY_FUNCTION__);                             \
        static std::atomic<bool> klvUnbuiltSaid_{false};                \
        if (!klvUnbuiltSaid_.exchange(true, std::memory_order_relaxed)) \
            ::zqUnbuiltReport(__PRETTY_FUNCTION__);                     \
    } while (0)
