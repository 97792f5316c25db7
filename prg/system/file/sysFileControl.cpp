#include "prg/system/file/sysFileControl.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "prg/observe/observe.h"
#include "prg/system/file/sysArchive.h"
#include "prg/system/file/sysFileName.h"
#include "prg/system/file/sysFileRequest.h"
#include "prg/system/file/sysFileThread.h"
#include "zq/zqDirCache.h"

namespace {

// How long shutdown waits for each file thread to end.
constexpr std::uint32_t kThreadStopLimitMs = 2000;

// The data root's view of the engine's directory cache table.
class DirCacheTarget : public sysDirCacheTarget {
public:
    std::uint32_t add(const char* directory, bool recursive) override
    {
        return zqDirCacheTableGet()->add(directory, recursive);
    }
    std::uint32_t remove(const char* directory) override
    {
        return zqDirCacheTableGet()->remove(directory);
    }
};

DirCacheTarget gDirCacheTarget;

bool observerAddPair(void (*first)(), void (*second)()) { return observeAddPair(first, second); }

sysFileControl* gControl = nullptr;

// Thread sets a shutdown had to leave because a thread of theirs did not
// end (a read stuck in a device): kept here, and freed by a later start or
// shutdown once their threads have ended.
std::vector<sysFileThreadSet*>& leftSets()
{
    // Never destroyed: a thread still running at exit may use its set.
    static auto* sets = new std::vector<sysFileThreadSet*>();
    return *sets;
}

void reclaimLeftSets()
{
    std::vector<sysFileThreadSet*>& sets = leftSets();
    for (auto it = sets.begin(); it != sets.end();) {
        sysFileThreadSet* s = *it;
        if (s->stopThreads(0) && s->idle()) {
            delete s;
            it = sets.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

sysFileControl::sysFileControl() { droppedLock.init(); }

sysFileControl::~sysFileControl() { droppedLock.destroy(); }

sysFileManager& sysFileManagerGet()
{
    static sysFileManager manager;
    return manager;
}

sysFileControl* sysFileControlGet()
{
    // Created on the main thread during start-up.
    if (!gControl) {
        gControl = new sysFileControl();
        sysFileManagerGet().control = gControl;
    }
    return gControl;
}

sysFileControl* sysFileControlPeek() { return gControl; }

void sysFileStart(sysFileControl* control)
{
    if (!control)
        return;
    sysFileManager& m = sysFileManagerGet();
    reclaimLeftSets();
    m.control = control;
    sysFileDiscSetCacheTable(&gDirCacheTarget);
    sysFileDiscSetObserver(&observerAddPair);
    sysFileDiscFlagGet();
    sysFileImageDirectoryCreate();
    sysFileImageDirectoryGet()->setup();
    for (std::uint32_t i = 0; i < sysFileThreadSetCount; ++i) {
        if (!m.sets[i])
            m.sets[i] = new sysFileThreadSet(i);
        m.sets[i]->start();
    }
    sysFileArchivesOpenAll();
    sysFileMemoryRegistryCreate();
    if (!sysFileDiscRegistered()) {
        sysFileDiscMount();
        m.rootAdded = sysFileDiscRegistered() ? 1 : 0;
    }
    m.globalPause.store(0);
    m.resortMode.store(0);
    control->enable.store(1);
}

void sysFileDropRequest(sysFileRequest* request)
{
    if (!request)
        return;
    sysFileControl* control = sysFileControlGet();
    zqLockGuard guard(control->droppedLock);
    if (std::find(control->dropped.begin(), control->dropped.end(), request) ==
        control->dropped.end())
        control->dropped.push_back(request);
}

void sysFileCleanup(sysFileControl* control)
{
    if (!control)
        return;
    std::vector<sysFileRequest*> finished;
    {
        zqLockGuard guard(control->droppedLock);
        auto& list = control->dropped;
        for (auto it = list.begin(); it != list.end();) {
            if (!(*it)->isInProgress()) {
                finished.push_back(*it);
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Nobody is left to take a dropped request's data: a read that finished
    // just as its owner let go would otherwise keep it for good.
    for (sysFileRequest* r : finished) {
        r->releaseBuffer();
        delete r;
    }
}

bool sysFileCancelAllAndWait(bool wait, std::uint32_t limitMs)
{
    sysFileManager& m = sysFileManagerGet();
    for (sysFileThreadSet* s : m.sets)
        sysFileCancelAll(s);
    if (!wait)
        return sysFileThreadsIdle();
    for (std::uint32_t waited = 0;; waited += 10) {
        sysFileCleanup(sysFileControlPeek());
        if (sysFileThreadsIdle())
            return true;
        if (waited >= limitMs)
            return false;
        zqSleep(10);
    }
}

void sysFileShutdown(sysFileControl* control, std::uint32_t idleLimitMs)
{
    sysFileManager& m = sysFileManagerGet();
    if (control)
        control->enable.store(0);
    bool idle = sysFileCancelAllAndWait(true, idleLimitMs);
    if (!idle)
        std::fprintf(stderr, "file shutdown: requests still busy after %u ms; left running\n",
                     idleLimitMs);
    if (control) {
        zqLockGuard guard(control->droppedLock);
        for (sysFileRequest* r : control->dropped)
            if (!r->isInProgress()) {
                r->releaseBuffer();
                delete r;
            }
        control->dropped.clear();
    }
    sysFileImageDirectoryDestroy();
    sysFileArchivesCloseAll();
    for (sysFileThreadSet*& s : m.sets) {
        if (!s)
            continue;
        bool ended = s->stopThreads(idle ? kThreadStopLimitMs : 100);
        s->abandonQueued();
        if (ended && s->idle()) {
            delete s;
        } else {
            // A thread that did not end still uses its set: leave both.
            std::fprintf(stderr, "file shutdown: file thread set %u did not stop\n", s->index);
            leftSets().push_back(s);
        }
        s = nullptr;
    }
    reclaimLeftSets();
    if (m.rootAdded) {
        sysFileDiscUnmount();
        m.rootAdded = 0;
    }
    sysFileDiscRelease();
    // The data root registers its pair again at the next start.
    observeRemovePair(&sysFileDiscNotifySet, &sysFileDiscNotifyRenew);
    sysFileMemoryRegistryDestroy();
    m.globalPause.store(0);
    m.resortMode.store(0);
    if (control) {
        if (control == gControl)
            gControl = nullptr;
        delete control;
    }
    m.control = nullptr;
}
