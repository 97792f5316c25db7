// A player gains the ball at his feet after a take at the contact point.
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"

namespace game {

void Ball::gainBy(Player* player, std::int32_t)
{
    if (player == nullptr)
        return;
    MatchState* st = gameMatch();
    if (st != nullptr && st->ballControllerId != player->st.playerId)
        st->repeatTouchCount = 0;
    takeByPlayer(player);
}

}  // namespace game
