#pragma once
// An X server (Xvfb) on a display number that the test holds for as long as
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

    static bool installed() { return program() != nullptr; }

    // Takes a free number (first call) and starts the server on it; false
    // when Xvfb is missing, no number is free or the server did not start.
    bool start()
    {
        if (pid_ > 0)
            return true;
        const char* x = program();
        if (x == nullptr || (number_ < 0 && !hold()))
            return false;
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, log.empty() ? "/dev/null" : log.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        // The lock is the test's: the server is told not to take it.
        std::vector<std::string> args = {x, display(), "-nolock", "-displayfd", "3", "-nolisten", "tcp"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&pid_, x, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            pid_ = -1;
            return false;
        }
        // The server writes its display number once it takes clients.
        std::string written;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            written += c;
        close(fds[0]);
        if (written != std::to_string(number_)) {
            stop();
            return false;
        }
        return true;
    }

    // Ends the server and waits for it; the number stays held.
    void stop()
    {
        if (pid_ <= 0)
            return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    // ":N", empty before the first start.
    std::string display() const { return number_ < 0 ? std::string() : ":" + std::to_string(number_); }
    pid_t pid() const { return pid_; }

private:
    static const char* program()
    {
        for (const char* c : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
            if (access(c, X_OK) == 0)
                return c;
        return nullptr;
    }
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
