#pragma once
// What the match benchmarks share: an owner screen that starts the match and
// does not pass the players' update back down, a bounded wait for the
// loaders, the built motion catalogue and a generated squad of plain
// players.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "prg/datman/player/datmanPlayer.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameTeamManager.h"
#include "prg/system/file/sysFileControl.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/task/sysActor.h"
#include "tools/lib/klvDatmanWriter.h"

namespace benchmatch {

class Screen : public sysActor {
public:
    bool handleMessage(sysActorMessage* m) override
    {
        if (m != nullptr && (m->code == gameMsg::kStartQuery || m->code == gameMsg::kOwnerQuery))
            static_cast<gameMsgAnswer*>(m)->answer = 1;
        // The players' update that the match also sends its owner has
        // already reached the players.
        if (m != nullptr && m->code >= 0x300000B && m->code <= 0x300000D)
            return false;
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

inline std::vector<datmanPlayerEntry> makeSquad(int side)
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

// The built motion archives copied to img/, loaded into the animation
// manager, with the archive of the match's models beside them (the ball's
// model data, which the match loads as it is set up).
inline bool loadCatalogue(const char* program)
{
    for (const char* name : {"cv_0.img", "cv_1.img"}) {
        std::error_code e;
        std::filesystem::copy_file(std::string(KLV_DEFAULT_IMG) + "/" + name, std::string("img/") + name, e);
        if (e) {
            std::fprintf(stderr, "%s: cannot copy %s/%s: %s\n", program, KLV_DEFAULT_IMG, name, e.message().c_str());
            return false;
        }
    }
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

}  // namespace benchmatch
