/*
 * Checks a reference count that destroys its object at zero, and a holder that builds one object
 * however many threads ask for it at the same time. Objects start with one reference, owned by
 * whoever made them, and each test balances addRef and release down to zero. The threaded tests
 * join their threads before they read results.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "zq/zqRefObject.h"

namespace {

// The destructor reports through a pointer, so the flag has to outlive the object; it can then be
// read after the object is gone.
class Counted : public zqRefObject {
public:
    explicit Counted(bool* destroyed) : destroyed_(destroyed) {}
    ~Counted() override { *destroyed_ = true; }
    int value = 7;

private:
    bool* destroyed_;
};

TEST(zqRefObject, LastReleaseDestroys)
{
    bool destroyed = false;
    auto* object = new Counted(&destroyed);
    EXPECT_EQ(object->refCount.load(), 1);
    EXPECT_EQ(object->release(), 0);
    EXPECT_TRUE(destroyed);

    destroyed = false;
    object = new Counted(&destroyed);
    EXPECT_TRUE(object->addRef());
    EXPECT_EQ(object->release(), 1);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(object->value, 7);  // still usable
    EXPECT_EQ(object->release(), 0);
    EXPECT_TRUE(destroyed);
}

TEST(zqRefObject, InitRefSetsOneAndAnswersPrevious)
{
    bool destroyed = false;
    auto* object = new Counted(&destroyed);
    object->addRef();
    object->addRef();
    // Answers 3, one from construction and two added, and leaves 1, so the single release below is
    // enough to destroy.
    EXPECT_EQ(object->initRef(), 3);
    EXPECT_EQ(object->refCount.load(), 1);
    object->release();
    EXPECT_TRUE(destroyed);
}

TEST(zqRefObject, ReferencesFromManyThreadsBalance)
{
    bool destroyed = false;
    auto* object = new Counted(&destroyed);
    std::vector<std::thread> threads;
    // The test's own reference keeps the count at 1 or more throughout. A lost update among the
    // 40000 pairs would leave another count or destroy the object early.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([object] {
            for (int i = 0; i < 10000; ++i) {
                object->addRef();
                object->release();
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(object->refCount.load(), 1);
    object->release();
    EXPECT_TRUE(destroyed);
}

struct Slow {
    int ready = 0;
};

TEST(zqCreateOnce, ConcurrentCallersShareOneConstruction)
{
    // Both statics outlive the test. Should it run again in the same process, the object is
    // already there and builds still reads 1.
    static constinit zqCreateOnce<Slow> once;
    static std::atomic<int> builds{0};
    std::atomic<bool> go{false};
    std::vector<Slow*> seen(6, nullptr);
    std::vector<int> readySeen(6, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&, t] {
            // Holds each thread until all six are started, so that their calls to get overlap.
            while (!go.load())
                std::this_thread::yield();
            Slow* instance = once.get([](void* storage) {
                builds.fetch_add(1);
                auto* built = ::new (storage) Slow();
                // Keep the others waiting while the object is half built.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                built->ready = 1;
                return built;
            });
            // Each thread writes only its own element, so the vectors need no lock.
            seen[t] = instance;
            readySeen[t] = instance->ready;
        });
    go.store(true);
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(builds.load(), 1);
    for (int t = 0; t < 6; ++t) {
        EXPECT_EQ(seen[t], seen[0]);
        EXPECT_EQ(readySeen[t], 1) << "thread " << t << " saw a half-built object";
    }
    // Later calls answer the same object without building again.
    EXPECT_EQ(once.get([](void*) -> Slow* { return nullptr; }), seen[0]);
}

}  // namespace
