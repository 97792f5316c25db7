/*
 * Runs jobs on worker threads through two kinds of queue. A zqJobQueue worker steps its unfinished
 * jobs repeatedly, in list order and subject to their order keys, until each answers finished; a
 * zqFifoWorker executes each job once, in order. Submitting adds a reference and a work-semaphore
 * count, and finishing or cancelling a job drops that reference. The registry knows each
 * zqJobQueue, so stopAll can shut down their workers together.
 */
#include "zq/zqJob.h"

#include <algorithm>
#include <new>
#include <vector>

#include "zq/zqTextureJobHook.h"

namespace {

constexpr std::uint32_t kWorkSemaphoreMax = 0xFFFFFFFu;
constexpr std::uint32_t kJobWorkerStack = 0x10000;

struct zqJobQueueRegistry {
    zqCriticalSection lock;
    std::vector<zqJobQueue*> queues;
};

constinit zqCreateOnce<zqJobQueueRegistry> registryOnce;

zqJobQueueRegistry& registry()
{
    return *registryOnce.get([](void* storage) {
        auto* built = ::new (storage) zqJobQueueRegistry();
        built->lock.init();
        return built;
    });
}

}  // namespace

zqCriticalSection& zqJobQueueRegistryLock() { return registry().lock; }

std::uint32_t zqJobQueueRegistryCount()
{
    zqJobQueueRegistry& r = registry();
    zqLockGuard guard(r.lock);
    return static_cast<std::uint32_t>(r.queues.size());
}

// ---------------------------------------------------------------- zqJob

zqJob::zqJob()
{
    // Both counts start at 1, meaning idle and not paused. submitTracked takes the done count and
    // finishing returns it; pause takes the pause count and resume or cancel returns it.
    zqSemaphoreCreate(&doneSemaphore, 1, 1);
    zqSemaphoreCreate(&pauseSemaphore, 1, 1);
}

zqJob::~zqJob()
{
    // Never destroyed while a submitter still counts it as busy.
    zqWaitRearm(&doneSemaphore);
    zqSemaphoreClose(&pauseSemaphore);
    zqSemaphoreClose(&doneSemaphore);
}

void zqJob::cancel()
{
    // Only a paused job has its pause count taken or about to be taken, so for other states the
    // exchange is enough.
    if (zqAtomicExchange(state, zqJobCancelled) != zqJobPaused)
        return;
    // A thread inside `pause` may not have taken the pause count yet: hand
    // it back until it has, then leave the job not paused.
    while (zqWaitHandle(&pauseSemaphore, 0) == zqWaitSatisfied) {
        zqSleep(0);
        zqSemaphoreRelease(&pauseSemaphore);
    }
    zqSemaphoreRelease(&pauseSemaphore);
}

std::uint32_t zqJob::pause()
{
    // The state changes before the count is taken, and cancel may run between the two; its loop
    // handles that gap. A job that is not in the normal state is left alone and its state is
    // returned.
    std::uint32_t previous = zqAtomicCompareExchange(state, zqJobPaused, zqJobNormal);
    if (previous != zqJobNormal)
        return previous;
    return zqWaitForever(&pauseSemaphore);
}

void zqJob::resume()
{
    // Succeeds only from paused, so a cancelled job stays cancelled and the count is returned
    // once.
    if (zqAtomicCompareExchange(state, zqJobNormal, zqJobPaused) == zqJobPaused)
        zqSemaphoreRelease(&pauseSemaphore);
}

void zqJobFinishCancelled(zqJob* job)
{
    // Cancelling comes first because the loop ends only when step answers finished; a job's step
    // must therefore reach that answer once it is cancelled.
    job->cancel();
    while (job->step() != zqJobFinished) {
    }
    // The done count goes back before the reference is dropped, because the job's destructor waits
    // for that count.
    zqSemaphoreRelease(&job->doneSemaphore);
    job->release();
}

void zqJobRunWithoutQueue(zqJob* job)
{
    zqWaitForever(&job->doneSemaphore);
    while (job->step() != zqJobFinished) {
    }
    zqSemaphoreRelease(&job->doneSemaphore);
}

// ---------------------------------------------------------------- zqJobWorker

zqJobWorker::zqJobWorker()
{
    listLock.init();
    zqSemaphoreCreate(&workSemaphore, 0, kWorkSemaphoreMax);
}

zqJobWorker::~zqJobWorker()
{
    // Only a worker whose thread never ran can still hold jobs here.
    zqJob* job = pendingHead;
    pendingHead = nullptr;
    pendingTail = &pendingHead;
    while (job) {
        zqJob* next = job->next;
        job->next = nullptr;
        zqJobFinishCancelled(job);
        job = next;
    }
    zqSemaphoreClose(&workSemaphore);
    listLock.destroy();
}

void zqJobWorker::enqueue(zqJob* job)
{
    // This reference belongs to the list and is dropped when the job is finished or cancelled.
    job->addRef();
    listLock.enter();
    if (closed) {
        listLock.leave();
        zqJobFinishCancelled(job);
        return;
    }
    job->next = nullptr;
    *pendingTail = job;
    // The tail is the address of the link to fill next: the head itself when the list is empty,
    // otherwise the last job's next. Appending thus needs no special case.
    pendingTail = &job->next;
    listLock.leave();
    zqSemaphoreRelease(&workSemaphore);
}

void zqJobWorker::finish(zqJob* job)
{
    zqSemaphoreRelease(&job->doneSemaphore);
    job->release();
}

std::uint32_t zqJobWorker::stepAsCurrent(zqJob* job)
{
    // The published pointer carries its own reference. Whoever exchanges it out, this method or
    // zqJobCancelAll, owns that reference and must release it, so the job stays alive while
    // another thread cancels it.
    job->addRef();
    zqAtomicExchange(currentJob, job);
    std::uint32_t answer = job->step();
    // zqJobCancelAll may have taken it out (and dropped this reference).
    if (zqJob* still = zqAtomicExchange(currentJob, nullptr))
        still->release();
    return answer;
}

bool zqJobWorker::cancelAllCheck(zqJob*& local, zqJob**& localTail)
{
    // Consumes the request, so one request is acted on once. Only the worker's own list is
    // cancelled here; jobs still pending are left for the next merge.
    if (zqAtomicCompareExchange(cancelAllFlag, 0, 1) != 1)
        return false;
    zqJob* job = local;
    local = nullptr;
    localTail = &local;
    while (job) {
        zqJob* next = job->next;
        job->next = nullptr;
        zqJobFinishCancelled(job);
        job = next;
    }
    return true;
}

std::uint32_t zqJobWorker::run(std::uint32_t)
{
    zqJob* local = nullptr;  // unfinished jobs in queue order; this thread's alone
    zqJob** localTail = &local;

    while (!zqAtomicRead(stopFlag)) {
        // Each submission adds one count. The one taken here pays for the first job of the list,
        // and the passes below repeat until that job finishes. With jobs A, B and C, one count is
        // taken here for A; if B finishes first it takes its own below, and C's remains to start
        // the next round.
        zqWaitForever(&workSemaphore);
        for (;;) {  // one pass
            if (zqAtomicRead(stopFlag))
                break;
            listLock.enter();
            if (pendingHead) {
                *localTail = pendingHead;
                // The whole pending list is spliced on in one step, so the tail now points into
                // the last job moved.
                localTail = pendingTail;
                pendingHead = nullptr;
                pendingTail = &pendingHead;
            }
            listLock.leave();
            if (!local)
                break;
            if (cancelAllCheck(local, localTail))
                break;

            zqJob* first = local;
            std::uint32_t firstKey = first->orderKey;
            std::uint32_t firstAnswer = stepAsCurrent(first);
            zqJob** link;  // the link that points at the next job to look at
            if (firstAnswer == zqJobFinished) {
                local = first->next;
                if (!local)
                    localTail = &local;
                first->next = nullptr;
                finish(first);
                link = &local;
            } else {
                link = &first->next;
            }

            if (cancelAllCheck(local, localTail))
                break;
            std::uint32_t progress = firstAnswer != zqJobWaiting ? 1 : 0;
            std::uint32_t barrier = 0;
            // A job that waits or holds blocks the jobs behind it with the same or a lower key for
            // the rest of the pass. If the first has key 5, the barrier is 6: key 5 gives 6 and is
            // skipped, key 6 gives 7 and runs.
            if (firstAnswer == zqJobBusyHolding || firstAnswer == zqJobWaiting)
                barrier = firstKey + 1;

            while (zqJob* job = *link) {
                std::uint32_t keyAbove = job->orderKey + 1;  // wraps for key 0xFFFFFFFF
                // Key 0xFFFFFFFF wraps to 0 and is skipped at any barrier, so such a job is
                // stepped only when it is first in the list.
                if (keyAbove <= barrier) {
                    link = &job->next;
                    continue;
                }
                if (cancelAllCheck(local, localTail))
                    break;
                std::uint32_t answer = stepAsCurrent(job);
                if (answer != zqJobWaiting)
                    ++progress;
                if (answer == zqJobFinished) {
                    // Take the count this job's submission added.
                    zqWaitForever(&workSemaphore);
                    *link = job->next;
                    // When the last job is unlinked, the tail would point into a job that may be
                    // gone; it moves back to the link that now ends the list.
                    if (localTail == &job->next)
                        localTail = link;
                    job->next = nullptr;
                    finish(job);
                } else {
                    if (answer == zqJobBusyHolding || answer == zqJobWaiting)
                        barrier = keyAbove;
                    link = &job->next;
                }
            }

            if (firstAnswer == zqJobFinished)
                break;  // wait for the work semaphore again
            // Each job stepped in this pass was waiting, so the thread sleeps briefly instead of
            // spinning.
            if (progress == 0)
                zqSleep(1);
        }
    }

    // Stopped: nothing queued here will be stepped normally again.
    close(local, localTail);
    return 0;
}

void zqJobWorker::close(zqJob*& local, zqJob**& localTail)
{
    // Finish every job as cancelled so that no submitter waits for it for
    // ever, and let later submissions do the same at once.
    listLock.enter();
    if (pendingHead) {
        *localTail = pendingHead;
        localTail = pendingTail;
        pendingHead = nullptr;
        pendingTail = &pendingHead;
    }
    // Set under the lock that enqueue checks it under, so a job is either in the list taken above
    // or refused; none is left behind.
    closed = 1;
    listLock.leave();
    while (local) {
        zqJob* next = local->next;
        local->next = nullptr;
        zqJobFinishCancelled(local);
        local = next;
    }
}

bool zqJobWorker::closeIfThreadMissing()
{
    // A run without a thread means that the start failed. Another submitter may already have
    // queued a job by then, and close finishes it on the calling thread.
    zqThreadRun* current = acquireRun();
    const bool missing = current && !current->thread;
    if (current)
        current->release();
    if (missing) {
        zqJob* none = nullptr;
        zqJob** noneTail = &none;
        close(none, noneTail);
    }
    return missing;
}

void zqJobCancelAll(zqJobWorker* worker)
{
    // The flag is raised before the current job is cancelled, so when that job's step returns the
    // worker finds the request and cancels the rest of its list.
    zqAtomicExchange(worker->cancelAllFlag, 1);
    if (zqJob* job = zqAtomicExchange(worker->currentJob, nullptr)) {
        job->cancel();
        job->release();
    }
}

// ---------------------------------------------------------------- zqJobQueue

zqJobQueue* zqJobQueue::create()
{
    auto* queue = new zqJobQueue();
    auto* worker = new zqJobWorker();
    worker->setStackSize(kJobWorkerStack);
    queue->worker.store(worker);
    zqJobQueueRegistry& r = registry();
    zqLockGuard guard(r.lock);
    r.queues.push_back(queue);
    return queue;
}

zqJobQueue::~zqJobQueue()
{
    zqJobQueueRegistry& r = registry();
    // Taken out under the registry's lock so that a concurrent stopAll never
    // sees a worker that is being dropped here.
    r.lock.enter();
    zqJobWorker* w = zqAtomicExchange(worker, nullptr);
    r.lock.leave();
    if (w) {
        // The flag is set before the count is released, so a worker woken by it sees the stop. The
        // wait happens outside the registry lock, leaving other queues usable.
        zqAtomicExchange(w->stopFlag, 1);
        zqSemaphoreRelease(&w->workSemaphore);
        w->wait();
        w->release();
    }
    zqLockGuard guard(r.lock);
    auto found = std::find(r.queues.begin(), r.queues.end(), this);
    if (found != r.queues.end())
        r.queues.erase(found);
}

std::uint32_t zqJobQueue::startWorker()
{
    // The exchange lets exactly one caller start the thread; the thread is therefore made at the
    // first submission, not in create.
    std::uint32_t previous = zqAtomicExchange(started, 1);
    if (previous == 0) {
        if (zqJobWorker* w = zqAtomicRead(worker)) {
            w->start(0);
            // No thread could be made: nothing would ever step what is
            // submitted, so the worker refuses it (finishes it as cancelled).
            w->closeIfThreadMissing();
        }
    }
    return previous;
}

zqJob* zqJobQueue::submit(zqJob* job)
{
    zqJobWorker* w = zqAtomicRead(worker);
    if (!w)
        return nullptr;
    startWorker();
    w->enqueue(job);
    return job;
}

std::uint32_t zqJobQueue::submitTracked(zqJob* job)
{
    zqJobWorker* w = zqAtomicRead(worker);
    if (!w)
        return 0;
    startWorker();
    // Taking the done count first makes a second tracked submission of the same job block here
    // until the earlier one has finished. Without a worker the count is not touched.
    zqWaitForever(&job->doneSemaphore);
    w->enqueue(job);
    return 0;
}

void zqJobQueue::stopAll()
{
    zqJobQueueRegistry& r = registry();
    zqLockGuard guard(r.lock);
    // All workers are signalled before any is waited for, so they wind down side by side. The
    // registry lock is held throughout, so no job may need it in order to finish, for instance by
    // creating a queue.
    for (zqJobQueue* queue : r.queues) {
        if (zqJobWorker* w = zqAtomicRead(queue->worker)) {
            zqAtomicExchange(w->stopFlag, 1);
            zqSemaphoreRelease(&w->workSemaphore);
            zqJobCancelAll(w);
        }
    }
    for (zqJobQueue* queue : r.queues) {
        zqJobWorker* w = zqAtomicExchange(queue->worker, nullptr);
        if (!w)
            continue;
        if (zqThreadRun* run = w->acquireRun()) {
            run->waitForeverRearm();
            run->release();
        }
        w->release();
    }
}

// ---------------------------------------------------------------- fifo jobs

std::uint32_t zqFifoJob::waitDone()
{
    while (isPending())
        zqSleep(0);
    return result.load();
}

zqFifoWorker::zqFifoWorker()
{
    zqSemaphoreCreate(&workSemaphore, 0, kWorkSemaphoreMax);
    listLock.init();
}

zqFifoWorker::~zqFifoWorker()
{
    zqFifoJob* job = head;
    head = tail = nullptr;
    while (job) {
        zqFifoJob* next = job->next;
        job->next = nullptr;
        job->release();
        job = next;
    }
    listLock.destroy();
    zqSemaphoreClose(&workSemaphore);
}

std::uint32_t zqFifoWorker::run(std::uint32_t)
{
    for (;;) {
        zqWaitForever(&workSemaphore);
        listLock.enter();
        zqFifoJob* job = head;
        if (job) {
            // Published under the same lock that removes the job from the list, so isBusy cannot
            // find it in neither place.
            zqAtomicExchange(executing, job);
            head = job->next;
            if (!head)
                tail = nullptr;
            job->next = nullptr;
        } else {
            // Waking to an empty list is the stop signal. The queue's destructor adds one count
            // beyond those of the jobs: with two jobs queued, the third wake-up ends the thread.
            closed = 1;
        }
        listLock.leave();
        if (!job)
            return 0;
        job->execute();
        zqAtomicExchange(executing, nullptr);
        job->release();
        zqSleep(0);
    }
}

std::uint32_t zqFifoWorker::enqueue(zqFifoJob* job)
{
    if (!job)
        return 1;
    zqLockGuard guard(listLock);
    // A refused job gets no reference and answers 1, so it stays entirely the caller's.
    if (closed)
        return 1;
    job->addRef();
    job->next = nullptr;
    if (tail)
        tail->next = job;
    else
        head = job;
    tail = job;
    guard.unlock();
    zqSemaphoreRelease(&workSemaphore);
    return 0;
}

bool zqFifoWorker::isBusy()
{
    zqLockGuard guard(listLock);
    return head != nullptr || zqAtomicRead(executing) != nullptr;
}

std::uint32_t zqFifoWorker::startWorker(std::uint32_t argument)
{
    std::uint32_t answer = start(argument);
    zqThreadRun* current = acquireRun();
    const bool missing = current && !current->thread;
    if (current)
        current->release();
    if (missing) {
        // No thread could be made: refuse later jobs rather than keep them
        // pending for ever (waitDone would never return).
        zqLockGuard guard(listLock);
        closed = 1;
    }
    return answer;
}

bool zqFifoWorker::threadRunning()
{
    zqThreadRun* current = acquireRun();
    if (!current)
        return false;
    // A zero-length wait that times out means the thread has not finished yet.
    bool running = current->thread && zqWaitRearmTimed(&current->finished, 0) == zqWaitTimedOut;
    current->release();
    return running;
}

void zqFifoWorker::waitIdle()
{
    // Both conditions are needed: a list whose thread has ended or was never made would stay busy
    // for ever.
    while (isBusy() && threadRunning())
        zqSleep(0);
}

zqFifoJobQueue* zqFifoJobQueue::create()
{
    auto* queue = new zqFifoJobQueue();
    queue->worker = new zqFifoWorker();
    return queue;
}

zqFifoJobQueue::~zqFifoJobQueue()
{
    if (!worker)
        return;
    // The extra count is the stop signal; jobs already queued still run before the thread reaches
    // it.
    zqSemaphoreRelease(&worker->workSemaphore);
    worker->waitIdle();
    worker->release();
    worker = nullptr;
}

std::uint32_t zqTextureJob::execute()
{
    gpuTextureJobRun(params[0], params[1], params[2], params[3], params[4], params[5]);
    // The result is stored before pending is cleared, because waitDone reads it as soon as the job
    // is no longer pending.
    result.store(0);
    pending.store(0);
    return 0;
}
