#pragma once
// Operating-system stand-in: waitable handles and counting semaphores.
//
// A handle is a pointer to a waitable object (a semaphore or a thread); the
// null handle means "none". Handles are closed with closeHandle.
#include <cstdint>

namespace pf {

// Time-out value that never expires.
constexpr std::uint32_t kInfinite = 0xFFFFFFFFu;

// Answers of a wait: the object was signalled, the time-out passed, or the
// wait could not be made at all (no object, wrong object).
enum class WaitResult : std::uint32_t { Signalled = 0, TimedOut = 1, Failed = 2 };

class WaitObject {
public:
    virtual ~WaitObject() = default;
    // Waits at most `ms` milliseconds (kInfinite: no limit).
    virtual WaitResult wait(std::uint32_t ms) = 0;
    // Gives the object back; threads override this because a running thread
    // outlives its handle.
    virtual void close() { delete this; }
};

using Handle = WaitObject*;

WaitResult waitOne(Handle handle, std::uint32_t ms);
void closeHandle(Handle handle);

// Counting semaphore with a maximum count. Creation fails (answers null) when
// the maximum is not positive or the initial count lies outside 0..maximum.
Handle semaphoreCreate(std::int32_t initial, std::int32_t maximum);
// Adds `count` (> 0); fails without change when that would pass the maximum
// or the handle is not a semaphore. `previous` receives the old count.
bool semaphoreRelease(Handle handle, std::int32_t count = 1, std::int32_t* previous = nullptr);

}  // namespace pf
