#pragma once
// Node-tree data blocks and the file systems built over them.
//
// Block layout (little-endian):
//   header, 40 bytes:
//     0  version stamp 0x20051125, 0x20060105 or 0x20060515
//     4  offset of the node table from the block start (0: empty tree)
//     8  first size: the node part (node table, child lists, names)
//     12 node count (16 bits), 14 root node index (16 bits)
//     16 second size: the data part
//     20 offset of the tree's own data in the tree file
//     24, 28 0
//     32 data segment id (16 bits), 34 block shift (16 bits)
//     36 compressed size: 0, or the stored size of the whole compressed
//        block (header included), whose bytes after the header are one
//        zlib stream of the unpacked bytes after the header
//   unpacked size = 40 + first size + second size
//   node record, 40 bytes each, at node table + 40 * index:
//     0 kind (1 file, 2 directory, 3 link by key, 4 link by node index)
//     1 0, 2 name length (16 bits), 4 name offset (from the block start)
//     file:      8 key, 12 first block index, 16 block count,
//                20 remainder bytes (16 bits), 22 segment id (16 bits),
//                24 packed size (0: stored plainly, else a block stream)
//     directory: 8 file count, 12 offset of the file list, 16 subdirectory
//                count, 20 offset of the subdirectory list (lists of 32-bit
//                node indices), 24, 28, 32 three further words
//     link:      8 key of the target file (kind 3) or target index (kind 4)
//
// Every offset, size, count and index of a block is checked before use; a
// block whose directories share a child, hold the root or form a cycle is
// refused.
#include <atomic>
#include <cstdint>

#include "zq/zqFileSystem.h"

constexpr std::uint32_t zqDataTreeStamp2005 = 0x20051125;
constexpr std::uint32_t zqDataTreeStamp2006a = 0x20060105;
constexpr std::uint32_t zqDataTreeStamp2006b = 0x20060515;
constexpr std::uint32_t zqDataTreeHeaderSize = 40;
constexpr std::uint32_t zqDataTreeNodeRecordSize = 40;
constexpr std::uint32_t zqDataTreeNoIndex = 0xFFFFFFFFu;

constexpr std::uint8_t zqDataTreeKindFile = 1;
constexpr std::uint8_t zqDataTreeKindDirectory = 2;
constexpr std::uint8_t zqDataTreeKindLinkKey = 3;
constexpr std::uint8_t zqDataTreeKindLinkNode = 4;

// A node of a built tree.
struct zqDataTreeNode {
    std::uint8_t kind = 0;
    std::atomic<std::uint8_t> loaded{0};
    std::uint16_t nameLength = 0;
    std::uint32_t index = 0;
    const char* name = nullptr;  // terminated copy inside the tree memory
    // file
    std::uint32_t key = 0;
    std::uint32_t firstBlock = 0;
    std::uint32_t blockCount = 0;
    std::uint16_t remainder = 0;
    std::uint16_t segmentId = 0;
    std::uint32_t packedSize = 0;
    // directory
    std::uint32_t fileCount = 0;
    std::uint32_t subdirectoryCount = 0;
    const std::uint32_t* files = nullptr;
    const std::uint32_t* subdirectories = nullptr;
    std::uint32_t info[3] = {0, 0, 0};
    // link
    std::uint32_t target = 0;
};

// A built tree: this 28-byte record, then the nodes, child lists and names,
// all inside the memory given to build.
class zqDataTree {
public:
    // 0 for a block that is no data tree block (or too short for a header).
    static std::uint32_t stampOf(const void* block, std::uint64_t size);
    // The compressed size word; 0 when not compressed or not a tree.
    static std::uint32_t compressedSize(const void* block, std::uint64_t size);
    // 40 + both sizes, or 0 for a block that is no data tree block.
    static std::uint64_t unpackedSize(const void* block, std::uint64_t size);
    static std::uint16_t nodeCountOf(const void* block, std::uint64_t size);
    // The bytes the built tree needs; 28 for a block without a node table;
    // 0 for a block that cannot be built (damaged, or still compressed).
    static std::uint32_t builtSize(const void* block, std::uint64_t size);
    // Builds into memory (8-byte aligned, at least builtSize bytes); none on
    // failure. Registers the tree's own segment: named after `name` when
    // given, else the block's data part in memory (when word 5 is not 0).
    // A segment registered over the block must go before the block does:
    // see releaseSegment (a file system over the block does it itself).
    static zqDataTree* build(const void* block, std::uint64_t size, void* memory,
                             std::uint64_t memorySize, const char* name);
    // Removes the memory segment that build registered over `block`, if the
    // table still holds it; for the owner of a block that goes away.
    void releaseSegment(const void* block) const;
    // A new unpacked block (free with delete[]) for a compressed block, or
    // none on failure, and always for the 0x20060105 variant.
    static std::uint8_t* unpack(const void* block, std::uint64_t size, std::uint64_t* unpackedOut);

    std::uint32_t nodeCount() const { return nodeCount_; }
    const zqDataTreeNode* root() const;
    const zqDataTreeNode* node(std::uint32_t index) const;
    // Follows links to the node they stand for; none for a broken link or a
    // chain of links that loops.
    const zqDataTreeNode* resolveLink(const zqDataTreeNode* node) const;
    // A file node by key, searching a directory's files, then its
    // subdirectories, following links; each directory is searched once.
    const zqDataTreeNode* findByKey(const zqDataTreeNode* directory, std::uint32_t key) const;
    std::uint32_t loadedCount() const;

    std::uint16_t segmentId() const { return segmentId_; }
    std::uint16_t blockShift() const { return blockShift_; }
    std::uint32_t dataOffset() const { return dataOffset_; }

private:
    zqDataTree() = default;
    zqDataTreeNode* nodes() const;

    std::uint32_t stamp_ = 0;
    std::uint32_t nodeCount_ = 0;
    std::uint32_t rootIndex_ = zqDataTreeNoIndex;
    std::uint32_t nodesOffset_ = 0;
    std::uint32_t bytesUsed_ = 0;
    std::uint16_t segmentId_ = 0;
    std::uint16_t blockShift_ = 0;
    std::uint32_t dataOffset_ = 0;
};

// ---------------------------------------------------------------- file system

class zqDataTreeFileSystem : public zqFileSystem {
public:
    // A tree read from a file of `source` (its own data read from the file
    // named `name`, which must outlive this object), or, without a source,
    // one built from a block in memory, whose own data lies in that block
    // from the header's data offset on.
    zqDataTreeFileSystem(const zqDataTree* tree, zqFileSystem* source, const char* name,
                         const std::uint8_t* block = nullptr, std::uint64_t blockSize = 0);
    // One over a block in memory takes the tree's segment over that block
    // out of the segment table: the block goes with it.
    ~zqDataTreeFileSystem() override;

    zqDirectory* openDirectory(const char* path) override;
    zqDirectory* openDirectoryByNode(std::uint32_t node) override;
    zqFile* openFile(const char* path) override;
    zqFile* openFileByNode(std::uint32_t node) override;
    zqDirectory* openRoot() override;
    std::uint32_t loadedEntryCount() override;
    void setChunkSize(std::uint32_t bytes) override;
    zqJobQueue* jobQueue() override;

    // The handle of a file node (none for another kind).
    zqFile* openNode(const zqDataTreeNode* node);

    const zqDataTree* tree;
    zqFileSystem* source;
    const char* ownName;
    const std::uint8_t* ownData;
    std::uint64_t ownDataSize;
    const std::uint8_t* memoryBlock;  // the block of a tree without a source
    std::uint32_t dataOffset;
    std::uint16_t blockShift;
};

class zqDataTreeDirectory : public zqDirectory {
public:
    zqDataTreeDirectory(zqDataTreeFileSystem* fs, const zqDataTreeNode* node);

    std::uint32_t fileCount() override;
    std::uint32_t subdirectoryCount() override;
    const char* name() override;
    std::uint32_t infoWord(std::uint32_t index) override;
    zqFile* openFile(const char* name) override;
    zqFile* openFileAt(std::uint32_t index) override;
    zqDirectory* openSubdirectory(const char* name) override;
    zqDirectory* openSubdirectoryAt(std::uint32_t index) override;

    // The path walk from this directory (path without a leading "/").
    zqDirectory* walkDirectory(const char* path);
    zqFile* walkFile(const char* path);

    zqDataTreeFileSystem* fs;
    const zqDataTreeNode* node;  // a directory node, or none
};

// A file entry's bytes, read from its data segment.
class zqDataTreeFile : public zqFile {
public:
    zqDataTreeFile(zqDataTreeFileSystem* fs, const zqDataTreeNode* node);
    ~zqDataTreeFile() override;

    std::uint64_t size() override;
    const char* name() override;
    bool isValid() override;
    void read(void* buffer, std::uint32_t count, std::uint64_t offset,
              std::uint32_t* bytesRead) override;
    void write(const void* buffer, std::uint32_t count, std::uint64_t offset,
               std::uint32_t* bytesWritten) override;
    bool isBusy() override;
    std::uint32_t finish() override;
    std::uint32_t status() override;
    void pause() override;
    void resume() override;
    void cancel() override;
    std::uint32_t readCounter() override;
    void setRequestPriority(std::uint32_t value) override;
    std::uint32_t storedStatus() override;
    const void* dataPointer() override;

    // Entry size, offset in its segment and bytes stored; false for a node
    // that cannot be read (no file node, a block shift above 31).
    bool layout(std::uint64_t* size, std::uint64_t* offset, std::uint64_t* stored) const;
    // How many of the entry's stored bytes its segment really holds (the
    // node's sizes come from the file and may claim more); opens the backing
    // file of a named segment.
    std::uint64_t presentBytes();

    zqDataTreeFileSystem* fs;
    const zqDataTreeNode* node;
    zqFile* backing = nullptr;
    std::uint64_t positionBase = 0;
    std::uint64_t storedSize = 0;
    std::uint32_t requestPriority = 0;
    std::uint32_t error = 0;  // of a read served without a backing file

private:
    // Finds the entry's segment: its bytes in memory, or else the backing
    // file (opened on first use); false when there is none.
    bool openSegment(std::uint64_t entryOffset, const std::uint8_t** data,
                     std::uint64_t* dataSize);
};

// A file entry stored as a block stream, read through zqBlockStreamJob.
class zqBlockStreamJob;

class zqBlockStreamFile : public zqFile {
public:
    // Takes over the inner file and one reference to the queue (may be none).
    zqBlockStreamFile(zqJobQueue* queue, zqDataTreeFile* inner, std::uint32_t priority,
                      std::uint32_t packedSize, std::uint8_t alignmentShift);
    // A read still running is cancelled; its job keeps the inner file.
    ~zqBlockStreamFile() override;

    std::uint64_t size() override { return inner->size(); }
    std::uint64_t exactSize() override { return inner->exactSize(); }
    const char* name() override { return inner->name(); }
    bool isValid() override { return inner->isValid(); }
    void read(void* buffer, std::uint32_t count, std::uint64_t offset,
              std::uint32_t* bytesRead) override;
    void write(const void* buffer, std::uint32_t count, std::uint64_t offset,
               std::uint32_t* bytesWritten) override;
    bool isBusy() override;
    std::uint32_t finish() override;
    void setRequestPriority(std::uint32_t value) override;

    zqJobQueue* queue;
    zqDataTreeFile* inner;
    zqBlockStreamJob* job = nullptr;
    std::uint32_t error = 0;
    std::uint32_t requestPriority;
    std::uint32_t packedSize;
    std::uint8_t alignmentShift;
};
