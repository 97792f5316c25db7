#pragma once
// What the display tests of the title and the match screens share: waiting
// on a condition, reading a file, starting and stopping the game, the
// screen of a server started with -fbdir, and the menus' route from the
// title into a match.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

// A sanitizer build runs the game several times slower: its configuration
// sets the factor by which every wait on the game widens there.
#ifndef KLV_TEST_WAIT_FACTOR
#define KLV_TEST_WAIT_FACTOR 1
#endif

namespace klvdisplaytest {

constexpr int kWaitFactor = KLV_TEST_WAIT_FACTOR;

template <class Pred>
bool waitUntil(Pred pred, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit * kWaitFactor;
    while (std::chrono::steady_clock::now() < end) {
        if (pred())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return pred();
}

inline std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& err,
            int displayFd = -1)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (displayFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, displayFd, 3);
    std::vector<std::string> a = args, e = env;
    std::vector<char*> argv, envp;
    for (std::string& s : a)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    for (std::string& s : e)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, a[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// The display and sound libraries keep a few blocks for good once they
// start (the message bus, SDL's sound driver list): a sanitizer build of
// the game must not report them as leaks of ours when it ends. The list is
// written into `folder`; the game's environment names it.
inline void ignoreLibraryLeaks(std::vector<std::string>& env, const std::string& folder)
{
    const std::string supp = folder + "/library-leaks.supp";
    {
        std::ofstream out(supp);
        out << "leak:libdbus-1.so\nleak:libSDL2-2.0.so\n";
    }
    std::erase_if(env, [](const std::string& e) { return e.rfind("LSAN_OPTIONS=", 0) == 0; });
    env.push_back("LSAN_OPTIONS=suppressions=" + supp);
}

inline void stop(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
}

// The screen of a server started with -fbdir (a window dump of 32-bit
// pixels) as 0xRRGGBB words; empty when it cannot be read.
inline std::vector<std::uint32_t> screen(const std::string& file, std::uint32_t* width)
{
    const std::string s = slurp(file);
    const auto* d = reinterpret_cast<const std::uint8_t*>(s.data());
    auto word = [d](std::size_t i) {
        return std::uint32_t(d[4 * i]) << 24 | std::uint32_t(d[4 * i + 1]) << 16 | std::uint32_t(d[4 * i + 2]) << 8 |
               std::uint32_t(d[4 * i + 3]);
    };
    if (s.size() < 100)
        return {};
    const std::uint32_t header = word(0), w = word(4), h = word(5), order = word(7), bits = word(11),
                        line = word(12), colours = word(19);
    const std::size_t first = std::size_t(header) + std::size_t(colours) * 12;
    if (bits != 32 || w == 0 || line < w * 4 || first > s.size() || (s.size() - first) / line < h)
        return {};
    std::vector<std::uint32_t> out(std::size_t(w) * h);
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) {
            const std::uint8_t* p = d + first + std::size_t(y) * line + std::size_t(x) * 4;
            out[std::size_t(y) * w + x] = order == 0 ? std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0]
                                                     : std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
        }
    *width = w;
    return out;
}

// The keys the menus' route presses, as X key symbols (XK_v, XK_Return),
// so that this header needs no X headers.
constexpr unsigned long kKeyStart = 0x0076;
constexpr unsigned long kKeyDecide = 0xFF0D;

// A person with a keyboard from the title into a match: the start key until
// the top menu shows, decide on its first item (the exhibition), then decide
// on each of the exhibition's pages (controller sides, teams, kits, stadium,
// conditions, the line-ups) until the match starts ("exhibition: step 8" in
// the status log `err`, which the game writes with KLV_LOG_STATUS).
// `tap(key)` presses one key and lets it go on the game's window. A tap can
// be missed at a low frame rate, so each is repeated until its status line
// shows. `atPage(step)` is called once as each step 1 to 6 is first logged,
// before it is decided; it may press keys of its own and answers false to
// stop the route there. False, with the reason in `why`, when a step never
// came.
template <class Tap, class AtPage>
bool playThroughTheMenus(Tap tap, const std::string& err, AtPage atPage, std::string* why)
{
    const auto logged = [&](const std::string& line) { return slurp(err).find(line) != std::string::npos; };
    const auto fail = [&](const std::string& reason) {
        if (why != nullptr)
            *why = reason + "\n" + slurp(err);
        return false;
    };
    if (!waitUntil(
            [&] {
                tap(kKeyStart);
                return logged("main status: TOP_MENU");
            },
            std::chrono::seconds(60)))
        return fail("the start key never led to the top menu");
    if (!waitUntil(
            [&] {
                tap(kKeyDecide);
                return waitUntil([&] { return logged("exhibition: step 1\n"); }, std::chrono::seconds(1));
            },
            std::chrono::seconds(60)))
        return fail("the top menu's first item never opened the exhibition");
    // Step 7 is the match's set-up, passed through within a frame.
    for (int step = 1; step <= 8; ++step) {
        if (step == 7)
            continue;
        const std::string line = "exhibition: step " + std::to_string(step) + "\n";
        if (!waitUntil([&] { return logged(line); }, std::chrono::seconds(step == 1 ? 1 : 90)))
            return fail("the flow stopped before step " + std::to_string(step));
        if (step == 8)
            break;
        if (!atPage(step))
            return fail("the page of step " + std::to_string(step) + " was not as expected");
        // Decide until the next step shows (the team page takes one decide
        // for each side).
        const std::string next = "exhibition: step " + std::to_string(step + 1 == 7 ? 8 : step + 1) + "\n";
        if (!waitUntil(
                [&] {
                    if (logged(next))
                        return true;
                    tap(kKeyDecide);
                    return waitUntil([&] { return logged(next); }, std::chrono::milliseconds(1500));
                },
                std::chrono::seconds(90)))
            return fail("the flow stopped before step " + std::to_string(step + 1 == 7 ? 8 : step + 1));
    }
    return true;
}

template <class Tap>
bool playThroughTheMenus(Tap tap, const std::string& err, std::string* why)
{
    return playThroughTheMenus(tap, err, [](int) { return true; }, why);
}

}  // namespace klvdisplaytest
