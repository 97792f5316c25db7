/*
 * Runs small trees of logging actors through task groups, the root that walks all groups, and the
 * group with fixed slots. Each Probe logs its calls as "u:name" or "d:name" and clears the bool
 * behind alive when it is destroyed. A pass takes in new nodes, runs them and deletes those that
 * have ended, so many tests call update() once just to get their actors listed. The group deletes
 * its actors unless they were removed, refuse to end or are externally owned. The root is shared
 * between tests, so the test that shuts it down must come last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

#include "prg/system/task/sysActor.h"
#include "prg/system/task/sysTaskRoot.h"
#include "test_sysTaskProbe.h"
#include "zq/zqTaskGroup.h"

using tasktest::Log;
using tasktest::Probe;

namespace {

// Only the update and draw entries of a log, in order.
Log runs(const Log& log)
{
    // rfind with position 0 tests only the start of the entry, so other entries such as "k:" are
    // dropped.
    Log out;
    for (const std::string& e : log)
        if (e.rfind("u:", 0) == 0 || e.rfind("d:", 0) == 0)
            out.push_back(e);
    return out;
}

bool has(const Log& log, const std::string& entry)
{
    return std::find(log.begin(), log.end(), entry) != log.end();
}

// Returns the nodes in list order. The live and closing lists are both chained through groupLink,
// so a node can be on only one of them.
std::vector<zqNode*> listOf(zqNode* head)
{
    std::vector<zqNode*> out;
    for (zqNode* n = head; n != nullptr; n = n->groupLink)
        out.push_back(n);
    return out;
}

// The log outlives the group, whose destruction deletes the actors.
struct GroupTest : ::testing::Test {
    Log log;
    std::unique_ptr<zqTaskGroup> group = std::make_unique<zqTaskGroup>();

    Probe* actor(const char* name, std::uint16_t prio = zqNode::kDefaultPriority)
    {
        // Ownership passes to the group once the actor, or the tree it hangs in, is added.
        return new Probe(name, &log, prio);
    }
};

}  // namespace

TEST_F(GroupTest, RunsTreesInPriorityOrderEqualPrioritiesInAddOrder)
{
    Probe* late = actor("late", 9);
    Probe* first = actor("first", 4);
    Probe* second = actor("second", 4);
    // Its priority is the lowest number of all, yet it runs last: a child runs after its parent,
    // and the parent has 9.
    Probe* child = actor("child", 1);
    sysActor::attachTo(late, child);
    group->addActor(late);
    group->addActor(first);
    group->addActor(second);
    // Only the parent was added. The group is set for the whole tree.
    EXPECT_EQ(child->group, group.get());

    group->update();
    group->draw();
    EXPECT_EQ(runs(log), (Log{"u:first", "u:second", "u:late", "u:child", "d:first", "d:second", "d:late",
                              "d:child"}));

    // Added with the priority of live nodes: runs after them.
    Probe* newcomer = actor("new", 4);
    group->addActor(newcomer);
    log.clear();
    group->update();
    EXPECT_EQ(runs(log), (Log{"u:first", "u:second", "u:new", "u:late", "u:child"}));
}

TEST_F(GroupTest, HoldsAndThresholdKeepTreesFromRunning)
{
    Probe* low = actor("low");
    Probe* held = actor("held");
    Probe* heldChild = actor("heldChild");
    Probe* drawHeld = actor("drawHeld");
    // A level of 3 under the threshold of 5 keeps the actor out of both passes.
    low->level = 3;
    group->threshold = 5;
    sysActor::attachTo(held, heldChild);
    // A hold covers the whole tree but only one kind of pass: held and its child miss the update
    // and are still drawn, while drawHeld is updated and not drawn.
    sysActor::hold(held, sysActor::kWaitUpdate);
    sysActor::hold(drawHeld, sysActor::kWaitDraw);
    for (Probe* a : {low, held, drawHeld})
        group->addActor(a);

    group->update();
    group->draw();
    EXPECT_EQ(runs(log), (Log{"u:drawHeld", "d:held", "d:heldChild"}));

    // Below the threshold it is still collected and swept once it ends.
    bool lowAlive = true;
    low->alive = &lowAlive;
    low->kill();
    group->update();
    EXPECT_FALSE(lowAlive);
}

TEST_F(GroupTest, ChildLinkedUnderAListedNodeIsPickedUpAndSwept)
{
    Probe* top = actor("top", 5);
    group->addActor(top);
    // Lists top first, so that the next actor is attached under a node that is already listed.
    group->update();

    Probe* late = actor("late", 2);
    sysActor::attachTo(top, late);
    // Attaching leaves this mark on the parent. The next pass picks the new child up and clears
    // the mark.
    EXPECT_NE(top->flags & zqNode::kChildrenAdded, 0u);
    log.clear();
    group->update();
    EXPECT_EQ(runs(log), (Log{"u:top", "u:late"}));
    EXPECT_EQ(top->flags & zqNode::kChildrenAdded, 0u);
    EXPECT_NE(late->flags & zqNode::kListed, 0u);
    // The list is sorted by priority, 2 before 5, while the run above went from parent to child.
    EXPECT_EQ(listOf(group->live), (std::vector<zqNode*>{late, top}));

    bool lateAlive = true;
    late->alive = &lateAlive;
    late->kill();
    group->update();
    EXPECT_FALSE(lateAlive);
    // The sweep also unlinks the child from its parent, which would otherwise keep a dangling
    // pointer.
    EXPECT_EQ(top->firstChild, nullptr);
    EXPECT_EQ(listOf(group->live), (std::vector<zqNode*>{top}));
}

TEST_F(GroupTest, EndingIsDeletedInTheSamePassOnceCanEndAgrees)
{
    Probe* slow = actor("slow");
    bool alive = true;
    slow->alive = &alive;
    // Makes the probe refuse to end until the test allows it.
    slow->endOk = false;
    group->addActor(slow);
    group->update();

    slow->kill();
    log.clear();
    group->update();
    EXPECT_TRUE(alive);
    EXPECT_FALSE(has(log, "u:slow"));  // ending: no longer updated
    // An ending node moves from the live list to the closing list and waits there, and hasClosing
    // stays 1 as long as the list has entries.
    EXPECT_EQ(listOf(group->closing), (std::vector<zqNode*>{slow}));
    EXPECT_EQ(group->hasClosing, 1);

    slow->endOk = true;
    group->draw();  // the draw pass collects and sweeps as well
    EXPECT_FALSE(alive);
    EXPECT_EQ(group->closing, nullptr);
    EXPECT_EQ(group->hasClosing, 0);
}

TEST_F(GroupTest, EndingParentWaitsForItsLastChild)
{
    Probe* parent = actor("parent", 1);
    Probe* child = actor("child", 2);
    sysActor::attachTo(parent, child);
    bool parentAlive = true, childAlive = true;
    parent->alive = &parentAlive;
    child->alive = &childAlive;
    child->endOk = false;
    group->addActor(parent);
    group->update();

    sysActorMessage end;
    // Code -1 is the request to end.
    end.code = -1;
    sysActorPostMessage(&end, parent);  // ends the parent and asks the child
    group->update();
    group->update();
    EXPECT_TRUE(parentAlive);
    // The parent is done itself but must stay while a child is still linked to it.
    EXPECT_NE(parent->flags & zqNode::kFinished, 0u);
    EXPECT_EQ(listOf(group->closing).size(), 2u);

    child->endOk = true;
    group->update();
    EXPECT_FALSE(childAlive);
    EXPECT_TRUE(parentAlive);  // swept behind its child in the list: next pass
    group->update();
    EXPECT_FALSE(parentAlive);
}

TEST_F(GroupTest, ActorKilledBeforeItWasListedIsStillDeleted)
{
    Probe* top = actor("top");
    group->addActor(top);
    group->update();

    Probe* brief = actor("brief");
    bool alive = true;
    brief->alive = &alive;
    sysActor::attachTo(top, brief);
    brief->kill();  // before any pass has listed it
    // The node was never listed, so this pass has to take it in and delete it in one go.
    group->update();
    EXPECT_FALSE(alive);
    EXPECT_EQ(listOf(group->live), (std::vector<zqNode*>{top}));
}

TEST_F(GroupTest, ExternallyOwnedNodeIsUnlinkedNotDeleted)
{
    Probe* parent = actor("parent");
    // Lives on the stack and is destroyed before the fixture's group, so the group must neither
    // delete it nor keep a link to it.
    Probe kept("kept", &log);
    kept.flags |= zqNode::kExternallyOwned;
    sysActor::attachTo(parent, &kept);
    group->addActor(parent);
    group->update();

    sysActorMessage end;
    end.code = -1;
    sysActorPostMessage(&end, &kept);
    group->update();
    EXPECT_EQ(kept.parent, nullptr);
    EXPECT_EQ(parent->firstChild, nullptr);
    EXPECT_EQ(kept.flags & zqNode::kListed, 0u);
    EXPECT_EQ(listOf(group->live), (std::vector<zqNode*>{parent}));
    EXPECT_EQ(group->closing, nullptr);
    sysActor::detachFromOwner(&kept);
}

TEST_F(GroupTest, EndActorRespectsAskBeforeEnd)
{
    Probe* asked = actor("asked");
    asked->flags |= zqNode::kAskBeforeEnd;
    sysActor::hold(asked, sysActor::kWaitMessages);
    group->addActor(asked);
    group->update();

    // With its messages held the actor cannot be asked, so it is not ended and goes on updating.
    // It still leaves the group's actors.
    group->endActor(asked);
    group->update();
    EXPECT_EQ(asked->flags & zqNode::kEnding, 0u);
    EXPECT_TRUE(has(log, "u:asked"));
    EXPECT_TRUE(group->actors.empty());

    // Without the hold, its onMessage(-1, null) is asked and may refuse.
    sysActor::tickWaits(asked);
    asked->accept = false;
    // Now the question gets through and is refused, so the actor does not start to end. The same
    // call ends it once accept is true.
    group->endActor(asked);
    EXPECT_EQ(asked->flags & zqNode::kEnding, 0u);
    asked->accept = true;
    bool alive = true;
    asked->alive = &alive;
    group->endActor(asked);
    group->update();
    EXPECT_FALSE(alive);
}

TEST_F(GroupTest, RemoveActorTakesTheTreeOutUnharmed)
{
    Probe* top = actor("top");
    Probe* child = actor("child");
    sysActor::attachTo(top, child);
    group->addActor(top);
    group->update();

    group->removeActor(top);
    // Removal takes effect at once, without another pass, and leaves the link between parent and
    // child intact.
    EXPECT_EQ(group->live, nullptr);
    EXPECT_TRUE(group->actors.empty());
    EXPECT_EQ(top->flags & (zqNode::kListed | zqNode::kRemoved), 0u);
    EXPECT_EQ(child->flags & (zqNode::kListed | zqNode::kRemoved), 0u);
    EXPECT_EQ(child->parent, top);

    // It can join another group.
    zqTaskGroup other;
    // From here on this second group owns the tree and deletes it when the test ends, while the
    // fixture's log still exists.
    other.addActor(top);
    log.clear();
    other.update();
    EXPECT_EQ(runs(log), (Log{"u:top", "u:child"}));
}

TEST_F(GroupTest, WalkCarriesOnWhenAnUpdateTakesOutOrDeletesOtherActors)
{
    Probe* a = actor("a", 1);
    Probe* b = actor("b", 2);
    Probe* c = actor("c", 3);
    Probe* d = actor("d", 4);
    for (Probe* p : {a, b, c, d})
        group->addActor(p);
    group->update();

    // a takes b out of the group and deletes c outright; d still runs.
    bool done = false;
    // Changes the list while the walk stands at a. The next node b and the one after it both
    // vanish, so a next pointer saved before the call would be stale.
    a->onUpdate = [&] {
        // The callback runs on every update, and c must be deleted only once.
        if (done)
            return;
        done = true;
        group->removeActor(b);
        delete c;
    };
    log.clear();
    group->update();
    EXPECT_EQ(runs(log), (Log{"u:a", "u:d"}));
    EXPECT_EQ(listOf(group->live), (std::vector<zqNode*>{a, d}));
    EXPECT_TRUE(std::find(group->actors.begin(), group->actors.end(), c) == group->actors.end());
    // The group gave b up when it was removed, so the test has to delete it.
    delete b;
}

TEST_F(GroupTest, AddingAListedNodeAgainKeepsTheListsSound)
{
    Probe* a = actor("a");
    group->addActor(a);
    // Added twice before it is listed and once more afterwards. Neither may leave a second entry,
    // which would tie the list into a loop or run the actor twice.
    group->addActor(a);
    group->update();
    group->addActor(a);
    group->update();
    EXPECT_EQ(listOf(group->live), (std::vector<zqNode*>{a}));
    EXPECT_EQ(group->actors.size(), 1u);
}

TEST(zqTaskGroupEnd, DestructionEndsAndDeletesEveryNode)
{
    Log log;
    bool aAlive = true, bAlive = true;
    {
        // The inner scope destroys the group while the log and the flags, which the probes still
        // write to, exist.
        zqTaskGroup group;
        auto* a = new Probe("a", &log);
        auto* b = new Probe("b", &log);
        a->alive = &aAlive;
        b->alive = &bAlive;
        sysActor::attachTo(a, b);
        group.addActor(a);
        group.update();
    }
    EXPECT_FALSE(aAlive);
    EXPECT_FALSE(bAlive);
}

TEST(zqTaskGroupEnd, RefusingNodesAreRemovedUndeleted)
{
    Log log;
    // On the stack, so a delete by the group would be fatal. Asked at the end, it refuses and is
    // only unlinked.
    Probe refuses("refuses", &log);
    refuses.flags |= zqNode::kAskBeforeEnd;
    refuses.accept = false;
    {
        zqTaskGroup group;
        group.addActor(&refuses);
        group.update();
    }
    EXPECT_EQ(refuses.flags & (zqNode::kListed | zqNode::kEnding), 0u);
    EXPECT_EQ(refuses.groupLink, nullptr);
}

TEST(zqTaskGroupEnd, NodesThatNeverAgreeDoNotHangTheShutdown)
{
    Log log;
    auto* stubborn = new Probe("stubborn", &log);
    auto* child = new Probe("child", &log);
    sysActor::attachTo(stubborn, child);
    stubborn->endOk = false;
    bool alive = true;
    stubborn->alive = &alive;
    // Read beforehand, as the warning checked below must name this very node.
    const std::uint64_t serial = stubborn->serial;

    auto* group = new zqTaskGroup;
    // Limits the rounds in which the ending group waits for its nodes. This one never agrees, so
    // without a limit the destructor would not return.
    group->endRoundLimit = 3;
    group->addActor(stubborn);
    group->update();
    testing::internal::CaptureStderr();
    delete group;
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_NE(said.find("not ended"), std::string::npos) << said;
    EXPECT_NE(said.find("serial " + std::to_string(serial)), std::string::npos) << said;
    EXPECT_NE(said.find("Probe"), std::string::npos) << said;
    EXPECT_TRUE(alive);  // taken out, not deleted
    EXPECT_EQ(stubborn->flags & zqNode::kListed, 0u);
    EXPECT_EQ(stubborn->firstChild, nullptr);  // its willing child was swept
    // The node still holds the address of its deleted group, so isAlive has to answer without
    // reading through the pointer.
    EXPECT_FALSE(zqTaskGroup::isAlive(stubborn->group));
    delete stubborn;  // its dead group is not reached
}

TEST(zqTaskGroupEnd, EmptyGroupEndsAfterOneRound)
{
    zqTaskList lists;
    lists.terminateAll();
    EXPECT_EQ(lists.live, nullptr);
    EXPECT_EQ(lists.pending, nullptr);
    EXPECT_EQ(lists.closing, nullptr);
}

TEST(zqTaskRoot, RunsGroupsInCreationOrder)
{
    Log log;
    zqTaskRoot* root = zqTaskRoot::get();
    ASSERT_NE(root, nullptr);
    auto g1 = std::make_unique<zqTaskGroup>();
    auto g2 = std::make_unique<zqTaskGroup>();
    // The second group is filled first and has the lower priority number, yet runs second:
    // priorities count only within a group, and groups go by creation.
    g2->addActor(new Probe("two", &log, 1));
    g1->addActor(new Probe("one", &log, 9));
    const auto groups = root->copyGroups();
    EXPECT_LT(std::find(groups.begin(), groups.end(), g1.get()), std::find(groups.begin(), groups.end(), g2.get()));

    root->update();
    root->draw();
    EXPECT_EQ(runs(log), (Log{"u:one", "u:two", "d:one", "d:two"}));

    // Kept only to be compared, never followed, once the group is gone.
    const zqTaskGroup* gone = g1.get();
    g1.reset();
    EXPECT_EQ(std::find(root->groups.begin(), root->groups.end(), gone), root->groups.end());
    EXPECT_FALSE(zqTaskGroup::isAlive(gone));
}

TEST(zqTaskRoot, GroupsMadeOrDestroyedDuringTheWalk)
{
    Log log;
    zqTaskRoot* root = zqTaskRoot::get();
    auto first = std::make_unique<zqTaskGroup>();
    auto* doomed = new zqTaskGroup;
    auto last = std::make_unique<zqTaskGroup>();
    std::unique_ptr<zqTaskGroup> made;

    auto* maker = new Probe("maker", &log);
    bool done = false;
    maker->onUpdate = [&] {
        // The second walk calls this again, and doomed must not be deleted twice.
        if (done)
            return;
        done = true;
        delete doomed;  // comes later in the walk: skipped, no harm
        made = std::make_unique<zqTaskGroup>();
        made->addActor(new Probe("newcomer", &log));
    };
    first->addActor(maker);
    doomed->addActor(new Probe("doomed", &log));
    last->addActor(new Probe("last", &log));

    root->update();
    // The new group is appended and run in the same walk.
    EXPECT_EQ(runs(log), (Log{"u:maker", "u:last", "u:newcomer"}));
    log.clear();
    root->update();
    EXPECT_EQ(runs(log), (Log{"u:maker", "u:last", "u:newcomer"}));
}

TEST(zqTaskRoot, LockIsHeldForTheWholeWalk)
{
    Log log;
    zqTaskRoot* root = zqTaskRoot::get();
    ASSERT_EQ(root->lockReady, 1);
    auto group = std::make_unique<zqTaskGroup>();
    // Stays -1 if the probe never ran, which the check at the end would catch.
    int busy = -1;
    auto* probe = new Probe("p", &log);
    probe->onUpdate = [&] {
        // Another thread has to try, since the owner's own try would succeed on a recursive mutex.
        // It must not block either, because the walk waits in join() for it.
        std::thread other([&] {
            busy = pthread_mutex_trylock(&root->lock.mutex);
            // If the lock was free after all, it is released here, so a failed check does not
            // leave it locked for good.
            if (busy == 0)
                pthread_mutex_unlock(&root->lock.mutex);
        });
        other.join();
    };
    group->addActor(probe);
    root->update();
    EXPECT_EQ(busy, EBUSY);
}

TEST(zqTaskGroupSlots, SetSlotReplacesOnlySlotOne)
{
    Log log;
    zqTaskGroupSlots slots;
    auto* a = new Probe("a", &log);
    auto* b = new Probe("b", &log);
    auto* c = new Probe("c", &log);
    auto* d = new Probe("d", &log);
    auto* kept = new Probe("kept", &log);
    EXPECT_TRUE(slots.setSlot(0, a));
    // Slot 0 is already taken, and the valid numbers are 0 to 2. A refused actor still belongs to
    // the caller, so b is free to go into slot 2 below.
    EXPECT_FALSE(slots.setSlot(0, b));
    EXPECT_FALSE(slots.setSlot(3, b));
    EXPECT_FALSE(slots.setSlot(-1, b));
    EXPECT_EQ(slots.slots[0], a);
    EXPECT_EQ(a->group, &slots);

    EXPECT_TRUE(slots.setSlot(1, c));
    slots.addActor(kept);
    slots.kept = kept;
    slots.update();
    bool cAlive = true;
    c->alive = &cAlive;
    // Replacing c kills it at once, as the log shows, but it is deleted only by the next update.
    // The kept actor is let go in the same step.
    EXPECT_TRUE(slots.setSlot(1, d));
    EXPECT_TRUE(has(log, "k:c"));
    EXPECT_EQ(slots.slots[1], d);
    EXPECT_EQ(slots.kept, nullptr);
    EXPECT_EQ(kept->flags & zqNode::kListed, 0u);  // out of the group, not deleted
    slots.update();
    EXPECT_FALSE(cAlive);

    EXPECT_TRUE(slots.setSlot(2, b));
    // No longer in the group, so the test must delete it.
    delete kept;
}

TEST(zqTaskGroupSlots, PulseReachesSlotActorsAndTheirChildren)
{
    Log log;
    zqTaskGroupSlots slots;
    auto* a = new Probe("a", &log);
    auto* child = new Probe("child", &log);
    auto* refuser = new Probe("refuser", &log);
    auto* hidden = new Probe("hidden", &log);
    sysActor::attachTo(a, child);
    sysActor::attachTo(refuser, hidden);
    // An actor that does not accept the message also stops it for its children, so hidden receives
    // nothing.
    refuser->accept = false;
    slots.setSlot(0, a);
    slots.setSlot(2, refuser);

    zqTaskGroupSlots::pulse();
    ASSERT_EQ(a->received.size(), 1u);
    EXPECT_EQ(a->received[0].code, 0);
    EXPECT_EQ(a->received[0].force, 1);
    EXPECT_EQ(child->received.size(), 1u);
    EXPECT_EQ(refuser->received.size(), 1u);
    EXPECT_TRUE(hidden->received.empty());

    // A slot actor that is swept leaves its slot empty.
    slots.releaseSlot1(1);
    a->kill();
    slots.update();  // sweeps the child
    slots.update();  // then the slot actor
    EXPECT_EQ(slots.slots[0], nullptr);
    zqTaskGroupSlots::pulse();
    // One from each pulse: the slot that became empty is skipped and the next one is still
    // reached.
    EXPECT_EQ(refuser->received.size(), 2u);
}

// Last in this file: it takes the root down; the next get() builds a new one.
TEST(zqTaskRoot, ShutdownDeletesEveryGroupThenTheRoot)
{
    Log log;
    zqTaskRoot* root = zqTaskRoot::get();
    bool aAlive = true, bAlive = true;
    auto* g1 = new zqTaskGroup;
    // One plain and one slotted group, so the shutdown meets both kinds.
    auto* g2 = new zqTaskGroupSlots;
    auto* a = new Probe("a", &log);
    auto* b = new Probe("b", &log);
    a->alive = &aAlive;
    b->alive = &bAlive;
    g1->addActor(a);
    g2->setSlot(1, b);
    root->update();

    // Deletes the groups, their actors and the root itself. After this, g1, g2 and root may be
    // compared but not followed.
    root->shutdown();
    EXPECT_FALSE(aAlive);
    EXPECT_FALSE(bAlive);
    EXPECT_FALSE(zqTaskGroup::isAlive(g1));
    EXPECT_FALSE(zqTaskGroup::isAlive(g2));
    // current() only looks, while get() below builds a root when there is none.
    EXPECT_EQ(zqTaskRoot::current(), nullptr);
    zqTaskGroupSlots::pulse();  // no slotted group left

    zqTaskRoot* again = zqTaskRoot::get();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->groups.empty());
}
