#pragma once
// The task root: the one list of every task group. The game object drives
// the whole task tree through it:
//   zqTaskRoot* root = zqTaskRoot::get();   // at start-up (creates it)
//   root->mainGroup = zqTaskGroupCreate();
//   root->update();                         // once per frame, game update
//   root->draw();                           // once per frame, game draw
//   root->shutdown();                       // at the end: deletes every group, then the root
// Main thread only. The root's lock is held for a whole update or draw walk
// and is taken before any group's lock.
#include <cstdint>
#include <thread>
#include <vector>

#include "zq/zqSync.h"

class zqTaskGroup;

class zqTaskRoot {
public:
    // The root, created on first use (without a lock: the main thread creates
    // it during start-up). Null when memory is short.
    static zqTaskRoot* get();
    // The root when it exists, without creating it.
    static zqTaskRoot* current();

    // Append or remove a group under the root's lock.
    void addGroup(zqTaskGroup* group);
    void removeGroup(zqTaskGroup* group);
    // Under the root's lock, the update (or draw) of every group in list
    // order. A group created during the walk is run in the same walk; a group
    // deleted during it is skipped.
    void update();
    void draw();
    // A copy of the groups list, taken under the lock.
    std::vector<zqTaskGroup*> copyGroups();
    // Deletes every group (each waits, bounded, until its nodes have ended),
    // in list order, then the root itself. `this` is gone afterwards.
    void shutdown();

    std::vector<zqTaskGroup*> groups;  // every task group, in creation order
    zqCriticalSection lock;            // guards groups
    std::uint8_t lockReady = 0;        // 1 when the lock was set up
    std::thread::id ownerThread;       // the thread that created the root
    zqTaskGroup* mainGroup = nullptr;  // the game object's main group

private:
    zqTaskRoot();
    ~zqTaskRoot();
    zqTaskRoot(const zqTaskRoot&) = delete;
    zqTaskRoot& operator=(const zqTaskRoot&) = delete;

    void walk(bool drawPass);

    // Index of the group a walk in progress runs; removeGroup keeps it right.
    std::ptrdiff_t* walkIndex_ = nullptr;
};
