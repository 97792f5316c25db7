// The match's hooks into the statistics: the block and the collector made
// at the match's initialisation, the match start step, the collector's
// reset, and the number table of the upload.
#include <cstring>

#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/records/gameRecords.h"
#include "prg/game/records/gameSituationWatcher.h"
#include "prg/game/records/gameStatsCollector.h"
#include "prg/game/records/gameStoppageTask.h"
#include "prg/game/records/gameTeamStats.h"

void gameStatsCreate(game::Manager* m)
{
    if (m == nullptr)
        return;
    datmanStatsStore* b = datmanStatsStoreAcquire();
    m->statistics = b;
    if (b != nullptr) {
        // A new match starts from a fresh block, whoever still holds it.
        datmanStatsObjectReset(b->object);
        b->mode = 2;
        std::memset(b->flags, 0, sizeof b->flags);
        if (b->lists != nullptr)
            b->lists->clear();
        if (b->work != nullptr)
            std::memset(b->work, 0, kDatmanStatsWorkSize);
    }
    auto* c = new gameStatsCollector();
    sysActor::attachTo(m, c);
    m->statsCollector = c;
    // The stoppage task and the line-up watcher, children of the match.
    auto* stops = new gameStoppageTask();
    sysActor::attachTo(m, stops);
    m->eventBookA = stops;
    auto* lineUps = new gameLineupWatcher(m);
    sysActor::attachTo(m, lineUps);
    m->eventBookB = lineUps;
    gameSituationWatcherCreate(m);
}

void gameStatsRelease(game::Manager* m)
{
    if (m == nullptr || m->statistics == nullptr)
        return;
    m->statistics = nullptr;
    datmanStatsStoreRelease();
}

void gameStatsStart()
{
    game::Manager* m = game::Manager::current();
    gameAnimeMatchStartSettings();
    gameRecordSetup(m);
    // The collector listens from the match start on, also when no one has
    // named the registry to it.
    if (m != nullptr && m->statsCollector != nullptr)
        static_cast<gameStatsCollector*>(m->statsCollector)->listen(gameListenerRegistry::instance());
    if (m != nullptr && m->situationWatcher != nullptr)
        static_cast<gameSituationWatcher*>(m->situationWatcher)->listen();
}

void gameStatisticsCollectorReset(game::Manager* m)
{
    if (m == nullptr || m->statsCollector == nullptr)
        return;
    auto* c = static_cast<gameStatsCollector*>(m->statsCollector);
    c->lastToucher = 255;
    c->lastType4 = 0;
    c->designated[0] = c->designated[1] = 255;
    c->keptCount = 0;
    c->hasPending = false;
}

void gameStatisticsDetailReset(void* statistics)
{
    // The pause summary is built while the match goes on: the match's
    // statistics in the block stay as they are, so that the final tallies
    // still hold what happened before the pause.
    (void)statistics;
}

void gameTeamNumberTable(std::uint8_t out[92])
{
    std::memset(out, 0, 92);
    game::Manager* m = game::Manager::current();
    if (m == nullptr)
        return;
    for (std::uint32_t n = 1; n <= 22; ++n) {
        const game::Player* p = m->getPlayerRef(n);
        if (p == nullptr)
            continue;
        out[4 * n] = std::uint8_t((p->st.playerId >> 3) + (p->st.side != 0 ? 32 : 0));
    }
}
