/*
 * Turns a packed directory-tree block into a linked tree inside one caller-supplied memory area
 * and serves it as a read-only file system. A compressed block goes through unpack first; check
 * then validates and measures the block, and build relies on those results while copying records,
 * child lists and names. Lookups by path, index or key resolve links to a file or directory node,
 * and openNode makes the file that reads it, wrapped in a block stream when the entry is packed.
 * Builder and readers share the segment table, which says where an entry's bytes lie.
 */
#include "zq/zqDataTree.h"

#include <zlib.h>

#include <cstring>
#include <new>
#include <vector>

#include "zq/zqBlockStream.h"
#include "zq/zqFileDevice.h"
#include "zq/zqSegmentTable.h"

namespace {

// Numbers are put together byte by byte, so the block needs no alignment and the host's byte order
// does not matter: bytes 34 12 give 0x1234.
std::uint16_t le16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

std::uint32_t le32(const std::uint8_t* p)
{
    // Each byte is widened before the shift; a plain int would overflow when a top byte of 0x80 or
    // more is shifted by 24.
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

bool knownStamp(std::uint32_t stamp)
{
    return stamp == zqDataTreeStamp2005 || stamp == zqDataTreeStamp2006a ||
           stamp == zqDataTreeStamp2006b;
}

// Rounds up to a multiple of 8: 33 becomes 40, and 40 stays 40.
std::uint64_t align8(std::uint64_t v) { return (v + 7) & ~std::uint64_t(7); }

constexpr std::uint32_t kTreeRecordSize = 28;
constexpr std::uint64_t kNodesStart = 32;  // the 28-byte record, aligned for the nodes

// What a checked block holds.
struct Plan {
    // Borrowed from the caller, who must keep the block until build has copied from it.
    const std::uint8_t* block = nullptr;
    std::uint64_t usable = 0;  // unpacked size, within the given size
    std::uint32_t nodeCount = 0;
    std::uint32_t root = zqDataTreeNoIndex;
    std::uint32_t nodesOffset = 0;
    // The sum of both list counts over all directories; build lays out that many 32-bit indices
    // behind the nodes.
    std::uint64_t childEntries = 0;
    // Includes one terminating zero for each name.
    std::uint64_t nameBytes = 0;
    // The bytes build needs from the caller.
    std::uint64_t built = 0;
};

// Compares by subtraction so that a huge length cannot wrap round. With 100 usable bytes, offset
// 90 and length 20 fail because 20 is more than the 10 left.
bool inBlock(const Plan& plan, std::uint64_t offset, std::uint64_t length)
{
    return offset <= plan.usable && length <= plan.usable - offset;
}

// Does no checking: the index must be below nodeCount, and the whole record array must already
// have passed inBlock.
const std::uint8_t* record(const Plan& plan, std::uint32_t index)
{
    return plan.block + plan.nodesOffset + std::uint64_t(index) * zqDataTreeNodeRecordSize;
}

// Checks every offset, count and index of the block, and that the
// directories form one tree under the root.
bool check(const void* blockPtr, std::uint64_t size, Plan* plan)
{
    const auto* b = static_cast<const std::uint8_t*>(blockPtr);
    // The size test has to come before le32 reads the stamp, and it also covers the fixed header
    // reads that follow.
    if (!b || size < zqDataTreeHeaderSize || !knownStamp(le32(b)))
        return false;
    if (le32(b + 36) != 0)
        return false;  // still compressed
    // Added in 64 bits, as two large 32-bit fields could wrap to a small sum and pass the size
    // test. Bytes after this sum are ignored, because later offsets are checked against usable.
    std::uint64_t unpacked = std::uint64_t(zqDataTreeHeaderSize) + le32(b + 8) + le32(b + 16);
    if (unpacked > size)
        return false;  // truncated
    plan->block = b;
    plan->usable = unpacked;
    plan->nodesOffset = le32(b + 4);
    plan->nodeCount = le16(b + 12);
    plan->root = le16(b + 14);
    // A block without nodes is valid and gives an empty tree whose root() is null.
    if (plan->nodesOffset == 0 || plan->nodeCount == 0) {
        plan->nodeCount = 0;
        plan->root = zqDataTreeNoIndex;
        plan->built = kTreeRecordSize;
        return true;
    }
    if (plan->nodesOffset < zqDataTreeHeaderSize ||
        !inBlock(*plan, plan->nodesOffset,
                 std::uint64_t(plan->nodeCount) * zqDataTreeNodeRecordSize))
        return false;
    // The short circuit matters: the root's record may be read only once its index is known to be
    // in range.
    if (plan->root >= plan->nodeCount || record(*plan, plan->root)[0] != zqDataTreeKindDirectory)
        return false;

    // One flag for each node, set when some directory lists it.
    std::vector<std::uint8_t> parents(plan->nodeCount, 0);
    for (std::uint32_t i = 0; i < plan->nodeCount; ++i) {
        const std::uint8_t* r = record(*plan, i);
        std::uint8_t kind = r[0];
        // build and resolveLink choose how to read a record by its kind, so a value outside the
        // known range is refused here.
        if (kind < zqDataTreeKindFile || kind > zqDataTreeKindLinkNode)
            return false;
        std::uint16_t nameLength = le16(r + 2);
        if (!inBlock(*plan, le32(r + 4), nameLength))
            return false;
        plan->nameBytes += std::uint64_t(nameLength) + 1;
        // Only this kind of link holds a node index. A link by key is looked up when it is
        // followed, and may then find nothing.
        if (kind == zqDataTreeKindLinkNode && le32(r + 8) >= plan->nodeCount)
            return false;
        if (kind != zqDataTreeKindDirectory)
            continue;
        // Both lists have the same form, a count followed by an offset: files at 8 and 12,
        // subdirectories at 16 and 20 (8 + 8 × 1 and 12 + 8 × 1).
        for (int list = 0; list < 2; ++list) {
            std::uint32_t count = le32(r + 8 + 8 * list);
            std::uint32_t offset = le32(r + 12 + 8 * list);
            if (count == 0)
                continue;
            // The product is 64-bit: a count of 0x40000000 needs 0x100000000 bytes, which would be
            // 0 in 32 bits.
            if (!inBlock(*plan, offset, std::uint64_t(count) * 4))
                return false;
            for (std::uint32_t k = 0; k < count; ++k) {
                std::uint32_t child = le32(plan->block + offset + 4ull * k);
                // A child listed twice, in one list or in two, is refused, and so is the root as a
                // child. This also keeps the sum of child entries below the node count.
                if (child >= plan->nodeCount || child == plan->root || parents[child] != 0)
                    return false;
                parents[child] = 1;
            }
            plan->childEntries += count;
        }
    }
    // With at most one parent each, the nodes reached from the root form a
    // tree; a node with a parent that the root does not reach sits in a
    // cycle.
    std::vector<std::uint8_t> reached(plan->nodeCount, 0);
    // An explicit stack keeps deep nesting off the call stack. Counts and offsets can be used
    // again without checks, since the loop above has tested them.
    std::vector<std::uint32_t> stack{plan->root};
    reached[plan->root] = 1;
    while (!stack.empty()) {
        std::uint32_t i = stack.back();
        stack.pop_back();
        const std::uint8_t* r = record(*plan, i);
        if (r[0] != zqDataTreeKindDirectory)
            continue;
        for (int list = 0; list < 2; ++list) {
            std::uint32_t count = le32(r + 8 + 8 * list);
            std::uint32_t offset = le32(r + 12 + 8 * list);
            for (std::uint32_t k = 0; k < count; ++k) {
                std::uint32_t child = le32(plan->block + offset + 4ull * k);
                if (!reached[child]) {
                    reached[child] = 1;
                    stack.push_back(child);
                }
            }
        }
    }
    // A node that no directory lists passes this test; it stays reachable by its index or through
    // a link.
    for (std::uint32_t i = 0; i < plan->nodeCount; ++i) {
        if (parents[i] && !reached[i])
            return false;
    }
    // Must match the layout in build: nodes, then 4 bytes per child, then names. One child and the
    // names "" and "abc" add 4 + 1 + 4 = 9 bytes to the nodes. The limit below lets builtSize and
    // bytesUsed_ hold the total in 32 bits.
    plan->built = align8(kNodesStart + std::uint64_t(plan->nodeCount) * sizeof(zqDataTreeNode) +
                         plan->childEntries * 4 + plan->nameBytes);
    return plan->built <= 0xFFFFFFFFull;
}

bool nameIs(const zqDataTreeNode* node, const char* text, std::size_t length)
{
    // The length is compared first, so memcmp stays inside both strings; text need not end after
    // length bytes. Upper and lower case differ.
    return node->nameLength == length && std::memcmp(node->name, text, length) == 0;
}

}  // namespace

// ---------------------------------------------------------------- block queries

std::uint32_t zqDataTree::stampOf(const void* block, std::uint64_t size)
{
    if (!block || size < zqDataTreeHeaderSize)
        return 0;
    std::uint32_t stamp = le32(static_cast<const std::uint8_t*>(block));
    return knownStamp(stamp) ? stamp : 0;
}

std::uint32_t zqDataTree::compressedSize(const void* block, std::uint64_t size)
{
    // 0 means either an unknown block or one that is not compressed; stampOf tells the two apart.
    if (!stampOf(block, size))
        return 0;
    return le32(static_cast<const std::uint8_t*>(block) + 36);
}

std::uint64_t zqDataTree::unpackedSize(const void* block, std::uint64_t size)
{
    if (!stampOf(block, size))
        return 0;
    // This is the header's own claim, not yet compared with the bytes present; check and unpack do
    // that.
    const auto* b = static_cast<const std::uint8_t*>(block);
    return std::uint64_t(zqDataTreeHeaderSize) + le32(b + 8) + le32(b + 16);
}

std::uint16_t zqDataTree::nodeCountOf(const void* block, std::uint64_t size)
{
    // Read straight from the header, so a count here does not mean that build will accept the
    // block.
    if (!stampOf(block, size))
        return 0;
    return le16(static_cast<const std::uint8_t*>(block) + 12);
}

std::uint32_t zqDataTree::builtSize(const void* block, std::uint64_t size)
{
    // Runs the full check, so a non-zero answer means that build accepts the same block, given
    // aligned memory of at least this size.
    Plan plan;
    if (!check(block, size, &plan))
        return 0;
    return static_cast<std::uint32_t>(plan.built);
}

zqDataTree* zqDataTree::build(const void* block, std::uint64_t size, void* memory,
                              std::uint64_t memorySize, const char* name)
{
    Plan plan;
    // The order counts: plan.built is meaningful only after check has succeeded. A refusal comes
    // before the first write, so the memory is left untouched.
    if (!memory || !check(block, size, &plan) || memorySize < plan.built ||
        reinterpret_cast<std::uintptr_t>(memory) % alignof(zqDataTreeNode) != 0)
        return nullptr;
    const std::uint8_t* b = plan.block;
    auto* base = static_cast<std::uint8_t*>(memory);
    auto* tree = ::new (memory) zqDataTree();
    tree->stamp_ = le32(b);
    tree->nodeCount_ = plan.nodeCount;
    tree->rootIndex_ = plan.root;
    // nodes() adds this offset to the tree's own address, so the tree object has to stay at the
    // start of its memory. The nodes also hold absolute pointers to names and lists, so a byte
    // copy made elsewhere would still point into the old memory.
    tree->nodesOffset_ = static_cast<std::uint32_t>(kNodesStart);
    tree->bytesUsed_ = static_cast<std::uint32_t>(plan.built);
    tree->segmentId_ = le16(b + 32);
    tree->blockShift_ = le16(b + 34);
    tree->dataOffset_ = le32(b + 20);

    if (plan.nodeCount != 0) {
        // Lists follow the nodes and names come last, since characters need no alignment.
        auto* nodes = reinterpret_cast<zqDataTreeNode*>(base + kNodesStart);
        auto* lists = reinterpret_cast<std::uint32_t*>(nodes + plan.nodeCount);
        auto* names = reinterpret_cast<char*>(lists + plan.childEntries);
        for (std::uint32_t i = 0; i < plan.nodeCount; ++i) {
            const std::uint8_t* r = record(plan, i);
            auto* n = ::new (nodes + i) zqDataTreeNode();
            n->kind = r[0];
            n->index = i;
            n->nameLength = le16(r + 2);
            // Names are copied and terminated, so the nodes do not point into the packed block.
            std::memcpy(names, b + le32(r + 4), n->nameLength);
            names[n->nameLength] = 0;
            n->name = names;
            names += n->nameLength + 1;
            switch (n->kind) {
            case zqDataTreeKindFile:
                n->key = le32(r + 8);
                n->firstBlock = le32(r + 12);
                n->blockCount = le32(r + 16);
                n->remainder = le16(r + 20);
                n->segmentId = le16(r + 22);
                n->packedSize = le32(r + 24);
                break;
            case zqDataTreeKindDirectory:
                n->fileCount = le32(r + 8);
                n->subdirectoryCount = le32(r + 16);
                // Directories share one running cursor. An empty list therefore gets a pointer to
                // whatever follows it, and readers must go by the count and not test the pointer.
                n->files = lists;
                for (std::uint32_t k = 0; k < n->fileCount; ++k)
                    *lists++ = le32(b + le32(r + 12) + 4ull * k);
                n->subdirectories = lists;
                for (std::uint32_t k = 0; k < n->subdirectoryCount; ++k)
                    *lists++ = le32(b + le32(r + 20) + 4ull * k);
                n->info[0] = le32(r + 24);
                n->info[1] = le32(r + 28);
                n->info[2] = le32(r + 32);
                break;
            default:
                // The same word goes into both fields; resolveLink uses key or target depending on
                // the kind of link.
                n->key = le32(r + 8);
                n->target = le32(r + 8);
                break;
            }
        }
    }

    // With a name the segment is registered as a file to be opened later; without one it is
    // registered as this block in memory, or with no data when the data offset is 0.
    zqSegmentTable& segments = zqSegmentTable::get();
    if (name)
        segments.setNamedSegment(tree->segmentId_, name, tree->blockShift_);
    else
        segments.setMemorySegment(tree->segmentId_, tree->blockShift_,
                                  tree->dataOffset_ != 0 ? plan.block : nullptr, size);
    return tree;
}

void zqDataTree::releaseSegment(const void* block) const
{
    // build leaves no block pointer in the tree, so the caller has to pass the block again.
    zqSegmentTable::get().removeMemorySegment(segmentId_, static_cast<const std::uint8_t*>(block));
}

std::uint8_t* zqDataTree::unpack(const void* block, std::uint64_t size, std::uint64_t* unpackedOut)
{
    if (unpackedOut)
        *unpackedOut = 0;
    std::uint32_t stamp = stampOf(block, size);
    std::uint32_t packed = compressedSize(block, size);
    if (!stamp || packed == 0 || stamp == zqDataTreeStamp2006a)
        return nullptr;
    // The packed size counts the header too, so it can be neither smaller than the header nor
    // larger than the bytes given.
    if (packed < zqDataTreeHeaderSize || packed > size)
        return nullptr;
    const auto* b = static_cast<const std::uint8_t*>(block);
    std::uint64_t unpacked = unpackedSize(block, size);
    // Only the part after the header is compressed. Ten compressed bytes may claim up to 10 × 1032
    // + 64 = 10384 bytes under the limit below, which bounds the allocation before it is made.
    std::uint64_t body = unpacked - zqDataTreeHeaderSize;
    // zlib cannot expand more than about 1032 to 1: anything larger is a lie.
    if (body > (std::uint64_t(packed) - zqDataTreeHeaderSize) * 1032 + 64 ||
        body > 0xFFFFFFFFull)
        return nullptr;
    // On success the caller owns this array and frees it with delete[].
    auto* out = new (std::nothrow) std::uint8_t[unpacked];
    if (!out)
        return nullptr;
    std::memcpy(out, b, zqDataTreeHeaderSize);
    // Clears the compressed size in the copied header; otherwise check would refuse the result as
    // still compressed.
    std::memset(out + 36, 0, 4);
    uLongf produced = static_cast<uLongf>(body);
    int z = uncompress(out + zqDataTreeHeaderSize, &produced, b + zqDataTreeHeaderSize,
                       packed - zqDataTreeHeaderSize);
    // A stream that unpacks cleanly but yields fewer bytes than the header claims is refused as
    // well, as the rest of the array would be uninitialised.
    if (z != Z_OK || produced != body) {
        delete[] out;
        return nullptr;
    }
    if (unpackedOut)
        *unpackedOut = unpacked;
    return out;
}

// ---------------------------------------------------------------- built tree

zqDataTreeNode* zqDataTree::nodes() const
{
    return reinterpret_cast<zqDataTreeNode*>(
        reinterpret_cast<std::uint8_t*>(const_cast<zqDataTree*>(this)) + nodesOffset_);
}

const zqDataTreeNode* zqDataTree::node(std::uint32_t index) const
{
    // Any index is allowed: one out of range, including the "no index" root of an empty tree,
    // answers null.
    return index < nodeCount_ ? nodes() + index : nullptr;
}

const zqDataTreeNode* zqDataTree::root() const { return node(rootIndex_); }

const zqDataTreeNode* zqDataTree::resolveLink(const zqDataTreeNode* n) const
{
    // Every step moves to another node; more steps than nodes is a loop.
    for (std::uint32_t steps = 0; n && steps <= nodeCount_; ++steps) {
        // A null node passes straight through as null, so callers can feed in the result of node()
        // unchecked. With 6 nodes and links 3 to 5 to 3, the loop takes 7 steps and then gives up.
        if (n->kind == zqDataTreeKindFile || n->kind == zqDataTreeKindDirectory)
            return n;
        if (n->kind == zqDataTreeKindLinkNode) {
            n = node(n->target);
            continue;
        }
        if (n->kind != zqDataTreeKindLinkKey)
            return nullptr;
        // Scans the whole tree, not just one directory. When several files share the key, the one
        // with the lowest index wins.
        const zqDataTreeNode* found = nullptr;
        for (std::uint32_t i = 0; i < nodeCount_; ++i) {
            const zqDataTreeNode* candidate = nodes() + i;
            if (candidate->kind == zqDataTreeKindFile && candidate->key == n->key) {
                found = candidate;
                break;
            }
        }
        return found;
    }
    return nullptr;
}

const zqDataTreeNode* zqDataTree::findByKey(const zqDataTreeNode* directory,
                                            std::uint32_t key) const
{
    directory = resolveLink(directory);
    if (!directory || directory->kind != zqDataTreeKindDirectory)
        return nullptr;
    // Links can lead back to a directory above, although the plain lists form a tree. Without
    // these flags such a link would keep the search going for ever.
    std::vector<std::uint8_t> seen(nodeCount_, 0);
    std::vector<const zqDataTreeNode*> stack{directory};
    seen[directory->index] = 1;
    while (!stack.empty()) {
        const zqDataTreeNode* d = stack.back();
        stack.pop_back();
        for (std::uint32_t k = 0; k < d->fileCount; ++k) {
            // The key compared is that of the file a link stands for, not the link's own.
            const zqDataTreeNode* f = resolveLink(node(d->files[k]));
            if (f && f->kind == zqDataTreeKindFile && f->key == key)
                return f;
        }
        // Depth first, in index order.
        for (std::uint32_t k = d->subdirectoryCount; k-- > 0;) {
            // Pushing from last to first lets the first come off the stack first: subdirectories
            // 2, 5, 9 are pushed as 9, 5, 2, and 2 is searched next.
            const zqDataTreeNode* s = resolveLink(node(d->subdirectories[k]));
            if (s && s->kind == zqDataTreeKindDirectory && !seen[s->index]) {
                // Marked when pushed, so two links to one directory cannot put it on the stack
                // twice.
                seen[s->index] = 1;
                stack.push_back(s);
            }
        }
    }
    return nullptr;
}

std::uint32_t zqDataTree::loadedCount() const
{
    std::uint32_t count = 0;
    for (std::uint32_t i = 0; i < nodeCount_; ++i) {
        const zqDataTreeNode* n = nodes() + i;
        if (n->kind == zqDataTreeKindFile && n->loaded.load())
            ++count;
    }
    return count;
}

// ---------------------------------------------------------------- file system

zqDataTreeFileSystem::zqDataTreeFileSystem(const zqDataTree* tree, zqFileSystem* source,
                                           const char* name, const std::uint8_t* block,
                                           std::uint64_t blockSize)
    : tree(tree),
      source(source),
      ownName(source ? name : nullptr),
      ownData(nullptr),
      ownDataSize(0),
      memoryBlock(source ? nullptr : block),
      dataOffset(tree ? tree->dataOffset() : 0),
      blockShift(tree ? tree->blockShift() : 0)
{
    // The test keeps the subtraction from wrapping. If the data offset lies beyond the block,
    // ownData stays null and entries of segment 0 fail to read.
    if (!source && block && dataOffset <= blockSize) {
        ownData = block + dataOffset;
        ownDataSize = blockSize - dataOffset;
    }
}

zqDataTreeFileSystem::~zqDataTreeFileSystem()
{
    // memoryBlock is set only without a source, so a segment registered by name stays in the
    // table. The tree must still exist at this point.
    if (tree && memoryBlock)
        tree->releaseSegment(memoryBlock);
}

zqDirectory* zqDataTreeFileSystem::openDirectory(const char* path)
{
    if (!path || path[0] != '/' || !tree || !tree->root())
        return nullptr;
    // The view on the stack only starts the walk; the object returned holds the file system and a
    // node, not this view.
    zqDataTreeDirectory rootView(this, tree->root());
    if (path[1] == 0)
        return new zqDataTreeDirectory(this, tree->root());
    return rootView.walkDirectory(path + 1);
}

zqDirectory* zqDataTreeFileSystem::openDirectoryByNode(std::uint32_t index)
{
    if (!tree)
        return nullptr;
    const zqDataTreeNode* n = tree->node(index);
    // A bad index, or the index of a link, gives an empty directory object rather than null. Links
    // are not resolved here, whereas openFileByNode does follow them.
    return new zqDataTreeDirectory(this, n && n->kind == zqDataTreeKindDirectory ? n : nullptr);
}

zqFile* zqDataTreeFileSystem::openFile(const char* path)
{
    if (!path || path[0] != '/' || !tree || !tree->root())
        return nullptr;
    zqDataTreeDirectory rootView(this, tree->root());
    return rootView.walkFile(path + 1);
}

zqFile* zqDataTreeFileSystem::openFileByNode(std::uint32_t index)
{
    return tree ? openNode(tree->node(index)) : nullptr;
}

zqDirectory* zqDataTreeFileSystem::openRoot()
{
    // Answers an object even without a tree; it then has no entries and an empty name.
    return new zqDataTreeDirectory(this, tree ? tree->root() : nullptr);
}

std::uint32_t zqDataTreeFileSystem::loadedEntryCount() { return tree ? tree->loadedCount() : 0; }

void zqDataTreeFileSystem::setChunkSize(std::uint32_t bytes)
{
    if (source)
        source->setChunkSize(bytes);
}

// Without a source there is no queue, and a block stream then does its work inside read.
zqJobQueue* zqDataTreeFileSystem::jobQueue() { return source ? source->jobQueue() : nullptr; }

zqFile* zqDataTreeFileSystem::openNode(const zqDataTreeNode* n)
{
    if (!tree)
        return nullptr;
    n = tree->resolveLink(n);
    if (!n || n->kind != zqDataTreeKindFile)
        return nullptr;
    // Reads the bytes as they are stored. For a packed entry the block stream below takes
    // ownership and deletes it; otherwise the caller gets it directly.
    auto* stored = new zqDataTreeFile(this, n);
    if (n->packedSize == 0)
        return stored;
    return new zqBlockStreamFile(jobQueue(), stored, stored->requestPriority, n->packedSize,
                                 static_cast<std::uint8_t>(blockShift));
}

// ---------------------------------------------------------------- directory view

zqDataTreeDirectory::zqDataTreeDirectory(zqDataTreeFileSystem* fs, const zqDataTreeNode* node)
    : fs(fs), node(node && node->kind == zqDataTreeKindDirectory ? node : nullptr)
{
}

// A view whose node is null acts as an empty directory, so the accessors need no error answer.
std::uint32_t zqDataTreeDirectory::fileCount() { return node ? node->fileCount : 0; }
std::uint32_t zqDataTreeDirectory::subdirectoryCount()
{
    return node ? node->subdirectoryCount : 0;
}
const char* zqDataTreeDirectory::name() { return node ? node->name : ""; }

std::uint32_t zqDataTreeDirectory::infoWord(std::uint32_t index)
{
    return node && index < 3 ? node->info[index] : 0;
}

zqFile* zqDataTreeDirectory::openFile(const char* name) { return name ? walkFile(name) : nullptr; }

zqDirectory* zqDataTreeDirectory::openSubdirectory(const char* name)
{
    return name ? walkDirectory(name) : nullptr;
}

zqFile* zqDataTreeDirectory::openFileAt(std::uint32_t index)
{
    if (!node || index >= node->fileCount)
        return nullptr;
    // openNode resolves links, so an entry that does not lead to a file answers null.
    return fs->openNode(fs->tree->node(node->files[index]));
}

zqDirectory* zqDataTreeDirectory::openSubdirectoryAt(std::uint32_t index)
{
    if (!node || index >= node->subdirectoryCount)
        return nullptr;
    const zqDataTreeNode* child = fs->tree->resolveLink(fs->tree->node(node->subdirectories[index]));
    // A link that leads nowhere or to a file gives an empty view here; null is kept for an index
    // out of range.
    return new zqDataTreeDirectory(fs, child);
}

namespace {

// The walk shared by file and directory lookups; answers the node found.
const zqDataTreeNode* walk(const zqDataTree* tree, const zqDataTreeNode* directory,
                           const char* path, bool wantFile)
{
    // Takes one path part per turn. "a/b/" first finds "a" among the subdirectories, then "b" as
    // the last part, because nothing follows the final "/".
    const zqDataTreeNode* d = directory;
    const char* p = path;
    while (d) {
        const char* slash = std::strchr(p, '/');
        std::size_t length = slash ? static_cast<std::size_t>(slash - p) : std::strlen(p);
        const char* rest = slash ? slash + 1 : nullptr;
        if (rest && *rest == 0)
            rest = nullptr;  // a trailing "/" is cut off
        bool last = rest == nullptr;
        const zqDataTreeNode* match = nullptr;
        // Parts before the last are looked up among subdirectories only, so a file of the same
        // name cannot block the way.
        bool searchFiles = last && wantFile;
        std::uint32_t count = searchFiles ? d->fileCount : d->subdirectoryCount;
        const std::uint32_t* list = searchFiles ? d->files : d->subdirectories;
        for (std::uint32_t k = 0; k < count; ++k) {
            const zqDataTreeNode* raw = tree->node(list[k]);
            const zqDataTreeNode* child = tree->resolveLink(raw);
            // A broken link is passed over, and a later entry of the same name can still match.
            if (!child)
                continue;
            // A link is found by its own name when it has one, else by the
            // name of what it stands for.
            const zqDataTreeNode* named = raw->nameLength != 0 ? raw : child;
            if (nameIs(named, p, length)) {
                match = child;
                break;
            }
        }
        if (!match)
            return nullptr;
        if (last)
            return match;
        if (match->kind != zqDataTreeKindDirectory)
            return nullptr;
        d = match;
        p = rest;
    }
    return nullptr;
}

}  // namespace

zqDirectory* zqDataTreeDirectory::walkDirectory(const char* path)
{
    if (!node || !path)
        return nullptr;
    const zqDataTreeNode* found = walk(fs->tree, node, path, false);
    // The list searched does not settle the kind, since a link in the subdirectory list may stand
    // for a file.
    if (!found || found->kind != zqDataTreeKindDirectory)
        return nullptr;
    return new zqDataTreeDirectory(fs, found);
}

zqFile* zqDataTreeDirectory::walkFile(const char* path)
{
    if (!node || !path)
        return nullptr;
    const zqDataTreeNode* found = walk(fs->tree, node, path, true);
    if (!found || found->kind != zqDataTreeKindFile)
        return nullptr;
    return fs->openNode(found);
}

// ---------------------------------------------------------------- stored-entry file

zqDataTreeFile::zqDataTreeFile(zqDataTreeFileSystem* fs, const zqDataTreeNode* node)
    : fs(fs), node(node)
{
}

// The backing file is opened by openSegment and belongs to this object.
zqDataTreeFile::~zqDataTreeFile() { delete backing; }

bool zqDataTreeFile::layout(std::uint64_t* size, std::uint64_t* offset, std::uint64_t* stored) const
{
    if (!node || node->kind != zqDataTreeKindFile)
        return false;
    // Block numbers count in units of the segment that holds the data, so an entry in another
    // segment uses that segment's shift.
    std::uint32_t shift =
        node->segmentId == 0 ? fs->blockShift : zqSegmentTable::get().shiftOf(node->segmentId);
    // With shifts up to 31, a 32-bit block number or count still fits in 64 bits after shifting.
    if (shift > 31)
        return false;
    // With shift 11, 2 blocks and remainder 100 make 2 × 2048 + 100 = 4196 bytes, and first block
    // 3 starts at 6144.
    std::uint64_t entrySize = (std::uint64_t(node->blockCount) << shift) + node->remainder;
    if (size)
        *size = entrySize;
    if (offset)
        *offset = std::uint64_t(node->firstBlock) << shift;
    if (stored)
        *stored = node->packedSize != 0 ? node->packedSize : entrySize;
    return true;
}

std::uint64_t zqDataTreeFile::size()
{
    // For a packed entry this is the unpacked size, although read works on the stored, packed
    // bytes.
    std::uint64_t entrySize = 0;
    return layout(&entrySize, nullptr, nullptr) ? entrySize : 0;
}

const char* zqDataTreeFile::name() { return node ? node->name : ""; }

bool zqDataTreeFile::isValid()
{
    // A first block of 0xFFFFFFFF marks an entry without data.
    return node && node->kind == zqDataTreeKindFile && node->firstBlock != 0xFFFFFFFFu;
}

void zqDataTreeFile::read(void* buffer, std::uint32_t count, std::uint64_t offset,
                          std::uint32_t* bytesRead)
{
    if (bytesRead)
        *bytesRead = 0;
    error = 0;
    std::uint64_t entryOffset = 0;
    if (!isValid() || !layout(nullptr, &entryOffset, &storedSize)) {
        error = 1;
        return;
    }
    // Cuts the request at the end of the stored bytes: with 5000 stored, 2000 bytes at offset 4000
    // become 1000.
    std::uint32_t n = offset >= storedSize ? 0
                      : storedSize - offset < count ? static_cast<std::uint32_t>(storedSize - offset)
                                                    : count;
    const std::uint8_t* data = nullptr;
    std::uint64_t dataSize = 0;
    if (!openSegment(entryOffset, &data, &dataSize)) {
        error = 1;  // no segment to read from
        return;
    }
    // The backing file reports its own progress and errors from here on, which is why status,
    // finish and isBusy ask it first.
    if (backing) {
        backing->read(buffer, n, positionBase + offset, bytesRead);
        return;
    }
    std::uint64_t start = entryOffset + offset;
    // Each test makes the next subtraction valid, so no sum of untrusted numbers can wrap round
    // and pass.
    if (entryOffset > dataSize || offset > dataSize - entryOffset ||
        n > dataSize - entryOffset - offset) {
        error = 1;  // the entry lies outside its segment
        return;
    }
    std::memcpy(buffer, data + start, n);
    if (bytesRead)
        *bytesRead = n;
}

bool zqDataTreeFile::openSegment(std::uint64_t entryOffset, const std::uint8_t** data,
                                 std::uint64_t* dataSize)
{
    *data = nullptr;
    *dataSize = 0;
    // The file is opened once and kept, so later reads skip the segment lookup.
    if (backing)
        return true;
    std::string segmentName;
    bool named = false;
    std::uint64_t base = 0;
    if (node->segmentId != 0) {
        zqSegmentRecord segment;
        // Data in memory takes precedence over a name. If the segment is not registered, neither
        // is set and the call fails.
        if (zqSegmentTable::get().find(node->segmentId, &segment)) {
            if (segment.data) {
                *data = segment.data;
                *dataSize = segment.size;
            } else if (segment.hasName) {
                segmentName = segment.name;
                named = true;
            }
        }
    } else if (fs->source && fs->ownName) {
        segmentName = fs->ownName;
        named = true;
        // Segment 0 is the tree's own file, where block 0 begins at the data offset; in other
        // named segments it begins at the start of the file.
        base = fs->dataOffset;
    } else {
        *data = fs->ownData;
        *dataSize = fs->ownDataSize;
    }
    if (*data)
        return true;
    if (named && fs->source) {
        zqFile* file = zqFileSystemOpenFile(fs->source, segmentName.c_str());
        if (file) {
            // A priority set before the first read had no file to go to, so it is handed on here.
            file->setRequestPriority(requestPriority);
            backing = file;
            positionBase = base + entryOffset;
            return true;
        }
    }
    return false;
}

std::uint64_t zqDataTreeFile::presentBytes()
{
    std::uint64_t entryOffset = 0, stored = 0;
    if (!isValid() || !layout(nullptr, &entryOffset, &stored))
        return 0;
    const std::uint8_t* data = nullptr;
    std::uint64_t dataSize = 0;
    if (!openSegment(entryOffset, &data, &dataSize))
        return 0;
    // Counts what can really be read. In a segment of 10000 bytes, an entry at 6144 that claims
    // 5000 stored bytes has 10000 - 6144 = 3856.
    std::uint64_t end = backing ? backing->size() : dataSize;
    std::uint64_t start = backing ? positionBase : entryOffset;
    if (start >= end)
        return 0;
    return end - start < stored ? end - start : stored;
}

void zqDataTreeFile::write(const void*, std::uint32_t, std::uint64_t, std::uint32_t* bytesWritten)
{
    if (bytesWritten)
        *bytesWritten = 0;
    error = 1;
}

// Without a backing file a read is a finished memory copy or a failure, so nothing is ever pending
// and the error word is the whole answer.
bool zqDataTreeFile::isBusy() { return backing ? backing->isBusy() : false; }
std::uint32_t zqDataTreeFile::finish() { return backing ? backing->finish() : error; }
std::uint32_t zqDataTreeFile::status() { return backing ? backing->status() : error; }
void zqDataTreeFile::pause()
{
    if (backing)
        backing->pause();
}
void zqDataTreeFile::resume()
{
    if (backing)
        backing->resume();
}
void zqDataTreeFile::cancel()
{
    if (backing)
        backing->cancel();
}
std::uint32_t zqDataTreeFile::readCounter() { return backing ? backing->readCounter() : 0; }
std::uint32_t zqDataTreeFile::storedStatus() { return backing ? backing->storedStatus() : error; }

void zqDataTreeFile::setRequestPriority(std::uint32_t value)
{
    // Kept as well as forwarded, because the backing file may not be open yet.
    requestPriority = value;
    if (backing)
        backing->setRequestPriority(value);
}

const void* zqDataTreeFile::dataPointer()
{
    if (!isValid())
        return nullptr;
    if (backing)
        return backing->dataPointer();
    std::uint64_t entrySize = 0, entryOffset = 0, stored = 0;
    if (!layout(&entrySize, &entryOffset, &stored))
        return nullptr;
    const std::uint8_t* data = nullptr;
    std::uint64_t dataSize = 0;
    // Does not open a backing file. An entry reached only by a segment name therefore answers null
    // until a read has opened it, and after that the backing file decides.
    if (node->segmentId != 0) {
        zqSegmentRecord segment;
        if (zqSegmentTable::get().find(node->segmentId, &segment)) {
            data = segment.data;
            dataSize = segment.size;
        }
    } else if (!fs->source) {
        data = fs->ownData;
        dataSize = fs->ownDataSize;
    }
    // The whole stored entry must lie inside the segment, as the caller gets a bare pointer and no
    // length.
    if (!data || entryOffset > dataSize || stored > dataSize - entryOffset)
        return nullptr;
    return data + entryOffset;
}

// ---------------------------------------------------------------- block-stream file

zqBlockStreamFile::zqBlockStreamFile(zqJobQueue* queue, zqDataTreeFile* inner, std::uint32_t priority,
                                     std::uint32_t packedSize, std::uint8_t alignmentShift)
    : queue(queue),
      inner(inner),
      requestPriority(priority),
      packedSize(packedSize),
      alignmentShift(alignmentShift)
{
}

zqBlockStreamFile::~zqBlockStreamFile()
{
    if (job) {
        // Waiting here could wait for ever (this may run on the very worker
        // that steps the job): a running job is cancelled instead and keeps
        // the inner file alive until it is gone.
        if (zqWaitRearmTimed(&job->doneSemaphore, 0) != zqWaitSatisfied) {
            job->detach(inner);  // it no longer writes to this file's error word
            inner = nullptr;
        }
        // Gives up this object's reference in both cases, whether the job had finished or was
        // detached.
        job->release();
    }
    // Null when a detached job has taken over the inner file; deleting null does nothing.
    delete inner;
    if (queue)
        queue->release();
}

void zqBlockStreamFile::read(void* buffer, std::uint32_t count, std::uint64_t offset,
                             std::uint32_t* bytesRead)
{
    if (bytesRead)
        *bytesRead = 0;
    if (!inner->isValid()) {
        error = 1;  // nothing to read is not a success
        return;
    }
    error = 0;
    if (job) {
        // The caller polls or finishes a read before the next one.
        zqWaitRearm(&job->doneSemaphore);
        job->release();
        job = nullptr;
    }
    // The node's packed size is only a claim: the job sizes its buffers from
    // what the segment really holds, never from the file's word alone.
    std::uint64_t present = inner->presentBytes();
    std::uint32_t sourceBytes =
        present < packedSize ? static_cast<std::uint32_t>(present) : packedSize;
    // The job is given the addresses of the buffer, the byte count and this error word, so the
    // caller must keep the first two valid until the read has finished.
    job = new zqBlockStreamJob(count, static_cast<std::uint8_t*>(buffer), offset, bytesRead, inner,
                               sourceBytes, alignmentShift, &error, requestPriority);
    if (queue) {
        job->orderKey = requestPriority;
        inner->setRequestPriority(requestPriority);
        // The semaphore is taken before the job is submitted. A waiter that comes right after the
        // submit thus finds it taken and cannot mistake the job for finished.
        zqWaitForever(&job->doneSemaphore);
        zqFileJobSubmit(queue, job);
    } else {
        // Without a queue the same semaphore is taken, the job is stepped to its end on this
        // thread, and the release marks it finished. isBusy, finish and the destructor then need
        // no separate case.
        zqWaitForever(&job->doneSemaphore);
        while (job->step() != zqJobFinished)
            zqSleep(0);
        zqSemaphoreRelease(&job->doneSemaphore);
    }
}

void zqBlockStreamFile::write(const void*, std::uint32_t, std::uint64_t, std::uint32_t* bytesWritten)
{
    if (bytesWritten)
        *bytesWritten = 0;
    error = 1;
}

bool zqBlockStreamFile::isBusy()
{
    if (!job)
        return false;
    // A wait of zero time only asks whether the job has finished.
    return zqWaitRearmTimed(&job->doneSemaphore, 0) != zqWaitSatisfied;
}

std::uint32_t zqBlockStreamFile::finish()
{
    // Finishing without a started read counts as an error, not as an empty success.
    if (!job)
        return 1;
    // Must come before the error word is read, since the job may write it until it is done.
    zqWaitRearm(&job->doneSemaphore);
    return error;
}

void zqBlockStreamFile::setRequestPriority(std::uint32_t value)
{
    // Kept for the next read's job; the current job and the inner file are told at once.
    requestPriority = value;
    if (job)
        job->orderKey = value;
    inner->setRequestPriority(value);
}
