// A whole match, computer against computer, from the match's own start to
// full time at the default match length, headless over the default motion
// catalogue the build made, from a seed. Its last line is
//
//   match seed=<n> score=<a>-<b> events=<n> hash=<16 hex digits> unbuilt=<n> simulated_s=<x> wall_s=<y>
//
// so that two builds can be compared: the same seed gives the same score,
// events and hash (a hash of the final match state and the event log);
// unbuilt counts the distinct placeholders the match reached.
//
//   bench_match [seed]     (default 1)
//   bench_match --help
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "prg/datman/player/datmanPlayer.h"
#include "prg/demo/demoManager.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEventLog.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchSeed.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/file/sysFilePool.h"
#include "prg/system/file/sysPatchInfo.h"
#include "bench/benchMatchSupport.h"
#include "tools/lib/klvDatmanWriter.h"
#include "zq/zqCriModule.h"
#include "zq/zqFileDevice.h"
#include "zq/zqUnbuilt.h"

namespace {

using benchmatch::Screen;
using benchmatch::makeSquad;
using benchmatch::waitFor;
using benchmatch::loadCatalogue;

// A four-four-two in the side's first formation block: for line-up
// positions 1..10 the grid codes along and across the pitch and the
// position code (the generated squads carry no formation of their own).
void giveFourFourTwo(game::TeamManager* t)
{
    struct Pos {
        std::uint8_t along, across, code;
    };
    static const Pos kPlaces[10] = {
        {8, 20, 8},  {6, 42, 2},  {6, 62, 6},  {8, 84, 9},   {24, 18, 15},
        {22, 44, 11}, {22, 60, 13}, {24, 86, 16}, {40, 44, 31}, {40, 60, 32},
    };
    std::uint8_t* b = &t->teamSettings[game::kGameFormationBlocksAt];
    for (int p = 1; p <= 10; ++p) {
        b[2 * p - 1] = kPlaces[p - 1].along;
        b[2 * p] = kPlaces[p - 1].across;
        b[21 + p] = kPlaces[p - 1].code;
    }
}


std::mutex gUnbuiltLock;
std::set<std::string> gUnbuilt;
void noteUnbuilt(const char* operation)
{
    std::lock_guard<std::mutex> hold(gUnbuiltLock);
    gUnbuilt.insert(operation);
}

// 64-bit FNV-1a.
struct Hash {
    std::uint64_t h = 0xcbf29ce484222325ull;
    void bytes(const void* p, std::size_t n)
    {
        const auto* b = static_cast<const std::uint8_t*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 0x100000001b3ull;
        }
    }
    void f(float v)
    {
        std::uint32_t u = 0;
        std::memcpy(&u, &v, 4);
        word(u);
    }
    void word(std::uint32_t v)
    {
        const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                   static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
        bytes(b, 4);
    }
};

}  // namespace

constexpr const char* kUsage =
    "usage: bench_match [seed]\n"
    "  Plays a headless match of two computer sides from the match's start to\n"
    "  full time at the default match length, from the given seed (default 1),\n"
    "  and prints as its last line the seed, the score, the event count, a hash\n"
    "  of the final match state and event log, the number of distinct\n"
    "  placeholders reached, the simulated and the wall-clock seconds. The\n"
    "  same seed gives the same score, events and hash.\n";

int main(int argc, char** argv)
{
    std::uint32_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        char* end = nullptr;
        const unsigned long v = std::strtoul(arg, &end, 10);
        if (i > 1 || end == arg || *end != '\0' || arg[0] == '-' || v > 0xFFFFFFFFul) {
            std::fprintf(stderr, "bench_match: not a seed: %s\n%s", arg, kUsage);
            return 2;
        }
        seed = static_cast<std::uint32_t>(v);
    }
    char pattern[] = "/tmp/klv_bench_XXXXXX";
    if (::mkdtemp(pattern) == nullptr || ::chdir(pattern) != 0 || ::mkdir("img", 0755) != 0) {
        std::fprintf(stderr, "bench_match: no temporary folder\n");
        return 1;
    }
    zqFileDeviceProvider* local = zqLocalFileDeviceCreate();
    zqFileDeviceRegister("LOCAL", local);
    std::uint32_t flags = 0;
    zqCriSetupFileSystem(&flags);
    int rc = 0;
    if (!loadCatalogue("bench_match")) {
        std::fprintf(stderr, "bench_match: the motion catalogue did not load\n");
        rc = 1;
    } else {
        zqUnbuiltWatcher().store(&noteUnbuilt);
        gameMatchSeedAll(seed);
        Screen screen;
        game::Manager* m = demoManager::createMatchObject(&screen);
        std::vector<datmanPlayerEntry> squads[2] = {makeSquad(0), makeSquad(1)};
        for (int side = 0; side < 2; ++side) {
            const datmanPlayerEntry* entries[kGameSquadSize];
            for (int i = 0; i < kGameSquadSize; ++i)
                entries[i] = &squads[side][static_cast<std::size_t>(i)];
            m->teams[side]->fillSquad(entries);
            giveFourFourTwo(m->teams[side]);
        }
        const std::uint8_t matchLength = game::gameMatch()->status.settings.matchLength;
        sysActorMessage setUp;
        setUp.code = gameMsg::kSetUp;
        setUp.force = 1;
        zqNode::sendMessageEx(m, true, setUp.code, &setUp);
        waitFor([] { return poolAllLoadedRaw(); });
        sysActorMessage tick;
        tick.code = gameMsg::kFrameTick;
        // Two halves and their added time, with room for the stoppages; a
        // match past this has stopped somewhere.
        const long limit = 2L * static_cast<long>(game::gamePeriodFrames(matchLength, 0)) * 3 / 2;
        long frames = 0;
        bool fullTime = false;
        const auto t0 = std::chrono::steady_clock::now();
        for (; frames < limit; ++frames) {
            // A restart's motion archive is read by the file threads: the
            // wait stays outside the match's own frames.
            if (m->topState == 2 && m->phase == 7 && m->subPhase == 9) {
                anmManager* a = anmManager::peek();
                waitFor([a] { return a->archive(4) != nullptr && a->isArchiveLoaded(4); });
            }
            zqNode::sendMessage(m, tick.code, &tick);
            // Nobody at the pads: the computer plays both sides.
            for (gameCursor& c : m->cursors->cursor)
                if (c.controller < 8)
                    c.controller = 8;
            if (m->runState == 0 && game::gameMatch()->clock.endFlag != 0) {
                fullTime = true;
                ++frames;
                break;
            }
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        zqUnbuiltWatcher().store(nullptr);

        const int a = m->teams[0]->scoreWord;
        const int b = m->teams[1]->scoreWord;
        std::uint8_t header[4] = {};
        gameEventLogGetHeader(header);
        const unsigned events = static_cast<unsigned>(header[2] | (header[3] << 8));
        std::vector<std::uint8_t> log(gameEventLogSnapshotSize);
        gameEventLogSave(log.data());
        Hash h;
        h.word(static_cast<std::uint32_t>(frames));
        h.word(static_cast<std::uint32_t>(a));
        h.word(static_cast<std::uint32_t>(b));
        h.word(m->runState);
        h.bytes(m->stateBytes, sizeof m->stateBytes);
        for (int k = 0; k < 3; ++k)
            h.f(m->ball->pos[k]);
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            const game::Player* p = m->getPlayerRef(slot);
            if (p == nullptr)
                continue;
            for (int k = 0; k < 3; ++k)
                h.f(p->st.pos[k]);
            h.word(p->st.action);
            h.word(p->st.subState);
        }
        h.bytes(log.data(), log.size());
        if (!fullTime) {
            std::printf("bench_match: no full time after %ld frames (run state %u, top state %d, phase %d/%d)\n",
                        frames, m->runState, int(m->topState), int(m->phase), int(m->subPhase));
            rc = 1;
        }
        m->canEnd();
        sysActor::killChildren(&screen);
        std::size_t unbuilt = 0;
        {
            std::lock_guard<std::mutex> hold(gUnbuiltLock);
            unbuilt = gUnbuilt.size();
        }
        const double fps = static_cast<double>(game::gameMatch() != nullptr ? game::gameMatch()->clock.fps : 60);
        std::printf("match seed=%u score=%d-%d events=%u hash=%016llx unbuilt=%zu simulated_s=%.1f wall_s=%.2f\n", seed,
                    a, b, events, static_cast<unsigned long long>(h.h), unbuilt,
                    static_cast<double>(frames) / (fps > 0 ? fps : 60.0), wall);
    }
    anmManager::destroy();
    if (sysFileControlPeek())
        sysFileShutdown(sysFileControlPeek());
    sysFilePatchTableDestroy();
    zqCriShutdownFileSystem();
    zqFileDeviceUnregister("LOCAL");
    delete local;
    std::string command = std::string("rm -rf '") + pattern + "'";
    (void)std::system(command.c_str());
    return rc;
}
