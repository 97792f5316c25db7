// The settings program itself, run on the offscreen platform in a private
// home: the game starts while its sheet is open (the game's single-instance
// lock is the game's alone), and it starts while the game (or anyone else)
// holds that lock.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/klvTestTempDir.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

#ifndef KLV_SETTINGS_PROGRAM
// An empty path makes the tests that need the program skip themselves.
#define KLV_SETTINGS_PROGRAM ""
#endif
#ifndef KLV_GAME_PROGRAM
#define KLV_GAME_PROGRAM ""
#endif

// An upper limit and not a delay: waitFor returns as soon as its condition holds.
constexpr auto kLongWait = std::chrono::seconds(30);

// A sanitizer build runs the programs several times slower: its
// configuration sets the factor by which every wait on them widens there.
#ifndef KLV_TEST_WAIT_FACTOR
#define KLV_TEST_WAIT_FACTOR 1
#endif

template <class Pred>
bool waitFor(Pred pred, std::chrono::milliseconds limit = kLongWait)
{
    const auto end = std::chrono::steady_clock::now() + limit * KLV_TEST_WAIT_FACTOR;
    while (std::chrono::steady_clock::now() < end) {
        if (pred())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last check after the deadline catches a condition that came true during the final sleep.
    return pred();
}

class SettingsProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        runtime = home.path + "/run";
        ::mkdir(runtime.c_str(), 0700);
        // Copies the environment without the entries that tie a program to the user's home,
        // session or display, so only the values added below count. "XDG_" and "SDL_" drop whole
        // families by prefix.
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            // The jump leaves both loops' bodies at once. A continue here would only move on to
            // the next prefix.
            for (const char* drop : {"HOME=", "XDG_", "QT_QPA_PLATFORM=", "SDL_"})
                if (entry.rfind(drop, 0) == 0)
                    goto skip;
            env.push_back(entry);
        skip:;
        }
        env.push_back("HOME=" + home.path);
        // lockPath() looks in this folder, so the game has to be started with the same value for
        // the lock checks to mean anything.
        env.push_back("XDG_RUNTIME_DIR=" + runtime);
        env.push_back("XDG_CONFIG_HOME=" + home.path + "/config");
        env.push_back("QT_QPA_PLATFORM=offscreen");
        env.push_back("SDL_VIDEODRIVER=dummy");
        env.push_back("SDL_AUDIODRIVER=dummy");
    }
    void TearDown() override
    {
        // With WNOHANG, waitpid returns 0 only for a child that is still running. That child is
        // killed and then waited for, so it does not remain as a zombie. A child that was already
        // collected gives -1 and gets no signal, which matters because its number may have been
        // reused.
        for (pid_t pid : children) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
            }
        }
    }
    pid_t start(const std::string& program, const std::string& errorFile)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        // Error output goes to a file that is emptied at each start. The tests read it for status
        // lines and show it when a check fails.
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::string path = program;
        // posix_spawn wants arrays of writable char pointers that end in null. They point into
        // `path` and `env`, so neither may change before the call.
        std::vector<char*> argv = {path.data(), nullptr};
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = -1;
        const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0)
            return -1;
        children.push_back(pid);
        return pid;
    }
    // Also collects a child that has ended, and its exit status is lost here. A test that needs
    // the status must call waitpid itself.
    bool running(pid_t pid)
    {
        int s = 0;
        return ::waitpid(pid, &s, WNOHANG) == 0;
    }
    std::string lockPath() const { return runtime + "/Kelvaro DEMO.lock"; }
    // A flock belongs to the open file, so a lock held through another open makes this attempt
    // fail. A missing file counts as not held. If the attempt succeeds, this process holds the
    // lock until the close, so do not call it while the game is starting.
    bool lockHeldByOther()
    {
        const int fd = ::open(lockPath().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        ::close(fd);
        return held;
    }

    klvtest::TempDir home;
    std::string runtime;
    std::vector<std::string> env;
    std::vector<pid_t> children;
};

// Gives an empty string if the file does not exist yet, so it can be polled before the program has
// written anything.
std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST_F(SettingsProgram, TheGameStartsWhileItIsOpen)
{
    if (std::strlen(KLV_SETTINGS_PROGRAM) == 0 || std::strlen(KLV_GAME_PROGRAM) == 0)
        GTEST_SKIP() << "the programs are not built";
    const pid_t settings = start(KLV_SETTINGS_PROGRAM, home / "settings.err");
    ASSERT_GT(settings, 0);
    // Its toolkit has loaded its display plug-in: the program's start-up
    // (static initialisation included) is behind it.
    ASSERT_TRUE(waitFor([&] {
        // The process's memory map names its loaded libraries. The second condition ends the wait
        // early if the program dies, and the assertion below then shows its error output.
        return readFile("/proc/" + std::to_string(settings) + "/maps").find("libqoffscreen") != std::string::npos ||
               !running(settings);
    }));
    ASSERT_TRUE(running(settings)) << readFile(home / "settings.err");
    EXPECT_FALSE(lockHeldByOther());

    // Added after the settings program was started, so only the game receives it. The wait below
    // looks for a status line in the game's error output.
    env.push_back("KLV_LOG_STATUS=1");
    const pid_t game = start(KLV_GAME_PROGRAM, home / "game.err");
    ASSERT_GT(game, 0);
    ASSERT_TRUE(waitFor([&] {
        return readFile(home / "game.err").find("main status: TITLE_LOOP") != std::string::npos || !running(game);
    }));
    ASSERT_TRUE(running(game)) << readFile(home / "game.err");
    EXPECT_EQ(readFile(home / "game.err").find("already playing"), std::string::npos) << readFile(home / "game.err");
    EXPECT_TRUE(lockHeldByOther());
    EXPECT_TRUE(running(settings));

    ASSERT_EQ(::kill(game, SIGTERM), 0);
    int status = 0;
    // Calls waitpid directly to keep the exit status. Ending with code 0 shows that the game shut
    // down by itself on SIGTERM and was not killed by it.
    ASSERT_TRUE(waitFor([&] { return ::waitpid(game, &status, WNOHANG) == game; }));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(home / "game.err");
}

TEST_F(SettingsProgram, StartsWhileAnotherProgramHoldsTheLock)
{
    if (std::strlen(KLV_SETTINGS_PROGRAM) == 0)
        GTEST_SKIP() << "the program is not built";
    // No game has run in this home, so the test creates the lock file itself. O_CLOEXEC keeps the
    // descriptor out of the started program, which leaves the lock with the test alone.
    const int fd = ::open(lockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    const pid_t settings = start(KLV_SETTINGS_PROGRAM, home / "settings.err");
    ASSERT_GT(settings, 0);
    // Still running with its sheet open after a while.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_TRUE(running(settings)) << readFile(home / "settings.err");
    ::close(fd);
}
