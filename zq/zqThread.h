#pragma once
// The engine's thread object. A thread class derives from zqThread and
// supplies `run`, executed on the new thread. Each start creates a run object
// that carries the system thread, its finished semaphore and the exit value.
#include <cstdint>

#include "platform/pfThread.h"
#include "zq/zqRefObject.h"
#include "zq/zqSync.h"

class zqThread;

// Maps the engine's signed priority byte to a system priority level: 0
// normal, 127 time critical, -128 idle, -127..-64 lowest, -63..-1 below
// normal, 1..62 above normal, 63..126 highest.
pf::ThreadPriority zqThreadPriorityLevel(std::int8_t priority);

// Applies a processor mask unless it is 0 or the system reports version 4.0.
// Answers whether it was applied.
bool zqThreadApplyAffinity(zqHandle thread, std::uint32_t mask);

class zqThreadRun : public zqRefObject {
public:
    // Creates the finished semaphore and the suspended system thread (which
    // holds one reference to this object), then applies priority and mask.
    zqThreadRun(zqThread* owner, std::int8_t priority, std::uint32_t affinityMask,
                std::uint32_t stackSize);
    // Closes the thread handle, then the finished semaphore.
    ~zqThreadRun() override;

    // 1 when there is no thread or it cannot be resumed, else 0.
    std::uint32_t start(std::uint32_t argument);
    // 2 when the system call fails (or there is no thread), else 0.
    std::uint32_t resume();
    std::uint32_t suspend();
    std::uint32_t readExitValue() const { return exitValue.load(); }
    // Wait for the end of `run` and re-arm, so that every later wait also
    // succeeds. Without a system thread these answer 2 at once: nothing will
    // ever release the finished semaphore.
    std::uint32_t waitForeverRearm();
    std::uint32_t waitRearm1000();

    zqThread* owner;
    std::atomic<std::uint32_t> exitValue{0};
    zqHandle thread = nullptr;
    std::uint32_t threadId = 0;
    zqHandle finished = nullptr;
    std::uint32_t argument = 0;
};

class zqThread : public zqRefObject {
public:
    zqThread();
    ~zqThread() override;

    virtual std::uint32_t run(std::uint32_t argument) = 0;

    // On a started thread these act on the running thread at once and leave
    // the stored value as it was; otherwise they store it for the next start.
    void setPriority(std::int8_t value);
    void setAffinity(std::uint32_t mask);
    void setStackSize(std::uint32_t bytes) { stackSize = bytes; }
    void setName(const char* text) { name = text; }

    // Always answers 0; a previous run object is released first.
    std::uint32_t start(std::uint32_t argument);
    // 2 without a run object (or without a system thread); otherwise waits for
    // `run` to return, re-arms, writes the exit value and answers 0.
    std::uint32_t wait(std::uint32_t* exitValueOut = nullptr);
    // The same with a 1000 ms limit: 1 when the thread has not finished.
    std::uint32_t timedWait(std::uint32_t* exitValueOut = nullptr);
    // 0 without a run object; 2 when the system call fails, else 0.
    std::uint32_t resume();
    std::uint32_t suspend();

    // The current run object with a reference added for the caller, or null.
    zqThreadRun* acquireRun();

    zqCriticalSection lock;
    zqThreadRun* runObject = nullptr;
    std::uint32_t affinityMask = 0;
    std::int8_t priority = 0;
    std::uint32_t stackSize = 0;
    const char* name = nullptr;  // kept alive by the caller

private:
    std::uint32_t waitWith(std::uint32_t (zqThreadRun::*how)(), std::uint32_t* exitValueOut);
};
