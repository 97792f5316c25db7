/*
 * Reads packed archives through the file kit and gives access to their entries by number or by
 * path. An archive loads its entry table and partition, then may read entry 0, unpack it and build
 * a tree of nodes from it; path walks resolve ids in that tree and end in file objects that read
 * whole sectors asynchronously. The partition classes near the end offer the same through the file
 * and directory interfaces, with a different tree type. Reference counts keep an archive or
 * partition alive while files and directories on it exist. Image data is bounds-checked before
 * use, and the shared segment registry is changed only after a whole image has parsed.
 */
#include "zq/zqArchive.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <zlib.h>

#include "zq/zqCriModule.h"
#include "zq/zqSegmentTable.h"
#include "zq/zqSync.h"

namespace {

constexpr std::uint32_t kSector = zqArchiveSectorSize;

// Assembled byte by byte, so it works at odd addresses and does not depend on the byte order of
// the host.
std::uint32_t le32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Bounds-checked reads of a block.
struct Bytes {
    const std::uint8_t* data;
    std::uint64_t size;

    // Written as a subtraction so that a huge count cannot wrap. With size 100, offset 90 and
    // count 20 the test is 20 <= 10 and fails; the first condition keeps the subtraction from
    // going below zero.
    bool has(std::uint64_t offset, std::uint64_t count) const
    {
        return offset <= size && count <= size - offset;
    }
    bool u8(std::uint64_t offset, std::uint8_t* out) const
    {
        if (!has(offset, 1))
            return false;
        *out = data[offset];
        return true;
    }
    bool u16(std::uint64_t offset, std::uint16_t* out) const
    {
        if (!has(offset, 2))
            return false;
        *out = le16(data + offset);
        return true;
    }
    bool u32(std::uint64_t offset, std::uint32_t* out) const
    {
        if (!has(offset, 4))
            return false;
        *out = le32(data + offset);
        return true;
    }
};

// Waits while the kit still reads (our kit finishes at once unless a test
// holds its reads back).
std::int32_t waitRead(pf::KitFile* handle)
{
    std::int32_t status = zqCriGetStat(handle);
    while (status == pf::kKitStatReading) {
        zqCriExecServer();
        zqSleep(0);
        status = zqCriGetStat(handle);
    }
    // Returns whatever status ended the wait, failures included, so the caller has to compare it
    // with the complete status.
    return status;
}

// Reads `sectors` sectors from the start of a file opened by name; false
// unless all of them arrived.
bool readSectorsByName(const char* name, std::int32_t sectors, std::uint8_t* buffer,
                       std::int64_t* fileSize)
{
    pf::KitFile* handle = zqCriOpen(name);
    if (!handle)
        return false;
    // Stored before the read, so the caller may get a size even when the function answers false.
    if (fileSize)
        *fileSize = zqCriGetFsize(handle);
    // The status alone is not enough: a read that completed with fewer sectors than asked for also
    // counts as a failure. The buffer must have room for all the sectors.
    bool ok = zqCriReadNw(handle, sectors, buffer) != 0 && waitRead(handle) == pf::kKitStatComplete &&
              zqCriGetNumReadSct(handle) == sectors;
    zqCriClose(handle);
    return ok;
}

// A name pool: a u32 byte length, then zero-terminated names.
struct NamePool {
    // A cursor over the names: next moves forward with each take and end is the limit. Names carry
    // no index, so they have to be taken in the order of the records they belong to.
    std::uint64_t next = 0;
    std::uint64_t end = 0;
    bool present = false;

    bool open(const Bytes& image, std::uint32_t offset)
    {
        // Offset 0 means that there is no pool. That is no error by itself, but a later take()
        // then fails.
        if (offset == 0)
            return true;
        std::uint32_t length = 0;
        if (!image.u32(offset, &length) || !image.has(std::uint64_t(offset) + 4, length))
            return false;
        next = std::uint64_t(offset) + 4;
        end = next + length;
        present = true;
        return true;
    }
    // The search for the terminator stops at the end of the pool, so an unterminated last name is
    // refused. With the 5 bytes of ab and c, each terminated, two takes succeed and the third
    // finds nothing left. A null out skips a name but still moves the cursor.
    bool take(const Bytes& image, std::string* out)
    {
        if (!present)
            return false;
        const std::uint8_t* from = image.data + next;
        const void* zero = std::memchr(from, 0, static_cast<std::size_t>(end - next));
        if (!zero)
            return false;
        std::size_t n = static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - from);
        if (out)
            out->assign(reinterpret_cast<const char*>(from), n);
        next += n + 1;
        return true;
    }
};

bool validStamp(std::uint32_t stamp)
{
    return stamp == zqDirImageStamp2005 || stamp == zqDirImageStamp2006a || stamp == zqDirImageStamp2006b;
}

}  // namespace

// ====================================================================== identifiers

namespace {

// One byte per private partition identifier; slot 0 stands for identifier 128 and slot 127 for
// 255. The lock guards the whole array.
struct IdTable {
    zqCriticalSection lock;
    std::uint8_t used[128] = {};
};

// Built on first use, with its lock initialised before the table is handed out, so callers can
// take the lock right away.
IdTable& idTable()
{
    static constinit zqCreateOnce<IdTable> once;
    return *once.get([](void* storage) {
        auto* built = ::new (storage) IdTable();
        built->lock.init();
        return built;
    });
}

}  // namespace

// Hands out the lowest free identifier, so with slots 0 to 4 in use the answer is 133. The answer
// 0 means that all 128 are taken and cannot be mistaken for a private identifier.
std::int32_t zqArchiveIdAlloc()
{
    IdTable& t = idTable();
    zqLockGuard guard(t.lock);
    for (std::int32_t i = 0; i < 128; ++i) {
        if (t.used[i] == 0) {
            t.used[i] = 1;
            return i + 128;
        }
    }
    return 0;
}

void zqArchiveIdFree(std::int32_t id)
{
    // Identifiers outside 128 to 255 do not come from the table, so they are ignored.
    if (id < 128 || id >= 256)
        return;
    IdTable& t = idTable();
    zqLockGuard guard(t.lock);
    t.used[id - 128] = 0;
}

// ====================================================================== directory image

std::uint32_t zqDirImageStamp(const std::uint8_t* image, std::uint64_t size)
{
    // The size is tested before the first read. The accessors below read fixed header offsets only
    // after this function has answered nonzero, so they answer 0 for a null, short or unknown
    // image.
    if (!image || size < zqDirImageHeaderSize)
        return 0;
    std::uint32_t stamp = le32(image);
    return validStamp(stamp) ? stamp : 0;
}

std::uint16_t zqDirImageArchiveId(const std::uint8_t* image, std::uint64_t size)
{
    return zqDirImageStamp(image, size) ? le16(image + 32) : 0;
}

std::uint16_t zqDirImageSizeShift(const std::uint8_t* image, std::uint64_t size)
{
    return zqDirImageStamp(image, size) ? le16(image + 34) : 0;
}

std::uint32_t zqDirImageRegistration(const std::uint8_t* image, std::uint64_t size)
{
    return zqDirImageStamp(image, size) ? le32(image + 20) : 0;
}

std::uint64_t zqDirImageTotalSize(const std::uint8_t* image, std::uint64_t size)
{
    if (!zqDirImageStamp(image, size))
        return 0;
    // Summed in 64 bits, because two large 32-bit lengths plus the header could wrap and pass as a
    // small image.
    return zqDirImageHeaderSize + std::uint64_t(le32(image + 8)) + le32(image + 16);
}

// Nonzero means that the body is one compressed stream of this many bytes; 0 means a plain image,
// or one that was not recognised.
std::uint32_t zqDirImagePackedSize(const std::uint8_t* image, std::uint64_t size)
{
    return zqDirImageStamp(image, size) ? le32(image + 36) : 0;
}

// Produces a plain image: the header is copied with its packed size cleared, and the inflated body
// follows it. A null answer leaves *unpackedSize at 0. An image that is not packed also gives
// null, so callers test the packed size first.
std::unique_ptr<std::uint8_t[]> zqDirImageUnpack(const std::uint8_t* image, std::uint64_t size,
                                                 std::uint64_t* unpackedSize)
{
    if (unpackedSize)
        *unpackedSize = 0;
    std::uint32_t stamp = zqDirImageStamp(image, size);
    std::uint32_t packed = zqDirImagePackedSize(image, size);
    if (stamp == 0 || packed == 0 || stamp == zqDirImageStamp2006a)
        return nullptr;
    std::uint32_t nodeOffset = le32(image + 4);
    Bytes bytes{image, size};
    // In a packed image the node offset tells where the compressed stream starts. It must lie past
    // the header, and the stream must end inside the given bytes.
    if (nodeOffset < zqDirImageHeaderSize || !bytes.has(nodeOffset, packed))
        return nullptr;
    std::uint64_t total = zqDirImageTotalSize(image, size);
    // The total describes the unpacked image. For a stream of 100 bytes the limit below allows a
    // body of at most 100 * 1032 + 64 = 103264 bytes. The 32-bit limit is there because zlib's
    // length type has only 32 bits on some platforms, Windows among them.
    std::uint64_t body = total - zqDirImageHeaderSize;
    // One zlib stream cannot expand beyond about 1032 times its size; a body
    // claimed larger than that is a lie and allocates nothing.
    if (body > std::uint64_t(packed) * 1032 + 64 || body > 0xFFFFFFFFu)
        return nullptr;
    std::unique_ptr<std::uint8_t[]> out(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(total)]);
    if (!out)
        return nullptr;
    std::memcpy(out.get(), image, zqDirImageHeaderSize);
    // Without this the result would still claim to be packed, and zqDirImageBuild would refuse it.
    std::memset(out.get() + 36, 0, 4);
    uLongf produced = static_cast<uLongf>(body);
    // The exact length is required as well: a shorter stream would leave the end of the
    // uninitialised block undefined.
    if (uncompress(out.get() + zqDirImageHeaderSize, &produced, image + nodeOffset, packed) != Z_OK ||
        produced != body)
        return nullptr;
    if (unpackedSize)
        *unpackedSize = total;
    return out;
}

// The table takes ownership. Nodes live in allocations of their own, so the returned pointer stays
// valid when the vector grows. The owner is recorded because a node's child ids are looked up in
// the table it came from.
zqDirNode* zqDirTable::addNode(std::unique_ptr<zqDirNode> node)
{
    node->owner = this;
    nodes.push_back(std::move(node));
    return nodes.back().get();
}

// Parses a plain image into nodes that hold copies of their names and lists. A null answer means
// that a check failed, and the registry has not been touched by then. An image without a node
// section still gives a table, just without a root.
std::unique_ptr<zqDirTable> zqDirImageBuild(const std::uint8_t* image, std::uint64_t size,
                                            const char* archiveName)
{
    std::uint32_t stamp = zqDirImageStamp(image, size);
    if (stamp == 0 || zqDirImagePackedSize(image, size) != 0)
        return nullptr;
    std::uint64_t total = zqDirImageTotalSize(image, size);
    if (total > size)
        return nullptr;
    // The view ends at the image's own total, not at the end of the buffer, so bytes that follow
    // the image cannot be read as part of it.
    Bytes bytes{image, total};
    auto table = std::make_unique<zqDirTable>();

    std::uint32_t nodeOffset = le32(image + 4);
    if (nodeOffset != 0) {
        std::uint32_t groupCount = 0, idCount = 0, rootId = 0, pool1 = 0, pool2 = 0;
        if (!bytes.u32(nodeOffset, &groupCount) || !bytes.u32(std::uint64_t(nodeOffset) + 4, &idCount) ||
            !bytes.u32(std::uint64_t(nodeOffset) + 8, &rootId) ||
            !bytes.u32(std::uint64_t(nodeOffset) + 12, &pool1) ||
            !bytes.u32(std::uint64_t(nodeOffset) + 16, &pool2))
            return nullptr;
        (void)idCount;
        (void)pool2;  // the second pool is not used here
        NamePool names;
        if (!names.open(bytes, pool1))
            return nullptr;
        table->rootId = rootId;

        std::uint64_t at = std::uint64_t(nodeOffset) + 20;
        // A group header takes 12 bytes, of which the first id, the entry count and the id span
        // are used. With first 100 and span 10 the group holds ids 100 to 109, and id 107 goes
        // into slot 7.
        for (std::uint32_t g = 0; g < groupCount; ++g) {
            std::uint32_t first = 0;
            std::uint16_t count = 0, span = 0;
            if (!bytes.u32(at + 4, &first) || !bytes.u16(at + 8, &count) || !bytes.u16(at + 10, &span))
                return nullptr;
            at += 12;
            zqDirTable::Group group;
            group.first = first;
            // Ranges that would pass the end of the id space are cut there.
            group.end = static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t(first) + span, 0xFFFFFFFFu));
            group.slots.assign(group.end - group.first, nullptr);
            for (std::uint32_t e = 0; e < count; ++e) {
                std::uint8_t kind = 0, words = 0, flags = 0;
                std::uint32_t id = 0;
                if (!bytes.u8(at, &kind) || !bytes.u8(at + 1, &words) || !bytes.u8(at + 2, &flags) ||
                    !bytes.u32(at + 4, &id))
                    return nullptr;
                auto node = std::make_unique<zqDirNode>();
                node->kind = kind;
                node->id = id;
                // The optional words are stored without gaps, so the position moves only past
                // those whose flag is set. With flags 0x0A, valueA lies at +8, valueC at +12, and
                // the data of the kind starts at +16.
                std::uint64_t q = at + 8;
                if ((flags & 2) && !bytes.u32(q, &node->valueA))
                    return nullptr;
                q += (flags & 2) ? 4 : 0;
                if ((flags & 4) && !bytes.u32(q, &node->valueB))
                    return nullptr;
                q += (flags & 4) ? 4 : 0;
                if ((flags & 8) && !bytes.u32(q, &node->valueC))
                    return nullptr;
                q += (flags & 8) ? 4 : 0;
                std::uint64_t lists = 0;
                if (kind == zqDirKindFile) {
                    if (!bytes.u32(q, &node->firstData) || !bytes.u32(q + 4, &node->sizeUnits) ||
                        !bytes.u16(q + 8, &node->sizeRemainder) || !bytes.u16(q + 10, &node->archiveId))
                        return nullptr;
                } else if (kind == zqDirKindDirectory) {
                    // Both counts are checked against the remaining bytes before the vectors are
                    // resized, so a false count cannot cause a large allocation. The copy loops
                    // can then read without further checks.
                    std::uint32_t childCount = 0, secondCount = 0;
                    if (!bytes.u32(q, &childCount) || !bytes.has(q + 4, std::uint64_t(childCount) * 4))
                        return nullptr;
                    std::uint64_t secondAt = q + 4 + std::uint64_t(childCount) * 4;
                    if (!bytes.u32(secondAt, &secondCount) ||
                        !bytes.has(secondAt + 4, std::uint64_t(secondCount) * 4))
                        return nullptr;
                    node->children.resize(childCount);
                    for (std::uint32_t c = 0; c < childCount; ++c)
                        node->children[c] = le32(image + q + 4 + std::uint64_t(c) * 4);
                    node->second.resize(secondCount);
                    for (std::uint32_t c = 0; c < secondCount; ++c)
                        node->second[c] = le32(image + secondAt + 4 + std::uint64_t(c) * 4);
                    node->hasChildren = childCount != 0;
                    node->hasSecond = secondCount != 0;
                    // With the 2005 stamp the entry's word count alone gives the step to the next
                    // entry. With the other stamps the two lists and their counts come on top: 3
                    // children and 1 second id add (3 + 1) * 4 + 8 = 24 bytes.
                    if (stamp != zqDirImageStamp2005)
                        lists = (std::uint64_t(childCount) + secondCount) * 4 + 8;
                }
                if (flags & 1) {
                    if (!names.take(bytes, &node->name))
                        return nullptr;
                }
                // This second name is not kept, but it must be taken from the pool, or later
                // entries would receive the wrong names.
                if ((flags & 0x10) && !names.take(bytes, nullptr))
                    return nullptr;
                // The step comes from the entry's own word count and not from q, so data in an
                // entry that is not read here is passed over. Entries of other kinds are dropped
                // below only after their names were taken, which keeps the pool in step.
                at += std::uint64_t(words) * 4 + lists;
                // Only files and directories come from an image.
                if (kind != zqDirKindFile && kind != zqDirKindDirectory)
                    continue;
                zqDirNode* placed = table->addNode(std::move(node));
                // The first entry with an id keeps the slot. A later duplicate, or an entry whose
                // id is outside the group's range, stays owned by the table but is not reachable
                // through a slot.
                if (id >= group.first && id < group.end && !group.slots[id - group.first])
                    group.slots[id - group.first] = placed;
            }
            table->groups.push_back(std::move(group));
        }
        // The first group whose range holds the root id decides; if its slot is empty, the table
        // has no root.
        for (zqDirTable::Group& group : table->groups) {
            if (rootId >= group.first && rootId < group.end) {
                table->root = group.slots[rootId - group.first];
                break;
            }
        }
    }

    // The name registration section, checked whole before anything is
    // registered.
    struct Registered {
        std::uint16_t archiveId;
        std::uint16_t shift;
        bool named;
        std::string name;
    };
    std::vector<Registered> registered;
    std::uint32_t regOffset = le32(image + 12);
    if (regOffset != 0) {
        std::uint32_t poolOffset = 0;
        std::uint16_t count = 0;
        if (!bytes.u32(regOffset, &poolOffset) || !bytes.u16(std::uint64_t(regOffset) + 4, &count) ||
            !bytes.has(std::uint64_t(regOffset) + 8, std::uint64_t(count) * 16))
            return nullptr;
        NamePool pool;
        if (!pool.open(bytes, poolOffset))
            return nullptr;
        for (std::uint32_t i = 0; i < count; ++i) {
            // Records are 16 bytes each and start 8 bytes into the section, so record 2 begins at
            // offset 40. Bit 0 of byte 4 tells whether the record takes a name from the pool.
            const std::uint8_t* e = image + regOffset + 8 + std::uint64_t(i) * 16;
            Registered r{le16(e), le16(e + 2), (e[4] & 1) != 0, {}};
            if (r.named && !pool.take(bytes, &r.name))
                return nullptr;
            registered.push_back(std::move(r));
        }
    }

    zqSegmentTable& registry = zqSegmentTable::get();
    std::uint16_t archiveId = le16(image + 32);
    std::uint16_t shift = le16(image + 34);
    // An image from a named archive updates its own segment only if the registry already knows the
    // id. An image without an archive name is registered as a memory segment, and its address is
    // passed along only when its registration word is nonzero.
    if (archiveName) {
        zqSegmentRecord known;
        if (registry.find(archiveId, &known))
            registry.setNamedSegment(archiveId, archiveName, shift);
    } else {
        bool asData = le32(image + 20) != 0;
        registry.setMemorySegment(archiveId, shift, asData ? image : nullptr, asData ? total : 0);
    }
    // Records for ids the registry does not know are passed over; nothing new is added here.
    for (const Registered& r : registered) {
        zqSegmentRecord known;
        if (registry.find(r.archiveId, &known))
            registry.setNamedSegment(r.archiveId, r.named ? r.name.c_str() : nullptr, r.shift);
    }
    return table;
}

namespace {

// Limits that make cyclic data end in null instead of an endless walk: the first bounds nested
// sub-tables, the second bounds the links and mounts followed in a row.
constexpr int kMaxDepth = 16;
constexpr int kMaxSteps = 64;

// Declared ahead because the two functions call each other: resolving looks ids up, and a lookup
// resolves inside the sub-tables.
zqDirNode* lookupIn(zqDirTable* table, std::uint32_t id, int depth);

// Follows links and mounts until it reaches a node that is neither. A link's target is looked up
// in the current table, and a mount is replaced by the root of the mounted table. A missing target
// gives null.
zqDirNode* resolveIn(zqDirTable* table, std::uint32_t id, int depth)
{
    zqDirTable* current = table;
    zqDirNode* node = lookupIn(current, id, depth);
    for (int step = 0; node && step < kMaxSteps; ++step) {
        if (node->kind == zqDirKindLink) {
            node = lookupIn(current, node->target, depth);
            continue;
        }
        if (node->kind == zqDirKindMount) {
            zqDirTable* mounted = node->mount;
            zqDirNode* root = mounted ? mounted->root : nullptr;
            int hops = 0;
            // The root of a mounted table may be a mount itself, so the chain is followed to its
            // end. If the limit is reached first, root is still a mount and the test below answers
            // null.
            while (root && root->kind == zqDirKindMount && hops++ < kMaxSteps) {
                mounted = root->mount;
                root = mounted ? mounted->root : nullptr;
            }
            if (!root || root->kind == zqDirKindMount)
                return nullptr;
            // From here on ids belong to the mounted table, so a link found later is looked up
            // there and not in the table the search began with.
            current = mounted;
            node = root;
            continue;
        }
        return node;
    }
    // A chain that does not end.
    return nullptr;
}

// Searches the table's own slots, then the further nodes, then the sub-tables, and the first hit
// wins. A node of the table itself is returned as it is, link or mount included, while a hit from
// a sub-table has already been resolved.
zqDirNode* lookupIn(zqDirTable* table, std::uint32_t id, int depth)
{
    if (!table || depth > kMaxDepth)
        return nullptr;
    // Only the first group whose range holds the id is asked; an empty slot
    // there leaves the id to the further nodes and the sub-tables.
    for (zqDirTable::Group& group : table->groups) {
        if (id >= group.first && id < group.end) {
            if (zqDirNode* slot = group.slots[id - group.first])
                return slot;
            break;
        }
    }
    for (zqDirNode* node : table->further)
        if (node && node->id == id)
            return node;
    for (zqDirTable* sub : table->subTables)
        if (zqDirNode* found = resolveIn(sub, id, depth + 1))
            return found;
    return nullptr;
}

}  // namespace

// Can answer a link or mount node itself; zqDirResolve follows it to what it stands for.
zqDirNode* zqDirLookup(zqDirTable* table, std::uint32_t id) { return lookupIn(table, id, 0); }

zqDirNode* zqDirResolve(zqDirTable* table, std::uint32_t id) { return resolveIn(table, id, 0); }

// ====================================================================== archive

zqArchive::zqArchive(const char* fileName, bool hasDirectory, bool keepSizes, std::int32_t partitionId)
    : fileName_(fileName ? fileName : ""),
      partitionId_(partitionId),
      hasDirectory_(hasDirectory),
      keepSizes_(keepSizes)
{
}

zqArchive::~zqArchive()
{
    table_.reset();
    image_.reset();
    if (partitionId_ >= 128) {
        // The identifier was ours alone: its partition goes with it.
        if (loaded_)
            zqCriStopPtLd(partitionId_);
        // Given back after the partition was stopped, so another archive cannot receive an
        // identifier whose partition is still loaded.
        zqArchiveIdFree(partitionId_);
    }
}

// Answers 0 on success and 1 on failure. The steps run from cheap to costly: first sector,
// optional size table, partition, directory. After a failure the object holds whatever it had
// gained so far, and the destructor gives that back.
std::uint32_t zqArchive::load()
{
    if (fileName_.empty())
        return 1;
    // The AFS header's first sector.
    std::vector<std::uint8_t> first(kSector);
    std::int64_t fileSize = 0;
    if (!readSectorsByName(fileName_.c_str(), 1, first.data(), &fileSize))
        return 1;
    std::uint64_t count = le32(first.data() + 4);
    // The table is an 8-byte header followed by 8 bytes per entry, so 300 entries need 2408 bytes.
    std::uint64_t tableBytes = count * 8 + 8;
    // An entry table that cannot lie in the file is refused before anything
    // is allocated for it.
    if (fileSize < 0 || tableBytes > static_cast<std::uint64_t>(fileSize))
        return 1;
    entryCount_ = static_cast<std::uint32_t>(count);

    if (keepSizes_) {
        std::vector<std::uint8_t> whole;
        const std::uint8_t* header = first.data();
        // A table that goes past the first sector is read again from the start of the file, since
        // the helper has no start position. The sector count is rounded up to cover the last
        // entry.
        if (tableBytes > kSector) {
            std::uint64_t sectors = (tableBytes + kSector - 1) / kSector;
            whole.resize(static_cast<std::size_t>(sectors * kSector));
            if (!readSectorsByName(fileName_.c_str(), static_cast<std::int32_t>(sectors), whole.data(),
                                   nullptr))
                return 1;
            header = whole.data();
        }
        sizes_.resize(entryCount_);
        // The size is the second word of an entry: entry 0 has it at byte 12, entry 1 at byte 20.
        for (std::uint32_t i = 0; i < entryCount_; ++i)
            sizes_[i] = le32(header + 12 + std::uint64_t(i) * 8);
        // Set only after the sizes are filled in, because entrySize() tests this flag before it
        // touches the vector.
        sizesReady_.store(true);
    }

    // A negative identifier asks for a private one. If none is free the member returns to -1, so
    // that it does not read as partition 0.
    if (partitionId_ < 0) {
        partitionId_ = zqArchiveIdAlloc();
        if (partitionId_ == 0) {
            partitionId_ = -1;
            return 1;
        }
    }
    if (zqCriLoadPartition(partitionId_, fileName_.c_str()) != 0)
        return 1;
    std::int32_t status = zqCriGetPtStat(partitionId_);
    while (status == pf::kKitPartitionLoading) {
        zqCriExecServer();
        zqSleep(0);
        status = zqCriGetPtStat(partitionId_);
    }
    // The partition is stopped here, and loaded_ stays false so that the destructor does not stop
    // it a second time.
    if (status != pf::kKitPartitionLoaded) {
        zqCriStopPtLd(partitionId_);
        return 1;
    }
    loaded_ = true;
    // The result is ignored on purpose of the flow: an archive without a usable directory still
    // loads, and its entries can be opened by number.
    if (hasDirectory_)
        loadDirectory();
    return 0;
}

// False means that the size is not known, either because sizes were not kept or because the index
// is out of range. An entry of size 0 still answers true.
bool zqArchive::entrySize(std::uint32_t index, std::uint32_t* out) const
{
    if (!sizesReady_.load() || index >= sizes_.size())
        return false;
    if (out)
        *out = sizes_[index];
    return true;
}

// Reads one entry to the end before returning. The block is rounded up to whole sectors while
// *size is the exact byte count; an empty entry counts as a failure.
std::uint32_t zqArchive::readWhole(std::uint32_t index, std::unique_ptr<std::uint8_t[]>* block,
                                   std::uint64_t* size)
{
    if (size)
        *size = 0;
    if (index > static_cast<std::uint32_t>(INT32_MAX))
        return 1;
    // The kit's size of the entry: it opens only entries that lie inside the
    // file, so the block below is never larger than the file.
    pf::KitFile* probe = zqCriOpenEntry(partitionId_, static_cast<std::int32_t>(index));
    if (!probe)
        return 1;
    std::int64_t bytes = zqCriGetFsize(probe);
    zqCriClose(probe);
    if (bytes <= 0 || bytes > 0xFFFFFFFFll)
        return 1;
    // The kit writes whole sectors, so an entry one byte longer than a sector needs room for two.
    std::uint64_t rounded = zqArchiveSectorRound(static_cast<std::uint64_t>(bytes));
    std::unique_ptr<std::uint8_t[]> data(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(rounded)]);
    if (!data)
        return 1;
    // Declared after the buffer and so destroyed before it: should a read still be running, the
    // file's destructor waits for it while the memory exists.
    zqArchiveFile file(this, index);
    if (file.startRead(data.get(), static_cast<std::uint32_t>(bytes), 0) != 0 || file.wait() != 0)
        return 1;
    if (block)
        *block = std::move(data);
    if (size)
        *size = static_cast<std::uint64_t>(bytes);
    return 0;
}

// The old directory is dropped first, so a failed reload leaves none at all. The new one is built
// in locals and stored only when every step has succeeded.
std::uint32_t zqArchive::loadDirectory()
{
    table_.reset();
    image_.reset();
    imageSize_ = 0;
    std::uint32_t size0 = 0;
    if (entryCount_ == 0)
        return 1;
    // When sizes are kept, an entry too short to hold a stamp is refused without reading it.
    if (entrySize(0, &size0) && size0 <= 3)
        return 1;
    std::unique_ptr<std::uint8_t[]> block;
    std::uint64_t size = 0;
    if (readWhole(0, &block, &size) != 0 || size <= 3)
        return 1;
    if (zqDirImageStamp(block.get(), size) == 0)
        return 1;
    if (zqDirImagePackedSize(block.get(), size) != 0) {
        std::uint64_t unpacked = 0;
        // The packed block is freed by the assignment, after the unpacking has finished reading
        // from it.
        block = zqDirImageUnpack(block.get(), size, &unpacked);
        if (!block)
            return 1;
        size = unpacked;
    }
    std::unique_ptr<zqDirTable> built = zqDirImageBuild(block.get(), size, fileName_.c_str());
    if (!built)
        return 1;
    image_ = std::move(block);
    imageSize_ = size;
    sizeShift_ = zqDirImageSizeShift(image_.get(), imageSize_);
    table_ = std::move(built);
    return 0;
}

// Before a directory is loaded the image is null and fails the stamp test, so these accessors
// answer 0.
std::uint16_t zqArchive::imageArchiveId() const { return zqDirImageArchiveId(image_.get(), imageSize_); }
std::uint16_t zqArchive::imageSizeShift() const { return zqDirImageSizeShift(image_.get(), imageSize_); }
std::uint32_t zqArchive::imageRegistration() const
{
    return zqDirImageRegistration(image_.get(), imageSize_);
}
std::uint64_t zqArchive::imageTotalSize() const { return zqDirImageTotalSize(image_.get(), imageSize_); }
std::uint32_t zqArchive::imagePackedSize() const { return zqDirImagePackedSize(image_.get(), imageSize_); }

zqArchive* zqArchiveCreate(const char* fileName, bool hasDirectory, bool keepSizes, std::int32_t partitionId)
{
    auto* archive = new zqArchive(fileName, hasDirectory, keepSizes, partitionId);
    // On failure the object's reference is released instead of handed out; its destructor then
    // returns a private identifier.
    if (archive->load() != 0) {
        archive->release();
        return nullptr;
    }
    return archive;
}

// ---------------------------------------------------------------- descriptor

zqArchiveDesc::zqArchiveDesc(const char* fileName, bool hasDirectory, bool keepSizes,
                             std::int32_t partitionId)
    : fileName_(fileName ? fileName : ""),
      hasDirectory_(hasDirectory),
      keepSizes_(keepSizes),
      partitionId_(partitionId)
{
}

zqArchiveDesc::~zqArchiveDesc()
{
    if (archive_)
        archive_->release();
}

// Loads the archive on the first call and keeps it. A failure is remembered, so later calls answer
// null without trying again. The pointer is covered by the descriptor's own reference; a user who
// keeps it longer has to add one.
zqArchive* zqArchiveDesc::get()
{
    if (!failed_ && !archive_) {
        archive_ = zqArchiveCreate(fileName_.c_str(), hasDirectory_, keepSizes_, partitionId_);
        if (!archive_)
            failed_ = true;
    }
    return archive_;
}

// ---------------------------------------------------------------- paths

zqArchiveDir::zqArchiveDir(zqArchive* archive, zqDirNode* node) : archive(archive), node(node)
{
    if (archive)
        archive->addRef();
}

zqArchiveDir::~zqArchiveDir()
{
    if (archive)
        archive->release();
}

namespace {

// Walks the path from a directory. `filesOnly` picks the path walk of
// OpenPath: directories while more path follows, files at the last segment.
// Answers the final match, or none.
zqDirNode* walkPath(zqArchive* archive, zqDirNode* directory, const char* path, std::uint32_t length,
                    bool filesOnly)
{
    // A path is relative to the directory, so an empty one or one with a leading slash is refused.
    // The text is bounded by length and needs no terminator.
    if (!archive || !path || length == 0 || path[0] == '/')
        return nullptr;
    std::uint32_t at = 0;
    for (;;) {
        std::uint32_t end = at;
        while (end < length && path[end] != '/')
            ++end;
        // A single trailing slash does not count as more path: in a/b/ with length 4 the segment b
        // ends at 3, and 3 + 1 < 4 is false, so b is the last one.
        bool more = end + 1 < length;
        if (!directory || directory->kind != zqDirKindDirectory)
            return nullptr;
        // Child ids only have meaning in the table that owns the directory, which may be a mounted
        // one and not the archive's own.
        zqDirTable* table = directory->owner ? directory->owner : archive->table();
        zqDirNode* match = nullptr;
        std::uint32_t segment = end - at;
        for (std::uint32_t id : directory->children) {
            zqDirNode* child = zqDirResolve(table, id);
            if (!child)
                continue;
            // With filesOnly the kind is tested before the name, so a directory and a file of the
            // same name in one directory do not hide each other.
            if (filesOnly && child->kind != (more ? zqDirKindDirectory : zqDirKindFile))
                continue;
            if (child->name.size() == segment && std::memcmp(child->name.data(), path + at, segment) == 0) {
                match = child;
                break;
            }
        }
        if (!match || !more)
            return match;
        // A match in the middle of the path that is not a directory ends the walk with null on the
        // next turn.
        directory = match->kind == zqDirKindDirectory ? match : nullptr;
        at = end + 1;
    }
}

}  // namespace

zqArchiveFile* zqArchiveOpenPath(zqArchive* archive, zqDirNode* directory, const char* path,
                                 std::uint32_t length)
{
    zqDirNode* match = walkPath(archive, directory, path, length, true);
    if (!match || match->kind != zqDirKindFile)
        return nullptr;
    return new zqArchiveFile(archive, match);
}

// Null means that the path matched nothing. A path that ends at something other than a directory
// still gives an object, with a null node.
zqArchiveDir* zqArchiveOpenDir(zqArchive* archive, zqDirNode* directory, const char* path,
                               std::uint32_t length)
{
    zqDirNode* match = walkPath(archive, directory, path, length, false);
    if (!match)
        return nullptr;
    return new zqArchiveDir(archive, match->kind == zqDirKindDirectory ? match : nullptr);
}

// ---------------------------------------------------------------- file

zqArchiveFile::zqArchiveFile(zqArchive* archive, zqDirNode* node)
    : archive_(archive),
      node_(node),
      partitionId_(archive ? archive->partitionId() : -1),
      entry_(node ? node->id : 0)
{
    if (archive_)
        archive_->addRef();
}

zqArchiveFile::zqArchiveFile(zqArchive* archive, std::uint32_t entry)
    : archive_(archive), node_(nullptr), partitionId_(archive ? archive->partitionId() : -1), entry_(entry)
{
    if (archive_)
        archive_->addRef();
}

// A running read still writes into the caller's buffer, so it is waited for. The archive is
// released last, because its partition must stay loaded until the handle is closed.
zqArchiveFile::~zqArchiveFile()
{
    if (handle_)
        wait();
    if (archive_)
        archive_->release();
}

// Starts an asynchronous read and answers 0, or 1 if it could not start. An earlier read on this
// object is finished first, since there is one handle. The buffer must stay valid until poll()
// answers false or wait() returns.
std::uint32_t zqArchiveFile::startRead(void* buffer, std::uint32_t count, std::uint64_t offset)
{
    if (handle_)
        wait();
    error_ = 0;
    sectorsRequested_ = 0;
    sectorsRead_ = 0;
    // Shared exit for failures: it closes the local handle, if there is one, and leaves handle_
    // null, so a following wait() returns the error at once.
    auto failed = [this](pf::KitFile* open) {
        if (open)
            zqCriClose(open);
        error_ = 1;
        return 1u;
    };
    // A read starts on a sector: an offset inside one would hand back bytes
    // from before it.
    if (!archive_ || !buffer || count == 0 || offset % kSector != 0 ||
        offset / kSector > static_cast<std::uint64_t>(INT32_MAX) ||
        entry_ > static_cast<std::uint32_t>(INT32_MAX))
        return failed(nullptr);
    pf::KitFile* handle = zqCriOpenEntry(partitionId_, static_cast<std::int32_t>(entry_));
    if (!handle)
        return failed(nullptr);
    // Our kit opens at once; the handle is idle (1) or has failed (4).
    if (zqCriGetStat(handle) != pf::kKitStatIdle)
        return failed(handle);
    zqCriSeek(handle, static_cast<std::int32_t>(offset / kSector), pf::kKitSeekStart);
    // Rounded up to whole sectors, so the buffer needs room for the rounded size and not just for
    // count. The sum is done in 64 bits because a count near the 32-bit limit would wrap.
    std::int32_t sectors = static_cast<std::int32_t>((std::uint64_t(count) + kSector - 1) / kSector);
    if (zqCriReadNw(handle, sectors, buffer) == 0)
        return failed(handle);
    sectorsRequested_ = sectors;
    // Stored only once the read is under way, so a non-null handle_ means that a read has not yet
    // been collected.
    handle_ = handle;
    return 0;
}

// Answers true while the read runs. The first call after its end also collects the result and
// closes the handle, so a caller has to keep polling or wait. Fewer sectors than requested is an
// error even if the kit reports completion.
bool zqArchiveFile::poll()
{
    if (!handle_)
        return false;
    std::int32_t status = zqCriGetStat(handle_);
    if (status == pf::kKitStatReading)
        return true;
    sectorsRead_ = zqCriGetNumReadSct(handle_);
    zqCriClose(handle_);
    handle_ = nullptr;
    if (status != pf::kKitStatComplete || sectorsRead_ < sectorsRequested_)
        error_ = 1;
    return false;
}

std::uint32_t zqArchiveFile::wait()
{
    while (poll())
        zqSleep(0);
    return error_;
}

// Tries three sources in turn: the directory node, the kept size table, and a short open of the
// entry. On failure it answers 0 and sets the error, which tells it apart from an empty file.
std::uint64_t zqArchiveFile::size()
{
    if (!archive_) {
        error_ = 1;
        return 0;
    }
    if (node_) {
        std::uint32_t shift = node_->archiveId == 0 ? archive_->sizeShift()
                                                    : zqSegmentTable::get().shiftOf(node_->archiveId);
        // A shift of up to 31 keeps a 32-bit unit count within 64 bits. With 3 units, shift 11 and
        // remainder 100 the size is 3 * 2048 + 100 = 6244.
        if (shift > 31) {
            error_ = 1;
            return 0;
        }
        return (std::uint64_t(node_->sizeUnits) << shift) + node_->sizeRemainder;
    }
    std::uint32_t tableSize = 0;
    if (archive_->entrySize(entry_, &tableSize))
        return tableSize;
    if (entry_ > static_cast<std::uint32_t>(INT32_MAX)) {
        error_ = 1;
        return 0;
    }
    pf::KitFile* handle = zqCriOpenEntry(partitionId_, static_cast<std::int32_t>(entry_));
    if (!handle) {
        error_ = 1;
        return 0;
    }
    std::int64_t bytes = zqCriGetFsize(handle);
    zqCriClose(handle);
    if (bytes < 0) {
        error_ = 1;
        return 0;
    }
    return static_cast<std::uint64_t>(bytes);
}

std::uint64_t zqArchiveFile::sectorSize() { return zqArchiveSectorRound(size()); }

// ====================================================================== game side

namespace {

// A directory of a partition's name directory.
class PartitionDirectory : public zqDirectory {
public:
    PartitionDirectory(zqArchivePartition* partition, const zqDataTreeNode* node)
        : partition_(partition), node_(node)
    {
        // The node belongs to the partition's tree, so the partition must outlive this object.
        partition_->addRef();
    }
    ~PartitionDirectory() override { partition_->release(); }

    std::uint32_t fileCount() override { return node_->fileCount; }
    std::uint32_t subdirectoryCount() override { return node_->subdirectoryCount; }
    const char* name() override { return node_->name ? node_->name : ""; }
    std::uint32_t infoWord(std::uint32_t index) override { return index < 3 ? node_->info[index] : 0; }

    // The path leads to a node, and the node's key is the entry number that the partition opens.
    // The caller owns the result.
    zqFile* openFile(const char* path) override
    {
        const zqDataTreeNode* file = walk(path, zqDataTreeKindFile);
        return file ? partition_->openFileByNode(file->key) : nullptr;
    }
    zqFile* openFileAt(std::uint32_t index) override
    {
        // The index counts within this directory's file list; the list holds tree indexes, which
        // may name links and are resolved before the kind is checked.
        if (index >= node_->fileCount)
            return nullptr;
        const zqDataTreeNode* file = resolve(node_->files[index]);
        if (!file || file->kind != zqDataTreeKindFile)
            return nullptr;
        return partition_->openFileByNode(file->key);
    }
    zqDirectory* openSubdirectory(const char* path) override
    {
        const zqDataTreeNode* dir = walk(path, zqDataTreeKindDirectory);
        return dir ? new PartitionDirectory(partition_, dir) : nullptr;
    }
    zqDirectory* openSubdirectoryAt(std::uint32_t index) override
    {
        if (index >= node_->subdirectoryCount)
            return nullptr;
        const zqDataTreeNode* dir = resolve(node_->subdirectories[index]);
        if (!dir || dir->kind != zqDataTreeKindDirectory)
            return nullptr;
        return new PartitionDirectory(partition_, dir);
    }

private:
    const zqDataTreeNode* resolve(std::uint32_t index) const
    {
        const zqDataTree* tree = partition_->tree();
        return tree->resolveLink(tree->node(index));
    }

    // The node the path names ("/" between names; the last one must be of
    // `kind`), or none.
    const zqDataTreeNode* walk(const char* path, std::uint8_t kind) const
    {
        if (!path)
            return nullptr;
        const zqDataTreeNode* dir = node_;
        const char* at = path;
        for (;;) {
            const char* slash = std::strchr(at, '/');
            std::size_t n = slash ? static_cast<std::size_t>(slash - at) : std::strlen(at);
            // A slash at the very end is ignored, so a/b/ names b just as a/b does.
            bool last = !slash || slash[1] == 0;
            std::uint8_t want = last ? kind : zqDataTreeKindDirectory;
            // Files and subdirectories are in separate lists. For x/y opened as a file, x is
            // searched among the subdirectories and y among the files.
            const std::uint32_t* list = want == zqDataTreeKindFile ? dir->files : dir->subdirectories;
            std::uint32_t count = want == zqDataTreeKindFile ? dir->fileCount : dir->subdirectoryCount;
            const zqDataTreeNode* found = nullptr;
            for (std::uint32_t i = 0; i < count && !found; ++i) {
                const zqDataTreeNode* child = resolve(list[i]);
                // The lengths are compared first, so a name that merely begins with the segment
                // does not match. The comparison is exact, case included.
                if (child && child->kind == want && child->name && child->nameLength == n &&
                    std::memcmp(child->name, at, n) == 0)
                    found = child;
            }
            if (!found || last)
                return found;
            dir = found;
            at = slash + 1;
        }
    }

    zqArchivePartition* partition_;
    const zqDataTreeNode* node_;
};

}  // namespace

// Needs a partition identifier from the caller; unlike zqArchive::load it does not accept a
// negative one. The caller receives the reference, and null means that the archive could not be
// loaded.
zqArchivePartition* zqArchivePartition::load(const char* path, std::int32_t partitionId)
{
    if (!path || !*path || partitionId < 0 || partitionId >= pf::kKitPartitionCount)
        return nullptr;
    auto* partition = new zqArchivePartition();
    partition->path_ = path;
    std::replace(partition->path_.begin(), partition->path_.end(), '/', '\\');
    // The archive's own directory is turned off because readNames() parses entry 0 into a
    // different tree. Sizes are kept because tableSize() depends on them.
    partition->archive_ = zqArchiveCreate(partition->path_.c_str(), false, true, partitionId);
    if (!partition->archive_) {
        partition->release();
        return nullptr;
    }
    // The result is not checked: without names the partition still opens entries by index, but not
    // by path.
    partition->readNames();
    return partition;
}

zqArchivePartition::~zqArchivePartition()
{
    // The tree was built inside treeMemory_, so it is only forgotten here; the memory goes with
    // its member.
    tree_ = nullptr;
    if (archive_)
        archive_->release();
}

// Reads entry 0, unpacks it if needed and builds the name tree. Each failure returns before the
// members are set, so tree_ is never left pointing at a partial tree.
bool zqArchivePartition::readNames()
{
    if (entryCount() == 0 || tableSize(0) < 4)
        return false;
    std::unique_ptr<std::uint8_t[]> block;
    std::uint64_t size = 0;
    if (archive_->readWhole(0, &block, &size) != 0)
        return false;
    if (zqDataTree::stampOf(block.get(), size) == 0)
        return false;
    if (zqDataTree::compressedSize(block.get(), size) != 0) {
        std::uint64_t unpacked = 0;
        std::uint8_t* raw = zqDataTree::unpack(block.get(), size, &unpacked);
        if (!raw)
            return false;
        block.reset(raw);
        size = unpacked;
    }
    std::uint32_t built = zqDataTree::builtSize(block.get(), size);
    if (built == 0)
        return false;
    // Allocated as 64-bit words to give the tree 8-byte alignment. The size is rounded up: 20
    // bytes take 3 words.
    std::unique_ptr<std::uint64_t[]> memory(new (std::nothrow) std::uint64_t[(built + 7) / 8]);
    if (!memory)
        return false;
    zqDataTree* tree = zqDataTree::build(block.get(), size, memory.get(), built, path_.c_str());
    if (!tree)
        return false;
    nameBlock_ = std::move(block);
    nameBlockSize_ = size;
    treeMemory_ = std::move(memory);
    tree_ = tree;
    return true;
}

std::int32_t zqArchivePartition::partitionId() const { return archive_->partitionId(); }

std::uint32_t zqArchivePartition::entryCount() const { return archive_->entryCount(); }

// Answers 0 both for an empty entry and for an index that is out of range or has no known size.
std::uint32_t zqArchivePartition::tableSize(std::uint32_t index) const
{
    std::uint32_t size = 0;
    return archive_->entrySize(index, &size) ? size : 0;
}

const zqDataTreeNode* zqArchivePartition::fileNode(std::uint32_t index) const
{
    if (!tree_ || !tree_->root())
        return nullptr;
    const zqDataTreeNode* node = tree_->findByKey(tree_->root(), index);
    return node && node->kind == zqDataTreeKindFile ? node : nullptr;
}

// Computes the exact size from the node. Segment 0 uses the tree's own shift, another one the
// shift in the registry. With 5 blocks, shift 4 and remainder 3 the size is 83.
bool zqArchivePartition::nodeSize(const zqDataTreeNode* node, std::uint64_t* out) const
{
    if (!node || !tree_ || node->kind != zqDataTreeKindFile)
        return false;
    std::uint32_t shift = node->segmentId == 0 ? tree_->blockShift()
                                               : zqSegmentTable::get().shiftOf(node->segmentId);
    if (shift > 31)
        return false;
    if (out)
        *out = (std::uint64_t(node->blockCount) << shift) + node->remainder;
    return true;
}

zqFile* zqArchivePartition::openEntry(std::uint32_t index) { return zqFileSystemOpenFileByNode(this, index); }

// With a name tree the index must belong to a file node, whose exact size is used. Without one,
// the index is checked against the entry count and the size comes from the entry table.
zqFile* zqArchivePartition::openFileByNode(std::uint32_t index)
{
    std::uint64_t exact = 0;
    if (tree_) {
        if (!nodeSize(fileNode(index), &exact))
            return nullptr;
        // A node that names no entry of the archive, or more sectors than its
        // entry holds, could never be read: refused here rather than failing
        // every read.
        if (index >= entryCount() ||
            zqArchiveSectorRound(exact) > zqArchiveSectorRound(tableSize(index)))
            return nullptr;
    } else {
        if (index >= entryCount())
            return nullptr;
        exact = tableSize(index);
    }
    return new zqArchiveEntry(this, index, exact);
}

zqDirectory* zqArchivePartition::openRoot()
{
    if (!tree_ || !tree_->root() || tree_->root()->kind != zqDataTreeKindDirectory)
        return nullptr;
    return new PartitionDirectory(this, tree_->root());
}

// An empty or null path gives the root itself. Otherwise the root object is only a step on the
// way; it can be deleted because the subdirectory holds its own reference to the partition.
zqDirectory* zqArchivePartition::openDirectory(const char* path)
{
    zqDirectory* root = openRoot();
    if (!root || !path || !*path)
        return root;
    zqDirectory* dir = root->openSubdirectory(path);
    delete root;
    return dir;
}

zqFile* zqArchivePartition::openFile(const char* path)
{
    zqDirectory* root = openRoot();
    if (!root)
        return nullptr;
    zqFile* file = root->openFile(path);
    // The opened file has its own reference to the partition, so it does not depend on this
    // directory object.
    delete root;
    return file;
}

// ---------------------------------------------------------------- entry

zqArchiveEntry::zqArchiveEntry(zqArchivePartition* partition, std::uint32_t index, std::uint64_t exact)
    : partition_(partition), index_(index), exact_(exact)
{
    partition_->addRef();
    file_ = new zqArchiveFile(partition_->archive(), index);
}

zqArchiveEntry::~zqArchiveEntry()
{
    // Finishing comes first, because the end of a read still stores through the caller's byte
    // count pointer and needs file_.
    finish();
    delete file_;
    partition_->release();
}

// Starts a read and returns. The byte count is 0 until isBusy() or finish() sees the end of the
// read, so the pointer must stay valid until then; if the start fails it is dropped at once.
void zqArchiveEntry::read(void* buffer, std::uint32_t count, std::uint64_t offset, std::uint32_t* bytesRead)
{
    if (reading_)
        finish();
    bytesRead_ = bytesRead;
    if (bytesRead_)
        *bytesRead_ = 0;
    error_ = 0;
    if (file_->startRead(buffer, count, offset) != 0) {
        error_ = 1;
        bytesRead_ = nullptr;
        return;
    }
    reading_ = true;
}

// Archive entries cannot be written: the call stores 0 bytes and sets the error.
void zqArchiveEntry::write(const void*, std::uint32_t, std::uint64_t, std::uint32_t* bytesWritten)
{
    if (bytesWritten)
        *bytesWritten = 0;
    error_ = 1;
}

void zqArchiveEntry::ended()
{
    reading_ = false;
    error_ = file_->error();
    // Counts whole sectors, so a request for 10 bytes that read one sector reports a full sector,
    // which can be more than was asked for. A negative count is taken as 0.
    if (bytesRead_)
        *bytesRead_ = static_cast<std::uint32_t>(std::max(file_->sectorsRead(), 0)) * kSector;
    bytesRead_ = nullptr;
}

// More than a query: the call that sees the end of the read also stores the byte count and the
// error through ended().
bool zqArchiveEntry::isBusy()
{
    if (!reading_)
        return false;
    if (file_->poll())
        return true;
    ended();
    return false;
}

std::uint32_t zqArchiveEntry::finish()
{
    while (isBusy())
        zqSleep(0);
    return error_;
}

// ====================================================================== helpers

zqMemStream::zqMemStream(const void* base, std::uint64_t size)
    : base_(static_cast<const std::uint8_t*>(base)), size_(base ? size : 0)
{
}

// Copies what is left at most and answers 0 even at the end, so callers look at done. With size
// 10, position 8 and count 5 it copies 2 bytes. A null destination moves nothing. The position
// never exceeds the size, which keeps the subtraction from wrapping.
std::uint32_t zqMemStream::read(void* destination, std::uint64_t count, std::uint64_t* done)
{
    if (done)
        *done = 0;
    if (!base_)
        return 1;
    std::uint64_t n = std::min(count, size_ - position_);
    if (n > 0 && destination)
        std::memcpy(destination, base_ + position_, static_cast<std::size_t>(n));
    else if (!destination)
        n = 0;
    position_ += n;
    if (done)
        *done = n;
    return 0;
}

std::uint32_t zqMemStream::seek(std::uint64_t position)
{
    if (!base_)
        return 1;
    // A position past the end is moved to the end, not refused.
    position_ = std::min(position, size_);
    return 0;
}

std::uint32_t zqMemStream::skip(std::uint64_t n, std::uint64_t* position)
{
    if (!base_)
        return 1;
    // Limited by the bytes left before adding, so a huge n cannot wrap the position.
    position_ += std::min(n, size_ - position_);
    if (position)
        *position = position_;
    return 0;
}

std::uint32_t zqMemStream::back(std::uint64_t n)
{
    if (!base_)
        return 1;
    // Stops at the start: going back 5 from position 3 gives 0.
    position_ -= std::min(n, position_);
    return 0;
}

std::uint32_t zqMemStream::size(std::uint64_t* out)
{
    if (!base_)
        return 1;
    if (out)
        *out = size_;
    return 0;
}

// The caller frees the copy with delete[]. A null text or a failed allocation gives null.
char* zqStrDup(const char* s)
{
    if (!s)
        return nullptr;
    std::size_t n = std::strlen(s) + 1;
    char* out = new (std::nothrow) char[n];
    if (out)
        std::memcpy(out, s, n);
    return out;
}

// Puts a slash between the parts even if the first already ends in one. The two extra bytes are
// the slash and the terminator, so ab and c need 5. The caller frees the result with delete[].
char* zqPathJoin(const char* a, const char* b)
{
    if (!a || !b)
        return nullptr;
    std::size_t la = std::strlen(a), lb = std::strlen(b);
    char* out = new (std::nothrow) char[la + lb + 2];
    if (!out)
        return nullptr;
    std::memcpy(out, a, la);
    out[la] = '/';
    std::memcpy(out + la + 1, b, lb + 1);
    return out;
}
