#pragma once
// Thin synchronisation helpers shared by threads, job queues, the file layer
// and the sound driver: handle waits, semaphores, critical sections, lock
// guards, atomic words, a readers-writer lock and sleeping.
//
// Waits answer 0 when satisfied, 1 when a finite time-out passed and 2 when
// there is nothing to wait for or the wait failed.
#include <atomic>
#include <cstdint>
#include <pthread.h>
#include <type_traits>

#include "platform/pfSync.h"

constexpr std::uint32_t zqInfinite = 0xFFFFFFFFu;
// Longest finite time: what an "infinite" timed wait or sleep becomes, so that
// a time-out stays possible.
constexpr std::uint32_t zqLongestFinite = 0xFFFFFFFEu;
constexpr std::uint32_t zqSemaphoreMax = 0x7FFFFFFFu;

constexpr std::uint32_t zqWaitSatisfied = 0;
constexpr std::uint32_t zqWaitTimedOut = 1;
constexpr std::uint32_t zqWaitNone = 2;

// A handle holder is a field holding a handle; the waits take the holder and
// read the handle again on every retry. A null handle means none.
using zqHandle = pf::Handle;

std::uint32_t zqWaitHandle(const zqHandle* holder, std::uint32_t ms);
std::uint32_t zqWaitForever(const zqHandle* holder);
// An infinite time-out is shortened to zqLongestFinite.
std::uint32_t zqWaitTimed(const zqHandle* holder, std::uint32_t ms);
// For semaphores of maximum 1 whose count 1 means "owner idle": waits and, on
// success, gives the count back, so the state is observed and not taken.
// Answers 0 on success, else the zqWaitHandle answer.
std::uint32_t zqWaitRearm(const zqHandle* holder);
std::uint32_t zqWaitRearmTimed(const zqHandle* holder, std::uint32_t ms);

// Creates a semaphore into the holder and answers it (null on failure). A
// maximum above 0x7FFFFFFF is cut to 0x7FFFFFFF, the initial count to the
// maximum.
zqHandle zqSemaphoreCreate(zqHandle* holder, std::uint32_t initial, std::uint32_t maximum);
// Adds 1; false when the semaphore is missing or already at its maximum.
bool zqSemaphoreRelease(const zqHandle* holder);
// Closes the holder's handle and clears the holder.
void zqSemaphoreClose(zqHandle* holder);

// Re-entrant lock (a recursive mutex) that remembers whether it was set up.
// Entering or leaving one whose set-up failed does nothing.
struct zqCriticalSection {
    constexpr zqCriticalSection() = default;
    zqCriticalSection(const zqCriticalSection&) = delete;
    zqCriticalSection& operator=(const zqCriticalSection&) = delete;

    bool init();     // sets `initialised` to 1 on success
    void enter();
    void leave();
    void destroy();  // only when initialised; clears the flag

    std::uint8_t initialised = 0;
    pthread_mutex_t mutex{};
};

// Scoped hold of a critical section: enters in the constructor, leaves in the
// destructor when held.
class zqLockGuard {
public:
    explicit zqLockGuard(zqCriticalSection& cs) : cs_(&cs)
    {
        cs_->enter();
        held_ = 1;
    }
    ~zqLockGuard()
    {
        if (held_)
            cs_->leave();
    }
    zqLockGuard(const zqLockGuard&) = delete;
    zqLockGuard& operator=(const zqLockGuard&) = delete;

    void unlock()  // leaves early; the destructor then does nothing
    {
        if (held_) {
            held_ = 0;
            cs_->leave();
        }
    }

private:
    zqCriticalSection* cs_;
    std::uint8_t held_ = 0;
};

// Scoped hold of one fixed process-wide critical section, reached through
// Get; it keeps only the held flag.
template <zqCriticalSection& (*Get)()>
class zqFixedLockGuard {
public:
    zqFixedLockGuard()
    {
        Get().enter();
        held_ = 1;
    }
    ~zqFixedLockGuard()
    {
        if (held_)
            Get().leave();
    }
    zqFixedLockGuard(const zqFixedLockGuard&) = delete;
    zqFixedLockGuard& operator=(const zqFixedLockGuard&) = delete;

    void unlock()
    {
        if (held_) {
            held_ = 0;
            Get().leave();
        }
    }

private:
    std::uint8_t held_ = 0;
};

// Atomic word operations (sequentially consistent, like the interlocked
// operations they stand for).
template <class T>
T zqAtomicExchange(std::atomic<T>& word, std::type_identity_t<T> value)
{
    return word.exchange(value);
}

// Stores `value` when the word equals `expected`; answers the previous value.
template <class T>
T zqAtomicCompareExchange(std::atomic<T>& word, std::type_identity_t<T> value,
                          std::type_identity_t<T> expected)
{
    word.compare_exchange_strong(expected, value);
    return expected;
}

template <class T>
T zqAtomicRead(std::atomic<T>& word)
{
    return word.load();
}

// Answers the previous value.
template <class T>
T zqAtomicAdd(std::atomic<T>& word, std::type_identity_t<T> amount)
{
    static_assert(std::is_integral_v<T>);
    return word.fetch_add(amount);
}

// True when the incremented value is not 0.
template <class T>
bool zqAtomicIncrement(std::atomic<T>& word)
{
    static_assert(std::is_integral_v<T>);
    return word.fetch_add(1) != static_cast<T>(-1);
}

// True when the decremented value is not 0.
template <class T>
bool zqAtomicDecrement(std::atomic<T>& word)
{
    static_assert(std::is_integral_v<T>);
    return word.fetch_sub(1) != static_cast<T>(1);
}

// Readers-writer lock built from a critical section and a semaphore; writers
// are preferred while readers hold it. Not re-entrant. Created by init, which
// belongs inside a create-once routine.
struct zqRwLock {
    zqRwLock() = default;
    zqRwLock(const zqRwLock&) = delete;
    zqRwLock& operator=(const zqRwLock&) = delete;

    bool init();
    std::uint32_t lockExclusive();
    std::uint32_t unlockExclusive();
    std::uint32_t lockShared();
    std::uint32_t unlockShared();

    zqCriticalSection lock;
    std::uint32_t readers = 0;
    std::uint32_t writerActive = 0;
    std::uint32_t waitingWriters = 0;
    std::uint8_t preferWriters = 1;
    std::uint32_t waiters = 0;
    zqHandle semaphore = nullptr;

private:
    void block();   // one round of waiting; called and left inside `lock`
    void signal();  // leaves the semaphore at count 1
};

// Sleeps; an infinite time is shortened to zqLongestFinite.
void zqSleep(std::uint32_t ms);
[[noreturn]] void zqSleepForever();
