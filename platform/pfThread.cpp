/*
 * Runs each thread behind a pthread that is started at once but held at a gate in its own record
 * until the suspend count falls to 0. Creation waits for the new thread to publish its id, then
 * hands out the record as a handle; the free functions cast the handle back and answer a fixed
 * value when it is not a thread. One mutex and one condition variable coordinate the thread with
 * its callers. The record is freed by whichever comes last, the end of the thread or the closing
 * of its handle.
 */
#include "platform/pfThread.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>

namespace pf {

namespace {

class Thread final : public WaitObject {
public:
    Thread(ThreadProc proc, void* argument) : proc_(proc), argument_(argument) {}

    bool create(std::uint32_t stackSize)
    {
        pthread_attr_t attr;
        if (pthread_attr_init(&attr) != 0)
            return false;
        std::size_t defaultSize = 0;
        // Only a request above the default is applied, so a small one cannot shrink the stack; if
        // the default cannot be read, the request is dropped.
        if (stackSize != 0 && pthread_attr_getstacksize(&attr, &defaultSize) == 0 &&
            stackSize > defaultSize)
            pthread_attr_setstacksize(&attr, stackSize);
        int error = pthread_create(&thread_, &attr, &Thread::entry, this);
        pthread_attr_destroy(&attr);
        // No thread exists here, so the caller may delete the record directly.
        if (error != 0)
            return false;
        // Wait until the new thread has told us its id, so that priority and
        // affinity can be applied while it is still held back.
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return tid_ != 0; });
        return true;
    }

    // Read without the lock: the id is written once, before create returns.
    std::uint32_t id() const { return static_cast<std::uint32_t>(tid_); }

    WaitResult wait(std::uint32_t ms) override
    {
        std::unique_lock<std::mutex> lock(mutex_);
        auto done = [this] { return finished_; };
        if (ms == kInfinite)
            changed_.wait(lock, done);
        else if (!changed_.wait_for(lock, std::chrono::milliseconds(ms), done))
            return WaitResult::TimedOut;
        return WaitResult::Signalled;
    }

    void close() override
    {
        bool finished;
        pthread_t thread;
        {
            // closed_ is set and finished_ read in one locked step, and body does the reverse in
            // another. So exactly one side finds the other's flag set, and that side frees the
            // record.
            std::lock_guard<std::mutex> lock(mutex_);
            // Copied because the thread may delete this record as soon as the lock is released.
            thread = thread_;
            closed_ = true;
            finished = finished_;
            if (!started_) {
                // Never resumed: let it end without running the procedure.
                abandoned_ = true;
                suspendCount_ = 0;
                changed_.notify_all();
            }
        }
        if (finished) {
            // The join waits until the thread has left body and no longer uses the mutex about to
            // be destroyed.
            pthread_join(thread, nullptr);
            delete this;
        } else {
            // The thread deletes its own record when it ends (perhaps already).
            pthread_detach(thread);
        }
    }

    std::int32_t resume()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A count of 2 answers 2 and stays held at 1; the next call answers 1 and opens the gate;
        // on a running thread the answer is 0 and nothing changes.
        std::int32_t previous = suspendCount_;
        if (suspendCount_ > 0 && --suspendCount_ == 0)
            changed_.notify_all();
        return previous;
    }

    std::int32_t suspend()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (suspendCount_ > 0)
            return suspendCount_++;  // not started yet: hold it back longer
        if (!pthread_equal(pthread_self(), thread_))
            return -1;  // another running thread cannot be stopped from outside
        // A thread suspending itself: block until someone resumes it.
        suspendCount_ = 1;
        // The wait gives up the mutex while blocked, so resume can take it from another thread.
        changed_.wait(lock, [this] { return suspendCount_ == 0; });
        return 0;
    }

    void setPriority(ThreadPriority priority)
    {
        // body needs this mutex to set finished_, so the thread cannot end between the check below
        // and the system call.
        std::lock_guard<std::mutex> lock(mutex_);
        priority_ = priority;
        int nice = 0;
        switch (priority) {
        case ThreadPriority::Idle: nice = 19; break;
        case ThreadPriority::Lowest: nice = 10; break;
        case ThreadPriority::BelowNormal: nice = 5; break;
        case ThreadPriority::Normal: nice = 0; break;
        case ThreadPriority::AboveNormal: nice = -5; break;
        case ThreadPriority::Highest: nice = -10; break;
        case ThreadPriority::TimeCritical: nice = -20; break;
        }
        // On Linux a thread id names one thread here; failure is ignored. An
        // ended thread's id may already belong to another thread: skip it.
        if (!finished_)
            (void)setpriority(PRIO_PROCESS, static_cast<id_t>(tid_), nice);
    }

    ThreadPriority priority()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return priority_;
    }

    void setAffinity(std::uint32_t mask)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        affinity_ = mask;
        cpu_set_t set;
        CPU_ZERO(&set);
        // A mask of 5 picks processors 0 and 2.
        for (int cpu = 0; cpu < 32; ++cpu)
            if (mask & (1u << cpu))
                CPU_SET(cpu, &set);
        // Fails for masks naming only processors that do not exist; ignored.
        // An ended thread is skipped: the system would apply the mask to the
        // calling thread instead.
        if (!finished_)
            (void)pthread_setaffinity_np(thread_, sizeof set, &set);
    }

    std::uint32_t affinity()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return affinity_;
    }

private:
    static void* entry(void* self) { static_cast<Thread*>(self)->body(); return nullptr; }

    void body()
    {
        bool run;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            tid_ = static_cast<pid_t>(syscall(SYS_gettid));
            changed_.notify_all();
            changed_.wait(lock, [this] { return suspendCount_ == 0; });
            run = !abandoned_;
            started_ = true;
        }
        // Called without the mutex, so the handle stays usable meanwhile; the procedure's return
        // value is dropped.
        if (run)
            proc_(argument_);
        bool closed;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_ = true;
            // Kept in a local: once the lock is released with closed_ unset, close may delete the
            // record.
            closed = closed_;
            changed_.notify_all();
        }
        if (closed)
            delete this;
    }

    ThreadProc proc_;
    void* argument_;
    pthread_t thread_{};
    std::mutex mutex_;
    // Serves three conditions: id known, count at 0 and thread finished. Wake-ups therefore go to
    // all waiters, and each checks its own predicate.
    std::condition_variable changed_;
    pid_t tid_ = 0;
    // Starts at 1, which is what makes a new thread suspended.
    std::int32_t suspendCount_ = 1;
    bool started_ = false;  // past the first resume (or abandoned)
    bool finished_ = false;
    bool closed_ = false;
    bool abandoned_ = false;
    ThreadPriority priority_ = ThreadPriority::Normal;
    std::uint32_t affinity_ = 0;
};

Thread* asThread(Handle handle) { return dynamic_cast<Thread*>(handle); }

// Per thread, so a test does not disturb creation on other threads.
thread_local bool creationFailsHere = false;

}  // namespace

void threadCreationFailsForTest(bool fails) { creationFailsHere = fails; }

Handle threadCreateSuspended(ThreadProc proc, void* argument, std::uint32_t stackSize,
                             std::uint32_t* threadId)
{
    if (!proc || creationFailsHere)
        return nullptr;
    auto* thread = new (std::nothrow) Thread(proc, argument);
    if (!thread)
        return nullptr;
    if (!thread->create(stackSize)) {
        delete thread;
        return nullptr;
    }
    if (threadId)
        *threadId = thread->id();
    return thread;
}

std::int32_t threadResume(Handle handle)
{
    Thread* thread = asThread(handle);
    return thread ? thread->resume() : -1;
}

std::int32_t threadSuspend(Handle handle)
{
    Thread* thread = asThread(handle);
    return thread ? thread->suspend() : -1;
}

bool threadSetPriority(Handle handle, ThreadPriority priority)
{
    Thread* thread = asThread(handle);
    if (!thread)
        return false;
    thread->setPriority(priority);
    return true;
}

ThreadPriority threadGetPriority(Handle handle)
{
    Thread* thread = asThread(handle);
    return thread ? thread->priority() : ThreadPriority::Normal;
}

bool threadSetAffinity(Handle handle, std::uint32_t mask)
{
    Thread* thread = asThread(handle);
    if (!thread)
        return false;
    thread->setAffinity(mask);
    return true;
}

std::uint32_t threadGetAffinity(Handle handle)
{
    Thread* thread = asThread(handle);
    return thread ? thread->affinity() : 0;
}

}  // namespace pf
