// Time from start to the title: starts the game headless (dummy video and
// audio, a home folder of its own) on the default data set next to it, and
// measures the wall-clock time until it reports the title state on its
// status log; then the share of one core the game takes while it idles at
// the still title (its processor time over the wall-clock time of a few
// seconds there); then ends it with a signal. Prints each run and the
// medians.
//
//   bench_boot [runs] [program]    (default 5 runs of the built game)
//   bench_boot --help
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kTitleLine = "main status: TITLE_LOOP";
constexpr double kGiveUpSeconds = 20.0;
// The title settles first; then its idle cost is measured over this long.
constexpr double kSettleSeconds = 0.5;
constexpr double kIdleSeconds = 3.0;

struct Run {
    double toTitle = -1.0;  // seconds; negative when the title was not reached
    double idleShare = -1.0;  // processor time over wall-clock time at the title
};

// The processor time (user and system) the process has used, in seconds;
// negative when it cannot be read.
double processorSeconds(pid_t pid)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (f == nullptr)
        return -1.0;
    char line[2048];
    const bool got = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    if (!got)
        return -1.0;
    // Fields after the command (in parentheses, which may hold spaces):
    // state is field 3, utime 14 and stime 15.
    const char* p = std::strrchr(line, ')');
    if (p == nullptr)
        return -1.0;
    unsigned long long user = 0, system = 0;
    if (std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &user, &system) != 2)
        return -1.0;
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Keeps reading the game's standard error (so that it never blocks on a
// full pipe) for `seconds`; false when the game ended.
bool drainFor(int fd, double seconds, std::string& text)
{
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        pollfd p = {fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(std::max<long long>(1, left))) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

// Waits up to `seconds` for the child to end; true when it did.
bool reap(pid_t pid, double seconds)
{
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return true;
        if (Clock::now() >= end)
            return false;
        usleep(2000);
    }
}

// One boot: the seconds to the title line (negative when the game ended or
// stayed silent before it) and the idle share at the title.
Run bootOnce(const std::string& program)
{
    Run run;
    char pattern[] = "/tmp/klv_bench_boot_XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return run;
    const std::string home = pattern;
    const std::string runtime = home + "/runtime";
    mkdir(runtime.c_str(), 0700);

    std::vector<std::string> env = {"HOME=" + home,
                                    "XDG_RUNTIME_DIR=" + runtime,
                                    "XDG_CONFIG_HOME=" + home + "/config",
                                    "SDL_VIDEODRIVER=dummy",
                                    "SDL_AUDIODRIVER=dummy",
                                    "KLV_LOG_STATUS=1"};
    if (const char* path = std::getenv("PATH"))
        env.push_back(std::string("PATH=") + path);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string name = program;
    std::vector<char*> argv = {name.data(), nullptr};
    pid_t pid = -1;
    const auto start = Clock::now();
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    double seconds = -1.0;
    if (rc == 0) {
        std::string text;
        for (;;) {
            const double waited = std::chrono::duration<double>(Clock::now() - start).count();
            if (waited > kGiveUpSeconds)
                break;
            pollfd p = {fds[0], POLLIN, 0};
            if (poll(&p, 1, 50) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0)
                break;  // the game ended
            text.append(buffer, static_cast<std::size_t>(n));
            if (text.find(kTitleLine) != std::string::npos) {
                seconds = std::chrono::duration<double>(Clock::now() - start).count();
                break;
            }
        }
        if (seconds >= 0.0 && drainFor(fds[0], kSettleSeconds, text)) {
            const double cpu0 = processorSeconds(pid);
            const auto wall0 = Clock::now();
            const bool alive = drainFor(fds[0], kIdleSeconds, text);
            const double cpu1 = processorSeconds(pid);
            const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
            if (alive && cpu0 >= 0.0 && cpu1 >= cpu0 && wall > 0.0)
                run.idleShare = (cpu1 - cpu0) / wall;
        }
        kill(pid, SIGTERM);
        if (!reap(pid, 10.0)) {
            kill(pid, SIGKILL);
            reap(pid, 10.0);
        }
        if (seconds < 0.0)
            std::fprintf(stderr, "bench_boot: no title; the game wrote:\n%s\n", text.c_str());
    }
    close(fds[0]);
    std::error_code e;
    std::filesystem::remove_all(home, e);
    run.toTitle = seconds;
    return run;
}

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.size() % 2 == 1 ? values[values.size() / 2]
                                  : (values[values.size() / 2 - 1] + values[values.size() / 2]) / 2.0;
}

}  // namespace

constexpr const char* kUsage =
    "usage: bench_boot [runs] [program]\n"
    "  Starts the game `runs` times (default 5) headless, with a home folder of its\n"
    "  own, on the default data set next to it, and prints the wall-clock time from\n"
    "  the start of the process to the title state of each run and their median,\n"
    "  and the share of one core the game takes while it idles at the still title\n"
    "  (processor time over wall-clock time of 3 seconds there).\n"
    "  `program` defaults to the game this build made.\n";

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    char* end = nullptr;
    if (argc > 3 || (argc > 1 && (std::strtol(argv[1], &end, 10) <= 0 || *end != '\0'))) {
        std::fprintf(stderr, "%s: not understood\n%s", argv[0], kUsage);
        return 2;
    }
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    const std::string program = argc > 2 ? argv[2] : KLV_GAME_PROGRAM;
    std::vector<double> times;
    std::vector<double> shares;
    for (int i = 0; i < runs; ++i) {
        const Run r = bootOnce(program);
        if (r.toTitle < 0.0) {
            std::fprintf(stderr, "bench_boot: run %d did not reach the title\n", i + 1);
            return 1;
        }
        times.push_back(r.toTitle);
        if (r.idleShare >= 0.0) {
            shares.push_back(r.idleShare);
            std::printf("bench_boot: run %d: %.3f s to the title, %.1f %% of a core idling there\n", i + 1,
                        r.toTitle, 100.0 * r.idleShare);
        } else {
            std::printf("bench_boot: run %d: %.3f s to the title (idle share not measured)\n", i + 1, r.toTitle);
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("bench_boot: start to title: median %.3f s of %d runs (fastest %.3f s, slowest %.3f s)\n",
                medianOf(times), runs, times.front(), times.back());
    if (!shares.empty()) {
        std::sort(shares.begin(), shares.end());
        std::printf("bench_boot: idle at the title: median %.1f %% of a core (lowest %.1f %%, highest %.1f %%)\n",
                    100.0 * medianOf(shares), 100.0 * shares.front(), 100.0 * shares.back());
    }
    return 0;
}
