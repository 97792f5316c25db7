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
//   bench_match [--swap] [--length <minutes>] [seed]     (seed default 1)
//   bench_match --help
//
// The two generated squads differ only in their ids and names; --swap hands
// side 0 the squad side 1 gets by default and the other way round, so that
// a result that follows the side rather than the squad shows. --length
// plays a shorter or longer match than the default. Lines before the last
// give each side's goals by half and shots, and the longest a player stayed
// in one action and sub-state (free running and the positional wait aside).
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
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
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameEventLog.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchSeed.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/records/gameTeamStats.h"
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
    "usage: bench_match [--swap] [--length <minutes>] [seed]\n"
    "  Plays a headless match of two computer sides from the match's start to\n"
    "  full time, from the given seed (default 1), and prints as its last line\n"
    "  the seed, the score, the event count, a hash of the final match state\n"
    "  and event log, the number of distinct placeholders reached, the\n"
    "  simulated and the wall-clock seconds. The same seed and options give\n"
    "  the same score, events and hash. The line before it gives each side's\n"
    "  goals by half and its shots.\n"
    "  --swap             side 0 plays the squad side 1 gets by default, and\n"
    "                     side 1 side 0's (the score stays side 0 first)\n"
    "  --length <minutes> the match length setting, 1 to 90 (default: the\n"
    "                     match's own, 10)\n";

namespace {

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

}  // namespace

int main(int argc, char** argv)
{
    std::uint32_t seed = 1;
    bool swap = false;
    int length = 0;  // 0: the match's own
    bool haveSeed = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        unsigned long v = 0;
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(arg, "--swap") == 0) {
            swap = true;
        } else if (std::strcmp(arg, "--length") == 0) {
            if (i + 1 >= argc || !parseNumber(argv[i + 1], 90, &v) || v == 0) {
                std::fprintf(stderr, "bench_match: --length needs a number of minutes from 1 to 90\n%s", kUsage);
                return 2;
            }
            length = static_cast<int>(v);
            ++i;
        } else if (arg[0] == '-') {
            std::fprintf(stderr, "bench_match: unknown option: %s\n%s", arg, kUsage);
            return 2;
        } else if (haveSeed || !parseNumber(arg, 0xFFFFFFFFul, &v)) {
            std::fprintf(stderr, "bench_match: not a seed: %s\n%s", arg, kUsage);
            return 2;
        } else {
            seed = static_cast<std::uint32_t>(v);
            haveSeed = true;
        }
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
        std::vector<datmanPlayerEntry> squads[2] = {makeSquad(swap ? 1 : 0), makeSquad(swap ? 0 : 1)};
        for (int side = 0; side < 2; ++side) {
            const datmanPlayerEntry* entries[kGameSquadSize];
            for (int i = 0; i < kGameSquadSize; ++i)
                entries[i] = &squads[side][static_cast<std::size_t>(i)];
            m->teams[side]->fillSquad(entries);
            giveFourFourTwo(m->teams[side]);
        }
        if (length != 0)
            game::gameMatch()->status.settings.matchLength = static_cast<std::uint8_t>(length);
        const std::uint8_t matchLength = game::gameMatch()->status.settings.matchLength;
        // A pad for each side, both handed to the computer below: the cursor
        // manager starts with pad 0 on side 0 alone, and a side whose cursor
        // the computer drives plays its held player otherwise than a side
        // without one.
        const std::uint8_t pads[8] = {0, 1, 255, 255, 255, 255, 255, 255};
        m->cursors->setPadSides(pads);
        sysActorMessage setUp;
        setUp.code = gameMsg::kSetUp;
        setUp.force = 1;
        zqNode::sendMessageEx(m, true, setUp.code, &setUp);
        waitFor([] { return poolAllLoadedRaw(); });
        sysActorMessage tick;
        tick.code = gameMsg::kFrameTick;
        // Two halves and their added time, with room for the stoppages (and,
        // for a short match, for the kick-offs and the half-time break, which
        // take as long whatever the length); a match past this has stopped
        // somewhere.
        const long limit = 2L * static_cast<long>(game::gamePeriodFrames(matchLength, 0)) * 3 / 2 +
                           static_cast<long>(game::gamePeriodFrames(1, 0)) * 4;
        long frames = 0;
        bool fullTime = false;
        // The longest spell any player spends in one action and sub-state,
        // but for free running (7) and the positional wait (130), which last
        // as long as play leaves him alone: a stalled player shows here.
        int lastAction[23] = {}, lastSub[23] = {};
        long since[23] = {};
        long longest = 0;
        int longestSlot = 0, longestAction = 0, longestSub = 0;
        long longestFrom = 0;
        // KLV_BENCH_TRACE=<slot>:<first frame>:<last frame> prints that
        // player's action, ready mode, place and the ball's on standard
        // error each frame of the range, to read a long spell's cause.
        std::uint32_t traceSlot = 0;
        long traceFrom = 0, traceTo = -1;
        if (const char* t = std::getenv("KLV_BENCH_TRACE")) {
            unsigned ts = 0;
            long tf = 0, tt = 0;
            if (std::sscanf(t, "%u:%ld:%ld", &ts, &tf, &tt) == 3 && ts >= 1 && ts <= 22) {
                traceSlot = ts;
                traceFrom = tf;
                traceTo = tt;
            }
        }
        const auto t0 = std::chrono::steady_clock::now();
        for (; frames < limit; ++frames) {
            // A restart's motion archive is read by the file threads: the
            // wait stays outside the match's own frames.
            if (m->topState == 2 && m->phase == 7 && m->subPhase == 9) {
                anmManager* a = anmManager::peek();
                waitFor([a] { return a->archive(4) != nullptr && a->isArchiveLoaded(4); });
            }
            // So is a cut-scene's motion set in slot 5 (a goal's celebration
            // asks for its pattern's): the scene counts a set as there from
            // the step after it asked, and this wait makes that step the
            // same in every run of a seed.
            if (m->phase == 5)
                waitFor([] { return anmArcEntryReady(5); });
            zqNode::sendMessage(m, tick.code, &tick);
            // The application ends the animation updater's frame after every
            // frame: without it every player stays queued after his first
            // frame and his skeleton is never evaluated again, so that the
            // hands and feet the players meet the ball with stay where the
            // first frame left them.
            if (anmPlayerUpdater* u = anmPlayerUpdater::peek())
                u->endFrame();
            anmPlayerQueuedMask = 0;
            if (traceSlot != 0 && frames >= traceFrom && frames <= traceTo) {
                const game::Player* p = m->getPlayerRef(traceSlot);
                const game::Ball* bl = m->ball;
                if (p != nullptr && bl != nullptr)
                    std::fprintf(stderr,
                                 "trace %ld slot=%u act=%d/%d mode=%u sit=%u pos=%.0f,%.0f facing=%u speed=%d "
                                 "ball=%.0f,%.0f,%.0f bspeed=%d bstate=%u touch=%u toucher=%u dist=%d angle=%u\n",
                                 frames, traceSlot, p->st.action, p->st.subState, unsigned(p->st.workByteA),
                                 unsigned(p->keeper.situationMode), p->st.pos[0], p->st.pos[2], unsigned(p->st.facing),
                                 static_cast<int>(p->st.speed), bl->pos[0], bl->pos[1], bl->pos[2],
                                 static_cast<int>(bl->speed), unsigned(bl->state), unsigned(bl->touchKind),
                                 unsigned(bl->toucherLog[0]), static_cast<int>(p->st.ballDist),
                                 unsigned(p->st.ballAngle));
            }
            for (std::uint32_t slot = 1; slot <= 22; ++slot) {
                const game::Player* p = m->getPlayerRef(slot);
                if (p == nullptr || !p->isActive())
                    continue;
                if (p->st.action != lastAction[slot] || p->st.subState != lastSub[slot]) {
                    lastAction[slot] = p->st.action;
                    lastSub[slot] = p->st.subState;
                    since[slot] = frames;
                } else if (p->st.action != 7 && p->st.action != 130 && frames - since[slot] > longest) {
                    longest = frames - since[slot];
                    longestSlot = static_cast<int>(slot);
                    longestAction = p->st.action;
                    longestSub = p->st.subState;
                    longestFrom = since[slot];
                }
            }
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
        const gameTeamStatsCounts& s0 = gameTeamStats(0).header;
        const gameTeamStatsCounts& s1 = gameTeamStats(1).header;
        std::printf("sides%s goals_by_half=%u+%u-%u+%u shots=%u-%u\n", swap ? " swapped" : "",
                    unsigned(s0.periodGoals[0]), unsigned(s0.periodGoals[1]), unsigned(s1.periodGoals[0]),
                    unsigned(s1.periodGoals[1]), unsigned(s0.shots), unsigned(s1.shots));
        {
            const double fpsNow = game::gameMatch() != nullptr && game::gameMatch()->clock.fps > 0
                                      ? static_cast<double>(game::gameMatch()->clock.fps)
                                      : 60.0;
            std::printf("longest_stall_s=%.1f slot=%d action=%d/%d from_frame=%ld\n",
                        static_cast<double>(longest) / fpsNow, longestSlot, longestAction, longestSub, longestFrom);
        }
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
