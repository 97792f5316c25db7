/*
 * Drives zqThread through a Probe whose run blocks on a semaphore, so a test can look at a thread
 * that is surely still running and then let it end with open(). Wait answers are 0 for an ended
 * run, 1 for a timeout and 2 when there is no thread to wait for. Probes come from new and are
 * given up with release(), because a running thread holds a reference of its own. The version
 * override and the thread creation failure are switches outside the probe, so the tests that set
 * them also put them back.
 */
#include <gtest/gtest.h>

#include "support/klvTestWait.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/pfOs.h"
#include "zq/zqThread.h"

namespace {

using namespace std::chrono_literals;

using klvtest::eventually;

// A thread whose run waits (bounded) for the test's go-ahead, then answers
// its argument + 3.
class Probe : public zqThread {
public:
    explicit Probe(std::atomic<bool>* destroyed = nullptr) : destroyed_(destroyed)
    {
        // The gate starts with a count of 0, so run blocks until open(). A release that comes
        // before run reaches the gate is kept in the count, which lets tests call open() right
        // after start().
        zqSemaphoreCreate(&gate, 0, 1000);
    }
    ~Probe() override
    {
        zqSemaphoreClose(&gate);
        if (destroyed_)
            destroyed_->store(true);
    }
    std::uint32_t run(std::uint32_t argument) override
    {
        // Counted and flagged ahead of the gate, so a test that sees entered knows the run has
        // begun and is held, not merely that a thread was asked for.
        runs.fetch_add(1);
        entered.store(true);
        // The result is not looked at: after 2000 ms without open() the run goes on and still
        // returns argument + 3, so a failed test leaves no thread blocked for good.
        zqWaitHandle(&gate, 2000);
        return argument + 3;
    }
    // One call lets one run through; a probe that is started twice needs a second open().
    void open() { zqSemaphoreRelease(&gate); }
    zqHandle currentThreadHandle()
    {
        // The run is null when no start has succeeded. The reference is held while the handle is
        // read, then dropped, so callers use the handle while the run is still held at its gate.
        zqThreadRun* run = acquireRun();
        zqHandle handle = run ? run->thread : nullptr;
        if (run)
            run->release();
        return handle;
    }

    zqHandle gate = nullptr;
    std::atomic<int> runs{0};
    std::atomic<bool> entered{false};

private:
    std::atomic<bool>* destroyed_;
};

TEST(zqThread, WaitBeforeStartAnswersTwoAtOnce)
{
    auto* thread = new Probe();
    // 99 is a value no wait here would write, so finding it afterwards proves the pointer was left
    // alone.
    std::uint32_t exitValue = 99;
    auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(thread->wait(&exitValue), 2u);
    EXPECT_EQ(thread->timedWait(&exitValue), 2u);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 500ms);
    EXPECT_EQ(exitValue, 99u);
    EXPECT_EQ(thread->resume(), 0u);
    EXPECT_EQ(thread->suspend(), 0u);
    thread->release();
}

TEST(zqThread, WaitGivesTheExitValueAgainAndAgain)
{
    auto* thread = new Probe();
    EXPECT_EQ(thread->start(2), 0u);
    // May come before the new thread reaches the gate. The run gets 2 and so ends with 5.
    thread->open();
    std::uint32_t exitValue = 0;
    EXPECT_EQ(thread->timedWait(&exitValue), 0u);
    EXPECT_EQ(exitValue, 5u);
    // Cleared so that the second wait has to write the 5 again itself.
    exitValue = 0;
    EXPECT_EQ(thread->wait(&exitValue), 0u);  // re-armed: answers at once
    EXPECT_EQ(exitValue, 5u);
    EXPECT_EQ(thread->wait(), 0u);

    // Started again: a new run object and a new system thread.
    thread->start(10);
    EXPECT_NE(thread->currentThreadHandle(), nullptr);
    thread->open();
    EXPECT_EQ(thread->timedWait(&exitValue), 0u);
    EXPECT_EQ(exitValue, 13u);
    EXPECT_EQ(thread->runs.load(), 2);
    thread->release();
}

TEST(zqThread, TimedWaitAnswersOneWhileRunning)
{
    auto* thread = new Probe();
    thread->start(0);
    ASSERT_TRUE(eventually([&] { return thread->entered.load(); }));
    // The run is held back by its gate for up to two seconds.
    EXPECT_EQ(thread->timedWait(), 1u);
    // A running thread cannot be suspended from outside here.
    EXPECT_EQ(thread->suspend(), 2u);
    // Resuming a thread that is not suspended answers 0, while the suspend above is refused with
    // 2.
    EXPECT_EQ(thread->resume(), 0u);
    thread->open();
    EXPECT_EQ(thread->wait(), 0u);
    thread->release();
}

TEST(zqThread, RunningThreadKeepsItsOwnerAlive)
{
    std::atomic<bool> destroyed{false};
    auto* thread = new Probe(&destroyed);
    thread->start(0);
    ASSERT_TRUE(eventually([&] { return thread->entered.load(); }));
    thread->open();
    // From here on the pointer must not be used, which is why open() comes first. The destructor
    // may run on the other thread, so the flag is polled.
    thread->release();  // the running thread still holds a reference
    EXPECT_TRUE(eventually([&] { return destroyed.load(); }));
}

TEST(zqThread, AThreadThatCouldNotBeCreatedIsReportedNotWaitedFor)
{
    std::atomic<bool> destroyed{false};
    auto* thread = new Probe(&destroyed);
    pf::threadCreationFailsForTest(true);
    // start answers 0 even though no thread came to be; the failure shows in the null handle and
    // in the waits that answer 2.
    EXPECT_EQ(thread->start(4), 0u);
    pf::threadCreationFailsForTest(false);
    EXPECT_EQ(thread->currentThreadHandle(), nullptr);
    auto before = std::chrono::steady_clock::now();
    std::uint32_t exitValue = 99;
    EXPECT_EQ(thread->wait(&exitValue), 2u);
    EXPECT_EQ(thread->timedWait(&exitValue), 2u);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 500ms);
    EXPECT_EQ(exitValue, 99u);
    EXPECT_EQ(thread->runs.load(), 0);
    // Differs from a probe that was never started, where resume answers 0.
    EXPECT_EQ(thread->resume(), 2u);

    // A later start that succeeds runs normally.
    thread->start(1);
    thread->open();
    EXPECT_EQ(thread->timedWait(&exitValue), 0u);
    EXPECT_EQ(exitValue, 4u);
    EXPECT_EQ(thread->wait(), 0u);
    // Neither run object keeps the thread object alive.
    thread->release();
    EXPECT_TRUE(eventually([&] { return destroyed.load(); }));
}

TEST(zqThread, PriorityByteMapping)
{
    using P = pf::ThreadPriority;
    // Both ends of each range are listed: -127 to -64 is Lowest, -63 to -1 BelowNormal, 1 to 62
    // AboveNormal and 63 to 126 Highest. The values -128, 0 and 127 stand alone.
    const struct {
        std::int8_t byte;
        P level;
    } cases[] = {
        {0, P::Normal},         {127, P::TimeCritical}, {-128, P::Idle},
        {-127, P::Lowest},      {-64, P::Lowest},       {-63, P::BelowNormal},
        {-1, P::BelowNormal},   {1, P::AboveNormal},    {62, P::AboveNormal},
        {63, P::Highest},       {126, P::Highest},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zqThreadPriorityLevel(c.byte), c.level) << int(c.byte);
}

TEST(zqThread, PriorityIsAppliedAtCreationAndToTheRunningThreadOnly)
{
    auto* thread = new Probe();
    thread->setPriority(62);
    EXPECT_EQ(thread->priority, 62);
    thread->start(0);
    ASSERT_TRUE(eventually([&] { return thread->entered.load(); }));
    zqHandle running = thread->currentThreadHandle();
    EXPECT_EQ(pf::threadGetPriority(running), pf::ThreadPriority::AboveNormal);

    thread->setPriority(-63);  // changes the running thread, not the stored byte
    EXPECT_EQ(pf::threadGetPriority(running), pf::ThreadPriority::BelowNormal);
    EXPECT_EQ(thread->priority, 62);
    thread->open();
    EXPECT_EQ(thread->wait(), 0u);

    // Still true from the first run; without this the wait below would pass before the second run
    // had begun.
    thread->entered.store(false);
    thread->start(0);
    ASSERT_TRUE(eventually([&] { return thread->entered.load(); }));
    EXPECT_EQ(pf::threadGetPriority(thread->currentThreadHandle()), pf::ThreadPriority::AboveNormal);
    thread->open();
    EXPECT_EQ(thread->wait(), 0u);
    thread->release();

    // Priority 0 leaves the thread at normal.
    thread = new Probe();
    thread->start(0);
    ASSERT_TRUE(eventually([&] { return thread->entered.load(); }));
    EXPECT_EQ(pf::threadGetPriority(thread->currentThreadHandle()), pf::ThreadPriority::Normal);
    thread->open();
    EXPECT_EQ(thread->wait(), 0u);
    thread->release();
}

TEST(zqThread, AffinityRule)
{
    auto affinityOfStarted = [](std::uint32_t mask) {
        auto* thread = new Probe();
        thread->setAffinity(mask);
        thread->start(0);
        // Read before open(), while the run is held at the gate and its thread still exists.
        std::uint32_t applied = pf::threadGetAffinity(thread->currentThreadHandle());
        thread->open();
        thread->wait();
        thread->release();
        return applied;
    };
    pf::clearSystemVersionOverride();
    EXPECT_EQ(affinityOfStarted(0), 0u);  // 0 is never applied
    pf::overrideSystemVersion({5, 1});
    EXPECT_EQ(affinityOfStarted(1), 1u);
    pf::overrideSystemVersion({4, 1});
    EXPECT_EQ(affinityOfStarted(0x10), 0x10u);
    pf::overrideSystemVersion({4, 0});
    EXPECT_EQ(affinityOfStarted(1), 0u);  // ignored on version 4.0

    // On a running thread the mask is applied at once and not stored.
    pf::overrideSystemVersion({6, 0});
    auto* thread = new Probe();
    thread->start(0);
    thread->setAffinity(1);
    EXPECT_EQ(pf::threadGetAffinity(thread->currentThreadHandle()), 1u);
    EXPECT_EQ(thread->affinityMask, 0u);
    thread->open();
    thread->wait();
    thread->release();
    // The override would otherwise still hold for tests that run later in the same process.
    pf::clearSystemVersionOverride();
}

TEST(zqThread, SettingsAreStoredBeforeStart)
{
    auto* thread = new Probe();
    thread->setStackSize(0x10000);
    thread->setName("probe");
    thread->setAffinity(2);
    EXPECT_EQ(thread->stackSize, 0x10000u);
    EXPECT_STREQ(thread->name, "probe");
    EXPECT_EQ(thread->affinityMask, 2u);
    thread->start(1);
    thread->open();
    std::uint32_t exitValue = 0;
    EXPECT_EQ(thread->timedWait(&exitValue), 0u);
    EXPECT_EQ(exitValue, 4u);  // ran fine on the small requested stack
    thread->release();
}

TEST(zqThread, ManyWaitersAllSucceed)
{
    auto* thread = new Probe();
    thread->start(7);
    std::atomic<int> satisfied{0};
    std::thread waiters[3];
    for (auto& w : waiters)
        w = std::thread([&] {
            std::uint32_t value = 0;
            if (thread->timedWait(&value) == 0 && value == 10)
                satisfied.fetch_add(1);
        });
    // Gives the waiters time to block before the gate opens. One that comes late still succeeds,
    // since an ended run answers again; the value is 7 + 3 = 10.
    std::this_thread::sleep_for(10ms);
    thread->open();
    for (auto& w : waiters)
        w.join();
    EXPECT_EQ(satisfied.load(), 3);
    thread->release();
}

}  // namespace
