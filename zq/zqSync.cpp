/*
 * Builds waits, semaphores, a recursive critical section and a readers-writer lock on platform
 * handles and pthread mutexes. The other waits go through zqWaitHandle, which turns platform
 * results into the three wait answers. In zqRwLock the critical section guards the counters, while
 * the semaphore only wakes sleepers, who test the counters again before going on.
 */
#include "zq/zqSync.h"

#include "platform/pfOs.h"

std::uint32_t zqWaitHandle(const zqHandle* holder, std::uint32_t ms)
{
    for (;;) {
        zqHandle handle = *holder;
        if (!handle)
            return zqWaitNone;
        switch (pf::waitOne(handle, ms)) {
        case pf::WaitResult::Signalled:
            return zqWaitSatisfied;
        case pf::WaitResult::TimedOut:
            if (ms != zqInfinite)
                return zqWaitTimedOut;
            break;  // cannot happen on an infinite wait; read the holder again
        case pf::WaitResult::Failed:
            return zqWaitNone;
        }
    }
}

std::uint32_t zqWaitForever(const zqHandle* holder) { return zqWaitHandle(holder, zqInfinite); }

std::uint32_t zqWaitTimed(const zqHandle* holder, std::uint32_t ms)
{
    // Passing zqInfinite through would make zqWaitHandle retry after a time-out; 0xFFFFFFFE comes
    // back as zqWaitTimedOut instead.
    return zqWaitHandle(holder, ms == zqInfinite ? zqLongestFinite : ms);
}

std::uint32_t zqWaitRearm(const zqHandle* holder) { return zqWaitRearmTimed(holder, zqInfinite); }

std::uint32_t zqWaitRearmTimed(const zqHandle* holder, std::uint32_t ms)
{
    std::uint32_t answer = zqWaitHandle(holder, ms);
    if (answer != zqWaitSatisfied)
        return answer;
    zqSemaphoreRelease(holder);
    return zqWaitSatisfied;
}

zqHandle zqSemaphoreCreate(zqHandle* holder, std::uint32_t initial, std::uint32_t maximum)
{
    if (maximum > zqSemaphoreMax)
        maximum = zqSemaphoreMax;
    // Cut after the maximum, so initial 5 with maximum 3 gives 3, and both values fit the signed
    // casts.
    if (initial > maximum)
        initial = maximum;
    *holder = pf::semaphoreCreate(static_cast<std::int32_t>(initial),
                                  static_cast<std::int32_t>(maximum));
    return *holder;
}

bool zqSemaphoreRelease(const zqHandle* holder) { return pf::semaphoreRelease(*holder, 1); }

void zqSemaphoreClose(zqHandle* holder)
{
    // The holder is emptied before the close, so a later read of it finds null and not a closed
    // handle.
    zqHandle handle = *holder;
    *holder = nullptr;
    pf::closeHandle(handle);
}

bool zqCriticalSection::init()
{
    initialised = 0;
    pthread_mutexattr_t attr;
    if (pthread_mutexattr_init(&attr) != 0)
        return false;
    bool ok = pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE) == 0 &&
              pthread_mutex_init(&mutex, &attr) == 0;
    pthread_mutexattr_destroy(&attr);
    if (ok)
        initialised = 1;
    return ok;
}

void zqCriticalSection::enter()
{
    if (initialised)
        pthread_mutex_lock(&mutex);
}

void zqCriticalSection::leave()
{
    if (initialised)
        pthread_mutex_unlock(&mutex);
}

void zqCriticalSection::destroy()
{
    if (initialised) {
        pthread_mutex_destroy(&mutex);
        initialised = 0;
    }
}

bool zqRwLock::init()
{
    lock.init();
    zqSemaphoreCreate(&semaphore, 1, zqSemaphoreMax);
    readers = 0;
    writerActive = 0;
    waitingWriters = 0;
    waiters = 0;
    preferWriters = 1;
    // Take the creation count so that the semaphore starts at 0.
    zqWaitForever(&semaphore);
    return lock.initialised && semaphore;
}

void zqRwLock::block()
{
    // Counted before the lock is left: an unlock that slips in before the wait sees a waiter and
    // signals, and the semaphore keeps that count, so the wake-up is not lost.
    ++waiters;
    lock.leave();
    zqWaitForever(&semaphore);
    lock.enter();
    if (--waiters != 0)
        zqSemaphoreRelease(&semaphore);  // pass the wake-up on
}

void zqRwLock::signal()
{
    // Takes any unused wake-up first, so repeated unlocks do not pile up counts.
    zqWaitHandle(&semaphore, 0);
    zqSemaphoreRelease(&semaphore);
}

std::uint32_t zqRwLock::lockExclusive()
{
    lock.enter();
    // Raised before the test, so new readers hold back while preferWriters is set.
    ++waitingWriters;
    while (readers != 0 || writerActive != 0)
        block();
    --waitingWriters;
    writerActive = 1;
    lock.leave();
    return 0;
}

std::uint32_t zqRwLock::lockShared()
{
    lock.enter();
    // After a write preferWriters is 0, so readers enter past waiting writers until an
    // unlockShared sets it to 1 again.
    while (writerActive != 0 || (preferWriters && waitingWriters != 0))
        block();
    ++readers;
    lock.leave();
    return 0;
}

std::uint32_t zqRwLock::unlockExclusive()
{
    lock.enter();
    writerActive = 0;
    preferWriters = 0;  // readers that queued behind the writer go first
    if (waiters != 0)
        signal();
    lock.leave();
    return 0;
}

std::uint32_t zqRwLock::unlockShared()
{
    lock.enter();
    --readers;
    preferWriters = 1;
    if (waiters != 0)
        signal();
    lock.leave();
    return 0;
}

void zqSleep(std::uint32_t ms) { pf::sleepMs(ms == zqInfinite ? zqLongestFinite : ms); }

void zqSleepForever()
{
    // One sleep would end after about 49.7 days, so it is repeated.
    for (;;)
        pf::sleepMs(zqLongestFinite);
}
