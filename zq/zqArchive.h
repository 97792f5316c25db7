#pragma once
// Archives: AFS files loaded as partitions of the kit's file system
// (platform/pfKitFs.h) and read entry by entry in 2048-byte sectors. Every
// kit call goes through the wrappers of zq/zqCriModule.h, that is, under the
// program-wide kit lock.
//
// Two kinds of objects live here:
//
// * zqArchivePartition / zqArchiveEntry: what the data archives of the game's
//   file layer use. A partition is a zqFileSystem whose files are the
//   archive's entries, opened by entry index (mounted file systems first);
//   entry 0, when it is at least 4 bytes long, is the name directory, a
//   node-tree data block (zq/zqDataTree.h) whose file nodes carry the entry
//   index as key.
//
// * zqArchive / zqArchiveFile: the engine's archive objects, whose entry 0 is
//   a directory image (format below) with its look-up tables, path
//   resolution and entry reads.
//
// Both are reference counted (zqRefObject): an entry or file object holds a
// reference to its archive, so an archive is never freed under its readers;
// owners drop theirs with release(). Every load or read failure is an answer
// (null, 1, an error flag); nothing here retries.
//
// Reads: a read of `count` bytes moves ceil(count / 2048) whole sectors into
// the caller's buffer, which must hold that many bytes (the "read size" or
// sectorSize). Read offsets must be whole sectors.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/pfKitFs.h"
#include "zq/zqDataTree.h"
#include "zq/zqFileSystem.h"
#include "zq/zqRefObject.h"

constexpr std::uint32_t zqArchiveSectorSize = 2048;

// Byte count rounded up to whole sectors (64-bit).
constexpr std::uint64_t zqArchiveSectorRound(std::uint64_t bytes)
{
    return (bytes + 2047u) & ~std::uint64_t(2047u);
}

class zqArchive;
class zqArchiveFile;

// ====================================================================== game side

class zqArchiveEntry;

// An AFS archive loaded as a kit partition (the data archives of the game's
// file layer). Mounts (zqFileSystem::mounts) are searched before the
// partition itself by openEntry.
class zqArchivePartition : public zqFileSystem, public zqRefObject {
public:
    // Loads `path` ("/" or "\" separators) as partition `partitionId`
    // (0..255): the first header sector, the whole entry table when
    // 8 + 8n > 2048 (size table), the kit's partition load polled until it
    // is no longer loading, then the name directory from entry 0 when entry
    // 0 is at least 4 bytes long (unpacked when compressed; a directory that
    // cannot be read or built leaves the partition without one). Null when
    // the file is missing or refused. The answer has count 1.
    static zqArchivePartition* load(const char* path, std::int32_t partitionId);

    // The entry for a file id's index: the mounted file systems first (in
    // order, depth first), then this partition (openFileByNode). Null when
    // none has it. Delete the entry when done.
    zqFile* openEntry(std::uint32_t index);

    // zqFileSystem. openFileByNode(index) makes this partition's own entry:
    // with a name directory only for an index that has a file node with that
    // key, without one for any index below the entry count. Paths walk the
    // name directory ("/" separators, no leading "/").
    zqDirectory* openDirectory(const char* path) override;
    zqDirectory* openDirectoryByNode(std::uint32_t) override { return nullptr; }
    zqFile* openFile(const char* path) override;
    zqFile* openFileByNode(std::uint32_t index) override;
    zqDirectory* openRoot() override;

    // The path as stored ("/" turned into "\").
    const std::string& path() const { return path_; }
    std::int32_t partitionId() const;
    std::uint32_t entryCount() const;
    // The size field of the entry table; 0 for an index out of range.
    std::uint32_t tableSize(std::uint32_t index) const;
    // The name directory, or none.
    const zqDataTree* tree() const { return tree_; }
    // The file node with this key, or none (also none without a directory).
    const zqDataTreeNode* fileNode(std::uint32_t index) const;
    // Exact byte size of a file node (blocks << the tree's shift + remainder);
    // false when the node cannot be sized.
    bool nodeSize(const zqDataTreeNode* node, std::uint64_t* out) const;

    zqArchive* archive() const { return archive_; }

private:
    zqArchivePartition() = default;
    ~zqArchivePartition() override;
    bool readNames();

    std::string path_;
    zqArchive* archive_ = nullptr;
    std::unique_ptr<std::uint8_t[]> nameBlock_;
    std::uint64_t nameBlockSize_ = 0;
    std::unique_ptr<std::uint64_t[]> treeMemory_;
    zqDataTree* tree_ = nullptr;

};

// One entry of a partition (a zqFile). Holds a reference to the partition.
//   size()       read size: the exact size rounded up to 2048
//   exactSize()  from the file node with a name directory, else the table
//   isValid()    true
//   read(buffer, count, offset, bytesRead): starts a sector read through
//                the kit (offset a whole number of sectors, the buffer
//                holding count rounded up to 2048); *bytesRead gets the
//                sectors read × 2048 when the read ends
//   isBusy()     true while the kit reads; when it stops, the handle is
//                closed and an error is recorded for an error status or a
//                short read
//   finish()     waits while busy; 0 success, 1 failure
//   readCounter() 0; pause() and resume() do nothing
class zqArchiveEntry : public zqFile {
public:
    zqArchiveEntry(zqArchivePartition* partition, std::uint32_t index, std::uint64_t exact);
    ~zqArchiveEntry() override;

    std::uint64_t size() override { return zqArchiveSectorRound(exact_); }
    std::uint64_t exactSize() override { return exact_; }
    bool isValid() override { return true; }
    void read(void* buffer, std::uint32_t count, std::uint64_t offset,
              std::uint32_t* bytesRead) override;
    // Not supported: fails at once.
    void write(const void* buffer, std::uint32_t count, std::uint64_t offset,
               std::uint32_t* bytesWritten) override;
    bool isBusy() override;
    std::uint32_t finish() override;
    std::uint32_t status() override { return error_; }
    std::uint32_t readCounter() override { return 0; }

    std::uint32_t index() const { return index_; }

private:
    void ended();

    zqArchivePartition* partition_;
    std::uint32_t index_;
    std::uint64_t exact_;
    zqArchiveFile* file_ = nullptr;
    std::uint32_t* bytesRead_ = nullptr;
    bool reading_ = false;
    std::uint32_t error_ = 0;
};

// ====================================================================== engine archives

// Partition identifiers 128..255 handed out to archives opened without one;
// identifiers below 128 are the callers' own and never freed here.
// The first free identifier (now in use), or 0 when all 128 are taken.
std::int32_t zqArchiveIdAlloc();
// Frees an identifier from 128 upwards; others are ignored.
void zqArchiveIdFree(std::int32_t id);

// ---------------------------------------------------------------- directory image
//
// Directory image (entry 0 of an engine archive), little-endian:
//   0  u32 version stamp 0x20051125, 0x20060105 or 0x20060515 (else invalid)
//   4  u32 offset of the node section from the image start (0 = none)
//   8  u32 first body size
//   12 u32 offset of the name registration section (0 = none)
//   16 u32 second body size
//   20 u32 non-zero: the image registers itself as its archive's data
//   32 u16 archive id, 34 u16 size shift (entry sizes count 2^shift bytes)
//   36 u32 packed size (0 = stored plain)
// The image is 40 + both body sizes bytes. A packed image is one zlib stream
// of the body (both sizes) stored from the node-section offset on; a packed
// image stamped 0x20060105 or without a node section is dropped.
//
// Node section: u32 group count, u32 id count, u32 root id, u32 offset of the
// first name pool (from the image start; 0 = none), u32 offset of the second;
// then the groups. A name pool: u32 byte length, then zero-terminated names.
// Group: u32 (unused), u32 first id, u16 entry count, u16 id span, entries.
// Entry: u8 kind (1 file, 2 directory), u8 record length in u32 words, u8
// flags, u8, u32 id, then u32 A (flag 2), B (flag 4), C (flag 8); then
//   file:      u32 first data word, u32 size in units, u16 remainder,
//              u16 archive id (0 = this archive)
//   directory: u32 child count, child ids, u32 second count, ids
// Flag 1: the name is the next name of the first pool; flag 0x10: one more
// name of the pool is skipped. The next entry starts record length × 4
// bytes on, plus (child count + second count) × 4 + 8 for directories of
// images not stamped 0x20051125.
//
// Name registration section: u32 offset (from the image start) of a string
// pool, which is laid out as a name pool (0 = none), u16 entry count at byte 4,
// 16-byte entries from byte 8: u16 archive id, u16 size shift, u8 flags (bit
// 0: the entry takes the pool's next name).
//
// Every offset, count and length is checked against the image; a damaged
// image is dropped (the archive then has no directory) and never read out of
// bounds.

constexpr std::uint32_t zqDirImageStamp2005 = 0x20051125;
constexpr std::uint32_t zqDirImageStamp2006a = 0x20060105;
constexpr std::uint32_t zqDirImageStamp2006b = 0x20060515;
constexpr std::uint32_t zqDirImageHeaderSize = 40;

constexpr std::uint8_t zqDirKindFile = 1;
constexpr std::uint8_t zqDirKindDirectory = 2;
constexpr std::uint8_t zqDirKindLink = 3;   // target id in `target`
constexpr std::uint8_t zqDirKindMount = 4;  // `mount` names another table

struct zqDirTable;

// A node of a look-up table.
struct zqDirNode {
    zqDirTable* owner = nullptr;
    std::string name;  // empty when unnamed
    std::uint32_t id = 0;
    std::uint32_t valueA = 0;
    std::uint32_t valueB = 0;
    std::uint8_t kind = 0;
    // file
    std::uint32_t firstData = 0;
    std::uint32_t sizeUnits = 0;
    std::uint16_t sizeRemainder = 0;
    std::uint16_t archiveId = 0;
    std::uint32_t valueC = 0;
    // directory
    std::vector<std::uint32_t> children;
    std::vector<std::uint32_t> second;
    bool hasChildren = false;
    bool hasSecond = false;
    // link / mount
    std::uint32_t target = 0;
    zqDirTable* mount = nullptr;
};

// The look-up table record of one image.
struct zqDirTable {
    struct Group {
        std::uint32_t first = 0;
        std::uint32_t end = 0;  // first + span
        std::vector<zqDirNode*> slots;
    };
    std::vector<Group> groups;
    zqDirNode* root = nullptr;  // the root id's slot (none when absent)
    std::uint32_t rootId = 0;
    // Nodes of other builders (looked up after the groups) and tables
    // searched after this one.
    std::vector<zqDirNode*> further;
    std::vector<zqDirTable*> subTables;
    // Owns every node of the table.
    std::vector<std::unique_ptr<zqDirNode>> nodes;

    zqDirNode* addNode(std::unique_ptr<zqDirNode> node);
};

// Header accessors: 0 for a missing image or an unknown stamp.
std::uint32_t zqDirImageStamp(const std::uint8_t* image, std::uint64_t size);
std::uint16_t zqDirImageArchiveId(const std::uint8_t* image, std::uint64_t size);
std::uint16_t zqDirImageSizeShift(const std::uint8_t* image, std::uint64_t size);
std::uint32_t zqDirImageRegistration(const std::uint8_t* image, std::uint64_t size);
// 40 + both body sizes (64-bit, so hostile sizes cannot wrap).
std::uint64_t zqDirImageTotalSize(const std::uint8_t* image, std::uint64_t size);
std::uint32_t zqDirImagePackedSize(const std::uint8_t* image, std::uint64_t size);
// The unpacked image of a packed one (a new block of TotalSize bytes); none
// for a stamp of 0x20060105, no node section, bad bounds or a failed unpack.
std::unique_ptr<std::uint8_t[]> zqDirImageUnpack(const std::uint8_t* image, std::uint64_t size,
                                                 std::uint64_t* unpackedSize);
// Builds the look-up tables of a (plain) image and registers it with the
// archive registry (zqSegmentTable): with a name, a known entry of the
// image's archive id gets the name and size shift; without, the archive id
// gets a memory entry (the image when its registration word is not 0).
// Registered names of the name registration section are applied. None for
// an invalid or damaged image.
std::unique_ptr<zqDirTable> zqDirImageBuild(const std::uint8_t* image, std::uint64_t size,
                                            const char* archiveName);

// The node of an id: the groups' slots, then the further nodes, then the
// sub-tables (resolved). None when absent.
zqDirNode* zqDirLookup(zqDirTable* table, std::uint32_t id);
// zqDirLookup, following links (kind 3) and mounts (kind 4) to the node they
// stand for; none for a broken or looping chain.
zqDirNode* zqDirResolve(zqDirTable* table, std::uint32_t id);

// ---------------------------------------------------------------- archive

// Directory handle of zqArchiveOpenDir: the archive (referenced) and the
// directory node, or none when the path named something else.
struct zqArchiveDir {
    zqArchiveDir(zqArchive* archive, zqDirNode* node);
    ~zqArchiveDir();
    zqArchiveDir(const zqArchiveDir&) = delete;
    zqArchiveDir& operator=(const zqArchiveDir&) = delete;

    zqArchive* archive;
    zqDirNode* node;
};

class zqArchive : public zqRefObject {
public:
    // Partition identifier -1: one is allocated by load.
    zqArchive(const char* fileName, bool hasDirectory, bool keepSizes,
              std::int32_t partitionId = -1);

    // 0 success, 1 failure (a partition whose load failed is stopped).
    std::uint32_t load();
    // 0 success, 1 when no table results (also when entry 0 is 3 bytes or
    // less).
    std::uint32_t loadDirectory();

    const std::string& fileName() const { return fileName_; }
    std::uint32_t entryCount() const { return entryCount_; }
    std::int32_t partitionId() const { return partitionId_; }
    bool hasDirectory() const { return hasDirectory_; }
    bool keepSizes() const { return keepSizes_; }
    // Entry size from the size table; false without a table or out of range.
    bool entrySize(std::uint32_t index, std::uint32_t* out) const;
    // Reads a whole entry into a new block (its size rounded up to whole
    // sectors; *size gets the exact size). The kit checks the entry against
    // the file before anything is allocated. 0 success, 1 failure.
    std::uint32_t readWhole(std::uint32_t index, std::unique_ptr<std::uint8_t[]>* block,
                            std::uint64_t* size);
    bool hasSizeTable() const { return sizesReady_.load(); }

    // The (unpacked) directory image and its tables; none without.
    const std::uint8_t* image() const { return image_.get(); }
    std::uint64_t imageSize() const { return imageSize_; }
    zqDirTable* table() const { return table_.get(); }
    std::uint16_t sizeShift() const { return sizeShift_; }

    // Image accessors (0 without a valid image).
    std::uint16_t imageArchiveId() const;
    std::uint16_t imageSizeShift() const;
    std::uint32_t imageRegistration() const;
    std::uint64_t imageTotalSize() const;
    std::uint32_t imagePackedSize() const;

protected:
    // destroy: tables, image, the identifier when allocated here (128 and
    // above), the size table.
    ~zqArchive() override;

private:
    bool readHeader(std::vector<std::uint8_t>* header);

    std::string fileName_;
    std::uint32_t entryCount_ = 0;
    std::vector<std::uint32_t> sizes_;
    std::atomic<bool> sizesReady_{false};
    std::int32_t partitionId_;
    bool hasDirectory_;
    bool keepSizes_;
    bool loaded_ = false;
    std::unique_ptr<std::uint8_t[]> image_;
    std::uint64_t imageSize_ = 0;
    std::unique_ptr<zqDirTable> table_;
    std::uint16_t sizeShift_ = 0;
};

// Constructs and loads; null when the load failed (the object is freed).
zqArchive* zqArchiveCreate(const char* fileName, bool hasDirectory, bool keepSizes,
                           std::int32_t partitionId = -1);

// Lazy open: the archive is created on first use; a failed creation is
// remembered and never tried again.
class zqArchiveDesc {
public:
    zqArchiveDesc(const char* fileName, bool hasDirectory, bool keepSizes,
                  std::int32_t partitionId = -1);
    ~zqArchiveDesc();
    zqArchiveDesc(const zqArchiveDesc&) = delete;
    zqArchiveDesc& operator=(const zqArchiveDesc&) = delete;

    // The archive (no added reference), or none.
    zqArchive* get();
    bool failed() const { return failed_; }

private:
    std::string fileName_;
    bool hasDirectory_;
    bool keepSizes_;
    bool failed_ = false;
    zqArchive* archive_ = nullptr;
    std::int32_t partitionId_;
};

// Path resolution from a directory (context: the archive and a directory
// node, none = matches nothing). Segments are separated by "/", compared
// byte for byte; a path that begins with "/" gives none; a "/" at the very
// end ends the path. OpenPath gives a new file object for a file; OpenDir a
// new directory handle (its node none when the path named no directory).
zqArchiveFile* zqArchiveOpenPath(zqArchive* archive, zqDirNode* directory, const char* path,
                                 std::uint32_t length);
zqArchiveDir* zqArchiveOpenDir(zqArchive* archive, zqDirNode* directory, const char* path,
                               std::uint32_t length);

// One entry of an archive, read in sectors through the kit. Holds a
// reference to the archive. One read at a time.
class zqArchiveFile {
public:
    // With a node, the entry number is the node's id.
    zqArchiveFile(zqArchive* archive, zqDirNode* node);
    zqArchiveFile(zqArchive* archive, std::uint32_t entry);
    // Waits for a read in progress.
    ~zqArchiveFile();
    zqArchiveFile(const zqArchiveFile&) = delete;
    zqArchiveFile& operator=(const zqArchiveFile&) = delete;

    // Opens the entry and starts reading ceil(count / 2048) sectors from
    // `offset` (a whole number of sectors) into the buffer. 0 started, 1
    // failed (error flag set).
    std::uint32_t startRead(void* buffer, std::uint32_t count, std::uint64_t offset);
    // True while the kit reads; when it stops: closes, sets the error flag on
    // an error status or a short read; false.
    bool poll();
    // Polls until not busy; answers the error flag (0 or 1).
    std::uint32_t wait();
    // Byte size: from the node (units << shift + remainder), else from the
    // size table, else the kit's size of the opened entry; 0 with the error
    // flag set on failure.
    std::uint64_t size();
    // size() rounded up to a whole number of sectors.
    std::uint64_t sectorSize();

    std::uint8_t error() const { return error_; }
    std::int32_t sectorsRead() const { return sectorsRead_; }
    std::uint32_t entry() const { return entry_; }
    zqDirNode* node() const { return node_; }
    zqArchive* archive() const { return archive_; }

private:
    zqArchive* archive_;
    zqDirNode* node_;
    std::int32_t partitionId_;
    std::uint32_t entry_;
    pf::KitFile* handle_ = nullptr;
    std::int32_t sectorsRequested_ = 0;
    std::int32_t sectorsRead_ = 0;
    std::uint8_t error_ = 0;
};

// ---------------------------------------------------------------- helpers

// A stream over a memory block. Every operation answers 1 when the stream
// has no block, else 0.
class zqMemStream {
public:
    zqMemStream(const void* base, std::uint64_t size);

    // Copies min(count, remaining) bytes; *done gets the count.
    std::uint32_t read(void* destination, std::uint64_t count, std::uint64_t* done);
    // Position := min(position, size).
    std::uint32_t seek(std::uint64_t position);
    // Advances by at most the remaining bytes; *position gets the new one.
    std::uint32_t skip(std::uint64_t n, std::uint64_t* position);
    // Moves back by at most the position.
    std::uint32_t back(std::uint64_t n);
    std::uint32_t size(std::uint64_t* out);

    std::uint64_t position() const { return position_; }

private:
    const std::uint8_t* base_;
    std::uint64_t size_;
    std::uint64_t position_ = 0;
};

// A new text "a/b" and a new copy (free with delete[]); none when a text is
// missing or memory is short.
char* zqPathJoin(const char* a, const char* b);
char* zqStrDup(const char* s);
