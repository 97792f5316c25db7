#include "prg/system/file/sysFileThread.h"

#include <algorithm>
#include <cstdio>

#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileRequest.h"
#include "zq/zqCriFileDevice.h"

namespace {

// Enough for every request a game could queue; a count that could not be
// released would leave a request without its wake-up.
constexpr std::uint32_t kWorkSemaphoreMax = 0x7FFFFFFu;

// Polling interval of the completion thread waiting for the first request
// of its queue to be read.
constexpr std::uint32_t kPollMs = 1;

// The read thread's pause before it tries a failed read again.
constexpr std::uint32_t kRetryMs = 10;

}  // namespace

// ---------------------------------------------------------------- thread

sysFileThread::sysFileThread(sysFileThreadSet* owner, std::uint8_t threadKind)
    : set(owner), kind(threadKind)
{
    zqSemaphoreCreate(&workSemaphore, 0, kWorkSemaphoreMax);
    zqSemaphoreCreate(&gateSemaphore, 1, 1);
    threadLock.init();
    flagsLock.init();
    setName(threadKind == kRead ? "sysFileThreadRU" : "sysFileThreadC");
    setAffinity(sysFileThreadMask);
    setPriority(0);
}

sysFileThread::~sysFileThread()
{
    zqSemaphoreClose(&workSemaphore);
    zqSemaphoreClose(&gateSemaphore);
    threadLock.destroy();
    flagsLock.destroy();
}

std::uint32_t sysFileThread::run(std::uint32_t)
{
    while (!stopRequested())
        step();
    ended.store(1);
    return 0;
}

void sysFileThread::step()
{
    if (kind == kRead)
        readStep();
    else
        completionStep();
}

bool sysFileThread::isPaused()
{
    zqLockGuard guard(flagsLock);
    return (flags & kFlagPaused) != 0;
}

void sysFileThread::requestStop()
{
    stop.store(1);
    sysFileQueue& q = set->queues[kind];
    {
        zqLockGuard pause(q.pauseLock);
        zqLockGuard guard(flagsLock);
        if (flags & kFlagPaused) {
            flags &= ~kFlagPaused;
            zqSemaphoreRelease(&gateSemaphore);
        }
    }
    zqSemaphoreRelease(&workSemaphore);
}

void sysFileThread::pauseCheck()
{
    sysFileQueue& q = set->queues[kind];
    zqLockGuard thread(threadLock);
    // Under the pause lock too, so that a resume cannot slip in between the
    // test and the taking of the gate (which would leave the thread paused
    // with nobody to let it go).
    zqLockGuard pause(q.pauseLock);
    // A read held for a higher class has ended by the time its thread
    // comes to a new step: from here on the set is simply paused.
    if (kind == kRead && q.pauseMode == sysFilePauseSuspend)
        set->suspendToPause(nullptr);
    zqLockGuard guard(flagsLock);
    if (q.pauseMode == sysFilePauseStep && !(flags & kFlagPaused) && !stopRequested()) {
        zqWaitForever(&gateSemaphore);
        flags |= kFlagPaused;
    }
}

void sysFileThread::readStep()
{
    zqWaitForever(&workSemaphore);
    pauseCheck();
    zqWaitRearm(&gateSemaphore);
    if (stopRequested())
        return;

    sysFileQueue& q = set->queues[0];
    sysFileRequest* request = nullptr;
    {
        // A request leaves the queued state in the same locked step that
        // takes it off the queue: a cancel decides under this lock, and a
        // request that is neither listed, current nor past the queued state
        // would be deleted by its owner while this thread still holds it.
        zqLockGuard guard(q.queueLock);
        request = q.current;
        if (!request && !q.requests.empty()) {
            request = q.requests.front();
            q.requests.pop_front();
            if (zqAtomicRead(request->cancelRequested) != 0) {
                // Cancelled before its read began: straight to completion.
                request->cancelled = 1;
                zqAtomicExchange(request->state, sysFileRequest::kLoaded);
                return;
            }
            q.current = request;
            zqAtomicExchange(request->state, sysFileRequest::kRunning);
        }
    }
    if (!request)
        return;

    bool finished = false;
    if (zqAtomicRead(request->cancelRequested) != 0) {
        request->cancelled = 1;
        finished = true;
    } else {
        zqAtomicExchange(request->state, sysFileRequest::kRunning);
        request->failure = sysFileRequest::kFailNone;
        if (request->run() || request->cancelled) {
            finished = true;
        } else {
            bool final = request->failure == sysFileRequest::kFailFinal;
            if (!final && ++request->retries > sysFileRetryLimit) {
                final = true;
            }
            if (final) {
                request->failedFlag.store(1);
                if (request->name)
                    std::fprintf(stderr, "file request for \"%s\" failed: %s\n", request->name,
                                 request->failureText ? request->failureText : "read failed");
                else
                    std::fprintf(stderr, "file request for id 0x%08x failed: %s\n",
                                 request->fileId,
                                 request->failureText ? request->failureText : "read failed");
                finished = true;
            }
        }
    }

    if (finished) {
        // The hand-over to the completion thread is the last touch, made
        // under the queue lock together with giving up `current`, so that a
        // cancel never sees the request as neither current nor in progress.
        zqLockGuard guard(q.queueLock);
        if (q.current == request)
            q.current = nullptr;
        zqAtomicExchange(request->state, sysFileRequest::kLoaded);
        return;
    }
    // Once more after a pause; the request stays current.
    zqSemaphoreRelease(&workSemaphore);
    zqSleep(kRetryMs);
}

void sysFileThread::completionStep()
{
    sysFileQueue& q = set->queues[1];
    {
        zqLockGuard paused(set->pausedLock);
        bool empty;
        {
            zqLockGuard guard(q.queueLock);
            empty = !q.current && q.requests.empty();
        }
        if (empty)
            set->resumePausedSets();
    }
    zqWaitForever(&workSemaphore);
    pauseCheck();
    zqWaitRearm(&gateSemaphore);
    if (stopRequested())
        return;

    sysFileRequest* request = nullptr;
    {
        zqLockGuard guard(q.queueLock);
        request = q.current;
    }
    if (!request) {
        // Completions keep queue order: wait for the first listed request.
        for (;;) {
            {
                zqLockGuard guard(q.queueLock);
                if (q.requests.empty())
                    return;
                sysFileRequest* first = q.requests.front();
                if (zqAtomicRead(first->state) == sysFileRequest::kLoaded) {
                    q.requests.pop_front();
                    q.current = first;
                    request = first;
                    break;
                }
            }
            if (stopRequested())
                return;
            zqSleep(kPollMs);
        }
    }

    bool done;
    if (!request->cancelled && !request->failed()) {
        done = request->loadedCalled != 0;
        if (!done) {
            done = request->onLoaded();
            if (done)
                request->loadedCalled = 1;
        }
        if (done && zqAtomicRead(request->cancelRequested) != 0)
            done = request->onCancelled();
    } else {
        done = request->onCancelled();
    }
    if (!done) {
        // Called again at the next step, which this signal makes sure of.
        zqSemaphoreRelease(&workSemaphore);
        zqSleep(kPollMs);
        return;
    }
    {
        zqLockGuard guard(q.queueLock);
        if (q.current == request)
            q.current = nullptr;
    }
    zqAtomicExchange(request->state, sysFileRequest::kDone);
    zqSleep(0);
}

// ---------------------------------------------------------------- queue

bool sysFileQueue::removeLocked(sysFileRequest* request)
{
    auto end = std::remove(requests.begin(), requests.end(), request);
    bool found = end != requests.end();
    requests.erase(end, requests.end());
    return found;
}

// ---------------------------------------------------------------- thread set

sysFileThreadSet::sysFileThreadSet(std::uint32_t setIndex) : index(setIndex)
{
    for (sysFileQueue& q : queues) {
        q.queueLock.init();
        q.pauseLock.init();
    }
    pausedLock.init();
    std::snprintf(deviceName, sizeof deviceName, "%s%d", "kvstream", static_cast<int>(index));
}

sysFileThreadSet::~sysFileThreadSet()
{
    stopThreads(2000);
    for (sysFileQueue& q : queues) {
        {
            zqLockGuard guard(q.queueLock);
            q.requests.clear();
            q.current = nullptr;
            q.suspendedRequest = nullptr;
        }
        if (q.thread) {
            q.thread->release();
            q.thread = nullptr;
        }
        q.queueLock.destroy();
        q.pauseLock.destroy();
    }
    pausedLock.destroy();
}

void sysFileThreadSet::start()
{
    if (started)
        return;
    // The stream device record lives until the process ends; one per set
    // number is enough however often the file layer starts.
    static zqCriStreamDevice* devices[sysFileThreadSetCount] = {};
    if (index < sysFileThreadSetCount) {
        if (!devices[index])
            devices[index] = zqCriStreamDeviceCreate(static_cast<std::int32_t>(index));
        streamDevice = devices[index];
    }
    {
        zqLockGuard guard(pausedLock);
        pausedSets.clear();
    }
    for (sysFileQueue& q : queues) {
        zqLockGuard guard(q.queueLock);
        q.current = nullptr;
        q.suspendedRequest = nullptr;
        q.requests.clear();
        q.pauseMode = sysFilePauseNone;
    }
    queues[0].thread = new sysFileThread(this, sysFileThread::kRead);
    queues[1].thread = new sysFileThread(this, sysFileThread::kCompletion);
    queues[0].thread->start(0);
    queues[1].thread->start(0);
    started = 1;
}

bool sysFileThreadSet::stopThreads(std::uint32_t limitMs)
{
    bool allEnded = true;
    for (sysFileQueue& q : queues)
        if (q.thread)
            q.thread->requestStop();
    for (sysFileQueue& q : queues) {
        if (!q.thread)
            continue;
        std::uint32_t waited = 0;
        while (!q.thread->ended.load() && waited < limitMs) {
            zqSleep(1);
            ++waited;
        }
        if (!q.thread->ended.load()) {
            allEnded = false;
            continue;
        }
        q.thread->wait();
    }
    started = 0;
    return allEnded;
}

bool sysFileThreadSet::pause(std::uint8_t mode)
{
    bool changed = false;
    for (int qi = 0; qi < 2; ++qi) {
        sysFileQueue& q = queues[qi];
        zqLockGuard pauseGuard(q.pauseLock);
        if (q.pauseMode != sysFilePauseNone)
            continue;
        std::uint8_t m = qi == 0 ? mode : sysFilePauseStep;
        if (m == sysFilePauseSuspend) {
            zqLockGuard guard(q.queueLock);
            sysFileRequest* current = q.current;
            if (current && zqAtomicRead(current->state) == sysFileRequest::kReading &&
                current->suspendTransfer()) {
                q.suspendedRequest = current;
                q.pauseMode = sysFilePauseSuspend;
            } else {
                q.pauseMode = sysFilePauseStep;
            }
        } else {
            q.pauseMode = sysFilePauseStep;
        }
        changed = true;
    }
    return changed;
}

void sysFileThreadSet::resume()
{
    for (sysFileQueue& q : queues) {
        zqLockGuard pauseGuard(q.pauseLock);
        if (q.pauseMode == sysFilePauseStep) {
            if (sysFileThread* t = q.thread) {
                zqLockGuard guard(t->flagsLock);
                if (t->flags & sysFileThread::kFlagPaused) {
                    t->flags &= ~sysFileThread::kFlagPaused;
                    zqSemaphoreRelease(&t->gateSemaphore);
                }
            }
        } else if (q.pauseMode == sysFilePauseSuspend) {
            zqLockGuard guard(q.queueLock);
            if (q.suspendedRequest)
                q.suspendedRequest->resumeTransfer();
            q.suspendedRequest = nullptr;
        }
        q.pauseMode = sysFilePauseNone;
    }
}

void sysFileThreadSet::suspendToPause(sysFileRequest* request)
{
    sysFileQueue& q = queues[0];
    zqLockGuard pauseGuard(q.pauseLock);
    if (q.pauseMode == sysFilePauseSuspend) {
        zqLockGuard guard(q.queueLock);
        if (q.suspendedRequest)
            q.suspendedRequest->resumeTransfer();
        q.suspendedRequest = nullptr;
        q.pauseMode = sysFilePauseStep;
    } else if (request) {
        request->resumeTransfer();
    }
}

void sysFileThreadSet::resumePausedSets()
{
    zqLockGuard guard(pausedLock);
    for (sysFileThreadSet* s : pausedSets)
        s->resume();
    pausedSets.clear();
}

void sysFileThreadSet::enqueue(sysFileRequest* request)
{
    sysFileManager& m = sysFileManagerGet();
    // Held across the pause and the append, so that this set's completion
    // thread cannot find its queue empty and resume the lower sets in
    // between.
    zqLockGuard paused(pausedLock);
    if (index == 1) {
        if (m.sets[0] && m.sets[0]->pause(sysFilePauseStep))
            pausedSets.push_back(m.sets[0]);
    } else if (index == 2) {
        if (m.sets[1] && m.sets[1]->pause(sysFilePauseSuspend))
            pausedSets.push_back(m.sets[1]);
        if (m.sets[0] && m.sets[0]->pause(sysFilePauseSuspend))
            pausedSets.push_back(m.sets[0]);
    }
    request->threadSet = this;
    for (sysFileQueue& q : queues) {
        {
            zqLockGuard guard(q.queueLock);
            q.requests.push_back(request);
        }
        if (q.thread)
            zqSemaphoreRelease(&q.thread->workSemaphore);
    }
}

bool sysFileThreadSet::takeOut(sysFileRequest* request)
{
    bool any = false;
    for (sysFileQueue& q : queues) {
        std::size_t removed = 0;
        {
            zqLockGuard guard(q.queueLock);
            std::size_t before = q.requests.size();
            q.removeLocked(request);
            removed = before - q.requests.size();
        }
        // Take back the wake-ups without blocking: a thread already waking
        // for one finds the queue without the request and ends its step.
        for (std::size_t i = 0; i < removed && q.thread; ++i)
            zqWaitHandle(&q.thread->workSemaphore, 0);
        any = any || removed != 0;
    }
    return any;
}

std::uint8_t sysFileThreadSet::cancelQueued(sysFileRequest* request)
{
    std::size_t removed[2] = {0, 0};
    {
        sysFileQueue& q0 = queues[0];
        zqLockGuard guard(q0.queueLock);
        std::int32_t s = zqAtomicRead(request->state);
        if (s >= sysFileRequest::kRunning && s <= sysFileRequest::kLoaded)
            return 2;
        if (q0.current == request || (!q0.requests.empty() && q0.requests.front() == request))
            return 2;
        std::size_t before = q0.requests.size();
        q0.removeLocked(request);
        removed[0] = before - q0.requests.size();
        sysFileQueue& q1 = queues[1];
        zqLockGuard guard1(q1.queueLock);
        before = q1.requests.size();
        q1.removeLocked(request);
        removed[1] = before - q1.requests.size();
    }
    for (int qi = 0; qi < 2; ++qi)
        for (std::size_t i = 0; i < removed[qi] && queues[qi].thread; ++i)
            zqWaitHandle(&queues[qi].thread->workSemaphore, 0);
    return removed[0] + removed[1] != 0 ? 1 : 0;
}

bool sysFileThreadSet::isFirstOrCurrent(sysFileRequest* request)
{
    zqLockGuard guard(queues[0].queueLock);
    // The caller saw the request queued, but the read thread may have taken
    // it since (it moves the state on in the same locked step): looked at
    // again here, or a request on its way to completion would count as idle
    // and be deleted under the completion thread.
    const std::int32_t s = zqAtomicRead(request->state);
    if (s >= sysFileRequest::kRunning && s <= sysFileRequest::kLoaded)
        return true;
    return queues[0].current == request ||
           (!queues[0].requests.empty() && queues[0].requests.front() == request);
}

void sysFileThreadSet::resort(std::uint8_t mode)
{
    if (mode == 0)
        return;
    for (int qi = 0; qi < 2; ++qi) {
        if (qi == 1 && mode != 1)
            break;
        sysFileQueue& q = queues[qi];
        zqLockGuard guard(q.queueLock);
        std::stable_sort(q.requests.begin(), q.requests.end(),
                         [](sysFileRequest* a, sysFileRequest* b) { return a->fileId < b->fileId; });
    }
}

bool sysFileThreadSet::idle()
{
    for (sysFileQueue& q : queues) {
        zqLockGuard guard(q.queueLock);
        if (q.current || !q.requests.empty())
            return false;
    }
    return true;
}

void sysFileThreadSet::abandonQueued()
{
    std::vector<sysFileRequest*> waiting;
    for (sysFileQueue& q : queues) {
        zqLockGuard guard(q.queueLock);
        for (auto it = q.requests.begin(); it != q.requests.end();) {
            sysFileRequest* r = *it;
            if (r != q.current && zqAtomicRead(r->state) == sysFileRequest::kQueued) {
                it = q.requests.erase(it);
                if (std::find(waiting.begin(), waiting.end(), r) == waiting.end())
                    waiting.push_back(r);
            } else {
                ++it;
            }
        }
    }
    for (sysFileRequest* r : waiting) {
        zqAtomicExchange(r->cancelRequested, 1);
        zqAtomicExchange(r->state, sysFileRequest::kDone);
    }
}

// ---------------------------------------------------------------- all sets

sysFileThreadSet* sysFileThreadSetGet(std::uint32_t priorityClass)
{
    if (priorityClass >= sysFileThreadSetCount)
        return nullptr;
    return sysFileManagerGet().sets[priorityClass];
}

bool sysFileThreadsIdle()
{
    for (sysFileThreadSet* s : sysFileManagerGet().sets)
        if (s && !s->idle())
            return false;
    return true;
}

bool sysFilePauseAll()
{
    if (!sysFileThreadsIdle())
        return false;
    sysFileManager& m = sysFileManagerGet();
    for (sysFileThreadSet* s : m.sets)
        if (s)
            s->pause(sysFilePauseStep);
    m.resortMode.store(0);
    m.globalPause.store(1);
    return true;
}

void sysFileResumeAll()
{
    sysFileManager& m = sysFileManagerGet();
    if (!m.globalPause.load())
        return;
    std::uint8_t mode = m.resortMode.load();
    for (sysFileThreadSet* s : m.sets) {
        if (!s)
            continue;
        s->resort(mode);
        s->resume();
    }
    m.globalPause.store(0);
}

void sysFileSetResortMode(std::uint8_t mode) { sysFileManagerGet().resortMode.store(mode); }

void sysFileCancelAll(sysFileThreadSet* set)
{
    if (!set)
        return;
    {
        // Read queue: under its lock a listed request is still queued and a
        // current one cannot finish, so none of them can be deleted by its
        // owner meanwhile.
        sysFileQueue& q = set->queues[0];
        zqLockGuard guard(q.queueLock);
        std::deque<sysFileRequest*> listed = q.requests;
        for (sysFileRequest* r : listed)
            r->cancel();
        if (q.current)
            q.current->cancel();
    }
    // Completion queue: what is left there has been taken by the read thread
    // already, so the cancel flag is all there is to set.
    sysFileQueue& q = set->queues[1];
    zqLockGuard guard(q.queueLock);
    for (sysFileRequest* r : q.requests)
        zqAtomicExchange(r->cancelRequested, 1);
    if (q.current)
        zqAtomicExchange(q.current->cancelRequested, 1);
}
