/*
 * Runs save-file operations one at a time for a storage object. A caller posts an operation code
 * with an item, the step function picks it up and calls the matching operation, and that ends in
 * complete or fail, which set the status and free the object for the next post. The operation word
 * is the one atomic member: folder, filter, entries and status are plain data, so the caller
 * should touch them only while nothing is pending. Reading and removing look the item up in the
 * last listing, so a listing has to come first.
 */
#include "prg/system/storage/sysStorage.h"

#include <algorithm>
#include <ctime>
#include <new>

#include "platform/pfDisk.h"
#include "prg/system/storage/sysStorageWatcher.h"

namespace {

// 256 / 2 = 128 units, of which the last is kept for the terminator, leaving 127 for text.
constexpr std::size_t kTitleUnits = kSysSaveHeaderSize / 2;

std::string joinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// A fresh header holding the title of `source` up to its terminator; a title
// without one is cut so that the copy always ends in a terminator.
std::array<std::uint8_t, kSysSaveHeaderSize> copyTitle(const std::uint8_t* source)
{
    std::array<std::uint8_t, kSysSaveHeaderSize> header{};
    for (std::size_t i = 0; i + 1 < kTitleUnits; ++i) {
        std::uint8_t lo = source[2 * i];
        std::uint8_t hi = source[2 * i + 1];
        // Bytes after the terminator are not carried over; they stay zero in the copy.
        if (lo == 0 && hi == 0)
            break;
        header[2 * i] = lo;
        header[2 * i + 1] = hi;
    }
    return header;
}

}  // namespace

std::u16string sysSaveItem::title() const
{
    std::u16string text;
    for (std::size_t i = 0; i + 1 < kTitleUnits; ++i) {
        char16_t unit = static_cast<char16_t>(header[2 * i] | (header[2 * i + 1] << 8));
        if (unit == 0)
            break;
        text.push_back(unit);
    }
    return text;
}

void sysSaveItem::setTitle(const std::u16string& text)
{
    header.fill(0);
    std::size_t n = std::min(text.size(), kTitleUnits - 1);
    for (std::size_t i = 0; i < n; ++i) {
        header[2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
        header[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
}

bool sysStorageNameValid(const std::string& name)
{
    if (name.empty() || name == ".")
        return false;
    // This also turns down harmless-looking names such as "a..b", since the dots are searched for
    // anywhere in the name.
    if (name.find("..") != std::string::npos)
        return false;
    // The explicit length 3 makes the NUL one of the characters searched for; without it the
    // string would end before the NUL.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

bool sysStorage::post(std::uint32_t op, sysSaveItem* item)
{
    // The test and the store below are separate steps, so posts to one object must come from one
    // thread at a time.
    if (busy())
        return false;
    argument = item;
    // Stored last: once the watcher sees the code, the argument is already in place.
    operation.store(op);
    return true;
}

bool sysStorage::folderExists() const { return pf::folderExists(folder); }

int sysStorage::createFolder() { return pf::folderCreate(folder); }

int sysStorage::setFolder(const std::string& path)
{
    folder = path;
    if (folderExists())
        return 0;
    return createFolder();
}

void sysStorage::complete()
{
    // The status is set before the operation is cleared, so a caller that sees the object idle
    // reads the finished result. The same order holds in fail.
    status = {};
    operation.store(kSysStorageOpNone);
}

void sysStorage::fail(std::uint32_t code)
{
    status = {0, 0, code, 0};
    operation.store(kSysStorageOpNone);
}

void sysStorage::write(sysSaveItem* item)
{
    if (!folderExists()) {
        fail(kSysStorageNoFolderWrite);
        return;
    }
    // The data may be longer than size, and then just the first size bytes are written; shorter
    // data would be read past its end.
    if (!item || !sysStorageNameValid(item->name) || item->data.size() < item->size) {
        fail(kSysStorageFileError);
        return;
    }
    std::vector<std::uint8_t> file;
    try {
        // Reserving the whole length here keeps running out of memory inside the try block; the
        // two inserts then need no further allocation.
        file.reserve(kSysSaveHeaderSize + item->size);
    } catch (const std::bad_alloc&) {
        fail(kSysStorageFileError);
        return;
    }
    file.insert(file.end(), item->header.begin(), item->header.end());
    file.insert(file.end(), item->data.begin(), item->data.begin() + item->size);
    if (!pf::fileReplace(folder, item->name, file.data(), file.size())) {
        fail(kSysStorageFileError);
        return;
    }
    complete();
}

// The caller sets name and size beforehand, for instance from a listed entry with size = fileSize
// - 256. A file written since the last listing is not found until the folder is listed again.
void sysStorage::read(sysSaveItem* item)
{
    if (!item || !sysStorageNameValid(item->name) || !folderExists() || !findEntry(item)) {
        fail(kSysStorageFileError);
        return;
    }
    // Widened to 64 bits so that adding the header cannot wrap a size near 4 GiB.
    const std::uint64_t wanted = kSysSaveHeaderSize + std::uint64_t{item->size};
    std::vector<std::uint8_t> file;
    try {
        file.resize(wanted);
    } catch (const std::bad_alloc&) {
        fail(kSysStorageFileError);
        return;
    }
    std::uint64_t fileSize = 0;
    std::int64_t got = pf::fileReadHead(joinPath(folder, item->name), file.data(), file.size(),
                                        &fileSize);
    // A file of any other length is not the save this item describes (cut
    // short by a crash, or damaged): never trusted.
    if (got < 0 || static_cast<std::uint64_t>(got) != wanted || fileSize != wanted) {
        fail(kSysStorageFileError);
        return;
    }
    // The item is changed only from here on, so the failures above leave its old header and data
    // in place.
    item->header = copyTitle(file.data());
    item->data.assign(file.begin() + kSysSaveHeaderSize, file.end());
    complete();
}

void sysStorage::remove(sysSaveItem* item)
{
    // The null test has to stay first, as the later tests use the item. The entry remains in the
    // list after the file is gone, until the next listing.
    if (!item || !sysStorageNameValid(item->name) || !folderExists() || !findEntry(item) ||
        !pf::fileRemove(joinPath(folder, item->name))) {
        fail(kSysStorageDeleteError);
        return;
    }
    complete();
}

void sysStorage::list()
{
    std::vector<pf::FolderEntry> found;
    if (!folderExists() || !pf::folderList(folder, &found)) {
        fail(kSysStorageNoFolderList);
        return;
    }
    // Cleared only after the folder was read, so a failed listing keeps the previous entries.
    entries.clear();
    for (const pf::FolderEntry& f : found) {
        if (f.directory || !f.regular || f.name.empty() || pf::isReplaceTempName(f.name))
            continue;
        if (!filter.empty() && std::find(filter.begin(), filter.end(), f.name) == filter.end())
            continue;
        sysStorageEntry entry;
        entry.name = f.name;
        std::uint64_t fileSize = 0;
        // A file shorter than a header is no save.
        std::int64_t got = pf::fileReadHead(joinPath(folder, f.name), entry.header.data(),
                                            entry.header.size(), &fileSize);
        // A file that cannot be read in full header length is left out without failing the whole
        // listing.
        if (got != static_cast<std::int64_t>(kSysSaveHeaderSize))
            continue;
        entry.fileSize = fileSize;
        entry.modified = f.modified;
        entries.push_back(std::move(entry));
    }
    complete();
}

// The result points into the entries vector, so it is valid only until the next listing or the
// close.
const sysStorageEntry* sysStorage::findEntry(const sysSaveItem* item) const
{
    if (!item)
        return nullptr;
    for (const sysStorageEntry& e : entries)
        if (e.name == item->name)
            return &e;
    return nullptr;
}

void sysStorageStep(sysStorage* storage)
{
    if (!storage)
        return;
    // The operation word is read first: the poster stores the argument
    // before it.
    const std::uint32_t op = storage->operation.load();
    if (op == kSysStorageOpNone)
        return;
    sysSaveItem* item = storage->argument;
    switch (op) {
    case kSysStorageOpIdle:
        storage->complete();
        break;
    case kSysStorageOpList:
        storage->list();
        break;
    case kSysStorageOpWrite:
        storage->write(item);
        break;
    case kSysStorageOpRead:
        storage->read(item);
        break;
    case kSysStorageOpRemove:
        storage->remove(item);
        break;
    case kSysStorageOpReserve:
        sysStorageReserve(storage, item);
        break;
    case kSysStorageOpCreateFolder:
        if (storage->createFolder() == 0)
            storage->complete();
        else
            storage->fail(kSysStorageNoFolderWrite);
        break;
    default:
        // The status is not touched here, so error() still gives the result of the operation
        // before.
        storage->operation.store(kSysStorageOpNone);
        break;
    }
}

bool sysStorageHasFreeSpace(const std::string& folder, std::uint64_t bytes)
{
    std::uint64_t free = 0;
    // A failed query counts as no space, so a reserve then ends with code 4 just as on a full
    // disk.
    if (!pf::diskFreeBytes(folder, &free))
        return false;
    return free >= bytes;
}

// Compares sizes only and sets nothing aside on the disk, so a later write can still fail. An item
// of 1000 bytes asks for 1256.
void sysStorageReserve(sysStorage* storage, sysSaveItem* item)
{
    if (!storage)
        return;
    if (!item) {
        storage->fail(kSysStorageFileError);
        return;
    }
    if (sysStorageHasFreeSpace(storage->folder, kSysSaveHeaderSize + std::uint64_t{item->size}))
        storage->complete();
    else
        storage->fail(kSysStorageNoSpace);
}

// The object must have been created with new, and no pointer to it or its entries may be used
// afterwards.
void sysStorageClose(sysStorage* storage)
{
    if (!storage)
        return;
    // Off the watcher's list first, so that no step runs on it any more.
    sysStorageWatcherRemove(storage);
    storage->folder.clear();
    storage->entries.clear();
    storage->filter.clear();
    // The owner object is destroyed while the storage object still exists.
    storage->owner.reset();
    delete storage;
}

// Gives -1 when the C library has no time to offer.
std::int64_t sysTimeNow() { return static_cast<std::int64_t>(std::time(nullptr)); }
