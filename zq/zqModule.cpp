/*
 * Takes modules through the start and stop stages, and listeners through begin and finish calls,
 * with one shared loop that keeps the largest answer. Start stages run first to last and stop
 * stages last to first; repeated ones go round again while a member is not ready. stageReached_
 * ties the stages to add, which catches a late module up on stages already run and turns it away
 * once stopping has begun. A manager added to another is driven through its forwarders, which sit
 * in the outer manager's lists and replay each call on its own.
 */
#include "zq/zqModule.h"

#include <algorithm>

#include "zq/zqSync.h"

// The default answer 0 never raises a combined maximum, so a listener overrides just the half it
// needs.
std::uint32_t zqModuleListener::begin(std::uint32_t) { return 0; }
std::uint32_t zqModuleListener::finish(std::uint32_t) { return 0; }

std::uint32_t zqModule::start1() { return 0; }
std::uint32_t zqModule::start2() { return 0; }
std::uint32_t zqModule::start3() { return 0; }
std::uint32_t zqModule::start4() { return 0; }
std::uint32_t zqModule::stop5() { return 0; }
std::uint32_t zqModule::stop6() { return 0; }
std::uint32_t zqModule::stop7() { return 0; }
std::uint32_t zqModule::stop8() { return 0; }
std::uint32_t zqModule::attach(zqModuleManager&) { return 0; }

namespace {

// Lists 2 and 4 close what lists 1 and 3 opened, so they run last to first.
bool listRunsForward(std::uint32_t list)
{
    return list != zqPhaseRequestEnd && list != zqPhaseDrawEnd;
}

// One pass over the members in the given direction; the largest answer, and
// whether any member answered 2.
template <class T, class Call>
std::uint32_t pass(const std::vector<T*>& members, bool forward, Call call, bool& notReady)
{
    std::uint32_t largest = 0;
    notReady = false;
    // Members only ever get appended, so a pass covers those present at its
    // start; one added during the pass waits for the next.
    const std::size_t count = members.size();
    // Indexing through the vector, not iterators, keeps the loop valid when a call appends a
    // member and the storage moves. Backwards, a count of 3 visits 2, 1, 0.
    for (std::size_t i = 0; i < count; ++i) {
        T* member = members[forward ? i : count - 1 - i];
        std::uint32_t answer = call(member);
        if (answer == zqModuleNotReady)
            notReady = true;
        largest = std::max(largest, answer);
    }
    return largest;
}

// Repeats the pass while a member answers 2 and the largest answer so far is
// not 6, yielding the processor between passes.
template <class T, class Call>
std::uint32_t repeatedPass(const std::vector<T*>& members, bool forward, Call call)
{
    // Kept across passes, so an earlier answer is not lost. With answers 0 and 2, then 0 and 0,
    // the result is 2 although everyone is done by then. Each new pass calls every member again,
    // including those that already answered 0, so a repeated stage must bear being called more
    // than once.
    std::uint32_t largest = 0;
    for (;;) {
        bool notReady = false;
        largest = std::max(largest, pass(members, forward, call, notReady));
        if (!notReady || largest == zqModuleAbort)
            return largest;
        zqSleep(0);
    }
}

}  // namespace

// The inner manager picks the direction from the same list number, so a list that closes last to
// first does so at both levels.
std::uint32_t zqModuleManager::Forwarder::begin(std::uint32_t code)
{
    return manager->begin(list, code);
}

std::uint32_t zqModuleManager::Forwarder::finish(std::uint32_t code)
{
    return manager->finish(list, code);
}

zqModuleManager::zqModuleManager()
{
    // Each forwarder keeps a pointer back to this object, which must therefore stay at its
    // address.
    for (std::uint32_t k = 0; k < zqPhaseListCount; ++k) {
        forwarders_[k].manager = this;
        forwarders_[k].list = k;
    }
}

template <class Call>
std::uint32_t zqModuleManager::modulePass(bool forward, Call call)
{
    // The flag is dropped: a 2 in a single pass reaches the caller in the answer but causes no
    // second call.
    bool notReady = false;
    return pass(modules_, forward, call, notReady);
}

template <class Call>
std::uint32_t zqModuleManager::repeatedModulePass(bool forward, Call call)
{
    return repeatedPass(modules_, forward, call);
}

std::uint32_t zqModuleManager::start1()
{
    std::uint32_t answer = modulePass(true, [](zqModule* m) { return m->start1(); });
    stageReached_ = 1;
    return answer;
}

std::uint32_t zqModuleManager::start2()
{
    std::uint32_t answer = repeatedModulePass(true, [](zqModule* m) { return m->start2(); });
    stageReached_ = 2;
    return answer;
}

std::uint32_t zqModuleManager::start3()
{
    std::uint32_t answer = modulePass(true, [](zqModule* m) { return m->start3(); });
    stageReached_ = 3;
    return answer;
}

std::uint32_t zqModuleManager::start4()
{
    std::uint32_t answer = repeatedModulePass(true, [](zqModule* m) { return m->start4(); });
    stageReached_ = 4;
    return answer;
}

std::uint32_t zqModuleManager::stop5()
{
    // Set before the pass, so a module that a stop5 call tries to add is already refused. Later
    // stop stages leave the value at 5.
    stageReached_ = 5;
    return modulePass(false, [](zqModule* m) { return m->stop5(); });
}

std::uint32_t zqModuleManager::stop6()
{
    return repeatedModulePass(false, [](zqModule* m) { return m->stop6(); });
}

std::uint32_t zqModuleManager::stop7()
{
    return modulePass(false, [](zqModule* m) { return m->stop7(); });
}

std::uint32_t zqModuleManager::stop8()
{
    return repeatedModulePass(false, [](zqModule* m) { return m->stop8(); });
}

std::uint32_t zqModuleManager::attach(zqModuleManager& manager)
{
    // The outer manager stores the addresses of these members, so this manager must outlive the
    // outer one's phase calls.
    for (std::uint32_t k = 0; k < zqPhaseListCount; ++k)
        manager.addListener(k, &forwarders_[k]);
    return 0;
}

std::uint32_t zqModuleManager::addListener(std::uint32_t list, zqModuleListener* listener)
{
    // Duplicates are not filtered: a listener registered twice in a list is called twice per pass.
    if (list < zqPhaseListCount && listener != nullptr)
        lists_[list].push_back(listener);
    return 0;
}

const std::vector<zqModuleListener*>& zqModuleManager::listeners(std::uint32_t list) const
{
    // Static, so the reference returned for an unknown list stays valid after the call.
    static const std::vector<zqModuleListener*> none;
    return list < zqPhaseListCount ? lists_[list] : none;
}

std::uint32_t zqModuleManager::begin(std::uint32_t list, std::uint32_t code)
{
    if (list >= zqPhaseListCount)
        return 0;
    bool notReady = false;
    return pass(lists_[list], listRunsForward(list),
                [code](zqModuleListener* l) { return l->begin(code); }, notReady);
}

std::uint32_t zqModuleManager::finish(std::uint32_t list, std::uint32_t code)
{
    if (list >= zqPhaseListCount)
        return 0;
    // A nested list that needed a retry answers 2 even when it ended ready, which makes the outer
    // list run one more pass.
    return repeatedPass(lists_[list], listRunsForward(list),
                        [code](zqModuleListener* l) { return l->finish(code); });
}

std::uint32_t zqModuleManager::add(zqModule* module)
{
    if (module == nullptr || stageReached_ >= 5)
        return 0;
    modules_.push_back(module);
    // Attached before any stage, so its listeners are registered even if a catch-up stage returns
    // early.
    module->attach(*this);

    std::uint32_t largest = 0;
    std::uint32_t answer;
    if (stageReached_ >= 1) {
        largest = std::max(largest, module->start1());
        // On 5 or 6 the remaining start stages are skipped, but the module is already in modules_
        // and still takes part in later passes.
        if (largest >= zqModuleLeave)
            return largest;
    }
    if (stageReached_ >= 2) {
        // Only the new module is called again, not its neighbours. Answers 2, 2, 0 leave largest
        // at 2, below 5, so stage 3 follows.
        do {
            answer = module->start2();
            largest = std::max(largest, answer);
        } while (answer == zqModuleNotReady);
        if (largest >= zqModuleLeave)
            return largest;
    }
    if (stageReached_ >= 3) {
        largest = std::max(largest, module->start3());
        if (largest >= zqModuleLeave)
            return largest;
    }
    if (stageReached_ >= 4) {
        do {
            answer = module->start4();
            largest = std::max(largest, answer);
        } while (answer == zqModuleNotReady);
    }
    return largest;
}
