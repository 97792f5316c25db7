#include "prg/system/task/sysPeriodicThread.h"

#include "platform/pfOs.h"
#include "platform/pfTimer.h"
#include "prg/system/task/sysTaskRegistry.h"

bool sysPeriodicThread::start(std::uint32_t affinity, std::uint32_t periodMs)
{
    if (state.load() == kRunning)
        return false;
    // The new run object is made with the stored mask.
    affinityMask = affinity;
    period = periodMs;
    if (state.load() == kIdle && sysTaskRegistry::add(this) == 0)
        return false;
    // Set before the thread exists: a thread whose first step ends the loop
    // must find its stop word clear and leave the state at idle behind it.
    zqAtomicExchange(stopWord, 0u);
    state.store(kRunning);
    zqThread::start(0);
    zqThreadRun* current = acquireRun();
    bool started = current && current->thread;
    if (current)
        current->release();
    if (!started) {
        sysTaskRegistry::remove(this);
        state.store(kIdle);
    }
    return started;
}

std::uint32_t sysPeriodicThread::run(std::uint32_t argument)
{
    pf::PeriodicTimer timer;
    if (period != 0)
        timer.start(period);
    onStart(argument);
    while (zqAtomicRead(stopWord) == 0) {
        if (step(argument))
            break;
        if (timer.armed())
            timer.waitTick();
        else
            pf::sleepMs(0);
    }
    timer.stop();
    onStop(argument);
    sysTaskRegistry::remove(this);
    state.store(kIdle);
    return 0;
}

void sysPeriodicThread::stop()
{
    zqAtomicExchange(stopWord, 1u);
    for (;;) {
        zqThreadRun* current = acquireRun();
        if (!current)
            break;  // never started: nothing runs
        std::uint32_t answer = current->waitRearm1000();
        current->release();
        // 0: the loop has ended; 2: there is no system thread to wait for.
        if (answer != zqWaitTimedOut)
            break;
    }
    sysTaskRegistry::remove(this);
}
