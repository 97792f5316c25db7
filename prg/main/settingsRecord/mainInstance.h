#pragma once
// The game's single-instance rule: the first game to start holds an
// exclusive lock on one file in the user's runtime folder until it ends (no
// child process of it keeps the lock); a game that finds the lock taken is
// not the first instance. The settings program takes no part in it.
#include <string>

// The lock file's name.
inline constexpr const char* kMainInstanceLockName = "Kelvaro DEMO.lock";

// The folder of the lock file: $XDG_RUNTIME_DIR when it is an absolute path,
// else "/tmp/klvgame-<uid>", created with mode 0700 when missing. The folder
// is not checked here.
std::string mainInstanceLockFolder();

// An exclusive, non-blocking hold of a lock file, released when the object
// goes (or the process ends).
class mainInstanceLock {
public:
    enum class Result {
        Held,      // this object holds the lock
        Taken,     // another holder has it
        Unusable,  // no lock could be made (folder or file unusable)
    };

    // Tries to take the lock at the path. The file is created with mode 0600
    // when missing; a symbolic link is never followed, and the folder must be
    // a folder of this user that nobody else may write to.
    explicit mainInstanceLock(const std::string& path);
    ~mainInstanceLock();
    mainInstanceLock(const mainInstanceLock&) = delete;
    mainInstanceLock& operator=(const mainInstanceLock&) = delete;

    Result result() const { return result_; }
    // The lock's descriptor while held, else -1.
    int descriptor() const { return fd_; }

private:
    int fd_ = -1;
    Result result_ = Result::Unusable;
};

// The program-wide single-instance flag. The first call takes the lock in the
// lock folder and keeps it until the process ends; every call answers whether
// this process is the first instance, which it is also when no lock could be
// made at all.
bool mainFirstInstance();
