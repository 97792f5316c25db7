#pragma once
// Root of the reference-counted engine classes, and the create-once routine
// for process-wide objects.
//
// A new object has count 1, owned by whoever constructed it. Every further
// holder adds a reference before it stores the pointer where another thread
// can see it, and every holder releases exactly once; the last release
// destroys the object (it must have been made with new).
#include <atomic>
#include <cstdint>
#include <new>

#include "platform/pfOs.h"
#include "zq/zqSync.h"

class zqRefObject {
public:
    zqRefObject() { initRef(); }
    virtual ~zqRefObject() = default;
    zqRefObject(const zqRefObject&) = delete;
    zqRefObject& operator=(const zqRefObject&) = delete;

    // Sets the count to 1; answers the previous count.
    std::int32_t initRef() { return zqAtomicExchange(refCount, 1); }
    // True when the incremented count is not 0.
    bool addRef() { return zqAtomicIncrement(refCount); }
    // Answers 1 while the object is still alive, 0 when this call destroyed it.
    std::int32_t release();

    std::atomic<std::int32_t> refCount{0};
};

// Create-once storage for a process-wide object: raw storage, an instance word
// and a guard word. Needs no lock and is never destroyed. Declare it static
// (it is constant-initialised) and call get with a routine that constructs
// the object in the storage it is given and answers it.
template <class T>
class zqCreateOnce {
public:
    constexpr zqCreateOnce() = default;
    zqCreateOnce(const zqCreateOnce&) = delete;
    zqCreateOnce& operator=(const zqCreateOnce&) = delete;

    template <class Build>
    T* get(Build&& build)
    {
        for (;;) {
            T* instance = zqAtomicCompareExchange(instance_, nullptr, nullptr);
            if (instance)
                return instance;
            if (zqAtomicAdd(guard_, 1) != 0) {
                // Someone else is building it.
                zqAtomicExchange(guard_, 1);
                pf::sleepMs(1);
                continue;
            }
            T* built = build(static_cast<void*>(storage_));
            zqAtomicExchange(instance_, built);
        }
    }

    // Builds a default-constructed T.
    T* get()
    {
        return get([](void* storage) { return ::new (storage) T(); });
    }

private:
    alignas(T) unsigned char storage_[sizeof(T)]{};
    std::atomic<T*> instance_{nullptr};
    std::atomic<std::int32_t> guard_{0};
};
