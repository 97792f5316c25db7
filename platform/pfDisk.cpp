/*
 * Implements folder queries, reads from the start of a file and whole-file replacement on POSIX
 * calls, keeping no state between calls. Replacement passes through the shared path joiner and
 * write loop: a temporary file beside the target is filled, flushed and closed before a rename
 * gives it the final name. The listing reports leftover temporary files like other entries, so a
 * caller tells them apart by testing the name's prefix.
 */
#include "platform/pfDisk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pf {

namespace {

constexpr char kTempPrefix[] = ".klvtmp.";

std::string joinPath(const std::string& folder, const std::string& name)
{
    // An empty folder gives the bare name, which the system resolves against the working
    // directory.
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

bool writeAll(int fd, const unsigned char* data, std::size_t size)
{
    // One write may take fewer bytes than asked, so pointer and size move together: if 4 of 10
    // bytes go out, the next call starts at data + 4 with 6 left.
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool folderExists(const std::string& path)
{
    struct stat st{};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int folderCreate(const std::string& path)
{
    if (path.empty())
        return ENOENT;
    if (::mkdir(path.c_str(), 0777) == 0)
        return 0;
    int error = errno;
    // EEXIST also comes back when something other than a folder holds the name; that case keeps
    // its error.
    if (error == EEXIST && folderExists(path))
        return 0;
    return error;
}

bool folderList(const std::string& path, std::vector<FolderEntry>* out)
{
    out->clear();
    DIR* dir = ::opendir(path.c_str());
    if (!dir)
        return false;
    while (dirent* d = ::readdir(dir)) {
        if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0)
            continue;
        FolderEntry entry;
        entry.name = d->d_name;
        struct stat st{};
        // stat follows links, so a link whose target is gone fails here and is still listed, with
        // both type flags false and size 0.
        if (::stat(joinPath(path, entry.name).c_str(), &st) == 0) {
            entry.directory = S_ISDIR(st.st_mode);
            entry.regular = S_ISREG(st.st_mode);
            entry.size = static_cast<std::uint64_t>(st.st_size);
            entry.modified = static_cast<std::int64_t>(st.st_mtime);
        }
        out->push_back(std::move(entry));
    }
    ::closedir(dir);
    return true;
}

std::int64_t fileReadHead(const std::string& path, void* buffer, std::size_t size,
                          std::uint64_t* fileSize)
{
    // Non-blocking open: a pipe put in place of a save must not stall the
    // reader; it is refused below as not a plain file.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    if (fileSize)
        *fileSize = static_cast<std::uint64_t>(st.st_size);
    auto* p = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::read(fd, p + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return -1;
        }
        // Zero means end of file, so a 10-byte file read into a 16-byte buffer answers 10.
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return static_cast<std::int64_t>(done);
}

bool fileReplace(const std::string& folder, const std::string& name, const void* data,
                 std::size_t size)
{
    std::string pattern = joinPath(folder, std::string(kTempPrefix) + "XXXXXX");
    // mkstemp writes the chosen name over the six X characters, so it needs a writable, terminated
    // array.
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on incomplete contents.
    bool ok = writeAll(fd, static_cast<const unsigned char*>(data), size) && ::fsync(fd) == 0;
    // close can report a late write error, so its result also decides whether the rename happens.
    if (::close(fd) != 0)
        ok = false;
    if (ok && ::rename(temp.data(), joinPath(folder, name).c_str()) != 0)
        ok = false;
    if (!ok) {
        ::unlink(temp.data());
        return false;
    }
    // Make the rename itself durable; a failure here leaves a complete file
    // under one of the two names, so it is not reported.
    int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool isReplaceTempName(const std::string& name)
{
    // Searching backwards from position 0 can match at the very start and nowhere else, so
    // "x.klvtmp.1" does not count.
    return name.rfind(kTempPrefix, 0) == 0;
}

bool fileRemove(const std::string& path)
{
    return ::unlink(path.c_str()) == 0;
}

bool diskFreeBytes(const std::string& path, std::uint64_t* bytes)
{
    // Free space is the block count open to ordinary users times the fragment size: 1000 blocks of
    // 4096 bytes give 4096000.
    struct statvfs st{};
    if (path.empty() || ::statvfs(path.c_str(), &st) != 0)
        return false;
    *bytes = static_cast<std::uint64_t>(st.f_bavail) * static_cast<std::uint64_t>(st.f_frsize);
    return true;
}

}  // namespace pf
