// A whole match, computer against computer, from the match's own start to
// full time at the default match length, headless over the default motion
// catalogue the build made, from a seed. Its last line (but for the lines
// --stats adds behind it) is
//
//   match seed=<n> score=<a>-<b> events=<n> hash=<16 hex digits> unbuilt=<n> simulated_s=<x> wall_s=<y>
//
// so that two builds can be compared: the same seed gives the same score,
// events and hash (a hash of the final match state and the event log);
// unbuilt counts the distinct placeholders the match reached. The line
// before it,
//
//   timing frames_s=<x> waits_s=<x> observer_s=<x> speed=<x> frames_speed=<x>
//
// splits the wall time into the match's own frames, the waits for the file
// threads and this bench's observers, with the simulated seconds per wall
// second over all of it and over the frames alone.
//
//   bench_match [--swap] [--length <minutes>] [--level <0-5>] [--stats] [--possessions]
//               [seed | --seeds A-B]
//   bench_match --help
//
// The two generated squads differ only in their ids and names; --swap hands
// side 0 the squad side 1 gets by default and the other way round, so that
// a result that follows the side rather than the squad shows. --length
// plays a shorter or longer match than the default; --level sets the
// computer's skill level (the match's own is 0, as the demo match builds
// it). Lines before the last
// give each side's goals by half and shots, and the longest a player stayed
// in one action and sub-state (free running and the positional wait aside),
// counted in the frames in which the match ran (a replay holds it still).
//
// --stats prints, after the last line, the match's own statistics as its
// statistics block, team blocks and event log hold them (the bench counts
// none of them itself), and what its read-only observer saw of the ball
// lying still in open play. --possessions prints, after those, how the
// spells of ball control in open play ended (benchPossessionWatch.h).
// --seeds A-B plays each seed of the range in a process of its own, prints
// each one's lines and then the means.
//
// KLV_BENCH_LOSSES=1 prints on standard error a "loss" line each time the
// ball passes in open play from the last controller of one side to a
// player of the other: the loser's action/sub-state while he last had it
// (last) and in the first frame he no longer did (at), his distance to the
// ball, the ball's speed, last toucher, touch kind, state and height then,
// the frames until the winner had it (gap), the winner's action/sub-state,
// distance and the ball's speed, toucher and touch kind when he took it, and
// how long the loser's spell lasted (held).
#include <sys/stat.h>
#include <sys/wait.h>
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
#include "prg/game/gameEvent.h"
#include "prg/game/gameEventLog.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchSeed.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/records/gameStatsCollector.h"
#include "prg/game/records/gameStatsQueries.h"
#include "prg/game/records/gameTeamStats.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/file/sysFilePool.h"
#include "prg/system/file/sysPatchInfo.h"
#include "bench/benchMatchSupport.h"
#include "bench/benchPossessionWatch.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "bench/benchStallWatch.h"
#include "tools/lib/klvDatmanWriter.h"
#include "zq/zqCriModule.h"
#include "zq/zqFileDevice.h"
#include "zq/zqUnbuilt.h"
#include "tools/lib/klvSquadShape.h"
#include "tests/support/klvStillBallWatch.h"

namespace {

using benchmatch::Screen;
using benchmatch::makeSquad;
using benchmatch::waitFor;
using benchmatch::loadCatalogue;

// A four-four-two in the side's first formation block and the set-piece
// takers the default data set names for it (the generated squads carry no
// formation of their own).
void giveFourFourTwo(game::TeamManager* t)
{
    klvtools::fourFourTwo(&t->teamSettings[game::kGameFormationBlocksAt], t->setPieceTakers);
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
    "usage: bench_match [--swap] [--length <minutes>] [--level <0-5>] [--stats]\n"
    "                   [--possessions] [seed | --seeds A-B]\n"
    "  Plays a headless match of two computer sides from the match's start to\n"
    "  full time, from the given seed (default 1), and prints as its last line\n"
    "  (the lines of --stats follow it)\n"
    "  the seed, the score, the event count, a hash of the final match state\n"
    "  and event log, the number of distinct placeholders reached, the\n"
    "  simulated and the wall-clock seconds. The same seed and options give\n"
    "  the same score, events and hash. Lines before it give each side's\n"
    "  goals by half and its shots, the longest stall, and the wall time\n"
    "  split into the match's own frames, the waits for the file threads and\n"
    "  the bench's observers, with the simulated seconds per wall second.\n"
    "  --swap             side 0 plays the squad side 1 gets by default, and\n"
    "                     side 1 side 0's (the score stays side 0 first)\n"
    "  --length <minutes> the match length setting, 1 to 90 (default: the\n"
    "                     match's own, 10)\n"
    "  --level <0-5>      the computer's skill level (default: the match's\n"
    "                     own, 0)\n"
    "  --stats            after the last line, a line per side of the match's\n"
    "                     own statistics (from its statistics block, team\n"
    "                     blocks and event log: goals, shots and on target,\n"
    "                     passes tried and completed, tackles, interceptions,\n"
    "                     fouls, yellow and red cards, corners, free kicks,\n"
    "                     throw-ins, offsides, keeper saves, possession) and a\n"
    "                     line of the play: the share of open play with the\n"
    "                     ball held, and the longest and the total time the\n"
    "                     ball lay still in open play with nobody going to it\n"
    "  --possessions      after those, a line of the spells of ball control in\n"
    "                     open play (a player's own touches ahead and take-backs\n"
    "                     are one spell): how many, their mean length, the share\n"
    "                     shorter than a second, the take-backs per spell, the\n"
    "                     shares that ended with a team-mate, with an opponent\n"
    "                     and in a stoppage, and the mean time the ball then ran\n"
    "                     free before the next player had it\n"
    "  --seeds A-B        plays every seed from A to B, each in a process of\n"
    "                     its own, prints each one's lines and then the means\n"
    "                     of the statistics (with --stats), of the spells (with\n"
    "                     --possessions) and of the goals\n";

namespace {

// The computer's skill level that --level asks for; -1: the match's own.
int benchComLevel = -1;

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

// What --stats prints of one match, and what --seeds averages: per side
// the statistics the match keeps, then the play the observer saw.
constexpr int kSideFigures = 17;
constexpr const char* kSideNames[kSideFigures] = {
    "goals",     "shots",   "on_target", "passes",     "completed", "tackles",  "interceptions", "fouls", "yellow",
    "red",       "corners", "free_kicks", "throw_ins", "offsides",  "saves",    "possession_pct", "held_frames"};
constexpr int kPlayFigures = 4;
constexpr const char* kPlayNames[kPlayFigures] = {"held_pct_of_open_play", "still_longest_s", "still_total_s",
                                                  "slides"};
constexpr int kPossFigures = 8;
constexpr const char* kPossNames[kPossFigures] = {"spells",       "mean_s",         "under_1s_pct", "takebacks",
                                                  "to_mate_pct", "to_opponent_pct", "stoppage_pct", "free_mean_s"};
struct MatchFigures {
    double side[2][kSideFigures] = {};
    double play[kPlayFigures] = {};
    double poss[kPossFigures] = {};
    double score[2] = {};
    double simulated = 0.0, wall = 0.0;
    int rc = 0;
};

// The statistics of the match that is still built, read from its
// statistics block (goals, shots, fouls, cards, possession), its team
// blocks (corners, offsides, frames with the ball held) and its event log
// through the statistics queries (passes, tackles, free kicks, throw-ins,
// saves). The observer's open-play frames, still spells and the slides
// it saw start give the play.
void readFigures(MatchFigures* out, long openFrames, long stillLongest, long stillTotal, long slides, double fps)
{
    datmanStatsStore* block = gameStatsBlockGet();
    const gameEventEntry end = gameStatsLogEnd();
    double held = 0.0;
    for (int side = 0; side < 2; ++side) {
        std::uint8_t* totals =
            block != nullptr ? gamestats::row(gamestats::team(block, side), gamestats::kTotals) : nullptr;
        auto c = [totals](int k) { return totals != nullptr ? double(gamestats::counter(totals, k)) : 0.0; };
        const gameTeamStatsCounts& h = gameTeamStats(side).header;
        double tackles = 0.0;
        for (int n = 0; n < 32; ++n)
            tackles += gameStatsCountPlayer(gameEventPlayerByte(side, n), 0, end, 30);
        // A throw-in is the contact of touch kind 6, logged as kind 2 with
        // the kind in byte 2.
        double throwIns = 0.0;
        for (gameEventEntry e = 0; e < end; ++e) {
            const gameEventLogIndexEntry* i = gameEventLogIndex(e);
            const std::uint8_t* r = gameEventLogRecord(e);
            if (i != nullptr && r != nullptr && i->kind == 2 && i->player != 255 && ((i->player >> 5) & 1) == side &&
                r[2] == 6)
                throwIns += 1.0;
        }
        double* f = out->side[side];
        f[0] = c(gamestats::kGoals);
        f[1] = c(gamestats::kShots);
        f[2] = c(gamestats::kOnTarget);
        f[3] = gameStatsCountTeam(side, 0, end, 24);
        f[4] = gameStatsCountTeam(side, 0, end, 26);
        f[5] = tackles;
        f[6] = gameStatsCountTeam(side, 0, end, 27);
        f[7] = c(gamestats::kFouls);
        f[8] = c(gamestats::kCautions);
        f[9] = c(gamestats::kSendingsOff);
        f[10] = double(h.cornersNear) + double(h.cornersFar);
        f[11] = gameStatsCountTeam(side, 0, end, 19);
        f[12] = throwIns;
        f[13] = h.offsides;
        // A save is a shot of the other side that this side's keeper caught.
        f[14] = gameStatsCountTeam(1 - side, 0, end, 7);
        f[15] = totals != nullptr ? double(gamestats::percent(totals)) : 50.0;
        f[16] = h.possession;
        held += h.possession;
    }
    out->play[0] = openFrames > 0 ? 100.0 * held / double(openFrames) : 0.0;
    out->play[1] = double(stillLongest) / fps;
    out->play[2] = double(stillTotal) / fps;
    out->play[3] = double(slides);
}

// The spells' figures of one match.
void readPossessions(MatchFigures* out, const benchPossessionWatch& w, double fps)
{
    const double n = double(w.spells);
    double* f = out->poss;
    f[0] = n;
    f[1] = n > 0 ? double(w.heldFrames) / n / fps : 0.0;
    f[2] = n > 0 ? 100.0 * double(w.shortSpells) / n : 0.0;
    f[3] = n > 0 ? double(w.regains) / n : 0.0;
    f[4] = n > 0 ? 100.0 * double(w.ends[benchPossessionWatch::kToMate]) / n : 0.0;
    f[5] = n > 0 ? 100.0 * double(w.ends[benchPossessionWatch::kToOpponent]) / n : 0.0;
    f[6] = n > 0 ? 100.0 * double(w.ends[benchPossessionWatch::kStoppage]) / n : 0.0;
    f[7] = w.looseCount > 0 ? double(w.looseFrames) / double(w.looseCount) / fps : 0.0;
}

void printPossessions(const char* prefix, const MatchFigures& f)
{
    std::printf("%spossessions", prefix);
    for (int k = 0; k < kPossFigures; ++k)
        std::printf(" %s=%.*f", kPossNames[k], k == 0 ? 0 : (k == 1 || k == 3 || k == 7) ? 2 : 1, f.poss[k]);
    std::printf("\n");
}

void printFigures(const char* prefix, const MatchFigures& f)
{
    for (int side = 0; side < 2; ++side) {
        std::printf("%sside=%d", prefix, side);
        for (int k = 0; k < kSideFigures; ++k)
            std::printf(" %s=%g", kSideNames[k], f.side[side][k]);
        std::printf("\n");
    }
    std::printf("%splay", prefix);
    for (int k = 0; k < kPlayFigures; ++k)
        std::printf(" %s=%.1f", kPlayNames[k], f.play[k]);
    std::printf("\n");
}

int playOne(std::uint32_t seed, bool swap, int length, bool wantStats, bool wantPossessions, MatchFigures* figures);

}  // namespace

int main(int argc, char** argv)
{
    std::uint32_t seed = 1;
    bool swap = false;
    int length = 0;  // 0: the match's own
    bool haveSeed = false;
    bool wantStats = false;
    bool wantPossessions = false;
    bool range = false;
    std::uint32_t first = 0, last = 0;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        unsigned long v = 0;
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(arg, "--swap") == 0) {
            swap = true;
        } else if (std::strcmp(arg, "--stats") == 0) {
            wantStats = true;
        } else if (std::strcmp(arg, "--possessions") == 0) {
            wantPossessions = true;
        } else if (std::strcmp(arg, "--length") == 0) {
            if (i + 1 >= argc || !parseNumber(argv[i + 1], 90, &v) || v == 0) {
                std::fprintf(stderr, "bench_match: --length needs a number of minutes from 1 to 90\n%s", kUsage);
                return 2;
            }
            length = static_cast<int>(v);
            ++i;
        } else if (std::strcmp(arg, "--level") == 0) {
            if (i + 1 >= argc || !parseNumber(argv[i + 1], 5, &v)) {
                std::fprintf(stderr, "bench_match: --level needs a skill level from 0 to 5\n%s", kUsage);
                return 2;
            }
            benchComLevel = static_cast<int>(v);
            ++i;
        } else if (std::strcmp(arg, "--seeds") == 0) {
            // A-B, A no greater than B, both seeds.
            const char* r = i + 1 < argc ? argv[i + 1] : nullptr;
            const char* dash = r != nullptr ? std::strchr(r, '-') : nullptr;
            unsigned long a = 0, b = 0;
            bool ok = dash != nullptr && !haveSeed && !range;
            if (ok) {
                const std::string lo(r, static_cast<std::size_t>(dash - r));
                ok = parseNumber(lo.c_str(), 0xFFFFFFFFul, &a) && parseNumber(dash + 1, 0xFFFFFFFFul, &b) && a <= b;
            }
            if (!ok) {
                std::fprintf(stderr, "bench_match: --seeds needs a range A-B of seeds, A no greater than B, "
                                     "and no single seed beside it\n%s",
                             kUsage);
                return 2;
            }
            first = static_cast<std::uint32_t>(a);
            last = static_cast<std::uint32_t>(b);
            range = true;
            ++i;
        } else if (arg[0] == '-') {
            std::fprintf(stderr, "bench_match: unknown option: %s\n%s", arg, kUsage);
            return 2;
        } else if (haveSeed || range || !parseNumber(arg, 0xFFFFFFFFul, &v)) {
            std::fprintf(stderr, "bench_match: not a seed: %s\n%s", arg, kUsage);
            return 2;
        } else {
            seed = static_cast<std::uint32_t>(v);
            haveSeed = true;
        }
    }
    if (!range) {
        MatchFigures figures;
        const int rc = playOne(seed, swap, length, wantStats, wantPossessions, &figures);
        if (wantStats)
            printFigures("stats ", figures);
        if (wantPossessions)
            printPossessions("stats ", figures);
        return rc;
    }
    // Each seed in a child process of its own, so that no seed's match
    // inherits anything of the one before: each prints its lines as a
    // single match would, and hands its figures back through a pipe.
    MatchFigures sum;
    int rc = 0;
    std::uint32_t played = 0;
    for (std::uint64_t s = first; s <= last; ++s) {
        int fds[2];
        if (::pipe(fds) != 0) {
            std::fprintf(stderr, "bench_match: no pipe\n");
            return 1;
        }
        std::fflush(stdout);
        const pid_t child = ::fork();
        if (child < 0) {
            std::fprintf(stderr, "bench_match: no child process\n");
            return 1;
        }
        if (child == 0) {
            ::close(fds[0]);
            MatchFigures figures;
            figures.rc =
                playOne(static_cast<std::uint32_t>(s), swap, length, wantStats, wantPossessions, &figures);
            if (wantStats)
                printFigures("stats ", figures);
            if (wantPossessions)
                printPossessions("stats ", figures);
            std::fflush(stdout);
            const char* p = reinterpret_cast<const char*>(&figures);
            std::size_t left = sizeof figures;
            while (left > 0) {
                const ssize_t n = ::write(fds[1], p, left);
                if (n <= 0)
                    break;
                p += n;
                left -= static_cast<std::size_t>(n);
            }
            ::close(fds[1]);
            ::_exit(figures.rc);
        }
        ::close(fds[1]);
        MatchFigures figures;
        char* p = reinterpret_cast<char*>(&figures);
        std::size_t got = 0;
        while (got < sizeof figures) {
            const ssize_t n = ::read(fds[0], p + got, sizeof figures - got);
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        ::close(fds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (got != sizeof figures || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::printf("bench_match: seed %llu did not end its match\n", static_cast<unsigned long long>(s));
            rc = 1;
            continue;
        }
        for (int side = 0; side < 2; ++side)
            for (int k = 0; k < kSideFigures; ++k)
                sum.side[side][k] += figures.side[side][k];
        for (int k = 0; k < kPlayFigures; ++k)
            sum.play[k] += figures.play[k];
        for (int k = 0; k < kPossFigures; ++k)
            sum.poss[k] += figures.poss[k];
        sum.score[0] += figures.score[0];
        sum.score[1] += figures.score[1];
        sum.simulated += figures.simulated;
        sum.wall += figures.wall;
        ++played;
    }
    if (played == 0)
        return 1;
    const double n = played;
    std::printf("means seeds=%u-%u matches=%u score=%.2f-%.2f simulated_s=%.1f wall_s=%.2f\n", first, last, played,
                sum.score[0] / n, sum.score[1] / n, sum.simulated / n, sum.wall / n);
    if (wantStats) {
        MatchFigures mean;
        for (int side = 0; side < 2; ++side)
            for (int k = 0; k < kSideFigures; ++k)
                mean.side[side][k] = sum.side[side][k] / n;
        for (int k = 0; k < kPlayFigures; ++k)
            mean.play[k] = sum.play[k] / n;
        printFigures("means ", mean);
    }
    if (wantPossessions) {
        MatchFigures mean;
        for (int k = 0; k < kPossFigures; ++k)
            mean.poss[k] = sum.poss[k] / n;
        printPossessions("means ", mean);
    }
    return rc;
}

namespace {

int playOne(std::uint32_t seed, bool swap, int length, bool wantStats, bool wantPossessions, MatchFigures* figures)
{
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
        if (benchComLevel >= 0)
            game::gameMatch()->aiFrame.comLevelSetting = benchComLevel;
        const std::uint8_t matchLength = game::gameMatch()->status.settings.matchLength;
        // A pad for each side, both handed to the computer below: the cursor
        // manager starts with pad 0 on side 0 alone, and a side whose cursor
        // the computer drives plays its held player otherwise than a side
        // without one.
        const std::uint8_t pads[8] = {0, 1, 255, 255, 255, 255, 255, 255};
        m->cursors->setPadSides(pads);
        // The match host's listener registry, as the game's host makes one:
        // the match's notifications reach the statistics collector, the
        // situation watcher and the match through it.
        gameListenerRegistry* registry = gameListenerRegistry::create(&screen);
        sysActorMessage setUp;
        setUp.code = gameMsg::kSetUp;
        setUp.force = 1;
        zqNode::sendMessageEx(m, true, setUp.code, &setUp);
        waitFor([] { return poolAllLoadedRaw(); });
        sysActorMessage tick;
        tick.code = gameMsg::kFrameTick;
        // Two halves and their added time, with room for the stoppages (a
        // goal's scene and replays take nearly a minute each, and a match of
        // seven goals is no stall) and, for a short match, for the kick-offs
        // and the half-time break, which take as long whatever the length; a
        // match past this has stopped somewhere.
        const long limit = 2L * static_cast<long>(game::gamePeriodFrames(matchLength, 0)) * 2 +
                           static_cast<long>(game::gamePeriodFrames(1, 0)) * 4;
        long frames = 0;
        bool fullTime = false;
        benchStallWatch stalls;
        benchPossessionWatch possessions;
        struct LossSnap {
            long frame = 0;
            int act = 0, sub = 0;
            float dist = 0.0f, by = 0.0f;
            int bspeed = 0;
            unsigned toucher = 0, touchKind = 0, holder = 0, bstate = 0;
        };
        const bool lossLog = std::getenv("KLV_BENCH_LOSSES") != nullptr;
        std::uint32_t lossSlot = 0;
        long lossFirst = 0;
        bool lossOpen = false;
        LossSnap lossLast, lossAt;
        // The ball in open play: the frames of open play, and the spells in
        // which it lay still with nobody holding it and no player coming
        // closer to it (the longest and their sum).
        long openFrames = 0;
        klvtest::StillBallWatch still;
        // Slides: the frames in which a player goes into the slide (action
        // 13) from another action.
        long slides = 0;
        int lastAction[23] = {};
        // KLV_BENCH_TRACE=<slot>:<first frame>:<last frame> prints that
        // player's action, ready mode, place and the ball's on standard
        // error each frame of the range, with the match phase, whether the
        // match ran a step, the replay kind on screen (-1: none), his motion
        // (id/frame/key frame/frame count) and the ball's controller and
        // holder ids, to read a long spell's cause.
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
        // Where the wall time went: the match's own frames (the tick, the
        // registry's update and the updater's end of frame), the waits for
        // the file threads, and the rest (this loop's observers).
        using Clock = std::chrono::steady_clock;
        Clock::duration tickTime{}, waitTime{};
        const auto t0 = Clock::now();
        for (; frames < limit; ++frames) {
            const auto w0 = Clock::now();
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
            const auto w1 = Clock::now();
            waitTime += w1 - w0;
            const std::uint32_t stepsBefore = m->state.clock.stepCount;
            zqNode::sendMessage(m, tick.code, &tick);
            const bool stepped = m->state.clock.stepCount != stepsBefore;
            // The host's task tree updates the registry once a frame.
            if (registry != nullptr)
                registry->update();
            // The application ends the animation updater's frame after every
            // frame: without it every player stays queued after his first
            // frame and his skeleton is never evaluated again, so that the
            // hands and feet the players meet the ball with stay where the
            // first frame left them.
            if (anmPlayerUpdater* u = anmPlayerUpdater::peek())
                u->endFrame();
            anmPlayerQueuedMask = 0;
            tickTime += Clock::now() - w1;
            if (traceSlot != 0 && frames >= traceFrom && frames <= traceTo) {
                const game::Player* p = m->getPlayerRef(traceSlot);
                const game::Ball* bl = m->ball;
                if (p != nullptr && bl != nullptr)
                    std::fprintf(stderr,
                                 "trace %ld slot=%u act=%d/%d mode=%u sit=%u pos=%.0f,%.0f facing=%u speed=%d "
                                 "ball=%.0f,%.0f,%.0f bspeed=%d bstate=%u touch=%u toucher=%u dist=%d angle=%u "
                                 "phase=%u/%u/%u stepped=%d replay=%d motion=%d/%d/%d/N%d ctl=%u holder=%u\n",
                                 frames, traceSlot, p->st.action, p->st.subState, unsigned(p->st.workByteA),
                                 unsigned(p->keeper.situationMode), p->st.pos[0], p->st.pos[2], unsigned(p->st.facing),
                                 static_cast<int>(p->st.speed), bl->pos[0], bl->pos[1], bl->pos[2],
                                 static_cast<int>(bl->speed), unsigned(bl->state), unsigned(bl->touchKind),
                                 unsigned(bl->toucherLog[0]), static_cast<int>(p->st.ballDist),
                                 unsigned(p->st.ballAngle), unsigned(m->topState), unsigned(m->phase),
                                 unsigned(m->subPhase), int(stepped),
                                 m->recordStore != nullptr && gameIsPlaybackStore() ? int(m->recordStore->kind) : -1,
                                 p->anime != nullptr ? plMotionId(p->anime) : -1,
                                 p->anime != nullptr ? plMotionFrame(p->anime) : -1,
                                 p->anime != nullptr ? plMotionKey(p->anime) : -1,
                                 p->anime != nullptr ? plMotionFrames(plMotionId(p->anime)) : -1,
                                 unsigned(m->state.ballControllerId),
                                 unsigned(m->state.ballHolderId));
            }
            for (std::uint32_t slot = 1; slot <= 22; ++slot) {
                const game::Player* p = m->getPlayerRef(slot);
                if (p == nullptr || !p->isActive())
                    continue;
                stalls.observe(frames, stepped, slot, p->st.action, p->st.subState);
                if (p->st.action == 13 && lastAction[slot] != 13)
                    ++slides;
                lastAction[slot] = p->st.action;
            }
            {
                const game::MatchState& ms = m->state;
                const game::Ball* bl = m->ball;
                const float nearest = klvtest::nearestPlayerToBall(m);
                const bool open = klvtest::inOpenPlay(m);
                if (open)
                    ++openFrames;
                if (wantPossessions) {
                    const std::uint8_t id = ms.ballControllerId;
                    const std::uint8_t slot = gameIsPlayerId(&id) ? gamePlayerNumberOfId(&id) : 0;
                    possessions.observe(frames, open, slot >= 1 && slot <= 22 ? slot : 0,
                                        game::gameMatch() != nullptr && game::gameMatch()->clock.fps > 0
                                            ? static_cast<long>(game::gameMatch()->clock.fps)
                                            : 60);
                }

                if (lossLog) {
                    // The loss watch (KLV_BENCH_LOSSES): the spell's player
                    // stops controlling the ball; the next controller of the
                    // other side closes it.
                    const std::uint8_t id = ms.ballControllerId;
                    const std::uint32_t c = open && gameIsPlayerId(&id) ? gamePlayerNumberOfId(&id) : 0;
                    auto snap = [&](LossSnap& o, std::uint32_t slot) {
                        const game::Player* p = m->getPlayerRef(slot);
                        o.frame = frames;
                        if (p == nullptr || bl == nullptr)
                            return;
                        o.act = p->st.action;
                        o.sub = p->st.subState;
                        const float dx = p->st.pos[0] - bl->pos[0], dz = p->st.pos[2] - bl->pos[2];
                        o.dist = std::sqrt(dx * dx + dz * dz);
                        o.bspeed = bl->speed;
                        o.toucher = bl->toucherLog[0];
                        o.touchKind = bl->touchKind;
                        o.holder = gameIsPlayerId(&ms.ballHolderId) ? gamePlayerNumberOfId(&ms.ballHolderId) : 0;
                        o.bstate = bl->state;
                        o.by = bl->pos[1];
                    };
                    if (!open) {
                        lossSlot = 0;
                        lossOpen = false;
                    } else if (c != 0 && c == lossSlot) {
                        snap(lossLast, c);
                        lossOpen = false;
                    } else if (lossSlot != 0 && !lossOpen) {
                        snap(lossAt, lossSlot);
                        lossAt.holder = c;
                        lossOpen = true;
                    }
                    if (c != 0 && c != lossSlot) {
                        if (lossSlot != 0 && (c <= 11) != (lossSlot <= 11) && bl != nullptr &&
                            m->getPlayerRef(lossSlot) != nullptr) {
                            LossSnap w;
                            snap(w, c);
                            const game::Player* lp = m->getPlayerRef(lossSlot);
                            const float dx = lp->st.pos[0] - bl->pos[0], dz = lp->st.pos[2] - bl->pos[2];
                            std::fprintf(stderr,
                                         "loss seed=%u f=%ld loser=%u last=%d/%d at=%d/%d atdist=%.0f atbs=%d attouch=%u "
                                         "atkind=%u atctl=%u atbstate=%u aty=%.0f gap=%ld winner=%u win=%d/%d "
                                         "wdist=%.0f wbs=%d wtouch=%u wkind=%u loserNow=%d/%d ldist=%.0f held=%ld\n",
                                         seed, frames, lossSlot, lossLast.act, lossLast.sub, lossAt.act, lossAt.sub,
                                         lossAt.dist, lossAt.bspeed, lossAt.toucher, lossAt.touchKind, lossAt.holder,
                                         lossAt.bstate, lossAt.by, frames - lossLast.frame, c, w.act, w.sub, w.dist,
                                         w.bspeed, w.toucher, w.touchKind, lp->st.action, lp->st.subState,
                                         std::sqrt(dx * dx + dz * dz), lossLast.frame - lossFirst);
                        }
                        lossSlot = c;
                        lossFirst = frames;
                        snap(lossLast, c);
                        lossOpen = false;
                    }
                }

                still.observe(frames, open && klvtest::ballLiesStill(m), nearest);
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
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        const double tickWall = std::chrono::duration<double>(tickTime).count();
        const double waitWall = std::chrono::duration<double>(waitTime).count();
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
                        static_cast<double>(stalls.longest) / fpsNow, stalls.longestSlot, stalls.longestAction,
                        stalls.longestSub, stalls.longestFrom);
        }
        zqUnbuiltWatcher().store(nullptr);
        if (wantPossessions) {
            const double fpsNow = game::gameMatch() != nullptr && game::gameMatch()->clock.fps > 0
                                      ? static_cast<double>(game::gameMatch()->clock.fps)
                                      : 60.0;
            readPossessions(figures, possessions, fpsNow);
        }
        if (wantStats) {
            const double fpsNow = game::gameMatch() != nullptr && game::gameMatch()->clock.fps > 0
                                      ? static_cast<double>(game::gameMatch()->clock.fps)
                                      : 60.0;
            readFigures(figures, openFrames, still.longest, still.total, slides, fpsNow);

        }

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
        {
            // The speed over the whole wall time, and over the match's own
            // frames alone.
            const double simulated = static_cast<double>(frames) / (fps > 0 ? fps : 60.0);
            std::printf("timing frames_s=%.2f waits_s=%.2f observer_s=%.2f speed=%.1f frames_speed=%.1f\n", tickWall,
                        waitWall, wall - tickWall - waitWall, wall > 0.0 ? simulated / wall : 0.0,
                        tickWall > 0.0 ? simulated / tickWall : 0.0);
        }
        std::printf("match seed=%u score=%d-%d events=%u hash=%016llx unbuilt=%zu simulated_s=%.1f wall_s=%.2f\n", seed,
                    a, b, events, static_cast<unsigned long long>(h.h), unbuilt,
                    static_cast<double>(frames) / (fps > 0 ? fps : 60.0), wall);
        figures->score[0] = a;
        figures->score[1] = b;
        figures->simulated = static_cast<double>(frames) / (fps > 0 ? fps : 60.0);
        figures->wall = wall;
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

}  // namespace
