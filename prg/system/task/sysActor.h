#pragma once
// Actors: the task-tree nodes that every manager, screen and match object is
// made of. An actor knows the task group that runs it, the actor that owns
// it, the actors it owns, two-way links to other actors, and three wait
// counters that hold its update, its draw or its message delivery.
//
// Actors are created, attached, messaged, killed and destroyed on the main
// thread only, inside or between the task-tree passes. Nothing in an actor is
// locked.
#include <cstddef>
#include <cstdint>
#include <list>

#include "prg/system/task/sysActorMessage.h"
#include "zq/zqNode.h"

class zqTaskGroup;

class sysActor : public zqNode {
public:
    // Which wait counter hold, unhold and the hold flags concern.
    static constexpr int kWaitUpdate = 0;
    static constexpr int kWaitDraw = 1;
    static constexpr int kWaitMessages = 2;

    // Built detached: no owner, no group, empty lists, counters at 0.
    sysActor();
    // Detaches from the owner, lets go of the children (they keep running,
    // ownerless), tells every linked actor that this one is gone (code 3 to
    // the actors it linked to, code 4 to those that linked to it, forced) and
    // leaves its task group's lists.
    ~sysActor() override;

    // update, draw and canEnd keep the node's defaults (nothing, nothing,
    // true).

    // Wraps the call for handleMessage: a null param stands for the forced
    // record {code, 0, 1}. Answers false when handleMessage refuses, else the
    // record's force byte, so that only forced messages go on to the children.
    bool onMessage(std::int32_t code, void* param) override;
    // Ends the actor: counts its waits down once, tells its parent node (code
    // 2), detaches it from its owner and has its task group end it (the group
    // deletes it once it has finished). An actor outside any group is deleted
    // at once together with its children tree, children first.
    virtual void kill();
    // A yes/no query; answers true.
    virtual bool query();
    // The actor's own message handling; answers true.
    virtual bool handleMessage(sysActorMessage* message);

    // Attaches `actor` to `owner`: gives it (and its children tree) the
    // owner's group, appends it to the owner's children and links its node
    // under the owner's after children of lower or equal priority. An actor
    // still attached elsewhere is detached from there first. Answers 0; -1
    // (and nothing changes) for a null owner or actor, or when the owner is
    // the actor or inside its tree.
    static int attachTo(sysActor* owner, sysActor* actor);
    // Takes `actor` off the owner's children, unlinks its node from its
    // parent and clears its owner.
    static void detach(sysActor* owner, sysActor* actor);
    // detach with the actor's own owner, when it has one.
    static void detachFromOwner(sysActor* actor);
    // Sets the group of the actor and of its whole children tree; a null
    // group changes nothing.
    static void setGroup(sysActor* actor, zqTaskGroup* group);

    // Two-way link: target goes on actor's linksTo, actor on target's
    // linksFrom. True when the link was new.
    static bool addLink(sysActor* actor, sysActor* target);
    static bool isLinkedTo(const sysActor* actor, const sysActor* other);
    static bool isLinkedFrom(const sysActor* actor, const sysActor* other);
    // Remove `other` from this actor's list only; true when it was there.
    static bool dropLinkTo(sysActor* actor, sysActor* other);
    static bool dropLinkFrom(sysActor* actor, sysActor* other);

    // Writes at most `capacity` children, in list order, into `out`; answers
    // the number of children (which may be more than were written).
    static std::size_t copyChildren(const sysActor* actor, sysActor** out, std::size_t capacity);

    // Kills every child tree, each child's children before the child, then,
    // when withSelf, the actor itself.
    static void killTree(sysActor* actor, bool withSelf);
    static void killChildren(sysActor* actor);

    // Wait counters: hold adds one and sets the node's matching hold flag;
    // unhold counts a non-zero counter down and clears the flag at 0.
    // `which` is kWaitUpdate, kWaitDraw or kWaitMessages; others do nothing.
    static void hold(sysActor* actor, int which);
    static void unhold(sysActor* actor, int which);
    // unhold of update, draw and messages, in that order.
    static void tickWaits(sysActor* actor);

    zqTaskGroup* group = nullptr;   // the task group that runs the actor
    sysActor* owner = nullptr;      // the actor this one is attached to
    std::list<sysActor*> children;  // attached actors, in attach order
    std::list<sysActor*> linksTo;   // actors this one linked to
    std::list<sysActor*> linksFrom; // actors that linked to this one
    std::uint32_t updateWait = 0;
    std::uint32_t drawWait = 0;
    std::uint32_t messageWait = 0;
};

// Delivers a message record to a node. Codes -1, 3 and 4 are always forced,
// others when the record's force byte is set. A held node that is not forced
// does not receive it and the answer is 0. Code -1 ends the node (a node that
// asks before ending is asked through onMessage first). Any other code goes
// to onMessage and, when that agrees, on to every unfinished child, each of
// which obeys its own message hold. Answers what the delivery answered (0 for
// a null record or node).
std::uint32_t sysActorPostMessage(sysActorMessage* message, zqNode* node);
// Sends the record to every unfinished child node of `node`, each of which
// obeys its own message hold. Answers the last child's answer (0 for none).
std::uint32_t sysActorSendToChildren(sysActorMessage* message, zqNode* node);
// Sends the record's code with the record to the node's parent, when it has
// one; answers the parent's answer (0 without a parent).
std::uint32_t sysActorSendToParent(sysActorMessage* message, zqNode* node);
// Sends a query record to an actor, which writes its answers into the record;
// delivered as sysActorPostMessage does.
std::uint32_t sysActorQuery(sysActorMessage* message, zqNode* target);
// sysActor::attachTo (parent, actor).
int sysActorAttach(sysActor* parent, sysActor* actor);
// Holds the update, the draw and the messages once each; sysActor::tickWaits
// undoes it.
void sysActorHold(sysActor* actor);
