// How far apart two linked copies of one match stand. Two processes play
// the same seeded match of two computer sides headless, machine 1 hosting a
// LAN session on loopback and machine 2 joining it, their sync frames
// exchanged every frame over the session; after every frame each reports
// where the ball and its 22 players stand. Per half (and for the whole
// match) it prints the largest and the mean distance between the two
// copies of a player and of the ball, in pitch units (1/256 m):
//
//   half=<n> frames=<n> players_max=<x> (slot <s>, frame <f>) players_mean=<x> ball_max=<x> ball_mean=<x>
//
// and at the end each copy's frames and score, and how many copies gave
// their peer up as gone silent. The records travel as the sync format has them;
// the distances are what those records leave between the copies.
//
//   bench_linked_drift [--length <minutes>] [seed]    (length 2, seed 20261214)
//   bench_linked_drift --help
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench/benchMatchSupport.h"
#include "platform/pfNet.h"
#include "prg/demo/demoManager.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameMatchSeed.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/sync/gameSyncLink.h"
#include "prg/system/file/sysFilePool.h"
#include "zq/zqCriModule.h"
#include "zq/zqFileDevice.h"
#include "tools/lib/klvSquadShape.h"

namespace {

constexpr const char* kUsage =
    "usage: bench_linked_drift [--length <minutes>] [seed]\n"
    "  Plays one seeded match of two computer sides on two linked machines\n"
    "  (two processes, a LAN session on loopback) and prints, per half, the\n"
    "  largest and the mean distance between the two copies of each player\n"
    "  and of the ball, in pitch units (256 to the metre).\n"
    "  --length <minutes> the match length setting, 1 to 90 (default 2)\n"
    "  seed               the match's seed (default 20261214)\n";

struct Report {
    std::int32_t frame = 0;  // -1: the copy ended
    std::int8_t period = 0;
    std::uint8_t phase = 0;
    std::uint16_t score[2] = {0, 0};
    float pos[23][3] = {};
};

bool writeAll(int fd, const void* data, std::size_t n)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

bool readAll(int fd, void* data, std::size_t n)
{
    auto* p = static_cast<std::uint8_t*>(data);
    while (n > 0) {
        const ssize_t r = ::read(fd, p, n);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

// A four-four-two and its set-piece takers, as the match bench gives.
void giveFourFourTwo(game::TeamManager* t)
{
    klvtools::fourFourTwo(&t->teamSettings[game::kGameFormationBlocksAt], t->setPieceTakers);
}

std::uint32_t loopback() { return pf::netToNet32(0x7F000001u); }

// The session as the LAN menus set it up: opened on this machine's port,
// hosting or joined, the host given side 0 and the guest side 1.
mpSession* joinSession(int machine, std::uint16_t port, std::uint16_t hostPort)
{
    mpNetSettingsGet().discoveryAddress = loopback();
    mpSession* s = mpSessionCreate();
    if (!mpSessionOpen(s, port))
        return nullptr;
    if (machine == 1) {
        if (!mpSessionHost(s, "Machine one", "Drift", 2))
            return nullptr;
    } else {
        mpJoinOptions o;
        o.announcePrivate = false;
        if (!mpSessionJoin(s, mpSockAddr{loopback(), hostPort}, "Machine two", o))
            return nullptr;
    }
    const bool ready = benchmatch::waitFor([s] {
        if (s->state.load() != kMpHosting && s->state.load() != kMpMember)
            return false;
        std::lock_guard<std::recursive_mutex> hold(s->peerLock);
        int others = 0;
        for (const mpPeer& p : s->slots)
            if (p.index != 0 && p.index != s->local.ownIndex) {
                if (mpLinkState(p.link) != 1)
                    return false;
                ++others;
            }
        return others == 1;
    });
    if (!ready)
        return nullptr;
    std::lock_guard<std::recursive_mutex> hold(s->peerLock);
    for (mpPeer& p : s->slots)
        if (p.index == 1)
            p.flags |= kMpPeerControls;
        else if (p.index != 0)
            p.flags |= kMpPeerControls | kMpPeerSide;
    return s;
}

// One machine's copy, in a process of its own; reports go down `fd`.
int playCopy(int machine, std::uint16_t port, std::uint16_t hostPort, std::uint32_t seed, int length, int fd)
{
    char pattern[] = "/tmp/klv_drift_XXXXXX";
    if (::mkdtemp(pattern) == nullptr || ::chdir(pattern) != 0 || ::mkdir("img", 0755) != 0)
        return 1;
    zqFileDeviceRegister("LOCAL", zqLocalFileDeviceCreate());
    std::uint32_t flags = 0;
    zqCriSetupFileSystem(&flags);
    if (!benchmatch::loadCatalogue("bench_linked_drift"))
        return 1;
    mpStartup();
    mpSession* session = joinSession(machine, port, hostPort);
    if (session == nullptr) {
        std::fprintf(stderr, "bench_linked_drift: machine %d could not join the session\n", machine);
        return 1;
    }
    gameMatchSeedAll(seed);
    benchmatch::Screen screen;
    game::Manager* m = demoManager::createMatchObject(&screen);
    std::vector<datmanPlayerEntry> squads[2] = {benchmatch::makeSquad(0), benchmatch::makeSquad(1)};
    for (int side = 0; side < 2; ++side) {
        const datmanPlayerEntry* entries[kGameSquadSize];
        for (int i = 0; i < kGameSquadSize; ++i)
            entries[i] = &squads[side][static_cast<std::size_t>(i)];
        m->teams[side]->fillSquad(entries);
        giveFourFourTwo(m->teams[side]);
    }
    game::gameMatch()->status.settings.matchLength = static_cast<std::uint8_t>(length);
    if (!gameSyncJoinSession(session))
        return 1;
    sysActorMessage setUp;
    setUp.code = gameMsg::kSetUp;
    setUp.force = 1;
    zqNode::sendMessageEx(m, true, setUp.code, &setUp);
    benchmatch::waitFor([] { return poolAllLoadedRaw(); });
    gameSyncLink link(session);
    gameSyncSetTransport(&link);
    sysActorMessage tick;
    tick.code = gameMsg::kFrameTick;
    const long limit = 2L * static_cast<long>(game::gamePeriodFrames(static_cast<std::uint8_t>(length), 0)) * 3 / 2 +
                       static_cast<long>(game::gamePeriodFrames(1, 0)) * 4;
    for (long frame = 0; frame < limit && !link.lost(); ++frame) {
        if (m->topState == 2 && m->phase == 7 && m->subPhase == 9) {
            anmManager* a = anmManager::peek();
            benchmatch::waitFor([a] { return a->archive(4) != nullptr && a->isArchiveLoaded(4); });
        }
        // A goal's celebration counts its motion set in slot 5 as there from
        // the step after it asked: waiting for it keeps each copy's scene,
        // and its draws, the same from run to run.
        if (m->phase == 5)
            benchmatch::waitFor([] { return anmArcEntryReady(5); });
        zqNode::sendMessage(m, tick.code, &tick);
        if (anmPlayerUpdater* u = anmPlayerUpdater::peek())
            u->endFrame();
        anmPlayerQueuedMask = 0;
        for (gameCursor& c : m->cursors->cursor)
            if (c.controller < 8)
                c.controller = 8;
        Report r;
        r.frame = static_cast<std::int32_t>(frame);
        r.period = game::gameMatch()->status.timer.period;
        r.phase = m->phase;
        r.score[0] = m->teams[0]->scoreWord;
        r.score[1] = m->teams[1]->scoreWord;
        for (int k = 0; k < 3; ++k)
            r.pos[0][k] = m->ball->pos[k];
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            if (const game::Player* p = m->getPlayerRef(slot))
                for (int k = 0; k < 3; ++k)
                    r.pos[slot][k] = p->st.pos[k];
        if (!writeAll(fd, &r, sizeof r))
            break;
        if (m->runState == 0 && game::gameMatch()->clock.endFlag != 0)
            break;
    }
    link.finish();
    gameSyncSetTransport(nullptr);
    Report last;
    last.frame = -1;
    writeAll(fd, &last, sizeof last);
    // The process ends here: the match and the session go with it.
    std::fflush(nullptr);
    ::_exit(link.lost() ? 3 : 0);
}

bool parseNumber(const char* arg, unsigned long max, unsigned long* out)
{
    char* end = nullptr;
    if (arg == nullptr || arg[0] < '0' || arg[0] > '9')
        return false;
    errno = 0;
    const unsigned long v = std::strtoul(arg, &end, 10);
    if (errno != 0 || end == arg || *end != '\0' || v > max)
        return false;
    *out = v;
    return true;
}

float apart(const Report& a, const Report& b, int k)
{
    const float dx = a.pos[k][0] - b.pos[k][0], dy = a.pos[k][1] - b.pos[k][1], dz = a.pos[k][2] - b.pos[k][2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

struct Figures {
    long frames = 0;
    double playerSum = 0, ballSum = 0;
    float playerMax = 0, ballMax = 0;
    int maxSlot = 0;
    long maxFrame = 0;
    void add(const Report& a, const Report& b)
    {
        ++frames;
        const float ball = apart(a, b, 0);
        ballSum += ball;
        ballMax = std::max(ballMax, ball);
        for (int k = 1; k <= 22; ++k) {
            const float d = apart(a, b, k);
            playerSum += d;
            if (d > playerMax)
                playerMax = d, maxSlot = k, maxFrame = a.frame;
        }
    }
    void print(const char* what) const
    {
        if (frames == 0)
            return;
        std::printf("%s frames=%ld players_max=%.1f (slot %d, frame %ld) players_mean=%.1f ball_max=%.1f "
                    "ball_mean=%.1f\n",
                    what, frames, double(playerMax), maxSlot, maxFrame, playerSum / (22.0 * double(frames)),
                    double(ballMax), ballSum / double(frames));
    }
};

}  // namespace

int main(int argc, char** argv)
{
    std::uint32_t seed = 20261214;
    int length = 2;
    bool haveSeed = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        unsigned long v = 0;
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(arg, "--length") == 0) {
            if (i + 1 >= argc || !parseNumber(argv[i + 1], 90, &v) || v == 0) {
                std::fprintf(stderr, "bench_linked_drift: --length needs a number of minutes from 1 to 90\n%s",
                             kUsage);
                return 2;
            }
            length = static_cast<int>(v);
            ++i;
        } else if (arg[0] == '-') {
            std::fprintf(stderr, "bench_linked_drift: unknown option: %s\n%s", arg, kUsage);
            return 2;
        } else if (haveSeed || !parseNumber(arg, 0xFFFFFFFFul, &v)) {
            std::fprintf(stderr, "bench_linked_drift: not a seed: %s\n%s", arg, kUsage);
            return 2;
        } else {
            seed = static_cast<std::uint32_t>(v);
            haveSeed = true;
        }
    }
    // Two free loopback ports (network order) for the two sessions.
    std::uint16_t ports[2] = {};
    for (std::uint16_t& p : ports) {
        const int s = pf::netUdpSocket();
        pf::netBindAny(s, 0);
        p = pf::netLocalPort(s);
        pf::netClose(s);
    }
    int pipes[2][2];
    pid_t pids[2] = {-1, -1};
    for (int c = 0; c < 2; ++c) {
        if (::pipe(pipes[c]) != 0)
            return 1;
        std::fflush(nullptr);
        pids[c] = ::fork();
        if (pids[c] == 0) {
            ::close(pipes[c][0]);
            ::_exit(playCopy(c + 1, ports[c], ports[0], seed, length, pipes[c][1]));
        }
        ::close(pipes[c][1]);
    }
    std::vector<Report> reports[2];
    std::thread readers[2];
    for (int c = 0; c < 2; ++c)
        readers[c] = std::thread([&reports, &pipes, c] {
            Report r;
            while (readAll(pipes[c][0], &r, sizeof r) && r.frame >= 0)
                reports[c].push_back(r);
        });
    for (std::thread& t : readers)
        t.join();
    // A copy that ends (3) because its peer went silent gave it up after the
    // time-out.
    int failed = 0, gaveUp = 0;
    for (pid_t pid : pids) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        gaveUp += code == 3;
        failed += code != 0 && code != 3;
    }
    const std::size_t n = std::min(reports[0].size(), reports[1].size());
    Figures half[4], whole;
    for (std::size_t i = 0; i < n; ++i) {
        const Report& a = reports[0][i];
        const Report& b = reports[1][i];
        if (a.period >= 0 && a.period < 4)
            half[a.period].add(a, b);
        whole.add(a, b);
    }
    for (int h = 0; h < 4; ++h) {
        const std::string what = "half=" + std::to_string(h + 1);
        half[h].print(what.c_str());
    }
    whole.print("match");
    if (n > 0)
        std::printf("seed=%u length=%d frames host=%zu guest=%zu score host=%u-%u guest=%u-%u gave_up=%d "
                    "copies_failed=%d\n",
                    seed, length, reports[0].size(), reports[1].size(), unsigned(reports[0].back().score[0]),
                    unsigned(reports[0].back().score[1]), unsigned(reports[1].back().score[0]),
                    unsigned(reports[1].back().score[1]), gaveUp, failed);
    return failed == 0 && n > 0 ? 0 : 1;
}
