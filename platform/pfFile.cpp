/*
 * Wraps POSIX file, folder and listing calls behind a last-error code held per thread, and
 * converts text between UTF-16 and UTF-8. Incoming paths have their backslashes turned into
 * slashes, and a failing system call has its errno mapped to one of the module's own codes. Opens
 * that ask for read or write access are recorded in a process-wide list under a mutex, and later
 * opens of the same file are checked against it. Such a file has to be closed through fileClose,
 * which drops the record; a stale one would go on refusing opens.
 */
#include "platform/pfFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

namespace pf {

namespace {

// fileOpen and readEntry reset this on success, while the other calls leave an earlier code
// standing, so it is meaningful right after a call has failed.
thread_local std::uint32_t tlsLastError = kFileErrorNone;

std::uint32_t errorFromErrno(int e)
{
    // Several system errors share one code, so the exact cause cannot be recovered from it; errors
    // without a case become kFileErrorGeneral.
    switch (e) {
    case 0:
        return kFileErrorNone;
    case ENOENT:
        return kFileErrorNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return kFileErrorPathNotFound;
    case EMFILE:
    case ENFILE:
        return kFileErrorTooManyOpen;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
        return kFileErrorAccessDenied;
    case EBADF:
        return kFileErrorInvalidHandle;
    case EEXIST:
        return kFileErrorExists;
    case EINVAL:
        return kFileErrorInvalidParameter;
    case ENOSPC:
    case EDQUOT:
        return kFileErrorDiskFull;
    case ENOTEMPTY:
        return kFileErrorNotEmpty;
    default:
        return kFileErrorGeneral;
    }
}

bool failErrno()
{
    // Call this before anything else can change errno. The false result lets callers write "return
    // failErrno()".
    tlsLastError = errorFromErrno(errno);
    return false;
}

bool fail(std::uint32_t code)
{
    tlsLastError = code;
    return false;
}

// Seconds between 1601-01-01 and 1970-01-01.
constexpr std::int64_t kEpochShift = 11644473600ll;

std::uint64_t fileTime(std::int64_t sec, std::int64_t nsec)
{
    // The result counts 100-nanosecond steps since 1601. For sec = 1 and nsec = 250 it is
    // 11644473601 * 10000000 + 2 = 116444736010000002. Times before 1601 come out negative and are
    // clamped to 0.
    std::int64_t t = (sec + kEpochShift) * 10000000ll + nsec / 100;
    return t < 0 ? 0 : static_cast<std::uint64_t>(t);
}

// The owner's write bit alone decides, whatever the group and other bits say; fileSetAttributes
// restores that same bit.
bool isReadOnlyMode(mode_t mode) { return (mode & S_IWUSR) == 0; }

const char* lastComponent(const std::string& path)
{
    // Trailing slashes are skipped for the search but stay in the result, which runs to the end of
    // the string: "a/b/" gives "b/". The pointer points into `path`, so it is good while that
    // string lives unchanged.
    std::size_t end = path.size();
    while (end > 1 && path[end - 1] == '/')
        --end;
    std::size_t slash = path.rfind('/', end == 0 ? 0 : end - 1);
    return path.c_str() + (slash == std::string::npos ? 0 : slash + 1);
}

void fillInfo(const struct statx& sx, const char* name, FileInfo* info)
{
    std::uint32_t attributes = 0;
    if (S_ISDIR(sx.stx_mode))
        attributes |= kFileAttrDirectory;
    if (isReadOnlyMode(sx.stx_mode))
        attributes |= kFileAttrReadOnly;
    // The hidden attribute comes from the name, not from the file system: a leading dot sets it,
    // except for the two folder entries "." and "..".
    if (name[0] == '.' && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
        attributes |= kFileAttrHidden;
    // kFileAttrNormal stands for "nothing else applies" and is not combined with the other bits
    // here.
    if (attributes == 0)
        attributes = kFileAttrNormal;
    info->attributes = attributes;
    info->lastWriteTime = fileTime(sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec);
    info->lastAccessTime = fileTime(sx.stx_atime.tv_sec, sx.stx_atime.tv_nsec);
    // Some file systems keep no birth time. The returned mask says whether the field was filled;
    // if not, the last write time takes its place.
    if (sx.stx_mask & STATX_BTIME)
        info->creationTime = fileTime(sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec);
    else
        info->creationTime = info->lastWriteTime;
    info->size = S_ISDIR(sx.stx_mode) ? 0 : sx.stx_size;
}

bool statPath(int dirFd, const char* path, int flags, struct statx* sx)
{
    if (statx(dirFd, path, flags, STATX_BASIC_STATS | STATX_BTIME, sx) != 0)
        return failErrno();
    return true;
}

// ---------------------------------------------------------------- sharing

struct OpenRecord {
    // Device and inode together identify the file, so two paths or hard links to the same file
    // meet in the sharing check.
    int fd;
    dev_t dev;
    ino_t ino;
    std::uint32_t access;
    std::uint32_t share;
};

// Both live until the process is gone: device worker threads may still
// close files while static objects are being destroyed at exit.
std::mutex& openLock()
{
    static std::mutex* m = new std::mutex;
    return *m;
}

std::vector<OpenRecord>& openRecords()
{
    static auto* records = new std::vector<OpenRecord>;
    return *records;
}

bool compatible(const OpenRecord& existing, std::uint32_t access, std::uint32_t share)
{
    // Sharing is tested both ways: the new access must be allowed by the earlier open, and the
    // earlier access by the new one. If a file is open for reading and shares reading, a second
    // such open passes, but a writer is refused because the first open does not share writing.
    if ((access & kFileAccessRead) && !(existing.share & kFileShareRead))
        return false;
    if ((access & kFileAccessWrite) && !(existing.share & kFileShareWrite))
        return false;
    if ((existing.access & kFileAccessRead) && !(share & kFileShareRead))
        return false;
    if ((existing.access & kFileAccessWrite) && !(share & kFileShareWrite))
        return false;
    return true;
}

// The id is the descriptor number itself, so there is no table to look it up in.
int fdOf(FileId file) { return static_cast<int>(file); }

}  // namespace

std::uint32_t lastFileError() { return tlsLastError; }
void setLastFileError(std::uint32_t code) { tlsLastError = code; }

std::string nativePath(const char* path)
{
    // A null path becomes an empty string. Most callers refuse that with an error; findFirst takes
    // it as the current folder.
    std::string out = path ? path : "";
    for (char& c : out) {
        if (c == '\\')
            c = '/';
    }
    return out;
}

FileId fileOpen(const char* path, std::uint32_t access, std::uint32_t share, FileCreation creation)
{
    std::string p = nativePath(path);
    if (p.empty()) {
        fail(kFileErrorPathNotFound);
        return kInvalidFile;
    }
    // With neither read nor write asked for, O_PATH gives a descriptor that serves fstat but
    // cannot transfer data, and needs no read permission on the file itself.
    int flags = O_CLOEXEC;
    if (access & kFileAccessWrite)
        flags |= (access & kFileAccessRead) ? O_RDWR : O_WRONLY;
    else if (access & kFileAccessRead)
        flags |= O_RDONLY;
    else
        flags |= O_PATH;
    if (creation != FileCreation::OpenExisting) {
        if (flags & O_PATH) {
            // Creating needs an access mode.
            flags = (flags & ~O_PATH) | O_RDONLY;
        }
        flags |= O_CREAT;
    }

    // A read-only file refuses writers, whoever the process runs as.
    if (access & kFileAccessWrite) {
        struct stat st;
        // A path that cannot be examined passes this test and is left to open, which creates the
        // file or reports the error.
        if (::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && isReadOnlyMode(st.st_mode)) {
            fail(kFileErrorAccessDenied);
            return kInvalidFile;
        }
    }

    int fd = ::open(p.c_str(), flags, 0666);
    if (fd < 0) {
        failErrno();
        return kInvalidFile;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        std::uint32_t code = S_ISDIR(st.st_mode) ? kFileErrorAccessDenied : errorFromErrno(errno);
        ::close(fd);
        fail(code);
        return kInvalidFile;
    }
    // An open for size and attributes only takes part in no sharing.
    if (access != kFileAccessNone) {
        // The lock covers both the check and the insertion; otherwise two threads could each pass
        // the check and then record conflicting opens. The list knows the opens of this process,
        // not those of others.
        std::lock_guard<std::mutex> guard(openLock());
        for (const OpenRecord& r : openRecords()) {
            if (r.dev == st.st_dev && r.ino == st.st_ino && !compatible(r, access, share)) {
                ::close(fd);
                fail(kFileErrorSharing);
                return kInvalidFile;
            }
        }
        openRecords().push_back({fd, st.st_dev, st.st_ino, access, share});
    }
    // Truncation comes after the sharing check, so that a refused open never
    // empties a file someone else is using.
    if (creation == FileCreation::CreateAlways && ::ftruncate(fd, 0) != 0) {
        // The error is taken before fileClose, whose own system call could change errno. Going
        // through fileClose also drops the record added above.
        failErrno();
        fileClose(fd);
        return kInvalidFile;
    }
    tlsLastError = kFileErrorNone;
    return fd;
}

bool fileClose(FileId file)
{
    int fd = fdOf(file);
    if (fd < 0)
        return fail(kFileErrorInvalidHandle);
    {
        // The record goes before the descriptor is closed. Once closed, the number may be handed
        // to another thread's open, and a later search by number could then remove that thread's
        // record.
        std::lock_guard<std::mutex> guard(openLock());
        auto& records = openRecords();
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (records[i].fd == fd) {
                records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
    if (::close(fd) != 0)
        return failErrno();
    return true;
}

bool fileRead(FileId file, void* buffer, std::uint32_t count, std::uint32_t* done)
{
    // The count is cleared first so that the caller has a defined value on every return.
    if (done)
        *done = 0;
    auto* out = static_cast<unsigned char*>(buffer);
    std::uint32_t total = 0;
    // Short reads are continued until the request is filled or the file ends. Reaching the end is
    // success with a smaller count: 16 bytes asked of a 10-byte file give true and 10.
    while (total < count) {
        ssize_t n = ::read(fdOf(file), out + total, count - total);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (done)
                *done = total;
            return failErrno();
        }
        if (n == 0)
            break;
        total += static_cast<std::uint32_t>(n);
    }
    if (done)
        *done = total;
    return true;
}

bool fileWrite(FileId file, const void* buffer, std::uint32_t count, std::uint32_t* done)
{
    if (done)
        *done = 0;
    const auto* in = static_cast<const unsigned char*>(buffer);
    std::uint32_t total = 0;
    while (total < count) {
        ssize_t n = ::write(fdOf(file), in + total, count - total);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Bytes that went out before the error are still reported, since they are already in
            // the file and the file position has moved past them.
            if (done)
                *done = total;
            return failErrno();
        }
        total += static_cast<std::uint32_t>(n);
    }
    if (done)
        *done = total;
    return true;
}

bool fileSeek(FileId file, std::int64_t distance, std::uint32_t method, std::uint64_t* position)
{
    if (position)
        *position = 0;
    int whence;
    switch (method) {
    case kSeekBegin:
        whence = SEEK_SET;
        break;
    case kSeekCurrent:
        whence = SEEK_CUR;
        break;
    case kSeekEnd:
        whence = SEEK_END;
        break;
    default:
        return fail(kFileErrorInvalidParameter);
    }
    // A target before the start of the file makes lseek fail with EINVAL, which callers see as
    // kFileErrorInvalidParameter; the position stays where it was.
    off_t r = ::lseek(fdOf(file), static_cast<off_t>(distance), whence);
    if (r < 0)
        return failErrno();
    if (position)
        *position = static_cast<std::uint64_t>(r);
    return true;
}

bool fileSize(FileId file, std::uint64_t* size)
{
    if (size)
        *size = 0;
    struct stat st;
    if (::fstat(fdOf(file), &st) != 0)
        return failErrno();
    if (size)
        *size = static_cast<std::uint64_t>(st.st_size);
    return true;
}

bool fileGetInfo(const char* path, FileInfo* info)
{
    *info = FileInfo{};
    std::string p = nativePath(path);
    if (p.empty())
        return fail(kFileErrorPathNotFound);
    struct statx sx;
    // Flags of 0 follow a link, so size, times and mode describe its target, while the hidden bit
    // below is judged from the name in the given path.
    if (!statPath(AT_FDCWD, p.c_str(), 0, &sx))
        return false;
    fillInfo(sx, lastComponent(p), info);
    return true;
}

bool fileGetAttributes(const char* path, std::uint32_t* attributes)
{
    FileInfo info;
    if (!fileGetInfo(path, &info)) {
        if (attributes)
            *attributes = 0;
        return false;
    }
    if (attributes)
        *attributes = info.attributes;
    return true;
}

bool fileSetAttributes(const char* path, std::uint32_t attributes)
{
    std::string p = nativePath(path);
    if (p.empty())
        return fail(kFileErrorPathNotFound);
    struct stat st;
    if (::stat(p.c_str(), &st) != 0)
        return failErrno();
    // The mask keeps the permission and special bits and removes the file type, which chmod does
    // not take.
    mode_t mode = st.st_mode & 07777;
    // The two directions are not exact opposites: setting read-only turns 0666 into 0444, and
    // clearing it gives 0644, as just the owner's write bit returns. Other attribute bits are
    // ignored.
    if (attributes & kFileAttrReadOnly)
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        mode |= S_IWUSR;
    if (::chmod(p.c_str(), mode) != 0)
        return failErrno();
    return true;
}

bool fileDelete(const char* path)
{
    std::string p = nativePath(path);
    if (p.empty())
        return fail(kFileErrorPathNotFound);
    struct stat st;
    // lstat looks at a link itself, so a link to a folder can be deleted and its target is left
    // alone.
    if (::lstat(p.c_str(), &st) != 0)
        return failErrno();
    if (S_ISDIR(st.st_mode))
        return fail(kFileErrorAccessDenied);
    // unlink depends on the permissions of the containing folder, not on the file's own mode, so
    // the read-only rule has to be enforced here.
    if (S_ISREG(st.st_mode) && isReadOnlyMode(st.st_mode))
        return fail(kFileErrorAccessDenied);
    if (::unlink(p.c_str()) != 0)
        return failErrno();
    return true;
}

bool fileMove(const char* source, const char* destination)
{
    std::string s = nativePath(source);
    std::string d = nativePath(destination);
    if (s.empty() || d.empty())
        return fail(kFileErrorPathNotFound);
    // This flag makes the kernel refuse an existing destination as part of the rename itself.
    // EINVAL or ENOSYS can mean the flag is unsupported, which leads to the fallback below; other
    // errors are final.
    if (::renameat2(AT_FDCWD, s.c_str(), AT_FDCWD, d.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return failErrno();
    // The file system cannot refuse replacing by itself.
    struct stat st;
    if (::lstat(d.c_str(), &st) == 0)
        return fail(kFileErrorExists);
    if (::rename(s.c_str(), d.c_str()) != 0)
        return failErrno();
    return true;
}

bool directoryCreate(const char* path)
{
    std::string p = nativePath(path);
    if (p.empty())
        return fail(kFileErrorPathNotFound);
    if (::mkdir(p.c_str(), 0777) != 0)
        return failErrno();
    return true;
}

bool directoryRemove(const char* path)
{
    std::string p = nativePath(path);
    if (p.empty())
        return fail(kFileErrorPathNotFound);
    // rmdir takes empty folders; one with entries fails with ENOTEMPTY and is reported as
    // kFileErrorNotEmpty.
    if (::rmdir(p.c_str()) != 0)
        return failErrno();
    return true;
}

namespace {

// Empties the folder open as `dirFd` (which this call closes).
bool removeContents(int dirFd)
{
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        // When fdopendir fails, the descriptor is still owned here and must be closed, with errno
        // kept across that close. On success the stream owns it, and closedir releases it at the
        // end.
        int e = errno;
        ::close(dirFd);
        errno = e;
        return failErrno();
    }
    // Names first: removing while reading would leave the listing undefined.
    std::vector<std::string> names;
    errno = 0;
    while (struct dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        names.emplace_back(entry->d_name);
    }
    bool ok = true;
    for (const std::string& name : names) {
        struct stat st;
        // Names are resolved relative to the open folder, so renaming a parent during the walk
        // does not redirect it. Links are not followed: they reach the unlink branch and are
        // removed as links.
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            ok = failErrno();
            break;
        }
        if (S_ISDIR(st.st_mode)) {
            int child = ::openat(dirFd, name.c_str(),
                                 O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            // The recursive call takes over the child descriptor and closes it. Each level holds
            // one open while its children are handled, so a very deep tree can run into the
            // descriptor limit.
            if (child < 0 || !removeContents(child)) {
                if (child < 0)
                    failErrno();
                ok = false;
                break;
            }
            if (::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR) != 0) {
                ok = failErrno();
                break;
            }
        } else {
            // A read-only file stops the whole walk. Entries removed before it stay removed, so a
            // failure can leave the tree partly emptied.
            if (S_ISREG(st.st_mode) && isReadOnlyMode(st.st_mode)) {
                ok = fail(kFileErrorAccessDenied);
                break;
            }
            if (::unlinkat(dirFd, name.c_str(), 0) != 0) {
                ok = failErrno();
                break;
            }
        }
    }
    std::uint32_t keep = tlsLastError;
    ::closedir(dir);
    tlsLastError = keep;
    return ok;
}

}  // namespace

bool directoryRemoveTree(const char* path)
{
    std::string p = nativePath(path);
    if (p.empty())
        return fail(kFileErrorPathNotFound);
    // A trailing "/" makes the system resolve a link in the last component,
    // and a last component "." or ".." names a folder through its parent
    // path: either way the walk could land outside the named folder.
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    // The stripped slashes matter here: lastComponent would return "../" for "a/../", which would
    // not compare equal to "..".
    const char* last = lastComponent(p);
    if (std::strcmp(last, ".") == 0 || std::strcmp(last, "..") == 0)
        return fail(kFileErrorInvalidParameter);
    // O_NOFOLLOW together with O_DIRECTORY makes the open fail when the path itself is a link, so
    // the tree behind it is not emptied.
    int fd = ::open(p.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return failErrno();
    if (!removeContents(fd))
        return false;
    if (::rmdir(p.c_str()) != 0)
        return failErrno();
    return true;
}

// ---------------------------------------------------------------- listing

class FindHandle {
public:
    // The handle owns this stream from findFirst until findClose, which frees both.
    DIR* dir = nullptr;
};

namespace {

bool readEntry(FindHandle* handle, FindData* data)
{
    for (;;) {
        // readdir returns null both at the end and on an error; clearing errno beforehand is what
        // tells the two apart.
        errno = 0;
        struct dirent* entry = ::readdir(handle->dir);
        if (!entry) {
            if (errno != 0)
                return failErrno();
            return fail(kFileErrorNoMoreFiles);
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        data->name = entry->d_name;
        data->info = FileInfo{};
        struct statx sx;
        int dirFd = ::dirfd(handle->dir);
        // The first call describes a link's target. If that fails, as for a dangling link, the
        // second describes the link itself. An entry that fails both is still listed, with reset
        // information and the normal attribute.
        if (statx(dirFd, entry->d_name, 0, STATX_BASIC_STATS | STATX_BTIME, &sx) == 0 ||
            statx(dirFd, entry->d_name, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME,
                  &sx) == 0)
            fillInfo(sx, entry->d_name, &data->info);
        else
            data->info.attributes = kFileAttrNormal;
        tlsLastError = kFileErrorNone;
        return true;
    }
}

}  // namespace

FindHandle* findFirst(const char* folder, FindData* data)
{
    std::string p = nativePath(folder);
    if (p.empty())
        p = ".";
    DIR* dir = ::opendir(p.c_str());
    if (!dir) {
        failErrno();
        return nullptr;
    }
    auto* handle = new FindHandle();
    handle->dir = dir;
    // A folder holding nothing but "." and ".." also answers null. The code kFileErrorNoMoreFiles
    // separates that from a folder that could not be read, so it is preserved across findClose.
    if (!readEntry(handle, data)) {
        std::uint32_t keep = tlsLastError;
        findClose(handle);
        tlsLastError = keep;
        return nullptr;
    }
    return handle;
}

bool findNext(FindHandle* handle, FindData* data)
{
    if (!handle || !handle->dir)
        return fail(kFileErrorInvalidHandle);
    // Reaching the end returns false but does not free the handle; the caller still has to pass it
    // to findClose.
    return readEntry(handle, data);
}

bool findClose(FindHandle* handle)
{
    if (!handle)
        return fail(kFileErrorInvalidHandle);
    // The handle is deleted even when closedir reports an error, so it must not be used or closed
    // again after either result.
    bool ok = ::closedir(handle->dir) == 0;
    if (!ok)
        failErrno();
    delete handle;
    return ok;
}

// ---------------------------------------------------------------- text

bool utf16ToUtf8(const char16_t* text, std::string* out)
{
    // On a false return `out` may hold the part converted before the bad unit, so callers should
    // not use it then.
    out->clear();
    if (!text)
        return false;
    for (std::size_t i = 0; text[i] != 0; ++i) {
        std::uint32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            // Looking one unit ahead stays inside the string: if the high surrogate is last, this
            // reads the terminator, which fails the range test.
            std::uint32_t low = text[i + 1];
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            // Each half carries ten bits. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
        if (c < 0x80) {
            out->push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            // Two bytes carry 5 + 6 bits: 0xE9 becomes C3 A9.
            out->push_back(static_cast<char>(0xC0 | (c >> 6)));
            out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out->push_back(static_cast<char>(0xE0 | (c >> 12)));
            out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            // Four bytes carry 3 + 6 + 6 + 6 bits: 0x1F600 becomes F0 9F 98 80.
            out->push_back(static_cast<char>(0xF0 | (c >> 18)));
            out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return true;
}

bool utf8ToUtf16(const char* text, std::u16string* out)
{
    out->clear();
    if (!text)
        return false;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    std::size_t i = 0;
    while (s[i] != 0) {
        std::uint32_t c = s[i];
        std::uint32_t extra;
        std::uint32_t minimum;
        // The lead byte fixes how many bytes follow and the smallest value that needs that length.
        // Stray continuation bytes and leads from F8 upwards match no case and are refused.
        if (c < 0x80) {
            extra = 0;
            minimum = 0;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            c &= 0x1F;
            minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            c &= 0x0F;
            minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            c &= 0x07;
            minimum = 0x10000;
        } else {
            return false;
        }
        for (std::uint32_t k = 1; k <= extra; ++k) {
            std::uint32_t b = s[i + k];
            if ((b & 0xC0) != 0x80)
                return false;  // also stops at the terminator
            c = (c << 6) | (b & 0x3F);
        }
        // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80. Surrogate values and
        // those above 0x10FFFF are refused too, so the output contains properly paired surrogates.
        if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += extra + 1;
        if (c >= 0x10000) {
            // This undoes the pairing in utf16ToUtf8: 0x1F600 leaves 0xF600, whose upper bits 0x3D
            // and lower bits 0x200 give D83D DE00.
            c -= 0x10000;
            out->push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out->push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out->push_back(static_cast<char16_t>(c));
        }
    }
    return true;
}

}  // namespace pf
