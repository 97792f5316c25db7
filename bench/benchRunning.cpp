// Match steps a second on one core with the players running: a headless
// match over the default motion catalogue the build made, every player sent
// by free running to seeded random points over the pitch, a new point
// whenever he stands at his last one or has stopped short of it. Behaviour
// 55 keeps the players' think from replacing those points with their role
// positions, as in the run tests, so the outfield players keep running for
// the whole measurement (in play a keeper's own think, which it leaves on,
// keeps him to his guard); the share of player-steps in motion is printed to
// show it.
//
//   bench_running [seconds]     (default 5)
//   bench_running --help
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/benchCommandLine.h"
#include "prg/datman/player/datmanPlayer.h"
#include "prg/demo/demoManager.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/loco/gamePlayerRunFields.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/file/sysPatchInfo.h"
#include "bench/benchMatchSupport.h"
#include "tools/lib/klvDatmanWriter.h"
#include "zq/zqCriModule.h"
#include "zq/zqFileDevice.h"

namespace {

using benchmatch::Screen;
using benchmatch::makeSquad;
using benchmatch::waitFor;
using benchmatch::loadCatalogue;


}  // namespace

constexpr const char* kUsage =
    "usage: bench_running [seconds]\n"
    "  Runs a headless match of 22 players running to random points for the\n"
    "  given time (default 5 seconds) and prints the match steps a second and\n"
    "  the share of player-steps in which the players moved. Each player gets a\n"
    "  new point when he stands at his last one or has stopped short of it for\n"
    "  half a second; the keepers keep to their guard. A player who leaves the\n"
    "  pitch's surroundings is put back on the pitch (counted).\n";

int main(int argc, char** argv)
{
    const benchCommandLine line = benchParseCommandLine(argc, argv, kUsage, nullptr);
    if (line.exitCode >= 0)
        return line.exitCode;
    const double seconds = line.seconds;
    char pattern[] = "/tmp/klv_bench_XXXXXX";
    if (::mkdtemp(pattern) == nullptr || ::chdir(pattern) != 0 || ::mkdir("img", 0755) != 0) {
        std::fprintf(stderr, "bench_running: no temporary folder\n");
        return 1;
    }
    zqFileDeviceProvider* local = zqLocalFileDeviceCreate();
    zqFileDeviceRegister("LOCAL", local);
    std::uint32_t flags = 0;
    zqCriSetupFileSystem(&flags);
    int rc = 0;
    if (!loadCatalogue("bench_running")) {
        std::fprintf(stderr, "bench_running: the motion catalogue did not load\n");
        rc = 1;
    } else {
        Screen screen;
        game::Manager* m = demoManager::createMatchObject(&screen);
        std::vector<datmanPlayerEntry> squads[2] = {makeSquad(0), makeSquad(1)};
        for (int side = 0; side < 2; ++side) {
            const datmanPlayerEntry* entries[kGameSquadSize];
            for (int i = 0; i < kGameSquadSize; ++i)
                entries[i] = &squads[side][static_cast<std::size_t>(i)];
            m->teams[side]->fillSquad(entries);
        }
        sysActorMessage setUp;
        setUp.code = gameMsg::kSetUp;
        setUp.force = 1;
        zqNode::sendMessageEx(m, true, setUp.code, &setUp);
        sysActorMessage tick;
        tick.code = gameMsg::kFrameTick;
        zqNode::sendMessage(m, tick.code, &tick);
        gameSetTopState(m, 2);
        gameSetPhase(m, 0);
        // Play on, nobody under a controller, no think of their own.
        game::gameMatch()->status.setByte(game::MatchStatus::kStoppageActive, 0);
        for (gameCursor& c : m->cursors->cursor)
            c.controller = 0xFF;
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            plAiSetBehaviour(m->getPlayerRef(slot), 55);
        std::mt19937 rng(20261213);
        std::uniform_real_distribution<float> ux(-12800.0f, 12800.0f);
        std::uniform_real_distribution<float> uz(-8192.0f, 8192.0f);
        const std::int32_t speeds[] = {2816, 4352, 4864, 6400};
        auto send = [&](game::Player* p, std::uint32_t slot) {
            p->st.targetX = ux(rng);
            p->st.targetZ = uz(rng);
            plrun::targetSpeed(*p) = speeds[slot % 4];
            plrun::setArrivalRadius(*p, 0x4000);
            // Positioning runs: each looks the way he goes.
            plrun::setMovementKind(*p, 1);
            p->setAction(7, 0);
        };
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            send(m->getPlayerRef(slot), slot);
        // The pitch and its surroundings: a player beyond them has left the
        // run for good and is put back on the pitch.
        constexpr float kSurroundX = 13465.0f + 1280.0f;
        constexpr float kSurroundZ = 8729.0f + 1280.0f;
        long steps = 0;
        long arrivals = 0;
        long restarts = 0;  // stopped short of the point for half a second
        long putBack = 0;
        long moving = 0;  // player-steps in which the player moved
        long outfieldMoving = 0;
        int outfield = 0;
        double travelled = 0.0;
        float lastX[23] = {}, lastZ[23] = {};
        int still[23] = {};
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            lastX[slot] = m->getPlayerRef(slot)->st.pos[0];
            lastZ[slot] = m->getPlayerRef(slot)->st.pos[2];
            outfield += m->getPlayerRef(slot)->st.role != 0 ? 1 : 0;
        }
        const auto t0 = std::chrono::steady_clock::now();
        double elapsed = 0.0;
        while (elapsed < seconds) {
            for (int i = 0; i < 60; ++i, ++steps) {
                zqNode::sendMessage(m, tick.code, &tick);
                for (std::uint32_t slot = 1; slot <= 22; ++slot) {
                    game::Player* p = m->getPlayerRef(slot);
                    float& x = p->st.pos[0];
                    float& z = p->st.pos[2];
                    if (!std::isfinite(x) || !std::isfinite(z) || std::fabs(x) > kSurroundX || std::fabs(z) > kSurroundZ) {
                        ++putBack;
                        x = lastX[slot] = ux(rng);
                        z = lastZ[slot] = uz(rng);
                        p->st.speed = 0;
                        send(p, slot);
                        continue;
                    }
                    const double moved = std::hypot(x - lastX[slot], z - lastZ[slot]);
                    travelled += moved;
                    if (moved > 0.0) {
                        ++moving;
                        outfieldMoving += p->st.role != 0 ? 1 : 0;
                    }
                    lastX[slot] = x;
                    lastZ[slot] = z;
                    still[slot] = moved > 0.0 ? 0 : still[slot] + 1;
                    const std::uint16_t sub = p->st.subState;
                    const bool standing = p->st.action == 7 && p->st.speed == 0 && (sub == 4 || sub == 5 || sub == 17);
                    if (standing && std::hypot(x - p->st.targetX, z - p->st.targetZ) < 512.0f) {
                        ++arrivals;
                        still[slot] = 0;
                        send(p, slot);
                    } else if (still[slot] >= 30 && p->st.role != 0) {
                        ++restarts;
                        still[slot] = 0;
                        send(p, slot);
                    }
                }
            }
            elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        }
        const double playerSteps = static_cast<double>(steps);
        std::printf("bench_running: %ld match steps in %.2f s: %.1f steps a second\n", steps, elapsed,
                    static_cast<double>(steps) / elapsed);
        std::printf("bench_running: players in motion in %.1f %% of the 22 players' steps, %.1f %% of the %d "
                    "outfield players' (the keepers keep to their guard); %ld arrivals, %ld new points after "
                    "stopping short, %ld put back on the pitch, %.0f m run\n",
                    steps > 0 ? 100.0 * static_cast<double>(moving) / (22.0 * playerSteps) : 0.0,
                    steps > 0 && outfield > 0 ? 100.0 * static_cast<double>(outfieldMoving) / (outfield * playerSteps) : 0.0,
                    outfield, arrivals, restarts, putBack, travelled / 256.0);
        m->canEnd();
        sysActor::killChildren(&screen);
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
