#include "zq/zqGlobals.h"

namespace {

// A section built once, on the first call; never destroyed, so that exit
// routines running late can still take it.
template <int N>
zqCriticalSection& section()
{
    static zqCriticalSection* cs = [] {
        static zqCriticalSection s;
        s.init();
        return &s;
    }();
    return *cs;
}

}  // namespace

zqCriticalSection& gpuLock() { return section<5>(); }
zqCriticalSection& zqCriFsLock() { return section<0>(); }
zqCriticalSection& sdRequestLock() { return section<1>(); }
zqCriticalSection& sdStreamLock() { return section<2>(); }
zqCriticalSection& gpuTextureJobLock() { return section<3>(); }
zqCriticalSection& zqTaskGroupSlotsLock() { return section<4>(); }

zqHandle* sdRequestSemaphore()
{
    static zqHandle* holder = [] {
        static zqHandle h = nullptr;
        zqSemaphoreCreate(&h, 1, 1);
        return &h;
    }();
    return holder;
}

namespace {

// Built before the entry point, while only the main thread runs.
[[maybe_unused]] const bool builtAtStart =
    (gpuLock(), zqCriFsLock(), sdRequestLock(), sdStreamLock(), gpuTextureJobLock(), zqTaskGroupSlotsLock(),
     sdRequestSemaphore(), true);

}  // namespace
