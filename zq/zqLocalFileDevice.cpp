/*
 * Maps the file device interface onto the platform's local files and folders. The device makes
 * file objects, a file object makes streams around a file handle, and that handle opens the system
 * file only when a read, write, seek or end test needs it, so a missing file shows up there and
 * not when the handle is made. Handle operations return 0 for success and 1 for failure and keep
 * the system error in lastError, which resultCode translates. Attribute calls work by path and
 * need no open file.
 */
#include "zq/zqLocalFileDevice.h"

#include <cstring>

// Callers can tell apart only too many open files and the end of a listing; other errors fold into
// the general failure code.
std::uint32_t zqLocalResultCode(std::uint32_t systemError)
{
    switch (systemError) {
    case pf::kFileErrorNone:
        return zqFileResultOk;
    case pf::kFileErrorTooManyOpen:
        return zqFileResultTooManyOpen;
    case pf::kFileErrorNoMoreFiles:
        return zqFileResultNoMore;
    default:
        return zqFileResultFailed;
    }
}

// Readable is set for every file, and writable stands for the absence of the read-only bit. A
// read-only folder therefore gives readable plus folder, an ordinary file readable plus writable.
std::uint32_t zqLocalFileFlags(std::uint32_t a)
{
    std::uint32_t flags = zqFileAttrReadable;
    if (!(a & pf::kFileAttrReadOnly))
        flags |= zqFileAttrWritable;
    if (a & pf::kFileAttrDirectory)
        flags |= zqFileAttrFolder;
    if (a & pf::kFileAttrHidden)
        flags |= zqFileAttrHidden;
    if (a & pf::kFileAttrArchive)
        flags |= zqFileAttrArchive;
    if (a & pf::kFileAttrSystem)
        flags |= zqFileAttrSystem;
    return flags;
}

std::uint32_t zqLocalFileSystemAttributes(std::uint32_t flags)
{
    std::uint32_t a = 0;
    if (!(flags & zqFileAttrReadable))
        a |= pf::kFileAttrReadOnly;
    if (flags & zqFileAttrArchive)
        a |= pf::kFileAttrArchive;
    return a;
}

void zqLocalFileAttributes(const pf::FileInfo& info, zqFileAttributes* record)
{
    record->lastWriteTime = info.lastWriteTime;
    record->creationTime = info.creationTime;
    record->lastAccessTime = info.lastAccessTime;
    record->size = info.size;
    record->flags = zqLocalFileFlags(info.attributes);
}

// ---------------------------------------------------------------- file handle

zqWin32FileHandle::zqWin32FileHandle(const char* path, std::uint32_t mode)
    : path(path ? path : ""), hasPath(path != nullptr), mode(mode)
{
}

zqWin32FileHandle::~zqWin32FileHandle()
{
    // A close error is lost here; a caller that needs to know must call close itself.
    if (isOpen())
        pf::fileClose(file);
}

std::uint32_t zqWin32FileHandle::resultCode() { return zqLocalResultCode(lastError); }

// Does nothing when the file is already open. After a failure the handle stays closed with
// lastError set, so the next operation tries to open again.
bool zqWin32FileHandle::ensureOpen()
{
    if (isOpen())
        return true;
    lastError = 0;
    if (!hasPath) {
        lastError = pf::kFileErrorPathNotFound;
        return false;
    }
    std::uint32_t access;
    std::uint32_t share;
    pf::FileCreation creation;
    switch (mode) {
    // Readers share the file with other readers, while the writing modes below ask for it
    // exclusively.
    case kRead:
        access = pf::kFileAccessRead;
        share = pf::kFileShareRead;
        creation = pf::FileCreation::OpenExisting;
        break;
    case kWrite:
        access = pf::kFileAccessWrite;
        share = pf::kFileShareNone;
        // Creating anew discards existing content. As opening is delayed, this happens at the
        // first operation and not when the handle is made.
        creation = pf::FileCreation::CreateAlways;
        break;
    // Both keep existing content and create a missing file. They differ later: append moves to the
    // end before each write and refuses seek, update writes at the current position.
    case kAppend:
    case kUpdate:
        access = pf::kFileAccessWrite;
        share = pf::kFileShareNone;
        creation = pf::FileCreation::OpenAlways;
        break;
    default:
        lastError = 1;
        return false;
    }
    file = pf::fileOpen(path.c_str(), access, share, creation);
    if (!isOpen()) {
        lastError = pf::lastFileError();
        return false;
    }
    return true;
}

// Each operation starts from a clean last error, so that the result code
// always tells about the operation just made.
std::uint32_t zqWin32FileHandle::read(void* buffer, std::uint32_t count, std::uint32_t* done)
{
    // Cleared first, so that each failing path below reports zero bytes.
    if (done)
        *done = 0;
    lastError = 0;
    if (!ensureOpen())
        return 1;
    if (mode != kRead) {
        // Writing handles cannot read.
        lastError = pf::kFileErrorAccessDenied;
        return 1;
    }
    std::uint32_t got = 0;
    if (!pf::fileRead(file, buffer, count, &got)) {
        lastError = pf::lastFileError();
        return 1;
    }
    // A count below the request still returns 0, so callers must look at it to notice a short
    // read.
    if (done)
        *done = got < count ? got : count;
    return 0;
}

std::uint32_t zqWin32FileHandle::write(const void* buffer, std::uint32_t count,
                                       std::uint32_t* done)
{
    if (done)
        *done = 0;
    lastError = 0;
    if (!ensureOpen())
        return 1;
    // Tested after opening, so a read handle on a missing file reports the open error and not
    // denied access.
    if (mode == kRead) {
        lastError = pf::kFileErrorAccessDenied;
        return 1;
    }
    // Opening leaves the position at the start of the file; without this seek the first append
    // would overwrite existing content.
    if (mode == kAppend && !pf::fileSeek(file, 0, pf::kSeekEnd, nullptr)) {
        lastError = pf::lastFileError();
        return 1;
    }
    std::uint32_t put = 0;
    if (!pf::fileWrite(file, buffer, count, &put)) {
        lastError = pf::lastFileError();
        return 1;
    }
    if (done)
        *done = put < count ? put : count;
    return 0;
}

std::uint32_t zqWin32FileHandle::seek(std::int64_t distance, std::uint32_t method,
                                      std::uint64_t* position)
{
    if (position)
        *position = 0;
    lastError = 0;
    if (!ensureOpen())
        return 1;
    // A position would have no effect in append mode, as write moves to the end anyway.
    if (mode == kAppend) {
        lastError = pf::kFileErrorAccessDenied;
        return 1;
    }
    std::uint64_t at = 0;
    if (!pf::fileSeek(file, distance, method, &at)) {
        lastError = pf::lastFileError();
        return 1;
    }
    if (position)
        *position = at;
    return 0;
}

std::uint32_t zqWin32FileHandle::isAtEnd(std::uint8_t* out)
{
    // Starts as 1 so that a failed test also reports the end, which lets a loop that reads until
    // the end stop.
    if (out)
        *out = 1;
    lastError = 0;
    if (!ensureOpen())
        return 1;
    // Writes in this mode go to the end, so the answer is always yes.
    if (mode == kAppend)
        return 0;
    std::uint64_t size = 0;
    std::uint64_t at = 0;
    // Seeking by 0 from the current position moves nothing and only fetches the offset. In a file
    // of 10 bytes, offset 10 gives 1 and offset 4 gives 0.
    if (!pf::fileSize(file, &size) || !pf::fileSeek(file, 0, pf::kSeekCurrent, &at)) {
        lastError = pf::lastFileError();
        return 1;
    }
    if (out)
        *out = size == at ? 1 : 0;
    return 0;
}

// Closing a handle that is not open succeeds. The handle stays usable: the next operation opens
// the path again in the same mode, which for kWrite empties the file once more.
std::uint32_t zqWin32FileHandle::close()
{
    lastError = 0;
    if (!isOpen())
        return 0;
    pf::FileId closing = file;
    // Cleared before the system call, so that after a failed close the destructor does not close
    // the same id again.
    file = pf::kInvalidFile;
    if (!pf::fileClose(closing)) {
        lastError = pf::lastFileError();
        return 1;
    }
    return 0;
}

// The record must not be null. It is reset first, so a failure leaves default values and nothing
// from an earlier call.
std::uint32_t zqWin32FileHandle::getAttributes(zqFileAttributes* record)
{
    *record = zqFileAttributes{};
    lastError = 0;
    pf::FileInfo info;
    if (!hasPath) {
        lastError = pf::kFileErrorPathNotFound;
        return 1;
    }
    if (!pf::fileGetInfo(path.c_str(), &info)) {
        lastError = pf::lastFileError();
        return 1;
    }
    zqLocalFileAttributes(info, record);
    return 0;
}

std::uint32_t zqWin32FileHandle::setAttributes(std::uint32_t flags)
{
    lastError = 0;
    if (!hasPath) {
        lastError = pf::kFileErrorPathNotFound;
        return 1;
    }
    if (!pf::fileSetAttributes(path.c_str(), zqLocalFileSystemAttributes(flags))) {
        lastError = pf::lastFileError();
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------- find handle

zqWin32FindHandle::zqWin32FindHandle(const char* folder) : folder(folder ? folder : "") {}

zqWin32FindHandle::~zqWin32FindHandle()
{
    if (find)
        pf::findClose(find);
}

std::uint32_t zqWin32FindHandle::resultCode() { return zqLocalResultCode(lastError); }

std::uint32_t zqWin32FindHandle::restart()
{
    // Closing is enough to rewind, because next begins a new search whenever there is no find
    // handle.
    if (close() != 0)
        return 1;
    lastError = 0;
    return 0;
}

// The first call starts the search and later ones continue it. The end of the listing also returns
// 1, so resultCode is needed to tell it from a real error.
std::uint32_t zqWin32FindHandle::next(zqFileDirEntry* entry)
{
    lastError = 0;
    if (!find) {
        find = pf::findFirst(folderOrDot(), &current);
        if (!find) {
            lastError = pf::lastFileError();
            return 1;
        }
    } else if (!pf::findNext(find, &current)) {
        lastError = pf::lastFileError();
        return 1;
    }
    // A null entry is allowed and simply skips one item.
    if (entry) {
        // Points into this handle's own storage, which the next call overwrites, so a caller must
        // copy the name to keep it.
        entry->name = current.name.c_str();
        entry->nameLength = static_cast<std::uint32_t>(current.name.size());
        entry->extra[0] = 0;
        entry->extra[1] = 0;
        zqLocalFileAttributes(current.info, &entry->attributes);
    }
    return 0;
}

std::uint32_t zqWin32FindHandle::folderExists(std::uint8_t* out)
{
    lastError = 0;
    std::uint32_t attributes = 0;
    bool there = pf::fileGetAttributes(folderOrDot(), &attributes);
    if (out)
        *out = there ? 1 : 0;
    // A missing folder is an answer here and not an error; checkFolder is the variant that fails
    // and records why.
    return 0;
}

std::uint32_t zqWin32FindHandle::checkFolder()
{
    lastError = 0;
    std::uint32_t attributes = 0;
    if (!pf::fileGetAttributes(folderOrDot(), &attributes)) {
        lastError = pf::lastFileError();
        return 1;
    }
    return 0;
}

std::uint32_t zqWin32FindHandle::close()
{
    lastError = 0;
    if (!find)
        return 0;
    pf::FindHandle* closing = find;
    // Cleared before the system call for the same reason as in the file handle: a failed close
    // must not be repeated by the destructor.
    find = nullptr;
    if (!pf::findClose(closing)) {
        lastError = pf::lastFileError();
        return 1;
    }
    return 0;
}

std::uint32_t zqWin32FindHandle::getFolderAttributes(zqFileAttributes* record)
{
    *record = zqFileAttributes{};
    lastError = 0;
    pf::FileInfo info;
    if (!pf::fileGetInfo(folderOrDot(), &info)) {
        lastError = pf::lastFileError();
        return 1;
    }
    zqLocalFileAttributes(info, record);
    return 0;
}

std::uint32_t zqWin32FindHandle::setFolderAttributes(std::uint32_t flags)
{
    lastError = 0;
    if (!pf::fileSetAttributes(folderOrDot(), zqLocalFileSystemAttributes(flags))) {
        lastError = pf::lastFileError();
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------- device

zqFileObject* zqLocalFileDevice::open(const char* path)
{
    if (!path)
        return nullptr;
    // Nothing here looks at the disk, so a non-null result does not mean that the file exists.
    return new zqLocalFileObject(this, path);
}

zqFileDirectoryList* zqLocalFileDevice::openDirectory(const char* path)
{
    if (!path)
        return nullptr;
    // The find handle begins its search at the first next call, so a missing folder goes unnoticed
    // at this point.
    return new zqFileDirectoryList(jobQueue, new zqWin32FindHandle(path), path);
}

std::uint32_t zqLocalFileDevice::remove(const char* path)
{
    // The condition covers the path test and the call together, so a null path returns 1 without
    // reaching the system. The operations below follow the same pattern.
    return path && pf::fileDelete(path) ? 0 : 1;
}

std::uint32_t zqLocalFileDevice::removeTree(const char* path)
{
    return path && pf::directoryRemoveTree(path) ? 0 : 1;
}

std::uint32_t zqLocalFileDevice::makeDirectory(const char* path, std::uint32_t)
{
    return path && pf::directoryCreate(path) ? 0 : 1;
}

std::uint32_t zqLocalFileDevice::move(const char* source, const char* destination)
{
    return source && destination && pf::fileMove(source, destination) ? 0 : 1;
}

std::uint32_t zqLocalFileDevice::getFullPath(const char* path, char* buffer, std::uint32_t size)
{
    return zqCopyFullPath(path, buffer, size);
}

std::uint32_t zqLocalFileDevice::getFullPathW(const char16_t* path, char16_t* buffer,
                                              std::uint32_t size)
{
    return zqCopyFullPathW(path, buffer, size);
}

// ---------------------------------------------------------------- file object

zqLocalFileObject::zqLocalFileObject(zqLocalFileDevice* device, const char* path)
    : zqFileObject(device), path(path ? path : ""), hasPath(path != nullptr)
{
}

zqFileStream* zqLocalFileObject::openStream(std::uint32_t mode)
{
    // A missing path is handed on as null and not as the empty string stored for it, so that the
    // handle reports path not found.
    auto* handle = new zqWin32FileHandle(hasPath ? path.c_str() : nullptr, mode);
    return new zqFileStream(this, handle, mode);
}

zqFileStream* zqLocalFileObject::openRead() { return openStream(zqWin32FileHandle::kRead); }
zqFileStream* zqLocalFileObject::openWrite() { return openStream(zqWin32FileHandle::kWrite); }
// Unlike openWrite, this keeps the existing content and allows seeking to overwrite parts of it.
zqFileStream* zqLocalFileObject::openUpdate() { return openStream(zqWin32FileHandle::kUpdate); }

std::uint32_t zqLocalFileObject::getSize(std::uint64_t* out)
{
    if (out)
        *out = 0;
    if (!hasPath)
        return 1;
    // Uses a short-lived handle of its own, so streams open on this object keep their positions.
    pf::FileId file = pf::fileOpen(path.c_str(), pf::kFileAccessNone, pf::kFileShareRead,
                                   pf::FileCreation::OpenExisting);
    if (file == pf::kInvalidFile)
        return 1;
    std::uint64_t size = 0;
    bool ok = pf::fileSize(file, &size);
    // Closed before the result is tested, so that the failing path does not leak the handle.
    pf::fileClose(file);
    if (!ok)
        return 1;
    if (out)
        *out = size;
    return 0;
}

std::uint32_t zqLocalFileObject::exists(std::uint8_t* out)
{
    if (out)
        *out = 0;
    if (!hasPath)
        return 1;
    std::uint32_t attributes = 0;
    if (out && pf::fileGetAttributes(path.c_str(), &attributes))
        *out = 1;
    // The return value only says whether there was a path to ask about; a missing file returns 0
    // with *out left at 0.
    return 0;
}

std::uint32_t zqLocalFileObject::getAttributes(zqFileAttributes* out)
{
    // The mode does not matter, since attribute calls go by path and never open the file; the
    // temporary has nothing to close.
    zqWin32FileHandle temporary(hasPath ? path.c_str() : nullptr, zqWin32FileHandle::kRead);
    return temporary.getAttributes(out);
}

std::uint32_t zqLocalFileObject::setAttributes(std::uint32_t flags)
{
    zqWin32FileHandle temporary(hasPath ? path.c_str() : nullptr, zqWin32FileHandle::kRead);
    return temporary.setAttributes(flags);
}
