#pragma once
// The display scenes' pool of four worker threads: a first-in first-out
// queue of small jobs (a kind and a parameter) fed through a counting
// semaphore. Nothing queues work today; the workers sleep on the semaphore
// until the pool stops.
#include <cstdint>
#include <vector>

#include "zq/zqSync.h"
#include "zq/zqThread.h"

struct dsThreadJob {
    std::int32_t kind = 0;
    void* param = nullptr;
};

class dsThreadPool;

class dsThreadWorker : public zqThread {
public:
    explicit dsThreadWorker(dsThreadPool* owner);
    ~dsThreadWorker() override;
    std::uint32_t run(std::uint32_t argument) override;
    // Runs one job by its kind (an unknown kind does nothing).
    static void execute(const dsThreadJob& job);

    zqCriticalSection workerLock;
    std::atomic<std::uint8_t> busy{0};
    std::atomic<std::uint8_t> finished{0};
    dsThreadJob current;
    dsThreadPool* pool;
};

class dsThreadPool {
public:
    static constexpr std::uint32_t kWorkers = 4;
    static constexpr std::uint32_t kAffinity[kWorkers] = {0x2, 0x4, 0x8, 0x20};

    dsThreadPool();
    ~dsThreadPool();
    dsThreadPool(const dsThreadPool&) = delete;
    dsThreadPool& operator=(const dsThreadPool&) = delete;

    // Waits for a job: true when the pool stops, else false with the job.
    bool take(dsThreadJob* out);
    // Appends a job and wakes one worker.
    void queue(std::int32_t kind, void* param);
    void shutdown();
    std::size_t queued();

    std::vector<dsThreadWorker*> workers;
    std::vector<dsThreadJob*> jobs;
    zqCriticalSection jobLock;
    zqHandle jobSemaphore = nullptr;
    std::atomic<std::uint8_t> stopping{0};
    bool shutDown = false;
};

// A job of kind 4: one step of a stadium staff person's state machine
// (param is the person). The stadium, which owns the persons, sets the
// stepper; while none is set the job does nothing.
extern void (*gDsStaffStepJob)(void* person);
void dsThreadJobStaffStep(void* person);

dsThreadPool* dsThreadPoolCreate();
void dsThreadPoolDestroy();
dsThreadPool* dsThreadPoolGet();
