/*
 * Builds a counting semaphore from a mutex, a count and a condition variable, and passes waits and
 * closes on any handle to the object's virtual methods.
 */
#include "platform/pfSync.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>

namespace pf {

namespace {

class Semaphore final : public WaitObject {
public:
    Semaphore(std::int32_t initial, std::int32_t maximum) : count_(initial), maximum_(maximum) {}

    WaitResult wait(std::uint32_t ms) override
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // Tested before sleeping and again after a wake-up, so 0 ms is a plain try and a spurious
        // wake takes nothing.
        auto ready = [this] { return count_ > 0; };
        if (ms == kInfinite) {
            changed_.wait(lock, ready);
        } else if (!changed_.wait_for(lock, std::chrono::milliseconds(ms), ready)) {
            return WaitResult::TimedOut;
        }
        --count_;
        return WaitResult::Signalled;
    }

    bool release(std::int32_t count, std::int32_t* previous)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Subtracting from the maximum cannot overflow as adding to the count could. With
            // maximum 5 and count 3, releasing 3 exceeds the 2 left and is refused, with *previous
            // untouched.
            if (count <= 0 || count > maximum_ - count_)
                return false;
            if (previous)
                *previous = count_;
            count_ += count;
        }
        // One unit can satisfy only one waiter; several units may satisfy several.
        if (count == 1)
            changed_.notify_one();
        else
            changed_.notify_all();
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::int32_t count_;
    std::int32_t maximum_;
};

}  // namespace

WaitResult waitOne(Handle handle, std::uint32_t ms)
{
    if (!handle)
        return WaitResult::Failed;
    return handle->wait(ms);
}

void closeHandle(Handle handle)
{
    if (handle)
        handle->close();
}

Handle semaphoreCreate(std::int32_t initial, std::int32_t maximum)
{
    if (maximum <= 0 || initial < 0 || initial > maximum)
        return nullptr;
    return new (std::nothrow) Semaphore(initial, maximum);
}

bool semaphoreRelease(Handle handle, std::int32_t count, std::int32_t* previous)
{
    // Gives null for a null handle and for a thread, so both answer false.
    auto* semaphore = dynamic_cast<Semaphore*>(handle);
    return semaphore && semaphore->release(count, previous);
}

}  // namespace pf
