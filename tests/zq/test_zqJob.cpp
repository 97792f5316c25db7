/*
 * Tests two kinds of job queue. zqJobQueue steps its jobs in passes: after each step a job answers
 * whether it is finished, its order key decides whether others may run past it, and destroying or
 * stopping the queue finishes the rest as cancelled. zqFifoJobQueue executes each job once, in
 * order, and once started it drains its list before it is destroyed. The jobs write to a locked
 * Log that shows the order, and gates hold a worker at a known point. Reference counts and done
 * semaphores show when a queue has let go of a job.
 */
#include <gtest/gtest.h>

#include "support/klvTestWait.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "zq/zqJob.h"

namespace {

using namespace std::chrono_literals;

using klvtest::eventually;

// The worker thread adds entries while the test thread reads, so both go through the lock, and
// get() answers a copy that later steps cannot change.
struct Log {
    std::mutex lock;
    std::vector<std::string> entries;
    void add(const std::string& entry)
    {
        std::lock_guard<std::mutex> guard(lock);
        entries.push_back(entry);
    }
    std::vector<std::string> get()
    {
        std::lock_guard<std::mutex> guard(lock);
        return entries;
    }
};

// A job that answers a script, one answer per step, then 0. A cancelled job
// cleans up and answers 0, logging "name!". A gated job blocks (bounded) in
// its first step until the test opens the gate.
class ScriptJob : public zqJob {
public:
    ScriptJob(std::string name, Log* log, std::vector<std::uint32_t> script, std::uint32_t key = 0,
              bool gated = false)
        : name_(std::move(name)), log_(log), script_(std::move(script)), gated_(gated)
    {
        orderKey = key;
        zqSemaphoreCreate(&gate, 0, 1);
    }
    ~ScriptJob() override { zqSemaphoreClose(&gate); }

    std::uint32_t step() override
    {
        // Checked ahead of the gate and the script, so a job cancelled before a step neither
        // blocks nor logs its plain name.
        if (isCancelled()) {
            log_->add(name_ + "!");
            return zqJobFinished;
        }
        if (gated_) {
            // Cleared first, so only one step blocks. inside is set before the wait and tells the
            // test that the worker has arrived here.
            gated_ = false;
            inside.store(true);
            zqWaitHandle(&gate, 2000);
        }
        // The name is logged before the script is looked up, so n answers give n + 1 entries: {1,
        // 1} logs three times, the last step answering finished.
        log_->add(name_);
        if (next_ >= script_.size())
            return zqJobFinished;
        return script_[next_++];
    }
    void open() { zqSemaphoreRelease(&gate); }

    zqHandle gate = nullptr;
    std::atomic<bool> inside{false};

private:
    std::string name_;
    Log* log_;
    std::vector<std::uint32_t> script_;
    std::size_t next_ = 0;
    bool gated_;
};

// Waits (bounded) until the job's done count is back; answers the wait.
std::uint32_t waitDone(zqJob* job) { return zqWaitRearmTimed(&job->doneSemaphore, 10000); }

// The test keeps its own reference to each job in jobs, beside the one the queue takes, so it can
// still look at a job after the queue is done with it.
class JobQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registered = zqJobQueueRegistryCount();
        queue = zqJobQueue::create();
        EXPECT_EQ(zqJobQueueRegistryCount(), registered + 1);
    }
    void TearDown() override
    {
        // The queue goes first: its release finishes the jobs it still has, and only then are the
        // test's references dropped.
        queue->release();
        EXPECT_EQ(zqJobQueueRegistryCount(), registered);
        for (ScriptJob* job : jobs)
            job->release();
    }
    ScriptJob* make(std::string name, std::vector<std::uint32_t> script, std::uint32_t key = 0,
                    bool gated = false)
    {
        auto* job = new ScriptJob(std::move(name), &log, std::move(script), key, gated);
        jobs.push_back(job);
        return job;
    }
    // Holds the worker inside a first job so that the jobs submitted next
    // reach it together, in one pass.
    ScriptJob* holdWorker()
    {
        ScriptJob* blocker = make("hold", {}, 0, true);
        queue->submitTracked(blocker);
        // Only once the worker is inside the step do later submissions pile up behind it.
        EXPECT_TRUE(eventually([&] { return blocker->inside.load(); }));
        return blocker;
    }
    std::vector<std::string> withoutHold()
    {
        std::vector<std::string> out;
        for (auto& entry : log.get())
            if (entry != "hold")
                out.push_back(entry);
        return out;
    }

    std::uint32_t registered = 0;
    zqJobQueue* queue = nullptr;
    Log log;
    std::vector<ScriptJob*> jobs;
};

TEST_F(JobQueueTest, BusyJobIsSteppedUntilFinishedThenDoneIsReleased)
{
    ScriptJob* job = make("a", {1, 1});
    EXPECT_EQ(queue->submitTracked(job), 0u);
    EXPECT_EQ(waitDone(job), 0u);
    EXPECT_EQ(log.get(), (std::vector<std::string>{"a", "a", "a"}));
    EXPECT_TRUE(eventually([&] { return job->refCount.load() == 1; }));  // queue's reference dropped
    EXPECT_EQ(queue->started.load(), 1u);

    // A finished job may be submitted again.
    ScriptJob* again = make("b", {});
    EXPECT_EQ(queue->submit(again), again);
    EXPECT_TRUE(eventually([&] { return log.get().size() == 4; }));
}

TEST_F(JobQueueTest, OrderKeysDecideWhoMayOvertake)
{
    // Answers 1 and 3 hold back a waiting job of equal key until the first one has finished; a
    // greater key may pass. With {1, 1} and keys 0 and 5, the first pass runs x and then y, which
    // finishes at once, and two more passes finish x: x, y, x, x. Equal keys instead put every x
    // before y.
    const struct {
        const char* what;
        std::vector<std::uint32_t> firstScript;
        std::uint32_t firstKey;
        std::uint32_t secondKey;
        std::vector<std::string> expected;
    } cases[] = {
        // Equal keys: the second waits until the first is finished.
        {"equal keys", {1, 1, 1}, 3, 3, {"x", "x", "x", "x", "y"}},
        // A greater key behind a busy smaller key runs in the same pass.
        {"greater key overtakes", {1, 1}, 0, 5, {"x", "y", "x", "x"}},
        // A paused job holds back like 1.
        {"paused holds back", {3, 3}, 2, 2, {"x", "x", "x", "y"}},
        // Answer 2 holds nobody back, even a lower key.
        {"answer 2 does not hold", {2, 2}, 5, 0, {"x", "y", "x", "x"}},
    };
    for (const auto& c : cases) {
        // The previous round waited for both jobs, so no step is adding entries while the list is
        // cleared without its lock.
        log.entries.clear();
        ScriptJob* blocker = holdWorker();
        ScriptJob* x = make("x", c.firstScript, c.firstKey);
        ScriptJob* y = make("y", {}, c.secondKey);
        queue->submitTracked(x);
        queue->submitTracked(y);
        blocker->open();
        EXPECT_EQ(waitDone(x), 0u) << c.what;
        EXPECT_EQ(waitDone(y), 0u) << c.what;
        EXPECT_EQ(withoutHold(), c.expected) << c.what;
    }
}

TEST_F(JobQueueTest, CancelAllCancelsTheRunningJobAndFinishesTheRest)
{
    // All three reach the worker's list in one pass; the first one is then
    // held inside its step.
    ScriptJob* blocker = holdWorker();
    // This job answers 2 and would not hold the others back; it is the gate that keeps s and t
    // from being stepped before the cancel.
    ScriptJob* running = make("r", {2, 2, 2, 2}, 0, true);
    ScriptJob* second = make("s", {2}, 5);
    ScriptJob* third = make("t", {2}, 5);
    queue->submitTracked(running);
    queue->submitTracked(second);
    queue->submitTracked(third);
    blocker->open();
    ASSERT_TRUE(eventually([&] { return running->inside.load(); }));

    // Cancels while r is blocked inside its step. That step has already passed its cancel check,
    // so it still logs a plain r, and the next one ends the job.
    zqJobCancelAll(queue->worker.load());
    EXPECT_TRUE(running->isCancelled());
    running->open();
    EXPECT_EQ(waitDone(running), 0u);
    EXPECT_EQ(waitDone(second), 0u);
    EXPECT_EQ(waitDone(third), 0u);
    // The waiting jobs were never stepped normally, only finished as cancelled.
    std::vector<std::string> entries = withoutHold();
    EXPECT_EQ(entries.front(), "r");
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "s"), 0);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "t"), 0);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "s!"), 1);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "t!"), 1);
    for (ScriptJob* job : {running, second, third})
        EXPECT_TRUE(eventually([&] { return job->refCount.load() == 1; }));
}

TEST_F(JobQueueTest, DestroyingAQueueFinishesItsJobsAsCancelled)
{
    // The scripts are far longer than the test lets them run, so b and w are unfinished when the
    // queue is destroyed. b answers 2 and lets the others run; w answers 1 and holds back h, which
    // has the same key 9.
    ScriptJob* busy = make("b", std::vector<std::uint32_t>(100000, 2));
    ScriptJob* waiting = make("w", std::vector<std::uint32_t>(100000, 1), 9);
    ScriptJob* held = make("h", {}, 9);  // held back behind w for good
    queue->submitTracked(busy);
    queue->submitTracked(waiting);
    queue->submitTracked(held);
    ASSERT_TRUE(eventually([&] { return log.get().size() > 10; }));

    // TearDown releases queue and compares the registry count, so a new queue takes the place of
    // the destroyed one.
    zqJobQueue* doomed = queue;
    queue = zqJobQueue::create();  // for TearDown
    auto destroyed = std::async(std::launch::async, [doomed] { doomed->release(); });
    ASSERT_EQ(destroyed.wait_for(10s), std::future_status::ready);
    for (ScriptJob* job : {busy, waiting, held}) {
        EXPECT_EQ(waitDone(job), 0u);
        // No polling here: once release has returned, the worker must have dropped its references.
        EXPECT_EQ(job->refCount.load(), 1);
    }
    std::vector<std::string> entries = log.get();
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "h"), 0);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "h!"), 1);
}

TEST(zqJobQueue, StopAllEndsEveryWorkerAndLaterSubmissionsDoNothing)
{
    Log log;
    zqJobQueue* used = zqJobQueue::create();
    zqJobQueue* idle = zqJobQueue::create();  // its worker never starts
    auto* busy = new ScriptJob("b", &log, std::vector<std::uint32_t>(100000, 2));
    auto* queued = new ScriptJob("q", &log, std::vector<std::uint32_t>(100000, 1), 0);
    used->submitTracked(busy);
    used->submitTracked(queued);
    ASSERT_TRUE(eventually([&] { return log.get().size() > 10; }));

    auto stopped = std::async(std::launch::async, [] { zqJobQueue::stopAll(); });
    ASSERT_EQ(stopped.wait_for(10s), std::future_status::ready);
    // stopAll takes the workers away but leaves the queue objects, which their owners still
    // release.
    EXPECT_EQ(used->worker.load(), nullptr);
    EXPECT_EQ(idle->worker.load(), nullptr);
    // Jobs left in a stopped worker were finished as cancelled.
    EXPECT_EQ(zqWaitRearmTimed(&busy->doneSemaphore, 0), 0u);
    EXPECT_EQ(zqWaitRearmTimed(&queued->doneSemaphore, 0), 0u);
    EXPECT_EQ(busy->refCount.load(), 1);
    EXPECT_EQ(queued->refCount.load(), 1);

    auto* late = new ScriptJob("late", &log, {});
    EXPECT_EQ(used->submit(late), nullptr);
    // submitTracked answers 0 here just as on success. The unchanged reference count and the
    // available done count show that the job was not taken.
    EXPECT_EQ(idle->submitTracked(late), 0u);
    EXPECT_EQ(zqWaitRearmTimed(&late->doneSemaphore, 0), 0u);  // not taken
    EXPECT_EQ(late->refCount.load(), 1);

    for (zqJob* job : {static_cast<zqJob*>(busy), static_cast<zqJob*>(queued),
                       static_cast<zqJob*>(late)})
        job->release();
    used->release();
    idle->release();
}

TEST(zqJobQueue, AWorkerWhoseThreadCouldNotBeMadeFinishesJobsAsCancelled)
{
    Log log;
    zqJobQueue* queue = zqJobQueue::create();
    auto* first = new ScriptJob("a", &log, {1, 1});
    auto* second = new ScriptJob("b", &log, {});
    // The worker's thread is made on the first submission, so the failure is needed only for that
    // call. The second job finds the worker already failed and is finished the same way.
    pf::threadCreationFailsForTest(true);
    EXPECT_EQ(queue->submitTracked(first), 0u);  // starts the worker: fails
    pf::threadCreationFailsForTest(false);
    EXPECT_EQ(queue->submit(second), second);
    // Nothing is left waiting: both were finished as cancelled at once.
    EXPECT_EQ(zqWaitRearmTimed(&first->doneSemaphore, 0), 0u);
    EXPECT_EQ(zqWaitRearmTimed(&second->doneSemaphore, 0), 0u);
    EXPECT_EQ(log.get(), (std::vector<std::string>{"a!", "b!"}));
    EXPECT_EQ(first->refCount.load(), 1);
    EXPECT_EQ(second->refCount.load(), 1);
    auto destroyed = std::async(std::launch::async, [queue] { queue->release(); });
    ASSERT_EQ(destroyed.wait_for(10s), std::future_status::ready);
    first->release();
    second->release();
}

TEST(zqJob, PauseResumeCancel)
{
    Log log;
    auto* job = new ScriptJob("j", &log, {});
    EXPECT_EQ(job->pause(), 0u);
    EXPECT_TRUE(job->isPaused());
    // Pausing takes the semaphore's count, so a wait of 0 ms answers 1. Both resume and cancel
    // give the count back, which frees whoever waits on it.
    EXPECT_EQ(zqWaitHandle(&job->pauseSemaphore, 0), 1u);  // count taken
    EXPECT_EQ(job->pause(), zqJobPaused);                   // already paused
    job->resume();
    EXPECT_EQ(job->state.load(), zqJobNormal);
    EXPECT_EQ(zqWaitRearmTimed(&job->pauseSemaphore, 0), 0u);

    job->pause();
    job->cancel();
    EXPECT_TRUE(job->isCancelled());
    EXPECT_EQ(zqWaitRearmTimed(&job->pauseSemaphore, 0), 0u);  // no longer paused
    EXPECT_EQ(job->pause(), zqJobCancelled);  // a cancelled job cannot pause
    job->resume();
    EXPECT_TRUE(job->isCancelled());
    job->release();
}

TEST(zqJob, RunWithoutQueueStepsToTheEndOnTheCallersThread)
{
    Log log;
    auto* job = new ScriptJob("n", &log, {1, 2, 3});
    // Without a queue, 1, 2 and 3 all just mean one more step; the fourth step finds the script
    // used up and finishes.
    zqJobRunWithoutQueue(job);
    EXPECT_EQ(log.get().size(), 4u);
    EXPECT_EQ(zqWaitRearmTimed(&job->doneSemaphore, 0), 0u);
    job->release();
}

// ------------------------------------------------------------ fifo queue

class FifoProbe : public zqFifoJob {
public:
    FifoProbe(int id, Log* log, zqHandle* gate = nullptr) : id_(id), log_(log), gate_(gate) {}
    std::uint32_t execute() override
    {
        if (gate_)
            zqWaitHandle(gate_, 2000);
        log_->add(std::to_string(id_));
        // The result is stored before pending is cleared, because waitDone answers the result once
        // the job is no longer pending.
        result.store(static_cast<std::uint32_t>(id_) * 10);
        pending.store(0);
        return 0;
    }

private:
    int id_;
    Log* log_;
    zqHandle* gate_;
};

TEST(zqFifoJobQueue, RunsJobsInOrderAndDrainsBeforeEnding)
{
    Log log;
    zqHandle gate = nullptr;
    zqSemaphoreCreate(&gate, 0, 1);
    zqFifoJobQueue* queue = zqFifoJobQueue::create();
    queue->setAffinity(0x10);
    queue->setStackSize(0x10000);
    queue->setName("zqTestJobQueue");
    EXPECT_EQ(queue->enqueue(nullptr), 1u);

    std::vector<FifoProbe*> jobs;
    // Job 0 waits at the gate, so the queue still has work when its release is called.
    jobs.push_back(new FifoProbe(0, &log, &gate));
    for (int id = 1; id <= 3; ++id)
        jobs.push_back(new FifoProbe(id, &log));
    // Jobs are accepted before start; they wait in the list and already make the queue busy.
    for (FifoProbe* job : jobs)
        EXPECT_EQ(queue->enqueue(job), 0u);
    EXPECT_TRUE(queue->isBusy());
    EXPECT_EQ(queue->start(0), 0u);

    zqFifoWorker* worker = queue->worker;
    // This extra reference keeps the worker alive after the queue is gone, so its end state can be
    // checked.
    worker->addRef();
    auto destroyed = std::async(std::launch::async, [queue] { queue->release(); });
    EXPECT_EQ(destroyed.wait_for(20ms), std::future_status::timeout);  // waits for the jobs
    zqSemaphoreRelease(&gate);
    ASSERT_EQ(destroyed.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(log.get(), (std::vector<std::string>{"0", "1", "2", "3"}));
    std::uint32_t exitValue = 9;
    EXPECT_EQ(worker->timedWait(&exitValue), 0u);  // the worker ended
    EXPECT_EQ(exitValue, 0u);
    EXPECT_FALSE(worker->isBusy());
    for (FifoProbe* job : jobs) {
        EXPECT_FALSE(job->isPending());
        EXPECT_EQ(job->refCount.load(), 1);
    }
    EXPECT_EQ(jobs[2]->waitDone(), 20u);
    // A worker whose loop has ended takes no more jobs.
    EXPECT_EQ(worker->enqueue(jobs[1]), 1u);
    worker->release();
    for (FifoProbe* job : jobs)
        job->release();
    zqSemaphoreClose(&gate);
}

TEST(zqFifoJobQueue, WaitIdleCoversTheJobBeingExecuted)
{
    Log log;
    zqHandle gate = nullptr;
    zqSemaphoreCreate(&gate, 0, 1);
    zqFifoJobQueue* queue = zqFifoJobQueue::create();
    queue->start(0);
    auto* job = new FifoProbe(1, &log, &gate);
    queue->enqueue(job);
    // The list is empty while the job still executes, which is the state this test needs: isBusy
    // and waitIdle must count that job too.
    ASSERT_TRUE(eventually([&] {  // taken off the list
        zqLockGuard guard(queue->worker->listLock);
        return queue->worker->head == nullptr;
    }));
    EXPECT_TRUE(queue->isBusy());
    auto idle = std::async(std::launch::async, [queue] { queue->waitIdle(); });
    EXPECT_EQ(idle.wait_for(20ms), std::future_status::timeout);
    zqSemaphoreRelease(&gate);
    ASSERT_EQ(idle.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(job->waitDone(), 10u);
    queue->release();
    job->release();
    zqSemaphoreClose(&gate);
}

TEST(zqFifoJobQueue, NeverStartedQueueIsDestroyedWithoutHanging)
{
    Log log;
    zqFifoJobQueue* queue = zqFifoJobQueue::create();
    auto* job = new FifoProbe(1, &log);
    // start is never called, so there is no loop to run the job. Release drops it unexecuted and
    // gives back its reference, instead of waiting for it as a started queue does.
    queue->enqueue(job);
    auto destroyed = std::async(std::launch::async, [queue] { queue->release(); });
    ASSERT_EQ(destroyed.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(job->refCount.load(), 1);
    EXPECT_TRUE(log.get().empty());
    job->release();
}

TEST(zqFifoJobQueue, AWorkerWhoseThreadCouldNotBeMadeRefusesJobs)
{
    Log log;
    zqFifoJobQueue* queue = zqFifoJobQueue::create();
    pf::threadCreationFailsForTest(true);
    // start answers 0 even though no thread was made; the failure shows when enqueue refuses the
    // job.
    EXPECT_EQ(queue->start(0), 0u);
    pf::threadCreationFailsForTest(false);
    auto* job = new FifoProbe(1, &log);
    EXPECT_EQ(queue->enqueue(job), 1u);  // refused: waitDone would never return
    EXPECT_EQ(job->refCount.load(), 1);
    EXPECT_FALSE(queue->isBusy());
    auto destroyed = std::async(std::launch::async, [queue] { queue->release(); });
    ASSERT_EQ(destroyed.wait_for(10s), std::future_status::ready);
    job->release();
}

TEST(zqTextureJob, ExecuteClearsResultAndPending)
{
    zqFifoJobQueue* queue = zqFifoJobQueue::create();
    queue->start(0);
    auto* job = new zqTextureJob(1, 2, 3, 4, 5, 6);
    // Any value other than 0 would do: it lets the 0 from waitDone prove that the result was
    // overwritten.
    job->result.store(77);
    // A job is pending from its construction on, not only from enqueue.
    EXPECT_TRUE(job->isPending());
    queue->enqueue(job);
    auto done = std::async(std::launch::async, [job] { return job->waitDone(); });
    ASSERT_EQ(done.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(done.get(), 0u);
    EXPECT_FALSE(job->isPending());
    queue->release();
    job->release();
}

}  // namespace
