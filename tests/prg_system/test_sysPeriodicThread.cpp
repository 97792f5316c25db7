/*
 * Checks sysPeriodicThread and the registry that lists its running threads under small numbers.
 * The tests use a thread that counts its callbacks: start registers it and runs onStart, step then
 * repeats until it returns true or stop is called, and onStop and unregistering follow. Objects
 * are reference counted, so a test creates one with new and gives up its reference with release.
 * The registry is shared by the whole process, so each test must leave it empty for the next.
 */
#include <gtest/gtest.h>

#include "support/klvTestWait.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "prg/system/task/sysPeriodicThread.h"
#include "prg/system/task/sysTaskRegistry.h"

namespace {

using klvtest::eventually;
using Clock = std::chrono::steady_clock;

// The callbacks run on the started thread while the test reads the counts, hence the atomics. The
// counts are not reset by a restart.
class Ticker : public sysPeriodicThread {
public:
    explicit Ticker(int endAfter = 0, std::atomic<bool>* destroyed = nullptr)
        : endAfter_(endAfter), destroyed_(destroyed)
    {
    }
    ~Ticker() override
    {
        // The last reference may be dropped by the ended thread, so this store can happen there.
        // The flag has to outlive the object.
        if (destroyed_)
            destroyed_->store(true);
    }
    void onStart(std::uint32_t) override { starts.fetch_add(1); }
    bool step(std::uint32_t) override
    {
        // fetch_add returns the old count, so n is the number of this step, from 1. With endAfter
        // 3, steps 1 and 2 return false and step 3 returns true, which ends the loop; with 0 it
        // runs until stopped.
        int n = steps.fetch_add(1) + 1;
        return endAfter_ > 0 && n >= endAfter_;
    }
    void onStop(std::uint32_t) override { stops.fetch_add(1); }

    std::atomic<int> starts{0};
    std::atomic<int> steps{0};
    std::atomic<int> stops{0};

private:
    int endAfter_;
    std::atomic<bool>* destroyed_;
};

class sysPeriodicThreadTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(sysTaskRegistry::count(), 0u); }
    void TearDown() override
    {
        // Also stops threads left running by a test that gave up at a failed ASSERT.
        sysTaskRegistry::stopAll();
        EXPECT_EQ(sysTaskRegistry::count(), 0u);
    }
};

TEST_F(sysPeriodicThreadTest, RegistryTakesTheLowestFreeIndex)
{
    auto* a = new Ticker();
    auto* b = new Ticker();
    auto* c = new Ticker();
    // Indices begin at 1, which leaves 0 free to mean refused. After a is removed, c gets the
    // vacated 1 and not 3.
    EXPECT_EQ(sysTaskRegistry::add(a), 1u);
    EXPECT_EQ(a->registryIndex.load(), 1);
    EXPECT_EQ(a->state.load(), sysPeriodicThread::kRegistered);
    EXPECT_EQ(sysTaskRegistry::add(b), 2u);
    EXPECT_EQ(sysTaskRegistry::add(a), 0u);  // listed already
    EXPECT_TRUE(sysTaskRegistry::remove(a));
    EXPECT_FALSE(sysTaskRegistry::remove(a));
    EXPECT_EQ(sysTaskRegistry::add(c), 1u);
    EXPECT_EQ(sysTaskRegistry::find(1), c);
    EXPECT_EQ(sysTaskRegistry::find(2), b);
    EXPECT_TRUE(sysTaskRegistry::remove(b));
    EXPECT_TRUE(sysTaskRegistry::remove(c));
    a->release();
    b->release();
    c->release();
}

TEST_F(sysPeriodicThreadTest, RegistryRefusesPastItsIndexSpace)
{
    std::vector<Ticker*> threads;
    // Adding alone fills the registry, without starting any thread. It must hand out 1 to
    // kMaxIndex in order before it refuses.
    for (std::uint32_t i = 1; i <= sysTaskRegistry::kMaxIndex; ++i) {
        threads.push_back(new Ticker());
        ASSERT_EQ(sysTaskRegistry::add(threads.back()), i);
    }
    auto* extra = new Ticker();
    EXPECT_EQ(sysTaskRegistry::add(extra), 0u);
    EXPECT_FALSE(extra->start(0, 0));  // cannot be registered: not started
    EXPECT_EQ(extra->state.load(), sysPeriodicThread::kIdle);
    for (Ticker* t : threads) {
        sysTaskRegistry::remove(t);
        t->release();
    }
    extra->release();
}

TEST_F(sysPeriodicThreadTest, PeriodZeroStepsContinuouslyUntilStopped)
{
    auto* t = new Ticker();
    ASSERT_TRUE(t->start(0, 0));
    EXPECT_FALSE(t->start(0, 0));  // running already
    EXPECT_TRUE(eventually([&] { return t->steps.load() >= 200; }));
    EXPECT_EQ(sysTaskRegistry::count(), 1u);
    // stop waits for the loop to end, so the state, the onStop count and the registry can be
    // checked right after it without polling.
    t->stop();
    EXPECT_EQ(t->state.load(), sysPeriodicThread::kIdle);
    EXPECT_EQ(t->starts.load(), 1);
    EXPECT_EQ(t->stops.load(), 1);
    EXPECT_EQ(sysTaskRegistry::count(), 0u);
    int steps = t->steps.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(t->steps.load(), steps);

    // It can be started again, and registers anew.
    ASSERT_TRUE(t->start(0, 0));
    // Polled, because start can return before the new thread has run onStart. The expected count
    // is 2 since the first run is still included.
    EXPECT_TRUE(eventually([&] { return t->starts.load() == 2; }));
    t->stop();
    t->release();
}

TEST_F(sysPeriodicThreadTest, PeriodicThreadWakesOnTicks)
{
    auto* t = new Ticker();
    // Taken before start, so the measured time cannot be shorter than the thread's own run and the
    // lower bound below stays valid.
    Clock::time_point begin = Clock::now();
    ASSERT_TRUE(t->start(0x10, 5));
    EXPECT_TRUE(eventually([&] { return t->steps.load() >= 4; }));
    auto elapsed = Clock::now() - begin;
    // The first step runs at once and the first tick is due at once too
    // (steps at 0, 0, 5 and 10 ms); then one every 5 ms.
    EXPECT_GE(elapsed, std::chrono::milliseconds(9));
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    // The steps are read before the clock. The other way round, a step between the two reads could
    // break the upper bound. At 50 ms the bound is 50 / 5 + 2 = 12: eleven ticks from 0 to 50,
    // plus the first step.
    int steps = t->steps.load();
    auto total = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - begin);
    // Never more steps than ticks.
    EXPECT_LE(steps, total.count() / 5 + 2);
    t->stop();
    t->release();
}

TEST_F(sysPeriodicThreadTest, ThreadWhoseFirstStepEndsTheLoop)
{
    auto* t = new Ticker(1);
    ASSERT_TRUE(t->start(0, 0));
    // The thread leaves the registry before it turns idle, so the count can be checked as soon as
    // this poll succeeds.
    EXPECT_TRUE(eventually([&] { return t->state.load() == sysPeriodicThread::kIdle; }));
    EXPECT_EQ(sysTaskRegistry::count(), 0u);
    Clock::time_point begin = Clock::now();
    // Stopping a thread that has ended by itself must neither wait nor run onStop a second time.
    t->stop();
    EXPECT_LT(Clock::now() - begin, std::chrono::milliseconds(500));
    EXPECT_EQ(t->steps.load(), 1);
    EXPECT_EQ(t->stops.load(), 1);
    t->release();
}

TEST_F(sysPeriodicThreadTest, StopOfANeverStartedThreadReturnsAtOnce)
{
    auto* t = new Ticker();
    Clock::time_point begin = Clock::now();
    t->stop();
    EXPECT_LT(Clock::now() - begin, std::chrono::milliseconds(500));
    t->release();
}

TEST_F(sysPeriodicThreadTest, StopAllStopsEveryRegisteredThread)
{
    std::atomic<bool> destroyed[3] = {false, false, false};
    std::vector<Ticker*> threads;
    for (int i = 0; i < 3; ++i) {
        threads.push_back(new Ticker(0, &destroyed[i]));
        // The first thread steps without pause and the others have a 2 ms period, so stopAll has
        // to end both sorts.
        ASSERT_TRUE(threads.back()->start(0, i == 0 ? 0 : 2));
    }
    EXPECT_EQ(sysTaskRegistry::count(), 3u);
    for (Ticker* t : threads)
        EXPECT_TRUE(eventually([&] { return t->steps.load() > 0; }));
    sysTaskRegistry::stopAll();
    EXPECT_EQ(sysTaskRegistry::count(), 0u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(destroyed[i].load());  // our references keep them
        EXPECT_EQ(threads[i]->state.load(), sysPeriodicThread::kIdle);
        EXPECT_EQ(threads[i]->stops.load(), 1);
        threads[i]->release();
        // The ended thread drops its own reference just after it signals
        // that its loop is over.
        EXPECT_TRUE(eventually([&] { return destroyed[i].load(); }));
    }
}

TEST_F(sysPeriodicThreadTest, RegistryIsSafeUnderConcurrentChanges)
{
    // The workers just count failures; the total is judged once they are joined.
    std::atomic<int> mistakes{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&] {
            auto* t = new Ticker();
            for (int i = 0; i < 300; ++i) {
                std::uint32_t index = sysTaskRegistry::add(t);
                // The other threads keep taking and freeing indices, so the number may differ from
                // round to round. While t is listed, though, its index must lead back to t.
                if (index == 0 || sysTaskRegistry::find(index) != t)
                    mistakes.fetch_add(1);
                if (!sysTaskRegistry::remove(t))
                    mistakes.fetch_add(1);
            }
            t->release();
        });
    }
    // Short-lived threads come and go at the same time.
    for (int i = 0; i < 20; ++i) {
        // stop may arrive before the third step or after the loop has ended by itself; both orders
        // must leave the registry without this thread.
        auto* t = new Ticker(3);
        t->start(0, 0);
        t->stop();
        t->release();
    }
    for (std::thread& w : workers)
        w.join();
    EXPECT_EQ(mistakes.load(), 0);
    EXPECT_EQ(sysTaskRegistry::count(), 0u);
}

}  // namespace
