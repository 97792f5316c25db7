#pragma once
// Worker threads of the game system: a start operation once, then a step in
// a loop until told to stop, waking at once (period 0: the thread yields
// between steps) or on every tick of a periodic timer. Every started thread
// is entered in the thread registry, which can stop them all at shut-down.
#include <atomic>
#include <cstdint>

#include "zq/zqThread.h"

class sysPeriodicThread : public zqThread {
public:
    // Life of a thread: idle -> registered -> running -> idle when its loop
    // ends.
    static constexpr std::uint8_t kIdle = 0;
    static constexpr std::uint8_t kRegistered = 1;
    static constexpr std::uint8_t kRunning = 2;

    sysPeriodicThread() = default;
    ~sysPeriodicThread() override = default;

    // Starts the thread with a processor mask (best effort) and a period in
    // milliseconds (0: no timer). False when it is running already, cannot be
    // registered or no system thread could be made.
    bool start(std::uint32_t affinity, std::uint32_t periodMs);
    // Tells the thread to stop and waits until its loop has ended (in rounds
    // of 1000 ms, for as long as the current step takes), then takes it out
    // of the registry. Returns at once for a thread that was never started.
    // The caller keeps its own reference. Must not be called from the thread
    // itself (its step answers true to end the loop instead).
    void stop();

    std::uint32_t run(std::uint32_t argument) final;

    virtual void onStart(std::uint32_t argument) { (void)argument; }
    // Answers true to end the loop.
    virtual bool step(std::uint32_t argument) = 0;
    virtual void onStop(std::uint32_t argument) { (void)argument; }

    bool stopRequested() { return zqAtomicRead(stopWord) != 0; }

    std::atomic<std::uint8_t> state{kIdle};
    std::atomic<std::uint8_t> registryIndex{0};
    std::uint32_t period = 0;
    std::atomic<std::uint32_t> stopWord{0};
};
