/*
 * Runs a derived class's `run` on a system thread and hands its exit value to waiters.
 * zqThread::start builds a zqThreadRun, whose constructor makes a suspended thread, and then
 * resumes it; zqThreadProcedure calls `run`, stores the result and releases the finished semaphore
 * the waits use. Reference counts hold this together: the zqThread keeps its current run object,
 * and a started thread keeps both objects until its procedure ends.
 */
#include "zq/zqThread.h"

#include <new>

#include "platform/pfOs.h"

namespace {

struct zqThreadCell {
    zqThreadRun* run;
};

// Runs on the new thread.
std::uint32_t zqThreadProcedure(void* argument)
{
    auto* cell = static_cast<zqThreadCell*>(argument);
    zqThreadRun* runObject = cell->run;
    delete cell;

    zqThread* owner = runObject->owner;
    // The exit value is stored before the semaphore is released, so a waiter that wakes reads the
    // final value.
    runObject->exitValue.store(owner->run(runObject->argument));
    zqSemaphoreRelease(&runObject->finished);

    // If this is the last reference, ~zqThread runs here and drops its own hold on the run object;
    // the two references still held keep runObject valid below.
    owner->release();      // the start's reference on the owner
    runObject->release();  // the start's reference on the run object
    runObject->release();  // the run object's reference to itself
    return 0;
}

}  // namespace

pf::ThreadPriority zqThreadPriorityLevel(std::int8_t priority)
{
    // The exact values come before the ranges: -128 would otherwise pass `priority <= -64` and
    // become lowest, and 127 would end as highest.
    if (priority == 0)
        return pf::ThreadPriority::Normal;
    if (priority == 127)
        return pf::ThreadPriority::TimeCritical;
    if (priority == -128)
        return pf::ThreadPriority::Idle;
    if (priority <= -64)
        return pf::ThreadPriority::Lowest;
    if (priority < 0)
        return pf::ThreadPriority::BelowNormal;
    if (priority <= 62)
        return pf::ThreadPriority::AboveNormal;
    return pf::ThreadPriority::Highest;
}

bool zqThreadApplyAffinity(zqHandle thread, std::uint32_t mask)
{
    if (mask == 0)
        return false;
    pf::SystemVersion version = pf::systemVersion();
    if (version.major == 4 && version.minor == 0)
        return false;
    pf::threadSetAffinity(thread, mask);  // failure ignored
    return true;
}

// ---------------------------------------------------------------- run object

zqThreadRun::zqThreadRun(zqThread* ownerThread, std::int8_t priority, std::uint32_t affinityMask,
                         std::uint32_t stackSize)
{
    zqSemaphoreCreate(&finished, 0, 1);
    addRef();  // belongs to the thread procedure
    // Not counted: the owner already holds this object, and a lasting reference back would keep
    // both alive forever.
    owner = ownerThread;
    auto* cell = new zqThreadCell{this};
    // Suspended, so that priority, mask and argument are in place before `run` begins.
    thread = pf::threadCreateSuspended(&zqThreadProcedure, cell, stackSize, &threadId);
    if (!thread) {
        // Nothing will run: give back what the procedure would have given.
        delete cell;
        zqAtomicDecrement(refCount);
        return;
    }
    if (priority != 0)
        pf::threadSetPriority(thread, zqThreadPriorityLevel(priority));
    zqThreadApplyAffinity(thread, affinityMask);
}

zqThreadRun::~zqThreadRun()
{
    pf::closeHandle(thread);
    thread = nullptr;
    zqSemaphoreClose(&finished);
}

std::uint32_t zqThreadRun::start(std::uint32_t startArgument)
{
    if (!thread)
        return 1;
    // Both references are taken before the resume, because the thread may finish and release them
    // before threadResume returns.
    addRef();
    owner->addRef();
    argument = startArgument;
    if (pf::threadResume(thread) < 0) {
        owner->release();
        release();
        return 1;
    }
    return 0;
}

std::uint32_t zqThreadRun::resume()
{
    return pf::threadResume(thread) < 0 ? 2 : 0;
}

std::uint32_t zqThreadRun::suspend()
{
    return pf::threadSuspend(thread) < 0 ? 2 : 0;
}

std::uint32_t zqThreadRun::waitForeverRearm()
{
    if (!thread)
        return zqWaitNone;
    return zqWaitRearm(&finished);
}

std::uint32_t zqThreadRun::waitRearm1000()
{
    if (!thread)
        return zqWaitNone;
    return zqWaitRearmTimed(&finished, 1000);
}

// ---------------------------------------------------------------- thread

zqThread::zqThread() { lock.init(); }

zqThread::~zqThread()
{
    if (runObject) {
        runObject->release();
        runObject = nullptr;
    }
    lock.destroy();
}

void zqThread::setPriority(std::int8_t value)
{
    // Once a first start has happened the stored value no longer changes, even after the thread
    // ends. With 5 set before the first start and -5 after it, -5 reaches only the current thread
    // and the next start uses 5 again.
    zqThreadRun* current = acquireRun();
    if (!current) {
        priority = value;
        return;
    }
    if (current->thread)
        pf::threadSetPriority(current->thread, zqThreadPriorityLevel(value));
    current->release();
}

void zqThread::setAffinity(std::uint32_t mask)
{
    zqThreadRun* current = acquireRun();
    if (!current) {
        affinityMask = mask;
        return;
    }
    if (current->thread)
        zqThreadApplyAffinity(current->thread, mask);
    current->release();
}

std::uint32_t zqThread::start(std::uint32_t argument)
{
    lock.enter();
    if (runObject) {
        zqThreadRun* old = runObject;
        runObject = nullptr;
        lock.leave();
        old->release();
        lock.enter();
    }
    auto* fresh = new zqThreadRun(this, priority, affinityMask, stackSize);
    // A start on another thread may have slipped in while the lock was free.
    zqThreadRun* replaced = runObject;
    runObject = fresh;
    lock.leave();
    if (replaced)
        replaced->release();
    fresh->start(argument);
    return 0;
}

// The reference is added under the lock; otherwise a start elsewhere could release the run object
// between the read and the addRef.
zqThreadRun* zqThread::acquireRun()
{
    zqLockGuard guard(lock);
    if (runObject)
        runObject->addRef();
    return runObject;
}

// The reference held across the wait keeps the semaphore alive if a start replaces the run object
// meanwhile, and the exit value comes from the run that was waited for. On a time-out the output
// is left untouched.
std::uint32_t zqThread::waitWith(std::uint32_t (zqThreadRun::*how)(), std::uint32_t* exitValueOut)
{
    zqThreadRun* current = acquireRun();
    if (!current)
        return zqWaitNone;
    std::uint32_t answer = (current->*how)();
    if (answer == zqWaitSatisfied && exitValueOut)
        *exitValueOut = current->readExitValue();
    current->release();
    return answer;
}

std::uint32_t zqThread::wait(std::uint32_t* exitValueOut)
{
    return waitWith(&zqThreadRun::waitForeverRearm, exitValueOut);
}

std::uint32_t zqThread::timedWait(std::uint32_t* exitValueOut)
{
    return waitWith(&zqThreadRun::waitRearm1000, exitValueOut);
}

std::uint32_t zqThread::resume()
{
    zqThreadRun* current = acquireRun();
    if (!current)
        return 0;
    std::uint32_t answer = current->resume();
    current->release();
    return answer;
}

std::uint32_t zqThread::suspend()
{
    zqThreadRun* current = acquireRun();
    if (!current)
        return 0;
    std::uint32_t answer = current->suspend();
    current->release();
    return answer;
}
