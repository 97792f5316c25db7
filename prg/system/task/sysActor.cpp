#include "prg/system/task/sysActor.h"

#include <algorithm>
#include <vector>

#include "zq/zqTaskGroup.h"

namespace {

// The actor's group while that group still exists: a group that was
// destroyed may have left actors behind that it could not end.
zqTaskGroup* liveGroup(const sysActor* actor)
{
    return zqTaskGroup::isAlive(actor->group) ? actor->group : nullptr;
}

bool contains(const std::list<sysActor*>& list, const sysActor* actor)
{
    return std::find(list.begin(), list.end(), actor) != list.end();
}

// Deletes the actor's children trees, children before their parents, then
// the actor itself. The list is copied first: each deletion takes the child
// off it.
void destroyTree(sysActor* actor)
{
    const std::vector<sysActor*> copy(actor->children.begin(), actor->children.end());
    for (sysActor* child : copy)
        destroyTree(child);
    delete actor;
}

struct WaitSlot {
    std::uint32_t* counter;
    std::uint32_t flag;
};

bool waitSlot(sysActor* actor, int which, WaitSlot* out)
{
    switch (which) {
    case sysActor::kWaitUpdate:
        *out = {&actor->updateWait, zqNode::kUpdateHold};
        return true;
    case sysActor::kWaitDraw:
        *out = {&actor->drawWait, zqNode::kDrawHold};
        return true;
    case sysActor::kWaitMessages:
        *out = {&actor->messageWait, zqNode::kMessageHold};
        return true;
    default:
        return false;
    }
}

bool alwaysForced(std::int32_t code)
{
    return code == sysActorMessage::kEnd || code == sysActorMessage::kLinkerGone ||
           code == sysActorMessage::kLinkTargetGone;
}

}  // namespace

sysActor::sysActor() = default;

sysActor::~sysActor()
{
    if (owner != nullptr)
        detach(owner, this);

    // The children are not touched, but must not keep pointing at an owner
    // that is gone.
    for (sysActor* child : children)
        if (child->owner == this)
            child->owner = nullptr;
    children.clear();

    // Each entry leaves the list before its message goes out, so a receiver
    // that dies of it finds the lists consistent.
    while (!linksTo.empty()) {
        sysActor* other = linksTo.front();
        linksTo.pop_front();
        other->linksFrom.remove(this);
        sysActorMessage message;
        message.code = sysActorMessage::kLinkerGone;
        message.param = reinterpret_cast<std::uintptr_t>(this);
        sysActorPostMessage(&message, other);
    }
    while (!linksFrom.empty()) {
        sysActor* other = linksFrom.front();
        linksFrom.pop_front();
        other->linksTo.remove(this);
        sysActorMessage message;
        message.code = sysActorMessage::kLinkTargetGone;
        message.param = reinterpret_cast<std::uintptr_t>(this);
        sysActorPostMessage(&message, other);
    }

    // Normally the group's sweep deletes an actor after taking it off its
    // lists; an actor deleted any other way leaves them here.
    if (zqTaskGroup* g = liveGroup(this)) {
        g->forgetActor(this);
        if (flags & kListed)
            g->remove(this);
    }
}

bool sysActor::onMessage(std::int32_t code, void* param)
{
    sysActorMessage stand;
    stand.code = code;
    stand.force = 1;
    sysActorMessage* record = (param != nullptr) ? static_cast<sysActorMessage*>(param) : &stand;
    if (!handleMessage(record))
        return false;
    return record->force != 0;
}

void sysActor::kill()
{
    tickWaits(this);
    if (parent != nullptr) {
        sysActorMessage message;
        message.code = sysActorMessage::kKilled;
        zqNode::sendMessage(parent, message.code, &message);
    }
    if (owner != nullptr)
        detach(owner, this);
    if (zqTaskGroup* g = liveGroup(this)) {
        g->endActor(this);  // the group's sweep deletes it once it has finished
        return;
    }
    destroyTree(this);
}

bool sysActor::query()
{
    return true;
}

bool sysActor::handleMessage(sysActorMessage*)
{
    return true;
}

int sysActor::attachTo(sysActor* owner, sysActor* actor)
{
    if (owner == nullptr || actor == nullptr)
        return -1;
    // Attaching an actor under itself or its own tree would make the tree
    // walks and the group hand-down loop for ever.
    for (const zqNode* n = owner; n != nullptr; n = n->parent)
        if (n == actor)
            return -1;
    for (const sysActor* a = owner; a != nullptr; a = a->owner)
        if (a == actor)
            return -1;
    // An actor still attached elsewhere would stay on that owner's children
    // list and be reached there after it is gone.
    if (actor->owner != nullptr)
        detach(actor->owner, actor);

    setGroup(actor, owner->group);
    owner->children.push_back(actor);
    zqNode::attachChild(actor, owner);
    actor->owner = owner;
    return 0;
}

void sysActor::detach(sysActor* owner, sysActor* actor)
{
    if (actor == nullptr)
        return;
    if (owner != nullptr)
        owner->children.remove(actor);
    zqNode::detach(actor);
    actor->owner = nullptr;
}

void sysActor::detachFromOwner(sysActor* actor)
{
    if (actor != nullptr && actor->owner != nullptr)
        detach(actor->owner, actor);
}

void sysActor::setGroup(sysActor* actor, zqTaskGroup* group)
{
    if (actor == nullptr || group == nullptr)
        return;
    actor->group = group;
    for (sysActor* child : actor->children)
        setGroup(child, group);
}

bool sysActor::addLink(sysActor* actor, sysActor* target)
{
    if (actor == nullptr || target == nullptr)
        return false;
    if (contains(actor->linksTo, target))
        return false;
    actor->linksTo.push_back(target);
    if (!contains(target->linksFrom, actor))
        target->linksFrom.push_back(actor);
    return true;
}

bool sysActor::isLinkedTo(const sysActor* actor, const sysActor* other)
{
    return actor != nullptr && contains(actor->linksTo, other);
}

bool sysActor::isLinkedFrom(const sysActor* actor, const sysActor* other)
{
    return actor != nullptr && contains(actor->linksFrom, other);
}

bool sysActor::dropLinkTo(sysActor* actor, sysActor* other)
{
    if (actor == nullptr || !contains(actor->linksTo, other))
        return false;
    actor->linksTo.remove(other);
    return true;
}

bool sysActor::dropLinkFrom(sysActor* actor, sysActor* other)
{
    if (actor == nullptr || !contains(actor->linksFrom, other))
        return false;
    actor->linksFrom.remove(other);
    return true;
}

std::size_t sysActor::copyChildren(const sysActor* actor, sysActor** out, std::size_t capacity)
{
    if (actor == nullptr)
        return 0;
    std::size_t i = 0;
    if (out != nullptr)
        for (auto it = actor->children.begin(); it != actor->children.end() && i < capacity; ++it)
            out[i++] = *it;
    return actor->children.size();
}

void sysActor::killTree(sysActor* actor, bool withSelf)
{
    if (actor == nullptr)
        return;
    const std::vector<sysActor*> copy(actor->children.begin(), actor->children.end());
    for (sysActor* child : copy)
        killTree(child, true);
    if (withSelf)
        actor->kill();
}

void sysActor::killChildren(sysActor* actor)
{
    killTree(actor, false);
}

void sysActor::hold(sysActor* actor, int which)
{
    WaitSlot slot;
    if (actor == nullptr || !waitSlot(actor, which, &slot))
        return;
    ++*slot.counter;
    actor->flags |= slot.flag;
}

void sysActor::unhold(sysActor* actor, int which)
{
    WaitSlot slot;
    if (actor == nullptr || !waitSlot(actor, which, &slot) || *slot.counter == 0)
        return;
    if (--*slot.counter == 0)
        actor->flags &= ~slot.flag;
}

void sysActor::tickWaits(sysActor* actor)
{
    unhold(actor, kWaitUpdate);
    unhold(actor, kWaitDraw);
    unhold(actor, kWaitMessages);
}

std::uint32_t sysActorPostMessage(sysActorMessage* message, zqNode* node)
{
    if (message == nullptr || node == nullptr)
        return 0;
    const bool forced = alwaysForced(message->code) || message->force != 0;
    if (!forced && (node->flags & zqNode::kMessageHold))
        return 0;
    return zqNode::sendMessageEx(node, true, message->code, message);
}

std::uint32_t sysActorSendToChildren(sysActorMessage* message, zqNode* node)
{
    if (message == nullptr || node == nullptr)
        return 0;
    return zqNode::broadcast(node, message, message->code);
}

std::uint32_t sysActorSendToParent(sysActorMessage* message, zqNode* node)
{
    if (message == nullptr || node == nullptr || node->parent == nullptr)
        return 0;
    return zqNode::sendMessage(node->parent, message->code, message);
}

std::uint32_t sysActorQuery(sysActorMessage* message, zqNode* target)
{
    return sysActorPostMessage(message, target);
}

int sysActorAttach(sysActor* parent, sysActor* actor)
{
    return sysActor::attachTo(parent, actor);
}

void sysActorHold(sysActor* actor)
{
    sysActor::hold(actor, sysActor::kWaitUpdate);
    sysActor::hold(actor, sysActor::kWaitDraw);
    sysActor::hold(actor, sysActor::kWaitMessages);
}
