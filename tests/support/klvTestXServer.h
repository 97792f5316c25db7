#pragma once
// X servers (Xvfb) for the tests: a plain starter, and below it a server on
// a display number that the test holds for as long as
// it lives, through the server lock file the X servers share: while the
// test runs, no other server on the machine takes the number, not even
// after the test has ended its own server. A program that has lost its
// display can then never reach some other test's server by the same name,
// and a server can be started again on the number the program knows.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace klvtest {

// Where Xvfb is installed; null when it is not.
inline const char* xServerProgram()
{
    for (const char* c : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
        if (access(c, X_OK) == 0)
            return c;
    return nullptr;
}

// Starts Xvfb with the given arguments (one of them "-displayfd 3": the
// server writes its number there once it takes clients) and waits for that
// number, which it returns; empty when Xvfb is missing or did not start or
// write one. Its own messages go to the log file (nowhere when empty). pid
// is the server's, -1 when none was started; a server that wrote nothing is
// left running for the caller to stop.
inline std::string startXServer(const std::vector<std::string>& args, const std::string& log, pid_t& pid)
{
    pid = -1;
    const char* x = xServerProgram();
    if (x == nullptr)
        return std::string();
    int fds[2];
    if (pipe(fds) != 0)
        return std::string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, log.empty() ? "/dev/null" : log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    std::vector<std::string> all = {x};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid, x, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        pid = -1;
        return std::string();
    }
    std::string written;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        written += c;
    close(fds[0]);
    return written;
}

// Ends a server started above and waits for it.
inline void stopXServer(pid_t& pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
}

class HeldXServer {
public:
    // More arguments for the server, and where its own messages go (nowhere
    // when empty); read by each start.
    std::vector<std::string> extra;
    std::string log;

    HeldXServer() = default;
    HeldXServer(const HeldXServer&) = delete;
    HeldXServer& operator=(const HeldXServer&) = delete;
    ~HeldXServer()
    {
        stop();
        release();
    }

    static bool installed() { return xServerProgram() != nullptr; }

    // Takes a free number (first call) and starts the server on it; false
    // when Xvfb is missing, no number is free or the server did not start.
    bool start()
    {
        if (pid_ > 0)
            return true;
        if (!installed() || (number_ < 0 && !hold()))
            return false;
        // The lock is the test's: the server is told not to take it.
        std::vector<std::string> args = {display(), "-nolock", "-displayfd", "3", "-nolisten", "tcp"};
        args.insert(args.end(), extra.begin(), extra.end());
        if (startXServer(args, log, pid_) != std::to_string(number_)) {
            stop();
            return false;
        }
        return true;
    }

    // Ends the server and waits for it; the number stays held.
    void stop() { stopXServer(pid_); }

    // ":N", empty before the first start.
    std::string display() const { return number_ < 0 ? std::string() : ":" + std::to_string(number_); }
    pid_t pid() const { return pid_; }

private:
    static std::string lockPath(int n) { return "/tmp/.X" + std::to_string(n) + "-lock"; }

    // Makes the lock file of a free number the servers' way: the holder's
    // process id in ten places and a newline, made only where none is.
    bool hold()
    {
        for (int n = 400; n < 600; ++n) {
            struct stat st {};
            if (stat(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), &st) == 0)
                continue;
            const int fd = open(lockPath(n).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
            if (fd < 0)
                continue;
            char text[16];
            const int len = std::snprintf(text, sizeof text, "%10ld\n", static_cast<long>(getpid()));
            const bool written = len == 11 && write(fd, text, 11) == 11;
            close(fd);
            if (!written) {
                unlink(lockPath(n).c_str());
                continue;
            }
            number_ = n;
            return true;
        }
        return false;
    }
    void release()
    {
        if (number_ >= 0)
            unlink(lockPath(number_).c_str());
        number_ = -1;
    }

    int number_ = -1;
    pid_t pid_ = -1;
};

}  // namespace klvtest
