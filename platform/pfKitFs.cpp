/*
 * Serves whole files and AFS archive entries through handles that read in sectors. A handle is a
 * byte window onto a shared descriptor, so a plain file and an archive entry take the same read
 * path: kitFsReadNw records the request, runDue decides whether it may go ahead, and performRead
 * copies the bytes and sets the final status. Partitions, handles and folder listings hang off one
 * state object, and the public functions lock its mutex before touching them. The helpers that
 * take the state expect that lock to be held already, because the mutex is not recursive. Opening
 * files, loading partitions and creating caches require kitFsSetup first, while handles already
 * open go on working after kitFsShutdown.
 */
#include "platform/pfKitFs.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/pfFile.h"

namespace pf {

namespace {

// An open file shared by a partition and the handles of its entries.
struct Source {
    int fd = -1;
    std::uint64_t size = 0;
    ~Source()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// One decoded row of the entry table. The offset is widened to 64 bits so that comparing it with
// the file size needs no casts.
struct PartitionEntry {
    std::uint64_t offset = 0;
    std::uint32_t size = 0;
    bool inside = false;  // the bytes lie within the file
};

// A default-constructed value is the empty slot, which is how unloading works. The source and
// entries are filled only on the way to the loaded status.
struct Partition {
    std::int32_t status = kKitPartitionNone;
    std::shared_ptr<Source> source;
    std::vector<PartitionEntry> entries;
};

std::uint32_t readLe32(const std::uint8_t* p)
{
    // Each byte is widened before its shift, so a top byte of 0x80 or more never lands in the sign
    // bit of an int. Bytes 00 08 00 00 give 2048.
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

// Rounds up: 0 bytes take 0 sectors, 1 and 2048 take 1, and 2049 take 2.
std::uint64_t sectorsOf(std::uint64_t bytes) { return (bytes + kKitSectorSize - 1) >> kKitSectorShift; }

// Reads exactly `count` bytes at `offset`; false on an error or an early end.
bool readAt(int fd, void* buffer, std::uint64_t count, std::uint64_t offset)
{
    auto* out = static_cast<std::uint8_t*>(buffer);
    while (count > 0) {
        // A single pread may transfer less than a very large request, so the request is capped at
        // 1 GiB and the loop fetches the rest.
        std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(count, 1u << 30));
        ssize_t got = ::pread(fd, out, chunk, static_cast<off_t>(offset));
        if (got < 0) {
            // A signal arrived before any byte was read. Nothing has advanced, so the same request
            // is simply repeated.
            if (errno == EINTR)
                continue;
            return false;
        }
        // End of file with bytes still owed. Without this exit the loop would never finish.
        if (got == 0)
            return false;
        out += got;
        count -= static_cast<std::uint64_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

// Opens a plain file for reading.
std::shared_ptr<Source> openSource(const char* name)
{
    std::string native = nativePath(name);
    int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    auto source = std::make_shared<Source>();
    // From here on the Source owns the descriptor, so the early return below closes it through the
    // destructor.
    source->fd = fd;
    struct stat st {};
    // A folder can also be opened read-only, so a successful open does not prove that this is a
    // plain file.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return nullptr;
    // The size is taken once. If the file shrinks later, readAt meets an early end and the read
    // ends in the error status.
    source->size = static_cast<std::uint64_t>(st.st_size);
    return source;
}

}  // namespace

// The window runs from base for size bytes within the source, and position counts sectors from
// base, not from the start of the archive.
struct KitFile {
    std::shared_ptr<Source> source;
    std::uint64_t base = 0;  // byte offset of the file's first byte
    std::uint64_t size = 0;  // bytes
    std::int64_t position = 0;  // sectors
    std::int32_t status = kKitStatIdle;
    std::int32_t requested = 0;
    std::int32_t read = 0;
    // A read held back.
    bool pending = false;
    // Memory of the caller, held from kitFsReadNw until performRead takes it. It must stay valid
    // that long, or until the handle is closed.
    void* buffer = nullptr;
};

struct KitDirCache {
    std::vector<std::string> names;  // sorted
};

namespace {

struct KitState {
    std::mutex mutex;
    bool setUp = false;
    std::uint32_t flags = 0;
    bool hold = false;
    std::string lastError;
    std::array<Partition, kKitPartitionCount> partitions;
    // Lets kitFsExecServer find reads that are still pending. Handles enter in newHandle and leave
    // in kitFsClose.
    std::set<KitFile*> files;
    std::set<KitDirCache*> caches;
};

KitState& state()
{
    static KitState s;
    return s;
}

// Replaces the previous text. Successful calls do not clear it, so it may belong to an earlier
// failure.
void fail(KitState& s, const std::string& text) { s.lastError = text; }

std::int64_t totalSectors(const KitFile* f) { return static_cast<std::int64_t>(sectorsOf(f->size)); }

// Carries out a read: the bytes of the file from the position, at most the
// sectors requested; the rest of the last sector is zeroed.
void performRead(KitFile* f)
{
    // Cleared before the outcome is known, so a failed read is not tried again by the next runDue.
    f->pending = false;
    std::uint64_t from = static_cast<std::uint64_t>(f->position) << kKitSectorShift;
    // The subtraction is unsigned and would wrap if the position lay past the last byte, as it
    // does at the end of a file with a partial last sector: 5000 bytes end at sector 3, which is
    // byte 6144.
    std::uint64_t available = f->size > from ? f->size - from : 0;
    // For a 5000-byte file at sector 1 with 4 sectors requested, from is 2048, 2952 bytes are
    // available and 8192 are asked for, so 2952 are read. That makes 2 sectors, the last 1144
    // bytes of the 4096 are zeroed, and the position becomes 3.
    std::uint64_t want =
        std::min<std::uint64_t>(static_cast<std::uint64_t>(f->requested) << kKitSectorShift, available);
    auto* out = static_cast<std::uint8_t*>(f->buffer);
    f->buffer = nullptr;
    // On failure the position stays where it was, so a new read starts at the same sector, but the
    // buffer may already be partly overwritten.
    if (!readAt(f->source->fd, out, want, f->base + from)) {
        f->status = kKitStatError;
        f->read = 0;
        return;
    }
    std::uint64_t sectors = sectorsOf(want);
    // Never more than the sectors requested, so the zero fill stays within the buffer size the
    // caller promised.
    std::uint64_t filled = sectors << kKitSectorShift;
    if (filled > want)
        std::memset(out + want, 0, static_cast<std::size_t>(filled - want));
    f->read = static_cast<std::int32_t>(sectors);
    f->position += static_cast<std::int64_t>(sectors);
    f->status = kKitStatComplete;
}

// The single gate for reads. Without a hold, a read runs inside the kitFsReadNw call that started
// it; after a hold it runs in whichever later call comes through here first.
void runDue(KitState& s, KitFile* f)
{
    if (f->pending && !s.hold)
        performRead(f);
}

// Does not check the window against the source; callers pass either the whole file or an entry
// already found to be inside it.
KitFile* newHandle(KitState& s, std::shared_ptr<Source> source, std::uint64_t base, std::uint64_t size)
{
    auto* f = new KitFile;
    f->source = std::move(source);
    f->base = base;
    f->size = size;
    s.files.insert(f);
    return f;
}

// Loads the entry table of an AFS archive; the partition's status tells the
// outcome.
void loadPartition(KitState& s, Partition& p, const char* path)
{
    // The old content goes first, so a failed load does not leave the previous archive in place.
    // Handles opened from it keep their own share of its source.
    p = Partition{};
    // Set in advance so that each early return below leaves the error status; only the last line
    // changes it. The whole load runs under the lock, so other threads see the state before it or
    // its final outcome.
    p.status = kKitPartitionError;
    std::shared_ptr<Source> source = openSource(path);
    if (!source) {
        fail(s, std::string("cannot open ") + path);
        return;
    }
    std::uint8_t head[8];
    if (source->size < 8 || !readAt(source->fd, head, 8, 0) || std::memcmp(head, "AFS\0", 4) != 0) {
        fail(s, kKitErrorNotAfs);
        return;
    }
    // Held in 64 bits so that the multiplication by 8 cannot wrap, even for the largest 32-bit
    // count.
    std::uint64_t count = readLe32(head + 4);
    std::uint64_t tableBytes = count * 8;
    // Checked before the table is allocated, so a damaged count cannot ask for more memory than
    // the file has bytes. With 3 entries the table ends at byte 32, and a shorter file is refused.
    if (8 + tableBytes > source->size) {
        fail(s, std::string("entry table outside the file: ") + path);
        return;
    }
    std::vector<std::uint8_t> table(static_cast<std::size_t>(tableBytes));
    if (tableBytes > 0 && !readAt(source->fd, table.data(), tableBytes, 8)) {
        fail(s, std::string("cannot read the entry table: ") + path);
        return;
    }
    p.entries.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < p.entries.size(); ++i) {
        PartitionEntry& e = p.entries[i];
        e.offset = readLe32(&table[i * 8]);
        e.size = readLe32(&table[i * 8 + 4]);
        // The first test guarantees that the subtraction in the second cannot wrap. In a
        // 10000-byte file, offset 8192 with size 2000 is outside, since only 1808 bytes remain.
        // Such an entry is only marked, and the rest of the archive stays usable.
        e.inside = e.offset <= source->size && e.size <= source->size - e.offset;
    }
    // Moved only after the loop above, which still needs the source's size.
    p.source = std::move(source);
    p.status = kKitPartitionLoaded;
}

// Native is the path used to reach the folder, while prefix is the spelling stored in the names. A
// folder that cannot be opened adds nothing and reports no error.
void listFolder(KitDirCache* cache, const std::string& native, const std::string& prefix, bool recursive,
                int depth)
{
    // Counted on the cache itself, so the limit covers the whole tree rather than each folder.
    // Reaching it ends the listing without an error.
    constexpr std::size_t kLimit = 65536;
    // The top folder has depth 0. Each level keeps its directory stream open during the recursion,
    // so this also bounds the descriptors in use.
    if (depth > 64)
        return;
    DIR* dir = ::opendir(native.c_str());
    if (!dir)
        return;
    while (cache->names.size() < kLimit) {
        struct dirent* d = ::readdir(dir);
        if (!d)
            break;
        std::string name = d->d_name;
        if (name == "." || name == "..")
            continue;
        std::string full = native + "/" + name;
        struct stat st {};
        // Uses lstat so that a link shows up as a link. With stat, a link to a parent folder would
        // look like a folder and be entered again and again.
        if (::lstat(full.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            if (recursive)
                listFolder(cache, full, prefix + name + "/", recursive, depth + 1);
            continue;
        }
        if (S_ISLNK(st.st_mode)) {
            // A link counts when it leads to a plain file; linked folders
            // are never entered.
            if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
                continue;
        } else if (!S_ISREG(st.st_mode)) {
            continue;
        }
        cache->names.push_back(prefix + name);
    }
    ::closedir(dir);
}

std::string slashes(const char* text)
{
    std::string out = text ? text : "";
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

}  // namespace

// --------------------------------------------------------------------- set-up

void kitFsSetup(const std::uint32_t* flags)
{
    KitState& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    s.flags = flags ? *flags : 0;
    s.setUp = true;
}

void kitFsShutdown()
{
    KitState& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    // Open handles, caches, the hold and the last error text are left as they are. A later
    // kitFsSetup makes the surviving caches answer again.
    s.setUp = false;
    for (Partition& p : s.partitions)
        p = Partition{};
}

bool kitFsIsSetUp()
{
    KitState& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    return s.setUp;
}

std::string kitFsLastError()
{
    KitState& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    return s.lastError;
}

// --------------------------------------------------------------------- files

KitFile* kitFsOpen(const char* name)
{
    KitState& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    if (!s.setUp) {
        fail(s, "file system not set up");
        return nullptr;
    }
    if (!name) {
        fail(s, "no file name");
        return nullptr;
    }
    std::shared_ptr<Source> source = openSource(name);
    if (!source) {
        fail(s, std::string("cannot open ") + name);
        return nullptr;
    }
    // Copied out first because the order in which call arguments are evaluated is not fixed, and
    // the move could empty the pointer before its size is read.
    std::uint64_t size = source->size;
    return newHandle(s, std::move(source), 0, size);
}

KitFile* kitFsOpenEntry(std::int32_t partitionId, std::int32_t entry)
{
    KitState& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    if (!s.setUp) {
        fail(s, "file system not set up");
        return nullptr;
    }
    if (partitionId < 0 || partitionId >= kKitPartitionCount) {
        fail(s, "partition id out of range");
        return nullptr;
    }
    Partition& p = s.partitions[static_cast<std::size_t>(partitionId)];
    if (p.status != kKitPartitionLoaded) {
        fail(s, "partition not loaded");
        return nullptr;
    }
    if (entry < 0 || static_cast<std::size_t>(entry) >= p.entries.size()) {
        fail(s, "entry number out of range");
        return nullptr;
    }
    const PartitionEntry& e = p.entries[static_cast<std::size_t>(entry)];
    if (!e.inside) {
        fail(s, "entry outside the archive file");
        return nullptr;
    }
    // The handle shares the partition's descriptor. Since pread takes an explicit offset, handles
    // on the same archive do not disturb each other's position.
    return newHandle(s, p.source, e.offset, e.size);
}

void kitFsClose(KitFile* file)
{
    if (!file)
        return;
    KitState& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    // Removed before the delete so that kitFsExecServer cannot walk onto a freed handle. The
    // descriptor closes once no other handle or partition shares it.
    s.files.erase(file);
    delete file;
}

std::int32_t kitFsReadNw(KitFile* file, std::int32_t sectors, void* buffer)
{
    if (!file || !buffer || sectors < 1)
        return 0;
    KitState& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    // Finishes an earlier read whose hold has since been released, which would otherwise still
    // count as running and block this one.
    runDue(s, file);
    if (file->status == kKitStatReading || file->position >= totalSectors(file))
        return 0;
    file->requested = sectors;
    file->read = 0;
    file->buffer = buffer;
    file->pending = true;
    // Must come before runDue, because performRead writes the final status and this line would
    // overwrite it.
    file->status = kKitStatReading;
    runDue(s, file);
    // The answer is the count asked for, even when fewer sectors remained; kitFsGetNumReadSct
    // gives the real count.
    return sectors;
}

std::int32_t kitFsGetStat(KitFile* file)
{
    if (!file)
        return kKitStatClosed;
    KitState& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    runDue(s, file);
    return file->status;
}

std::int32_t kitFsSeek(KitFile* file, std::int32_t sector, std::int32_t origin)
{
    if (!file)
        return -1;
    KitState& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    runDue(s, file);
    if (file->status == kKitStatReading)
        return -1;
    std::int64_t from = 0;
    switch (origin) {
    case kKitSeekStart: from = 0; break;
    case kKitSeekCurrent: from = file->position; break;
    case kKitSeekEnd: from = totalSectors(file); break;
    default: return -1;
    }
    // The sum is made in 64 bits, so a large offset cannot overflow. In a 3-sector file, 5 from
    // position 2 gives 7 and is cut to 3, while -10 from the end gives -7 and becomes 0. Position
    // 3 is allowed, but a read from there does not start.
    file->position = std::clamp<std::int64_t>(from + sector, 0, totalSectors(file));
    return static_cast<std::int32_t>(file->position);
}

// Does not carry out a due read, so after a hold is released it gives the old position until
// another call has run the read.
std::int32_t kitFsTell(KitFile* file)
{
    if (!file)
        return -1;
    KitState& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    return static_cast<std::int32_t>(file->position);
}

std::int32_t kitFsGetFsizeSct(KitFile* file)
{
    if (!file)
        return -1;
    KitState& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    return static_cast<std::int32_t>(std::min<std::int64_t>(totalSectors(file), INT32_MAX));
}

std::int64_t kitFsGetFsizeByte64(KitFile* file)
{
    if (!file)
        return -1;
    KitState& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    return static_cast<std::int64_t>(file->size);
}

std::int32_t kitFsGetNumReadSct(KitFile* file)
{
    if (!file)
        return 0;
    KitState& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    runDue(s, file);
    return file->read;
}

std::int32_t kitFsGetNumReqSct(KitFile* file)
{
    if (!file)
        return 0;
    KitState& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    // Set when the read starts, so it is already right while the read is held back.
    return file->requested;
}

// --------------------------------------------------------------------- partitions

std::int32_t kitFsLoadPartition(std::int32_t partitionId, const char* path)
{
    KitState& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    if (!s.setUp) {
        fail(s, "file system not set up");
        return -1;
    }
    if (partitionId < 0 || partitionId >= kKitPartitionCount || !path) {
        fail(s, "bad partition load");
        return -1;
    }
    // The outcome is not passed on: an archive that is missing or refused still answers 0, and
    // kitFsGetPtStat then shows the error status.
    loadPartition(s, s.partitions[static_cast<std::size_t>(partitionId)], path);
    return 0;
}

std::int32_t kitFsGetPtStat(std::int32_t partitionId)
{
    if (partitionId < 0 || partitionId >= kKitPartitionCount)
        return kKitPartitionNone;
    KitState& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    return s.partitions[static_cast<std::size_t>(partitionId)].status;
}

void kitFsStopPtLd(std::int32_t partitionId)
{
    if (partitionId < 0 || partitionId >= kKitPartitionCount)
        return;
    KitState& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    s.partitions[static_cast<std::size_t>(partitionId)] = Partition{};
}

std::int32_t kitFsGetPtNumFiles(std::int32_t partitionId)
{
    if (partitionId < 0 || partitionId >= kKitPartitionCount)
        return -1;
    KitState& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    const Partition& p = s.partitions[static_cast<std::size_t>(partitionId)];
    if (p.status != kKitPartitionLoaded)
        return -1;
    return static_cast<std::int32_t>(std::min<std::size_t>(p.entries.size(), INT32_MAX));
}

std::int32_t kitFsGetPtNumOutside(std::int32_t partitionId)
{
    if (partitionId < 0 || partitionId >= kKitPartitionCount)
        return -1;
    KitState& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    const Partition& p = s.partitions[static_cast<std::size_t>(partitionId)];
    if (p.status != kKitPartitionLoaded)
        return -1;
    const auto outside = std::count_if(p.entries.begin(), p.entries.end(),
                                       [](const PartitionEntry& e) { return !e.inside; });
    return static_cast<std::int32_t>(std::min<std::ptrdiff_t>(outside, INT32_MAX));
}

void kitFsExecServer()
{
    KitState& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    // Goes through the handles in the order of their addresses, not in the order the reads were
    // requested.
    for (KitFile* f : s.files)
        runDue(s, f);
}

// --------------------------------------------------------------------- directory caches

KitDirCache* kitFsCacheCreate(const char* folder, std::int32_t recursive)
{
    KitState& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    if (!s.setUp) {
        fail(s, "ADXFIC_Create: file system not set up");
        return nullptr;
    }
    if (!folder) {
        fail(s, "ADXFIC_Create: no folder");
        return nullptr;
    }
    std::string prefix = slashes(folder);
    // The folder "data\snd" becomes the prefix "data/snd/" and the native path "data/snd", so a
    // file a.bin in it is listed as "data/snd/a.bin".
    if (prefix.empty() || prefix.back() != '/')
        prefix += '/';
    // A lone "/" keeps its slash, since removing it would leave no path at all.
    std::string native = prefix.size() > 1 ? prefix.substr(0, prefix.size() - 1) : prefix;
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        fail(s, std::string("ADXFIC_Create: no folder ") + folder);
        return nullptr;
    }
    auto* cache = new KitDirCache;
    listFolder(cache, native, prefix, recursive != 0, 0);
    // Directory order is arbitrary, and the binary search in kitFsCacheContains needs sorted
    // names. The list is a snapshot, so files added later do not appear.
    std::sort(cache->names.begin(), cache->names.end());
    s.caches.insert(cache);
    return cache;
}

void kitFsCacheDestroy(KitDirCache* cache)
{
    if (!cache)
        return;
    KitState& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    // Only a pointer still in the set is deleted, so one that is not registered is ignored.
    if (s.caches.erase(cache))
        delete cache;
}

bool kitFsCacheContains(const char* path)
{
    if (!path)
        return false;
    // Only the separators are unified. Letter case and doubled slashes still count, so
    // "data//a.bin" does not match "data/a.bin".
    std::string wanted = slashes(path);
    KitState& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    if (!s.setUp)
        return false;
    for (const KitDirCache* cache : s.caches)
        if (std::binary_search(cache->names.begin(), cache->names.end(), wanted))
            return true;
    return false;
}

// --------------------------------------------------------------------- tests

void kitFsHoldReads(bool hold)
{
    KitState& s = state();
    std::lock_guard<std::mutex> guard(s.mutex);
    // Releasing the hold runs nothing by itself; pending reads wait for the next call that goes
    // through runDue.
    s.hold = hold;
}

}  // namespace pf
