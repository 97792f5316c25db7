// Line-up orders built from a team manager's order.
#include <algorithm>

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

}  // namespace game
