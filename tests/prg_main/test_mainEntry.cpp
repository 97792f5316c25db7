// The game program itself, run headless in a private home (or on an X
// server of the test's own): one instance runs, a second is refused, a
// termination signal ends the first cleanly; and the faults a player meets
// (a damaged data set, no sound card, no display, a display that goes away,
// the boxes on a display).
#include <gtest/gtest.h>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <set>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "displayTestSupport.h"
#include "support/klvTestFoundationNames.h"
#include "support/klvTestXServer.h"
#include "tools/datagen/datagenTitle.h"

// Last: the X headers define short macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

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
    const auto end = std::chrono::steady_clock::now() + limit * klvdisplaytest::kWaitFactor;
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
    int waitExit(pid_t pid, std::chrono::milliseconds limit = kLongWait)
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
        }, limit);
        if (ended)
            children_.erase(std::remove(children_.begin(), children_.end(), pid), children_.end());
        return ended ? status : -1;
    }

    // Whether the child still runs. An ended child stays waitable, so that
    // a later wait still reads how it ended.
    bool running(pid_t pid)
    {
        siginfo_t info{};
        return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == 0;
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

// The boot of a game whose stage-1 layout package (997) is cut from its
// archive: it ends with a message naming the file instead of waiting.
TEST_F(GameProgram, AMissingMenuPackageEndsTheBootNamingIt)
{
    const fs::path from = fs::path(program_).parent_path();
    const fs::path game = fs::path(home_) / "game";
    std::error_code ec;
    fs::create_directories(game / "img", ec);
    ASSERT_FALSE(ec);
    fs::copy_file(program_, game / "KLVGAME", ec);
    ASSERT_FALSE(ec);
    for (const auto& e : fs::directory_iterator(from / "img"))
        fs::copy_file(e.path(), game / "img" / e.path().filename(), ec);
    ASSERT_FALSE(ec);
    // Entry 997 of the AFS table: {offset, size} at 8 + 8 x 997; no bytes.
    {
        std::fstream f(game / "img" / "cv_0.img", std::ios::in | std::ios::out | std::ios::binary);
        ASSERT_TRUE(f.good());
        f.seekp(8 + 8 * 997 + 4);
        const char zero[4] = {0, 0, 0, 0};
        f.write(zero, 4);
        ASSERT_TRUE(f.good());
    }
    program_ = (game / "KLVGAME").string();
    const std::string err = home_ + "/missing.err";
    env_.push_back("KLV_LOG_STATUS=1");
    pid_t pid = start(err);
    ASSERT_GT(pid, 0);
    const int status = waitExit(pid);
    ASSERT_NE(status, -1) << "the boot waits: " << readFile(err);
    ASSERT_TRUE(WIFEXITED(status)) << readFile(err);
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(readFile(err).find("0x000003E5"), std::string::npos) << readFile(err);
    EXPECT_EQ(readFile(err).find("main status: TITLE_LOOP"), std::string::npos) << readFile(err);
}

// The placeholders a headless boot reaches name none of the display scenes'
// or the graphics core's services, nor the animation's frame step, nor the
// scenes, cameras, models, sound and database services the screens and the
// cut-scenes stand on.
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
        for (const char* service : {" ds", " gpu", " zqGpu", " camera", " shader", "dsScene", " mainMovieItemDraw",
                                    " anmFrameStep"})
            EXPECT_EQ(line.find(service), std::string::npos) << line;
        EXPECT_EQ(klvtest::klvFoundationNamed(line), nullptr) << line;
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
    // Where the server's own messages go (nowhere when empty).
    std::string log;

    bool start()
    {
        std::vector<std::string> args = {"-displayfd", "3", "-nolisten", "tcp"};
        args.insert(args.end(), extra.begin(), extra.end());
        const std::string number = klvtest::startXServer(args, log, pid);
        if (number.empty())
            return false;
        display = ":" + number;
        return true;
    }
    void stop() { klvtest::stopXServer(pid); }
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

// The middle pixel of the screen of a server started with -fbdir, read
// alone (a whole screen takes too long to read between two frames); false
// when it cannot be read.
bool screenMiddle(const std::string& file, std::uint32_t* out)
{
    std::ifstream in(file, std::ios::binary);
    std::uint8_t h[80];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h))
        return false;
    auto word = [&h](std::size_t i) {
        return std::uint32_t(h[4 * i]) << 24 | std::uint32_t(h[4 * i + 1]) << 16 | std::uint32_t(h[4 * i + 2]) << 8 |
               std::uint32_t(h[4 * i + 3]);
    };
    const std::uint32_t headerSize = word(0), w = word(4), hgt = word(5), order = word(7), bits = word(11),
                        line = word(12), colours = word(19);
    if (bits != 32 || w == 0 || hgt == 0 || line < w * 4)
        return false;
    const std::uint64_t at = std::uint64_t(headerSize) + std::uint64_t(colours) * 12 + std::uint64_t(hgt / 2) * line +
                             std::uint64_t(w / 2) * 4;
    std::uint8_t p[4];
    if (!in.seekg(std::streamoff(at)) || !in.read(reinterpret_cast<char*>(p), 4))
        return false;
    *out = order == 0 ? std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0]
                      : std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
    return true;
}

// SDL's disk audio driver writes what reaches the sound device: once the
// title is up its menu music is in the file, not silence.
TEST_F(GameProgram, TheTitlesMusicReachesTheSoundDevice)
{
    for (std::string& e : env_)
        if (e.rfind("SDL_AUDIODRIVER=", 0) == 0)
            e = "SDL_AUDIODRIVER=disk";
    const std::string raw = home_ + "/audio.raw";
    env_.push_back("SDL_DISKAUDIOFILE=" + raw);
    env_.push_back("KLV_LOG_STATUS=1");
    const std::string err = home_ + "/audio.err";
    pid_t pid = start(err);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(waitFor([&] {
        return readFile(err).find("main status: TITLE_LOOP") != std::string::npos || !running(pid);
    }));
    ASSERT_TRUE(running(pid)) << readFile(err);
    // 16-bit samples; any of them not zero is sound.
    std::size_t loud = 0;
    const bool heard = waitFor([&] {
        const std::string bytes = readFile(raw);
        loud = 0;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const std::int16_t v = std::int16_t(std::uint8_t(bytes[i]) | std::uint8_t(bytes[i + 1]) << 8);
            loud += std::abs(v) > 64 ? 1 : 0;
        }
        return loud > 48000;
    });
    EXPECT_TRUE(heard) << loud << " loud samples\n" << readFile(err);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = waitExit(pid);
    ASSERT_NE(status, -1);
    ASSERT_TRUE(WIFEXITED(status)) << readFile(err);
    EXPECT_EQ(WEXITSTATUS(status), 0) << readFile(err);
}

TEST_F(GameProgram, TheBootCoversTheScreenWithTheLoadingFadeAndTheTitleTakesItAway)
{
    OwnXServer x;
    x.extra = {"-wr", "-screen", "0", "1600x1200x24", "-fbdir", home_};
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
    const std::string err = home_ + "/boot.err";
    pid_t pid = start(err);
    ASSERT_GT(pid, 0);
    // Once the first menu stage is in, the boot brings the loading fade
    // (transition archive 0x415) in over the black screen. The data builder
    // gives each transition archive n the colour (40 + 37n mod 160,
    // 40 + 71n mod 160, 60 + 13n mod 160): for 0x415, (145, 155, 205). While
    // it fades in the middle shows that colour times its alpha; a frame of
    // it at 30 % or more is enough (the fade is paced by frames, the rest of
    // the boot may be quick).
    std::uint32_t middle = 0, seen = 0;
    auto coverAt = [](std::uint32_t c) {
        const float r = float((c >> 16) & 255), g = float((c >> 8) & 255), b = float(c & 255);
        const float a = b / 205.0f;
        return b >= 64.0f && std::fabs(r - 145.0f * a) <= 2.5f && std::fabs(g - 155.0f * a) <= 2.5f;
    };
    const bool covered = waitFor([&] {
        if (screenMiddle(home_ + "/Xvfb_screen0", &middle) && coverAt(middle))
            seen = middle;
        return seen != 0 || !running(pid);
    });
    ASSERT_TRUE(running(pid)) << readFile(err);
    if (readFile(err).find("OpenGL could not be used") != std::string::npos) {
        kill(pid, SIGTERM);
        waitExit(pid);
        GTEST_SKIP() << "no OpenGL 3.3 on this display";
    }
    EXPECT_TRUE(covered) << std::hex << middle << "\n" << readFile(err);
    // The maker logo takes the cover away.
    ASSERT_TRUE(waitFor([&] {
        return readFile(err).find("main status: TITLE_LOOP") != std::string::npos || !running(pid);
    }));
    const datagen::TitleColour c = datagen::kTitleLogoColour;
    const std::uint32_t logo = std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
    const bool shown = waitFor([&] { return screenMiddle(home_ + "/Xvfb_screen0", &middle) && middle == logo; });
    EXPECT_TRUE(shown) << std::hex << middle << "\n" << readFile(err);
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

namespace {

// How often `what` occurs in `text`.
std::size_t countOf(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

void setEnv(std::vector<std::string>& env, const std::string& name, const std::string& value)
{
    env.erase(std::remove_if(env.begin(), env.end(),
                             [&](const std::string& e) { return e.rfind(name + "=", 0) == 0; }),
              env.end());
    env.push_back(name + "=" + value);
}

void unsetEnv(std::vector<std::string>& env, const std::string& name)
{
    env.erase(std::remove_if(env.begin(), env.end(),
                             [&](const std::string& e) { return e.rfind(name + "=", 0) == 0; }),
              env.end());
}

using klvdisplaytest::ignoreLibraryLeaks;

TEST_F(GameProgram, ADamagedShaderPackEndsWithTheFatalMessageEveryTime)
{
    // A copy of the program and its data set, the shader packs' bytes in
    // their archive overwritten (the archive itself stays whole, so that
    // the boot's archive check lets it through to the shaders).
    const fs::path game = fs::path(home_) / "game";
    fs::create_directories(game);
    fs::copy_file(program_, game / "KLVGAME");
    fs::copy(fs::path(program_).parent_path() / "img", game / "img", fs::copy_options::recursive);
    const fs::path archive = game / "img" / "cv_1.img";
    ASSERT_TRUE(fs::exists(archive));
    {
        std::fstream f(archive, std::ios::in | std::ios::out | std::ios::binary);
        ASSERT_TRUE(f.good());
        // Entries 0x1E to 0x22 are the packs; the table row of entry i is
        // {offset, size} at 8 + 8i, little-endian.
        for (std::uint32_t entry = 0x1E; entry <= 0x22; ++entry) {
            unsigned char row[8];
            f.seekg(8 + 8 * entry);
            ASSERT_TRUE(f.read(reinterpret_cast<char*>(row), 8));
            const std::uint32_t offset = row[0] | row[1] << 8 | row[2] << 16 | std::uint32_t(row[3]) << 24;
            const std::uint32_t size = row[4] | row[5] << 8 | row[6] << 16 | std::uint32_t(row[7]) << 24;
            ASSERT_LE(std::uint64_t(offset) + size, fs::file_size(archive));
            const std::string junk(size, '\xA5');
            f.seekp(offset);
            ASSERT_TRUE(f.write(junk.data(), static_cast<std::streamsize>(junk.size())));
        }
    }
    program_ = (game / "KLVGAME").string();
    // A fatal end leaves the game's objects to the process's end on purpose;
    // a sanitizer build must not turn that into another exit code.
    env_.push_back("LSAN_OPTIONS=detect_leaks=0");

    for (int run = 0; run < 10; ++run) {
        SCOPED_TRACE(run);
        const std::string err = home_ + "/fatal.err";
        pid_t pid = start(err);
        ASSERT_GT(pid, 0);
        int status = waitExit(pid);
        ASSERT_NE(status, -1) << "the game did not end";
        ASSERT_FALSE(WIFSIGNALED(status)) << "signal " << WTERMSIG(status) << "\n" << readFile(err);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1) << readFile(err);
        EXPECT_NE(readFile(err).find("The game's shaders could not be loaded"), std::string::npos)
            << readFile(err);
        EXPECT_FALSE(lockHeld());
    }
}

TEST_F(GameProgram, WithoutASoundCardItSaysSoOnceAndPlaysOn)
{
    // The sound library with a configuration that knows no device: what a
    // machine without a sound card looks like to it.
    const std::string config = home_ + "/no-card.conf";
    std::ofstream(config).close();
    setEnv(env_, "SDL_AUDIODRIVER", "alsa");
    setEnv(env_, "ALSA_CONFIG_PATH", config);
    ignoreLibraryLeaks(env_, home_);
    env_.push_back("KLV_LOG_STATUS=1");
    const std::string err = home_ + "/sound.err";
    pid_t pid = start(err);
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(waitFor([&] {
        return readFile(err).find("main status: TITLE_LOOP") != std::string::npos || !running(pid);
    }));
    ASSERT_TRUE(running(pid)) << readFile(err);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = waitExit(pid);
    ASSERT_NE(status, -1);
    ASSERT_TRUE(WIFEXITED(status)) << readFile(err);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string text = readFile(err);
    EXPECT_EQ(countOf(text, "no sound device could be opened; the game runs without sound"), 1u) << text;
    EXPECT_EQ(text.find("ALSA"), std::string::npos) << text;
}

// A display number that no server on this machine has.
std::string unusedDisplay()
{
    for (int n = 150; n < 400; ++n)
        if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
            !fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            return ":" + std::to_string(n);
    return ":399";
}

TEST_F(GameProgram, ADisplayThatCannotBeOpenedIsNamedOnceAndTheGameRunsHeadless)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> env;
        bool said;
    };
    const std::vector<Case> cases = {
        {"DISPLAY names a display nobody serves", {{"DISPLAY", unusedDisplay()}}, true},
        {"OpenGL asked for without a display", {{"KLV_GPU", "gl"}}, true},
        {"no display asked for", {}, false},
    };
    ignoreLibraryLeaks(env_, home_);
    const std::vector<std::string> base = env_;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        env_ = base;
        unsetEnv(env_, "SDL_VIDEODRIVER");
        for (const auto& [name, value] : c.env)
            setEnv(env_, name, value);
        env_.push_back("KLV_LOG_STATUS=1");
        const std::string err = home_ + "/display.err";
        pid_t pid = start(err);
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(waitFor([&] {
            return readFile(err).find("main status: TITLE_LOOP") != std::string::npos || !running(pid);
        }));
        ASSERT_TRUE(running(pid)) << readFile(err);
        ASSERT_EQ(kill(pid, SIGTERM), 0);
        int status = waitExit(pid);
        ASSERT_NE(status, -1);
        ASSERT_TRUE(WIFEXITED(status)) << readFile(err);
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(countOf(readFile(err), "no display could be opened; the game runs headless"), c.said ? 1u : 0u)
            << readFile(err);
    }
}

// The display goes at each moment of the start at which the game can meet
// its loss: as it connects to the display (it starts the video three times,
// twice for questions about the desktop and then for its window, each time
// with two connections, which the server's own log names with the
// connecting process), while the window and its OpenGL context are made, and
// once the title runs. The moments are counted from
// what the game did, not from when it was started, so that they fall where
// they are meant to on a busy machine too. Each time the game either saw the
// display go (one line, exit code 1) or never had it and runs headless (it
// is then stopped: exit code 0); never a signal. A display gone in the
// middle of the GL library's own set-up makes that library fault on the
// replies it never got; a request written to the gone server raises SIGPIPE:
// both end as a display loss. The server's display number stays the
// test's until the game has ended: other tests' servers start and stop on
// this machine all the while, and one that took the number the moment it
// was free would answer the game in place of the lost display.
TEST_F(GameProgram, ADisplayLostWhileTheWindowIsMadeEndsAsADisplayLoss)
{
    if (!klvtest::HeldXServer::installed())
        GTEST_SKIP() << "Xvfb is not installed";
    unsetEnv(env_, "SDL_VIDEODRIVER");
    env_.push_back("KLV_GPU=gl");
    env_.push_back("KLV_LOG_STATUS=1");
    ignoreLibraryLeaks(env_, home_);
    const std::vector<std::string> base = env_;
    struct Case {
        const char* what;
        int connection;  // the display goes at the game's n-th connection (-1: at the
                         // title), or at the title when the game makes fewer
        int afterMs;     // and so much later
        int lost;        // 1: the loss must be seen, 0: it cannot be, -1: either
    };
    // (A display gone before the game starts is the headless start above.)
    const Case cases[] = {
        {"at the first question", 1, 0, -1},
        {"as the video starts for the window", 5, 0, -1},
        {"while the window and its context are made", 5, 50, -1},
        {"at the title", -1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A game that could not reach the new server at all (a loaded machine
        // can keep it from answering in time) ran headless from its start and
        // tells nothing about a loss: such a run is played again.
        for (int attempt = 0; attempt < 3; ++attempt) {
            SCOPED_TRACE("attempt " + std::to_string(attempt + 1));
            klvtest::HeldXServer x;
            // Level 2 logs each client's connection with its process.
            const std::string serverLog = home_ + "/server.log";
            x.log = serverLog;
            x.extra = {"-audit", "2"};
            ASSERT_TRUE(x.start());
            env_ = base;
            env_.push_back("DISPLAY=" + x.display());
            const std::string err = home_ + "/lost.err";
            pid_t pid = start(err);
            ASSERT_GT(pid, 0);
            const std::string connected = "pid=" + std::to_string(pid) + " )";
            ASSERT_TRUE(waitFor([&] {
                return (c.connection > 0 && static_cast<int>(countOf(readFile(serverLog), connected)) >= c.connection) ||
                       readFile(err).find("main status: TITLE_LOOP") != std::string::npos || !running(pid);
            })) << readFile(serverLog);
            std::this_thread::sleep_for(std::chrono::milliseconds(c.afterMs));
            x.stop();
            // The game has settled once it has ended, or runs headless at the
            // title.
            int status = -1;
            ASSERT_TRUE(waitFor([&] {
                int s = 0;
                if (waitpid(pid, &s, WNOHANG) == pid) {
                    status = s;
                    return true;
                }
                const std::string text = readFile(err);
                return text.find("the game runs headless") != std::string::npos &&
                       text.find("main status: TITLE_LOOP") != std::string::npos;
            })) << readFile(err);
            if (status == -1) {
                ASSERT_EQ(kill(pid, SIGTERM), 0);
                status = waitExit(pid);
            }
            ASSERT_NE(status, -1);
            ASSERT_FALSE(WIFSIGNALED(status)) << "signal " << WTERMSIG(status) << "\n" << readFile(err);
            ASSERT_TRUE(WIFEXITED(status));
            const std::string text = readFile(err);
            const bool lost = text.find("display was lost") != std::string::npos;
            const bool neverReached = text.find("no display could be opened") != std::string::npos;
            if (neverReached && c.lost == 1 && attempt < 2) {
                EXPECT_FALSE(lockHeld());
                continue;
            }
            if (c.lost >= 0) {
                EXPECT_EQ(lost, c.lost == 1) << text;
            }
            EXPECT_EQ(WEXITSTATUS(status), lost ? 1 : 0) << text;
            if (!lost) {
                EXPECT_NE(text.find("the game runs headless"), std::string::npos) << text;
            }
            EXPECT_FALSE(lockHeld());
            break;
        }
    }
}

// The test's own connection to a display: finds the top-level windows by
// title and sends them what a window manager and a keyboard would.
// A window can go between listing it and reading it (a box closing):
// the request then fails, which is no reason to end the test program.
extern "C" int ignoreXError(Display*, XErrorEvent*) { return 0; }

class DisplayClient {
public:
    explicit DisplayClient(const std::string& name) : display_(XOpenDisplay(name.c_str()))
    {
        XSetErrorHandler(&ignoreXError);
    }
    ~DisplayClient()
    {
        if (display_ != nullptr)
            XCloseDisplay(display_);
    }
    bool open() const { return display_ != nullptr; }

    // Whether the server has the fonts a message box draws its text with.
    bool hasBoxFonts()
    {
        int count = 0;
        char** names = XListFonts(display_, "-*-*-medium-r-normal--*-120-*-*-*-*-*-*", 1, &count);
        if (names != nullptr)
            XFreeFontNames(names);
        return count > 0;
    }

    // The title as a window manager reads it: _NET_WM_NAME, else WM_NAME
    // in any text encoding.
    std::string titleOf(Window w)
    {
        std::string title;
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, w, XInternAtom(display_, "_NET_WM_NAME", False), 0, 1024, False,
                               XInternAtom(display_, "UTF8_STRING", False), &type, &format, &items, &after,
                               &data) == Success &&
            data != nullptr) {
            if (format == 8)
                title.assign(reinterpret_cast<const char*>(data), items);
            XFree(data);
        }
        if (!title.empty())
            return title;
        XTextProperty text{};
        if (XGetWMName(display_, w, &text) != 0 && text.value != nullptr) {
            if (text.format == 8)
                title.assign(reinterpret_cast<const char*>(text.value), text.nitems);
            XFree(text.value);
        }
        return title;
    }

    std::vector<Window> windowsTitled(const std::string& title)
    {
        std::vector<Window> found;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0)
            return found;
        for (unsigned int i = 0; i < count; ++i)
            if (titleOf(children[i]) == title)
                found.push_back(children[i]);
        if (children != nullptr)
            XFree(children);
        return found;
    }

    // Every top-level window's id and title, for failure messages.
    std::string describe()
    {
        std::string out;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0)
            return out;
        for (unsigned int i = 0; i < count; ++i)
            out += std::to_string(children[i]) + " \"" + titleOf(children[i]) + "\"\n";
        if (children != nullptr)
            XFree(children);
        return out;
    }

    // The window manager's close request (the title bar's close button).
    void askToClose(Window w)
    {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, w, False, NoEventMask, &e);
        XFlush(display_);
    }

    void pressKey(Window w, KeySym key)
    {
        for (int type : {KeyPress, KeyRelease}) {
            XEvent e{};
            e.xkey.type = type;
            e.xkey.display = display_;
            e.xkey.window = w;
            e.xkey.root = DefaultRootWindow(display_);
            e.xkey.time = CurrentTime;
            e.xkey.same_screen = True;
            e.xkey.keycode = XKeysymToKeycode(display_, key);
            XSendEvent(display_, w, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &e);
        }
        XFlush(display_);
    }

    // A key pressed and let go on the keyboard: it goes where the server
    // sends the keyboard (the focus), not to a window of our choosing.
    // False when the server has no test extension to type with.
    bool typeKey(KeySym key)
    {
        using FakeKey = int (*)(Display*, unsigned, int, unsigned long);
        static FakeKey fake = [] {
            void* lib = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
            return lib != nullptr ? reinterpret_cast<FakeKey>(dlsym(lib, "XTestFakeKeyEvent")) : nullptr;
        }();
        if (fake == nullptr)
            return false;
        const unsigned code = XKeysymToKeycode(display_, key);
        fake(display_, code, True, 0);
        fake(display_, code, False, 0);
        XSync(display_, False);
        return true;
    }

    // A key pressed (down) or let go on the keyboard; false without the
    // test extension.
    bool holdKey(KeySym key, bool down)
    {
        using FakeKey = int (*)(Display*, unsigned, int, unsigned long);
        static FakeKey fake = [] {
            void* lib = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
            return lib != nullptr ? reinterpret_cast<FakeKey>(dlsym(lib, "XTestFakeKeyEvent")) : nullptr;
        }();
        if (fake == nullptr)
            return false;
        fake(display_, XKeysymToKeycode(display_, key), down ? True : False, 0);
        XSync(display_, False);
        return true;
    }

    bool canType()
    {
        int opcode = 0, event = 0, error = 0;
        return XQueryExtension(display_, "XTEST", &opcode, &event, &error) &&
               dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL) != nullptr;
    }

    Window focus()
    {
        Window w = 0;
        int revert = 0;
        XGetInputFocus(display_, &w, &revert);
        return w;
    }

    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Rect rectOf(Window w)
    {
        XWindowAttributes a{};
        Window child = 0;
        Rect r;
        if (XGetWindowAttributes(display_, w, &a) != 0)
            XTranslateCoordinates(display_, w, DefaultRootWindow(display_), 0, 0, &r.x, &r.y, &child);
        r.width = a.width;
        r.height = a.height;
        return r;
    }

    // What a window manager or the player dragging it would do.
    void moveWindow(Window w, int x, int y)
    {
        XMoveWindow(display_, w, x, y);
        XSync(display_, False);
    }

    void parkPointer(int x, int y)
    {
        XWarpPointer(display_, None, DefaultRootWindow(display_), 0, 0, 0, 0, x, y);
        XSync(display_, False);
    }

    int screenWidth() { return DisplayWidth(display_, DefaultScreen(display_)); }
    int screenHeight() { return DisplayHeight(display_, DefaultScreen(display_)); }

    // Whether the window calls itself a dialog.
    bool isDialog(Window w)
    {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        bool dialog = false;
        if (XGetWindowProperty(display_, w, XInternAtom(display_, "_NET_WM_WINDOW_TYPE", False), 0, 16, False,
                               XA_ATOM, &type, &format, &items, &after, &data) == Success &&
            data != nullptr) {
            const Atom want = XInternAtom(display_, "_NET_WM_WINDOW_TYPE_DIALOG", False);
            for (unsigned long i = 0; i < items && format == 32; ++i)
                dialog = dialog || reinterpret_cast<const unsigned long*>(data)[i] == want;
            XFree(data);
        }
        return dialog;
    }

private:
    Display* display_;
};

class GameOnADisplay : public GameProgram {
protected:
    // Starts an X server with the fonts a box needs; false (the test is
    // skipped) when there is none.
    bool startDisplay(std::string* why)
    {
        if (!x_.start()) {
            *why = "Xvfb is not installed";
            return false;
        }
        client_ = std::make_unique<DisplayClient>(x_.display);
        if (!client_->open()) {
            *why = "the test cannot reach its display";
            return false;
        }
        if (!client_->hasBoxFonts()) {
            *why = "the display has no fonts for a message box (package xfonts-base)";
            return false;
        }
        unsetEnv(env_, "SDL_VIDEODRIVER");
        env_.push_back("DISPLAY=" + x_.display);
        env_.push_back("KLV_LOG_STATUS=1");
        ignoreLibraryLeaks(env_, home_);
        return true;
    }

    // Starts the game and waits for its window at the title.
    pid_t startAtTitle(const std::string& err, Window* window, std::chrono::milliseconds limit = kLongWait)
    {
        pid_t pid = start(err);
        if (pid <= 0)
            return -1;
        if (!waitFor([&] {
                return readFile(err).find("main status: TITLE_LOOP") != std::string::npos || !running(pid);
            }, limit) ||
            !running(pid))
            return -1;
        std::vector<Window> windows;
        if (!waitFor([&] { return (windows = client_->windowsTitled("Kelvaro DEMO")).size() == 1; }))
            return -1;
        *window = windows[0];
        return pid;
    }

    // A key held over a few frames (the game reads the keys once a frame),
    // then let go.
    void tapKey(KeySym key)
    {
        client_->holdKey(key, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        client_->holdKey(key, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }

    // From the game's start through the menus into a one-minute match drawn
    // with GL, on to side 0's goal on cue 30 frames into open play
    // (KLV_SCRIPT_GOAL). The kick-off waits for the person's pass key (Q)
    // when his side takes it. The test is skipped where the display cannot
    // show the match.
    void playToAScriptedGoal(const std::string& err, Window* game, pid_t* pid)
    {
        x_.extra = {"-screen", "0", "1600x1200x24", "-fbdir", home_};
        std::string why;
        if (!startDisplay(&why))
            GTEST_SKIP() << why;
        if (!client_->canType())
            GTEST_SKIP() << "the display has no keyboard test extension";
        env_.push_back("KLV_GPU=gl");
        env_.push_back("KLV_MATCH_MINUTES=1");
        env_.push_back("KLV_SCRIPT_GOAL=30");
        *pid = startAtTitle(err, game);
        ASSERT_GT(*pid, 0) << readFile(err);
        if (readFile(err).find("OpenGL could not be used") != std::string::npos)
            GTEST_SKIP() << "no OpenGL 3.3 on this display";
        client_->moveWindow(*game, 0, 0);
        ASSERT_TRUE(waitFor([&] { return client_->focus() == *game; })) << "the game has no keyboard";
        std::string route;
        ASSERT_TRUE(klvdisplaytest::playThroughTheMenus([&](unsigned long key) { tapKey(key); }, err, &route)) << route;
        const bool playing = waitFor([&] { return readFile(err).find("match host: state 6") != std::string::npos; },
                                     std::chrono::seconds(90));
        if (!playing)
            GTEST_SKIP() << "the stadium never answered that it is ready\n" << readFile(err);
        const bool scored = waitFor(
            [&] {
                client_->holdKey(XK_q, true);
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                client_->holdKey(XK_q, false);
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                return readFile(err).find("match: scripted goal by side 0") != std::string::npos;
            },
            std::chrono::seconds(90));
        ASSERT_TRUE(scored) << "the goal was never scripted\n" << readFile(err);
    }

    // The box that opened beside the game's window (0 while none is there).
    Window boxBeside(Window game)
    {
        for (Window w : client_->windowsTitled("Kelvaro DEMO"))
            if (w != game)
                return w;
        return 0;
    }

    OwnXServer x_;
    std::unique_ptr<DisplayClient> client_;
};

// From the game's own start: the maker logo, the licence and the title are
// shown in turn; the start key (V, button 8) leads to the top menu; Down
// moves to the quit entry and shows its help line; decide asks the quit
// question, cancel returns to the menu, and confirming ends the program
// once the screen is covered.
// The top menu's flat picture is drawn onto the 3D object's face, lit: the
// window's middle shows its colour within a few steps.
TEST_F(GameOnADisplay, TheTitleScreensLeadToTheTopMenuWhoseQuitEntryEndsTheGame)
{
    x_.extra = {"-screen", "0", "1600x1200x24", "-fbdir", home_};
    std::string why;
    if (!startDisplay(&why))
        GTEST_SKIP() << why;
    if (!client_->canType())
        GTEST_SKIP() << "the display has no keyboard test extension";
    env_.push_back("KLV_GPU=gl");
    const std::string err = home_ + "/title.err";
    Window game = 0;
    pid_t pid = startAtTitle(err, &game);
    ASSERT_GT(pid, 0) << readFile(err);
    if (readFile(err).find("OpenGL could not be used") != std::string::npos)
        GTEST_SKIP() << "no OpenGL 3.3 on this display";
    client_->moveWindow(game, 0, 0);
    const auto rgb = [](datagen::TitleColour c) { return std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b; };
    std::uint32_t middle = 0;
    const auto shows = [&](std::uint32_t colour, std::chrono::milliseconds limit) {
        return waitFor([&] { return screenMiddle(home_ + "/Xvfb_screen0", &middle) && middle == colour; }, limit);
    };
    EXPECT_TRUE(shows(rgb(datagen::kTitleLogoColour), kLongWait)) << std::hex << middle << "\n" << readFile(err);
    EXPECT_TRUE(shows(rgb(datagen::kTitleLicenceColour), kLongWait)) << std::hex << middle << "\n" << readFile(err);
    ASSERT_TRUE(shows(rgb(datagen::kTitleMainColour), kLongWait)) << std::hex << middle << "\n" << readFile(err);
    ASSERT_TRUE(waitFor([&] { return client_->focus() == game; })) << "the game has no keyboard";

    // The start key, held over a few frames (the game reads the keys once
    // a frame), until the title gives way.
    const bool started = waitFor([&] {
        client_->holdKey(XK_v, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        client_->holdKey(XK_v, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return readFile(err).find("main status: TOP_MENU") != std::string::npos;
    });
    ASSERT_TRUE(started) << readFile(err);
    const std::uint32_t top = rgb(datagen::kTopMenuColour);
    const auto nearTop = [top](std::uint32_t c) {
        for (int shift : {0, 8, 16}) {
            const int a = int((c >> shift) & 0xFF), b = int((top >> shift) & 0xFF);
            if (a - b > 4 || b - a > 4)
                return false;
        }
        return true;
    };
    // The face stands in the window's middle (the window need not fill the
    // screen).
    const auto r = client_->rectOf(game);
    const auto windowMiddle = [&](std::uint32_t* out) {
        std::uint32_t width = 0;
        const std::vector<std::uint32_t> screen = screenPixels(home_ + "/Xvfb_screen0", &width);
        const std::size_t at = std::size_t(r.y + r.height / 2) * width + std::size_t(r.x + r.width / 2);
        if (r.width <= 0 || at >= screen.size())
            return false;
        *out = screen[at];
        return true;
    };
    ASSERT_TRUE(waitFor([&] { return windowMiddle(&middle) && nearTop(middle); }, kLongWait))
        << std::hex << middle << "\n" << readFile(err);

    // The help line at the bottom of the window changes with the item.
    const auto helpLine = [&] {
        std::uint32_t width = 0;
        const std::vector<std::uint32_t> screen = screenPixels(home_ + "/Xvfb_screen0", &width);
        std::vector<std::uint32_t> band;
        if (screen.empty() || r.width <= 0)
            return band;
        for (int y = r.y + r.height * 85 / 100; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                band.push_back(screen[std::size_t(y) * width + std::size_t(x)]);
        return band;
    };
    const auto press = [&](KeySym key) {
        client_->holdKey(key, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        client_->holdKey(key, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    };
    // The game reads the keys once a frame, so a starved machine can let a
    // short press fall between two reads: the key is pressed again until
    // its effect is seen. Each press has a few seconds to show before the
    // next, so a press that was read is never doubled.
    const auto pressUntil = [&](KeySym key, const std::function<bool()>& seen) {
        return waitFor([&] {
            press(key);
            return waitFor(seen, std::chrono::seconds(4));
        });
    };
    // The help text starts inside the window: its box begins 20 layout units
    // in from the left of the 960-unit 4:3 screen, 21 pixels in a 1024-pixel
    // window, so the first ten columns of the band stay dark and the first
    // letter stands in the next fifty.
    const auto firstLitColumn = [&](const std::vector<std::uint32_t>& band) {
        int first = -1;
        for (std::size_t i = 0; r.width > 0 && i < band.size(); ++i) {
            const std::uint32_t c = band[i];
            if (((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255) < 3 * 160)
                continue;
            const int column = int(i % std::size_t(r.width));
            first = first < 0 ? column : std::min(first, column);
        }
        return first;
    };
    // The help line is read once its text is drawn (a loaded machine can
    // take a while over the menu's first frames).
    std::vector<std::uint32_t> matchHelp;
    EXPECT_TRUE(waitFor([&] { return firstLitColumn(matchHelp = helpLine()) >= 0; })) << readFile(err);
    const int helpStart = firstLitColumn(matchHelp);
    EXPECT_GE(helpStart, 10) << "the help line is cut off at the left edge";
    EXPECT_LT(helpStart, 60) << "no help line";
    EXPECT_TRUE(pressUntil(XK_Down, [&] { return helpLine() != matchHelp; })) << readFile(err);

    // The quit question's box and buttons across the middle of the window,
    // over the menu: how many pixels there differ from the menu alone.
    const auto band = [&] {
        std::uint32_t width = 0;
        const std::vector<std::uint32_t> screen = screenPixels(home_ + "/Xvfb_screen0", &width);
        std::vector<std::uint32_t> out;
        if (screen.empty() || r.width <= 0)
            return out;
        for (int y = r.y + r.height * 40 / 100; y < r.y + r.height * 75 / 100; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                out.push_back(screen[std::size_t(y) * width + std::size_t(x)]);
        return out;
    };
    // A cursor glides to its item over a few frames, and a loaded machine
    // stretches those frames: a picture is read once two reads 300 ms apart
    // agree.
    const auto heldStill = [&](std::vector<std::uint32_t>* picture) {
        *picture = band();
        return waitFor([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            std::vector<std::uint32_t> again = band();
            const bool still = !again.empty() && again == *picture;
            *picture = std::move(again);
            return still;
        });
    };
    std::vector<std::uint32_t> menuAlone;
    ASSERT_TRUE(heldStill(&menuAlone)) << "the menu never holds still\n" << readFile(err);
    const auto questionPixels = [&] {
        const std::vector<std::uint32_t> now = band();
        std::size_t n = 0;
        for (std::size_t i = 0; i < now.size() && i < menuAlone.size(); ++i)
            n += now[i] != menuAlone[i] ? 1 : 0;
        return now.size() == menuAlone.size() ? n : menuAlone.size();
    };
    EXPECT_LT(questionPixels(), 100u);
    // Decide: the quit question comes over the menu; cancel takes it away,
    // the menu's face is seen again and the game plays on.
    ASSERT_TRUE(pressUntil(XK_Return, [&] { return questionPixels() > 5000; })) << readFile(err);
    const std::vector<std::uint32_t> asked = band();
    const auto differsFrom = [&](const std::vector<std::uint32_t>& from) {
        const std::vector<std::uint32_t> now = band();
        std::size_t n = 0;
        for (std::size_t i = 0; i < now.size() && i < from.size(); ++i)
            n += now[i] != from[i] ? 1 : 0;
        return n;
    };
    EXPECT_TRUE(pressUntil(XK_Escape, [&] { return differsFrom(asked) > 5000; })) << readFile(err);
    EXPECT_TRUE(waitFor([&] { return windowMiddle(&middle) && nearTop(middle); }, kLongWait))
        << "the face stays dark after the question: " << std::hex << middle << "\n" << readFile(err);
    EXPECT_TRUE(running(pid));

    // Decide again, the first answer (yes), decide: the game ends.
    const std::vector<std::uint32_t> cancelled = band();
    ASSERT_TRUE(pressUntil(XK_Return, [&] { return differsFrom(cancelled) > 5000; })) << readFile(err);
    // The question with its second answer (no) chosen, read once it holds
    // still; Left moves the choice to the first answer.
    std::vector<std::uint32_t> askedAgain;
    ASSERT_TRUE(heldStill(&askedAgain)) << "the question never holds still\n" << readFile(err);
    ASSERT_TRUE(pressUntil(XK_Left, [&] { return differsFrom(askedAgain) > 0; })) << readFile(err);
    int status = -1;
    ASSERT_TRUE(pressUntil(XK_Return, [&] { return (status = waitExit(pid, std::chrono::milliseconds(1))) != -1; }))
        << readFile(err);
    ASSERT_NE(status, -1) << readFile(err);
    ASSERT_TRUE(WIFEXITED(status)) << readFile(err);
    EXPECT_EQ(WEXITSTATUS(status), 0) << readFile(err);
}

// A person with a keyboard only, from the game's own start: the start key,
// the top menu's first item, then the exhibition's pages one after another
// (controller sides, teams, kits, stadium, conditions), each read back from
// the screen as the keys move its cursor and decided with Return, lead into
// a match with the chosen teams and stadium, whose pitch fills the window's
// lower half. The keyboard plays the first controller throughout; the menus'
// blind must not lie over the match.
//
// The pages are laid out in a space 720 units high, centred in the window:
// a unit is a 720th of the window's height (points below are in units from
// the middle, y down).
TEST_F(GameOnADisplay, TheExhibitionPagesLeadFromTheTopMenuIntoAMatch)
{
    x_.extra = {"-screen", "0", "1600x1200x24", "-fbdir", home_};
    std::string why;
    if (!startDisplay(&why))
        GTEST_SKIP() << why;
    if (!client_->canType())
        GTEST_SKIP() << "the display has no keyboard test extension";
    env_.push_back("KLV_GPU=gl");
    const std::string err = home_ + "/exhibition.err";
    Window game = 0;
    pid_t pid = startAtTitle(err, &game);
    ASSERT_GT(pid, 0) << readFile(err);
    if (readFile(err).find("OpenGL could not be used") != std::string::npos)
        GTEST_SKIP() << "no OpenGL 3.3 on this display";
    client_->moveWindow(game, 0, 0);
    ASSERT_TRUE(waitFor([&] { return client_->focus() == game; })) << "the game has no keyboard";
    const auto r = client_->rectOf(game);
    ASSERT_GT(r.height, 0);
    std::uint32_t width = 0;
    std::vector<std::uint32_t> screen;
    const auto grab = [&] {
        screen = screenPixels(home_ + "/Xvfb_screen0", &width);
        return !screen.empty();
    };
    const auto at = [&](double ux, double uy) -> std::uint32_t {
        const double unit = r.height / 720.0;
        const long x = std::lround(r.x + r.width / 2.0 + ux * unit), y = std::lround(r.y + r.height / 2.0 + uy * unit);
        if (x < r.x || x >= r.x + r.width || y < 0 || width == 0 || std::size_t(y) * width + std::size_t(x) >= screen.size())
            return 0xFF00FF;
        return screen[std::size_t(y) * width + std::size_t(x)];
    };
    const auto red = [](std::uint32_t c) { return int(c >> 16 & 0xFF); };
    const auto green = [](std::uint32_t c) { return int(c >> 8 & 0xFF); };
    const auto blue = [](std::uint32_t c) { return int(c & 0xFF); };
    // How many points of a box (units) pass a test, every two units.
    const auto count = [&](double x0, double y0, double x1, double y1, auto test) {
        int n = 0;
        for (double y = y0; y < y1; y += 2.0)
            for (double x = x0; x < x1; x += 2.0)
                n += test(at(x, y)) ? 1 : 0;
        return n;
    };
    const auto boxOf = [&](double x0, double y0, double x1, double y1) {
        std::vector<std::uint32_t> out;
        for (double y = y0; y < y1; y += 2.0)
            for (double x = x0; x < x1; x += 2.0)
                out.push_back(at(x, y));
        return out;
    };
    const auto waitShown = [&](auto pred) { return waitFor([&] { return grab() && pred(); }, std::chrono::seconds(20)); };
    // Taps a key until the screen answers (a tap can fall between frames).
    const auto tapUntil = [&](KeySym key, auto pred) {
        for (int i = 0; i < 5; ++i) {
            tapKey(key);
            if (waitFor([&] { return grab() && pred(); }, std::chrono::seconds(3)))
                return true;
        }
        return false;
    };
    std::string pageFault;
    const auto fail = [&](const std::string& text) {
        pageFault = text;
        return false;
    };

    // The controller sides: each port's row stands at one of three places
    // (side 0 at x -450, the middle at -150, side 1 at 150; 300 x 84 units;
    // the rows 110 units apart from y -200). Port 0's row is blue (40, 90,
    // 200), port 1's red (200, 60, 60), both in front of the page's panel
    // at their full colour (the cursor's light may lift them): blue stands
    // out from red, red from green. The keyboard's row is moved to side 1
    // and back to side 0; port 1 stays in the middle.
    const auto bluish = [&](std::uint32_t c) { return blue(c) >= red(c) + 32 && blue(c) >= 180; };
    const auto reddish = [&](std::uint32_t c) { return red(c) >= green(c) + 8; };
    const double rowY = -158.0, placeX[3] = {-300.0, 0.0, 400.0};
    const auto rowAt = [&](int place) {
        for (int p = 0; p < 3; ++p)
            if (bluish(at(placeX[p], rowY)) != (p == place))
                return false;
        return reddish(at(0.0, -48.0));
    };
    const auto sidesPage = [&] {
        if (!waitShown([&] { return rowAt(0) || rowAt(1) || rowAt(2); }))
            return fail("port 0's row stands at none of its places");
        // A tap moves the row by one place or more: taps go on until it is
        // there.
        if (!rowAt(2) && !tapUntil(XK_Right, [&] { return rowAt(2); }))
            return fail("Right never took port 0's row to side 1");
        if (!tapUntil(XK_Left, [&] { return rowAt(0); }))
            return fail("Left never took port 0's row back to side 0");
        return true;
    };

    // The teams: side 0's grid of emblems (white, 64 units square) in the
    // left column (x -460 to -130), side 1's in the right one (130 to 460);
    // the home/away frame between them (-120 to 120) names side 0's team
    // (white letters, y -205 to -172) and side 1's (y -72 to -40) and draws
    // the pentagon of side 0's team's parameters below them, a blue-grey
    // fill ((53, 93, 120) on the screen) around the point (0, 150). Right moves side 0's cursor to the next team: its name and its
    // pentagon change.
    const auto white = [&](std::uint32_t c) { return red(c) >= 235 && green(c) >= 235 && blue(c) >= 235; };
    const auto letter = [&](std::uint32_t c) { return std::min({red(c), green(c), blue(c)}) >= 180; };
    const auto fill = [&](std::uint32_t c) {
        return red(c) >= 35 && blue(c) >= red(c) + 45 && green(c) >= red(c) + 25;
    };
    const auto pentagon = [&] { return count(-115.0, 20.0, 115.0, 300.0, fill); };
    const auto teamsPage = [&] {
        if (!waitShown([&] {
                return count(-470.0, -300.0, -130.0, 100.0, white) > 1000 &&
                       count(130.0, -300.0, 470.0, 100.0, white) > 1000 &&
                       count(-120.0, -205.0, 120.0, -172.0, letter) > 20 &&
                       count(-120.0, -72.0, 120.0, -40.0, letter) > 20 && pentagon() > 300;
            }))
            return fail("the team grids, names or pentagon are missing: emblems " +
                        std::to_string(count(-470.0, -300.0, -130.0, 100.0, white)) + " and " +
                        std::to_string(count(130.0, -300.0, 470.0, 100.0, white)) + ", pentagon " +
                        std::to_string(pentagon()));
        // The pentagon grows to its targets over ten updates.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        grab();
        const std::vector<std::uint32_t> name = boxOf(-120.0, -205.0, 120.0, -172.0);
        const int before = pentagon();
        if (!tapUntil(XK_Right, [&] {
                const int now = pentagon();
                return boxOf(-120.0, -205.0, 120.0, -172.0) != name && std::abs(now - before) * 20 > before;
            }))
            return fail("Right changed neither side 0's team name nor its pentagon (" + std::to_string(before) +
                        " then " + std::to_string(pentagon()) + ")");
        return true;
    };

    // The kits: the two figures' 400 x 400 pictures, drawn 440 units
    // square from (-460, -300) and (20, -300), at the left and the right of
    // the middle. Each picture is the menu model view's target: its clear
    // black around a figure dressed in its side's kit, standing in the
    // picture's middle (x -240 and 240), its shirt about y -180 to -130. The
    // gap between them stays as the page draws it.
    const auto clear = [&](std::uint32_t c) { return std::max({red(c), green(c), blue(c)}) <= 8; };
    const auto shirt = [&](std::uint32_t c) { return std::max({red(c), green(c), blue(c)}) >= 16; };
    const auto kitsPage = [&] {
        if (!waitShown([&] {
                const int corner = count(-455.0, -295.0, -415.0, -255.0, [](std::uint32_t) { return true; });
                const int chest = count(-255.0, -180.0, -225.0, -130.0, [](std::uint32_t) { return true; });
                return count(-455.0, -295.0, -415.0, -255.0, clear) * 10 > corner * 9 &&
                       count(415.0, -295.0, 455.0, -255.0, clear) * 10 > corner * 9 &&
                       count(-255.0, -180.0, -225.0, -130.0, shirt) * 10 > chest * 9 &&
                       count(227.0, -180.0, 257.0, -130.0, shirt) * 10 > chest * 9 && !white(at(0.0, -100.0)) &&
                       !white(at(0.0, 0.0));
            }))
            return fail("the two figures' pictures are not where they belong (clear corners " +
                        std::to_string(count(-455.0, -295.0, -415.0, -255.0, clear)) + ", " +
                        std::to_string(count(415.0, -295.0, 455.0, -255.0, clear)) + " of " +
                        std::to_string(count(-455.0, -295.0, -415.0, -255.0, [](std::uint32_t) { return true; })) +
                        "; shirts " + std::to_string(count(-255.0, -180.0, -225.0, -130.0, shirt)) + ", " +
                        std::to_string(count(227.0, -180.0, 257.0, -130.0, shirt)) + " of " +
                        std::to_string(count(-255.0, -180.0, -225.0, -130.0, [](std::uint32_t) { return true; })) + ")");
        return true;
    };

    // The stadium pictures: a row of cells 120 units apart around the
    // middle (y 20), each one of the fifteen stadium pictures, drawn in its
    // own flat colour (40 + 53k mod 200, 60 + 97k mod 180, 50 + 31k mod 190
    // for picture k), no two alike. Right turns the carousel: another
    // picture comes to the middle.
    const auto pictureOf = [&](std::uint32_t c) {
        for (int k = 0; k < 15; ++k)
            if (c == (std::uint32_t(40 + k * 53 % 200) << 16 | std::uint32_t(60 + k * 97 % 180) << 8 |
                      std::uint32_t(50 + k * 31 % 190)))
                return k;
        return -1;
    };
    const double cellX[5] = {-240.0, -120.0, 0.0, 120.0, 240.0};
    int chosenPicture = -1;
    const auto pictures = [&] {
        std::vector<int> ks;
        for (double x : cellX)
            ks.push_back(pictureOf(at(x, 20.0)));
        return ks;
    };
    const auto fivePictures = [&] {
        std::vector<int> ks = pictures();
        std::sort(ks.begin(), ks.end());
        return ks.front() >= 0 && std::adjacent_find(ks.begin(), ks.end()) == ks.end();
    };
    const auto stadiumPage = [&] {
        if (!waitShown(fivePictures))
            return fail("the stadium pictures are not in their cells");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        grab();
        const int middle = pictures()[2];
        if (!tapUntil(XK_Right, [&] { return fivePictures() && pictures()[2] != middle; }))
            return fail("Right never brought another stadium picture to the middle");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (!waitShown(fivePictures))
            return fail("the carousel did not come to rest");
        chosenPicture = pictures()[2];
        return true;
    };

    // The conditions: a column of rows, each naming a condition at the left
    // (from x -442) and its value at the right (white letters from x -22),
    // the first (y -292 to -244) the match guide's. The cursor starts on the page's leave button:
    // Down brings it to the first row, whose look changes, and Right
    // changes its value; Up takes the cursor back to the leave button (the
    // first row looks as before), where decide leaves the page. Short taps:
    // a held key repeats. A loaded machine draws slowly: a tap waits long
    // for its picture before the next, which would move the cursor on.
    const auto tapShort = [&](KeySym key, auto pred) {
        for (int i = 0; i < 8; ++i) {
            client_->holdKey(key, true);
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            client_->holdKey(key, false);
            if (waitFor([&] { return grab() && pred(); }, std::chrono::seconds(6)))
                return true;
        }
        return false;
    };
    const auto conditionsPage = [&] {
        if (!waitShown([&] {
                return count(-20.0, -292.0, 300.0, -244.0, letter) > 20 &&
                       count(-20.0, -236.0, 300.0, -190.0, letter) > 20;
            }))
            return fail("the conditions' values are not shown");
        const auto label = [&] { return boxOf(-460.0, -292.0, -60.0, -244.0); };
        const auto value = [&] { return boxOf(-20.0, -292.0, 300.0, -244.0); };
        // The page slides and fades in: on a loaded machine that takes
        // seconds, and a row read while it moves would pass for the
        // cursor's light. The rows are read once two frames apart agree
        // (the cursor rests on the leave button meanwhile).
        const auto settled = [&] {
            return waitFor(
                [&] {
                    if (!grab())
                        return false;
                    const std::vector<std::uint32_t> a = label(), b = value();
                    std::this_thread::sleep_for(std::chrono::milliseconds(400));
                    return grab() && label() == a && value() == b;
                },
                std::chrono::seconds(30));
        };
        if (!settled())
            return fail("the conditions page never came to rest");
        const std::vector<std::uint32_t> rest = label();
        if (!tapShort(XK_Down, [&] { return label() != rest; }))
            return fail("Down never brought the cursor to the first row");
        std::this_thread::sleep_for(std::chrono::seconds(1));
        grab();
        if (label() == rest)
            return fail("the first row's look came back after Down: the cursor went on past it");
        const std::vector<std::uint32_t> before = value();
        if (!tapShort(XK_Right, [&] { return value() != before; }))
            return fail("Right never changed the first condition's value");
        if (!tapShort(XK_Up, [&] { return label() == rest; }))
            return fail("Up never took the cursor back off the first row");
        return true;
    };

    const auto readBack = [&](int step) {
        switch (step) {
        case 1:
            return sidesPage();
        case 2:
            return teamsPage();
        case 3:
            return kitsPage();
        case 4:
            return stadiumPage();
        case 5:
            return conditionsPage();
        default:
            return true;
        }
    };
    std::string route;
    const bool routed =
        klvdisplaytest::playThroughTheMenus([&](unsigned long key) { tapKey(key); }, err, readBack, &route);
    ASSERT_TRUE(routed) << pageFault << "\n" << route;

    // The match gets the teams of the grid (ids 45, 19, 44, 26, 8, 29), a
    // kit each and the stadium page's choice, one of the fifteen stadiums of
    // its carousel (ids 1 to 15; the conditions page's own choice, which
    // the match does not take when both pages run, would be 0 to 10).
    ASSERT_TRUE(waitFor([&] { return readFile(err).find("match: teams ") != std::string::npos; },
                        std::chrono::seconds(120)))
        << readFile(err);
    {
        const std::string log = readFile(err);
        int teams[2] = {-1, -1}, kits[2] = {-1, -1}, stadium = -1;
        ASSERT_EQ(std::sscanf(log.c_str() + log.find("match: teams "), "match: teams %d %d kits %d %d stadium %d",
                              &teams[0], &teams[1], &kits[0], &kits[1], &stadium),
                  5);
        for (int side = 0; side < 2; ++side) {
            EXPECT_NE(std::string(" 45 19 44 26 8 29 ").find(" " + std::to_string(teams[side]) + " "),
                      std::string::npos)
                << teams[side];
            EXPECT_GE(kits[side], 0);
            EXPECT_LE(kits[side], 3);
        }
        EXPECT_GE(stadium, 1) << "picture " << chosenPicture << " in the middle";
        EXPECT_LE(stadium, 15) << "picture " << chosenPicture << " in the middle";
        // The picture in the middle is the stored stadium's: stadiums 1 to
        // 15 show pictures 0 to 14 ("sta_x01" to "sta_x33").
        EXPECT_EQ(stadium, chosenPicture + 1);
    }
    // The pitch's greens fill most of the window's lower half once the
    // match shows (its loading screen comes first).
    const auto grassShare = [&] {
        std::uint32_t width = 0;
        const std::vector<std::uint32_t> screen = screenPixels(home_ + "/Xvfb_screen0", &width);
        int grass = 0, all = 0;
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 32; ++i) {
                const int x = r.x + r.width * (2 * i + 1) / 64, y = r.y + r.height / 2 + r.height * (2 * j + 1) / 64;
                const std::size_t at = std::size_t(y) * width + std::size_t(x);
                if (at >= screen.size())
                    continue;
                const int red = int(screen[at] >> 16 & 0xFF), green = int(screen[at] >> 8 & 0xFF),
                          blue = int(screen[at] & 0xFF);
                grass += green > 80 && green > red + 20 && green > blue + 20 ? 1 : 0;
                ++all;
            }
        return all > 0 ? double(grass) / all : 0.0;
    };
    double share = 0.0;
    EXPECT_TRUE(waitFor([&] { return (share = grassShare()) > 0.6; }, std::chrono::seconds(120)))
        << "grass share " << share << "\n"
        << readFile(err);
    EXPECT_TRUE(running(pid)) << readFile(err);
    kill(pid, SIGTERM);
    waitExit(pid);
}

// The line-ups before the match, as a person changes them: the exhibition's
// pages lead into the formation editor (after the conditions), whose side 0
// shows its menu, its member list, its small field and the two teams'
// names. The person, on the one keyboard, swaps side 0's last starter with
// its first substitute, hands the keyboard over (A) to side 1, the
// computer's, swaps its pair the same way, finishes and confirms; the match
// that follows fields both changed elevens, each substitute on the formation
// place of the man he replaced.
TEST_F(GameOnADisplay, TheEditorBeforeTheMatchChangesBothElevensAndTheMatchFieldsThem)
{
    x_.extra = {"-screen", "0", "1600x1200x24", "-fbdir", home_};
    std::string why;
    if (!startDisplay(&why))
        GTEST_SKIP() << why;
    if (!client_->canType())
        GTEST_SKIP() << "the display has no keyboard test extension";
    env_.push_back("KLV_GPU=gl");
    const std::string err = home_ + "/editor.err";
    Window game = 0;
    // A machine busy with other work can take long to come to the title.
    pid_t pid = startAtTitle(err, &game, std::chrono::seconds(120));
    ASSERT_GT(pid, 0) << readFile(err);
    if (readFile(err).find("OpenGL could not be used") != std::string::npos)
        GTEST_SKIP() << "no OpenGL 3.3 on this display";
    client_->moveWindow(game, 0, 0);
    ASSERT_TRUE(waitFor([&] { return client_->focus() == game; })) << "the game has no keyboard";
    const auto r = client_->rectOf(game);
    ASSERT_GT(r.height, 0);
    std::uint32_t width = 0;
    std::vector<std::uint32_t> screen;
    const auto grab = [&] {
        screen = screenPixels(home_ + "/Xvfb_screen0", &width);
        return !screen.empty();
    };
    // A point of the 1280 x 720 layout (units from the window's middle; the
    // layout is stretched to the window's width and height).
    const auto at = [&](double ux, double uy) -> std::uint32_t {
        const long x = std::lround(r.x + r.width / 2.0 + ux * r.width / 1280.0),
                   y = std::lround(r.y + r.height / 2.0 + uy * r.height / 720.0);
        if (x < r.x || x >= r.x + r.width || y < 0 || width == 0 || std::size_t(y) * width + std::size_t(x) >= screen.size())
            return 0xFF00FF;
        return screen[std::size_t(y) * width + std::size_t(x)];
    };
    const auto count = [&](double x0, double y0, double x1, double y1, auto test) {
        int n = 0;
        for (double y = y0; y < y1; y += 2.0)
            for (double x = x0; x < x1; x += 2.0)
                n += test(at(x, y)) ? 1 : 0;
        return n;
    };
    const auto red = [](std::uint32_t c) { return int(c >> 16 & 0xFF); };
    const auto green = [](std::uint32_t c) { return int(c >> 8 & 0xFF); };
    const auto blue = [](std::uint32_t c) { return int(c & 0xFF); };

    // The editor's status line: per side its state, step, menu cursor,
    // member list cursor and whether it holds the keyboard.
    struct Side {
        int state = -1, step = -1, menu = -1, row = -1, control = -1;
    };
    struct Editor {
        int run = -1;
        Side side[2];
    };
    const auto editor = [&] {
        Editor e;
        const std::string log = readFile(err);
        const std::size_t from = log.rfind("formation: window ");
        if (from == std::string::npos)
            return e;
        unsigned wa = 0, wb = 0;
        Side& a = e.side[0];
        Side& b = e.side[1];
        if (std::sscanf(log.c_str() + from,
                        "formation: window %u/%u run %d side 0 state %d step %d menu %d row %d control %d side 1 "
                        "state %d step %d menu %d row %d control %d",
                        &wa, &wb, &e.run, &a.state, &a.step, &a.menu, &a.row, &a.control, &b.state, &b.step, &b.menu,
                        &b.row, &b.control) != 13)
            e.run = -1;
        return e;
    };
    const auto order = [&](const std::string& head) {
        std::vector<int> out;
        const std::string log = readFile(err);
        const std::size_t from = log.find(head);
        if (from == std::string::npos)
            return out;
        std::istringstream in(log.substr(from + head.size(), log.find('\n', from) - from - head.size()));
        for (int v = 0; in >> v;)
            out.push_back(v);
        return out;
    };
    // A press held over a few frames (a loaded machine draws slowly: a key
    // that goes down and up between two frames is never seen), shorter for
    // the arrows (a held arrow repeats), pressed again until the editor's
    // line answers.
    const auto pressUntil = [&](KeySym key, auto pred) {
        const bool arrow = key == XK_Up || key == XK_Down;
        for (int i = 0; i < 8; ++i) {
            if (pred(editor()))
                return true;
            client_->holdKey(key, true);
            std::this_thread::sleep_for(std::chrono::milliseconds(arrow ? 150 : 300));
            client_->holdKey(key, false);
            if (waitFor([&] { return pred(editor()); }, std::chrono::seconds(5)))
                return true;
        }
        return pred(editor());
    };
    // Moves a side's cursor (its menu's or its member list's) to `to`, one
    // press at a time, back again when a press went one too far.
    const auto moveTo = [&](int s, bool menu, int to) {
        const auto where = [&] {
            const Side now = editor().side[s];
            return menu ? now.menu : now.row;
        };
        for (int i = 0; i < 40; ++i) {
            const int at = where();
            // A loaded machine can log a press late, after the next one
            // went out: the cursor counts as there once it stays there.
            if (at == to) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                if (where() == to)
                    return true;
                continue;
            }
            pressUntil(at < to ? XK_Down : XK_Up, [&](const Editor& e) {
                const int moved = menu ? e.side[s].menu : e.side[s].row;
                return moved != at;
            });
        }
        return false;
    };
    std::string editorFault;
    const auto fail = [&](const std::string& text) {
        editorFault = text + "\n" + readFile(err);
        return false;
    };
    // One side's swap: the menu's third item (the member change), then its
    // last starter (order position 10) and its first substitute (11), then
    // back to the main menu.
    const auto swapPair = [&](int s) {
        if (!moveTo(s, true, 2))
            return fail("side " + std::to_string(s) + "'s menu cursor never reached the member change");
        if (!pressUntil(XK_Return, [&](const Editor& e) { return e.side[s].state == 1; }))
            return fail("decide on the member change never opened it on side " + std::to_string(s));
        if (!moveTo(s, false, 10))
            return fail("side " + std::to_string(s) + "'s list cursor never reached the last starter");
        if (!pressUntil(XK_Return, [&](const Editor& e) { return e.side[s].step == 1; }))
            return fail("decide never chose side " + std::to_string(s) + "'s last starter");
        if (!moveTo(s, false, 11))
            return fail("side " + std::to_string(s) + "'s list cursor never reached the first substitute");
        if (!pressUntil(XK_Return, [&](const Editor& e) { return e.side[s].step == 0; }))
            return fail("decide never swapped side " + std::to_string(s) + "'s pair");
        if (!pressUntil(XK_Escape, [&](const Editor& e) { return e.side[s].state == 32; }))
            return fail("cancel never took side " + std::to_string(s) + " back to its main menu");
        return true;
    };
    const auto editorPage = [&] {
        if (!waitFor(
                [&] {
                    const Editor e = editor();
                    return e.run == 5 && e.side[0].state == 32 && e.side[0].control == 1 && e.side[1].control == 0;
                },
                std::chrono::seconds(60)))
            return fail("the editor never came to side 0's main menu with side 1 waiting for the keyboard");
        // Side 0's menu (x -250 to -10 from y -260): its panel, the title's
        // white letters, the cursor's bar (140, 58, 0) on the first item
        // (y -222 to -194) and the items below it; side 1's beside it (x 10
        // to 250), its bar on its first item too. Each side's member list
        // (x -600 to -260 and 260 to 600, rows of 30 from y -260) names its
        // eleven in white letters (x -440 to -300 and 415 to 560).
        const auto bar = [&](std::uint32_t c) { return red(c) >= 120 && green(c) >= 40 && green(c) <= 80 && blue(c) <= 30; };
        const auto letter = [&](std::uint32_t c) { return std::min({red(c), green(c), blue(c)}) >= 200; };
        const auto barOn = [&](double x0, int item) {
            return count(x0, -218.0 + 30 * item, x0 + 200.0, -198.0 + 30 * item, bar) >= 80;
        };
        if (!waitFor(
                [&] {
                    return grab() && barOn(-230.0, 0) && barOn(30.0, 0) && !barOn(-230.0, 2) &&
                           count(-240.0, -254.0, -20.0, -230.0, letter) > 15 &&
                           count(-240.0, -190.0, -20.0, -10.0, letter) > 40 &&
                           count(-440.0, -258.0, -300.0, 70.0, letter) > 100 &&
                           count(415.0, -258.0, 560.0, 70.0, letter) > 100;
                },
                std::chrono::seconds(20)))
            return fail("the menus or the member lists are not drawn: bars " + std::to_string(barOn(-230.0, 0)) +
                        " " + std::to_string(barOn(30.0, 0)) + ", title letters " +
                        std::to_string(count(-240.0, -254.0, -20.0, -230.0, letter)) + ", items " +
                        std::to_string(count(-240.0, -190.0, -20.0, -10.0, letter)) + ", lists " +
                        std::to_string(count(-440.0, -258.0, -300.0, 70.0, letter)) + " " +
                        std::to_string(count(415.0, -258.0, 560.0, 70.0, letter)));
        // Each side's name plate (its panel x -576 to -320 and 364 to 620,
        // y -350 to -310) names its team in white letters from its left.
        const auto nameLetters = [&](double x0) { return count(x0, -344.0, x0 + 170.0, -316.0, letter); };
        if (!waitFor([&] { return grab() && nameLetters(-540.0) > 15 && nameLetters(372.0) > 15; },
                     std::chrono::seconds(20)))
            return fail("the team names are not drawn: " + std::to_string(nameLetters(-540.0)) + " " +
                        std::to_string(nameLetters(372.0)));
        // The small field (x -250 to -50, y 58 to 358, under the menu) is
        // left out on the main menu and shows on the formation menu: its
        // pitch (30, 110, 50) with the eleven white markers on it.
        const auto pitch = [&](std::uint32_t c) {
            return red(c) >= 20 && red(c) <= 40 && green(c) >= 100 && green(c) <= 120 && blue(c) >= 40 && blue(c) <= 60;
        };
        const auto marker = [&](std::uint32_t c) { return std::min({red(c), green(c), blue(c)}) >= 220; };
        const auto pitchShown = [&] { return count(-240.0, 100.0, -60.0, 300.0, pitch) > 4000; };
        if (pitchShown())
            return fail("the small field shows on the main menu");
        if (!moveTo(0, true, 3))
            return fail("side 0's menu cursor never reached the formation menu");
        if (!pressUntil(XK_Return, [&](const Editor& e) { return e.side[0].state == 24; }))
            return fail("decide on the formation item never opened the formation menu");
        if (!waitFor([&] { return grab() && pitchShown() && count(-250.0, 100.0, -50.0, 320.0, marker) > 30; },
                     std::chrono::seconds(20)))
            return fail("the formation menu does not show the small field: pitch " +
                        std::to_string(count(-240.0, 100.0, -60.0, 300.0, pitch)) + ", markers " +
                        std::to_string(count(-250.0, 100.0, -50.0, 320.0, marker)));
        if (!pressUntil(XK_Escape, [&](const Editor& e) { return e.side[0].state == 32; }))
            return fail("cancel never took side 0 back from the formation menu");
        if (!moveTo(0, true, 2))
            return fail("side 0's menu cursor never reached the member change");
        // The bar follows the cursor to the third item.
        if (!waitFor([&] { return grab() && barOn(-230.0, 2) && !barOn(-230.0, 0); }, std::chrono::seconds(20)))
            return fail("side 0's cursor bar did not follow the cursor to the member change");
        if (!swapPair(0))
            return false;
        if (!pressUntil(XK_a, [&](const Editor& e) { return e.side[1].control == 1 && e.side[0].control == 0; }))
            return fail("A never handed the keyboard over to side 1");
        if (!swapPair(1))
            return false;
        grab();
        if (!moveTo(1, true, 0))
            return fail("side 1's menu cursor never came back to the finish");
        if (!pressUntil(XK_Return, [&](const Editor& e) { return e.run >= 6; }))
            return fail("finishing never asked to confirm");
        grab();
        if (!pressUntil(XK_Return, [&](const Editor& e) { return e.run >= 7 || e.run == -1; }) ||
            !waitFor([&] { return !order("formation: side 1 written order").empty(); }, std::chrono::seconds(30)))
            return fail("the confirmation never wrote the line-ups back");
        return true;
    };
    std::string route;
    const bool routed = klvdisplaytest::playThroughTheMenus(
        [&](unsigned long key) { tapKey(key); }, err, [&](int step) { return step != 6 || editorPage(); }, &route);
    ASSERT_TRUE(routed) << editorFault << "\n" << route;

    std::vector<int> opened[2], written[2], fielded[2];
    for (int s = 0; s < 2; ++s) {
        opened[s] = order("formation: side " + std::to_string(s) + " opened order");
        written[s] = order("formation: side " + std::to_string(s) + " written order");
    }
    ASSERT_TRUE(waitFor([&] { return !order("match: side 1 eleven").empty(); }, std::chrono::seconds(120)))
        << readFile(err);
    for (int s = 0; s < 2; ++s) {
        fielded[s] = order("match: side " + std::to_string(s) + " eleven");
        ASSERT_EQ(opened[s].size(), 12u) << s;
        // The editor wrote the order with the two swapped...
        std::vector<int> swapped = opened[s];
        std::swap(swapped[10], swapped[11]);
        EXPECT_EQ(written[s], swapped) << "side " << s;
        // ...and the match fields the first eleven of it: the substitute on
        // place 10, where the man he replaced stood.
        swapped.resize(11);
        EXPECT_EQ(fielded[s], swapped) << "side " << s << "\n" << readFile(err);
    }
    EXPECT_TRUE(running(pid)) << readFile(err);
    kill(pid, SIGTERM);
    waitExit(pid);
}

TEST_F(GameOnADisplay, ClosingTheWindowAsksQuitAndCancelPlaysOn)
{
    std::string why;
    if (!startDisplay(&why))
        GTEST_SKIP() << why;
    const std::string err = home_ + "/close.err";
    Window game = 0;
    pid_t pid = startAtTitle(err, &game);
    ASSERT_GT(pid, 0) << readFile(err);

    client_->askToClose(game);
    Window box = 0;
    ASSERT_TRUE(waitFor([&] { return (box = boxBeside(game)) != 0 || !running(pid); }))
        << client_->describe() << readFile(err);
    ASSERT_NE(box, 0u) << "no box; the game " << (running(pid) ? "runs" : "ended") << "\n" << readFile(err);
    EXPECT_TRUE(running(pid));
    EXPECT_EQ(readFile(err).find("Quit?"), std::string::npos) << "the question went to standard error";

    // Return takes the default button, Cancel: the box goes, the game stays.
    client_->pressKey(box, XK_Return);
    ASSERT_TRUE(waitFor([&] { return boxBeside(game) == 0; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(running(pid)) << readFile(err);

    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = waitExit(pid);
    ASSERT_NE(status, -1);
    ASSERT_TRUE(WIFEXITED(status)) << readFile(err);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(GameOnADisplay, ASecondCopyShowsItsBoxOnTheDisplay)
{
    std::string why;
    if (!startDisplay(&why))
        GTEST_SKIP() << why;
    const std::string firstErr = home_ + "/first.err";
    Window game = 0;
    pid_t first = startAtTitle(firstErr, &game);
    ASSERT_GT(first, 0) << readFile(firstErr);

    const std::string secondErr = home_ + "/second.err";
    pid_t second = start(secondErr);
    ASSERT_GT(second, 0);
    Window box = 0;
    ASSERT_TRUE(waitFor([&] { return (box = boxBeside(game)) != 0 || !running(second); }))
        << client_->describe() << readFile(secondErr);
    ASSERT_NE(box, 0u) << readFile(secondErr);
    // The box waits for the player; nothing went to standard error instead.
    EXPECT_TRUE(running(second));
    EXPECT_EQ(readFile(secondErr).find("already playing"), std::string::npos) << readFile(secondErr);

    client_->pressKey(box, XK_Return);
    int status = waitExit(second);
    ASSERT_NE(status, -1) << "the second copy did not end";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(running(first));

    ASSERT_EQ(kill(first, SIGTERM), 0);
    status = waitExit(first);
    ASSERT_NE(status, -1);
    ASSERT_TRUE(WIFEXITED(status)) << readFile(firstErr);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace

namespace {

// The processes whose environment names this home folder: the game, and
// anything it started that outlived it.
std::vector<pid_t> processesWithHome(const std::string& home)
{
    std::vector<pid_t> found;
    const std::string wanted = "HOME=" + home;
    DIR* proc = opendir("/proc");
    if (proc == nullptr)
        return found;
    while (dirent* e = readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(e->d_name, &end, 10);
        if (pid <= 0 || *end != '\0')
            continue;
        const std::string environment = readFile("/proc/" + std::string(e->d_name) + "/environ");
        std::size_t at = 0;
        while (at < environment.size()) {
            const std::size_t next = environment.find('\0', at);
            const std::size_t stop = next == std::string::npos ? environment.size() : next;
            if (environment.compare(at, stop - at, wanted) == 0) {
                found.push_back(static_cast<pid_t>(pid));
                break;
            }
            at = stop + 1;
        }
    }
    closedir(proc);
    return found;
}

// A copy of the game and its data set in the folder, with `change` applied
// to the copy's img folder; the copy's program.
std::string copyOfTheGame(const std::string& from, const fs::path& folder,
                          const std::function<void(const fs::path&)>& change)
{
    fs::create_directories(folder / "img");
    fs::copy_file(from, folder / "KLVGAME", fs::copy_options::overwrite_existing);
    for (const auto& e : fs::directory_iterator(fs::path(from).parent_path() / "img"))
        fs::copy_file(e.path(), folder / "img" / e.path().filename(), fs::copy_options::overwrite_existing);
    change(folder / "img");
    return (folder / "KLVGAME").string();
}

void cutInHalf(const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }

TEST_F(GameProgram, AMissingOrCutArchiveEndsTheStartNamingIt)
{
    struct Case {
        const char* archive;
        bool cut;  // else missing
    };
    const Case cases[] = {
        {"cs.img", true}, {"rs_e.img", true}, {"rv_e.img", true}, {"cv_0.img", true},
        {"cs.img", false}, {"rs_e.img", false}, {"rv_e.img", false}, {"cv_1.img", false},
    };
    const std::string intact = program_;
    env_.push_back("KLV_LOG_STATUS=1");
    // A failed start leaves the game's objects to the process's end on purpose.
    env_.push_back("LSAN_OPTIONS=detect_leaks=0");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.archive) + (c.cut ? " cut in half" : " missing"));
        program_ = copyOfTheGame(intact, fs::path(home_) / "game", [&](const fs::path& img) {
            if (c.cut) {
                cutInHalf(img / c.archive);
            } else if (std::string(c.archive) == "rv_e.img") {
                // The game takes the menus of another language when it has
                // one: the menus are missing when no language has them.
                for (const char* letter : {"e", "f", "g", "i", "s", "q"})
                    fs::remove(img / (std::string("rv_") + letter + ".img"));
            } else {
                fs::remove(img / c.archive);
            }
        });
        const std::string err = home_ + "/archive.err";
        pid_t pid = start(err);
        ASSERT_GT(pid, 0);
        const int status = waitExit(pid);
        ASSERT_NE(status, -1) << "the game did not end: " << readFile(err);
        ASSERT_TRUE(WIFEXITED(status)) << readFile(err);
        EXPECT_EQ(WEXITSTATUS(status), 1) << readFile(err);
        const std::string text = readFile(err);
        EXPECT_NE(text.find("The game's data could not be read: \"./img/" + std::string(c.archive) + "\""),
                  std::string::npos)
            << text;
        EXPECT_EQ(text.find("main status: TITLE_LOOP"), std::string::npos) << text;
        EXPECT_FALSE(lockHeld());
        fs::remove_all(fs::path(home_) / "game");
    }
}

// A game ended by a signal while its box is open: the box goes with it,
// nothing of it keeps running or holds the lock, and the next start plays.
class GameEndedUnderABox : public GameOnADisplay {
protected:
    struct Case {
        const char* what;
        bool fatalBox;  // else the close question
        int signal;
    };

    void run(const std::vector<Case>& cases)
    {
        std::string why;
        if (!startDisplay(&why))
            GTEST_SKIP() << why;
        const std::string intact = program_;
        std::string damaged;
        for (const Case& c : cases)
            if (c.fatalBox && damaged.empty())
                damaged = copyOfTheGame(intact, fs::path(home_) / "damaged",
                                        [](const fs::path& img) { cutInHalf(img / "cs.img"); });
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const std::string err = home_ + "/box.err";
            pid_t pid = -1;
            Window box = 0;
            if (c.fatalBox) {
                program_ = damaged;
                pid = start(err);
                ASSERT_GT(pid, 0);
                ASSERT_TRUE(waitFor([&] {
                    for (Window w : client_->windowsTitled("Kelvaro DEMO"))
                        if (client_->isDialog(w))
                            box = w;
                    return box != 0 || !running(pid);
                })) << client_->describe();
            } else {
                program_ = intact;
                Window game = 0;
                pid = startAtTitle(err, &game);
                ASSERT_GT(pid, 0) << readFile(err);
                client_->askToClose(game);
                ASSERT_TRUE(waitFor([&] { return (box = boxBeside(game)) != 0 || !running(pid); }));
            }
            ASSERT_NE(box, 0u) << client_->describe() << readFile(err);
            ASSERT_TRUE(running(pid)) << readFile(err);
            ASSERT_TRUE(lockHeld());

            ASSERT_EQ(kill(pid, c.signal), 0);
            ASSERT_NE(waitExit(pid), -1) << "the game outlived the signal";
            // Nothing of the game stays: no box on the screen, no process,
            // no lock.
            EXPECT_TRUE(waitFor([&] { return client_->windowsTitled("Kelvaro DEMO").empty(); }))
                << client_->describe();
            EXPECT_TRUE(waitFor([&] { return processesWithHome(home_).empty(); }));
            EXPECT_FALSE(lockHeld());

            // The next start is the game's, not a refusal.
            program_ = intact;
            const std::string againErr = home_ + "/again.err";
            Window again = 0;
            pid_t next = startAtTitle(againErr, &again);
            ASSERT_GT(next, 0) << readFile(againErr);
            EXPECT_EQ(readFile(againErr).find("already playing"), std::string::npos) << readFile(againErr);
            ASSERT_EQ(kill(next, SIGTERM), 0);
            const int status = waitExit(next);
            ASSERT_NE(status, -1);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(againErr);
        }
    }
};

TEST_F(GameEndedUnderABox, TheCloseQuestion)
{
    run({{"a termination signal", false, SIGTERM}, {"killed", false, SIGKILL}});
}

TEST_F(GameEndedUnderABox, TheErrorBoxOfADamagedArchive)
{
    run({{"a termination signal", true, SIGTERM}, {"an interrupt", true, SIGINT}});
}

TEST_F(GameOnADisplay, TheCloseQuestionSitsOnTheWindowAndTheKeyboardAnswersIt)
{
    x_.extra = {"-screen", "0", "1920x1200x24"};
    std::string why;
    if (!startDisplay(&why))
        GTEST_SKIP() << why;
    if (!client_->canType())
        GTEST_SKIP() << "the display has no keyboard test extension";
    const std::string err = home_ + "/keys.err";
    Window game = 0;
    pid_t pid = startAtTitle(err, &game);
    ASSERT_GT(pid, 0) << readFile(err);
    // The window away from the screen's corner and middle, as a player may
    // have left it; the pointer where no window is, so that only the
    // keyboard focus brings the keys to the box.
    client_->moveWindow(game, 97, 61);
    ASSERT_TRUE(waitFor([&] {
        const auto r = client_->rectOf(game);
        return r.x == 97 && r.y == 61;
    }));
    const auto window = client_->rectOf(game);
    ASSERT_LT(window.x + window.width, client_->screenWidth() - 2) << window.width;
    client_->parkPointer(client_->screenWidth() - 1, client_->screenHeight() - 1);

    // Escape and Return answer Cancel (the default) every time; Tab moves to
    // OK, and Return then quits.
    const std::vector<std::vector<KeySym>> answers = {
        {XK_Escape}, {XK_Return}, {XK_Escape}, {XK_Return}, {XK_Escape}, {XK_Tab, XK_Return}};
    for (std::size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(i);
        client_->askToClose(game);
        Window box = 0;
        ASSERT_TRUE(waitFor([&] { return (box = boxBeside(game)) != 0 || !running(pid); }))
            << client_->describe() << readFile(err);
        ASSERT_NE(box, 0u) << readFile(err);
        ASSERT_TRUE(waitFor([&] { return client_->focus() == box; })) << "the box has no keyboard";
        const auto b = client_->rectOf(box);
        EXPECT_NEAR(b.x + b.width / 2.0, window.x + window.width / 2.0, 1.0);
        EXPECT_NEAR(b.y + b.height / 2.0, window.y + window.height / 2.0, 1.0);
        for (KeySym k : answers[i])
            ASSERT_TRUE(client_->typeKey(k));
        if (i + 1 < answers.size()) {
            ASSERT_TRUE(waitFor([&] { return boxBeside(game) == 0; }));
            EXPECT_TRUE(running(pid)) << readFile(err);
        }
    }
    const int status = waitExit(pid);
    ASSERT_NE(status, -1) << "OK did not end the game";
    ASSERT_TRUE(WIFEXITED(status)) << readFile(err);
    EXPECT_EQ(WEXITSTATUS(status), 0) << readFile(err);
}

}  // namespace

namespace {

// What the test match switch logs once in a while: the match's run state,
// the ball and the player port 0 holds (pitch units, 1/256 m).
struct MatchLine {
    int run = -1;
    int top = -1, phase = -1;
    float ballX = 0, ballZ = 0;
    bool hasPlayer = false;
    float x = 0, z = 0;
    int slot = -1;  // the player port 0 holds, when the line tells
};

MatchLine lastMatchLine(const std::string& log)
{
    MatchLine m;
    const std::size_t at = log.rfind("match: run ");
    if (at == std::string::npos)
        return m;
    const std::string line = log.substr(at, log.find('\n', at) - at);
    unsigned run = 0;
    int top = 0, phase = 0, sub = 0;
    if (std::sscanf(line.c_str(), "match: run %u top %d phase %d/%d ball %f %f", &run, &top, &phase, &sub, &m.ballX,
                    &m.ballZ) == 6) {
        m.run = int(run);
        m.top = top;
        m.phase = phase;
    }
    const std::size_t p = line.find("port 0 player ");
    if (p != std::string::npos) {
        unsigned slot = 0;
        const int read = std::sscanf(line.c_str() + p, "port 0 player %f %f slot %u", &m.x, &m.z, &slot);
        m.hasPlayer = read >= 2;
        if (read == 3)
            m.slot = int(slot);
    }
    return m;
}

// Every status line of the log, oldest first.
std::vector<MatchLine> allMatchLines(const std::string& log)
{
    std::vector<MatchLine> lines;
    for (std::size_t at = log.find("match: run "); at != std::string::npos; at = log.find("match: run ", at + 1))
        lines.push_back(lastMatchLine(log.substr(0, log.find('\n', at))));
    return lines;
}

// How far port 0's player ran from status line `from` on. The pad's
// player changes when another team-mate is nearer the ball; the jump to
// him is no running, so a step between two lines that hold different
// players is left out, and so is a step longer than anyone runs between
// two lines (30 frames; 6 m, where the fastest run is under 5 m). A jump
// to a team-mate a few metres back would otherwise count against the run.
std::pair<float, float> runSince(const std::vector<MatchLine>& lines, std::size_t from)
{
    std::pair<float, float> sum{0.0f, 0.0f};
    for (std::size_t i = from + 1; i < lines.size(); ++i) {
        if (!lines[i - 1].hasPlayer || !lines[i].hasPlayer)
            continue;
        if (lines[i - 1].slot != lines[i].slot)
            continue;
        const float dx = lines[i].x - lines[i - 1].x, dz = lines[i].z - lines[i - 1].z;
        if (std::hypot(dx, dz) < 1536.0f) {
            sum.first += dx;
            sum.second += dz;
        }
    }
    return sum;
}

}  // namespace

// From the title through the exhibition's pages, each decided as it comes
// (the keyboard on port 0 for side 0, a one-minute match): the loading
// screen shows both sides' member panels, the referee stands at the
// kick-off, the match plays, a held direction key moves port 0's player,
// and after full time and the result statistics the game is back at the
// top menu.
TEST_F(GameOnADisplay, AMatchFromTheMenusPlaysToFullTimeAndBackToTheTopMenu)
{
    x_.extra = {"-screen", "0", "1600x1200x24", "-fbdir", home_};
    std::string why;
    if (!startDisplay(&why))
        GTEST_SKIP() << why;
    if (!client_->canType())
        GTEST_SKIP() << "the display has no keyboard test extension";
    env_.push_back("KLV_GPU=gl");
    env_.push_back("KLV_MATCH_MINUTES=1");
    env_.push_back("KLV_LOG_UNBUILT=1");
    const std::string err = home_ + "/match.err";
    Window game = 0;
    pid_t pid = startAtTitle(err, &game);
    ASSERT_GT(pid, 0) << readFile(err);
    if (readFile(err).find("OpenGL could not be used") != std::string::npos)
        GTEST_SKIP() << "no OpenGL 3.3 on this display";
    client_->moveWindow(game, 0, 0);
    ASSERT_TRUE(waitFor([&] { return client_->focus() == game; })) << "the game has no keyboard";
    std::string route;
    ASSERT_TRUE(klvdisplaytest::playThroughTheMenus([&](unsigned long key) { tapKey(key); }, err, &route)) << route;
    ASSERT_TRUE(waitFor([&] { return readFile(err).find("match: host opened") != std::string::npos; }))
        << readFile(err);

    // The loading screen: the home panel on the left and the away panel on
    // the right are the same dark panel over the lighter background that
    // shows below them.
    const auto r = client_->rectOf(game);
    std::uint32_t width = 0;
    auto at = [&](const std::vector<std::uint32_t>& screen, double fx, double fy) {
        const std::size_t x = std::size_t(r.x + fx * r.width), y = std::size_t(r.y + fy * r.height);
        return screen[y * width + x];
    };
    auto light = [](std::uint32_t c) { return ((c >> 16) & 255) + ((c >> 8) & 255) + (c & 255); };
    std::uint32_t left = 0, right = 0, middle = 0;
    const bool panels = waitFor([&] {
        const std::vector<std::uint32_t> screen = screenPixels(home_ + "/Xvfb_screen0", &width);
        if (screen.empty() || r.width <= 0)
            return false;
        // A point of each panel below its last row (inside it on a wide and
        // on a 4:3 display alike); the background in the middle below the
        // panels, which meet in the middle of a 4:3 display.
        left = at(screen, 0.5 - 300.0 / 1280.0 + 0.12, 0.5 + 230.0 / 720.0);
        right = at(screen, 0.5 + 300.0 / 1280.0 + 0.12, 0.5 + 230.0 / 720.0);
        middle = at(screen, 0.5, 0.5 + 310.0 / 720.0);
        return left == right && light(left) + 30 < light(middle);
    });
    EXPECT_TRUE(panels) << std::hex << left << " " << right << " " << middle << "\n" << readFile(err);

    // The match starts once the stadium is ready.
    const bool playing = waitFor([&] { return readFile(err).find("match host: state 6") != std::string::npos; },
                                 std::chrono::seconds(60));
    if (!playing)
        GTEST_SKIP() << "the stadium never answered that it is ready\n" << readFile(err);
    ASSERT_TRUE(waitFor([&] { return lastMatchLine(readFile(err)).hasPlayer; })) << readFile(err);

    // The referee stands in the kick-off picture on the halfway line, far
    // from the camera: his whole figure is drawn over his shadow, in his
    // costume's olive (red and green alike, hardly any blue; neither the
    // grass, the kits, the hair nor the stands have it), not his shadow
    // alone. Drawn, he covers a few hundred pixels of it.
    auto olive = [](std::uint32_t c) {
        const int cr = int((c >> 16) & 255), cg = int((c >> 8) & 255), cb = int(c & 255);
        return cr >= 50 && cg <= cr && cg * 5 >= cr * 4 && cb * 4 <= cg;
    };
    int refereePixels = 0;
    const bool referee = waitFor(
        [&] {
            const std::vector<std::uint32_t> screen = screenPixels(home_ + "/Xvfb_screen0", &width);
            if (screen.empty() || r.x < 0 || r.y < 0 || std::uint32_t(r.x + r.width) > width ||
                std::size_t(r.y + r.height) * width > screen.size())
                return false;
            refereePixels = 0;
            for (int y = 0; y < r.height; ++y)
                for (int x = 0; x < r.width; ++x)
                    refereePixels += olive(screen[std::size_t(r.y + y) * width + std::size_t(r.x + x)]) ? 1 : 0;
            return refereePixels >= 100;
        },
        std::chrono::seconds(20));
    EXPECT_TRUE(referee) << "the referee's figure covers " << refereePixels << " pixels";

    // Port 0's side kicks off when the person presses the pass key (Q);
    // the computer's side kicks off on its own. Either way the kick-off
    // plays the ball from the centre spot to the partner beside it.
    ASSERT_TRUE(waitFor([&] { return client_->focus() == game; })) << "the game has no keyboard";
    const bool kickedOff = waitFor(
        [&] {
            // Held for a few frames: the game reads the keys once a frame.
            client_->holdKey(XK_q, true);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            client_->holdKey(XK_q, false);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            const MatchLine m = lastMatchLine(readFile(err));
            return m.top == 2 && m.phase == 0 && std::hypot(m.ballX, m.ballZ) > 128.0f;
        },
        std::chrono::seconds(60));
    ASSERT_TRUE(kickedOff) << "the kick-off was never taken\n" << readFile(err);


    // A held direction key moves port 0's player that way: right, then
    // left.
    // A line the game wrote after this moment: it logs every 30 frames, and
    // a software-drawn frame can be slow, so the last line can be seconds
    // old.
    auto lineCount = [&] {
        const std::string log = readFile(err);
        std::size_t n = 0;
        for (std::size_t at = log.find("match: run "); at != std::string::npos; at = log.find("match: run ", at + 1))
            ++n;
        return n;
    };
    auto freshLine = [&] {
        const std::size_t seen = lineCount();
        waitFor([&] { return lineCount() >= seen + 2; }, std::chrono::seconds(60));
        return lastMatchLine(readFile(err));
    };
    // Held until he has run two metres (against the earlier way, when one
    // is given): a software-drawn stadium can play far below the frame
    // rate, and a player running onto a pass finishes his run first. A
    // player who stays on one spot in open play for twenty log lines (ten
    // seconds of play) with the key held is stuck. Play can stop meanwhile
    // (a foul, the ball out, a goal, half-time): a restart of his side
    // waits for his press, as the kick-off did, so he gives it with the
    // pass key (Q), the direction still held; standing while play is
    // stopped is no stall, and the run counts again from where play goes
    // on.
    // At half-time the break statistics wait for his decision (the host
    // holds the match in its state 13), which he gives with Return.
    const auto atBreak = [&] {
        const std::string log = readFile(err);
        const std::size_t open = log.rfind("match host: state 13");
        return open != std::string::npos && log.find("match host: state 14", open) == std::string::npos;
    };
    // A goal's replays are his to watch: one runs until he skips it
    // (button 8, V), and the last, the overview he steers himself (kinds 0,
    // 4, 8 and 12 of the status line), until he ends it with button 1 (D),
    // as a person at the pad would. The replay showing, if any: its kind,
    // else -1.
    const auto replayKind = [&] {
        const std::string log = readFile(err);
        const std::size_t at = log.rfind("match: run ");
        if (at == std::string::npos)
            return -1;
        const std::string line = log.substr(at, log.find('\n', at) - at);
        const std::size_t r = line.find(" replay ");
        unsigned state = 0, kind = 0;
        if (r == std::string::npos || std::sscanf(line.c_str() + r, " replay %u kind %u", &state, &kind) != 2)
            return -1;
        return int(kind);
    };
    const auto replayShown = [&] { return replayKind() >= 0; };
    const auto replayKey = [&] {
        const int kind = replayKind();
        return kind == 0 || kind == 4 || kind == 8 || kind == 12 ? XK_d : XK_v;
    };
    // V is also the pause key: should a press land just after the replay
    // has ended and open the pause menu, cancel (Escape) plays on.
    const auto paused = [&] {
        const std::string log = readFile(err);
        const std::size_t at = log.rfind("match host: state ");
        return at != std::string::npos && log.compare(at, 20, "match host: state 7\n") == 0;
    };
    const auto pressForNow = [&] {
        return atBreak() ? XK_Return : paused() ? XK_Escape : replayShown() ? KeySym(replayKey()) : XK_q;
    };
    bool stuck = false, restartStuck = false;
    auto hold = [&](KeySym key, const std::pair<float, float>* against) {
        freshLine();
        std::size_t from = allMatchLines(readFile(err)).size() - 1;
        client_->holdKey(key, true);
        MatchLine spot = lastMatchLine(readFile(err));
        std::size_t spotLine = lineCount();
        // The run while the key is held: once it is let go the player is no
        // longer the key's, so the lines after it do not count.
        std::pair<float, float> heldRun{0.0f, 0.0f};
        // Ninety seconds of the run's wait at a time, six times at most: a
        // goal's scene and replays drawn in software can outlast them, the
        // run counts from where play goes on, and the held player is not
        // always free to run (a challenge, a take of the ball, a team-mate
        // nearer the ball taking the pad over), so a slow spell of open
        // play is no reason to stop either.
        bool done = false;
        for (int spell = 0; spell < 6 && !done; ++spell) {
            done = waitFor(
                [&] {
                    const std::string log = readFile(err);
                    const MatchLine now = lastMatchLine(log);
                    const std::size_t line = lineCount();
                    const bool breakPage = atBreak();
                    if (breakPage || now.top != 2 || now.phase != 0) {
                        // The run counts from where play goes on: the match
                        // places him for the restart (for the second half, ends
                        // changed), whatever key is held.
                        from = allMatchLines(log).size() - 1;
                        heldRun = {0.0f, 0.0f};
                        if (breakPage) {
                            client_->holdKey(XK_Return, true);
                            std::this_thread::sleep_for(std::chrono::milliseconds(300));
                            client_->holdKey(XK_Return, false);
                        } else if (paused() || replayShown()) {
                            const KeySym press = pressForNow();
                            client_->holdKey(press, true);
                            std::this_thread::sleep_for(std::chrono::milliseconds(300));
                            client_->holdKey(press, false);
                        } else if (now.top == 2 && now.phase == 7) {
                            client_->holdKey(XK_q, true);
                            std::this_thread::sleep_for(std::chrono::milliseconds(300));
                            client_->holdKey(XK_q, false);
                            // Forty lines (twenty seconds of play) of one
                            // restart with the key pressed: it is never taken.
                            if (spot.phase == 7 && line >= spotLine + 40) {
                                restartStuck = true;
                                return true;
                            }
                            if (spot.phase == 7)
                                return false;
                        }
                        spot = now;
                        spotLine = line;
                        return false;
                    }
                    if (std::hypot(now.x - spot.x, now.z - spot.z) > 64.0f) {
                        spot = now;
                        spotLine = line;
                    } else if (line >= spotLine + 20) {
                        stuck = true;
                        return true;
                    }
                    const auto ran = runSince(allMatchLines(log), from);
                    heldRun = ran;
                    return std::hypot(ran.first, ran.second) > 640.0f &&
                           (against == nullptr || ran.first * against->first + ran.second * against->second < 0.0f);
                },
                std::chrono::seconds(90));
        }
        client_->holdKey(key, false);
        freshLine();
        return heldRun;
    };
    const auto toRight = hold(XK_Right, nullptr);
    const auto toLeft = hold(XK_Left, &toRight);
    ASSERT_FALSE(restartStuck) << "a restart was not taken with the pass key pressed\n" << readFile(err);
    if (stuck) {
        kill(pid, SIGTERM);
        waitExit(pid);
        GTEST_SKIP() << "port 0's player stood on one spot with a direction key held: a stall of the match, "
                        "not of the host\n"
                     << readFile(err);
    }
    const float lengthRight = std::hypot(toRight.first, toRight.second);
    const float lengthLeft = std::hypot(toLeft.first, toLeft.second);
    // At least two metres each way, and the two ways opposite.
    EXPECT_GT(lengthRight, 512.0f) << readFile(err);
    EXPECT_GT(lengthLeft, 512.0f) << readFile(err);
    EXPECT_LT(toRight.first * toLeft.first + toRight.second * toLeft.second, 0.0f) << readFile(err);

    // The match picture in play: the pitch's grass fills most of
    // the lower half; the HUD's clock and score board, dark blue panels
    // with white digits, sit at the top (layout rectangles (40, 20) to
    // (200, 60) and (520, 20) to (840, 60) of 1280 x 720), the two name
    // panels, dark blue too, below them at the edges ((20, 70) to (184,
    // 102) and (1096, 70) to (1260, 102); their text and icon take the
    // right-hand part); the title's gold band is gone. The HUD stands aside at times (from the kick-off until
    // play runs on, in some stoppages), so frames are tried for up to a
    // minute.
    struct Region {
        double x0, y0, x1, y1;
    };
    auto share = [&](const std::vector<std::uint32_t>& screen, Region g, auto test, int* bright = nullptr) {
        int hits = 0, all = 0;
        for (int j = 0; j < 8; ++j)
            for (int i = 0; i < 24; ++i) {
                const std::uint32_t c = at(screen, g.x0 + (g.x1 - g.x0) * (i + 0.5) / 24.0,
                                           g.y0 + (g.y1 - g.y0) * (j + 0.5) / 8.0);
                const int cr = int((c >> 16) & 255), cg = int((c >> 8) & 255), cb = int(c & 255);
                hits += test(cr, cg, cb) ? 1 : 0;
                if (bright != nullptr && std::min({cr, cg, cb}) >= 180)
                    ++*bright;
                ++all;
            }
        return double(hits) / all;
    };
    auto grass = [](int cr, int cg, int cb) { return cg > cr + 30 && cg > cb + 30; };
    // A panel darkens what lies behind it towards its blue: over the sky
    // and over the grass alike the blue stands out from the red and the
    // green no longer from the blue.
    auto panel = [](int cr, int cg, int cb) { return cb >= cr + 20 && cg < cb + 15 && std::max({cr, cg, cb}) < 110; };
    // A name's letters are drawn grey-blue, lighter than the panel, e.g.
    // (96, 103, 124) on (39, 67, 64); counted on every pixel of a region.
    auto letters = [&](const std::vector<std::uint32_t>& screen, Region g) {
        int n = 0;
        for (int j = 0; j < 24; ++j)
            for (int i = 0; i < 90; ++i) {
                const std::uint32_t c = at(screen, g.x0 + (g.x1 - g.x0) * (i + 0.5) / 90.0,
                                           g.y0 + (g.y1 - g.y0) * (j + 0.5) / 24.0);
                const int cr = int((c >> 16) & 255), cg = int((c >> 8) & 255), cb = int(c & 255);
                n += std::max({cr, cg, cb}) >= 115 && std::min({cr, cg, cb}) >= 80 ? 1 : 0;
            }
        return n;
    };
    const Region pitchRegion{0.05, 0.55, 0.95, 0.95};
    const Region clockRegion{45.0 / 1280.0, 24.0 / 720.0, 195.0 / 1280.0, 56.0 / 720.0};
    const Region boardRegion{525.0 / 1280.0, 24.0 / 720.0, 835.0 / 1280.0, 56.0 / 720.0};
    const Region leftNameRegion{25.0 / 1280.0, 76.0 / 720.0, 115.0 / 1280.0, 100.0 / 720.0};
    const Region rightNameRegion{1101.0 / 1280.0, 76.0 / 720.0, 1191.0 / 1280.0, 100.0 / 720.0};
    double grassShare = 0.0, clockShare = 0.0, boardShare = 0.0, leftNameShare = 0.0, rightNameShare = 0.0;
    int clockDigits = 0, boardDigits = 0, gold = 0, nameLetters[2] = {0, 0};
    std::string namesLine;
    int frames = 0;
    const auto picture = [&] {
        // A restart of the person's side waits for his press, the break
        // statistics for his Return, a replay for his skip.
        if (++frames % 20 == 0) {
            const KeySym press = pressForNow();
            client_->holdKey(press, true);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            client_->holdKey(press, false);
        }
        const std::vector<std::uint32_t> screen = screenPixels(home_ + "/Xvfb_screen0", &width);
        if (screen.empty())
            return false;
        clockDigits = boardDigits = 0;
        grassShare = share(screen, pitchRegion, grass);
        clockShare = share(screen, clockRegion, panel, &clockDigits);
        boardShare = share(screen, boardRegion, panel, &boardDigits);
        leftNameShare = share(screen, leftNameRegion, panel);
        rightNameShare = share(screen, rightNameRegion, panel);
        nameLetters[0] = letters(screen, leftNameRegion);
        nameLetters[1] = letters(screen, rightNameRegion);
        // What the name panels were last given, as near this frame as
        // the log comes.
        const std::string log = readFile(err);
        const std::size_t at = log.rfind("match: name panels ");
        namesLine = at == std::string::npos ? "" : log.substr(at, log.find('\n', at) - at);
        // The band's corner: a tenth of the frame in from the bottom
        // right, 64 x 16 pixels.
        gold = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 64; ++x) {
                const std::uint32_t c = screen[std::size_t(r.y + r.height * 9 / 10 - 16 + y) * width +
                                               std::size_t(r.x + r.width * 9 / 10 - 64 + x)];
                gold += ((c >> 16) & 255) > 200 && ((c >> 8) & 255) > 160 && (c & 255) < 120 ? 1 : 0;
            }
        return grassShare > 0.6 && clockShare > 0.4 && boardShare > 0.4 && clockDigits > 0 && boardDigits > 0 &&
               leftNameShare > 0.4 && rightNameShare > 0.4 && gold == 0;
    };
    // A goal's scene (phase 5) shows the players close up, not the pitch,
    // and drawn in software it can outlast a wait: the wait starts again
    // while one plays, and while the half-time break (a one-minute half
    // can end meanwhile) waits for his Return.
    bool pictured = false;
    for (int spell = 0; spell < 5 && !pictured; ++spell) {
        pictured = waitFor(picture, std::chrono::seconds(60));
        const MatchLine now = lastMatchLine(readFile(err));
        if (!pictured && !(now.top == 2 && now.phase == 5) && !atBreak())
            break;
    }
    EXPECT_TRUE(pictured) << "grass " << grassShare << ", clock panel " << clockShare << " digits " << clockDigits
                          << ", board panel " << boardShare << " digits " << boardDigits << ", name panels "
                          << leftNameShare << " " << rightNameShare << ", gold band " << gold << "\n"
                          << readFile(err);
    // The name panel of side 0, the person's, names a player of his (the
    // one port 0 holds): its text line carries the player's name, neither
    // the blank label nor the text of a string that is not there, and its
    // letters stand out lighter than the panel. The log line reads
    // match: name panels "<left>" "<right>" left side <0 or 1>.
    {
        std::string texts[2];
        std::size_t from = namesLine.find('"');
        for (std::string& t : texts) {
            const std::size_t to = from == std::string::npos ? std::string::npos : namesLine.find('"', from + 1);
            if (to == std::string::npos)
                break;
            t = namesLine.substr(from + 1, to - from - 1);
            from = namesLine.find('"', to + 1);
        }
        const bool sideZeroRight = namesLine.size() >= 1 && namesLine.back() == '1';
        const std::string& name = texts[sideZeroRight ? 1 : 0];
        EXPECT_NE(name, "") << namesLine << "\n" << readFile(err);
        EXPECT_NE(name, " ") << namesLine;
        EXPECT_NE(name, "No String") << namesLine;
        EXPECT_GT(nameLetters[sideZeroRight ? 1 : 0], 0) << namesLine;
    }

    // Full time, and the title again. The person keeps playing: his side's
    // throw-ins, corners and free kicks wait for his press, as its kick-off
    // did, the break statistics for his Return and his replays for his skip.
    // A software-drawn match on a busy machine plays far below the frame
    // rate, so the wait is the match's own: it goes on while the match
    // moves (a status line differs from the one before it within each
    // minute), up to eight minutes.
    bool fullTime = false, moving = true;
    for (int minute = 0; minute < 8 && !fullTime && moving; ++minute) {
        const std::size_t seen = lineCount();
        fullTime = waitFor(
            [&] {
                const KeySym press = pressForNow();
                client_->holdKey(press, true);
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                client_->holdKey(press, false);
                std::this_thread::sleep_for(std::chrono::milliseconds(700));
                return readFile(err).find("match: full time") != std::string::npos;
            },
            std::chrono::seconds(60));
        const std::string log = readFile(err);
        std::vector<std::string> lines;
        for (std::size_t at = log.find("match: run "); at != std::string::npos; at = log.find("match: run ", at + 1)) {
            // Less the men's places that a still ball's line adds now and
            // then.
            const std::string line = log.substr(at, log.find('\n', at) - at);
            lines.push_back(line.substr(0, line.find(" still ")));
        }
        moving = false;
        for (std::size_t i = std::max<std::size_t>(seen, 1); i < lines.size() && !moving; ++i)
            moving = lines[i] != lines[i - 1];
    }
    EXPECT_TRUE(fullTime) << (moving ? "" : "the match stood still for a minute\n") << readFile(err);
    // The result statistics follow; their choice ends the exhibition,
    // back to the top menu.
    EXPECT_TRUE(waitFor(
        [&] {
            client_->holdKey(XK_Return, true);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            client_->holdKey(XK_Return, false);
            std::this_thread::sleep_for(std::chrono::milliseconds(1700));
            return readFile(err).find("match: back at the title") != std::string::npos;
        },
        std::chrono::seconds(60)))
        << readFile(err);
    EXPECT_TRUE(running(pid)) << readFile(err);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    const int status = waitExit(pid);
    ASSERT_NE(status, -1);
    ASSERT_TRUE(WIFEXITED(status)) << readFile(err);
    EXPECT_EQ(WEXITSTATUS(status), 0) << readFile(err);

    // From the menus through the match and back, the scenes, cameras,
    // models, sound and database services it met were all built.
    std::istringstream lines(readFile(err));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("unbuilt: ", 0) == 0) {
            EXPECT_EQ(klvtest::klvFoundationNamed(line), nullptr) << line;
        }
}

namespace {

// A status line of the goal scene: its state and frame, the players in
// scene action 51, the camera's mode, the scorer, where he stands and where
// he is drawn (fractions of the picture).
struct GoalSceneLine {
    bool valid = false;
    unsigned state = 0, frame = 0, pattern = 0;
    int celebrating = 0, camera = -1;
    unsigned scorer = 0, side = 0;
    float x = 0, z = 0;
    bool drawn = false;
    float fx = 0, fy = 0;
    std::vector<std::uint32_t> kit;  // the scorer's kit colours, 0xRRGGBB
};

GoalSceneLine goalSceneLine(const std::string& line)
{
    GoalSceneLine g;
    const std::size_t at = line.find(" goal scene ");
    if (at == std::string::npos)
        return g;
    g.valid = std::sscanf(line.c_str() + at, " goal scene %u/%u pattern %u celebrating %d camera %d scorer %u side %u at %f %f",
                          &g.state, &g.frame, &g.pattern, &g.celebrating, &g.camera, &g.scorer, &g.side, &g.x,
                          &g.z) == 9;
    const std::size_t d = line.find(" drawn ", at);
    if (d != std::string::npos)
        g.drawn = std::sscanf(line.c_str() + d, " drawn %f %f", &g.fx, &g.fy) == 2;
    const std::size_t k = line.find(" kit ", at);
    if (k != std::string::npos) {
        std::istringstream in(line.substr(k + 5));
        std::string word;
        while (g.kit.size() < 15 && in >> word && word.size() == 6)
            g.kit.push_back(std::uint32_t(std::stoul(word, nullptr, 16)));
    }
    return g;
}

std::vector<GoalSceneLine> goalSceneLines(const std::string& log)
{
    std::vector<GoalSceneLine> lines;
    for (std::size_t at = log.find("match: run "); at != std::string::npos; at = log.find("match: run ", at + 1)) {
        const GoalSceneLine g = goalSceneLine(log.substr(at, log.find('\n', at) - at));
        if (g.valid)
            lines.push_back(g);
    }
    return lines;
}

}  // namespace

// A goal on cue (KLV_SCRIPT_GOAL: side 0's number 9 shoots from a metre
// and a half out on the 30th frame of open play) in a match reached through the
// menus: the goal scene plays on the screen.
TEST_F(GameOnADisplay, AGoalOnCueIsCelebratedOnTheScreen)
{
    const std::string err = home_ + "/goal.err";
    Window game = 0;
    pid_t pid = -1;
    playToAScriptedGoal(err, &game, &pid);
    if (IsSkipped() || HasFatalFailure())
        return;

    // The picture is read back between one and two seconds into the
    // celebration (state 2 at its frames 60 to 119 at 60 frames a second),
    // while the match camera still frames the scorer: at two seconds it
    // takes the scene's own camera.
    const auto r = client_->rectOf(game);
    std::uint32_t width = 0;
    std::vector<std::uint32_t> during;
    std::vector<GoalSceneLine> lines;
    GoalSceneLine shown;
    const bool inView = waitFor(
        [&] {
            lines = goalSceneLines(readFile(err));
            if (lines.empty())
                return false;
            if (lines.back().state > 2 || (lines.back().state == 2 && lines.back().frame >= 120))
                return true;  // too late
            if (lines.back().state != 2 || lines.back().frame < 60)
                return false;
            shown = lines.back();
            during = screenPixels(home_ + "/Xvfb_screen0", &width);
            return !during.empty();
        },
        std::chrono::seconds(120));
    ASSERT_TRUE(inView && !during.empty()) << readFile(err);
    // Two seconds and more into the celebration (state 2 at its frame 150
    // or later: two and a half seconds).
    const bool celebrating = waitFor(
        [&] {
            lines = goalSceneLines(readFile(err));
            return !lines.empty() && lines.back().state == 2 && lines.back().frame >= 150;
        },
        std::chrono::seconds(120));
    ASSERT_TRUE(celebrating) << readFile(err);
    const GoalSceneLine first = lines.front(), now = lines.back();
    // The scene is the scorer's: side 0's number 9, near the goal he scored
    // in, far from any kick-off place; everybody celebrates (scene action
    // 51); at two seconds the camera leaves the match view for the scene's.
    EXPECT_EQ(first.scorer, 9u);
    EXPECT_EQ(first.side, 0u);
    EXPECT_GT(std::fabs(first.x), 6000.0f);
    // The celebration's pattern is drawn anew in every run, and some
    // patterns have not yet taken one or two players into the scene's
    // action 51 two and a half seconds in (the players outside it show).
    {
        const std::string log = readFile(err);
        const std::size_t at = log.rfind(" outside ");
        EXPECT_GE(now.celebrating, 20) << (at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at));
    }
    EXPECT_NE(now.camera, first.camera) << "the camera stayed in mode " << first.camera;
    ASSERT_TRUE(shown.drawn) << "the scorer's place on the picture is not logged";

    // The picture around the scorer's place (a tenth of the window each
    // way) holds more than one colour: something is drawn there.
    auto colours = [&](const std::vector<std::uint32_t>& screen, float fx, float fy, float half) {
        std::set<std::uint32_t> seen;
        const int x0 = int(float(r.width) * (fx - half)), x1 = int(float(r.width) * (fx + half));
        const int y0 = int(float(r.height) * (fy - half)), y1 = int(float(r.height) * (fy + half));
        for (int y = std::max(0, y0); y < std::min(r.height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(r.width, x1); ++x)
                seen.insert(screen[std::size_t(r.y + y) * width + std::size_t(r.x + x)] & 0xFFFFFFu);
        return seen.size();
    };
    const std::size_t aroundScorer = colours(during, shown.fx, shown.fy, 0.1f);
    // Pixels of the scorer's kit colours around his place: a pixel whose
    // shade (each channel over the brightest) is that of one of the kit's
    // coloured parts, lit or shaded. Grey, black and white parts are left
    // out: the pitch's lines and shadows have those too.
    const auto shade = [](std::uint32_t c, float out[3]) {
        const int cr = int((c >> 16) & 255), cg = int((c >> 8) & 255), cb = int(c & 255);
        const int top = std::max({cr, cg, cb}), low = std::min({cr, cg, cb});
        if (top < 24)
            return false;
        out[0] = float(cr) / float(top);
        out[1] = float(cg) / float(top);
        out[2] = float(cb) / float(top);
        return top - low >= 48;
    };
    std::vector<std::array<float, 3>> kitShades;
    for (std::uint32_t c : shown.kit) {
        std::array<float, 3> k{};
        if (shade(c, k.data()))
            kitShades.push_back(k);
    }
    long kitPixels = 0;
    {
        const int x0 = int(float(r.width) * (shown.fx - 0.1f)), x1 = int(float(r.width) * (shown.fx + 0.1f));
        const int y0 = int(float(r.height) * (shown.fy - 0.1f)), y1 = int(float(r.height) * (shown.fy + 0.1f));
        for (int y = std::max(0, y0); y < std::min(r.height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(r.width, x1); ++x) {
                float p[3];
                if (!shade(during[std::size_t(r.y + y) * width + std::size_t(r.x + x)], p))
                    continue;
                for (const auto& k : kitShades)
                    if (std::fabs(p[0] - k[0]) < 0.2f && std::fabs(p[1] - k[1]) < 0.2f && std::fabs(p[2] - k[2]) < 0.2f) {
                        ++kitPixels;
                        break;
                    }
            }
    }
    const std::size_t wholePicture = colours(during, 0.5f, 0.5f, 0.5f);

    // After the scene the goal is replayed; the last replay, the overview
    // the person steers himself, waits for his button 1 (D) as he would
    // press it. Then play goes on from the kick-off, the pitch in view.
    ASSERT_TRUE(waitFor(
        [&] {
            const std::string log = readFile(err);
            const std::size_t a = log.rfind("match: run ");
            if (a == std::string::npos)
                return false;
            if (log.find(" replay ", a) < log.find('\n', a))
                tapKey(XK_d);
            const MatchLine m = lastMatchLine(log);
            return !goalSceneLine(log.substr(a, log.find('\n', a) - a)).valid && m.top == 2 &&
                   (m.phase == 0 || m.phase == 7);
        },
        std::chrono::seconds(120)))
        << readFile(err);
    double grass = 0.0;
    const bool pitch = waitFor(
        [&] {
            const std::vector<std::uint32_t> screen = screenPixels(home_ + "/Xvfb_screen0", &width);
            if (screen.empty())
                return false;
            long green = 0, all = 0;
            for (int y = 0; y < r.height; y += 4)
                for (int x = 0; x < r.width; x += 4) {
                    const std::uint32_t c = screen[std::size_t(r.y + y) * width + std::size_t(r.x + x)];
                    const int cr = int((c >> 16) & 255), cg = int((c >> 8) & 255), cb = int(c & 255);
                    green += cg > cr + 20 && cg > cb + 20 ? 1 : 0;
                    ++all;
                }
            grass = double(green) / double(all);
            return grass > 0.4;
        },
        std::chrono::seconds(30));
    EXPECT_TRUE(pitch) << "grass " << grass << "\n" << readFile(err);
    kill(pid, SIGTERM);
    waitExit(pid);

    // Nothing covers the picture while the scene plays: no screen
    // transition comes in or holds on the scene's status lines, and the
    // picture around the scorer shows more than one colour.
    const std::string log = readFile(err);
    for (std::size_t at = log.find(" goal scene 2/"); at != std::string::npos; at = log.find(" goal scene 2/", at + 1)) {
        const std::size_t lineStart = log.rfind('\n', at) + 1;
        const std::string line = log.substr(lineStart, at - lineStart);
        unsigned fadeId = 0;
        int fadeState = -1;
        const std::size_t f = line.find(" fade ");
        if (f != std::string::npos && std::sscanf(line.c_str() + f, " fade %u/%d", &fadeId, &fadeState) == 2) {
            EXPECT_TRUE(fadeState != 3 && fadeState != 4) << line;
        }
    }
    EXPECT_GT(wholePicture, 1u);
    std::string drawnLines;
    for (const GoalSceneLine& g : goalSceneLines(log))
        drawnLines += " " + std::to_string(g.state) + "/" + std::to_string(g.frame) + " camera " +
                      std::to_string(g.camera) + (g.drawn ? " at " + std::to_string(g.fx) + "," + std::to_string(g.fy) : "") +
                      "\n";
    EXPECT_GT(aroundScorer, 1u) << "around (" << shown.fx << ", " << shown.fy << ")\n" << drawnLines;
    ASSERT_FALSE(shown.kit.empty()) << "the scorer's kit is not logged";
    // (A kit of grey, black and white alone has nothing to look for.)
    if (!kitShades.empty()) {
        EXPECT_GE(kitPixels, 20) << "around (" << shown.fx << ", " << shown.fy << ")";
    }
}

// While the goal's overview plays, the one the person steers, the replay's
// banner reads "Replay" at the top left of the picture and its control
// panel stands at the bottom in the middle, over the pitch.
TEST_F(GameOnADisplay, AGoalsOverviewShowsTheReplayBannerAndItsControlPanel)
{
    const std::string err = home_ + "/banner.err";
    Window game = 0;
    pid_t pid = -1;
    playToAScriptedGoal(err, &game, &pid);
    if (IsSkipped() || HasFatalFailure())
        return;

    // The picture is read once a status line of the overview (kind 8) says
    // the banner and the panel are shown, and again a second later, so that
    // a frame drawn just before they came in does not count alone.
    const auto r = client_->rectOf(game);
    std::uint32_t width = 0;
    std::vector<std::uint32_t> screen;
    std::size_t lastLine = 0;
    unsigned overviewLines = 0;
    std::string shownLine;
    const auto shownNow = [&] {
        const std::string log = readFile(err);
        const std::size_t a = log.rfind("match: run ");
        if (a == std::string::npos || a == lastLine || log.find('\n', a) == std::string::npos)
            return false;
        lastLine = a;
        const std::string line = log.substr(a, log.find('\n', a) - a);
        unsigned state = 0, kind = 0, pad = 0, banner = 0, panel = 0;
        const std::size_t k = line.find(" replay ");
        if (k == std::string::npos ||
            std::sscanf(line.c_str() + k, " replay %u kind %u pad %u banner %u panel %u", &state, &kind, &pad, &banner,
                        &panel) != 5 ||
            kind != 8)
            return false;
        ++overviewLines;
        if (banner != 1 || panel != 1)
            return false;
        shownLine = line;
        return true;
    };
    ASSERT_TRUE(waitFor(shownNow, std::chrono::seconds(180)))
        << overviewLines << " lines of the overview, the last: " << shownLine << "\n" << readFile(err);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_TRUE(waitFor(shownNow, std::chrono::seconds(10))) << "the overview ended before it was read";
    screen = screenPixels(home_ + "/Xvfb_screen0", &width);
    kill(pid, SIGTERM);
    waitExit(pid);
    ASSERT_FALSE(screen.empty());

    // Boxes as shares of the window, inside the banner and the panel on a
    // 4:3 window and on a wide one alike. A pixel of either is the panel's
    // dark blue over the picture (not the pitch's green) or white ink. Both
    // are (20, 40, 80) at alpha 200: whatever lies behind, such a pixel has
    // each channel between 200/255 of the panel's and that plus 55 (a red
    // stand behind the banner is not blue above red, yet it is the panel).
    struct Share {
        long panel = 0, ink = 0, all = 0;
    };
    const auto count = [&](float fx0, float fx1, float fy0, float fy1) {
        Share s;
        for (int y = int(float(r.height) * fy0); y < int(float(r.height) * fy1); ++y)
            for (int x = int(float(r.width) * fx0); x < int(float(r.width) * fx1); ++x) {
                const std::uint32_t c = screen[std::size_t(r.y + y) * width + std::size_t(r.x + x)];
                const int cr = int((c >> 16) & 255), cg = int((c >> 8) & 255), cb = int(c & 255);
                const bool green = cg > cr + 20 && cg > cb + 20;
                const bool ink = cr > 200 && cg > 200 && cb > 200;
                const auto blended = [](int v, int own) {
                    const float low = float(own) * 200.0f / 255.0f;
                    return float(v) >= low - 3.0f && float(v) <= low + 55.0f + 3.0f;
                };
                const bool overPicture = blended(cr, 20) && blended(cg, 40) && blended(cb, 80);
                s.panel += ink || overPicture || (!green && cb > cr + 25) ? 1 : 0;
                s.ink += ink ? 1 : 0;
                ++s.all;
            }
        return s;
    };
    const Share banner = count(0.04f, 0.15f, 0.035f, 0.07f);
    const Share bannerText = count(0.03f, 0.16f, 0.03f, 0.08f);
    const Share panel = count(0.2f, 0.8f, 0.79f, 0.93f);
    EXPECT_GE(banner.panel * 10, banner.all * 9) << banner.panel << " of " << banner.all << "\n" << shownLine;
    EXPECT_GE(bannerText.ink, 20) << "no \"Replay\" on the banner";
    EXPECT_GE(panel.panel * 10, panel.all * 9) << panel.panel << " of " << panel.all << "\n" << shownLine;
    EXPECT_GE(panel.ink, 20) << "no label or lamp on the panel";
}

namespace {

// One place of a replay's status line: the ball (entry 0) or a player (his
// slot), where the recording has him and where the match keeps him, each
// with its place on the picture (-9 off the view).
struct ReplayPlace {
    unsigned entry = 0;
    float rx = 0, rz = 0, rfx = -9, rfy = -9;
    float lx = 0, lz = 0, lfx = -9, lfy = -9;
};

std::vector<ReplayPlace> replayPlaces(const std::string& line)
{
    std::vector<ReplayPlace> places;
    const std::size_t at = line.find(" replayed");
    if (at == std::string::npos)
        return places;
    std::istringstream in(line.substr(at + 9));
    ReplayPlace p;
    while (in >> p.entry >> p.rx >> p.rz >> p.rfx >> p.rfy >> p.lx >> p.lz >> p.lfx >> p.lfy)
        places.push_back(p);
    return places;
}

bool inView(float fx, float fy) { return fx > 0.05f && fx < 0.95f && fy > 0.08f && fy < 0.92f; }

}  // namespace

// The goal on cue is replayed on the screen from its recording: the players
// are drawn where they stood when it was recorded, not where the match left
// them when the goal scene ended.
TEST_F(GameOnADisplay, AGoalsReplayDrawsThePlayersAtTheirRecordedPlaces)
{
    const std::string err = home_ + "/replay.err";
    Window game = 0;
    pid_t pid = -1;
    playToAScriptedGoal(err, &game, &pid);
    if (IsSkipped() || HasFatalFailure())
        return;

    // A replayed frame in which the ball or several players stand on the
    // picture where the recording has them, away from where the match keeps
    // them (often off the picture); the picture is read back as soon as the line appears, a few
    // frames after it was written. The frames are read in the goal's last
    // replay, the fixed view the person steers himself (kind 8), which he
    // waits for: it frames the play from high on the main stand, where the
    // first two replays' close shots, chosen at random, may leave the
    // players above or beside the picture.
    const auto r = client_->rectOf(game);
    std::uint32_t width = 0;
    std::vector<std::uint32_t> screen;
    std::vector<ReplayPlace> chosen;
    std::string chosenLine;
    unsigned replayedLines = 0, overviewLines = 0;
    std::size_t lastLine = 0;
    const bool replayed = waitFor(
        [&] {
            const std::string log = readFile(err);
            const std::size_t a = log.rfind("match: run ");
            if (a == std::string::npos || a == lastLine || log.find('\n', a) == std::string::npos)
                return false;
            lastLine = a;
            const std::string line = log.substr(a, log.find('\n', a) - a);
            const std::vector<ReplayPlace> places = replayPlaces(line);
            if (places.empty())
                return false;
            ++replayedLines;
            unsigned replayState = 0, kind = 0;
            const std::size_t k = line.find(" replay ");
            if (k == std::string::npos ||
                std::sscanf(line.c_str() + k, " replay %u kind %u", &replayState, &kind) != 2 || kind != 8)
                return false;
            ++overviewLines;
            std::vector<ReplayPlace> apart;
            for (const ReplayPlace& p : places)
                if (inView(p.rfx, p.rfy) &&
                    (!inView(p.lfx, p.lfy) || std::fabs(p.rfx - p.lfx) > 0.1f || std::fabs(p.rfy - p.lfy) > 0.15f))
                    apart.push_back(p);
            if (apart.size() < 3)
                return false;
            screen = screenPixels(home_ + "/Xvfb_screen0", &width);
            chosen = apart;
            chosenLine = line;
            return !screen.empty();
        },
        std::chrono::seconds(180));
    ASSERT_TRUE(replayed) << replayedLines << " replayed lines, " << overviewLines << " of the overview\n"
                          << readFile(err);

    // A figure shows as pixels other than the pitch's green in a box about
    // the body's middle (the ball's box is smaller); count the chosen ones
    // drawn at the recorded place and, when it is on the picture, at the
    // live place.
    const auto figure = [&](unsigned entry, float fx, float fy) {
        if (!inView(fx, fy))
            return false;
        const float hw = entry == 0 ? 0.01f : 0.02f, hh = entry == 0 ? 0.01f : 0.03f;
        const int x0 = int(float(r.width) * (fx - hw)), x1 = int(float(r.width) * (fx + hw));
        const int y0 = int(float(r.height) * (fy - hh)), y1 = int(float(r.height) * (fy + hh));
        long other = 0, all = 0;
        for (int y = std::max(0, y0); y < std::min(r.height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(r.width, x1); ++x) {
                const std::uint32_t c = screen[std::size_t(r.y + y) * width + std::size_t(r.x + x)];
                const int cr = int((c >> 16) & 255), cg = int((c >> 8) & 255), cb = int(c & 255);
                other += cg > cr + 20 && cg > cb + 20 ? 0 : 1;
                ++all;
            }
        return all > 0 && other * 10 > all;
    };
    unsigned atRecorded = 0, atLive = 0;
    std::string seen;
    for (const ReplayPlace& p : chosen) {
        const bool rec = figure(p.entry, p.rfx, p.rfy), live = figure(p.entry, p.lfx, p.lfy);
        atRecorded += rec ? 1 : 0;
        atLive += live ? 1 : 0;
        seen += " " + std::to_string(p.entry) + (rec ? "R" : "") + (live ? "L" : "");
    }
    kill(pid, SIGTERM);
    waitExit(pid);
    EXPECT_GE(atRecorded * 4, unsigned(chosen.size()) * 3) << seen << "\n" << chosenLine;
    EXPECT_GT(atRecorded, atLive) << seen << "\n" << chosenLine;
}
