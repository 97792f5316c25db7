// The kicking orders of both sides when a period ends in a shoot-out.
#include <algorithm>

#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameTeamManager.h"

// Both flag bytes must be zero for a player to count, and an order entry past the squad is
// skipped. A null team gives 0.
std::int32_t gameShootOutCount(const game::TeamManager* t)
{
    if (t == nullptr)
        return 0;
    std::int32_t n = 0;
    for (int p = 0; p < kGameLineUp; ++p) {
        const std::uint8_t i = t->order[p];
        if (i < kGameSquadSize && t->squad[i].byte(game::SquadEntry::kAvailable) == 0 && t->squad[i].byte(64) == 0)
            ++n;
    }
    return n;
}

// With 11 eligible on one side and 10 on the other, both orders are built with 10; a missing side
// brings the count to 0.
void gameBuildShootOutOrders(game::Manager* m)
{
    if (m == nullptr)
        return;
    const std::int32_t count = std::min(gameShootOutCount(m->teams[0]), gameShootOutCount(m->teams[1]));
    for (game::TeamManager* t : m->teams)
        game::gameTeamShootOutOrder(t, count);
}
