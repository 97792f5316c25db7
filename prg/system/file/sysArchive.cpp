/*
 * Finds the image file of a kind, keeps it open as a reference-counted partition and hands out
 * entries from it. The directory rows feed the archive table: setup or search records a path in a
 * row, sysFileArchivesOpenAll or sysFileSelectImages passes it to sysFileArchiveOpen, and
 * sysFileArchiveEntry then reads through the table. The directory must be created and set up
 * first, because without a recorded path these two leave a kind without an archive. The memory
 * registry stands apart, keyed by file id and guarded by its own lock.
 */
#include "prg/system/file/sysArchive.h"

#include <cstdio>
#include <cstring>

#include "prg/system/file/sysFileName.h"
#include "zq/zqArchive.h"
#include "zq/zqFileDevice.h"

namespace {

char* alignedCopy(const std::string& text)
{
    auto* out = static_cast<char*>(sysAlignedAlloc(text.size() + 1));
    if (out)
        std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

sysFileImageDirectory* gImageDirectory = nullptr;
sysFileMemoryRegistry* gMemoryRegistry = nullptr;

// The archive objects of the kinds. Replaced on the main thread while the
// read threads make entries, hence the lock around the table itself.
struct ArchiveTable {
    ArchiveTable() { lock.init(); }
    zqCriticalSection lock;
    sysArchiveObject* objects[sysFileKindCount] = {};
};

ArchiveTable& archives()
{
    static ArchiveTable table;
    return table;
}

// The kind's partition with an added reference, or null.
zqArchivePartition* acquirePartition(std::uint32_t kind)
{
    if (kind >= sysFileKindCount)
        return nullptr;
    ArchiveTable& t = archives();
    // The table lock covers both the lookup and addRef. sysFileArchiveClose needs the same lock to
    // detach an object before deleting it, so the object found here cannot vanish before its
    // partition has gained the reference.
    zqLockGuard guard(t.lock);
    sysArchiveObject* object = t.objects[kind];
    if (!object)
        return nullptr;
    zqLockGuard objectGuard(object->lock);
    zqArchivePartition* p = object->partition;
    if (p)
        p->addRef();
    return p;
}

}  // namespace

// ---------------------------------------------------------------- names

char* sysFileImageName(std::uint32_t kind, std::uint32_t languageIndex)
{
    if (kind >= sysFileKindCount)
        return nullptr;
    char text[64];
    if (sysFileKindPerLanguage(kind)) {
        if (languageIndex >= sysFileLanguageCount)
            return nullptr;
        std::snprintf(text, sizeof text, "%s_%s%s", sysFileKindBaseNames[kind],
                      sysFileLanguageLetters[languageIndex], sysFileImageExtension);
    } else {
        std::snprintf(text, sizeof text, "%s%s", sysFileKindBaseNames[kind],
                      sysFileImageExtension);
    }
    return alignedCopy(text);
}

namespace {

char* findImageIn(const sysFileImageDirectory::Row& row, const char* name)
{
    // Folders are tried in order and the first hit wins. Nothing is put between folder and name,
    // so a folder string must end with its own separator.
    for (const std::string& folder : row.searchFolders) {
        std::string path = folder + name;
        // The backslash form serves only the existence test; the caller gets the path as it was
        // joined.
        char* check = sysPathToBackslashes(path.c_str());
        bool found = check && sysFileExists(check);
        sysAlignedFree(check);
        if (found)
            return alignedCopy(path);
    }
    return nullptr;
}

}  // namespace

char* sysFileFindImage(std::uint32_t kind, const char* name)
{
    if (kind >= sysFileKindCount || !name || !gImageDirectory)
        return nullptr;
    return findImageIn(gImageDirectory->rows[kind], name);
}

// ---------------------------------------------------------------- search folders

void sysFileImageDirectory::setup()
{
    for (std::uint32_t kind = 0; kind < sysFileKindCount; ++kind) {
        Row& row = rows[kind];
        // Reset before search, which builds the name from this index.
        row.languageIndex = 0;
        row.searchFolders.clear();
        row.searchFolders.emplace_back(sysFileDiscPath);
        search(kind);
    }
}

void sysFileImageDirectory::search(std::uint32_t kind)
{
    if (kind >= sysFileKindCount)
        return;
    Row& row = rows[kind];
    // Cleared first, so a bad language index or a file that is not found leaves the row empty
    // instead of with the previous language's path.
    row.imageFiles.clear();
    char* name = sysFileImageName(kind, row.languageIndex);
    if (!name)
        return;
    char* path = findImageIn(row, name);
    if (path)
        row.imageFiles.emplace_back(path);
    sysAlignedFree(path);
    sysAlignedFree(name);
}

sysFileImageDirectory* sysFileImageDirectoryGet() { return gImageDirectory; }

void sysFileImageDirectoryCreate()
{
    if (!gImageDirectory)
        gImageDirectory = new sysFileImageDirectory();
}

void sysFileImageDirectoryDestroy()
{
    delete gImageDirectory;
    gImageDirectory = nullptr;
}

// ---------------------------------------------------------------- archive objects

sysArchiveObject::sysArchiveObject(std::uint32_t archiveKind, zqArchivePartition* loaded)
    : partition(loaded), kind(archiveKind)
{
    lock.init();
}

sysArchiveObject::~sysArchiveObject()
{
    // Entries still being read hold their own references.
    if (partition)
        partition->release();
    partition = nullptr;
    lock.destroy();
}

void sysFileArchiveClose(std::uint32_t kind)
{
    if (kind >= sysFileKindCount)
        return;
    ArchiveTable& t = archives();
    sysArchiveObject* old;
    {
        // Only the detaching happens under the lock. The object is deleted after the lock is given
        // up, so readers of other kinds need not wait for that.
        zqLockGuard guard(t.lock);
        old = t.objects[kind];
        t.objects[kind] = nullptr;
    }
    delete old;
}

bool sysFileArchiveOpen(std::uint32_t kind, const char* path)
{
    if (kind >= sysFileKindCount)
        return false;
    // Closing comes first, so each failure below leaves the kind empty rather than with its former
    // archive.
    sysFileArchiveClose(kind);
    if (!path || !*path)
        return false;
    // There and ready?
    zqFileObject* probe = zqFileOpen("LOCAL", path);
    if (!probe)
        return false;
    std::uint8_t present = 0;
    std::uint32_t rc = probe->exists(&present);
    probe->release();
    if (rc != 0 || present != 1)
        return false;
    zqArchivePartition* partition =
        zqArchivePartition::load(path, static_cast<std::int32_t>(kind));
    if (!partition) {
        std::fprintf(stderr, "archive \"%s\" cannot be loaded\n", path);
        return false;
    }
    auto* object = new sysArchiveObject(kind, partition);
    {
        ArchiveTable& t = archives();
        zqLockGuard guard(t.lock);
        t.objects[kind] = object;
    }
    sysFileDiscMount();
    return true;
}

bool sysFileArchiveExists(std::uint32_t kind)
{
    if (kind >= sysFileKindCount)
        return false;
    ArchiveTable& t = archives();
    zqLockGuard guard(t.lock);
    return t.objects[kind] != nullptr;
}

zqFile* sysFileArchiveEntry(std::uint32_t kind, std::uint32_t index)
{
    zqArchivePartition* p = acquirePartition(kind);
    if (!p)
        return nullptr;
    // The reference taken by acquirePartition keeps the partition alive through openEntry, even if
    // another thread closes the kind meanwhile. Afterwards the entry relies on its own reference.
    zqFile* entry = p->openEntry(index);
    p->release();
    return entry;
}

void sysFileArchivesOpenAll()
{
    for (std::uint32_t kind = 0; kind < sysFileKindCount; ++kind) {
        const char* path = nullptr;
        if (gImageDirectory && !gImageDirectory->rows[kind].imageFiles.empty())
            path = gImageDirectory->rows[kind].imageFiles.front().c_str();
        sysFileArchiveOpen(kind, path);
    }
}

void sysFileArchivesCloseAll()
{
    for (std::uint32_t kind = 0; kind < sysFileKindCount; ++kind)
        sysFileArchiveClose(kind);
}

// ---------------------------------------------------------------- languages

std::uint32_t sysFileLanguageIndex(std::uint32_t kind)
{
    if (kind >= sysFileKindCount || !gImageDirectory)
        return 0;
    return gImageDirectory->rows[kind].languageIndex;
}

void sysFileSelectImages(std::uint32_t kind, std::uint32_t languageIndex)
{
    if (kind >= sysFileKindCount || !gImageDirectory)
        return;
    sysFileImageDirectory::Row& row = gImageDirectory->rows[kind];
    // The search is skipped for an unchanged language, but the archive is reopened either way.
    // Going from index 0 to 1 on kind 2 renames, searches and reopens; choosing 1 again just
    // reopens the recorded path. For a per-language kind an index out of range yields no name, so
    // the kind ends without an archive.
    if (row.languageIndex != languageIndex) {
        row.languageIndex = languageIndex;
        gImageDirectory->search(kind);
    }
    const char* path = row.imageFiles.empty() ? nullptr : row.imageFiles.front().c_str();
    sysFileArchiveOpen(kind, path);
}

// ---------------------------------------------------------------- memory registry

sysFileMemoryRegistry::sysFileMemoryRegistry() { lock.init(); }

sysFileMemoryRegistry::~sysFileMemoryRegistry()
{
    // Must run before lock.destroy, since clear takes the lock.
    clear();
    lock.destroy();
}

void sysFileMemoryRegistry::add(sysFileId id, std::uint8_t* data, std::uint32_t size)
{
    zqLockGuard guard(lock);
    auto it = entries.find(id);
    if (it != entries.end()) {
        // The old buffer belongs to the registry, so it is freed here; erasing the entry alone
        // would leak it.
        sysAlignedFree(it->second.data);
        entries.erase(it);
    }
    entries[id] = sysFileMemoryEntry{data, size};
}

const sysFileMemoryEntry* sysFileMemoryRegistry::find(sysFileId id)
{
    zqLockGuard guard(lock);
    auto it = entries.find(id);
    // Adding other ids does not move this entry, because std::map nodes stay in place. The lock
    // ends with the return, so it does not cover the caller's use of the data.
    return it == entries.end() ? nullptr : &it->second;
}

void sysFileMemoryRegistry::clear()
{
    zqLockGuard guard(lock);
    for (auto& e : entries)
        sysAlignedFree(e.second.data);
    entries.clear();
}

sysFileMemoryRegistry* sysFileMemoryRegistryGet()
{
    // Builds the registry on first request, so sysFileMemoryRegistryCreate only makes that happen
    // at a chosen time, and a call after the destroy builds a fresh, empty one.
    if (!gMemoryRegistry)
        gMemoryRegistry = new sysFileMemoryRegistry();
    return gMemoryRegistry;
}

void sysFileMemoryRegistryCreate() { sysFileMemoryRegistryGet(); }

void sysFileMemoryRegistryDestroy()
{
    delete gMemoryRegistry;
    gMemoryRegistry = nullptr;
}
