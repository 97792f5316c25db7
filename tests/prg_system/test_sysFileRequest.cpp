#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>

#include "prg/system/file/sysFileName.h"
#include "test_sysFileFixture.h"

using namespace sysfiletest;
using klvtest::eventually;

namespace {

using Clock = std::chrono::steady_clock;

long msSince(Clock::time_point t)
{
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count());
}

}  // namespace

using sysFileRequestTest = FileLayer;

TEST_F(sysFileRequestTest, EveryKindAndClassDeliversUnpackedDataOnTheCompletionThread)
{
    writeAllArchives(3);
    ASSERT_TRUE(writeFile("img/loose.bin", klvtools::compressedBlockDeflate(bytesOf("loose", 99))));
    start();
    for (std::uint32_t kind = 0; kind < sysFileKindCount; ++kind)
        ASSERT_TRUE(sysFileArchiveExists(kind)) << kind;

    std::vector<std::unique_ptr<Probe>> probes;
    std::vector<std::vector<std::uint8_t>> expected;
    for (std::uint8_t cls = 0; cls < 3; ++cls) {
        for (std::uint32_t kind = 0; kind < sysFileKindCount; ++kind) {
            std::uint32_t index = 1 + (kind + cls) % 3;  // stored and deflated entries
            auto p = std::make_unique<Probe>();
            p->priorityClass = cls;
            ASSERT_TRUE(p->setup(sysFileIdMake(kind, index)));
            EXPECT_EQ(p->source, sysFileRequest::kSourceArchive);
            EXPECT_EQ(p->readState(), sysFileRequest::kReady);
            ASSERT_TRUE(p->startRead());
            expected.push_back(payloadFor(kind, index, kind == 2 || kind == 3 ? "e" : ""));
            probes.push_back(std::move(p));
        }
        auto named = std::make_unique<Probe>();
        named->priorityClass = cls;
        ASSERT_TRUE(named->setupByName("./img/loose.bin"));
        ASSERT_TRUE(named->startRead());
        expected.push_back(bytesOf("loose", 99));
        probes.push_back(std::move(named));
    }
    ASSERT_TRUE(eventually([&] {
        for (auto& p : probes)
            if (!isDone(*p))
                return false;
        return true;
    }));
    for (std::size_t i = 0; i < probes.size(); ++i) {
        Probe& p = *probes[i];
        EXPECT_EQ(p.loadedCalls.load(), 1) << i;
        EXPECT_EQ(p.cancelledCalls.load(), 0) << i;
        EXPECT_FALSE(p.failed()) << i;
        EXPECT_EQ(p.got, expected[i]) << i;
        EXPECT_NE(p.thread, std::this_thread::get_id()) << i;
        EXPECT_EQ(p.threadSet, sysFileThreadSetGet(p.priorityClass)) << i;
    }
    EXPECT_TRUE(sysFileThreadsIdle());
}

TEST_F(sysFileRequestTest, RawReadsKeepTheBlockAndCallerBuffersStayTheCallers)
{
    writeAllArchives(2);
    start();
    std::vector<std::uint8_t> stored = klvtools::compressedBlockStored(payloadFor(0, 2));

    Probe raw;
    raw.raw = 1;
    ASSERT_TRUE(raw.setup(sysFileIdMake(0, 2)));
    ASSERT_TRUE(raw.startRead());
    ASSERT_TRUE(eventually([&] { return isDone(raw); }));
    ASSERT_EQ(raw.got.size() % 2048, 0u);  // what the read transfers
    ASSERT_GE(raw.got.size(), stored.size());
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), raw.got.begin()));

    std::vector<std::uint8_t> mine(4096, 0xCC);
    Probe into;
    ASSERT_TRUE(into.setup(sysFileIdMake(0, 2)));
    into.raw = 1;
    into.callerBuffer = 1;
    into.data = mine.data();
    into.dataCapacity = static_cast<std::uint32_t>(mine.size());
    ASSERT_TRUE(into.startRead());
    ASSERT_TRUE(eventually([&] { return isDone(into); }));
    EXPECT_EQ(into.data, mine.data());
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), mine.begin()));
    into.releaseBuffer();  // leaves our buffer alone
    EXPECT_EQ(into.data, nullptr);
    EXPECT_EQ(mine[0], stored[0]);

    // A caller's buffer too small for the entry is never overrun.
    std::vector<std::uint8_t> small(100, 0xAB);
    std::vector<std::uint8_t> guard(small);
    Probe tight;
    ASSERT_TRUE(tight.setup(sysFileIdMake(0, 2)));
    tight.raw = 1;
    tight.callerBuffer = 1;
    tight.data = small.data();
    tight.dataCapacity = static_cast<std::uint32_t>(small.size());
    ASSERT_TRUE(tight.startRead());
    ASSERT_TRUE(eventually([&] { return isDone(tight); }));
    EXPECT_TRUE(tight.failed());
    EXPECT_EQ(tight.cancelledCalls.load(), 1);
    EXPECT_EQ(small, guard);
}

TEST_F(sysFileRequestTest, MemoryRegistryServesIdsAheadOfTheArchive)
{
    writeAllArchives(2);
    start();
    std::vector<std::uint8_t> block = klvtools::compressedBlockDeflate(bytesOf("from memory", 20));
    auto* copy = static_cast<std::uint8_t*>(sysAlignedAlloc(block.size()));
    std::memcpy(copy, block.data(), block.size());
    sysFileMemoryRegistryGet()->add(sysFileIdMake(4, 1), copy, static_cast<std::uint32_t>(block.size()));

    Probe p;
    ASSERT_TRUE(p.setup(sysFileIdMake(4, 1)));
    EXPECT_EQ(p.source, sysFileRequest::kSourceMemory);
    EXPECT_TRUE(p.probe());
    EXPECT_EQ(p.size(0), block.size());
    EXPECT_EQ(p.size(1), 2048u);
    ASSERT_TRUE(p.startRead());
    ASSERT_TRUE(eventually([&] { return isDone(p); }));
    EXPECT_EQ(p.got, bytesOf("from memory", 20));

    // A raw read gets its own copy: releasing it leaves the registry intact.
    Probe r;
    r.raw = 1;
    ASSERT_TRUE(r.setup(sysFileIdMake(4, 1)));
    ASSERT_TRUE(r.startRead());
    ASSERT_TRUE(eventually([&] { return isDone(r); }));
    EXPECT_EQ(r.got, block);
    EXPECT_NE(r.data, copy);
    r.releaseBuffer();
    EXPECT_EQ(std::memcmp(sysFileMemoryRegistryGet()->find(sysFileIdMake(4, 1))->data, block.data(),
                          block.size()),
              0);
}

TEST_F(sysFileRequestTest, BindingAndStartingFollowTheStates)
{
    writeAllArchives(1);
    Probe early;
    ASSERT_TRUE(early.setup(sysFileIdMake(0, 1)));
    EXPECT_FALSE(early.startRead());   // the file layer has not started
    EXPECT_FALSE(early.startFence());
    start();

    Probe p;
    EXPECT_FALSE(p.setup(0));
    EXPECT_EQ(p.readState(), sysFileRequest::kNew);
    EXPECT_EQ(p.source, sysFileRequest::kSourceNone);
    EXPECT_FALSE(p.setupByName(nullptr));
    EXPECT_FALSE(p.startRead());      // never set up
    EXPECT_TRUE(p.run());             // nothing bound: run answers true
    EXPECT_FALSE(p.probe());
    EXPECT_TRUE(p.startFence());      // a fence needs no file
    ASSERT_TRUE(eventually([&] { return isDone(p); }));
    EXPECT_EQ(p.loadedCalls.load(), 1);

    // After a fence the request stays in fence mode until it is started
    // as a read: its operations answer as a fence's.
    ASSERT_TRUE(p.setup(sysFileIdMake(0, 1)));
    EXPECT_FALSE(p.probe());
    Probe q;
    ASSERT_TRUE(q.setup(sysFileIdMake(0, 1)));
    EXPECT_TRUE(q.probe());
    EXPECT_EQ(q.size(0), klvtools::compressedBlockDeflate(payloadFor(0, 1)).size());
    EXPECT_EQ(q.size(1), 2048u);
    pf::kitFsHoldReads(true);
    ASSERT_TRUE(p.startRead());
    EXPECT_FALSE(p.setup(sysFileIdMake(0, 1)));  // queued or running
    EXPECT_FALSE(p.setupByName("./img/x"));
    EXPECT_FALSE(p.startRead());
    pf::kitFsHoldReads(false);
    ASSERT_TRUE(eventually([&] { return isDone(p); }));
    EXPECT_EQ(p.got, payloadFor(0, 1));

    // Done requests may be bound and started again.
    p.releaseBuffer();
    ASSERT_TRUE(p.setupByName("./img/missing.bin"));
    EXPECT_FALSE(p.probe());
    EXPECT_EQ(p.size(0), 0u);

    sysFileShutdown(sysFileControlPeek());
    Probe late;
    ASSERT_TRUE(late.setup(sysFileIdMake(0, 1)));
    EXPECT_FALSE(late.startRead());  // and not after the shutdown
    EXPECT_FALSE(late.startFence());
}

TEST_F(sysFileRequestTest, MissingOrBrokenFilesFailOnceInsteadOfRetryingForever)
{
    writeArchive(0, "cv_0.img", 2);  // no archive of kind 1
    // An archive whose entry 1 is a block that lies about its sizes.
    {
        klvtools::AfsArchiveBuilder builder;
        builder.addFile("bad.bin", klvtools::compressedBlockRaw(1, 5000, 100, bytesOf("x", 40)));
        builder.addFile("corrupt.bin", klvtools::compressedBlockRaw(1, 40, 100, bytesOf("junk", 10)));
        ASSERT_TRUE(builder.save("img/cv_1.img"));
    }
    start();
    EXPECT_FALSE(sysFileArchiveExists(1));

    struct Case {
        const char* what;
        sysFileId id;
        const char* path;
    } cases[] = {
        {"no archive for the kind", sysFileIdMake(1, 1), nullptr},
        {"no such entry", sysFileIdMake(0, 9), nullptr},
        {"index 0xFFFFFF", sysFileIdMake(0, 0xFFFFFF), nullptr},
        {"kind without a name", sysFileIdMake(7, 1), nullptr},
        {"sizes that lie", sysFileIdMake(4, 1), nullptr},
        {"corrupt stream", sysFileIdMake(4, 2), nullptr},
        {"missing named file", 0, "./img/none.bin"},
    };
    std::vector<std::unique_ptr<Probe>> probes;
    auto t0 = Clock::now();
    for (const Case& c : cases) {
        auto p = std::make_unique<Probe>(c.what);
        ASSERT_TRUE(c.path ? p->setupByName(c.path) : p->setup(c.id)) << c.what;
        ASSERT_TRUE(p->startRead()) << c.what;
        probes.push_back(std::move(p));
    }
    // Behind them, a good request still gets its data.
    Probe good;
    ASSERT_TRUE(good.setup(sysFileIdMake(0, 2)));
    ASSERT_TRUE(good.startRead());
    ASSERT_TRUE(eventually([&] { return isDone(good); }));
    EXPECT_LT(msSince(t0), 1500);
    EXPECT_EQ(good.got, payloadFor(0, 2));
    for (auto& p : probes) {
        ASSERT_TRUE(isDone(*p)) << p->label;
        EXPECT_TRUE(p->failed()) << p->label;
        EXPECT_EQ(p->cancelledCalls.load(), 1) << p->label;
        EXPECT_EQ(p->loadedCalls.load(), 0) << p->label;
        EXPECT_EQ(p->data, nullptr) << p->label;
    }
}

TEST_F(sysFileRequestTest, CancelTakesQueuedRequestsOutAndAbortsReadsInFlight)
{
    writeAllArchives(4);
    start();
    pf::kitFsHoldReads(true);
    Probe first("first"), second("second"), third("third");
    for (Probe* p : {&first, &second, &third}) {
        ASSERT_TRUE(p->setup(sysFileIdMake(0, 1)));
        ASSERT_TRUE(p->startRead());
    }
    ASSERT_TRUE(eventually([&] { return first.readState() == sysFileRequest::kReading; }));
    EXPECT_TRUE(first.isInProgress());
    EXPECT_FALSE(third.isInProgress());  // queued, not first in line

    EXPECT_EQ(third.cancel(), 1);
    EXPECT_EQ(third.readState(), sysFileRequest::kDone);
    EXPECT_EQ(first.cancel(), 2);
    pf::kitFsHoldReads(false);
    ASSERT_TRUE(eventually([&] { return isDone(first) && isDone(second); }));
    EXPECT_EQ(first.cancelled, 1);
    EXPECT_EQ(first.cancelledCalls.load(), 1);
    EXPECT_EQ(first.loadedCalls.load(), 0);
    EXPECT_EQ(first.data, nullptr);
    EXPECT_EQ(second.loadedCalls.load(), 1);
    EXPECT_EQ(second.got, payloadFor(0, 1));
    EXPECT_EQ(third.loadedCalls.load() + third.cancelledCalls.load(), 0);
    EXPECT_TRUE(sysFileThreadsIdle());

    // A request cancelled in flight and dropped is deleted by the clean-up
    // once the threads let go of it, not before.
    pf::kitFsHoldReads(true);
    auto* dropped = new Probe("dropped");
    ASSERT_TRUE(dropped->setup(sysFileIdMake(0, 3)));
    ASSERT_TRUE(dropped->startRead());
    ASSERT_TRUE(eventually([&] { return dropped->readState() == sysFileRequest::kReading; }));
    ASSERT_EQ(dropped->cancel(), 2);
    sysFileDropRequest(dropped);
    sysFileCleanup(sysFileControlPeek());
    EXPECT_EQ(sysFileControlPeek()->dropped.size(), 1u);
    pf::kitFsHoldReads(false);
    ASSERT_TRUE(eventually([&] {
        sysFileCleanup(sysFileControlPeek());
        return sysFileControlPeek()->dropped.empty();
    }));
}

// A request whose read finished just as its owner let go of it (cancelled
// while its completion was still to come, then dropped) holds data nobody
// will take: the clean-up frees it with the request.
TEST_F(sysFileRequestTest, ADroppedRequestThatHadReadItsDataIsFreedWithIt)
{
    struct Bare : sysFileRequest {
        explicit Bare(std::atomic<int>* held) : held(held) {}
        // No buffer release of its own, as the plain requests the game drops.
        ~Bare() override { held->store(data != nullptr ? 1 : 0); }
        bool onLoaded() override { return go.load(); }
        std::atomic<int>* held;
        std::atomic<bool> go{false};
    };
    writeAllArchives(4);
    start();
    std::atomic<int> held{-1};
    auto* r = new Bare(&held);
    ASSERT_TRUE(r->setup(sysFileIdMake(0, 2)));
    ASSERT_TRUE(r->startRead());
    ASSERT_TRUE(eventually([&] { return r->data != nullptr; }));
    ASSERT_EQ(r->cancel(), 2);
    sysFileDropRequest(r);
    r->go.store(true);
    ASSERT_TRUE(eventually([&] {
        sysFileCleanup(sysFileControlPeek());
        return sysFileControlPeek()->dropped.empty();
    }));
    EXPECT_EQ(held.load(), 0) << "the dropped request's data was left behind";
}

TEST_F(sysFileRequestTest, ACancelRacingTheReadThreadNeverFreesARequestTheThreadsStillHold)
{
    // The read thread takes each request the moment the queue lock is let
    // go, while the owner cancels after a varying pause: every outcome of
    // that race must leave a request either freed at once (answer 1: no
    // thread touches it again) or dropped until the threads let go.
    writeAllArchives(4);
    start();
    sysFileThreadSet* set = sysFileThreadSetGet(0);
    ASSERT_NE(set, nullptr);
    // A request cancel answered 1 for, with the completion calls it had had
    // by then (a read that finished before the cancel had its call).
    std::vector<std::pair<Probe*, int>> answeredOne;
    int dropped = 0;
    for (int i = 0; i < 400; ++i) {
        auto* r = new Probe("r" + std::to_string(i));
        ASSERT_TRUE(r->setup(sysFileIdMake(0, 1 + i % 4)));
        {
            zqLockGuard hold(set->queues[0].queueLock);
            ASSERT_TRUE(r->startRead());
        }
        // A pause of varying length, so that each outcome of the race occurs.
        volatile int sink = 0;
        for (int spin = 0; spin < (i % 40) * 25; ++spin)
            sink = spin;
        (void)sink;
        if (r->cancel() == 1) {
            EXPECT_EQ(r->readState(), sysFileRequest::kDone) << r->label;
            answeredOne.push_back({r, r->loadedCalls.load() + r->cancelledCalls.load()});
        } else {
            sysFileDropRequest(r);
            ++dropped;
        }
        sysFileCleanup(sysFileControlPeek());
    }
    // Each request is deleted by the clean-up only once the threads have
    // let go of it: a request freed early would stay at the head of the
    // completion queue and stop it.
    ASSERT_TRUE(eventually([] {
        sysFileCleanup(sysFileControlPeek());
        return sysFileThreadsIdle() && sysFileControlPeek()->dropped.empty();
    }));
    for (const auto& [r, calls] : answeredOne) {
        EXPECT_EQ(r->readState(), sysFileRequest::kDone) << r->label;
        EXPECT_EQ(r->loadedCalls.load() + r->cancelledCalls.load(), calls) << r->label;
        delete r;
    }
    // Both outcomes occur, or the race was not run at all.
    EXPECT_GT(dropped, 0);
}

TEST_F(sysFileRequestTest, CompletionOrderFencesAndRepeatedCompletions)
{
    writeAllArchives(4);
    start();
    CompletionLog log;
    Probe a("a", &log), b("b", &log), c("c", &log), fence("fence", &log);
    b.falseAnswers = 3;  // b is called again, and c waits behind it
    std::uint32_t index = 1;
    for (Probe* p : {&a, &b, &c}) {
        ASSERT_TRUE(p->setup(sysFileIdMake(0, index++)));
        ASSERT_TRUE(p->startRead());
    }
    ASSERT_TRUE(fence.startFence());
    ASSERT_TRUE(eventually([&] { return isDone(fence); }));
    EXPECT_EQ(log.get(), (std::vector<std::string>{"a", "b", "c", "fence"}));
    EXPECT_EQ(b.loadedCalls.load(), 4);

    // A lone request answering false is called again without further work
    // arriving.
    Probe lone("lone", &log);
    lone.falseAnswers = 2;
    ASSERT_TRUE(lone.setup(sysFileIdMake(0, 2)));
    ASSERT_TRUE(lone.startRead());
    ASSERT_TRUE(eventually([&] { return isDone(lone); }));
    EXPECT_EQ(lone.loadedCalls.load(), 3);
}

TEST_F(sysFileRequestTest, HigherClassesPauseAndSuspendLowerOnes)
{
    writeAllArchives(4);
    start();
    CompletionLog log;

    // Class 1 pauses set 0 at its next step.
    pf::kitFsHoldReads(true);
    Probe a("a", &log), a2("a2", &log), b("b", &log);
    ASSERT_TRUE(a.setup(sysFileIdMake(0, 1)));
    ASSERT_TRUE(a2.setup(sysFileIdMake(0, 2)));
    ASSERT_TRUE(b.setup(sysFileIdMake(1, 1)));
    b.priorityClass = 1;
    ASSERT_TRUE(a.startRead());
    ASSERT_TRUE(a2.startRead());
    ASSERT_TRUE(eventually([&] { return a.readState() == sysFileRequest::kReading; }));
    ASSERT_TRUE(b.startRead());
    EXPECT_EQ(sysFileThreadSetGet(0)->queues[0].pauseMode, sysFilePauseStep);
    EXPECT_EQ(sysFileThreadSetGet(0)->queues[1].pauseMode, sysFilePauseStep);
    pf::kitFsHoldReads(false);
    ASSERT_TRUE(eventually([&] { return isDone(a) && isDone(a2) && isDone(b); }));
    EXPECT_LT(log.position("b"), log.position("a2"));
    EXPECT_EQ(sysFileThreadSetGet(0)->queues[0].pauseMode, sysFilePauseNone);

    // Class 2 suspends the archive read in flight; it goes on once set 2
    // has completed its requests.
    pf::kitFsHoldReads(true);
    Probe low("low", &log), urgent("urgent", &log);
    ASSERT_TRUE(low.setup(sysFileIdMake(0, 3)));
    ASSERT_TRUE(urgent.setup(sysFileIdMake(2, 1)));
    urgent.priorityClass = 2;
    ASSERT_TRUE(low.startRead());
    ASSERT_TRUE(eventually([&] { return low.readState() == sysFileRequest::kReading; }));
    ASSERT_TRUE(urgent.startRead());
    EXPECT_EQ(low.suspended.load(), 1);
    EXPECT_EQ(sysFileThreadSetGet(0)->queues[0].pauseMode, sysFilePauseSuspend);
    EXPECT_EQ(sysFileThreadSetGet(0)->queues[0].suspendedRequest, &low);
    pf::kitFsHoldReads(false);
    ASSERT_TRUE(eventually([&] { return isDone(low) && isDone(urgent); }));
    EXPECT_LT(log.position("urgent"), log.position("low"));
    EXPECT_EQ(low.suspended.load(), 0);
    EXPECT_EQ(low.got, payloadFor(0, 3));
    EXPECT_EQ(urgent.got, payloadFor(2, 1, "e"));

    // Set 0 works again afterwards.
    Probe after("after", &log);
    ASSERT_TRUE(after.setup(sysFileIdMake(0, 4)));
    ASSERT_TRUE(after.startRead());
    ASSERT_TRUE(eventually([&] { return isDone(after); }));
}

TEST_F(sysFileRequestTest, GlobalPauseResortsByFileId)
{
    writeAllArchives(4);
    start();
    CompletionLog log;

    pf::kitFsHoldReads(true);
    Probe busy("busy", &log);
    ASSERT_TRUE(busy.setup(sysFileIdMake(0, 1)));
    ASSERT_TRUE(busy.startRead());
    EXPECT_FALSE(sysFilePauseAll());  // something is pending
    EXPECT_EQ(sysFileThreadSetGet(0)->queues[0].pauseMode, sysFilePauseNone);
    pf::kitFsHoldReads(false);
    ASSERT_TRUE(eventually([&] { return isDone(busy) && sysFileThreadsIdle(); }));

    ASSERT_TRUE(sysFilePauseAll());
    Probe p4("p4", &log), p2("p2", &log), p3a("p3a", &log), p1("p1", &log), p3b("p3b", &log);
    std::pair<Probe*, std::uint32_t> queued[] = {{&p4, 4}, {&p2, 2}, {&p3a, 3}, {&p1, 1}, {&p3b, 3}};
    for (auto& [p, index] : queued) {
        ASSERT_TRUE(p->setup(sysFileIdMake(4, index)));
        ASSERT_TRUE(p->startRead());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(log.get().size(), 1u);  // nothing read while paused
    sysFileSetResortMode(1);
    sysFileResumeAll();
    ASSERT_TRUE(eventually([&] { return log.get().size() == 6; }));
    EXPECT_EQ(log.get(), (std::vector<std::string>{"busy", "p1", "p2", "p3a", "p3b", "p4"}));
}

TEST_F(sysFileRequestTest, ShutdownCancelsAndReturnsEvenWithAReadStuckInTheDevice)
{
    writeAllArchives(4);
    start();
    pf::kitFsHoldReads(true);
    auto stuck = std::make_unique<Probe>("stuck");
    std::vector<std::unique_ptr<Probe>> queued;
    ASSERT_TRUE(stuck->setup(sysFileIdMake(0, 1)));
    ASSERT_TRUE(stuck->startRead());
    ASSERT_TRUE(eventually([&] { return stuck->readState() == sysFileRequest::kReading; }));
    for (std::uint8_t cls = 0; cls < 3; ++cls) {
        auto p = std::make_unique<Probe>("q");
        p->priorityClass = cls;
        ASSERT_TRUE(p->setup(sysFileIdMake(0, 2)));
        ASSERT_TRUE(p->startRead());
        queued.push_back(std::move(p));
    }
    ASSERT_TRUE(eventually([&] { return queued[2]->readState() == sysFileRequest::kReading; }));

    auto t0 = Clock::now();
    sysFileShutdown(sysFileControlPeek(), 200);
    EXPECT_LT(msSince(t0), 1500);
    EXPECT_EQ(sysFileControlPeek(), nullptr);
    EXPECT_EQ(queued[0]->readState(), sysFileRequest::kDone);
    EXPECT_EQ(queued[0]->loadedCalls.load(), 0);

    // The device lets go: the stuck reads end cancelled, their threads stop.
    pf::kitFsHoldReads(false);
    ASSERT_TRUE(eventually([&] {
        if (stuck->readState() < sysFileRequest::kLoaded)
            return false;
        for (auto& p : queued)
            if (p->readState() < sysFileRequest::kLoaded)
                return false;
        return true;
    }));
    EXPECT_EQ(stuck->cancelled, 1);
    EXPECT_EQ(stuck->loadedCalls.load(), 0);
    for (auto& p : queued)
        EXPECT_EQ(p->loadedCalls.load(), 0);
    // Let the released threads leave their loops before the requests go.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}
