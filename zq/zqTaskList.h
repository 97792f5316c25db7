#pragma once
// The three node lists of a task group and their upkeep.
//
// A task group keeps every node of the trees it was given in flat lists
// chained through the node's group link and sorted by ascending priority:
//   live     nodes that run (their tree roots are walked each pass);
//   pending  nodes added since the last pass, merged into live at the next;
//   closing  nodes that are ending or finished and wait to be deleted.
// The passes and the actor layer call the operations below. Main thread only;
// nothing here is locked.
//
// Handlers called from inside these operations (update, draw, canEnd,
// onMessage, destructors) may add nodes or take nodes out with remove(): the
// walks keep their place through such changes.
#include <cstdint>

#include "zq/zqNode.h"

// Every descendant of `node` (depth first, sibling order) that is not yet
// listed loses the removed and childrenAdded flags, becomes listed and is
// inserted into the sorted list `*list` after nodes of lower or equal
// priority. A node already listed stays where it is: one node can stand in one
// list only.
void zqNodeAddDescendants(zqNode** list, zqNode* node);
// As zqNodeAddDescendants; used for subtrees that grew under listed nodes.
void zqNodeAddNewDescendants(zqNode** list, zqNode* node);
// ORs `flag` into every descendant of `node`.
void zqNodeMarkDescendants(zqNode* node, std::uint32_t flag);

// The end request as a task group makes it. A node that asks before ending is
// left alone while it holds its messages (answer: its flags >> 27) and when its
// onMessage(-1, null) refuses (answer 0). Otherwise the node starts to end;
// the answer is 1 when it is finished, else 0.
std::uint32_t zqTaskGroupEndNode(zqNode* node);

class zqTaskList {
public:
    // Rounds of 10 ms that terminateAll waits for unwilling nodes before it
    // gives up on them (about three seconds).
    static constexpr int kDefaultEndRoundLimit = 300;

    zqTaskList() = default;
    zqTaskList(const zqTaskList&) = delete;
    zqTaskList& operator=(const zqTaskList&) = delete;

    // False when the node's level is below the threshold, else true when it
    // is not finished.
    bool isRunnable(const zqNode* node) const;

    // Puts the node and its whole subtree into the pending list (each node by
    // its own priority, after nodes of equal priority). Nodes already listed
    // are left where they are. A null node does nothing.
    void add(zqNode* node);
    // Takes the node and its subtree out: unlinks the node from its parent,
    // then drops it and every descendant from the three lists, clearing their
    // listed flag. Nothing is ended or deleted. A null node does nothing.
    void remove(zqNode* node);
    // Lists the new descendants of every node whose childrenAdded flag is set
    // (the flag is cleared), into the pending list.
    void resortChanged();
    // Merges the pending list into the live list; among equal priorities the
    // nodes already live come first. Pending is empty afterwards.
    void mergePending();
    // Asks every closing node to end again, then moves each ending node of the
    // live list, in live order, to the front of the closing list and asks it
    // to end. Answers the last end answer.
    std::uint32_t collectEnding();
    // Takes every finished, childless node off the closing list, unlinks it
    // from its parent and deletes it unless it is externally owned; hasClosing
    // tells afterwards whether closing nodes are left.
    void purgeFinished();
    // Ends every node, in rounds of 10 ms, until the pending and the closing
    // lists stay empty, then takes the nodes still live out undeleted (they
    // refused their end). Nodes that keep the lists busy for endRoundLimit
    // rounds are named on standard error and taken out undeleted as well, so
    // that a shutdown never waits for ever.
    void terminateAll();

    // One pass: prepare, merge, run the update (or draw) of every runnable
    // tree root in list order, collect and sweep.
    void runPass(bool drawPass);

    zqNode* live = nullptr;
    zqNode* pending = nullptr;
    zqNode* closing = nullptr;
    std::int32_t threshold = 0;   // a tree runs only when its root's level is at least this
    std::uint8_t hasClosing = 0;  // set by every sweep
    int endRoundLimit = kDefaultEndRoundLimit;

private:
    // Drops every node carrying the removed flag from the three lists.
    void purgeRemoved();
    static bool unlinkFrom(zqNode** list, zqNode* node);

    // The node a walk in progress visits next; purgeRemoved moves it on when
    // that node leaves its list.
    zqNode* cursor_ = nullptr;
    // The closing node after which collectEnding puts the next ending node
    // (null: at the front); purgeRemoved moves it back when it leaves.
    zqNode* anchor_ = nullptr;
};
