#include <gtest/gtest.h>

#include "support/klvTestWait.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "zq/zqSync.h"

namespace {

using namespace std::chrono_literals;

using klvtest::eventually;

// A handle whose answers are scripted; it records the time-outs asked for.
class ScriptedWait : public pf::WaitObject {
public:
    std::vector<pf::WaitResult> answers;
    std::vector<std::uint32_t> asked;
    zqHandle* holder = nullptr;  // when set, the first wait swaps the holder
    zqHandle replacement = nullptr;

    pf::WaitResult wait(std::uint32_t ms) override
    {
        asked.push_back(ms);
        if (holder) {
            *holder = replacement;
            holder = nullptr;
        }
        pf::WaitResult answer = answers.empty() ? pf::WaitResult::Signalled : answers.front();
        if (!answers.empty())
            answers.erase(answers.begin());
        return answer;
    }
    void close() override {}
};

// Count of a semaphore, found by draining it with zero waits and refilling.
int countOf(zqHandle* holder)
{
    int count = 0;
    while (zqWaitHandle(holder, 0) == zqWaitSatisfied)
        ++count;
    for (int i = 0; i < count; ++i)
        zqSemaphoreRelease(holder);
    return count;
}

TEST(zqWaitHandle, AnswersForNoneTimeOutAndSuccess)
{
    zqHandle none = nullptr;
    EXPECT_EQ(zqWaitHandle(&none, 0), 2u);
    EXPECT_EQ(zqWaitForever(&none), 2u);
    EXPECT_EQ(zqWaitRearm(&none), 2u);

    zqHandle sem = nullptr;
    ASSERT_NE(zqSemaphoreCreate(&sem, 0, 1), nullptr);
    EXPECT_EQ(zqWaitHandle(&sem, 0), 1u);
    EXPECT_EQ(zqWaitHandle(&sem, 20), 1u);
    zqSemaphoreRelease(&sem);
    EXPECT_EQ(zqWaitHandle(&sem, 0), 0u);
    EXPECT_EQ(zqWaitHandle(&sem, 0), 1u);  // the wait took the count

    // Wait and re-arm observes the count without taking it.
    zqSemaphoreRelease(&sem);
    EXPECT_EQ(zqWaitRearm(&sem), 0u);
    EXPECT_EQ(zqWaitRearmTimed(&sem, 1000), 0u);
    EXPECT_EQ(countOf(&sem), 1);
    EXPECT_EQ(zqWaitHandle(&sem, 0), 0u);
    EXPECT_EQ(zqWaitRearmTimed(&sem, 0), 1u);

    zqSemaphoreClose(&sem);
    EXPECT_EQ(sem, nullptr);
    EXPECT_EQ(zqWaitHandle(&sem, 0), 2u);
}

TEST(zqWaitHandle, TimedWaitKeepsTimeOutPossibleAndInfiniteWaitRetries)
{
    ScriptedWait fake;
    zqHandle holder = &fake;
    fake.answers = {pf::WaitResult::TimedOut};
    EXPECT_EQ(zqWaitTimed(&holder, zqInfinite), 1u);
    EXPECT_EQ(fake.asked, std::vector<std::uint32_t>{0xFFFFFFFEu});

    fake.asked.clear();
    fake.answers = {pf::WaitResult::TimedOut};
    EXPECT_EQ(zqWaitTimed(&holder, 250), 1u);
    EXPECT_EQ(fake.asked, std::vector<std::uint32_t>{250u});

    // A time-out reported during an infinite wait reads the holder again.
    ScriptedWait second;
    fake.asked.clear();
    fake.answers = {pf::WaitResult::TimedOut};
    fake.holder = &holder;
    fake.replacement = &second;
    EXPECT_EQ(zqWaitForever(&holder), 0u);
    EXPECT_EQ(fake.asked, std::vector<std::uint32_t>{zqInfinite});
    EXPECT_EQ(second.asked, std::vector<std::uint32_t>{zqInfinite});

    // Any other failure answers 2.
    holder = &fake;
    fake.answers = {pf::WaitResult::Failed};
    EXPECT_EQ(zqWaitHandle(&holder, 5), 2u);
}

TEST(zqSemaphore, CreationLimitsAndRelease)
{
    zqHandle sem = nullptr;
    ASSERT_NE(zqSemaphoreCreate(&sem, 0, 0xFFFFFFFFu), nullptr);
    // The maximum became 0x7FFFFFFF: it can be filled to exactly that.
    EXPECT_TRUE(pf::semaphoreRelease(sem, 0x7FFFFFFF));
    EXPECT_FALSE(zqSemaphoreRelease(&sem));
    zqSemaphoreClose(&sem);

    ASSERT_NE(zqSemaphoreCreate(&sem, 5, 3), nullptr);
    EXPECT_FALSE(zqSemaphoreRelease(&sem));  // initial count was cut to 3
    EXPECT_EQ(countOf(&sem), 3);
    zqSemaphoreClose(&sem);

    ASSERT_NE(zqSemaphoreCreate(&sem, 0, 1), nullptr);
    EXPECT_TRUE(zqSemaphoreRelease(&sem));
    EXPECT_FALSE(zqSemaphoreRelease(&sem));  // beyond the maximum
    zqSemaphoreClose(&sem);

    zqHandle none = nullptr;
    EXPECT_FALSE(zqSemaphoreRelease(&none));
    zqSemaphoreClose(&none);  // nothing to close
}

TEST(zqCriticalSection, ReentrantAndExclusive)
{
    zqCriticalSection cs;
    EXPECT_EQ(cs.initialised, 0);
    ASSERT_TRUE(cs.init());
    EXPECT_EQ(cs.initialised, 1);

    cs.enter();
    cs.enter();  // re-entrant on the same thread
    std::atomic<bool> inside{false};
    std::thread other([&] {
        zqLockGuard guard(cs);
        inside.store(true);
    });
    std::this_thread::sleep_for(20ms);
    cs.leave();
    EXPECT_FALSE(inside.load());  // still held once
    cs.leave();
    other.join();
    EXPECT_TRUE(inside.load());

    cs.destroy();
    EXPECT_EQ(cs.initialised, 0);
    cs.destroy();  // a second destroy does nothing

    zqCriticalSection never;
    never.enter();  // not set up: does nothing
    never.leave();
    never.destroy();
}

TEST(zqLockGuard, LeavesOnScopeExitOrEarlyUnlock)
{
    zqCriticalSection cs;
    ASSERT_TRUE(cs.init());
    auto tryFromOtherThread = [&] {
        bool got = false;
        std::thread other([&] {
            if (pthread_mutex_trylock(&cs.mutex) == 0) {
                got = true;
                pthread_mutex_unlock(&cs.mutex);
            }
        });
        other.join();
        return got;
    };
    {
        zqLockGuard guard(cs);
        EXPECT_FALSE(tryFromOtherThread());
        guard.unlock();
        EXPECT_TRUE(tryFromOtherThread());
    }
    EXPECT_TRUE(tryFromOtherThread());  // the destructor did not leave twice
    {
        zqLockGuard guard(cs);
        EXPECT_FALSE(tryFromOtherThread());
    }
    EXPECT_TRUE(tryFromOtherThread());
    cs.destroy();
}

zqCriticalSection& fixedSection()
{
    static zqCriticalSection* cs = [] {
        static zqCriticalSection section;
        section.init();
        return &section;
    }();
    return *cs;
}

TEST(zqLockGuard, FixedFormGuardsTheProcessWideSection)
{
    std::atomic<bool> inside{false};
    std::thread other;
    {
        zqFixedLockGuard<fixedSection> guard;
        other = std::thread([&] {
            zqFixedLockGuard<fixedSection> second;
            inside.store(true);
        });
        std::this_thread::sleep_for(20ms);
        EXPECT_FALSE(inside.load());
    }
    other.join();
    EXPECT_TRUE(inside.load());
}

TEST(zqAtomic, WordOperationsAnswerAsInterlocked)
{
    std::atomic<std::int32_t> word{5};
    EXPECT_EQ(zqAtomicExchange(word, 9), 5);
    EXPECT_EQ(word.load(), 9);
    EXPECT_EQ(zqAtomicCompareExchange(word, 1, 4), 9);  // no match: unchanged
    EXPECT_EQ(word.load(), 9);
    EXPECT_EQ(zqAtomicCompareExchange(word, 1, 9), 9);
    EXPECT_EQ(word.load(), 1);
    EXPECT_EQ(zqAtomicRead(word), 1);
    EXPECT_EQ(zqAtomicAdd(word, -1), 1);  // decrement answering the old value
    EXPECT_EQ(word.load(), 0);

    struct Step {
        std::int32_t before;
        bool increment;  // else decrement
        bool answer;
        std::int32_t after;
    };
    const Step steps[] = {
        {0, true, true, 1},          {-1, true, false, 0},       {1, false, false, 0},
        {2, false, true, 1},         {0, false, true, -1},       {INT32_MAX, true, true, INT32_MIN},
        {INT32_MIN, false, true, INT32_MAX},
    };
    for (const Step& s : steps) {
        word.store(s.before);
        bool answer = s.increment ? zqAtomicIncrement(word) : zqAtomicDecrement(word);
        EXPECT_EQ(answer, s.answer) << s.before;
        EXPECT_EQ(word.load(), s.after) << s.before;
    }

    std::atomic<std::uint32_t> flag{0};
    EXPECT_EQ(zqAtomicExchange(flag, 1), 0u);
    EXPECT_EQ(zqAtomicCompareExchange(flag, 2, 1), 1u);
    EXPECT_EQ(flag.load(), 2u);
    int target = 0;
    std::atomic<int*> pointer{nullptr};
    EXPECT_EQ(zqAtomicExchange(pointer, &target), nullptr);
    EXPECT_EQ(zqAtomicCompareExchange(pointer, nullptr, &target), &target);
    EXPECT_EQ(zqAtomicRead(pointer), nullptr);
}

class RwLockTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(rw.init()); }
    void TearDown() override
    {
        rw.lock.destroy();
        zqSemaphoreClose(&rw.semaphore);
    }
    std::uint32_t field(std::uint32_t zqRwLock::*member)
    {
        zqLockGuard guard(rw.lock);
        return rw.*member;
    }
    void record(const std::string& what)
    {
        std::lock_guard<std::mutex> lock(orderLock);
        order.push_back(what);
    }

    zqRwLock rw;
    std::mutex orderLock;
    std::vector<std::string> order;
};

TEST_F(RwLockTest, CreationLeavesSemaphoreAtZero)
{
    EXPECT_EQ(zqWaitHandle(&rw.semaphore, 0), 1u);
    EXPECT_EQ(rw.preferWriters, 1);
    EXPECT_EQ(rw.readers, 0u);
    // Readers share; a writer then gets it alone.
    EXPECT_EQ(rw.lockShared(), 0u);
    EXPECT_EQ(rw.lockShared(), 0u);
    EXPECT_EQ(field(&zqRwLock::readers), 2u);
    EXPECT_EQ(rw.unlockShared(), 0u);
    EXPECT_EQ(rw.unlockShared(), 0u);
    EXPECT_EQ(rw.lockExclusive(), 0u);
    EXPECT_EQ(field(&zqRwLock::writerActive), 1u);
    EXPECT_EQ(rw.unlockExclusive(), 0u);
    EXPECT_EQ(rw.preferWriters, 0);  // readers queued behind a writer go first
    rw.lockShared();
    rw.unlockShared();
    EXPECT_EQ(rw.preferWriters, 1);
}

TEST_F(RwLockTest, WaitingWriterGoesBeforeALaterReader)
{
    rw.lockShared();
    std::thread writer([&] {
        rw.lockExclusive();
        record("writer");
        std::this_thread::sleep_for(10ms);
        rw.unlockExclusive();
    });
    ASSERT_TRUE(eventually([&] { return field(&zqRwLock::waiters) == 1; }));
    std::thread reader([&] {
        rw.lockShared();
        record("reader");
        rw.unlockShared();
    });
    ASSERT_TRUE(eventually([&] { return field(&zqRwLock::waiters) == 2; }));
    std::this_thread::sleep_for(10ms);
    {
        std::lock_guard<std::mutex> lock(orderLock);
        EXPECT_TRUE(order.empty());  // the late reader is held behind the writer
    }
    rw.unlockShared();
    writer.join();
    reader.join();
    EXPECT_EQ(order, (std::vector<std::string>{"writer", "reader"}));
}

TEST_F(RwLockTest, AfterAWriterLeavesWaitingReadersGetIn)
{
    rw.lockExclusive();
    std::thread reader([&] {
        rw.lockShared();
        record("reader");
        rw.unlockShared();
    });
    ASSERT_TRUE(eventually([&] { return field(&zqRwLock::waiters) == 1; }));
    std::thread writer([&] {
        rw.lockExclusive();
        record("writer");
        rw.unlockExclusive();
    });
    ASSERT_TRUE(eventually([&] { return field(&zqRwLock::waiters) == 2; }));
    rw.unlockExclusive();
    reader.join();
    writer.join();
    EXPECT_EQ(order.size(), 2u);
    EXPECT_EQ(field(&zqRwLock::waiters), 0u);
    EXPECT_EQ(field(&zqRwLock::readers), 0u);
    EXPECT_EQ(field(&zqRwLock::writerActive), 0u);
}

TEST_F(RwLockTest, ManyThreadsNeverOverlapAWriter)
{
    std::atomic<int> readersIn{0};
    std::atomic<int> writersIn{0};
    std::atomic<bool> overlap{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                if ((i + t) % 3 == 0) {
                    rw.lockExclusive();
                    if (writersIn.fetch_add(1) != 0 || readersIn.load() != 0)
                        overlap.store(true);
                    writersIn.fetch_sub(1);
                    rw.unlockExclusive();
                } else {
                    rw.lockShared();
                    readersIn.fetch_add(1);
                    if (writersIn.load() != 0)
                        overlap.store(true);
                    readersIn.fetch_sub(1);
                    rw.unlockShared();
                }
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_FALSE(overlap.load());
}

TEST(zqSleep, ShortSleepsReturn)
{
    auto before = std::chrono::steady_clock::now();
    zqSleep(0);
    zqSleep(5);
    EXPECT_GE(std::chrono::steady_clock::now() - before, 5ms);
}

}  // namespace
