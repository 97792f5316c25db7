/*
 * Exercises the actor tree, its messages, hold counters, killing, group actors and the message
 * queue, mostly through probes that record what reaches them. An attached actor appears both in
 * its owner's children container and in the node chain beneath it, and the tests check that the
 * two agree. Messages pass through holds, force bytes and the handler's answer before they reach
 * an actor or go on to its children. Killing acts at once outside a group, while inside one the
 * deletion waits for the group's update. Actors that get killed are therefore created with new,
 * and the ones that must survive live on the stack.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "prg/system/task/sysActor.h"
#include "prg/system/task/sysActorGroup.h"
#include "prg/system/task/sysActorMessage.h"
#include "test_sysTaskProbe.h"
#include "zq/zqTaskGroup.h"

using tasktest::Log;
using tasktest::Probe;
using GroupProbe = tasktest::ProbeOf<sysActorGroup>;

namespace {

// Messages carry the sender as an integer, so a test can save it beforehand and compare it after
// the actor is gone.
std::uintptr_t addr(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

std::vector<sysActor*> childList(const sysActor& a) { return {a.children.begin(), a.children.end()}; }

// Follows the sibling chain, which is kept apart from the children container and may be in a
// different order.
std::vector<zqNode*> nodeChildren(const zqNode& n)
{
    std::vector<zqNode*> out;
    for (zqNode* c = n.firstChild; c != nullptr; c = c->nextSibling)
        out.push_back(c);
    return out;
}

}  // namespace

TEST(sysActor, BuiltDetachedAndEmpty)
{
    sysActor a;
    EXPECT_EQ(a.group, nullptr);
    EXPECT_EQ(a.owner, nullptr);
    EXPECT_TRUE(a.children.empty() && a.linksTo.empty() && a.linksFrom.empty());
    // The counters are unsigned, so a zero sum stands for all three being zero.
    EXPECT_EQ(a.updateWait + a.drawWait + a.messageWait, 0u);
    EXPECT_TRUE(a.query());
    EXPECT_TRUE(a.canEnd());
}

TEST(sysActor, AttachOrdersNodesByPriorityAndHandsDownTheGroup)
{
    // The group is only a value here: no actor is listed in it.
    zqTaskGroup group;
    Probe owner("o", nullptr), a("a", nullptr, 5), b("b", nullptr, 3), c("c", nullptr, 5), grand("g", nullptr);
    // grand is attached before any group is known, so the group it has later can only have come
    // down through a.
    ASSERT_EQ(sysActor::attachTo(&a, &grand), 0);
    owner.group = &group;
    EXPECT_EQ(sysActor::attachTo(&owner, &a), 0);
    EXPECT_EQ(sysActor::attachTo(&owner, &b), 0);
    EXPECT_EQ(sysActor::attachTo(&owner, &c), 0);

    EXPECT_EQ(childList(owner), (std::vector<sysActor*>{&a, &b, &c}));  // attach order
    // The lower priority number comes first, and equal numbers keep attach order: b has 3, then a
    // and c have 5 in the order they were attached.
    EXPECT_EQ(nodeChildren(owner), (std::vector<zqNode*>{&b, &a, &c}));  // priority order
    EXPECT_EQ(a.owner, &owner);
    EXPECT_EQ(grand.group, &group);  // reached through a's children

    // Passing null does not clear the group; a keeps the one it has.
    sysActor::setGroup(&a, nullptr);
    EXPECT_EQ(a.group, &group);

    sysActor* out[2] = {nullptr, nullptr};
    // The answer is the full number of children, 3, although the limit of 2 lets only the first
    // two into the array. A caller can tell from this that its array was too small.
    EXPECT_EQ(sysActor::copyChildren(&owner, out, 2), 3u);
    EXPECT_EQ(out[0], &a);
    EXPECT_EQ(out[1], &b);

    // Detaching must undo both records of the attachment, the owner with its container and the
    // parent with its node chain.
    sysActor::detach(&owner, &b);
    EXPECT_EQ(b.owner, nullptr);
    EXPECT_EQ(b.parent, nullptr);
    EXPECT_EQ(childList(owner), (std::vector<sysActor*>{&a, &c}));
    EXPECT_EQ(nodeChildren(owner), (std::vector<zqNode*>{&a, &c}));

    sysActor::detachFromOwner(&grand);
    EXPECT_TRUE(a.children.empty());
    EXPECT_EQ(a.firstChild, nullptr);
}

TEST(sysActor, AttachMovesAnAttachedActorAndRefusesLoops)
{
    Probe first("1", nullptr), second("2", nullptr), actor("a", nullptr), grand("g", nullptr);
    sysActor::attachTo(&first, &actor);
    sysActor::attachTo(&actor, &grand);

    // Attached elsewhere: taken away from the first owner, not listed twice.
    EXPECT_EQ(sysActor::attachTo(&second, &actor), 0);
    EXPECT_TRUE(first.children.empty());
    EXPECT_EQ(first.firstChild, nullptr);
    EXPECT_EQ(actor.owner, &second);

    // grand already sits below actor, so this attachment would close a loop. A refused call
    // answers -1 and changes nothing: actor stays with second and grand gains no child.
    EXPECT_EQ(sysActor::attachTo(&grand, &actor), -1);  // under its own tree
    EXPECT_EQ(sysActor::attachTo(&actor, &actor), -1);
    EXPECT_EQ(sysActor::attachTo(nullptr, &actor), -1);
    EXPECT_EQ(actor.owner, &second);
    EXPECT_TRUE(grand.children.empty());
}

TEST(sysActor, LinksAreTwoWayAndAddedOnce)
{
    sysActor a, b;
    EXPECT_TRUE(sysActor::addLink(&a, &b));
    EXPECT_FALSE(sysActor::addLink(&a, &b));
    EXPECT_EQ(a.linksTo.size(), 1u);
    EXPECT_EQ(b.linksFrom.size(), 1u);
    EXPECT_TRUE(sysActor::isLinkedTo(&a, &b));
    EXPECT_TRUE(sysActor::isLinkedFrom(&b, &a));
    // A link has a direction: a pointing to b does not mean b points to a.
    EXPECT_FALSE(sysActor::isLinkedTo(&b, &a));

    // The drop operations touch one side only.
    EXPECT_TRUE(sysActor::dropLinkTo(&a, &b));
    EXPECT_FALSE(sysActor::dropLinkTo(&a, &b));
    EXPECT_TRUE(sysActor::isLinkedFrom(&b, &a));
    EXPECT_TRUE(sysActor::dropLinkFrom(&b, &a));
    EXPECT_FALSE(sysActor::dropLinkFrom(&b, &a));
}

TEST(sysActor, DestructionTellsLinkedActorsEvenWhenHeld)
{
    Log log;
    Probe a("A", &log), b("B", &log);
    auto dying = std::make_unique<Probe>("D", &log);
    sysActor::addLink(dying.get(), &a);  // dying links to A
    sysActor::addLink(&b, dying.get());  // B links to dying
    // Both receivers hold messages, so the notices arrive only because codes 3 and 4 pass a hold
    // by themselves.
    sysActor::hold(&a, sysActor::kWaitMessages);
    sysActor::hold(&b, sysActor::kWaitMessages);
    // Taken while the actor still exists, since the pointer is null after the reset.
    const std::uintptr_t who = addr(dying.get());

    dying.reset();

    ASSERT_EQ(a.received.size(), 1u);
    // The code tells the receiver which side of the link it was on: A, which the dying actor
    // linked to, gets 3, and B, which linked to the dying actor, gets 4.
    EXPECT_EQ(a.received[0].code, 3);
    EXPECT_EQ(a.received[0].param, who);
    ASSERT_EQ(b.received.size(), 1u);
    EXPECT_EQ(b.received[0].code, 4);
    EXPECT_EQ(b.received[0].param, who);
    // The survivors must also drop their entries, or they would keep pointers to a destroyed
    // actor.
    EXPECT_TRUE(a.linksFrom.empty());
    EXPECT_TRUE(b.linksTo.empty());
}

TEST(sysActor, DestructionLeavesChildrenOwnerless)
{
    auto owner = std::make_unique<sysActor>();
    sysActor child;
    sysActor::attachTo(owner.get(), &child);
    // Destroying an owner does not delete its children. It clears their back pointers, so the
    // child on the stack stays usable and can be detached again without effect.
    owner.reset();
    EXPECT_EQ(child.owner, nullptr);
    EXPECT_EQ(child.parent, nullptr);
    sysActor::detachFromOwner(&child);  // nothing left to reach
}

TEST(sysActor, PostMessageForcingTable)
{
    struct Case {
        std::int32_t code;
        std::uint8_t force;
        bool received;
    };
    // A held actor: codes 3 and 4 are always forced; others only by their byte.
    for (const Case& c : {Case{3, 0, true}, Case{4, 0, true}, Case{5, 0, false}, Case{5, 1, true},
                          Case{0x3000001, 0, false}}) {
        // Packs both inputs into one number for the failure text: code 5 with force 1 shows as 51.
        SCOPED_TRACE(c.code * 10 + c.force);
        Probe target("t", nullptr);
        sysActor::hold(&target, sysActor::kWaitMessages);
        sysActorMessage message;
        message.code = c.code;
        message.force = c.force;
        const std::uint32_t answer = sysActorPostMessage(&message, &target);
        EXPECT_EQ(target.received.size(), c.received ? 1u : 0u);
        // Only a withheld message has a fixed answer, 0; for a delivered one the answer depends on
        // the handler and is not checked here.
        if (!c.received) {
            EXPECT_EQ(answer, 0u);
        }
    }
}

TEST(sysActor, ForcedMessagesGoOnToChildrenThatDoNotHold)
{
    Probe parent("p", nullptr), open("open", nullptr), held("held", nullptr);
    sysActor::attachTo(&parent, &open);
    sysActor::attachTo(&parent, &held);
    sysActor::hold(&held, sysActor::kWaitMessages);

    sysActorMessage plain;
    plain.code = 7;
    sysActorPostMessage(&plain, &parent);
    EXPECT_EQ(parent.received.size(), 1u);
    EXPECT_TRUE(open.received.empty());  // force 0: stops at the receiver

    sysActorMessage forced;
    forced.code = 8;
    forced.force = 1;
    sysActorPostMessage(&forced, &parent);
    ASSERT_EQ(open.received.size(), 1u);
    EXPECT_EQ(open.received[0].code, 8);
    // Force carries the message past its receiver to the children, but does not get it into a
    // child that holds messages.
    EXPECT_TRUE(held.received.empty());

    // A null param stands for a forced record.
    zqNode::sendMessage(&parent, 9, nullptr);
    ASSERT_EQ(open.received.size(), 2u);
    EXPECT_EQ(open.received[1].code, 9);

    // A refusing handler keeps it from the children.
    parent.accept = false;
    // The refused message answers 0, and the child's count stays at the 2 it had from codes 8 and
    // 9.
    EXPECT_EQ(zqNode::sendMessage(&parent, 10, nullptr), 0u);
    EXPECT_EQ(open.received.size(), 2u);
}

TEST(sysActor, EndMessageAsksActorsThatWantToBeAsked)
{
    Log log;
    Probe plain("plain", &log), asked("asked", &log);
    asked.flags |= zqNode::kAskBeforeEnd;
    asked.accept = false;
    sysActorMessage end;
    // Code -1 is the request to end. It is handled apart from ordinary messages: the actor's flags
    // decide whether its handler is consulted.
    end.code = -1;

    sysActorPostMessage(&end, &asked);
    // The handler refused, so the actor has not even begun to end.
    EXPECT_EQ(asked.flags & zqNode::kEnding, 0u);
    // The base onMessage answers the record's force byte, so an asking actor
    // agrees only to a forced end record.
    asked.accept = true;
    sysActorPostMessage(&end, &asked);
    EXPECT_EQ(asked.flags & zqNode::kEnding, 0u);
    end.force = 1;
    sysActorPostMessage(&end, &asked);
    EXPECT_NE(asked.flags & zqNode::kFinished, 0u);

    // The record still has force 1 from the step above. This actor lacks the ask flag, so it
    // finishes without its handler being consulted.
    EXPECT_EQ(sysActorPostMessage(&end, &plain), 1u);
    EXPECT_TRUE(plain.received.empty());  // ended without onMessage
    EXPECT_NE(plain.flags & zqNode::kFinished, 0u);
}

TEST(sysActor, SendToChildrenAndParent)
{
    Probe parent("p", nullptr), a("a", nullptr), b("b", nullptr), held("h", nullptr);
    sysActor::attachTo(&parent, &a);
    sysActor::attachTo(&parent, &b);
    sysActor::attachTo(&parent, &held);
    sysActor::hold(&held, sysActor::kWaitMessages);
    // Marks b as finished without removing it, so it is still a child but has to be passed over
    // when the message goes round.
    b.flags |= zqNode::kFinished;

    sysActorMessage message;
    message.code = 21;
    sysActorSendToChildren(&message, &parent);
    EXPECT_EQ(a.received.size(), 1u);
    EXPECT_TRUE(b.received.empty());
    EXPECT_TRUE(held.received.empty());
    EXPECT_TRUE(parent.received.empty());

    message.code = 22;
    sysActorSendToParent(&message, &a);
    ASSERT_EQ(parent.received.size(), 1u);
    EXPECT_EQ(parent.received[0].code, 22);
    // With nobody above it the message goes nowhere and the answer is 0.
    EXPECT_EQ(sysActorSendToParent(&message, &parent), 0u);  // no parent
}

TEST(sysActor, WaitCounters)
{
    sysActor a;
    sysActor::hold(&a, sysActor::kWaitUpdate);
    sysActor::hold(&a, sysActor::kWaitUpdate);
    sysActor::hold(&a, sysActor::kWaitDraw);
    sysActor::hold(&a, 7);  // not a counter: nothing
    // Update was held twice and draw once, giving counters of 2 and 1, yet each kind has just one
    // flag. The unknown kind 7 leaves no trace.
    EXPECT_EQ(a.flags, zqNode::kUpdateHold | zqNode::kDrawHold);

    // A tick lowers each counter by one, and a flag clears only when its counter reaches 0. Here
    // update goes 2 to 1 and keeps its flag, while draw goes 1 to 0 and loses it; the next tick
    // clears update.
    sysActor::tickWaits(&a);
    EXPECT_EQ(a.updateWait, 1u);
    EXPECT_EQ(a.flags, zqNode::kUpdateHold);
    sysActor::tickWaits(&a);
    EXPECT_EQ(a.flags, 0u);
    // Without a stop at 0 the unsigned counters would wrap round to a huge wait.
    sysActor::tickWaits(&a);  // counters stay at 0
    EXPECT_EQ(a.updateWait + a.drawWait + a.messageWait, 0u);

    // The free function holds all three kinds at once, and releasing one kind must leave the other
    // two flags alone.
    sysActorHold(&a);
    EXPECT_EQ(a.flags, zqNode::kUpdateHold | zqNode::kDrawHold | zqNode::kMessageHold);
    sysActor::unhold(&a, sysActor::kWaitMessages);
    EXPECT_EQ(a.flags, zqNode::kUpdateHold | zqNode::kDrawHold);
}

TEST(sysActor, KillOutsideAGroupDeletesTheTreeChildrenFirst)
{
    Log log;
    Probe top("T", &log);
    // These four come from new because a kill outside a group deletes them; top stays on the stack
    // since it only loses a child.
    auto* victim = new Probe("A", &log);
    auto* b = new Probe("B", &log);
    auto* c = new Probe("C", &log);
    auto* d = new Probe("D", &log);
    sysActor::attachTo(&top, victim);
    sysActor::attachTo(victim, b);
    sysActor::attachTo(victim, c);
    sysActor::attachTo(b, d);
    // A held update does not delay the kill.
    sysActor::hold(victim, sysActor::kWaitUpdate);

    victim->kill();

    // The parent hears of it once (code 2, not forced), then the tree goes,
    // children before parents.
    EXPECT_EQ(log, (Log{"k:A", "m2:T", "~D", "~B", "~C", "~A"}));
    ASSERT_EQ(top.received.size(), 1u);
    EXPECT_EQ(top.received[0].force, 0);
    EXPECT_TRUE(top.children.empty());
    EXPECT_EQ(top.firstChild, nullptr);
}

TEST(sysActor, KillTreeKillsChildrenBeforeTheirParents)
{
    Log log;
    zqTaskGroup group;
    auto* a = new Probe("A", &log);
    auto* b = new Probe("B", &log);
    auto* c = new Probe("C", &log);
    auto* d = new Probe("D", &log);
    sysActor::attachTo(a, b);
    sysActor::attachTo(a, c);
    sysActor::attachTo(b, d);
    // Only the root is added, yet the kills below are logged with a c entry for every descendant,
    // so the group reaches the whole tree.
    group.addActor(a);

    // Works depth first and leaves a itself alone: D goes before its parent B, and C follows once
    // B's branch is done.
    sysActor::killChildren(a);
    // Each kill tells the parent, then the group asks the node to end.
    EXPECT_EQ(log, (Log{"k:D", "m2:B", "c:D", "k:B", "m2:A", "c:B", "k:C", "m2:A", "c:C"}));
    EXPECT_TRUE(a->children.empty());

    log.clear();
    // The children are already detached, so only A is left to kill, and with no parent there is no
    // code 2 message.
    sysActor::killTree(a, true);
    EXPECT_EQ(log, (Log{"k:A", "c:A"}));

    // In a group nothing is deleted before the group's sweep.
    log.clear();
    group.update();
    // Looks for each destructor entry without fixing the order, so the sweep may delete the actors
    // in any sequence.
    for (const char* gone : {"~A", "~B", "~C", "~D"})
        EXPECT_NE(std::find(log.begin(), log.end(), gone), log.end()) << gone;
    EXPECT_EQ(group.live, nullptr);
    EXPECT_EQ(group.closing, nullptr);
}

TEST(sysActorGroup, StepsRunInOrder)
{
    // Overrides every step to log its name, so the log shows the order in which update and draw
    // call them.
    struct Steps : sysActorGroup {
        Log log;
        void preUpdate() override { log.push_back("preU"); }
        void mainUpdate() override { log.push_back("mainU"); }
        void postUpdate() override { log.push_back("postU"); }
        void preDraw() override { log.push_back("preD"); }
        void mainDraw() override { log.push_back("mainD"); }
        void postDraw() override { log.push_back("postD"); }
    } s;
    s.update();
    s.draw();
    EXPECT_EQ(s.log, (Log{"preU", "mainU", "postU", "preD", "mainD", "postD"}));
    EXPECT_EQ(s.userWord, 0u);
    EXPECT_EQ(s.groupOwner, nullptr);
}

TEST(sysActorGroup, AddJoinRemoveLeave)
{
    sysActorGroup g, h, child, other;
    // Adding a group sets three pointers at once, groupOwner, owner and parent, and the removal
    // below has to clear all of them.
    EXPECT_TRUE(sysActorGroupAdd(&g, &child));
    EXPECT_FALSE(sysActorGroupAdd(&g, &child));
    EXPECT_EQ(child.groupOwner, &g);
    EXPECT_EQ(child.owner, &g);
    EXPECT_EQ(child.parent, &g);
    EXPECT_TRUE(sysActorGroupContains(&g, &child));

    // Joining never moves a group that already has a group owner; it has to leave that one first.
    // other has none, so its join succeeds.
    EXPECT_FALSE(sysActorGroupJoin(&child, &h));  // has a group owner
    EXPECT_TRUE(sysActorGroupJoin(&other, &h));
    EXPECT_EQ(other.groupOwner, &h);

    EXPECT_TRUE(sysActorGroupRemove(&g, &child));
    EXPECT_FALSE(sysActorGroupRemove(&g, &child));
    EXPECT_EQ(child.groupOwner, nullptr);
    EXPECT_EQ(child.owner, nullptr);
    EXPECT_EQ(child.parent, nullptr);
    EXPECT_TRUE(g.groupChildren.empty());
    EXPECT_TRUE(g.children.empty());

    sysActorGroupLeave(&other);
    EXPECT_EQ(other.groupOwner, nullptr);
    EXPECT_FALSE(sysActorGroupContains(&h, &other));
    EXPECT_EQ(other.parent, nullptr);

    ASSERT_TRUE(sysActorGroupAdd(&child, &g));
    // g is now below child, so adding child to g would make each the other's ancestor. The refusal
    // leaves g's list without child.
    EXPECT_FALSE(sysActorGroupAdd(&g, &child));  // would make a loop
    EXPECT_FALSE(sysActorGroupContains(&g, &child));
    sysActorGroupRemove(&child, &g);
}

TEST(sysActorGroup, KillTellsTheParentTwiceUnlessItLeavesAGroupOwner)
{
    Log log;
    Probe parent("P", &log), sibling("S", &log);
    sysActor::attachTo(&parent, &sibling);

    // Attached as a plain actor: a forced code 2 (passed on to the parent's
    // children), then the plain code 2.
    auto* dying = new GroupProbe("G", &log);
    sysActor::attachTo(&parent, dying);
    // Saved before the kill, because outside a task group the kill deletes the object and the
    // messages are compared with its address afterwards.
    const std::uintptr_t who = addr(dying);
    dying->kill();
    ASSERT_EQ(parent.received.size(), 2u);
    EXPECT_EQ(parent.received[0].force, 1);
    EXPECT_EQ(parent.received[0].param, who);
    EXPECT_EQ(parent.received[1].force, 0);
    // One message, not two: the forced notice is passed on to the siblings, while the plain one
    // stops at the parent.
    EXPECT_EQ(sibling.received.size(), 1u);

    // Added to a group actor: leaving it detaches, so only the forced one.
    GroupProbe owner("O", &log);
    auto* member = new GroupProbe("M", &log);
    sysActorGroupAdd(&owner, member);
    member->kill();
    // By the time the plain notice would go out the member has no parent any more, so the owner
    // counts a single message.
    EXPECT_EQ(owner.received.size(), 1u);
    EXPECT_TRUE(owner.groupChildren.empty());
}

TEST(sysActorGroup, DestructionLeavesNoDanglingGroupPointers)
{
    sysActorGroup owner, child;
    {
        // middle is both a child of one group and the owner of another, so leaving this scope
        // tests the cleanup in both directions.
        sysActorGroup middle;
        sysActorGroupAdd(&owner, &middle);
        sysActorGroupAdd(&middle, &child);
    }
    EXPECT_TRUE(owner.groupChildren.empty());
    EXPECT_EQ(child.groupOwner, nullptr);
}

TEST(zqMessageQueue, DeliversInOrderAndKeepsTheRecords)
{
    Probe target("t", nullptr);
    sysActor::hold(&target, sysActor::kWaitMessages);
    // The queue keeps pointers to these records, not copies, as the comparison of addresses below
    // shows, so they must outlive their stay in it.
    sysActorMessage m1, m2, m3;
    m1.code = 3;  // forced by its code
    m2.code = 5;  // held back
    m3.code = 6;
    m3.force = 1;
    zqMessageQueue queue;
    queue.push(&m1, 10);
    queue.push(&m2, 20);
    queue.push(&m3, 30);

    queue.deliverAll(&target);
    // Delivery does not use the queue up. The second pass sends the same records again, so codes 3
    // and 6 arrive twice, while code 5 is held back both times.
    queue.deliverAll(&target);
    ASSERT_EQ(target.received.size(), 4u);
    EXPECT_EQ(target.received[0].code, 3);
    EXPECT_EQ(target.received[1].code, 6);
    EXPECT_EQ(target.received[2].code, 3);
    EXPECT_EQ(target.received[3].code, 6);
    // The record that was held back stays in its place too, and both deques keep matching
    // positions.
    EXPECT_EQ(queue.messages, (std::deque<sysActorMessage*>{&m1, &m2, &m3}));
    EXPECT_EQ(queue.values, (std::deque<std::uint32_t>{10, 20, 30}));

    queue.deliverAll(nullptr);
    // Empties both deques but leaves the records alone, and a later delivery then finds nothing to
    // send.
    queue.destroy();
    EXPECT_TRUE(queue.messages.empty() && queue.values.empty());
    queue.deliverAll(&target);
    EXPECT_EQ(target.received.size(), 4u);
}

TEST(zqMessageQueue, ReceiversThatQueueOrEmptyDoNotDisturbTheDelivery)
{
    // An actor that changes the queue from inside its own handler, either adding a record or
    // emptying it, while deliverAll is still working through it.
    struct Requeue : sysActor {
        zqMessageQueue* queue = nullptr;
        sysActorMessage extra;
        int seen = 0;
        bool clear = false;
        bool handleMessage(sysActorMessage*) override
        {
            ++seen;
            if (clear)
                queue->destroy();
            else
                queue->push(&extra, 0);
            return true;
        }
    } target;
    zqMessageQueue queue;
    target.queue = &queue;
    sysActorMessage m1, m2;
    m1.code = m2.code = 1;
    m1.force = m2.force = 1;
    queue.push(&m1, 0);
    queue.push(&m2, 0);

    queue.deliverAll(&target);
    EXPECT_EQ(target.seen, 2);
    // The two original records each queued extra once, making 4. Only the first two were seen, so
    // records added during a pass wait for the next one; otherwise this receiver would keep the
    // pass going for ever.
    EXPECT_EQ(queue.messages.size(), 4u);

    target.seen = 0;
    target.clear = true;
    queue.deliverAll(&target);
    // Four records were waiting, but the first handler call emptied the queue, and the pass has to
    // stop there instead of reading entries that are gone.
    EXPECT_EQ(target.seen, 1);
    EXPECT_TRUE(queue.messages.empty());
}
