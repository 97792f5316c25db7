/*
 * Runs queued jobs on a fixed set of worker threads. queue appends a job under jobLock and then
 * releases the semaphore; a worker wakes in take, copies the oldest job out and runs it in
 * execute. shutdown raises the stop flag, wakes the workers until each has finished, and frees the
 * jobs left over. Neither queue nor queued may be called after that, because the lock and the
 * semaphore are gone.
 */
#include "prg/draw/scene/dsThreadPool.h"

#include <thread>

#include "prg/draw/scene/dsSceneObj.h"
#include "prg/draw/scene/dsSceneUnbuilt.h"

namespace {
dsThreadPool* gPool = nullptr;
}  // namespace

void (*gDsStaffStepJob)(void* person) = nullptr;

void dsThreadJobStaffStep(void* person)
{
    if (person != nullptr && gDsStaffStepJob != nullptr)
        gDsStaffStepJob(person);
}

dsThreadWorker::dsThreadWorker(dsThreadPool* owner) : pool(owner) { workerLock.init(); }

dsThreadWorker::~dsThreadWorker() { workerLock.destroy(); }

void dsThreadWorker::execute(const dsThreadJob& job)
{
    switch (job.kind) {
    case 1:
        dsThreadJobModelVisibility(job.param);
        break;
    case 3:
        // The parameter must have been queued as a dsSceneObj pointer, since the cast from void
        // cannot adjust or check it. The depth is renewed before update runs.
        if (auto* o = static_cast<dsSceneObj*>(job.param)) {
            o->computeDepth(o->viewMatrix);
            o->update();
        }
        break;
    case 4:
        dsThreadJobStaffStep(job.param);
        break;
    case 5:
        std::this_thread::yield();
        break;
    case 6:
        zqSleep(1);
        break;
    default:
        // Kind 2 and unknown kinds: taken and dropped.
        break;
    }
}

std::uint32_t dsThreadWorker::run(std::uint32_t)
{
    while (!pool->take(&current)) {
        // Held for the whole job, so a thread that enters this lock waits until the job is over.
        workerLock.enter();
        busy = 1;
        execute(current);
        current.kind = 0;
        busy = 0;
        workerLock.leave();
    }
    finished = 1;
    return 1;
}

dsThreadPool::dsThreadPool()
{
    jobLock.init();
    zqSemaphoreCreate(&jobSemaphore, 0, 4095);
    // Workers may call take while this constructor is still running, so the lock and the semaphore
    // have to exist before the loop.
    for (std::uint32_t i = 0; i < kWorkers; ++i) {
        auto* w = new dsThreadWorker(this);
        w->setPriority(-1);
        w->setAffinity(kAffinity[i]);
        w->setStackSize(0);
        w->setName("dsSceneWorker");
        w->start(0);
        workers.push_back(w);
    }
}

dsThreadPool::~dsThreadPool() { shutdown(); }

bool dsThreadPool::take(dsThreadJob* out)
{
    for (;;) {
        zqWaitForever(&jobSemaphore);
        // Tested before the queue, so once the pool stops, waiting jobs are not run.
        if (stopping != 0)
            return true;
        // A wake-up without a job (more releases than jobs) goes back to
        // waiting rather than reading an empty queue.
        zqLockGuard hold(jobLock);
        if (jobs.empty())
            continue;
        dsThreadJob* j = jobs.front();
        jobs.erase(jobs.begin());
        *out = *j;
        delete j;
        return false;
    }
}

void dsThreadPool::queue(std::int32_t kind, void* param)
{
    {
        zqLockGuard hold(jobLock);
        // The job goes in before the release, so that the woken worker can find it.
        jobs.push_back(new dsThreadJob{kind, param});
    }
    zqSemaphoreRelease(&jobSemaphore);
}

std::size_t dsThreadPool::queued()
{
    zqLockGuard hold(jobLock);
    return jobs.size();
}

void dsThreadPool::shutdown()
{
    // The destructor calls this again after an explicit shutdown; the second call must not touch
    // the closed handles.
    if (shutDown)
        return;
    shutDown = true;
    stopping = 1;
    for (std::uint32_t i = 0; i < kWorkers; ++i) {
        zqSemaphoreRelease(&jobSemaphore);
        zqSleep(1);
    }
    for (dsThreadWorker* w : workers) {
        // A worker still in a job finishes it first.
        while (w->finished == 0) {
            zqSemaphoreRelease(&jobSemaphore);
            std::this_thread::yield();
        }
        w->wait();
        w->release();
    }
    workers.clear();
    // Closed only after the workers have left run, because take waits on it.
    zqSemaphoreClose(&jobSemaphore);
    {
        // Jobs nobody ran are freed, not left behind.
        zqLockGuard hold(jobLock);
        for (dsThreadJob* j : jobs)
            delete j;
        jobs.clear();
    }
    jobLock.destroy();
}

dsThreadPool* dsThreadPoolCreate()
{
    if (gPool == nullptr)
        gPool = new dsThreadPool();
    return gPool;
}

void dsThreadPoolDestroy()
{
    delete gPool;
    gPool = nullptr;
}

dsThreadPool* dsThreadPoolGet() { return gPool; }
