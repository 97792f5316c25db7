#include "zq/zqNode.h"

namespace {

// Program-wide serial counter; only the main thread builds nodes.
std::uint64_t g_serialCounter = 0;

bool isFinished(const zqNode* node) { return (node->flags & zqNode::kFinished) != 0; }

std::uint32_t holdAnswer(const zqNode* node) { return node->flags >> zqNode::kHoldAnswerShift; }

// sendMessage to every unfinished child in child order. The next sibling is
// read before each call, so a child that unlinks itself does not cut the walk
// short. Answers the last child's answer, or `noChild` when none was reached.
std::uint32_t forwardToChildren(zqNode* node, std::int32_t code, void* param, std::uint32_t noChild)
{
    std::uint32_t answer = noChild;
    zqNode* next = nullptr;
    for (zqNode* child = node->firstChild; child != nullptr; child = next) {
        next = child->nextSibling;
        if (!isFinished(child))
            answer = zqNode::sendMessage(child, code, param);
    }
    return answer;
}

std::uint32_t deliver(zqNode* node, bool force, std::int32_t code, void* param)
{
    if (node == nullptr)
        return 0;
    const bool held = !force && (node->flags & zqNode::kMessageHold) != 0;

    if (code == zqNode::kEndRequest) {
        if (node->flags & zqNode::kAskBeforeEnd) {
            if (held)
                return holdAnswer(node);
            if (!node->onMessage(code, param))
                return 0;  // end refused
        }
        return zqNode::terminate(node) ? 1u : 0u;
    }

    if (held)
        return holdAnswer(node);
    const bool pass = node->onMessage(code, param);
    if (!pass)
        return 0;
    return forwardToChildren(node, code, param, 1u);
}

// True when `node` is `of` or one of its ancestors.
bool isSelfOrAncestor(const zqNode* node, const zqNode* of)
{
    for (const zqNode* p = of; p != nullptr; p = p->parent)
        if (p == node)
            return true;
    return false;
}

}  // namespace

zqNode::zqNode()
{
    serial = ++g_serialCounter;
    if (serial == 0) {
        // Serial 0 is never handed out.
        g_serialCounter = 1;
        serial = 1;
    }
}

zqNode::~zqNode()
{
    // Groups and owners unlink a node before deleting it; this only keeps a
    // node deleted while still linked from leaving dangling links behind.
    detach(this);
    zqNode* next = nullptr;
    for (zqNode* child = firstChild; child != nullptr; child = next) {
        next = child->nextSibling;
        child->parent = nullptr;
        child->nextSibling = nullptr;
        child->prevSibling = nullptr;
    }
    firstChild = nullptr;
}

bool zqNode::onMessage(std::int32_t, void*)
{
    return true;
}

void zqNode::attachChild(zqNode* child, zqNode* parent)
{
    if (child == nullptr || parent == nullptr)
        return;
    // Linking a node under itself or its own subtree would make a loop that
    // every walk would follow for ever.
    if (isSelfOrAncestor(child, parent))
        return;
    // A node moved from another parent leaves that parent's list intact.
    if (child->parent != nullptr)
        detach(child);

    zqNode* prev = nullptr;
    zqNode* cur = parent->firstChild;
    while (cur != nullptr && cur->priority <= child->priority) {
        prev = cur;
        cur = cur->nextSibling;
    }
    child->parent = parent;
    child->prevSibling = prev;
    child->nextSibling = cur;
    if (prev != nullptr)
        prev->nextSibling = child;
    else
        parent->firstChild = child;
    if (cur != nullptr)
        cur->prevSibling = child;

    if (parent->flags & kListed)
        parent->flags |= kChildrenAdded;
}

void zqNode::detach(zqNode* node)
{
    if (node == nullptr || node->parent == nullptr)
        return;
    if (node->prevSibling != nullptr)
        node->prevSibling->nextSibling = node->nextSibling;
    else if (node->parent->firstChild == node)
        node->parent->firstChild = node->nextSibling;
    if (node->nextSibling != nullptr)
        node->nextSibling->prevSibling = node->prevSibling;
    node->parent = nullptr;
    node->nextSibling = nullptr;
    node->prevSibling = nullptr;
}

bool zqNode::terminate(zqNode* node)
{
    if (node == nullptr)
        return false;
    node->flags |= kEnding;
    zqNode* next = nullptr;
    for (zqNode* child = node->firstChild; child != nullptr; child = next) {
        next = child->nextSibling;
        if (!isFinished(child))
            sendMessage(child, kEndRequest, nullptr);
    }
    if (!isFinished(node) && node->canEnd())
        node->flags |= kFinished;
    return isFinished(node);
}

std::uint32_t zqNode::sendMessage(zqNode* node, std::int32_t code, void* param)
{
    return deliver(node, false, code, param);
}

std::uint32_t zqNode::sendMessageEx(zqNode* node, bool force, std::int32_t code, void* param)
{
    // The forwarding is the broadcast's; the answer follows sendMessage's rule
    // (last child reached, else the node's own answer).
    return deliver(node, force, code, param);
}

std::uint32_t zqNode::broadcast(zqNode* node, void* param, std::int32_t code)
{
    if (node == nullptr)
        return 0;
    return forwardToChildren(node, code, param, 0u);
}

namespace {

template <typename Call>
void walkTree(zqNode* node, std::uint32_t holdBit, Call call)
{
    if (node->flags & holdBit)
        return;
    if ((node->flags & (zqNode::kEnding | zqNode::kFinished)) == 0)
        call(node);
    // Ending and finished nodes still have their children walked.
    zqNode* next = nullptr;
    for (zqNode* child = node->firstChild; child != nullptr; child = next) {
        next = child->nextSibling;
        walkTree(child, holdBit, call);
    }
}

}  // namespace

void zqNode::updateTree(zqNode* node)
{
    if (node != nullptr)
        walkTree(node, kUpdateHold, [](zqNode* n) { n->update(); });
}

void zqNode::drawTree(zqNode* node)
{
    if (node != nullptr)
        walkTree(node, kDrawHold, [](zqNode* n) { n->draw(); });
}

zqNode* zqNodeListMerge(zqNode* a, zqNode* b)
{
    zqNode* head = nullptr;
    zqNode** tail = &head;
    while (a != nullptr && b != nullptr) {
        // Equal priorities: b's node first.
        if (b->priority <= a->priority) {
            *tail = b;
            b = b->groupLink;
        } else {
            *tail = a;
            a = a->groupLink;
        }
        tail = &(*tail)->groupLink;
    }
    *tail = (a != nullptr) ? a : b;
    return head;
}

zqNode* zqNodeListInsert(zqNode* head, zqNode* node)
{
    if (node == nullptr)
        return head;
    zqNode** link = &head;
    while (*link != nullptr && (*link)->priority <= node->priority)
        link = &(*link)->groupLink;
    node->groupLink = *link;
    *link = node;
    return head;
}

void zqNodeSetSerialCounter(std::uint64_t value)
{
    g_serialCounter = value;
}

std::uint64_t zqNodeSerialCounter()
{
    return g_serialCounter;
}
