/*
 * Keeps a task group's nodes in three chains and moves them from pending to live to closing until
 * they are deleted. A pass lists new descendants, merges them, runs the tree roots of the live
 * chain, then collects ending nodes and sweeps finished ones. The chains share each node's single
 * group link, so a node can stand in one of them only. A walk keeps its successor in cursor_,
 * which a removal moves on, so handlers may take nodes out meanwhile. As there is one cursor_,
 * only one such walk can be in progress at a time.
 */
#include "zq/zqTaskList.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <string>
#include <typeinfo>

#include "zq/zqSync.h"

namespace {

// The node after `cur` in a depth-first, sibling-order walk of `root`'s
// subtree (root itself excluded); null at the end.
zqNode* nextInSubtree(zqNode* cur, const zqNode* root)
{
    if (cur->firstChild != nullptr)
        return cur->firstChild;
    // Climbs until a node on the way up has a next sibling; meeting root ends the walk, so root's
    // own siblings are not entered.
    while (cur != root) {
        if (cur->nextSibling != nullptr)
            return cur->nextSibling;
        cur = cur->parent;
    }
    return nullptr;
}

template <typename Visit>
void forEachDescendant(zqNode* node, Visit visit)
{
    if (node == nullptr)
        return;
    // The successor is read from d's tree links after the visit, so visit must neither unlink nor
    // delete d.
    for (zqNode* d = node->firstChild; d != nullptr; d = nextInSubtree(d, node))
        visit(d);
}

// Lists one node, unless it already stands in a list: inserting it twice
// would tie its group link into a loop.
void listOne(zqNode** list, zqNode* node)
{
    if (node->flags & zqNode::kListed)
        return;
    // A leftover removed flag would make the next purge drop the node again. The childrenAdded
    // flag is not needed, as the callers go on to list the node's descendants themselves.
    node->flags &= ~(zqNode::kRemoved | zqNode::kChildrenAdded);
    node->flags |= zqNode::kListed;
    *list = zqNodeListInsert(*list, node);
}

std::string typeName(const zqNode* node)
{
    const char* raw = typeid(*node).name();
    int status = 0;
    char* nice = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string out = (status == 0 && nice != nullptr) ? nice : raw;
    // The demangled text is malloc memory, already copied into out; free accepts the null of a
    // failed call.
    std::free(nice);
    return out;
}

void reportUnended(const char* where, zqNode* list)
{
    for (zqNode* n = list; n != nullptr; n = n->groupLink)
        std::fprintf(stderr, "  %s node %s serial %llu flags 0x%08x\n", where, typeName(n).c_str(),
                     static_cast<unsigned long long>(n->serial), static_cast<unsigned>(n->flags));
}

}  // namespace

void zqNodeAddDescendants(zqNode** list, zqNode* node)
{
    if (list == nullptr)
        return;
    forEachDescendant(node, [list](zqNode* d) { listOne(list, d); });
}

void zqNodeAddNewDescendants(zqNode** list, zqNode* node)
{
    zqNodeAddDescendants(list, node);
}

void zqNodeMarkDescendants(zqNode* node, std::uint32_t flag)
{
    forEachDescendant(node, [flag](zqNode* d) { d->flags |= flag; });
}

std::uint32_t zqTaskGroupEndNode(zqNode* node)
{
    if (node == nullptr)
        return 0;
    if (node->flags & zqNode::kAskBeforeEnd) {
        // The hold is tested before onMessage, so a holding node does not receive the end request.
        if (node->flags & zqNode::kMessageHold)
            return node->flags >> zqNode::kHoldAnswerShift;
        if (!node->onMessage(zqNode::kEndRequest, nullptr))
            return 0;
    }
    return zqNode::terminate(node) ? 1u : 0u;
}

bool zqTaskList::isRunnable(const zqNode* node) const
{
    if (node->level < threshold)
        return false;
    return (node->flags & zqNode::kFinished) == 0;
}

void zqTaskList::add(zqNode* node)
{
    if (node == nullptr)
        return;
    // The subtree is walked even when the node itself is already listed, so a second add picks up
    // descendants that came later.
    listOne(&pending, node);
    zqNodeAddDescendants(&pending, node);
}

bool zqTaskList::unlinkFrom(zqNode** list, zqNode* node)
{
    // link addresses whatever pointer leads to the node, the list head or a predecessor's group
    // link, so removing the head needs no case of its own.
    for (zqNode** link = list; *link != nullptr; link = &(*link)->groupLink) {
        if (*link == node) {
            *link = node->groupLink;
            node->groupLink = nullptr;
            return true;
        }
    }
    return false;
}

void zqTaskList::purgeRemoved()
{
    for (zqNode** list : {&live, &pending, &closing}) {
        // Last node kept so far in this list. With closing X, Y, Z and anchor_ at Y, dropping Y
        // moves anchor_ to X; dropping X too leaves null, which means the front.
        zqNode* prevKept = nullptr;
        zqNode** link = list;
        while (*link != nullptr) {
            zqNode* n = *link;
            if ((n->flags & zqNode::kRemoved) == 0) {
                prevKept = n;
                link = &n->groupLink;
                continue;
            }
            *link = n->groupLink;
            // With cursor_ at B in A, B, C and both B and C marked, B moves it to C and C moves it
            // to null, so the walk ends without visiting either.
            if (cursor_ == n)
                cursor_ = n->groupLink;  // a dropped successor is met next and moves it on again
            if (anchor_ == n)
                anchor_ = prevKept;
            n->groupLink = nullptr;
            n->flags &= ~(zqNode::kRemoved | zqNode::kListed);
        }
    }
}

void zqTaskList::remove(zqNode* node)
{
    if (node == nullptr)
        return;
    zqNode::detach(node);
    // Marking the whole subtree lets one sweep take out its nodes whichever of the three lists
    // each stands in.
    node->flags |= zqNode::kRemoved;
    zqNodeMarkDescendants(node, zqNode::kRemoved);
    purgeRemoved();
    // Descendants that were not listed keep no stale mark that a later
    // removal elsewhere could mistake.
    node->flags &= ~zqNode::kRemoved;
    forEachDescendant(node, [](zqNode* d) { d->flags &= ~zqNode::kRemoved; });
}

void zqTaskList::resortChanged()
{
    for (zqNode** list : {&live, &pending, &closing}) {
        // A descendant inserted before n in pending is not met by this walk, but nothing is lost:
        // its own descendants are listed by the same call.
        for (zqNode* n = *list; n != nullptr; n = n->groupLink) {
            if (n->flags & zqNode::kChildrenAdded) {
                n->flags &= ~zqNode::kChildrenAdded;
                zqNodeAddNewDescendants(&pending, n);
            }
        }
    }
}

void zqTaskList::mergePending()
{
    // zqNodeListMerge puts the second list's node first on equal priorities.
    live = zqNodeListMerge(pending, live);
    pending = nullptr;
}

std::uint32_t zqTaskList::collectEnding()
{
    std::uint32_t answer = 0;
    for (zqNode* n = closing; n != nullptr; n = cursor_) {
        cursor_ = n->groupLink;
        answer = zqNode::terminate(n) ? 1u : 0u;
    }
    anchor_ = nullptr;
    for (zqNode* n = live; n != nullptr; n = cursor_) {
        cursor_ = n->groupLink;
        if ((n->flags & zqNode::kEnding) == 0)
            continue;
        // Both lists chain through groupLink, so the node must leave live before its link is
        // rewritten.
        unlinkFrom(&live, n);
        // Inserting behind anchor_ keeps live order: with live A, B, C, where A and C are ending,
        // and X closing, the closing list becomes A, C, X.
        if (anchor_ == nullptr) {
            n->groupLink = closing;
            closing = n;
        } else {
            n->groupLink = anchor_->groupLink;
            anchor_->groupLink = n;
        }
        // Set before terminate, so that if a handler removes n, the purge can move anchor_ back.
        anchor_ = n;
        answer = zqNode::terminate(n) ? 1u : 0u;
    }
    cursor_ = nullptr;
    anchor_ = nullptr;
    return answer;
}

void zqTaskList::purgeFinished()
{
    for (zqNode* n = closing; n != nullptr; n = cursor_) {
        cursor_ = n->groupLink;
        // A finished parent waits for its children. With closing P, C and C the finished child of
        // P, this sweep deletes C and the next one P; in the order C, P both go at once.
        if ((n->flags & zqNode::kFinished) == 0 || n->firstChild != nullptr)
            continue;
        // The node leaves list and tree before the delete, so a destructor that removes other
        // nodes does not meet it in a chain.
        unlinkFrom(&closing, n);
        n->flags &= ~zqNode::kListed;
        zqNode::detach(n);
        if ((n->flags & zqNode::kExternallyOwned) == 0)
            delete n;
    }
    cursor_ = nullptr;
    hasClosing = closing != nullptr ? 1 : 0;
}

void zqTaskList::terminateAll()
{
    for (int round = 1;; ++round) {
        // A node that refuses stays live and is asked again in every further round.
        for (zqNode* n = live; n != nullptr; n = cursor_) {
            cursor_ = n->groupLink;
            zqTaskGroupEndNode(n);
        }
        cursor_ = nullptr;
        resortChanged();
        mergePending();
        collectEnding();
        purgeFinished();
        zqSleep(10);
        // Pending was emptied by the merge, so it is filled here only if handlers run by the
        // collect or the sweep listed new nodes. Live nodes do not prolong the wait.
        if (pending == nullptr && closing == nullptr)
            break;
        if (round >= endRoundLimit) {
            std::fprintf(stderr,
                         "zqTaskGroup: nodes still not ended after %d rounds of 10 ms; "
                         "taking them out of the group without deleting them:\n",
                         round);
            reportUnended("closing", closing);
            reportUnended("pending", pending);
            while (closing != nullptr)
                remove(closing);
            // Each remove drops at least the list's head, so the loop comes to an end.
            while (pending != nullptr)
                remove(pending);
            break;
        }
    }
    // Nodes that refused their end request never left the live list.
    while (live != nullptr)
        remove(live);
}

void zqTaskList::runPass(bool drawPass)
{
    resortChanged();
    mergePending();
    for (zqNode* n = live; n != nullptr; n = cursor_) {
        cursor_ = n->groupLink;
        // Children stand in the live list too, but are reached through their root's tree call;
        // running them here would run them twice.
        if (n->parent != nullptr || !isRunnable(n))
            continue;
        if (drawPass)
            zqNode::drawTree(n);
        else
            zqNode::updateTree(n);
    }
    cursor_ = nullptr;
    // Runs after draw passes as well, so a node that ends while drawing need not wait for the next
    // update.
    collectEnding();
    purgeFinished();
}
