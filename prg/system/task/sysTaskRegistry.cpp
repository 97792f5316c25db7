/*
 * Keeps started threads in an index-ordered map behind one lock, each entry holding a reference. A
 * thread enters through add as it starts and leaves through remove, called at the end of its own
 * loop, by stop or after a failed start. stopAll works from a copy so that this can go on
 * meanwhile.
 */
#include "prg/system/task/sysTaskRegistry.h"

#include <map>
#include <vector>

#include "prg/system/task/sysPeriodicThread.h"
#include "zq/zqSync.h"

namespace {

struct Registry {
    Registry() { lock.init(); }
    zqCriticalSection lock;
    std::map<std::uint32_t, sysPeriodicThread*> threads;
};

// Never destroyed: threads may still take themselves out while the process
// exits.
Registry& registry()
{
    static Registry* instance = new Registry();
    return *instance;
}

}  // namespace

std::uint32_t sysTaskRegistry::add(sysPeriodicThread* thread)
{
    if (!thread)
        return 0;
    Registry& r = registry();
    zqLockGuard guard(r.lock);
    // Keys come in ascending order, so the first gap stops the count: 1, 2, 4 give 3. The walk
    // still runs on to catch a duplicate.
    std::uint32_t index = 1;
    for (const auto& [key, listed] : r.threads) {
        if (listed == thread)
            return 0;
        if (key == index)
            ++index;
    }
    // With 1 to 255 taken the count reaches 256.
    if (index > kMaxIndex)
        return 0;
    thread->addRef();
    r.threads.emplace(index, thread);
    thread->registryIndex.store(static_cast<std::uint8_t>(index));
    thread->state.store(sysPeriodicThread::kRegistered);
    return index;
}

bool sysTaskRegistry::remove(sysPeriodicThread* thread)
{
    Registry& r = registry();
    {
        zqLockGuard guard(r.lock);
        auto it = r.threads.begin();
        while (it != r.threads.end() && it->second != thread)
            ++it;
        // Both the loop's end and stop remove the thread; only the call that finds it drops the
        // reference.
        if (it == r.threads.end())
            return false;
        r.threads.erase(it);
    }
    // Outside the lock: this may be the last reference.
    thread->release();
    return true;
}

void sysTaskRegistry::stopAll()
{
    Registry& r = registry();
    std::vector<sysPeriodicThread*> listed;
    {
        zqLockGuard guard(r.lock);
        for (const auto& [key, thread] : r.threads) {
            thread->addRef();  // kept alive while it is stopped
            listed.push_back(thread);
        }
    }
    // Without the lock: a loop's end calls remove, which takes it, so stop would otherwise wait
    // forever.
    for (sysPeriodicThread* thread : listed)
        thread->stop();
    std::vector<sysPeriodicThread*> left;
    {
        zqLockGuard guard(r.lock);
        for (const auto& [key, thread] : r.threads)
            left.push_back(thread);
        r.threads.clear();
    }
    for (sysPeriodicThread* thread : left)
        thread->release();
    for (sysPeriodicThread* thread : listed)
        thread->release();
}

std::size_t sysTaskRegistry::count()
{
    Registry& r = registry();
    zqLockGuard guard(r.lock);
    return r.threads.size();
}

sysPeriodicThread* sysTaskRegistry::find(std::uint32_t index)
{
    Registry& r = registry();
    zqLockGuard guard(r.lock);
    auto it = r.threads.find(index);
    return it == r.threads.end() ? nullptr : it->second;
}
