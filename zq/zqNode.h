#pragma once
// Task-tree node: the base of every actor. A node has a parent, children kept
// in ascending priority, state flags and a serial. Task groups hold the
// top-level nodes and walk their trees each frame; messages travel down from
// a node to its children.
//
// Main thread only: nothing here is locked.
#include <cstdint>

class zqNode {
public:
    // Flag bits.
    static constexpr std::uint32_t kEnding = 0x1;          // an end request was received
    static constexpr std::uint32_t kFinished = 0x2;        // canEnd agreed: no more update, draw or messages
    static constexpr std::uint32_t kListed = 0x4;          // stands in one of its task group's lists
    static constexpr std::uint32_t kDrawHold = 0x2000000;  // draw walk skips the whole subtree
    static constexpr std::uint32_t kUpdateHold = 0x4000000;   // update walk skips the whole subtree
    static constexpr std::uint32_t kMessageHold = 0x8000000;  // messages answered with flags >> 27
    static constexpr std::uint32_t kRemoved = 0x10000000;        // subtree being taken out of its group
    static constexpr std::uint32_t kChildrenAdded = 0x20000000;  // a child joined this listed node
    static constexpr std::uint32_t kAskBeforeEnd = 0x40000000;   // end requests go through onMessage(-1) first
    static constexpr std::uint32_t kExternallyOwned = 0x80000000;  // the group unlinks it but never deletes it

    // Shift that turns the flags into the answer of a held node.
    static constexpr int kHoldAnswerShift = 27;

    static constexpr std::int32_t kEndRequest = -1;  // message code of the end request
    static constexpr std::uint16_t kDefaultPriority = 0x7FFF;
    static constexpr std::int8_t kDefaultLevel = 127;

    zqNode();
    virtual ~zqNode();

    zqNode(const zqNode&) = delete;
    zqNode& operator=(const zqNode&) = delete;

    // Per-frame work and drawing; nothing by default.
    virtual void update() {}
    virtual void draw() {}
    // True when the node may finish.
    virtual bool canEnd() { return true; }
    // True means: pass the message on to the children.
    virtual bool onMessage(std::int32_t code, void* param);

    // Links `child` under `parent`, after every child of lower or equal
    // priority. A listed parent gets kChildrenAdded.
    static void attachChild(zqNode* child, zqNode* parent);
    // Unlinks the node from its parent and siblings.
    static void detach(zqNode* node);
    // Marks the node ending, sends the end request to its unfinished children,
    // then asks canEnd. True when the node is finished.
    static bool terminate(zqNode* node);

    // Message answers are 32-bit words read as booleans (non-zero = true):
    // 0 or 1 from onMessage and canEnd, or flags >> 27 from a node holding
    // its messages (bit 0 always set then; the upper bits show which other
    // high flags the node carries).
    static std::uint32_t sendMessage(zqNode* node, std::int32_t code, void* param);
    // As sendMessage, but a true `force` ignores this node's message hold
    // (its children still obey their own).
    static std::uint32_t sendMessageEx(zqNode* node, bool force, std::int32_t code, void* param);
    // sendMessage to every unfinished child, in child order. Answers the last
    // child's answer, 0 when no child was reached.
    static std::uint32_t broadcast(zqNode* node, void* param, std::int32_t code);

    // Recursive per-frame walks used by the task groups.
    static void updateTree(zqNode* node);
    static void drawTree(zqNode* node);

    zqNode* groupLink = nullptr;  // next node in the task group's list
    zqNode* parent = nullptr;
    zqNode* firstChild = nullptr;
    zqNode* nextSibling = nullptr;
    zqNode* prevSibling = nullptr;
    std::uint32_t flags = 0;
    std::uint16_t priority = kDefaultPriority;  // lower runs first
    std::int8_t level = kDefaultLevel;          // compared with the group's threshold
    std::uint64_t serial = 0;
};

// Merges two group-link lists sorted by ascending priority; on equal
// priorities the node of `b` comes first. Answers the new head.
zqNode* zqNodeListMerge(zqNode* a, zqNode* b);
// Inserts one node into a sorted group-link list after every node of lower or
// equal priority. Answers the new head.
zqNode* zqNodeListInsert(zqNode* head, zqNode* node);

// Test and diagnostic hooks on the program-wide serial counter. The next node
// built gets counter + 1 (1 when that wraps to 0).
void zqNodeSetSerialCounter(std::uint64_t value);
std::uint64_t zqNodeSerialCounter();
