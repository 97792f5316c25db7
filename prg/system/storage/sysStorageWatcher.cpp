/*
 * Keeps one background thread that steps a list of storage objects, running the optional companion
 * first in each pass. The free functions manage its lifetime: the first add creates and starts the
 * watcher, later ones reuse it, and a removal never creates one. gHolderMutex covers which watcher
 * exists, while listLock covers the list that callers and the thread share. Shutdown unhooks the
 * holder before it stops the thread, and onStop closes whatever is still listed.
 */
#include "prg/system/storage/sysStorageWatcher.h"

#include <algorithm>
#include <mutex>

#include "prg/system/storage/sysStorage.h"

namespace {

// Guards the holder pointer only; never held while the thread is stopped,
// because the thread's own clean-up reaches for the holder.
std::mutex gHolderMutex;
sysStorageWatcherHolder* gHolder = nullptr;

}  // namespace

sysStorageWatcher::sysStorageWatcher()
{
    listLockCreated = listLock.init() ? 1 : 0;
}

sysStorageWatcher::~sysStorageWatcher()
{
    if (listLockCreated)
        listLock.destroy();
    storages.clear();
}

void sysStorageWatcher::onStart(std::uint32_t argument) { (void)argument; }

bool sysStorageWatcher::step(std::uint32_t argument)
{
    (void)argument;
    if (companion && companion->enabled)
        companion->step();
    zqLockGuard guard(listLock);
    // By index: a step may take its own object off the list.
    for (std::size_t i = 0; i < storages.size(); ++i)
        sysStorageStep(storages[i]);
    return false;
}

void sysStorageWatcher::onStop(std::uint32_t argument)
{
    (void)argument;
    delete companion;
    companion = nullptr;
    std::vector<sysStorage*> taken;
    {
        zqLockGuard guard(listLock);
        // Swapped out so that the closes run without listLock and on a private list: a close that
        // calls remove finds nothing there and cannot disturb the loop below.
        taken.swap(storages);
    }
    for (sysStorage* storage : taken)
        sysStorageClose(storage);
}

void sysStorageWatcher::add(sysStorage* storage)
{
    if (!storage)
        return;
    zqLockGuard guard(listLock);
    // A second add of the same object changes nothing, so it gets one step per pass and remove has
    // a single entry to erase.
    if (std::find(storages.begin(), storages.end(), storage) == storages.end())
        storages.push_back(storage);
}

bool sysStorageWatcher::remove(sysStorage* storage)
{
    zqLockGuard guard(listLock);
    auto it = std::find(storages.begin(), storages.end(), storage);
    if (it == storages.end())
        return false;
    storages.erase(it);
    return true;
}

std::size_t sysStorageWatcher::storageCount()
{
    zqLockGuard guard(listLock);
    return storages.size();
}

sysStorageWatcherHolder* sysStorageWatcherGet()
{
    std::lock_guard<std::mutex> guard(gHolderMutex);
    if (!gHolder) {
        auto* holder = new sysStorageWatcherHolder();
        holder->thread = new sysStorageWatcher();
        holder->thread->start(sysStorageWatcher::kAffinity, sysStorageWatcher::kPeriodMs);
        // Set last, still under the mutex, so a concurrent first caller waits and then gets this
        // same, already started watcher.
        gHolder = holder;
    }
    return gHolder;
}

void sysStorageWatcherAdd(sysStorage* storage)
{
    sysStorageWatcherHolder* holder = sysStorageWatcherGet();
    if (holder->thread)
        holder->thread->add(storage);
}

void sysStorageWatcherRemove(sysStorage* storage)
{
    std::lock_guard<std::mutex> guard(gHolderMutex);
    if (gHolder && gHolder->thread)
        gHolder->thread->remove(storage);
}

void sysStorageWatcherShutdown()
{
    sysStorageWatcherHolder* holder = nullptr;
    {
        std::lock_guard<std::mutex> guard(gHolderMutex);
        holder = gHolder;
        // From here on sysStorageWatcherGet builds a new watcher, and a second shutdown finds null
        // and returns.
        gHolder = nullptr;
    }
    if (!holder)
        return;
    if (holder->thread) {
        holder->thread->stop();
        holder->thread->release();
        holder->thread = nullptr;
    }
    delete holder;
}
