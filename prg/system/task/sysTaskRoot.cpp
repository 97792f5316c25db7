// The task root, and the parts of the task groups that deal with actors and
// with the root: construction and destruction, adding, removing and ending
// actors, and the slotted groups.
#include "prg/system/task/sysTaskRoot.h"

#include <algorithm>
#include <new>

#include "prg/system/task/sysActor.h"
#include "zq/zqGlobals.h"
#include "zq/zqTaskGroup.h"

namespace {

zqTaskRoot* g_root = nullptr;

// Every group that exists, so that actors left behind by a destroyed group
// never reach it again. Main thread only.
std::vector<const zqTaskGroup*>& liveGroups()
{
    static std::vector<const zqTaskGroup*> groups;
    return groups;
}

// Every slotted group, in creation order; guarded by zqTaskGroupSlotsLock().
std::vector<zqTaskGroupSlots*>& slottedGroups()
{
    static std::vector<zqTaskGroupSlots*> groups;
    return groups;
}

template <class T>
bool listed(const std::vector<T*>& list, const zqTaskGroup* group)
{
    return std::find(list.begin(), list.end(), group) != list.end();
}

}  // namespace

// ---------------------------------------------------------------- task root

zqTaskRoot::zqTaskRoot()
{
    lockReady = lock.init() ? 1 : 0;
    ownerThread = std::this_thread::get_id();
}

zqTaskRoot::~zqTaskRoot()
{
    if (g_root == this)
        g_root = nullptr;
    if (lockReady) {
        lock.destroy();
        lockReady = 0;
    }
    std::vector<zqTaskGroup*>().swap(groups);
}

zqTaskRoot* zqTaskRoot::get()
{
    if (g_root == nullptr)
        g_root = new (std::nothrow) zqTaskRoot();
    return g_root;
}

zqTaskRoot* zqTaskRoot::current()
{
    return g_root;
}

void zqTaskRoot::addGroup(zqTaskGroup* group)
{
    if (group == nullptr)
        return;
    zqLockGuard guard(lock);
    if (!listed(groups, group))
        groups.push_back(group);
}

void zqTaskRoot::removeGroup(zqTaskGroup* group)
{
    zqLockGuard guard(lock);
    const auto it = std::find(groups.begin(), groups.end(), group);
    if (it == groups.end())
        return;
    const std::ptrdiff_t index = it - groups.begin();
    groups.erase(it);
    // The walk moves on to the group that took the removed one's place.
    if (walkIndex_ != nullptr && index <= *walkIndex_)
        --*walkIndex_;
    if (mainGroup == group)
        mainGroup = nullptr;
}

void zqTaskRoot::walk(bool drawPass)
{
    zqLockGuard guard(lock);
    std::ptrdiff_t index = 0;
    std::ptrdiff_t* const outer = walkIndex_;
    walkIndex_ = &index;
    // The size is read again each step: a group created by an actor during
    // the walk is appended and run in the same walk.
    for (; index < static_cast<std::ptrdiff_t>(groups.size()); ++index) {
        zqTaskGroup* group = groups[static_cast<std::size_t>(index)];
        if (drawPass)
            group->draw();
        else
            group->update();
    }
    walkIndex_ = outer;
}

void zqTaskRoot::update()
{
    walk(false);
}

void zqTaskRoot::draw()
{
    walk(true);
}

std::vector<zqTaskGroup*> zqTaskRoot::copyGroups()
{
    zqLockGuard guard(lock);
    return groups;
}

void zqTaskRoot::shutdown()
{
    const std::vector<zqTaskGroup*> copy = copyGroups();
    for (zqTaskGroup* group : copy) {
        // A group's destruction may already have destroyed a later one.
        if (zqTaskGroup::isAlive(group))
            delete group;
    }
    delete this;
}

// --------------------------------------------------------------- task group

zqTaskGroup::zqTaskGroup()
{
    lockReady = lock.init() ? 1 : 0;
    liveGroups().push_back(this);
    if (zqTaskRoot* root = zqTaskRoot::get())
        root->addGroup(this);
}

zqTaskGroup::~zqTaskGroup()
{
    endAllActors();

    resortChanged();
    mergePending();
    collectEnding();
    purgeFinished();

    if (zqTaskRoot* root = zqTaskRoot::current())
        root->removeGroup(this);
    if (lockReady) {
        lock.destroy();
        lockReady = 0;
    }
    std::vector<sysActor*>().swap(actors);

    terminateAll();

    auto& live = liveGroups();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

bool zqTaskGroup::isAlive(const zqTaskGroup* group)
{
    return group != nullptr && listed(liveGroups(), group);
}

zqTaskGroup* zqTaskGroupCreate()
{
    return new (std::nothrow) zqTaskGroup();
}

void zqTaskGroup::addActor(sysActor* actor)
{
    if (actor == nullptr)
        return;
    zqLockGuard guard(lock);
    if (std::find(actors.begin(), actors.end(), actor) == actors.end())
        actors.push_back(actor);
    add(actor);
    sysActor::setGroup(actor, this);
}

namespace {

// An owned actor leaves its owner; a top actor leaves the group's list.
void unlinkFromOwnerOrList(std::vector<sysActor*>& actors, sysActor* actor)
{
    if (actor->owner != nullptr)
        sysActor::detach(actor->owner, actor);
    else
        actors.erase(std::remove(actors.begin(), actors.end(), actor), actors.end());
}

}  // namespace

void zqTaskGroup::removeActor(sysActor* actor)
{
    if (actor == nullptr)
        return;
    zqLockGuard guard(lock);
    unlinkFromOwnerOrList(actors, actor);
    remove(actor);
}

void zqTaskGroup::endActor(sysActor* actor)
{
    if (actor == nullptr)
        return;
    zqLockGuard guard(lock);
    unlinkFromOwnerOrList(actors, actor);
    zqTaskGroupEndNode(actor);
    // An actor attached and killed before the pass that would have listed it
    // is on no list: list it, or the sweep would never delete it.
    if ((actor->flags & (zqNode::kEnding | zqNode::kListed)) == zqNode::kEnding)
        add(actor);
}

void zqTaskGroup::endAllActors()
{
    const std::vector<sysActor*> copy = actors;
    for (sysActor* actor : copy)
        endActor(actor);
    actors.clear();
}

void zqTaskGroup::forgetActor(sysActor* actor)
{
    zqLockGuard guard(lock);
    actors.erase(std::remove(actors.begin(), actors.end(), actor), actors.end());
}

// ------------------------------------------------------ slotted task groups

zqTaskGroupSlots::zqTaskGroupSlots()
{
    zqLockGuard guard(zqTaskGroupSlotsLock());
    slottedGroups().push_back(this);
}

zqTaskGroupSlots::~zqTaskGroupSlots()
{
    zqLockGuard guard(zqTaskGroupSlotsLock());
    auto& list = slottedGroups();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool zqTaskGroupSlots::setSlot(int n, sysActor* actor)
{
    if (n < 0 || n >= kSlotCount)
        return false;
    if (slots[n] != nullptr && n != 1)
        return false;
    if (n == 1 && slots[1] != nullptr) {
        sysActor* old = slots[1];
        slots[1] = nullptr;
        old->kill();
        if (kept != nullptr) {
            sysActor* k = kept;
            kept = nullptr;
            removeActor(k);
        }
    }
    if (actor != nullptr) {
        addActor(actor);
        sysActor::setGroup(actor, this);
    }
    slots[n] = actor;
    return true;
}

void zqTaskGroupSlots::releaseSlot1(int n)
{
    if (n != 1 || slots[1] == nullptr)
        return;
    slots[1]->kill();
    if (kept != nullptr) {
        sysActor* k = kept;
        kept = nullptr;
        removeActor(k);
    }
}

void zqTaskGroupSlots::forgetActor(sysActor* actor)
{
    zqTaskGroup::forgetActor(actor);
    for (sysActor*& slot : slots)
        if (slot == actor)
            slot = nullptr;
    if (kept == actor)
        kept = nullptr;
}

void zqTaskGroupSlots::pulse()
{
    zqLockGuard guard(zqTaskGroupSlotsLock());
    auto& list = slottedGroups();
    if (list.empty())
        return;
    // Handlers may create or destroy slotted groups: walk a copy and skip the
    // groups that are gone.
    const std::vector<zqTaskGroupSlots*> copy = list;
    for (zqTaskGroupSlots* group : copy) {
        for (int i = 0; i < kSlotCount; ++i) {
            if (!listed(list, group))
                break;
            sysActor* actor = group->slots[i];
            if (actor == nullptr)
                continue;
            sysActorMessage message;
            message.code = 0;
            message.force = 1;
            if (actor->onMessage(message.code, &message))
                zqNode::broadcast(actor, &message, message.code);
        }
    }
}
