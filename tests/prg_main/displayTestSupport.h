#pragma once
// What the display tests of the title and the match screens share: waiting
// on a condition, reading a file, starting and stopping the game, and the
// screen of a server started with -fbdir.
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

namespace klvdisplaytest {

template <class Pred>
bool waitUntil(Pred pred, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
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

}  // namespace klvdisplaytest
