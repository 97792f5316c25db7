/*
 * Tests a tree of nodes ordered by priority: linking and unlinking, ending, message forwarding,
 * the update and draw walks, and the separate singly linked lists joined through groupLink. A
 * probe node writes each call it receives to a shared log, so the tests compare the order of
 * visits and see which nodes were skipped. Flags set directly on a node put it into the ending,
 * finished or held state. Nodes live mostly on the stack and are linked by plain pointers, so
 * unlinking on destruction matters to the tests themselves.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "zq/zqNode.h"

namespace {

using Log = std::vector<std::string>;

// A node that records what reaches it.
class Probe : public zqNode {
public:
    // priority belongs to the base class and so is assigned in the body. It has to be set before
    // the node is attached, because attachChild uses it to choose the position.
    Probe(std::string name, Log* log, std::uint16_t prio = kDefaultPriority) : name_(std::move(name)), log_(log)
    {
        priority = prio;
    }

    // The entry is written before the hook runs, so the visit is on record even when the hook
    // unlinks the node.
    void update() override
    {
        log_->push_back("u:" + name_);
        if (onUpdate)
            onUpdate(this);
    }
    void draw() override { log_->push_back("d:" + name_); }
    bool canEnd() override
    {
        log_->push_back("c:" + name_);
        return endOk;
    }
    // Keeps the pointer so that a test can check it arrives unchanged. Returning false refuses the
    // message and keeps it from the node's children.
    bool onMessage(std::int32_t code, void* param) override
    {
        log_->push_back("m:" + name_ + ":" + std::to_string(code));
        lastParam = param;
        return pass;
    }

    bool endOk = true;
    bool pass = true;
    void* lastParam = nullptr;
    // A plain function pointer, so only a lambda without captures fits. The probe is passed in to
    // make up for that.
    void (*onUpdate)(Probe*) = nullptr;

private:
    std::string name_;
    Log* log_;
};

// Besides collecting the children, this checks every parent and prevSibling link on the way. Each
// comparison of the result therefore also verifies the backward links. It uses EXPECT because
// ASSERT cannot be used in a function that returns a value.
std::vector<zqNode*> children(const zqNode& parent)
{
    std::vector<zqNode*> out;
    const zqNode* prev = nullptr;
    for (zqNode* c = parent.firstChild; c != nullptr; c = c->nextSibling) {
        EXPECT_EQ(c->parent, &parent);
        EXPECT_EQ(c->prevSibling, prev);
        prev = c;
        out.push_back(c);
    }
    return out;
}

// Follows groupLink, which is independent of the sibling links, so a node need not have a parent
// to be in such a list.
std::vector<zqNode*> groupList(zqNode* head)
{
    std::vector<zqNode*> out;
    for (zqNode* n = head; n != nullptr; n = n->groupLink)
        out.push_back(n);
    return out;
}

TEST(zqNode, ConstructionDefaultsAndConsecutiveSerials)
{
    // The counter is shared by all nodes, including those of other tests, so it is set to a known
    // value first. It holds the last serial given out: after 41 the next node gets 42.
    zqNodeSetSerialCounter(41);
    zqNode a;
    zqNode b;
    EXPECT_EQ(a.serial, 42u);
    EXPECT_EQ(b.serial, 43u);
    EXPECT_EQ(a.flags, 0u);
    EXPECT_EQ(a.priority, 0x7FFF);
    EXPECT_EQ(a.level, 127);
    EXPECT_EQ(a.groupLink, nullptr);
    EXPECT_EQ(a.parent, nullptr);
    EXPECT_EQ(a.firstChild, nullptr);
    EXPECT_EQ(a.nextSibling, nullptr);
    EXPECT_EQ(a.prevSibling, nullptr);
    // Base operations: canEnd and onMessage agree, update and draw are empty.
    EXPECT_TRUE(a.canEnd());
    EXPECT_TRUE(a.onMessage(7, nullptr));
}

// Starting at the maximum minus one, the first node takes the maximum itself. The next increment
// would give 0, which is passed over in favour of 1, and the counter then goes on to 2.
TEST(zqNode, SerialCounterWrapSkipsZero)
{
    zqNodeSetSerialCounter(std::numeric_limits<std::uint64_t>::max() - 1);
    zqNode last;
    EXPECT_EQ(last.serial, std::numeric_limits<std::uint64_t>::max());
    zqNode wrapped;
    zqNode after;
    EXPECT_EQ(wrapped.serial, 1u);
    EXPECT_EQ(after.serial, 2u);
    EXPECT_EQ(zqNodeSerialCounter(), 2u);
}

// Equal priorities keep the order of attachment, so "a" stays before "c" although "b" with
// priority 3 is placed ahead of both.
TEST(zqNode, ChildrenStayInPriorityThenAttachOrder)
{
    Log log;
    Probe parent("p", &log), first5("a", &log, 5), three("b", &log, 3), second5("c", &log, 5);
    // The extremes show that priorities compare as unsigned: read as signed 16-bit numbers, 0xFFFF
    // would be -1 and sort before 0.
    Probe zero("z", &log, 0), big("x", &log, 0xFFFF);
    zqNode::attachChild(&first5, &parent);
    zqNode::attachChild(&three, &parent);
    zqNode::attachChild(&second5, &parent);
    EXPECT_EQ(children(parent), (std::vector<zqNode*>{&three, &first5, &second5}));

    zqNode::attachChild(&big, &parent);
    zqNode::attachChild(&zero, &parent);
    EXPECT_EQ(children(parent), (std::vector<zqNode*>{&zero, &three, &first5, &second5, &big}));
    EXPECT_EQ(big.nextSibling, nullptr);

    zqNode::attachChild(nullptr, &parent);  // nothing happens
    EXPECT_EQ(children(parent).size(), 5u);
    // Attaching to an unlisted parent leaves its flags alone.
    EXPECT_EQ(parent.flags, 0u);
}

// Only a parent that is already listed is marked, and only the parent: the child's own flags stay
// 0.
TEST(zqNode, AttachToListedParentMarksChildrenAdded)
{
    zqNode parent, child;
    parent.flags = zqNode::kListed;
    zqNode::attachChild(&child, &parent);
    EXPECT_EQ(parent.flags, zqNode::kListed | zqNode::kChildrenAdded);
    EXPECT_EQ(child.flags, 0u);
}

// Removes the middle, first and last child in turn, as each repairs different links: both
// neighbours, the parent's firstChild, and finally an empty list.
TEST(zqNode, DetachRepairsSiblingsAndFirstChild)
{
    zqNode parent, a, b, c;
    for (zqNode* n : {&a, &b, &c})
        zqNode::attachChild(n, &parent);

    zqNode::detach(&b);  // middle
    EXPECT_EQ(children(parent), (std::vector<zqNode*>{&a, &c}));
    // The removed node's own links are cleared too, so nothing can walk from it back into the old
    // list.
    EXPECT_EQ(b.parent, nullptr);
    EXPECT_EQ(b.nextSibling, nullptr);
    EXPECT_EQ(b.prevSibling, nullptr);

    zqNode::detach(&a);  // first
    EXPECT_EQ(parent.firstChild, &c);
    EXPECT_EQ(children(parent), (std::vector<zqNode*>{&c}));

    zqNode::detach(&c);  // last and only
    EXPECT_EQ(parent.firstChild, nullptr);

    zqNode::detach(&c);  // no parent: left alone
    zqNode::detach(nullptr);
    EXPECT_EQ(c.parent, nullptr);
}

TEST(zqNode, ReattachMovesNodeAndLoopsAreRefused)
{
    zqNode p1, p2, a, b, grandchild;
    zqNode::attachChild(&a, &p1);
    zqNode::attachChild(&b, &p1);
    // Moving `a` to another parent leaves p1 with a sound list.
    zqNode::attachChild(&a, &p2);
    EXPECT_EQ(children(p1), (std::vector<zqNode*>{&b}));
    EXPECT_EQ(children(p2), (std::vector<zqNode*>{&a}));

    // A node cannot go under itself or under its own descendant.
    zqNode::attachChild(&grandchild, &a);
    zqNode::attachChild(&a, &a);
    // The chain upward from grandchild is a, then p2, so this would close a loop. A refused attach
    // changes nothing, and both nodes keep the parents they had.
    zqNode::attachChild(&p2, &grandchild);
    EXPECT_EQ(a.parent, &p2);
    EXPECT_EQ(p2.parent, nullptr);
    EXPECT_EQ(children(a), (std::vector<zqNode*>{&grandchild}));
}

// Destroying a node joins its neighbours and releases its children without destroying them. The
// orphan is a stack object, so deleting it along with b would be an error.
TEST(zqNode, DestroyingLinkedNodeLeavesNoDanglingLinks)
{
    zqNode parent, a, c, orphan;
    // Allocated on its own so that it can be destroyed while its siblings, its parent and its
    // child still exist.
    auto* b = new zqNode;
    zqNode::attachChild(&a, &parent);
    zqNode::attachChild(b, &parent);
    zqNode::attachChild(&c, &parent);
    zqNode::attachChild(&orphan, b);
    delete b;
    EXPECT_EQ(children(parent), (std::vector<zqNode*>{&a, &c}));
    EXPECT_EQ(orphan.parent, nullptr);
    EXPECT_EQ(orphan.prevSibling, nullptr);
}

// terminate marks the node as ending, ends its children and only then asks canEnd. A refusal
// leaves kEnding without kFinished, but the children that agreed are finished all the same.
TEST(zqNode, TerminateRefusedByCanEndStillEndsChildren)
{
    Log log;
    Probe node("n", &log), kid1("k1", &log), kid2("k2", &log), done("f", &log);
    node.endOk = false;
    zqNode::attachChild(&kid1, &node);
    zqNode::attachChild(&done, &node);
    zqNode::attachChild(&kid2, &node);
    done.flags = zqNode::kFinished;

    EXPECT_FALSE(zqNode::terminate(&node));
    EXPECT_EQ(node.flags, zqNode::kEnding);
    EXPECT_TRUE(kid1.flags & zqNode::kFinished);
    EXPECT_TRUE(kid2.flags & zqNode::kFinished);
    // Finished child skipped; children end before the node is asked.
    EXPECT_EQ(log, (Log{"c:k1", "c:k2", "c:n"}));

    // Asked again at the next end request; a finished node is not asked again.
    log.clear();
    node.endOk = true;
    // Code -1 is the end request and takes the same path as terminate. The children are finished
    // by now, so canEnd is called on the node alone.
    EXPECT_EQ(zqNode::sendMessage(&node, -1, nullptr), 1u);
    EXPECT_EQ(node.flags, zqNode::kEnding | zqNode::kFinished);
    EXPECT_EQ(log, (Log{"c:n"}));
    log.clear();
    EXPECT_TRUE(zqNode::terminate(&node));
    EXPECT_TRUE(log.empty());
}

// An end request normally goes straight to canEnd. With kAskBeforeEnd the node first gets it as
// message -1 and may refuse, in which case it never enters the ending state. The hold blocks the
// request only together with that flag, and only when the message is not forced.
TEST(zqNode, EndRequestAndAskBeforeEnd)
{
    Log log;
    int token = 0;
    struct Case {
        std::uint32_t flags;
        bool force;
        bool pass;
        std::uint32_t answer;
        Log seen;
        bool ending;
    };
    const std::uint32_t ask = zqNode::kAskBeforeEnd;
    const std::uint32_t hold = zqNode::kMessageHold;
    // A blocked request answers with the node's flags shifted down by 27 instead of 0 or 1, so the
    // fourth case computes its expected answer from the flags.
    const Case cases[] = {
        // Without ask-before-end the hold does not stop an end request.
        {hold, false, true, 1u, {"c:n"}, true},
        {ask, false, true, 1u, {"m:n:-1", "c:n"}, true},
        {ask, false, false, 0u, {"m:n:-1"}, false},
        {ask | hold, false, true, (ask | hold) >> 27, {}, false},
        {ask | hold, true, true, 1u, {"m:n:-1", "c:n"}, true},
        {ask | hold, true, false, 0u, {"m:n:-1"}, false},
    };
    for (const Case& k : cases) {
        log.clear();
        // A fresh node for each case, since an end request that went through leaves it finished
        // and it would not be asked again.
        Probe n("n", &log);
        n.flags = k.flags;
        n.pass = k.pass;
        EXPECT_EQ(zqNode::sendMessageEx(&n, k.force, -1, &token), k.answer) << std::hex << k.flags;
        EXPECT_EQ(log, k.seen) << std::hex << k.flags;
        EXPECT_EQ((n.flags & zqNode::kEnding) != 0, k.ending) << std::hex << k.flags;
        // The parameter can be checked only where onMessage ran. In the other cases lastParam is
        // still null.
        if (!k.seen.empty() && k.seen[0] == "m:n:-1") {
            EXPECT_EQ(n.lastParam, &token);
        }
        // sendMessage has no force argument, so only the unforced cases have a counterpart to
        // compare with.
        if (!k.force) {
            // Plain sendMessage agrees on a fresh node.
            Log log2;
            Probe m("n", &log2);
            m.flags = k.flags;
            m.pass = k.pass;
            EXPECT_EQ(zqNode::sendMessage(&m, -1, &token), k.answer);
            EXPECT_EQ(log2, k.seen);
        }
    }
}

// A held node does not hear the message and answers with its flags shifted right by 27. The hold
// bit lands on bit 0, so the answer is nonzero just like a consent. 0x11 means that bits 27 and 31
// were set; lower flags drop out of the result.
TEST(zqNode, MessageHoldAnswersShiftedFlags)
{
    Log log;
    Probe node("n", &log), kid("k", &log);
    zqNode::attachChild(&kid, &node);
    node.flags = zqNode::kMessageHold;
    EXPECT_EQ(zqNode::sendMessage(&node, 9, nullptr), 1u);
    node.flags = zqNode::kMessageHold | zqNode::kExternallyOwned | zqNode::kListed;
    const std::uint32_t answer = zqNode::sendMessage(&node, 9, nullptr);
    EXPECT_EQ(answer, 0x11u);
    EXPECT_EQ(answer & 1u, 1u);
    EXPECT_TRUE(log.empty());

    // Forced: the node hears it and passes it on.
    EXPECT_EQ(zqNode::sendMessageEx(&node, true, 9, nullptr), 1u);
    EXPECT_EQ(log, (Log{"m:n:9", "m:k:9"}));
    // Not forced, sendMessageEx obeys the hold like sendMessage.
    log.clear();
    EXPECT_EQ(zqNode::sendMessageEx(&node, false, 9, nullptr), 0x11u);
    EXPECT_TRUE(log.empty());
}

// Forcing lifts the hold of the addressed node alone. Its children receive the message unforced,
// so the held one stays silent, and because it comes last its shifted flags replace the answer of
// the open child.
TEST(zqNode, ForcedMessageReachesHeldChildOnlyAsHoldAnswer)
{
    Log log;
    Probe node("n", &log), open("a", &log), held("b", &log);
    zqNode::attachChild(&open, &node);
    zqNode::attachChild(&held, &node);
    node.flags = zqNode::kMessageHold;
    held.flags = zqNode::kMessageHold;
    // The last child reached answers for the message: the held child's flags.
    EXPECT_EQ(zqNode::sendMessageEx(&node, true, 4, nullptr), zqNode::kMessageHold >> 27);
    EXPECT_EQ(log, (Log{"m:n:4", "m:a:4"}));
}

TEST(zqNode, ForwardingOrderAndAnswers)
{
    Log log;
    int token = 0;
    Probe root("r", &log), a("a", &log, 1), b("b", &log, 2), fin("f", &log, 3), aa("aa", &log);
    // Attached out of order on purpose: the priorities 1, 2 and 3 decide the forwarding order, not
    // the calls.
    zqNode::attachChild(&fin, &root);
    zqNode::attachChild(&b, &root);
    zqNode::attachChild(&a, &root);
    zqNode::attachChild(&aa, &a);
    fin.flags = zqNode::kFinished;
    b.pass = false;

    // b answers last among reached children: its refusal is the answer.
    EXPECT_EQ(zqNode::sendMessage(&root, 5, &token), 0u);
    EXPECT_EQ(log, (Log{"m:r:5", "m:a:5", "m:aa:5", "m:b:5"}));
    EXPECT_EQ(aa.lastParam, &token);

    // A refusing node keeps the message from its children.
    log.clear();
    root.pass = false;
    EXPECT_EQ(zqNode::sendMessage(&root, 5, nullptr), 0u);
    EXPECT_EQ(log, (Log{"m:r:5"}));

    // No unfinished child: the node's own answer.
    log.clear();
    // aa has no children at all and lone has only a finished one. In both cases nothing overwrites
    // the node's own consent, so the answer is 1.
    EXPECT_EQ(zqNode::sendMessage(&aa, 6, nullptr), 1u);
    Probe lone("l", &log);
    zqNode::attachChild(&fin, &lone);  // moves the finished node under `lone`
    EXPECT_EQ(zqNode::sendMessage(&lone, 6, nullptr), 1u);
    EXPECT_EQ(log, (Log{"m:aa:6", "m:l:6"}));

    // Broadcast skips the node itself and finished children.
    log.clear();
    b.pass = true;
    // broadcast takes the parameter before the code, the reverse of sendMessage. root still
    // refuses messages at this point, yet its children are reached because root itself is not
    // asked.
    EXPECT_EQ(zqNode::broadcast(&root, &token, 8), 1u);
    EXPECT_EQ(log, (Log{"m:a:8", "m:aa:8", "m:b:8"}));
    EXPECT_EQ(zqNode::broadcast(&lone, nullptr, 8), 0u);  // only a finished child
    EXPECT_EQ(zqNode::sendMessage(nullptr, 8, nullptr), 0u);
}

// Both walks visit a node before its children and finish one child's subtree before moving to the
// next sibling.
TEST(zqNode, TreeWalksVisitInChildOrderAndHonourHolds)
{
    Log log;
    Probe root("r", &log), a("a", &log, 1), b("b", &log, 2), c("c", &log, 3);
    Probe aa("aa", &log), bb("bb", &log), cc("cc", &log);
    zqNode::attachChild(&c, &root);
    zqNode::attachChild(&a, &root);
    zqNode::attachChild(&b, &root);
    zqNode::attachChild(&aa, &a);
    zqNode::attachChild(&bb, &b);
    zqNode::attachChild(&cc, &c);

    zqNode::updateTree(&root);
    EXPECT_EQ(log, (Log{"u:r", "u:a", "u:aa", "u:b", "u:bb", "u:c", "u:cc"}));

    // Ending and finished nodes are not run, but their children are.
    log.clear();
    // These flags silence only the node that carries them: a and b are missing from the log while
    // aa and bb still draw.
    a.flags = zqNode::kEnding;
    b.flags = zqNode::kFinished;
    zqNode::drawTree(&root);
    EXPECT_EQ(log, (Log{"d:r", "d:aa", "d:bb", "d:c", "d:cc"}));

    // Each hold bit drops the whole subtree from its own walk only.
    log.clear();
    // a is held for updates and c for drawing, so a and aa are missing from the first walk and c
    // and cc from the second. Unlike the ending state, a hold takes the children with it.
    a.flags = zqNode::kUpdateHold;
    b.flags = 0;
    c.flags = zqNode::kDrawHold;
    zqNode::updateTree(&root);
    zqNode::drawTree(&root);
    EXPECT_EQ(log, (Log{"u:r", "u:b", "u:bb", "u:c", "u:cc", "d:r", "d:a", "d:aa", "d:b", "d:bb"}));

    log.clear();
    root.flags = zqNode::kUpdateHold;
    zqNode::updateTree(&root);
    zqNode::updateTree(nullptr);
    EXPECT_TRUE(log.empty());
}

// Detaching clears a's nextSibling while the walk is standing on it. The walk must therefore have
// fetched the next child before calling update, or b would never be reached.
TEST(zqNode, WalkContinuesPastChildThatUnlinksItself)
{
    Log log;
    Probe root("r", &log), a("a", &log, 1), b("b", &log, 2);
    zqNode::attachChild(&a, &root);
    zqNode::attachChild(&b, &root);
    a.onUpdate = [](Probe* self) { zqNode::detach(self); };
    zqNode::updateTree(&root);
    EXPECT_EQ(log, (Log{"u:r", "u:a", "u:b"}));
    EXPECT_EQ(children(root), (std::vector<zqNode*>{&b}));
}

// The two list operations treat equal priorities differently. Merge puts nodes of the second list
// ahead of equal ones in the first, while insert places the new node behind its equals.
TEST(zqNode, ListMergeAndInsertKeepOrder)
{
    Log log;
    Probe a1("a1", &log, 1), a3("a3", &log, 3), a5("a5", &log, 5);
    Probe b3("b3", &log, 3), b5("b5", &log, 5), b7("b7", &log, 7);
    // Linked by hand into two lists that are already in priority order, which the merge relies on.
    // The result alternates at each tie: b3 before a3 and b5 before a5.
    a1.groupLink = &a3;
    a3.groupLink = &a5;
    b3.groupLink = &b5;
    b5.groupLink = &b7;
    zqNode* head = zqNodeListMerge(&a1, &b3);
    EXPECT_EQ(groupList(head), (std::vector<zqNode*>{&a1, &b3, &a3, &b5, &a5, &b7}));

    EXPECT_EQ(zqNodeListMerge(nullptr, nullptr), nullptr);
    Probe x("x", &log, 2), y("y", &log, 2);
    EXPECT_EQ(zqNodeListMerge(&x, nullptr), &x);
    EXPECT_EQ(zqNodeListMerge(nullptr, &y), &y);
    // x and y share priority 2, so y from the second argument comes first and the returned head is
    // not the first argument.
    EXPECT_EQ(groupList(zqNodeListMerge(&x, &y)), (std::vector<zqNode*>{&y, &x}));

    // Insert: after every node of lower or equal priority.
    Probe i5("i5", &log, 5), i5b("i5b", &log, 5), i0("i0", &log, 0), i9("i9", &log, 9);
    zqNode* list = zqNodeListInsert(nullptr, &i5);
    list = zqNodeListInsert(list, &i9);
    list = zqNodeListInsert(list, &i5b);
    // Priority 0 goes in front of everything, so the head changes. Callers must keep the returned
    // pointer, as the old one would now skip i0.
    list = zqNodeListInsert(list, &i0);
    EXPECT_EQ(groupList(list), (std::vector<zqNode*>{&i0, &i5, &i5b, &i9}));
    EXPECT_EQ(zqNodeListInsert(list, nullptr), list);
}

}  // namespace
