// The two nearest players of a side to a player, from his distance-sorted
// list of that side, kept in the side's candidate pair.
#include "prg/game/teamAi/gameAiFrameState.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"

void plAiPickNearestTwoOfSide(game::Player* player, std::uint8_t side, std::int32_t)
{
    game::MatchState* s = game::gameMatch();
    const game::Manager* m = game::Manager::current();
    if (s == nullptr || m == nullptr || side > 1)
        return;
    std::uint8_t* pair = s->aiFrame.candidatePair[side];
    pair[0] = pair[1] = 255;
    if (player == nullptr)
        return;
    int taken = 0;
    for (std::uint8_t slot : player->st.nearBySide[side]) {
        if (taken == 2)
            break;
        if (slot < 1 || slot > 22)
            continue;
        const game::Player* q = m->getPlayerRef(slot);
        // Only those on the pitch and in play.
        if (q == nullptr || q == player || !q->isActive())
            continue;
        pair[taken++] = slot;
    }
}
