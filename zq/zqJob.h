#pragma once
// Job queues and their worker threads.
//
// zqJobQueue: one worker that keeps every unfinished job and steps them pass
// after pass; an order key decides which jobs may overtake a busy one. All
// such queues are registered so that they can be stopped together.
// zqFifoJobQueue: one worker that runs each job to completion, first in first
// out.
#include <atomic>
#include <cstdint>

#include "zq/zqRefObject.h"
#include "zq/zqSync.h"
#include "zq/zqThread.h"

// Job state words.
constexpr std::uint32_t zqJobNormal = 0;
constexpr std::uint32_t zqJobCancelled = 1;
constexpr std::uint32_t zqJobPaused = 2;

// Answers of zqJob::step.
constexpr std::uint32_t zqJobFinished = 0;
constexpr std::uint32_t zqJobBusyHolding = 1;  // later jobs of key <= this key wait
constexpr std::uint32_t zqJobBusy = 2;
constexpr std::uint32_t zqJobWaiting = 3;      // no progress; holds back like 1

class zqJob : public zqRefObject {
public:
    zqJob();
    // Waits until the job is not counted as busy any more, then closes the
    // semaphores.
    ~zqJob() override;

    virtual std::uint32_t step() = 0;
    // Any state -> cancelled; a thread inside `pause` is let go.
    virtual void cancel();
    // Normal -> paused; answers the previous state, or the wait's answer.
    virtual std::uint32_t pause();
    // Paused -> normal.
    virtual void resume();

    bool isCancelled() { return zqAtomicRead(state) == zqJobCancelled; }
    bool isPaused() { return zqAtomicRead(state) == zqJobPaused; }

    // Count 1: idle or finished. A submitter that wants to learn when the job
    // is finished takes the count before submitting (submitTracked).
    zqHandle doneSemaphore = nullptr;
    // Count 1: not paused.
    zqHandle pauseSemaphore = nullptr;
    zqJob* next = nullptr;
    std::atomic<std::uint32_t> state{zqJobNormal};
    std::uint32_t orderKey = 0;
};

class zqJobWorker : public zqThread {
public:
    zqJobWorker();
    // Jobs still listed (a worker that never ran) are finished as cancelled.
    ~zqJobWorker() override;

    std::uint32_t run(std::uint32_t argument) override;

    // Adds a reference to the job and appends it to the pending list. A
    // worker whose loop has ended finishes the job as cancelled instead, on
    // the caller's thread, so that nobody waits for it for ever.
    void enqueue(zqJob* job);

    zqCriticalSection listLock;
    zqHandle workSemaphore = nullptr;  // maximum 0xFFFFFFF
    zqJob* pendingHead = nullptr;
    zqJob** pendingTail = &pendingHead;
    std::atomic<zqJob*> currentJob{nullptr};  // holds one reference
    std::atomic<std::uint32_t> stopFlag{0};
    std::atomic<std::uint32_t> cancelAllFlag{0};
    std::uint8_t closed = 0;  // set under listLock when the loop has ended

    // After a start: when no system thread could be made, closes the worker
    // as if its loop had ended (jobs listed or submitted later are finished
    // as cancelled). Answers whether it did.
    bool closeIfThreadMissing();

private:
    void close(zqJob*& local, zqJob**& localTail);
    std::uint32_t stepAsCurrent(zqJob* job);
    static void finish(zqJob* job);
    bool cancelAllCheck(zqJob*& local, zqJob**& localTail);
};

// Cancel, step until 0, give the done semaphore back, drop the reference.
void zqJobFinishCancelled(zqJob* job);

// Asks the worker to cancel and finish every job it holds, and cancels the
// job it is stepping now.
void zqJobCancelAll(zqJobWorker* worker);

class zqJobQueue : public zqRefObject {
public:
    // Allocates the queue with its worker (64 KB stack) and registers it.
    static zqJobQueue* create();
    // Stops the worker (jobs left in it are finished as cancelled) and
    // unregisters the queue.
    ~zqJobQueue() override;

    // Starts the worker thread on first use; answers the previous flag.
    std::uint32_t startWorker();
    // Queues the job (taking a reference). Without a worker nothing happens
    // and null is answered; else the job.
    zqJob* submit(zqJob* job);
    // As submit, but first takes the job's done count, so that waiting on the
    // done semaphore returns once the job is finished. Answers 0.
    std::uint32_t submitTracked(zqJob* job);

    // Stops the workers of every registered queue, waits for them to end and
    // detaches them; later submissions to those queues do nothing.
    static void stopAll();

    std::atomic<zqJobWorker*> worker{nullptr};
    std::atomic<std::uint32_t> started{0};

private:
    zqJobQueue() = default;
    void enqueue(zqJobWorker* w, zqJob* job);
};

// The registry's lock, created on first use.
zqCriticalSection& zqJobQueueRegistryLock();
// Number of registered queues (for checks).
std::uint32_t zqJobQueueRegistryCount();

// Runs a job on the caller's thread, for submitters without a queue.
void zqJobRunWithoutQueue(zqJob* job);

// ------------------------------------------------------------ first in, first out

class zqFifoJob : public zqRefObject {
public:
    zqFifoJob() = default;

    virtual bool isPending() { return pending.load() != 0; }
    // Sleeps 0 ms until the job was executed; answers its result.
    virtual std::uint32_t waitDone();
    virtual std::uint32_t execute() = 0;

    zqFifoJob* next = nullptr;
    std::atomic<std::uint8_t> pending{1};
    std::atomic<std::uint32_t> result{0};
};

class zqFifoWorker : public zqThread {
public:
    zqFifoWorker();
    // Jobs never taken (the worker ended or never ran) lose their reference
    // without being executed.
    ~zqFifoWorker() override;

    std::uint32_t run(std::uint32_t argument) override;
    // 1 for a missing job (or a worker whose loop has ended); else queues it
    // with a reference and answers 0.
    virtual std::uint32_t enqueue(zqFifoJob* job);
    // True while a job is queued or executing.
    virtual bool isBusy();
    // Sleeps 0 ms while busy; returns early when the worker thread is not
    // running, as nothing would ever empty the list.
    virtual void waitIdle();
    // zqThread::start; when no system thread could be made, later jobs are
    // refused (enqueue answers 1) instead of waiting for ever.
    std::uint32_t startWorker(std::uint32_t argument);

    zqHandle workSemaphore = nullptr;  // maximum 0xFFFFFFF
    zqCriticalSection listLock;
    zqFifoJob* head = nullptr;
    zqFifoJob* tail = nullptr;
    std::atomic<zqFifoJob*> executing{nullptr};
    std::uint8_t closed = 0;  // set under listLock when the loop has ended

private:
    bool threadRunning();
};

class zqFifoJobQueue : public zqRefObject {
public:
    static zqFifoJobQueue* create();
    // Lets the worker drain its list and end, waits until the list is empty,
    // drops the worker.
    ~zqFifoJobQueue() override;

    virtual void setPriority(std::int8_t value) { worker->setPriority(value); }
    virtual void setAffinity(std::uint32_t mask) { worker->setAffinity(mask); }
    virtual void setStackSize(std::uint32_t bytes) { worker->setStackSize(bytes); }
    virtual void setName(const char* text) { worker->setName(text); }
    virtual std::uint32_t start(std::uint32_t argument) { return worker->startWorker(argument); }
    virtual std::uint32_t enqueue(zqFifoJob* job) { return worker->enqueue(job); }
    virtual bool isBusy() { return worker->isBusy(); }
    virtual void waitIdle() { worker->waitIdle(); }

    zqFifoWorker* worker = nullptr;

private:
    zqFifoJobQueue() = default;
};

// A texture operation of the graphics core run on the texture job queue.
class zqTextureJob : public zqFifoJob {
public:
    zqTextureJob(std::uint32_t p0, std::uint32_t p1, std::uint32_t p2, std::uint32_t p3,
                 std::uint32_t p4, std::uint32_t p5)
        : params{p0, p1, p2, p3, p4, p5}
    {
    }
    std::uint32_t execute() override;

    std::uint32_t params[6];
};
