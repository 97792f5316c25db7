/*
 * Checks how a module manager runs its stages and listener lists, and how the start-up callback
 * table behaves when managers share it. Scripted modules and listeners append to one common log
 * and return prepared answers, so a test can compare the exact order of calls across several
 * objects as well as the combined result. Modules enter through add, which attaches them and lets
 * them register listeners before stages are run. The callback tests work on a global table, which
 * their fixture clears around each test.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "zq/zqModule.h"
#include "zq/zqStartupCallbacks.h"

namespace {

using Log = std::vector<std::string>;

// A module that writes "<name>.<stage>" for every call and answers from a
// script per stage (0 once the script is used up).
class ScriptedModule : public zqModule {
public:
    // The log is kept by reference and shared with other modules and listeners, so it must outlive
    // them. The tests declare it first for that reason.
    ScriptedModule(std::string name, Log& log) : name_(std::move(name)), log_(log) {}

    // Replaces the stage's earlier script, including answers not yet used, instead of appending to
    // it.
    void script(int stage, std::vector<std::uint32_t> answers)
    {
        scripts_[stage] = std::deque<std::uint32_t>(answers.begin(), answers.end());
    }
    // Uses find because operator[] would insert an entry and cannot be called on a const map. A
    // stage that never ran counts as 0.
    int calls(int stage) const
    {
        auto it = calls_.find(stage);
        return it == calls_.end() ? 0 : it->second;
    }

    std::uint32_t start1() override { return call(1); }
    std::uint32_t start2() override { return call(2); }
    std::uint32_t start3() override { return call(3); }
    std::uint32_t start4() override { return call(4); }
    std::uint32_t stop5() override { return call(5); }
    std::uint32_t stop6() override { return call(6); }
    std::uint32_t stop7() override { return call(7); }
    std::uint32_t stop8() override { return call(8); }
    // Bypasses call(), so attaching is logged but neither counted nor scripted. Listeners register
    // in vector order, which fixes their order within a list.
    std::uint32_t attach(zqModuleManager& manager) override
    {
        log_.push_back(name_ + ".attach");
        for (auto& [list, listener] : listeners_)
            manager.addListener(list, listener);
        return 0;
    }

    // Pairs of list index and listener. Fill this before the module is added, because attach reads
    // it at that moment.
    std::vector<std::pair<std::uint32_t, zqModuleListener*>> listeners_;

private:
    // Uses up one answer per call. With the script {2, 0} the first call answers 2 and asks for
    // another pass, the second answers 0, and so do later ones.
    std::uint32_t call(int stage)
    {
        log_.push_back(name_ + "." + std::to_string(stage));
        ++calls_[stage];
        // operator[] creates an empty script for a stage that was never scripted, which then takes
        // the path that answers 0.
        auto& s = scripts_[stage];
        if (s.empty())
            return 0;
        std::uint32_t a = s.front();
        s.pop_front();
        return a;
    }

    std::string name_;
    Log& log_;
    std::map<int, std::deque<std::uint32_t>> scripts_;
    std::map<int, int> calls_;
};

class ScriptedListener : public zqModuleListener {
public:
    ScriptedListener(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    std::uint32_t begin(std::uint32_t code) override
    {
        log_.push_back(name_ + ".b" + std::to_string(code));
        return beginAnswer;
    }
    // Works like a module's stage: one scripted answer per call, then 0. begin differs by giving
    // the same beginAnswer every time.
    std::uint32_t finish(std::uint32_t code) override
    {
        log_.push_back(name_ + ".f" + std::to_string(code));
        if (finishScript.empty())
            return 0;
        std::uint32_t a = finishScript.front();
        finishScript.pop_front();
        return a;
    }
    std::uint32_t beginAnswer = 0;
    std::deque<std::uint32_t> finishScript;

private:
    std::string name_;
    Log& log_;
};

// Member order matters. The log comes first because the modules refer to it, and the manager comes
// last so that it is destroyed while the modules it points to still exist.
struct ThreeModules : ::testing::Test {
    Log log;
    ScriptedModule a{"A", log}, b{"B", log}, c{"C", log};
    zqModuleManager manager;
    void SetUp() override
    {
        manager.add(&a);
        manager.add(&b);
        manager.add(&c);
        // Drops the three attach entries, so each test's log starts with its own calls.
        log.clear();
    }
};

// stageReached follows the start stages from 1 to 4, becomes 5 at stop5 and stays there through
// stop6, stop7 and stop8.
TEST_F(ThreeModules, StartStagesRunFirstToLastAndStopStagesLastToFirst)
{
    EXPECT_EQ(manager.stageReached(), 0);
    const std::vector<std::pair<std::uint32_t (zqModuleManager::*)(), std::int32_t>> stages = {
        {&zqModuleManager::start1, 1}, {&zqModuleManager::start2, 2},
        {&zqModuleManager::start3, 3}, {&zqModuleManager::start4, 4},
        {&zqModuleManager::stop5, 5},  {&zqModuleManager::stop6, 5},
        {&zqModuleManager::stop7, 5},  {&zqModuleManager::stop8, 5}};
    // Each entry pairs a member function with the stage expected after it, so the order of the
    // table is the order in which the manager is driven.
    for (auto [stage, reached] : stages) {
        EXPECT_EQ((manager.*stage)(), 0u);
        EXPECT_EQ(manager.stageReached(), reached);
    }
    EXPECT_EQ(log, (Log{"A.1", "B.1", "C.1", "A.2", "B.2", "C.2", "A.3", "B.3", "C.3",
                        "A.4", "B.4", "C.4", "C.5", "B.5", "A.5", "C.6", "B.6", "A.6",
                        "C.7", "B.7", "A.7", "C.8", "B.8", "A.8"}));
}

// The module reads the manager's stage from inside its own stop5. If the stage were recorded after
// the pass, it would see 0; a remaining -1 would mean it was never called.
TEST_F(ThreeModules, StageFiveRecordsItselfBeforeItsPass)
{
    struct Peek : zqModule {
        zqModuleManager* m = nullptr;
        std::int32_t seen = -1;
        std::uint32_t stop5() override
        {
            seen = m->stageReached();
            return 0;
        }
    } peek;
    peek.m = &manager;
    manager.add(&peek);
    manager.stop5();
    EXPECT_EQ(peek.seen, 5);
}

TEST_F(ThreeModules, RepeatedStageCallsEveryModuleAgainWhileOneIsNotReady)
{
    // Passes one to three each contain a 2 from B, so the whole list runs again. The fourth holds
    // only zeros and ends the stage after four calls to every module, including A and C, which
    // were ready from the start.
    b.script(2, {2, 2, 2, 0});
    EXPECT_EQ(manager.start2(), 2u);  // the largest answer is kept across passes
    EXPECT_EQ(a.calls(2), 4);
    EXPECT_EQ(b.calls(2), 4);
    EXPECT_EQ(c.calls(2), 4);

    // The single-pass stages never repeat.
    b.script(3, {2});
    EXPECT_EQ(manager.start3(), 2u);
    EXPECT_EQ(b.calls(3), 1);

    // Stop stages 6 and 8 repeat too, last to first.
    log.clear();
    // A comes last in a stop pass, so its 2 is seen after C and B have run. The second pass again
    // covers all three.
    a.script(8, {2, 0});
    manager.stop8();
    EXPECT_EQ(log, (Log{"C.8", "B.8", "A.8", "C.8", "B.8", "A.8"}));
}

TEST_F(ThreeModules, AbortEndsTheRepetitionAndTheLargestAnswerIsKept)
{
    // A's script alone would ask for five more passes. C's 6 in the first pass ends the stage at
    // once and, being larger than 2, is also the answer.
    a.script(4, {2, 2, 2, 2, 2});
    c.script(4, {6});
    EXPECT_EQ(manager.start4(), 6u);
    EXPECT_EQ(a.calls(4), 1);

    // A 5 from the first pass stays the answer after later passes of 0.
    a.script(6, {5, 0});
    // The first pass answers 0, 2 and 5 from C, B and A. Here the 5 does not prevent the second
    // pass that B's 2 asks for, and the zeros of that pass do not lower the result.
    b.script(6, {2, 0});
    EXPECT_EQ(manager.stop6(), 5u);
    EXPECT_EQ(a.calls(6), 2);
}

TEST(zqModuleManager, EmptyManagerAnswersZeroEverywhere)
{
    zqModuleManager m;
    // OR-ing the answers gives 0 only if every one of them is 0, so one check covers the four
    // stages.
    EXPECT_EQ(m.start1() | m.start2() | m.start3() | m.start4(), 0u);
    EXPECT_EQ(m.stop5() | m.stop6() | m.stop7() | m.stop8(), 0u);
    for (std::uint32_t k = 0; k < zqPhaseListCount; ++k)
        EXPECT_EQ(m.begin(k, 0) | m.finish(k, 0), 0u);
}

// An empty manager still records the stages it passes. add then attaches the module and runs each
// of those stages on it, repeating stage 2 while it answers 2 (2, 2, 0 makes three calls). The 3
// from stage 4 becomes add's answer.
TEST(zqModuleManager, ModuleAddedLateIsBroughtUpToTheStageReached)
{
    Log log;
    zqModuleManager m;
    m.start1();
    m.start2();
    m.start3();
    m.start4();
    ScriptedModule late("L", log);
    late.script(2, {2, 2, 0});
    late.script(4, {3});
    EXPECT_EQ(m.add(&late), 3u);
    EXPECT_EQ(log, (Log{"L.attach", "L.1", "L.2", "L.2", "L.2", "L.3", "L.4"}));

    // Only the stages reached are run.
    zqModuleManager m2;
    m2.start1();
    log.clear();
    ScriptedModule early("E", log);
    EXPECT_EQ(m2.add(&early), 0u);
    EXPECT_EQ(log, (Log{"E.attach", "E.1"}));
}

// The 2 repeats stage 2 and the 5 then ends the catching up. Stage 3 is not run on the module
// although the manager had reached it, and add hands back the 5.
TEST(zqModuleManager, LateModuleThatWantsOutStopsAtThatStage)
{
    Log log;
    zqModuleManager m;
    m.start1();
    m.start2();
    m.start3();
    ScriptedModule late("L", log);
    late.script(2, {2, 5});
    EXPECT_EQ(m.add(&late), 5u);
    EXPECT_EQ(log, (Log{"L.attach", "L.1", "L.2", "L.2"}));
}

// A refused module is not even attached, as the empty log shows. The answer 0 is the same as for a
// module that was accepted, so modules() is what tells the two apart.
TEST(zqModuleManager, ModuleAddedOnceStopStagesBeganIsRefused)
{
    Log log;
    zqModuleManager m;
    m.start1();
    m.stop5();
    ScriptedModule late("L", log);
    EXPECT_EQ(m.add(&late), 0u);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(m.modules().empty());
    EXPECT_EQ(m.add(nullptr), 0u);
}

TEST(zqModuleManager, ListenerListsRunInTheirOrder)
{
    Log log;
    ScriptedListener l1("1", log), l2("2", log), l3("3", log);
    zqModuleManager m;
    for (std::uint32_t k = 0; k < zqPhaseListCount; ++k) {
        m.addListener(k, &l1);
        m.addListener(k, &l2);
        m.addListener(k, &l3);
    }
    m.addListener(zqPhaseListCount, &l1);  // no such list: ignored

    // The two end lists run last to first, mirroring their begin lists, so the listener that began
    // first ends last.
    const std::vector<std::pair<std::uint32_t, Log>> cases = {
        {zqPhaseFrameBegin, {"1.b0", "2.b0", "3.b0"}},
        {zqPhaseRequestBegin, {"1.b0", "2.b0", "3.b0"}},
        {zqPhaseRequestEnd, {"3.b0", "2.b0", "1.b0"}},
        {zqPhaseDrawBegin, {"1.b0", "2.b0", "3.b0"}},
        {zqPhaseDrawEnd, {"3.b0", "2.b0", "1.b0"}},
    };
    for (const auto& [list, expected] : cases) {
        log.clear();
        m.begin(list, 0);
        EXPECT_EQ(log, expected) << "list " << list;
    }
    // The event list passes the event code to both steps.
    log.clear();
    // A nonzero code is used here because the other cases pass 0 and could not show that the code
    // reaches the listeners.
    m.begin(zqPhaseEvent, 3);
    m.finish(zqPhaseEvent, 3);
    EXPECT_EQ(log, (Log{"1.b3", "2.b3", "3.b3", "1.f3", "2.f3", "3.f3"}));
}

// begin ignores the 2 as a request to repeat: each listener is called once and the larger answer,
// 3, is returned. In finish the same 2 from l1 causes a second pass over both listeners, and it is
// kept as the answer after the zeros.
TEST(zqModuleManager, BeginIsOnePassAndFinishRepeats)
{
    Log log;
    ScriptedListener l1("1", log), l2("2", log);
    zqModuleManager m;
    m.addListener(zqPhaseDrawEnd, &l1);
    m.addListener(zqPhaseDrawEnd, &l2);
    l1.beginAnswer = 2;
    l2.beginAnswer = 3;
    EXPECT_EQ(m.begin(zqPhaseDrawEnd, 0), 3u);
    EXPECT_EQ(log, (Log{"2.b0", "1.b0"}));

    log.clear();
    l1.finishScript = {2, 0};
    EXPECT_EQ(m.finish(zqPhaseDrawEnd, 0), 2u);
    EXPECT_EQ(log, (Log{"2.f0", "1.f0", "2.f0", "1.f0"}));
}

// Listeners land in a list in the order their modules were added, since each add runs the module's
// attach straight away.
TEST(zqModuleManager, ModulesRegisterTheirListenersWhenAdded)
{
    Log log;
    ScriptedListener input("in", log), sound("snd", log);
    ScriptedModule m1("M1", log), m2("M2", log);
    m1.listeners_ = {{zqPhaseFrameBegin, &input}};
    m2.listeners_ = {{zqPhaseFrameBegin, &sound}};
    zqModuleManager manager;
    manager.add(&m1);
    manager.add(&m2);
    ASSERT_EQ(manager.listeners(zqPhaseFrameBegin).size(), 2u);
    EXPECT_EQ(manager.listeners(zqPhaseFrameBegin)[0], &input);
    EXPECT_EQ(manager.listeners(zqPhaseFrameBegin)[1], &sound);
}

TEST(zqModuleManager, ManagerAddedToAnotherForwardsStagesAndPhases)
{
    Log log;
    ScriptedModule inner1("I", log);
    ScriptedListener draw("D", log);
    inner1.listeners_ = {{zqPhaseDrawBegin, &draw}};
    zqModuleManager inner;
    inner.add(&inner1);

    zqModuleManager outer;
    ScriptedModule first("O", log);
    outer.add(&first);
    outer.add(&inner);
    for (std::uint32_t k = 0; k < zqPhaseListCount; ++k)
        EXPECT_EQ(outer.listeners(k).size(), 1u);

    log.clear();
    outer.start1();
    outer.begin(zqPhaseDrawBegin, 0);
    outer.stop7();
    EXPECT_EQ(log, (Log{"O.1", "I.1", "D.b0", "I.7", "O.7"}));
}

// --- start-up callback table --------------------------------------------------

Log gCallbackLog;
// The table holds plain function pointers without arguments, so these callbacks can only report
// through a global log.
void startA() { gCallbackLog.push_back("startA"); }
void startB() { gCallbackLog.push_back("startB"); }
void stopA() { gCallbackLog.push_back("stopA"); }
void endA() { gCallbackLog.push_back("endA"); }

// The table is global and outlives each test. It is cleared beforehand for a known start and
// afterwards so that no entry or user count reaches a later test.
struct CallbackTable : ::testing::Test {
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        // Clears every slot, not just the first count of them, because tests also fill slots
        // beyond the count.
        for (std::uint32_t i = 0; i < zqModuleCallbackSlots; ++i) {
            zqModuleCallbackData.start[i] = nullptr;
            zqModuleCallbackData.stop[i] = nullptr;
            zqModuleCallbackData.end[i] = nullptr;
        }
        zqModuleCallbackData.count = 0;
        zqModuleCallbackData.users = 0;
        gCallbackLog.clear();
    }
};

TEST_F(CallbackTable, WithNoEntriesEveryStageAnswersZeroAndCallsNothing)
{
    zqModuleCallbackData.start[0] = startA;  // beyond the count: never run
    zqModuleManager m;
    EXPECT_EQ(m.add(&zqStartupCallbackTable), 0u);
    EXPECT_EQ(m.start1() | m.start2() | m.start3() | m.start4(), 0u);
    EXPECT_EQ(m.stop5() | m.stop6() | m.stop7() | m.stop8(), 0u);
    EXPECT_TRUE(gCallbackLog.empty());
    for (std::uint32_t k = 0; k < zqPhaseListCount; ++k)
        EXPECT_TRUE(m.listeners(k).empty());
}

// The first start1 runs the start callbacks and the second adds nothing. The stop callback waits
// until both managers have stopped. stop7 has no such sharing: endA runs once for each manager, so
// twice here.
TEST_F(CallbackTable, TwoManagersStartOnceAndStopAtTheSecondStop)
{
    zqModuleCallbackData.start[0] = startA;
    zqModuleCallbackData.start[2] = startB;  // entry 1 is empty and skipped
    zqModuleCallbackData.stop[0] = stopA;
    zqModuleCallbackData.end[0] = endA;
    // The count is the number of slots to look at, not of callbacks set: it must be 3 for slot 2
    // to be reached past the empty slot 1.
    zqModuleCallbackData.count = 3;

    zqModuleManager m1, m2;
    m1.add(&zqStartupCallbackTable);
    m2.add(&zqStartupCallbackTable);
    m1.start1();
    m2.start1();
    EXPECT_EQ(gCallbackLog, (Log{"startA", "startB"}));

    gCallbackLog.clear();
    m1.stop5();
    EXPECT_TRUE(gCallbackLog.empty());
    m2.stop5();
    EXPECT_EQ(gCallbackLog, (Log{"stopA"}));

    gCallbackLog.clear();
    m1.stop7();
    m2.stop7();
    EXPECT_EQ(gCallbackLog, (Log{"endA", "endA"}));
}

// The loop over the callbacks is bounded by the slots as well as by the count, so 1000 still gives
// four calls. stop7 is called directly and needs neither a manager nor an earlier start1.
TEST_F(CallbackTable, CountBeyondTheListsRunsOnlyTheFourEntries)
{
    for (std::uint32_t i = 0; i < zqModuleCallbackSlots; ++i)
        zqModuleCallbackData.end[i] = endA;
    zqModuleCallbackData.count = 1000;
    zqStartupCallbackTable.stop7();
    EXPECT_EQ(gCallbackLog.size(), 4u);
}

}  // namespace
