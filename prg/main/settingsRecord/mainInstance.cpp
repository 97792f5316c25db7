#include "prg/main/settingsRecord/mainInstance.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace {

// A folder another user could write to (or swap) cannot hold the lock safely.
bool folderIsPrivate(const std::string& folder)
{
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 022) == 0;
}

std::string folderOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// The descriptor of the program-wide lock. A child process shares the lock
// through its copy of the descriptor: a helper forked by a library (a
// message box on some displays) would keep the game's lock after the game
// ended. Every child closes its copy at once; the parent keeps the lock.
std::atomic<int> gProgramLockFd{-1};

void closeLockInChild()
{
    const int fd = gProgramLockFd.load();
    if (fd >= 0)
        close(fd);
}

}  // namespace

std::string mainInstanceLockFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/')
        return runtime;
    std::string folder = "/tmp/klvgame-" + std::to_string(static_cast<unsigned long>(geteuid()));
    // An existing folder is taken as it is (the lock checks that it is
    // private); a failure shows when the lock is taken.
    mkdir(folder.c_str(), 0700);
    return folder;
}

mainInstanceLock::mainInstanceLock(const std::string& path)
{
    if (!folderIsPrivate(folderOf(path)))
        return;
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd_ < 0)
        return;
    struct stat st {};
    if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd_);
        fd_ = -1;
        return;
    }
    int rc;
    do {
        rc = flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        result_ = Result::Held;
        return;
    }
    result_ = errno == EWOULDBLOCK ? Result::Taken : Result::Unusable;
    close(fd_);
    fd_ = -1;
}

mainInstanceLock::~mainInstanceLock()
{
    if (fd_ >= 0)
        close(fd_);
}

bool mainFirstInstance()
{
    // Kept to the end of the process: the lock goes with it.
    static mainInstanceLock* lock = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        lock = new mainInstanceLock(mainInstanceLockFolder() + "/" + kMainInstanceLockName);
        if (lock->result() == mainInstanceLock::Result::Held) {
            gProgramLockFd.store(lock->descriptor());
            pthread_atfork(nullptr, nullptr, &closeLockInChild);
        }
    });
    return lock->result() != mainInstanceLock::Result::Taken;
}
