#pragma once
// The storage watcher: a periodic thread (processor mask 0x10, every 16 ms)
// that steps every registered storage object, running its pending operation.
#include <cstdint>
#include <vector>

#include "prg/system/task/sysPeriodicThread.h"
#include "zq/zqSync.h"

class sysStorage;

// Optional work the watcher runs before the storage objects while enabled;
// deleted when the watcher stops.
class sysStorageCompanion {
public:
    virtual ~sysStorageCompanion() = default;
    virtual void step() = 0;
    std::uint8_t enabled = 0;
};

class sysStorageWatcher : public sysPeriodicThread {
public:
    static constexpr std::uint32_t kAffinity = 0x10;
    static constexpr std::uint32_t kPeriodMs = 16;

    sysStorageWatcher();
    ~sysStorageWatcher() override;

    void onStart(std::uint32_t argument) override;
    // Runs the companion, then every storage object under the lock; never
    // ends the loop by itself.
    bool step(std::uint32_t argument) override;
    // Deletes the companion, empties the list and closes every storage
    // object that was on it.
    void onStop(std::uint32_t argument) override;

    void add(sysStorage* storage);
    bool remove(sysStorage* storage);
    std::size_t storageCount();

    std::vector<sysStorage*> storages;
    sysStorageCompanion* companion = nullptr;
    zqCriticalSection listLock;
    std::uint8_t listLockCreated = 0;
};

struct sysStorageWatcherHolder {
    sysStorageWatcher* thread = nullptr;
};

// The holder, created on first use together with the running watcher thread.
sysStorageWatcherHolder* sysStorageWatcherGet();
// Puts a storage object on the watcher's list (creating the watcher when
// needed) so that its operations run.
void sysStorageWatcherAdd(sysStorage* storage);
// Takes the object off the list when the watcher exists (it is not created
// for this).
void sysStorageWatcherRemove(sysStorage* storage);
// Stops the watcher thread, releases it and deletes the holder.
void sysStorageWatcherShutdown();
