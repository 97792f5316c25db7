/*
 * Checks two modules: the program-wide observer, with its callback pairs, quit request and fatal
 * handler, and the save module, with its buffers and job queue. The observer outlives a single
 * test, so the observe tests free it before and after use. The save tests either register a job
 * runner that lives on their own stack or drive one directly, and a job that writes its calls to a
 * shared log shows what each update did.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prg/observe/observe.h"
#include "prg/save/saveManager.h"

namespace {

void notifyA() {}
void notifyB() {}
void notifyC() {}

std::vector<std::uint32_t> gFatalCalls;
void fatal(std::uint32_t argument) { gFatalCalls.push_back(argument); }

TEST(observe, PairsFillEightSlots)
{
    observeFree();
    observeRecord* o = observeGet();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->quitRequest.load(), 0);
    // Odd slots get the pair (notifyA, notifyB) and even ones (notifyA, notifyC), so slots 1, 3, 5
    // and 7 hold equal pairs. Duplicates are accepted; once the table is full, an add fails and
    // leaves the caller's slot at -1.
    for (int i = 0; i < kObservePairCount; ++i) {
        int slot = -1;
        EXPECT_TRUE(observeAddPair(&notifyA, i % 2 ? &notifyB : &notifyC, &slot));
        EXPECT_EQ(slot, i);
    }
    int slot = -1;
    EXPECT_FALSE(observeAddPair(&notifyB, &notifyB, &slot));
    EXPECT_EQ(slot, -1);

    // The first slot holding exactly the pair is cleared and reused.
    EXPECT_TRUE(observeRemovePair(&notifyA, &notifyB, &slot));
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(o->pairs[1][0], nullptr);
    // Order within a pair counts: slots 3, 5 and 7 still hold A then B, yet B then A finds
    // nothing.
    EXPECT_FALSE(observeRemovePair(&notifyB, &notifyA));
    EXPECT_TRUE(observeAddPair(&notifyB, &notifyB, &slot));
    EXPECT_EQ(slot, 1);

    o->quitRequest.store(1);
    observeSetFatalHandler(&fatal);
    o->words[0] = 5;
    // A reset drops the pairs, the handler and the words but keeps the quit request, which only
    // goes with observeFree below.
    observeReset();
    EXPECT_TRUE(observeQuitRequested());  // kept
    EXPECT_EQ(o->fatalHandler, nullptr);
    EXPECT_EQ(o->words[0], 0u);
    for (auto& pair : o->pairs)
        EXPECT_EQ(pair[0], nullptr);
    observeFree();
    EXPECT_FALSE(observeQuitRequested());  // a fresh, zeroed observer
    observeFree();
}

TEST(observe, FatalHandler)
{
    observeFree();
    gFatalCalls.clear();
    observeCallFatal();  // none set: nothing
    EXPECT_TRUE(gFatalCalls.empty());
    observeSetFatalHandler(&fatal);
    observeCallFatal();
    EXPECT_EQ(gFatalCalls, (std::vector<std::uint32_t>{0}));
    observeFree();
}

TEST(saveManager, KindsBuffersAndRecord)
{
    EXPECT_EQ(saveKindSize(8), 0x40040u);
    EXPECT_EQ(saveKindSize(9), 0x40008u);
    EXPECT_EQ(saveKindSize(7), 0u);
    std::uint8_t* base9 = saveKindBuffer(9, 0);
    ASSERT_NE(base9, nullptr);
    // Slots lie 4 bytes further apart than the kind's size. Kind 9 has a stride of 0x40008 + 4 =
    // 0x4000C, so slot 2 starts at 0x80018; kind 8 has 0x40040 + 4 = 0x40044.
    EXPECT_EQ(saveKindBuffer(9, 2), base9 + 0x80018);
    std::uint8_t* base8 = saveKindBuffer(8, 0);
    ASSERT_NE(base8, nullptr);
    EXPECT_EQ(saveKindBuffer(8, 1), base8 + 0x40044);
    // The last slot's bytes are usable.
    base9[2 * 0x4000C + 0x40008 - 1] = 1;
    EXPECT_EQ(saveKindBuffer(7, 0), nullptr);
    EXPECT_EQ(saveKindBuffer(9, kSaveSlotCount), nullptr);
    EXPECT_NE(saveBlockB(), nullptr);
    EXPECT_NE(saveBlockA(), nullptr);

    EXPECT_FALSE(saveRequestSave(8, 0));
    EXPECT_FALSE(saveRequestLoad(9, 0));
    EXPECT_EQ(saveQuery(8), 0u);

    EXPECT_EQ(saveKindFlag(8), nullptr);  // no job runner
    saveJobRunner runner;
    saveSetJobRunner(&runner);
    runner.record.bytes[5] = 9;
    saveRecordReset();
    EXPECT_EQ(runner.record.words[0], -1);
    EXPECT_EQ(runner.record.words[1], -1);
    EXPECT_EQ(runner.record.bytes[5], 0);
    ASSERT_NE(saveKindFlag(8), nullptr);
    ASSERT_NE(saveKindFlag(9), nullptr);
    EXPECT_NE(saveKindFlag(8), saveKindFlag(9));
    EXPECT_EQ(saveKindFlag(10), nullptr);
    // The module still points at the runner on this stack, so the pointer must be dropped before
    // the test returns.
    saveSetJobRunner(nullptr);

    saveShutdown();
    // Buffers come back on their next use.
    EXPECT_NE(saveKindBuffer(8, 0), nullptr);
    saveShutdown();
}

class Job : public saveJob {
public:
    Job(std::vector<std::string>* log, int steps, std::uint32_t answer, bool* deleted = nullptr)
        : log_(log), steps_(steps), answer_(answer), deleted_(deleted)
    {
    }
    ~Job() override
    {
        if (deleted_)
            *deleted_ = true;
    }
    void start() override { log_->push_back("start"); }
    bool step() override
    {
        log_->push_back("step");
        // The count drops before it is compared: steps_ = 2 answers false, then true, and 0 or 1
        // is done on the first step.
        return --steps_ <= 0;
    }
    void finish() override { log_->push_back("finish"); }
    std::uint32_t result() override { return answer_; }
    std::int32_t fileRequestState() const override { return request; }

    // With -1 the job is free to start; the runner test puts 3 here to hold it back.
    std::int32_t request = -1;

private:
    std::vector<std::string>* log_;
    int steps_;
    std::uint32_t answer_;
    bool* deleted_;
};

TEST(saveManager, JobRunnerRunsJobsOneAfterAnother)
{
    std::vector<std::string> log;
    bool deleted = false;
    saveJobRunner runner;
    // The runner deletes the jobs pushed to it, so they come from new and the test must not delete
    // them.
    auto* first = new Job(&log, 2, 17, &deleted);
    auto* second = new Job(&log, 1, kSaveResultNone);
    first->request = 3;  // its file request is still busy
    runner.push(first);
    runner.push(second);

    runner.update();
    EXPECT_TRUE(log.empty());
    first->request = -1;
    for (int i = 0; i < 5; ++i)
        runner.update();  // start, step, step, finish, move
    EXPECT_EQ(log, (std::vector<std::string>{"start", "step", "step", "finish"}));
    EXPECT_EQ(runner.lastResult, 17u);
    ASSERT_EQ(runner.finished.size(), 1u);
    EXPECT_EQ(runner.queue.front(), second);

    // One action per update again: start, its single step, finish, then the move to the finished
    // list.
    for (int i = 0; i < 4; ++i)
        runner.update();
    EXPECT_EQ(runner.lastResult, 17u);  // 64 reports nothing
    EXPECT_TRUE(runner.queue.empty());
    EXPECT_EQ(runner.finished.size(), 2u);

    // Finished jobs are deleted once their owner lets go of them.
    first->cancel = 1;
    runner.update();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(runner.finished.size(), 1u);
    runner.finished.front()->cancel = 1;
    runner.update();
    EXPECT_TRUE(runner.finished.empty());

    // A cancelled job that has not started is finished at once.
    log.clear();
    auto* cancelled = new Job(&log, 1, 5);
    cancelled->cancel = 1;
    runner.push(cancelled);
    runner.update();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(runner.finished.size(), 1u);
    // The cancel flag that skipped the start also lets the next update delete the job, and its
    // answer of 5 never reaches lastResult.
    runner.update();
    EXPECT_TRUE(runner.finished.empty());
    EXPECT_EQ(runner.lastResult, 17u);

    // A job cancelled while running ends without its finish.
    auto* running = new Job(&log, 2, 5);
    runner.push(running);
    runner.update();  // start
    // Cancelling does not cut the steps short: the job still runs until step answers true, and
    // only finish is left out.
    running->cancel = 1;
    runner.update();  // step: not done
    runner.update();  // step: done, cancelled
    runner.update();  // moved
    EXPECT_EQ(log, (std::vector<std::string>{"start", "step", "step"}));
    EXPECT_TRUE(runner.queue.empty());
    runner.update();
    EXPECT_TRUE(runner.finished.empty());
}

}  // namespace
