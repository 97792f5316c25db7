/*
 * Runs an actor's update and draw as three overridable steps each and keeps a second tree,
 * groupChildren with groupOwner, beside the children and owner tree of sysActor. Adding and
 * removing change both trees together, with sysActor::attachTo and sysActor::detach doing the base
 * side, so a refused attach is rolled back here. A kill tells the parent first, then leaves the
 * group owner and runs the base kill last, because leaving unlinks the node from that parent.
 */
#include "prg/system/task/sysActorGroup.h"

#include <algorithm>

sysActorGroup::sysActorGroup() = default;

sysActorGroup::~sysActorGroup()
{
    // Neither side may keep a pointer to a group actor that is gone.
    for (sysActorGroup* child : groupChildren)
        if (child->groupOwner == this)
            child->groupOwner = nullptr;
    groupChildren.clear();
    if (groupOwner != nullptr) {
        groupOwner->groupChildren.remove(this);
        groupOwner = nullptr;
    }
}

void sysActorGroup::update()
{
    preUpdate();
    mainUpdate();
    postUpdate();
}

void sysActorGroup::draw()
{
    preDraw();
    mainDraw();
    postDraw();
}

void sysActorGroup::kill()
{
    sysActorGroupKill(this);
}

void sysActorGroupKill(sysActorGroup* group)
{
    if (group == nullptr)
        return;
    if (group->parent != nullptr) {
        sysActorMessage message;
        message.code = sysActorMessage::kKilled;
        message.param = reinterpret_cast<std::uintptr_t>(group);
        message.force = 1;
        zqNode::sendMessage(group->parent, message.code, &message);
    }
    if (group->groupOwner != nullptr) {
        sysActorGroup* owner = group->groupOwner;
        group->groupOwner = nullptr;
        sysActorGroupRemove(owner, group);
    }
    // The qualified name matters: a virtual call would come back here through sysActorGroup::kill
    // and never end.
    group->sysActor::kill();
}

bool sysActorGroupContains(const sysActorGroup* group, const sysActorGroup* child)
{
    if (group == nullptr)
        return false;
    return std::find(group->groupChildren.begin(), group->groupChildren.end(), child) != group->groupChildren.end();
}

bool sysActorGroupAdd(sysActorGroup* group, sysActorGroup* child)
{
    if (group == nullptr || child == nullptr || group == child)
        return false;
    if (sysActorGroupContains(group, child))
        return false;
    // A group actor inside the child's own tree cannot take it.
    const bool ownerWasSet = child->groupOwner != nullptr;
    group->groupChildren.push_back(child);
    // When an owner is already set, as sysActorGroupJoin does beforehand, the pointer is left
    // alone both here and after a refused attach.
    if (!ownerWasSet)
        child->groupOwner = group;
    if (sysActor::attachTo(group, child) != 0) {
        group->groupChildren.remove(child);
        if (!ownerWasSet)
            child->groupOwner = nullptr;
        return false;
    }
    return true;
}

bool sysActorGroupJoin(sysActorGroup* child, sysActorGroup* group)
{
    if (child == nullptr || group == nullptr || child->groupOwner != nullptr)
        return false;
    child->groupOwner = group;
    const bool added = sysActorGroupAdd(group, child);
    if (!added && !sysActorGroupContains(group, child))
        child->groupOwner = nullptr;  // refused: no owner that does not list it
    return added;
}

bool sysActorGroupRemove(sysActorGroup* group, sysActorGroup* child)
{
    if (group == nullptr || child == nullptr || !sysActorGroupContains(group, child))
        return false;
    group->groupChildren.remove(child);
    // The recorded owner may differ from the group passed in, so the child leaves that list too;
    // when they are the same, the second remove finds nothing.
    if (child->groupOwner != nullptr) {
        sysActorGroup* owner = child->groupOwner;
        child->groupOwner = nullptr;
        owner->groupChildren.remove(child);
    }
    sysActor::detach(group, child);
    return true;
}

void sysActorGroupLeave(sysActorGroup* child)
{
    if (child == nullptr || child->groupOwner == nullptr)
        return;
    sysActorGroup* owner = child->groupOwner;
    // If the owner does not list the child, sysActorGroupRemove returns false and clearing this
    // pointer is all that happens.
    child->groupOwner = nullptr;
    sysActorGroupRemove(owner, child);
}
