#pragma once
// Task groups: each runs the update and the draw of the actor trees it was
// given, in ascending priority, and deletes the nodes that have finished.
// Every group registers with the task root (prg/system/task/sysTaskRoot.h),
// whose update and draw run all groups once per frame.
//
// The passes work on nodes alone and live here with the node lists; the
// operations that deal with actors and with the root (construction,
// destruction, addActor, removeActor, endActor, the slotted groups) are
// defined with the actors in prg/system/task/sysTaskRoot.cpp.
//
// Threads: the passes, and every add, remove and end of actors, run on the
// main thread. The root's lock is held for a whole update or draw walk; a
// group's own lock guards its actors list and is always taken after the
// root's.
#include <cstdint>
#include <vector>

#include "zq/zqSync.h"
#include "zq/zqTaskList.h"

class sysActor;

class zqTaskGroup : public zqTaskList {
public:
    // Builds an empty group and appends it to the task root's groups.
    zqTaskGroup();
    // Ends all actors, waits (bounded) until every node has ended and been
    // deleted, and leaves the task root.
    virtual ~zqTaskGroup();

    // One update or draw pass: prepare, merge, run each runnable tree root
    // (its update or draw, holds respected), collect and sweep. A node that
    // ends during the pass is deleted in the same pass when its canEnd agrees.
    void update();
    void draw();

    // Appends the actor to the actors list (once), lists its node and every
    // descendant in the pending list and gives the actor's tree this group.
    void addActor(sysActor* actor);
    // Detaches the actor from its owner (or takes it off the actors list when
    // it has none) and takes its node and subtree out of the lists; the actor
    // is neither ended nor deleted and may join another group.
    void removeActor(sysActor* actor);
    // The same detach or removal, then the end request (zqTaskGroupEndNode).
    void endActor(sysActor* actor);
    // endActor on a copy of the actors list, then empties the list.
    void endAllActors();

    // An actor being destroyed takes itself off the actors list (and, for a
    // slotted group, out of its slots) so that no dangling pointer is left.
    virtual void forgetActor(sysActor* actor);

    // True while the group exists (built and not yet destroyed). Actors keep
    // a plain pointer to their group and check it before use.
    static bool isAlive(const zqTaskGroup* group);

    std::vector<sysActor*> actors;  // actors given with addActor, in order
    zqCriticalSection lock;          // guards actors and the actor operations
    std::uint8_t lockReady = 0;      // 1 when the lock was set up
};

// Allocates and builds a task group; null when memory is short.
zqTaskGroup* zqTaskGroupCreate();

// A task group with three actor slots, listed program-wide so that the slot
// pulse reaches every slotted group.
class zqTaskGroupSlots : public zqTaskGroup {
public:
    static constexpr int kSlotCount = 3;

    zqTaskGroupSlots();
    ~zqTaskGroupSlots() override;

    // Stores the actor in slot n (0 to 2) and adds it to the group. An
    // occupied slot other than 1 is kept and the answer is false. An occupied
    // slot 1 has its actor killed and the kept actor taken out of the group
    // first. Answers false for a slot number out of range.
    bool setSlot(int n, sysActor* actor);
    // For n = 1 with slot 1 occupied: kills the slot-1 actor and takes the
    // kept actor out of the group.
    void releaseSlot1(int n);
    // Gives message 0 (forced) to every slot actor of every slotted group and,
    // when its onMessage agrees, to that actor's unfinished children.
    static void pulse();

    void forgetActor(sysActor* actor) override;

    sysActor* slots[kSlotCount] = {nullptr, nullptr, nullptr};
    sysActor* kept = nullptr;  // the actor held beside slot 1
};
