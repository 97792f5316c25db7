// The passer's look at the ball once his kick has gone: a ball nobody
// controls, or one the other side has, sends him after it again.
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"

namespace game {

void Player::replanAfterKick()
{
    const MatchState* s = gameMatch();
    if (s == nullptr)
        return;
    const bool someone = gameIsPlayerId(&s->ballControllerId);
    const Player* c = someone ? gameGetPlayerById(&s->ballControllerId) : nullptr;
    if (someone && c != nullptr && (c->st.side & 1u) == (st.side & 1u))
        return;
    ballTargetReach();
    situationEvalC();
}

}  // namespace game
