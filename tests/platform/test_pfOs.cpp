/*
 * Exercises the semaphores, threads, waits and system version of the pf layer against the real
 * operating system. Threads are created suspended and begin when their suspend count is brought
 * back to zero, so tests can set up shared data before resuming them. Results are handed back
 * through atomics or plain variables that are read once a wait has reported the thread's end.
 * Waits for something expected have long limits, while short sleeps give an unwanted event time to
 * show itself. Handles are closed explicitly, in one case by the running thread itself.
 */
#include <gtest/gtest.h>

#include "support/klvTestWait.h"

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/pfOs.h"
#include "platform/pfSync.h"
#include "platform/pfThread.h"

namespace {

using namespace std::chrono_literals;

using klvtest::eventually;

TEST(pfSemaphore, CreationChecksAndMaximum)
{
    // The maximum must be positive and the initial count must lie between 0 and that maximum;
    // otherwise no handle is made.
    EXPECT_EQ(pf::semaphoreCreate(0, 0), nullptr);
    EXPECT_EQ(pf::semaphoreCreate(-1, 3), nullptr);
    EXPECT_EQ(pf::semaphoreCreate(4, 3), nullptr);

    pf::Handle sem = pf::semaphoreCreate(1, 3);
    ASSERT_NE(sem, nullptr);
    std::int32_t previous = -1;
    // A release that would pass the maximum is refused as a whole: the count stays 1 and previous
    // is not written, so it still holds -1.
    EXPECT_FALSE(pf::semaphoreRelease(sem, 3, &previous));  // 1 + 3 > 3
    EXPECT_EQ(previous, -1);
    EXPECT_FALSE(pf::semaphoreRelease(sem, 0));
    // 1 + 2 reaches the maximum of 3 exactly, which is allowed. previous receives the count from
    // before the release. The three waits that follow take the count back to 0.
    EXPECT_TRUE(pf::semaphoreRelease(sem, 2, &previous));
    EXPECT_EQ(previous, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pf::waitOne(sem, 0), pf::WaitResult::Signalled);
    auto before = std::chrono::steady_clock::now();
    // The count is 0 now, so this wait must last its full 30 ms. A steady clock measures it, so a
    // change of the system time cannot disturb the result.
    EXPECT_EQ(pf::waitOne(sem, 30), pf::WaitResult::TimedOut);
    EXPECT_GE(std::chrono::steady_clock::now() - before, 30ms);

    // A release from another thread wakes an infinite wait.
    std::thread releaser([sem] {
        // The pause makes it likely that the main thread is already waiting. The test does not
        // depend on it, because an earlier release would stay in the count.
        std::this_thread::sleep_for(10ms);
        pf::semaphoreRelease(sem);
    });
    EXPECT_EQ(pf::waitOne(sem, pf::kInfinite), pf::WaitResult::Signalled);
    // The releaser uses the handle, so it must have ended before the handle is closed.
    releaser.join();

    EXPECT_EQ(pf::waitOne(nullptr, 0), pf::WaitResult::Failed);
    EXPECT_FALSE(pf::semaphoreRelease(nullptr));
    pf::closeHandle(sem);
    pf::closeHandle(nullptr);
}

std::uint32_t countUp(void* argument)
{
    static_cast<std::atomic<int>*>(argument)->fetch_add(1);
    return 0;
}

TEST(pfThread, CreatedSuspendedAndRunsOnceResumed)
{
    std::atomic<int> calls{0};
    std::uint32_t id = 0;
    pf::Handle thread = pf::threadCreateSuspended(&countUp, &calls, 0, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(pf::semaphoreRelease(thread), false);  // not a semaphore

    // A second suspension before it ran needs a second resume.
    EXPECT_EQ(pf::threadSuspend(thread), 1);
    // Suspend and resume return the count from before the call. The count goes 1 to 2 by the
    // suspension, 2 to 1 by this resume, and 1 to 0 by the next, and only then does the body run.
    EXPECT_EQ(pf::threadResume(thread), 2);
    EXPECT_EQ(pf::waitOne(thread, 20), pf::WaitResult::TimedOut);
    EXPECT_EQ(calls.load(), 0);
    EXPECT_EQ(pf::threadResume(thread), 1);
    EXPECT_EQ(pf::waitOne(thread, 10000), pf::WaitResult::Signalled);
    EXPECT_EQ(calls.load(), 1);
    // Unlike a semaphore, an ended thread is not used up by a wait, so a second wait succeeds at
    // once.
    EXPECT_EQ(pf::waitOne(thread, 0), pf::WaitResult::Signalled);  // stays signalled
    EXPECT_EQ(pf::threadResume(thread), 0);
    pf::closeHandle(thread);
}

TEST(pfThread, ClosingANeverResumedThreadDoesNotRunIt)
{
    std::atomic<int> calls{0};
    pf::Handle thread = pf::threadCreateSuspended(&countUp, &calls, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    pf::closeHandle(thread);
    // Gives a thread that was wrongly started time to raise the counter.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(calls.load(), 0);
}

// self is written before the thread is resumed, so the body can read it without a lock. stage is 1
// just before the body suspends itself and 2 once it has been resumed.
struct SelfSuspend {
    pf::Handle self = nullptr;
    std::atomic<int> stage{0};
    std::int32_t outsideSuspend = 0;
};

std::uint32_t suspendItself(void* argument)
{
    auto* s = static_cast<SelfSuspend*>(argument);
    s->stage.store(1);
    pf::threadSuspend(s->self);  // until resumed by the test
    s->stage.store(2);
    return 0;
}


// A thread body that runs until the flag is set (two seconds at most).
std::uint32_t runUntilFlag(void* flag)
{
    auto* f = static_cast<std::atomic<bool>*>(flag);
    for (int i = 0; i < 2000 && !f->load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 0;
}

TEST(pfThread, AThreadMaySuspendItselfButNotBeSuspendedFromOutside)
{
    SelfSuspend s;
    s.self = pf::threadCreateSuspended(&suspendItself, &s, 0, nullptr);
    ASSERT_NE(s.self, nullptr);
    pf::threadResume(s.self);
    ASSERT_TRUE(eventually([&] { return s.stage.load() == 1; }));
    // Stage 1 is stored before the suspend call, so seeing it does not prove that the thread has
    // stopped. The pause lets the suspension take hold, and the stage must still be 1 afterwards.
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(s.stage.load(), 1);
    EXPECT_EQ(pf::threadResume(s.self), 1);
    EXPECT_EQ(pf::waitOne(s.self, 10000), pf::WaitResult::Signalled);
    EXPECT_EQ(s.stage.load(), 2);
    pf::closeHandle(s.self);

    // Another running thread cannot be suspended from outside.
    std::atomic<bool> leave{false};
    pf::Handle busy = pf::threadCreateSuspended(
        &runUntilFlag,
        &leave, 0, nullptr);
    pf::threadResume(busy);
    std::this_thread::sleep_for(5ms);
    // The earlier test could suspend a thread from outside because it had not started. Once the
    // body is running the call returns -1 and the thread goes on.
    EXPECT_EQ(pf::threadSuspend(busy), -1);
    leave.store(true);
    EXPECT_EQ(pf::waitOne(busy, 10000), pf::WaitResult::Signalled);
    pf::closeHandle(busy);
}

std::uint32_t measureStack(void* argument)
{
    pthread_attr_t attr;
    std::size_t size = 0;
    // Asks for the attributes of the running thread, a GNU extension, so the size is the one
    // really in use. If the query fails, size stays 0 and both comparisons in the test fail. A
    // successful query fills attr with resources that must be destroyed.
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
        pthread_attr_getstacksize(&attr, &size);
        pthread_attr_destroy(&attr);
    }
    *static_cast<std::size_t*>(argument) = size;
    return 0;
}

TEST(pfThread, StackSizeIsAMinimum)
{
    std::size_t small = 0, large = 0;
    pf::Handle a = pf::threadCreateSuspended(&measureStack, &small, 0x10000, nullptr);
    // The requests are 64 KiB and 64 MiB. The first must give more than was asked for, the second
    // at least what was asked for.
    pf::Handle b = pf::threadCreateSuspended(&measureStack, &large, 64u << 20, nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    pf::threadResume(a);
    pf::threadResume(b);
    EXPECT_EQ(pf::waitOne(a, 10000), pf::WaitResult::Signalled);
    EXPECT_EQ(pf::waitOne(b, 10000), pf::WaitResult::Signalled);
    EXPECT_GT(small, 0x10000u);  // a small request keeps the default stack
    EXPECT_GE(large, std::size_t{64} << 20);
    pf::closeHandle(a);
    pf::closeHandle(b);
}

TEST(pfThread, PriorityAndAffinityAreRecordedAndFailuresIgnored)
{
    std::atomic<bool> leave{false};
    pf::Handle thread = pf::threadCreateSuspended(
        &runUntilFlag,
        &leave, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    // Priority and mask can be read and set while the thread is still suspended. A mask of 0 here
    // means that none has been given.
    EXPECT_EQ(pf::threadGetPriority(thread), pf::ThreadPriority::Normal);
    EXPECT_EQ(pf::threadGetAffinity(thread), 0u);
    EXPECT_TRUE(pf::threadSetPriority(thread, pf::ThreadPriority::TimeCritical));
    EXPECT_EQ(pf::threadGetPriority(thread), pf::ThreadPriority::TimeCritical);
    // A mask naming only processors that do not exist is refused by the
    // system; that is ignored.
    EXPECT_TRUE(pf::threadSetAffinity(thread, 0x80000000u));
    EXPECT_EQ(pf::threadGetAffinity(thread), 0x80000000u);
    pf::threadResume(thread);
    leave.store(true);
    EXPECT_EQ(pf::waitOne(thread, 10000), pf::WaitResult::Signalled);
    pf::closeHandle(thread);

    pf::Handle sem = pf::semaphoreCreate(0, 1);
    // The thread calls refuse a semaphore's handle, with false or with -1.
    EXPECT_FALSE(pf::threadSetPriority(sem, pf::ThreadPriority::Idle));
    EXPECT_FALSE(pf::threadSetAffinity(sem, 1));
    EXPECT_EQ(pf::threadResume(sem), -1);
    pf::closeHandle(sem);
}

TEST(pfThread, HandleClosedByTheThreadItselfWhileRunning)
{
    // The thread gives up its own handle, so the test can neither wait on it nor close it and
    // watches the done flag instead.
    struct Own {
        pf::Handle self = nullptr;
        std::atomic<bool> go{false};
        std::atomic<bool> done{false};
    } own;
    own.self = pf::threadCreateSuspended(
        [](void* argument) -> std::uint32_t {
            auto* o = static_cast<Own*>(argument);
            pf::closeHandle(o->self);  // the record goes when the thread ends
            o->done.store(true);
            return 0;
        },
        &own, 0, nullptr);
    ASSERT_NE(own.self, nullptr);
    pf::threadResume(own.self);
    EXPECT_TRUE(eventually([&] { return own.done.load(); }));
}

TEST(pfThread, AMaskGivenToAnEndedThreadLeavesTheCallerAlone)
{
    cpu_set_t before;
    // The caller's own mask is saved to compare with later. On Linux a thread id of 0 means the
    // calling thread in the affinity call, which is how a mask meant for an ended thread could
    // land on the caller.
    ASSERT_EQ(pthread_getaffinity_np(pthread_self(), sizeof before, &before), 0);
    pf::Handle thread = pf::threadCreateSuspended([](void*) -> std::uint32_t { return 0; },
                                                  nullptr, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    pf::threadResume(thread);
    ASSERT_EQ(pf::waitOne(thread, 10000), pf::WaitResult::Signalled);
    std::this_thread::sleep_for(20ms);  // let the system thread end for good
    EXPECT_TRUE(pf::threadSetAffinity(thread, 1));
    EXPECT_EQ(pf::threadGetAffinity(thread), 1u);
    cpu_set_t after;
    ASSERT_EQ(pthread_getaffinity_np(pthread_self(), sizeof after, &after), 0);
    EXPECT_TRUE(CPU_EQUAL(&before, &after));
    // Restores the mask even when the comparison failed, so later tests do not run confined to one
    // processor.
    pthread_setaffinity_np(pthread_self(), sizeof before, &before);
    pf::closeHandle(thread);
}

TEST(pfThread, CreationCanBeMadeToFailOnTheCallingThread)
{
    pf::threadCreationFailsForTest(true);
    std::uint32_t id = 7;
    EXPECT_EQ(pf::threadCreateSuspended([](void*) -> std::uint32_t { return 0; }, nullptr, 0, &id),
              nullptr);
    // A failed creation leaves the id output as it was.
    EXPECT_EQ(id, 7u);
    // Only the thread that asked is affected.
    std::thread other([] {
        pf::Handle h = pf::threadCreateSuspended([](void*) -> std::uint32_t { return 0; },
                                                 nullptr, 0, nullptr);
        EXPECT_NE(h, nullptr);
        pf::closeHandle(h);
    });
    other.join();
    // The switch must be turned off again, or later creations on this thread would fail too.
    pf::threadCreationFailsForTest(false);
}

TEST(pfOs, SystemVersionCanBeOverridden)
{
    // Starts from the real version, whatever ran before, so that the last two checks can show that
    // clearing brings it back.
    pf::clearSystemVersionOverride();
    pf::SystemVersion real = pf::systemVersion();
    EXPECT_GT(real.major, 0u);  // the running kernel's release
    pf::overrideSystemVersion({4, 0});
    EXPECT_EQ(pf::systemVersion().major, 4u);
    EXPECT_EQ(pf::systemVersion().minor, 0u);
    pf::clearSystemVersionOverride();
    EXPECT_EQ(pf::systemVersion().major, real.major);
    EXPECT_EQ(pf::systemVersion().minor, real.minor);
}

}  // namespace
