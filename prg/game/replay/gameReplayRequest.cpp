// The match's request of a replay and the record store's side of the match
// summary it records: the summary's scene code and the two sides' team ids
// go into the store's match snapshot, the replay kind is set, the replay
// manager is started unless a replay is on screen already, and the
// highlight side is told the type.
#include "prg/datman/datmanBytes.h"
#include "prg/datman/team/datmanTeamInfo.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchSummary.h"
#include "prg/game/replay/gameReplayManager.h"
#include "prg/game/replay/gameReplayParts.h"
#include "prg/system/replay/datmanReplayDataManager.h"

namespace game {

void Manager::requestReplay(std::int32_t type, std::int32_t parameter)
{
    ReplayManager* r = recordStore;
    if (r == nullptr)
        return;
    if ((type == 1 || type == 3) && gameReplayFoulLength(this) > 600)
        return;
    // The summary fills the store's match snapshot, sets the kind, starts
    // the replay manager and tells the highlight side (the record store's
    // operations below).
    recordSummary(type, static_cast<std::uint32_t>(parameter));
    for (int side = 0; side < 2; ++side)
        r->teamIds[side] = gameReplaySnapshotTeamId(side);
}

std::int32_t gameReplaySnapshotTeamId(int side)
{
    const datmanReplayDataManager* store = datmanReplayManager();
    if (store == nullptr || side < 0 || side > 1)
        return 0;
    return static_cast<std::int32_t>(
        datmanLe32(store->record + kReplaySnapshotTeams + kReplaySnapshotTeamSize * static_cast<std::uint32_t>(side)));
}

}  // namespace game

// ------------------------------------------------------------ the record store's side

bool gameRecordStorePlaying(game::Manager* m)
{
    return m != nullptr && m->recordStore != nullptr && m->recordStore->state != game::ReplayManager::kIdle;
}

void gameRecordStoreSetType(game::Manager* m, std::uint8_t type)
{
    if (m != nullptr && m->recordStore != nullptr)
        m->recordStore->kind = type < 13 ? type : 0;
}

void gameRecordStoreStore(game::Manager* m, std::uint32_t argument)
{
    game::ReplayManager* r = m != nullptr ? m->recordStore : nullptr;
    if (r != nullptr && r->state == game::ReplayManager::kIdle)
        r->request(static_cast<std::uint8_t>(argument));
}

void gameReplayTellType(game::Manager* m, std::int32_t type) { game::gameReplayOfferHighlight(m, type); }

void gameReplayDataTake(const gameMatchSummary& summary)
{
    datmanReplayDataManager* store = datmanReplayManager();
    if (store == nullptr)
        return;
    std::uint8_t* snapshot = store->record;
    snapshot[game::kReplaySnapshotSceneCode] = summary.replayKind;
    // Each side's team record starts with the team id the side was set up
    // with.
    const datmanTeamInfo* info = datmanTeamInfoGet();
    for (std::uint32_t side = 0; side < 2; ++side) {
        const std::int32_t id = info != nullptr && info->sides[side] != nullptr ? info->sides[side]->givenTeamId : 0;
        datmanPut32(snapshot + game::kReplaySnapshotTeams + game::kReplaySnapshotTeamSize * side,
                          static_cast<std::uint32_t>(id));
    }
    if (game::ReplayManager* r = game::gameCurrentReplayManager())
        r->sceneCode = summary.replayKind;
    game::gameReplaySnapshotRecords(summary);
}
