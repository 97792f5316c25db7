// Match steps a second on one core with 22 players running: a headless
// match over the generated motion catalogue, every player sent by free
// running to seeded random points over the pitch, a new point whenever he
// stands at his last one.
//
//   bench_running [seconds]
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bench/benchCommandLine.h"
#include "prg/datman/player/datmanPlayer.h"
#include "prg/demo/demoManager.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/loco/gamePlayerRunFields.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/file/sysPatchInfo.h"
#include "tools/datagen/datagenMotion.h"
#include "tools/lib/klvAfsSharedWriter.h"
#include "tools/lib/klvCompressedBlockWriter.h"
#include "tools/lib/klvDatmanWriter.h"
#include "zq/zqCriModule.h"
#include "zq/zqFileDevice.h"

namespace {

class Screen : public sysActor {
public:
    bool handleMessage(sysActorMessage* m) override
    {
        if (m != nullptr && (m->code == gameMsg::kStartQuery || m->code == gameMsg::kOwnerQuery))
            static_cast<gameMsgAnswer*>(m)->answer = 1;
        return true;
    }
};

template <class Pred>
bool waitFor(Pred pred)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (pred())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return pred();
}

std::vector<datmanPlayerEntry> makeSquad(int side)
{
    std::vector<datmanPlayerEntry> squad(kGameSquadSize);
    for (int i = 0; i < kGameSquadSize; ++i) {
        klvtools::DatmanPlayerFields f;
        f.id = static_cast<std::uint32_t>(1000 * (side + 1) + i);
        f.name = "Player " + std::to_string(side) + "-" + std::to_string(i);
        f.shortName = "P" + std::to_string(i);
        f.abilities[0] = static_cast<std::uint8_t>(40 + i);
        const klvtools::Bytes rec = klvtools::datmanPlayerRecord(f);
        datmanPlayerEntry& e = squad[static_cast<std::size_t>(i)];
        std::memset(&e, 0, sizeof e);
        datmanStorePersonalData(&e, rec.data() + 4);
        std::memcpy(e.block, rec.data() + 72, kDatmanAbilityAppearanceSize);
        std::memcpy(e.personal + kDatmanPersPlayerId, rec.data(), 4);
    }
    return squad;
}

// The generated motion archives in img/, loaded into the animation manager.
bool loadCatalogue()
{
    klvtools::AfsSharedArchiveBuilder b;
    const datagen::MotionCatalogue c = datagen::makeMotionCatalogue();
    std::set<std::uint32_t> sets(std::begin(sysFileMotionSets), std::end(sysFileMotionSets));
    std::uint32_t firstSet = 0;
    for (std::uint32_t index = 1; index <= 229; ++index) {
        if (c.common.count(index))
            b.addFile("m/" + std::to_string(index), klvtools::compressedBlockDeflate(c.common.at(index), 1));
        else if (c.parts.count(index))
            b.addFile("m/" + std::to_string(index), klvtools::compressedBlockDeflate(c.parts.at(index), 1));
        else if (sets.count(index) && firstSet == 0)
            firstSet = b.addFile("m/" + std::to_string(index), klvtools::compressedBlockDeflate(c.sets, 1));
        else if (sets.count(index))
            b.addShared("m/" + std::to_string(index), firstSet);
        else
            b.addUnnamed({});
    }
    if (!b.save("img/cv_0.img"))
        return false;
    sysFileStart(sysFileControlGet());
    anmManager* m = anmManager::instance();
    m->createTables();
    m->createArchive(0, sysFileIdMotionSlot0);
    m->createArchive(1, sysFileIdMotionSlot1);
    m->createArchive(2, sysFileIdMotionSlot2);
    m->createArchive(3, sysFileIdMotionSlot3);
    m->ensurePartArchives(sysFileIdPartSlot0, sysFileIdPartSlot1, sysFileIdPartSlot2);
    anmArcAddUser();
    if (!waitFor([] { return anmArcAllReady(); }) || !anmArcRequire(4, 223))
        return false;
    return waitFor([] { return anmArcLoadedSet(4) == 223; });
}

}  // namespace

constexpr const char* kUsage =
    "usage: bench_running [seconds]\n"
    "  Runs a headless match of 22 players running to random points for the\n"
    "  given time (default 5 seconds) and prints the match steps a second.\n";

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
    if (!loadCatalogue()) {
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
        std::mt19937 rng(20261213);
        std::uniform_real_distribution<float> ux(-12800.0f, 12800.0f);
        std::uniform_real_distribution<float> uz(-8192.0f, 8192.0f);
        const std::int32_t speeds[] = {2816, 4352, 4864, 6400};
        auto send = [&](game::Player* p, std::uint32_t slot) {
            p->st.targetX = ux(rng);
            p->st.targetZ = uz(rng);
            plrun::targetSpeed(*p) = speeds[slot % 4];
            plrun::setArrivalRadius(*p, 0x4000);
            p->setAction(7, 0);
        };
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            send(m->getPlayerRef(slot), slot);
        long steps = 0;
        long arrivals = 0;
        double travelled = 0.0;
        float lastX[23] = {}, lastZ[23] = {};
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            lastX[slot] = m->getPlayerRef(slot)->st.pos[0];
            lastZ[slot] = m->getPlayerRef(slot)->st.pos[2];
        }
        const auto t0 = std::chrono::steady_clock::now();
        double elapsed = 0.0;
        while (elapsed < seconds) {
            for (int i = 0; i < 60; ++i, ++steps) {
                zqNode::sendMessage(m, tick.code, &tick);
                for (std::uint32_t slot = 1; slot <= 22; ++slot) {
                    game::Player* p = m->getPlayerRef(slot);
                    travelled += std::hypot(p->st.pos[0] - lastX[slot], p->st.pos[2] - lastZ[slot]);
                    lastX[slot] = p->st.pos[0];
                    lastZ[slot] = p->st.pos[2];
                    const float d = std::hypot(p->st.pos[0] - p->st.targetX, p->st.pos[2] - p->st.targetZ);
                    if (p->st.speed == 0 && d < 512.0f && (p->st.subState == 4 || p->st.subState == 5)) {
                        ++arrivals;
                        send(p, slot);
                    }
                }
            }
            elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        }
        std::printf("bench_running: %ld match steps in %.2f s: %.1f steps a second (22 running players, "
                    "%ld arrivals, %.0f m run)\n",
                    steps, elapsed, static_cast<double>(steps) / elapsed, arrivals, travelled / 256.0);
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
