// The game program itself, run headless in a private home: one instance
// runs, a second is refused, and a termination signal ends the first
// cleanly.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "prg/main/mainTitleFrame.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

#ifndef KLV_GAME_PROGRAM
#define KLV_GAME_PROGRAM ""
#endif

// Program start-up on a busy machine can take a while; every wait is still
// bounded.
constexpr auto kLongWait = std::chrono::seconds(30);

template <class Pred>
bool waitFor(Pred pred, std::chrono::milliseconds limit = kLongWait)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (pred())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return pred();
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class GameProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        program_ = KLV_GAME_PROGRAM;
        ASSERT_FALSE(program_.empty());
        ASSERT_TRUE(fs::exists(program_)) << program_;
        std::string pattern = (fs::temp_directory_path() / "klv-entry-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        ASSERT_NE(mkdtemp(buf.data()), nullptr);
        home_ = buf.data();
        runtime_ = home_ + "/runtime";
        ASSERT_EQ(mkdir(runtime_.c_str(), 0700), 0);

        // The test's own environment, without anything that would reach a
        // display or the user's folders.
        for (char** e = environ; *e != nullptr; ++e) {
            std::string entry = *e;
            std::string name = entry.substr(0, entry.find('='));
            if (name == "HOME" || name.rfind("XDG_", 0) == 0 || name.rfind("SDL_", 0) == 0 ||
                name == "DISPLAY" || name == "WAYLAND_DISPLAY")
                continue;
            env_.push_back(entry);
        }
        env_.push_back("HOME=" + home_);
        env_.push_back("XDG_RUNTIME_DIR=" + runtime_);
        env_.push_back("XDG_CONFIG_HOME=" + home_ + "/config");
        env_.push_back("SDL_VIDEODRIVER=dummy");
        env_.push_back("SDL_AUDIODRIVER=dummy");
    }

    void TearDown() override
    {
        for (pid_t pid : children_) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == 0) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
            }
        }
        std::error_code ec;
        fs::remove_all(home_, ec);
    }

    // Starts the program with its standard error going to the file.
    pid_t start(const std::string& errorFile)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<char*> argv = {program_.data(), nullptr};
        std::vector<char*> envp;
        for (std::string& e : env_)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = -1;
        int rc = posix_spawn(&pid, program_.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0)
            return -1;
        children_.push_back(pid);
        return pid;
    }

    // Waits (bounded) for the child to end; its wait status, or -1 when it is
    // still running.
    int waitExit(pid_t pid)
    {
        int status = -1;
        bool ended = waitFor([&] {
            int s = 0;
            pid_t r = waitpid(pid, &s, WNOHANG);
            if (r == pid) {
                status = s;
                return true;
            }
            return false;
        });
        if (ended)
            children_.erase(std::remove(children_.begin(), children_.end(), pid), children_.end());
        return ended ? status : -1;
    }

    bool running(pid_t pid)
    {
        int s = 0;
        return waitpid(pid, &s, WNOHANG) == 0;
    }

    // Whether some process holds the single-instance lock.
    bool lockHeld()
    {
        std::string path = runtime_ + "/Kelvaro DEMO.lock";
        int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
        close(fd);
        return held;
    }

    std::string program_;
    std::string home_;
    std::string runtime_;
    std::vector<std::string> env_;
    std::vector<pid_t> children_;
};

TEST_F(GameProgram, SecondInstanceRefusedAndSignalEndsTheFirstCleanly)
{
    const std::string firstErr = home_ + "/first.err";
    const std::string secondErr = home_ + "/second.err";
    pid_t first = start(firstErr);
    ASSERT_GT(first, 0);
    ASSERT_TRUE(waitFor([&] { return lockHeld() || !running(first); }));
    ASSERT_TRUE(running(first)) << readFile(firstErr);

    pid_t second = start(secondErr);
    ASSERT_GT(second, 0);
    int status = waitExit(second);
    ASSERT_NE(status, -1) << "second instance did not end";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(readFile(secondErr).find("Kelvaro is already playing."), std::string::npos)
        << readFile(secondErr);
    // Standard error holds what the player would have read, no internal
    // answer codes.
    EXPECT_EQ(readFile(secondErr).find("answered"), std::string::npos) << readFile(secondErr);
    EXPECT_TRUE(running(first));

    ASSERT_EQ(kill(first, SIGTERM), 0);
    status = waitExit(first);
    ASSERT_NE(status, -1) << "first instance did not end";
    ASSERT_TRUE(WIFEXITED(status)) << readFile(firstErr);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    // Placeholders keep quiet unless a developer asks for them.
    EXPECT_EQ(readFile(firstErr).find("unbuilt"), std::string::npos) << readFile(firstErr);

    // The game never writes the settings file.
    EXPECT_FALSE(fs::exists(home_ + "/ZORVAN/Kelvaro DEMO/settings.dat"));
    // The lock went with the program.
    EXPECT_FALSE(lockHeld());
}

TEST_F(GameProgram, InterruptEndsItToo)
{
    const std::string err = home_ + "/run.err";
    pid_t pid = start(err);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(waitFor([&] { return lockHeld() || !running(pid); }));
    ASSERT_TRUE(running(pid)) << readFile(err);
    ASSERT_EQ(kill(pid, SIGINT), 0);
    int status = waitExit(pid);
    ASSERT_NE(status, -1);
    ASSERT_TRUE(WIFEXITED(status)) << readFile(err);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace

namespace {

TEST_F(GameProgram, HeadlessBootReachesTheTitleAndASignalEndsItCleanly)
{
    const std::string err = home_ + "/title.err";
    env_.push_back("KLV_LOG_STATUS=1");
    pid_t pid = start(err);
    ASSERT_GT(pid, 0);
    // The boot runs every step on the default data set next to the program.
    ASSERT_TRUE(waitFor([&] {
        return readFile(err).find("main status: TITLE_LOOP") != std::string::npos || !running(pid);
    }));
    ASSERT_TRUE(running(pid)) << readFile(err);
    // Every data file the boot asked for was there.
    EXPECT_EQ(readFile(err).find("failed"), std::string::npos) << readFile(err);

    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = waitExit(pid);
    ASSERT_NE(status, -1) << "the game did not end";
    ASSERT_TRUE(WIFEXITED(status)) << readFile(err);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readFile(err).find("did not stop"), std::string::npos) << readFile(err);
    EXPECT_EQ(readFile(err).find("still busy"), std::string::npos) << readFile(err);
    EXPECT_FALSE(lockHeld());
}

}  // namespace

namespace {

// The placeholders a headless boot reaches name none of the display scenes'
// or the graphics core's services.
TEST_F(GameProgram, AHeadlessBootReachesNoDisplaySceneOrGraphicsPlaceholder)
{
    const std::string err = home_ + "/unbuilt.err";
    env_.push_back("KLV_LOG_STATUS=1");
    env_.push_back("KLV_LOG_UNBUILT=1");
    pid_t pid = start(err);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(waitFor([&] {
        return readFile(err).find("main status: TITLE_LOOP") != std::string::npos || !running(pid);
    }));
    ASSERT_TRUE(running(pid)) << readFile(err);
    // A few frames of the title, then the end.
    usleep(300 * 1000);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = waitExit(pid);
    ASSERT_NE(status, -1);
    const std::string text = readFile(err);
    std::istringstream lines(text);
    std::size_t named = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("unbuilt: ", 0) != 0)
            continue;
        ++named;
        for (const char* service : {" ds", " gpu", " zqGpu", " camera", " shader", "dsScene", " mainMovieItemDraw"})
            EXPECT_EQ(line.find(service), std::string::npos) << line;
    }
    // The log works: the boot still reaches placeholders of later subsystems.
    EXPECT_GT(named, 0u) << text;
}

// An X server of the test's own (Xvfb, on a display number it picks itself);
// none when Xvfb is not installed.
struct OwnXServer {
    pid_t pid = -1;
    std::string display;
    // More arguments for the server.
    std::vector<std::string> extra;

    bool start()
    {
        const char* candidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
        const char* program = nullptr;
        for (const char* c : candidates)
            if (access(c, X_OK) == 0)
                program = c;
        if (program == nullptr)
            return false;
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        std::string x = program;
        std::string a1 = "-displayfd", a2 = "3", a3 = "-nolisten", a4 = "tcp";
        std::vector<char*> argv = {x.data(), a1.data(), a2.data(), a3.data(), a4.data()};
        for (std::string& a : extra)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int rc = posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            close(fds[0]);
            pid = -1;
            return false;
        }
        // The server writes its display number once it accepts clients.
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            return false;
        display = ":" + number;
        return true;
    }
    void stop()
    {
        if (pid <= 0)
            return;
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
    }
    ~OwnXServer() { stop(); }
};

// The screen of a server started with -fbdir, as 0xRRGGBB words, from the
// dump file it keeps (a window dump of 32-bit pixels); empty when it cannot
// be read.
std::vector<std::uint32_t> screenPixels(const std::string& file, std::uint32_t* width)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto word = [&d](std::size_t i) {
        return std::uint32_t(d[4 * i]) << 24 | std::uint32_t(d[4 * i + 1]) << 16 | std::uint32_t(d[4 * i + 2]) << 8 |
               std::uint32_t(d[4 * i + 3]);
    };
    if (d.size() < 100)
        return {};
    const std::uint32_t headerSize = word(0), w = word(4), h = word(5), order = word(7), bits = word(11),
                        line = word(12), colours = word(19);
    const std::size_t first = std::size_t(headerSize) + std::size_t(colours) * 12;
    if (bits != 32 || w == 0 || line < w * 4 || first > d.size() || (d.size() - first) / line < h)
        return {};
    std::vector<std::uint32_t> out;
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) {
            const std::uint8_t* p = d.data() + first + std::size_t(y) * line + std::size_t(x) * 4;
            out.push_back(order == 0 ? std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0]
                                     : std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3]);
        }
    *width = w;
    return out;
}

TEST_F(GameProgram, TheWindowShowsTheTitleStatesClearedFrame)
{
    // A white screen, so that the game's cleared frame shows against it.
    OwnXServer x;
    x.extra = {"-wr", "-screen", "0", "800x600x24", "-fbdir", home_};
    if (!x.start())
        GTEST_SKIP() << "Xvfb is not installed";
    for (std::string& e : env_) {
        if (e.rfind("SDL_VIDEODRIVER=", 0) == 0)
            e = "SDL_VIDEODRIVER=x11";
    }
    env_.push_back("DISPLAY=" + x.display);
    env_.push_back("KLV_LOG_STATUS=1");
    env_.push_back("KLV_GPU=gl");
    // The display libraries keep one message-bus buffer for good once they
    // start; a sanitizer build of the game must not count it as our leak.
    const std::string supp = home_ + "/leaks.supp";
    if (std::FILE* f = std::fopen(supp.c_str(), "w")) {
        std::fputs("leak:libdbus-1.so\n", f);
        std::fclose(f);
    }
    env_.push_back("LSAN_OPTIONS=suppressions=" + supp);
    const std::string err = home_ + "/window.err";
    pid_t pid = start(err);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(waitFor([&] {
        return readFile(err).find("main status: TITLE_LOOP") != std::string::npos || !running(pid);
    }));
    ASSERT_TRUE(running(pid)) << readFile(err);
    if (readFile(err).find("OpenGL could not be used") != std::string::npos) {
        kill(pid, SIGTERM);
        waitExit(pid);
        GTEST_SKIP() << "no OpenGL 3.3 on this display";
    }
    // The middle of the screen turns the title's colour once a frame is shown.
    std::uint32_t width = 0;
    const std::uint32_t title = kMainTitleFrameColour & 0xFFFFFFu;
    const bool shown = waitFor([&] {
        const std::vector<std::uint32_t> screen = screenPixels(home_ + "/Xvfb_screen0", &width);
        return !screen.empty() && screen[screen.size() / 2 + width / 2] == title;
    });
    EXPECT_TRUE(shown) << readFile(err);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = waitExit(pid);
    ASSERT_NE(status, -1);
    ASSERT_TRUE(WIFEXITED(status)) << readFile(err);
    EXPECT_EQ(WEXITSTATUS(status), 0) << readFile(err);
}

TEST_F(GameProgram, TheTitleFrameIsDrawnThroughDisplaySceneOne)
{
    OwnXServer x;
    x.extra = {"-wr", "-screen", "0", "800x600x24", "-fbdir", home_};
    if (!x.start())
        GTEST_SKIP() << "Xvfb is not installed";
    for (std::string& e : env_) {
        if (e.rfind("SDL_VIDEODRIVER=", 0) == 0)
            e = "SDL_VIDEODRIVER=x11";
    }
    env_.push_back("DISPLAY=" + x.display);
    env_.push_back("KLV_LOG_STATUS=1");
    env_.push_back("KLV_GPU=gl");
    const std::string supp = home_ + "/leaks.supp";
    if (std::FILE* f = std::fopen(supp.c_str(), "w")) {
        std::fputs("leak:libdbus-1.so\n", f);
        std::fclose(f);
    }
    env_.push_back("LSAN_OPTIONS=suppressions=" + supp);
    const std::string err = home_ + "/scene.err";
    pid_t pid = start(err);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(waitFor([&] {
        return readFile(err).find("main status: TITLE_LOOP") != std::string::npos || !running(pid);
    }));
    ASSERT_TRUE(running(pid)) << readFile(err);
    if (readFile(err).find("OpenGL could not be used") != std::string::npos) {
        kill(pid, SIGTERM);
        waitExit(pid);
        GTEST_SKIP() << "no OpenGL 3.3 on this display";
    }
    // Scene 1's picture: the title colour with the band of its picture
    // object, whole and unscaled, texel for pixel.
    const std::uint32_t title = kMainTitleFrameColour & 0xFFFFFFu;
    const std::uint32_t band = kMainTitleBandColour & 0xFFFFFFu;
    std::uint32_t width = 0;
    std::size_t bandPixels = 0;
    std::uint32_t middle = 0;
    std::map<std::uint32_t, std::size_t> colours;
    const bool shown = waitFor([&] {
        const std::vector<std::uint32_t> screen = screenPixels(home_ + "/Xvfb_screen0", &width);
        if (screen.empty())
            return false;
        colours.clear();
        for (std::uint32_t v : screen)
            ++colours[v];
        middle = screen[screen.size() / 2 + width / 2];
        if (middle != title)
            return false;
        bandPixels = 0;
        for (std::size_t i = 0; i < screen.size(); ++i)
            bandPixels += screen[i] == band;
        return bandPixels == std::size_t(kMainTitleBandWidth) * kMainTitleBandHeight;
    });
    std::ostringstream seen;
    for (const auto& [c, n] : colours)
        seen << std::hex << c << ": " << std::dec << n << "\n";
    EXPECT_TRUE(shown) << bandPixels << " band pixels, middle " << std::hex << middle << "\n"
                       << seen.str() << readFile(err);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = waitExit(pid);
    ASSERT_NE(status, -1);
    ASSERT_TRUE(WIFEXITED(status)) << readFile(err);
    EXPECT_EQ(WEXITSTATUS(status), 0) << readFile(err);
}

TEST_F(GameProgram, LosingTheDisplayEndsTheGameAndFreesTheLock)
{
    OwnXServer x;
    if (!x.start())
        GTEST_SKIP() << "Xvfb is not installed";
    for (std::string& e : env_) {
        if (e.rfind("SDL_VIDEODRIVER=", 0) == 0)
            e = "SDL_VIDEODRIVER=x11";
    }
    env_.push_back("DISPLAY=" + x.display);
    env_.push_back("KLV_LOG_STATUS=1");
    const std::string err = home_ + "/display.err";
    pid_t pid = start(err);
    ASSERT_GT(pid, 0);
    // At the title its window is up on the display; then the display goes.
    ASSERT_TRUE(waitFor([&] {
        return readFile(err).find("main status: TITLE_LOOP") != std::string::npos || !running(pid);
    }));
    ASSERT_TRUE(running(pid)) << readFile(err);
    ASSERT_TRUE(lockHeld());
    x.stop();
    int status = waitExit(pid);
    ASSERT_NE(status, -1) << "the game outlived its display";
    ASSERT_TRUE(WIFEXITED(status)) << readFile(err);
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(readFile(err).find("display was lost"), std::string::npos) << readFile(err);
    EXPECT_FALSE(lockHeld());
}

}  // namespace
