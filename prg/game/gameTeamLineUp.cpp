// Line-up orders built from a team manager's order.
#include <algorithm>

#include "prg/game/gameEvent.h"
#include "prg/game/gameTeamManager.h"

namespace game {

namespace {

// A squad player may play unless one of his two exclusion bytes (sent off
// or otherwise out: 16; gone from the match: 64) is set. An order entry past
// the squad names nobody who may play.
bool mayPlay(const TeamManager& t, std::uint8_t index)
{
    return index < kGameSquadSize && t.squad[index].byte(SquadEntry::kAvailable) == 0 &&
           t.squad[index].byte(64) == 0;
}

}  // namespace

// The kicking order of a shoot-out: the eleven in reverse line-up order,
// then the bench, those who may play kept in front in that order; then the
// entry at `count` changes places with the first one after them when count
// is smaller.
void gameTeamShootOutOrder(TeamManager* t, std::int32_t count)
{
    if (t == nullptr)
        return;
    std::uint8_t o[kGameSquadSize];
    for (int p = 0; p < kGameLineUp; ++p)
        o[p] = t->order[kGameLineUp - 1 - p];
    for (int p = kGameLineUp; p < kGameSquadSize; ++p)
        o[p] = t->order[p];
    const auto firstOut = std::stable_partition(o, o + kGameSquadSize, [t](std::uint8_t i) { return mayPlay(*t, i); });
    const std::int32_t available = static_cast<std::int32_t>(firstOut - o);
    if (count >= 0 && count < available && available < kGameSquadSize)
        std::swap(o[count], o[available]);
    std::copy(o, o + kGameSquadSize, t->formationOrder);
}

// The line-up takes the formation view's order: its head, when he may
// play, is the goalkeeper of the line-up, and so is whoever heads it when he
// may not (the screens put the keeper first). A previous captain who may
// play again takes the armband back, and the listeners hear of it (kind 16
// with his squad index). The order and captain are then the applied ones.
void gameTeamSyncOrder(TeamManager* t)
{
    if (t == nullptr)
        return;
    std::copy(t->formationOrder, t->formationOrder + kGameSquadSize, t->order);
    if (t->previousCaptain != t->captain && mayPlay(*t, t->previousCaptain)) {
        t->captain = t->previousCaptain;
        gameEventNotify note;
        note.kind = 16;
        note.payload.assign(4, 0);
        note.payload[0] = t->captain;
        note.bytes = 24;
        gameMsgPostCopy24(note);
    }
    gameTeamSnapshotOrder(t);
}

}  // namespace game
