#include "prg_game/match/linkedMatchFixture.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "prg_game/gameTestSupport.h"
#include "prg_game/restart/restartMatchFixture.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameMatchSeed.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/sync/gameSync.h"
#include "prg/game/teamAi/gameAiMemory.h"
#include "support/klvTestWait.h"

namespace gametest {

namespace {

// A copy waits this long for its peer's packet before it gives up (the
// peer has died or hangs); far beyond any frame's time.
constexpr int kPeerWaitMs = 120000;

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

bool readAll(int fd, void* data, std::size_t n, int waitMs)
{
    auto* p = static_cast<std::uint8_t*>(data);
    while (n > 0) {
        pollfd q{fd, POLLIN, 0};
        const int ready = ::poll(&q, 1, waitMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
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

// The loopback queue: each machine sends one frame a match frame (the match's
// frame step), and the peer's frame of the same match frame is waited for
// at the receive that follows it, so the two copies run in lockstep.
struct SocketLink : gameSyncTransport {
    int fd = -1;
    long sent = 0, received = 0;
    int sentThisFrame = 0;
    bool broken = false;

    void send(const std::uint8_t* frame) override
    {
        if (broken)
            return;
        broken = !writeAll(fd, frame, kSyncFrameSize);
        ++sent;
        ++sentThisFrame;
    }
    bool receive(std::uint8_t* frame) override
    {
        if (broken || received >= sent)
            return false;
        broken = !readAll(fd, frame, kSyncFrameSize, kPeerWaitMs);
        ++received;
        return !broken;
    }
};

void computerAtEveryPad(game::Manager* m)
{
    for (gameCursor& c : m->cursors->cursor)
        if (c.controller < 8)
            c.controller = 8;
}

}  // namespace

void LinkedMatch::playCopy(const WholeMatchOptions& options, int machine, int linkFd, int reportFd, int frames)
{
    gameMatchSeedAll(options.seed);
    if (!options.memory.empty()) {
        ASSERT_TRUE(gameAiMemoryLoadBlock(options.memory.data(), options.memory.size()));
    }

    Match match;
    match.screen->passUpdateDown = false;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    // A two-machine LAN match: machine 1 hosts the session; the peers'
    // judgements travel by the LAN layer's own messages, which this link
    // does not carry, so each copy judges for itself.
    m->network = 1;
    gameSyncStateRecord& sync = gameSyncState();
    sync.ownMachine = static_cast<std::uint8_t>(machine);
    sync.machineCount = 2;
    sync.sessionHost = machine == 1 ? 1 : 0;
    for (game::TeamManager* t : m->teams)
        giveFourFourTwo(t);
    game::gameMatch()->status.settings.matchLength = options.matchLength;
    ASSERT_TRUE(match.setUp());
    computerAtEveryPad(m);

    SocketLink link;
    link.fd = linkFd;
    gameSyncSetTransport(&link);
    for (int n = 0; n < frames; ++n) {
        if (m->topState == 2 && m->phase == 7 && m->subPhase == 9) {
            anmManager* a = anmManager::peek();
            klvtest::eventually([a] { return a->archive(4) != nullptr && a->isArchiveLoaded(4); });
        }
        link.sentThisFrame = 0;
        match.frame();
        computerAtEveryPad(m);
        LinkedFrameReport r;
        r.frame = n;
        r.top = m->topState;
        r.phase = m->phase;
        r.subPhase = m->subPhase;
        r.sent = static_cast<std::uint8_t>(link.sentThisFrame);
        r.score[0] = m->teams[0]->scoreWord;
        r.score[1] = m->teams[1]->scoreWord;
        for (int k = 0; k < 3; ++k)
            r.pos[0][k] = m->ball->pos[k];
        r.clock = gameSyncClock();
        r.token = sync.ballToken;
        r.ballState = m->ball->state;
        if (const game::MatchState* ms = game::gameMatch()) {
            r.holder = ms->ballHolderId;
            r.controller = ms->ballControllerId;
        }
        for (std::uint32_t slot = 0; slot < kGameSlots; ++slot)
            r.applied[slot] = sync.lastPlayerStamp[slot];
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            if (const game::Player* p = m->getPlayerRef(slot)) {
                for (int k = 0; k < 3; ++k)
                    r.pos[slot][k] = p->st.pos[k];
                r.action[slot] = p->st.action;
                r.subState[slot] = p->st.subState;
                r.target[slot][0] = p->st.targetX;
                r.target[slot][1] = p->st.targetZ;
            }
        if (!writeAll(reportFd, &r, sizeof r))
            break;
        const game::MatchState* s = game::gameMatch();
        if (link.broken || (m->runState == 0 && s != nullptr && s->clock.endFlag != 0))
            break;
    }
    gameSyncSetTransport(nullptr);
    EXPECT_FALSE(link.broken) << "the peer went away";
    match.end();
}

LinkedRun runLinkedCopies(const std::string& copyTest)
{
    LinkedRun run;
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) {
        run.error = "no path to this program";
        return run;
    }
    self[n] = 0;
    int link[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, link) != 0) {
        run.error = "no socket pair";
        return run;
    }
    int reports[2][2];
    for (auto& p : reports)
        if (::pipe(p) != 0) {
            run.error = "no pipe";
            return run;
        }
    const std::string filter = "--gtest_filter=" + copyTest;
    // Everything the copies need is made before the fork: between fork and
    // exec a copy only closes and execs.
    std::vector<std::string> env[2];
    std::vector<char*> envp[2];
    for (int c = 0; c < 2; ++c) {
        for (char** e = environ; *e != nullptr; ++e)
            env[c].emplace_back(*e);
        env[c].push_back(std::string(kLinkedMachineEnv) + "=" + std::to_string(c + 1));
        env[c].push_back(std::string(kLinkedLinkFdEnv) + "=" + std::to_string(link[c]));
        env[c].push_back(std::string(kLinkedReportFdEnv) + "=" + std::to_string(reports[c][1]));
        for (std::string& e : env[c])
            envp[c].push_back(e.data());
        envp[c].push_back(nullptr);
    }
    pid_t pids[2] = {-1, -1};
    for (int c = 0; c < 2; ++c) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(link[1 - c]);
            ::close(reports[c][0]);
            ::close(reports[1 - c][0]);
            ::close(reports[1 - c][1]);
            ::execle(self, self, filter.c_str(), "--gtest_brief=1", static_cast<char*>(nullptr), envp[c].data());
            ::_exit(127);
        }
        pids[c] = pid;
    }
    ::close(link[0]);
    ::close(link[1]);
    for (auto& p : reports)
        ::close(p[1]);
    // Both reports are read at once: a copy blocked on a full pipe would
    // stop its peer too.
    std::thread readers[2];
    for (int c = 0; c < 2; ++c)
        readers[c] = std::thread([&run, &reports, c] {
            LinkedFrameReport r;
            while (readAll(reports[c][0], &r, sizeof r, kPeerWaitMs * 2))
                run.copy[c].push_back(r);
            ::close(reports[c][0]);
        });
    for (std::thread& t : readers)
        t.join();
    for (int c = 0; c < 2; ++c) {
        if (pids[c] <= 0) {
            run.error = "a copy could not be started";
            continue;
        }
        int status = 0;
        ::waitpid(pids[c], &status, 0);
        run.exitStatus[c] = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return run;
}

}  // namespace gametest
