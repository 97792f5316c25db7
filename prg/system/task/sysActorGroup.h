#pragma once
// The actor variant that splits its update and its draw into three steps each
// and keeps a second list of child actors of its own kind. Menu windows, the
// sound and formation managers and several application modules derive from
// it.
#include <cstdint>
#include <list>

#include "prg/system/task/sysActor.h"

class sysActorGroup : public sysActor {
public:
    sysActorGroup();
    // Lets go of its group children (they are not touched, only told that
    // their group owner is gone) and leaves its own group owner's list.
    ~sysActorGroup() override;

    // preUpdate, mainUpdate, postUpdate in this order.
    void update() override;
    // preDraw, mainDraw, postDraw in this order.
    void draw() override;
    // Tells the parent node (code 2, this actor, forced), leaves its group
    // owner, then the actor's kill.
    void kill() override;

    virtual void preUpdate() {}
    virtual void mainUpdate() {}
    virtual void postUpdate() {}
    virtual void preDraw() {}
    virtual void mainDraw() {}
    virtual void postDraw() {}

    std::uint32_t userWord = 0;          // left to the derived classes
    sysActorGroup* groupOwner = nullptr; // the group actor whose groupChildren holds this one
    std::list<sysActorGroup*> groupChildren;
};

// Adds the child to the group's groupChildren once and attaches it to the
// group actor; the child's groupOwner becomes the group when it had none.
// False when the child was there already.
bool sysActorGroupAdd(sysActorGroup* group, sysActorGroup* child);
// False when the child already has a group owner; else makes the group its
// owner and adds it with sysActorGroupAdd.
bool sysActorGroupJoin(sysActorGroup* child, sysActorGroup* group);
// Takes the child off the group's groupChildren (and off its own group
// owner's list, clearing it) and detaches it from the group actor. False when
// the child was not there.
bool sysActorGroupRemove(sysActorGroup* group, sysActorGroup* child);
// Takes the child away from its group owner, when it has one.
void sysActorGroupLeave(sysActorGroup* child);
bool sysActorGroupContains(const sysActorGroup* group, const sysActorGroup* child);
// The group actor's kill (what sysActorGroup::kill runs).
void sysActorGroupKill(sysActorGroup* group);
