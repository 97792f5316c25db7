#include "prg_game/match/linkedMatchFixture.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <random>
#include <cstdio>
#include <memory>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "prg_game/gameTestSupport.h"
#include "prg_game/restart/restartMatchFixture.h"
#include "prg/demo/demoManager.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameMatchSeed.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/gameEventLog.h"
#include "prg/game/player/sync/gameSync.h"
#include "prg/game/player/sync/gameSyncLink.h"
#include "prg/game/teamAi/gameAiMemory.h"
#include "prg/observe/observe.h"
#include "prg_net/test_mpNetFixture.h"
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

// The session of this copy, as the LAN menus set it up: the game's
// session opened on this copy's port, hosting or joined, each side given
// to one machine (the host side 0, the guest side 1).
// The observer's pair that the game's session added as it was made: its
// pause and resume hooks.
observeNotify gLanHooks[2] = {nullptr, nullptr};

mpSession* openLanSession(int machine, std::uint16_t ownPort, std::uint16_t joinPort)
{
    mpNetSettingsGet().discoveryAddress = mptest::loopback();
    observeRecord* o = observeGet();
    observeNotify before[kObservePairCount][2] = {};
    if (o != nullptr)
        std::memcpy(before, o->pairs, sizeof before);
    mpSession* s = mpSessionCreate();
    for (int i = 0; o != nullptr && i < kObservePairCount; ++i)
        if (o->pairs[i][0] != before[i][0] || o->pairs[i][1] != before[i][1]) {
            gLanHooks[0] = o->pairs[i][0];
            gLanHooks[1] = o->pairs[i][1];
        }
    if (!mpSessionOpen(s, pf::netToNet16(ownPort)))
        return nullptr;
    if (machine == 1) {
        if (!mpSessionHost(s, "Machine one", "Linked match", 2))
            return nullptr;
    } else {
        mpJoinOptions o;
        o.announcePrivate = false;
        if (!mpSessionJoin(s, mptest::at(pf::netToNet16(joinPort)), "Machine two", o))
            return nullptr;
    }
    auto ready = [s] {
        if (s->state.load() != kMpHosting && s->state.load() != kMpMember)
            return false;
        std::lock_guard<std::recursive_mutex> hold(s->peerLock);
        int others = 0;
        for (const mpPeer& p : s->slots)
            if (p.index != 0 && p.index != s->local.ownIndex) {
                ++others;
                if (mpLinkState(p.link) != 1)
                    return false;
            }
        return others == 1;
    };
    if (!mptest::waitFor(ready, 30000))
        return nullptr;
    std::lock_guard<std::recursive_mutex> hold(s->peerLock);
    for (mpPeer& p : s->slots)
        if (p.index == 1)
            p.flags |= kMpPeerControls;
        else if (p.index != 0)
            p.flags |= kMpPeerControls | kMpPeerSide;
    return s;
}

void computerAtEveryPad(game::Manager* m)
{
    for (gameCursor& c : m->cursors->cursor)
        if (c.controller < 8)
            c.controller = 8;
}

std::vector<std::uint8_t> randomBytes(std::mt19937& r, std::size_t n)
{
    std::vector<std::uint8_t> v(n);
    for (auto& b : v)
        b = static_cast<std::uint8_t>(r());
    return v;
}

// Session messages in a peer's name come from another machine (127.0.0.2):
// a reachability probe from a peer's own address but another port moves
// that peer's port to the sender's (a router in between does so), and
// probes carry no authentication, so a sender on the peer's own machine can
// take its traffic over. That is the protocol's, and not tested here.
//
// Sends `count` hostile datagrams at the host (session port ports[0], host
// order) and the guest (ports[1], reached by the host through `relay`), a millisecond's
// pause every 100 of them; counts in `sent` and, while neither copy has
// ended (`ended`), in `whilePlaying`.
// The datagrams are spread over the match's frames from `firstFrame` (the
// host copy's reported frames, `frame`) so that the last goes out two thirds
// of the way to `lastFrame`: the sender pauses only while it is ahead of
// that pace, so a machine that starves it slows it no more than the copies.
void sendHostile(mptest::LossyRelay& relay, const std::uint16_t ports[2], int count, const std::atomic<bool>* ended,
                 const std::atomic<int>* frame, int firstFrame, int lastFrame, int* sent, int* whilePlaying)
{
    std::mt19937 r(20261218);
    mptest::RawSocket near;
    // Another machine: a socket at 127.0.0.2.
    const int far = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    sockaddr_in own{};
    own.sin_family = AF_INET;
    own.sin_addr.s_addr = pf::netToNet32(0x7F000002u);
    const bool farBound = far >= 0 && ::bind(far, reinterpret_cast<const sockaddr*>(&own), sizeof own) == 0;
    const mpSockAddr targets[2] = {mptest::at(pf::netToNet16(ports[0])), mptest::at(pf::netToNet16(ports[1]))};
    for (int i = 0; i < count; ++i) {
        const int t = static_cast<int>(r() % 2);
        const bool toHost = t == 0;
        // The index the target knows its peer by, and its own.
        const std::uint8_t peer = toHost ? 2 : 1, self = toHost ? 1 : 2;
        std::vector<std::uint8_t> d;
        bool fromPeer = false, fromFar = false;
        switch (r() % 8) {
        case 1:  // a datagram of the peer's cut short
            d = relay.captured(toHost, r());
            if (!d.empty())
                d.resize(r() % d.size());
            fromPeer = (r() & 1) != 0;
            break;
        case 2:
        case 3:  // a datagram of the peer's, sent again from its address
            d = relay.captured(toHost, r());
            fromPeer = true;
            break;
        case 4:  // the same from another machine
            d = relay.captured(toHost, r());
            fromFar = true;
            break;
        case 5: {  // a sync part in the peer's name, from another address
            std::vector<std::uint8_t> part = randomBytes(r, kSyncLinkHeader + r() % (kSyncLinkPartSize + 20));
            const std::uint32_t number = r() % 4000, confirm = r() % 4000;
            for (int k = 0; k < 4; ++k) {
                part[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(number >> (8 * k));
                part[static_cast<std::size_t>(4 + k)] = static_cast<std::uint8_t>(confirm >> (8 * k));
            }
            part[8] = static_cast<std::uint8_t>(r() % kSyncLinkParts);
            d = mptest::datagram(peer, self, 0, kSyncLinkChannel, 0, part);
            fromFar = (r() & 1) != 0;
            break;
        }
        case 6: {  // a session message in the peer's name, from another machine
            std::vector<std::uint8_t> m = randomBytes(r, 4 + r() % 600);
            mpPut16(m.data(), static_cast<std::uint16_t>(1 + r() % 14));
            const std::uint8_t flags = static_cast<std::uint8_t>(
                MP_FLAG_SESSION | ((r() & 1) ? MP_FLAG_RELIABLE : 0) | ((r() & 3) == 0 ? MP_FLAG_SEQUENCED : 0));
            d = mptest::datagram(peer, (r() & 1) ? self : kMpDestAll, flags, 0, r() % 64, m);
            fromFar = true;
            break;
        }
        case 7:  // anything, with a wrong check
            d = mptest::datagram(static_cast<std::uint8_t>(r()), static_cast<std::uint8_t>(r()),
                                 static_cast<std::uint8_t>(r()), static_cast<std::uint8_t>(r() % 4), r(),
                                 randomBytes(r, r() % 1000), false);
            break;
        default:
            break;
        }
        if (d.empty() && !fromPeer)
            d = randomBytes(r, r() % 1500);
        if (fromPeer)
            relay.replay(toHost, d);
        else if (fromFar && farBound) {
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_addr.s_addr = targets[t].address;
            to.sin_port = targets[t].port;
            ::sendto(far, d.data(), d.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        } else
            near.send(d, targets[t]);
        ++*sent;
        if (!ended[0].load() && !ended[1].load())
            ++*whilePlaying;
        const long long span = std::max(1, (lastFrame - firstFrame) * 2 / 3);
        while (!ended[0].load() && !ended[1].load() &&
               (static_cast<long long>(i) + 1) * span > static_cast<long long>(frame->load() - firstFrame) * count)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (far >= 0)
        ::close(far);
}

}  // namespace

void LinkedMatch::playCopy(const WholeMatchOptions& options, int machine, std::uint16_t ownPort,
                           std::uint16_t joinPort, int reportFd, int frames, int quitAfter, int pauseAt,
                           int pauseMs, bool cutScene)
{
    gameMatchSeedAll(options.seed);
    if (!options.memory.empty()) {
        ASSERT_TRUE(gameAiMemoryLoadBlock(options.memory.data(), options.memory.size()));
    }
    mpSession* session = openLanSession(machine, ownPort, joinPort);
    ASSERT_NE(session, nullptr) << "machine " << machine << " could not join the session";

    Match match;
    match.screen->passUpdateDown = false;
    ASSERT_TRUE(match.build());
    game::Manager* m = match.manager;
    // Only the host judges: the guest applies the judgements that come
    // with the host's sync frames.
    ASSERT_TRUE(gameSyncJoinSession(session));
    gameSyncStateRecord& sync = gameSyncState();
    EXPECT_EQ(sync.ownMachine, machine);
    for (game::TeamManager* t : m->teams)
        giveFourFourTwo(t);
    game::gameMatch()->status.settings.matchLength = options.matchLength;
    ASSERT_TRUE(match.setUp());
    computerAtEveryPad(m);

    auto ownLink = std::make_unique<gameSyncLink>(session);
    gameSyncLink& link = *ownLink;
    gameSyncSetTransport(&link);
    LinkedEnd end;
    std::thread resumer;
    for (int n = 0; n < frames; ++n) {
        if (quitAfter > 0 && n == quitAfter) {
            mpSessionClose(session);
            break;
        }
        if (m->topState == 2 && m->phase == 7 && m->subPhase == 9) {
            anmManager* a = anmManager::peek();
            klvtest::eventually([a] { return a->archive(4) != nullptr && a->isArchiveLoaded(4); });
        }
        // A cut-scene's motion set in slot 5 (a goal's celebration asks for
        // its pattern's) is read by the file threads too: the scene counts a
        // set as there from the step after it asked, and this wait makes
        // that step the same in every run of a copy, as the whole-match
        // tests do, so that a run can be compared frame by frame with a
        // clean run through a goal.
        if (m->phase == 5)
            klvtest::eventually([] { return anmArcEntryReady(5); });
        match.frame();
        computerAtEveryPad(m);
        // Told to cut its goal scene, the copy does what the skip button
        // does 3 s into the celebration: the end test holds at the next
        // frame.
        if (auto* d = dynamic_cast<demoManager*>(m);
            cutScene && d != nullptr && m->phase == 5 && d->currentKind == 0 && d->phaseWork[0] == 2 &&
            d->goalScene.frameCount >= 3 * game::gameFps()) {
            d->goalScene.frameCount = d->goalScene.endFrame;
            cutScene = false;
        }
        LinkedFrameReport r;
        r.frame = n;
        r.top = m->topState;
        r.phase = m->phase;
        r.subPhase = m->subPhase;
        r.sent = 1;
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
        r.refused = sync.refused;
        r.lost = link.lost() ? 1 : 0;
        if (!writeAll(reportFd, &r, sizeof r))
            break;
        end.frames = n + 1;
        const game::MatchState* s = game::gameMatch();
        if (m->runState == 0 && s != nullptr && s->clock.endFlag != 0) {
            end.fullTime = 1;
            break;
        }
        // A peer gone silent ends the match here: nothing more will come.
        if (link.lost())
            break;
        if (pauseAt > 0 && n + 1 == pauseAt) {
            ASSERT_TRUE(gLanHooks[0] != nullptr && gLanHooks[1] != nullptr)
                << "the session put its hooks in the observer";
            gLanHooks[0]();
            end.pauseSeen = session->suspended.load() != 0 ? 1 : 0;
            resumer = std::thread([session, pauseMs, &end] {
                std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
                gLanHooks[1]();
                if (end.pauseSeen == 1 && session->suspended.load() == 0)
                    end.pauseSeen = 2;
            });
        }
    }
    if (resumer.joinable())
        resumer.join();
    // The match is over here (or this machine was switched off): the peer
    // is told, so that it waits for no frame beyond this one.
    link.finish();
    gameSyncSetTransport(nullptr);
    end.lost = link.lost() ? 1 : 0;
    end.longestWaitMs = link.longestWaitMs();
    end.refusedParts = link.refused();
    for (const mpEvent& e : mptest::events(session))
        if (e.code == kMpEventLost)
            std::snprintf(end.message, sizeof end.message, "%s", "the connection to the game is lost");
    std::vector<std::uint8_t> log(gameEventLogSnapshotSize);
    gameEventLogSave(log.data());
    gameEventLogGetHeader(end.logHeader);
    LinkedFrameReport last;
    last.frame = -1;
    writeAll(reportFd, &last, sizeof last);
    writeAll(reportFd, &end, sizeof end);
    writeAll(reportFd, log.data(), log.size());
    match.end();
    ownLink.reset();  // off the session's channel before the session goes
    mpSessionDestroy();
}

LinkedRun runLinkedCopies(const std::string& copyTest, const LinkedRunOptions& options)
{
    LinkedRun run;
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) {
        run.error = "no path to this program";
        return run;
    }
    self[n] = 0;
    // Each copy's session port; the guest joins the host's, or the relay's
    // side that passes to the host.
    const std::uint16_t ports[2] = {pf::netToNet16(mptest::freePort()), pf::netToNet16(mptest::freePort())};
    std::unique_ptr<mptest::LossyRelay> relay;
    std::uint16_t joinPort = ports[0];
    if (options.lossPercent > 0 || options.hostileDatagrams > 0) {
        relay = std::make_unique<mptest::LossyRelay>(pf::netToNet16(ports[1]), pf::netToNet16(ports[0]), 20261217);
        relay->dropPercent = options.lossPercent;
        relay->setLossy(options.lossPercent > 0);
        joinPort = pf::netToNet16(relay->memberSide().port);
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
        env[c].push_back(std::string(kLinkedPortEnv) + "=" + std::to_string(ports[c]));
        env[c].push_back(std::string(kLinkedJoinPortEnv) + "=" + std::to_string(joinPort));
        if (options.frames > 0)
            env[c].push_back(std::string(kLinkedFramesEnv) + "=" + std::to_string(options.frames));
        if (c == 1 && options.guestCutsTheGoalScene)
            env[c].push_back(std::string(kLinkedCutSceneEnv) + "=1");
        if (options.scriptGoalAt > 0)
            env[c].push_back("KLV_SCRIPT_GOAL=" + std::to_string(options.scriptGoalAt));
        if (c == 1 && options.guestPausesAt > 0)
            env[c].push_back(std::string(kLinkedPauseEnv) + "=" + std::to_string(options.guestPausesAt) + "," +
                             std::to_string(options.guestPauseMs));
        if (c == 1 && options.guestQuitsAfter > 0)
            env[c].push_back(std::string(kLinkedQuitEnv) + "=" + std::to_string(options.guestQuitsAfter));
        env[c].push_back(std::string(kLinkedReportFdEnv) + "=" + std::to_string(reports[c][1]));
        for (std::string& e : env[c])
            envp[c].push_back(e.data());
        envp[c].push_back(nullptr);
    }
    pid_t pids[2] = {-1, -1};
    for (int c = 0; c < 2; ++c) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(reports[c][0]);
            ::close(reports[1 - c][0]);
            ::close(reports[1 - c][1]);
            ::execle(self, self, filter.c_str(), "--gtest_brief=1", static_cast<char*>(nullptr), envp[c].data());
            ::_exit(127);
        }
        pids[c] = pid;
    }
    for (auto& p : reports)
        ::close(p[1]);
    // Both reports are read at once: a copy blocked on a full pipe would
    // stop its peer too.
    std::thread readers[2];
    std::atomic<int> reported[2] = {0, 0};
    std::atomic<bool> ended[2] = {false, false};
    for (int c = 0; c < 2; ++c)
        readers[c] = std::thread([&run, &reports, &reported, &ended, c] {
            LinkedFrameReport r;
            while (readAll(reports[c][0], &r, sizeof r, kPeerWaitMs * 2) && r.frame >= 0) {
                run.copy[c].push_back(r);
                ++reported[c];
            }
            ended[c] = true;
            if (r.frame < 0 && readAll(reports[c][0], &run.end[c], sizeof run.end[c], kPeerWaitMs)) {
                run.eventLog[c].resize(gameEventLogSnapshotSize);
                if (!readAll(reports[c][0], run.eventLog[c].data(), run.eventLog[c].size(), kPeerWaitMs))
                    run.eventLog[c].clear();
            }
            ::close(reports[c][0]);
        });
    // The hostile datagrams start once the match is under way.
    std::thread hostile;
    if (options.hostileDatagrams > 0 && relay)
        hostile = std::thread([&] {
            while (reported[0].load() < 200 && !ended[0].load() && !ended[1].load())
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            sendHostile(*relay, ports, options.hostileDatagrams, ended, &reported[0], 200, options.frames,
                        &run.hostileSent, &run.hostileWhilePlaying);
        });
    for (std::thread& t : readers)
        t.join();
    if (hostile.joinable())
        hostile.join();
    for (int c = 0; c < 2; ++c) {
        if (pids[c] <= 0) {
            run.error = "a copy could not be started";
            continue;
        }
        int status = 0;
        ::waitpid(pids[c], &status, 0);
        run.exitStatus[c] = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (relay) {
        run.dropped = relay->dropped.load();
        run.reordered = relay->reordered.load();
    }
    return run;
}

}  // namespace gametest
