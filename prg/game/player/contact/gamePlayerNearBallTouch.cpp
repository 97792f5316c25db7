// The short touch of a ball lying at the player's feet, asked by the
// go-for-ball decision before it plans a longer reach, and by the dribble.
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/plHelpers.h"

namespace game {

// Built to the least its contract asks: a loose ball that lies still or
// barely rolls at his feet (within 0.625 m, low, slow and hardly spinning)
// is taken and played on in the dribble's stand, as the next-action
// decision takes such a ball. The reach and touch starters the deciding
// handlers try next plan a moving ball; a ball that has stopped beside a
// player who is not facing it would otherwise be left where it lies, with
// him standing over it. A ball somebody controls (his own in the dribble,
// or another player's) is not his to touch here.
std::int32_t Player::tryNearBallTouch(std::int32_t, std::uint16_t)
{
    Manager* m = Manager::current();
    Ball* b = m != nullptr ? m->ball : nullptr;
    if (b == nullptr || !gameIsPlayOn() || plact::controllerIsPlayer())
        return 0;
    if (st.ballDist >= 160 || b->speed >= 1280 || std::abs(b->spin) >= 3760 ||
        !(plact::ballHeightAt(0) > static_cast<float>(plact::reachLevel(*this, 96))))
        return 0;
    b->takeByPlayer(this);
    setAction(19, 24);
    postBallSyncEvent(7);
    postSyncEvent(2);
    return 1;
}

}  // namespace game
