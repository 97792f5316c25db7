// Taking a still loose ball at the feet. The touches on the run and the
// reception decision play a ball that comes to the player or that he runs
// onto: a reception refuses a ball no faster than 1024 at its contact
// frame, and a touch on the run hands a player slower than 2048 to that
// reception. A computer outfield player who has stopped at a ball lying
// still, with nobody on it, would wait beside it for good, as nothing
// presses the challenge for him. He takes it as the next-action decision takes a slow
// ball at a person's feet: the ball is his and he stands on it in the
// dribble's stopping step, from where his side's ball-carrier play goes on.
#include "prg/game/player/contact/gamePlayerStillBall.h"

#include <cmath>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

namespace game {

std::int32_t plTakeStillBall(Player& p)
{
    Ball* b = plact::ball();
    const MatchState* s = gameMatch();
    if (b == nullptr || s == nullptr || p.st.controlKind == 0 || !p.isSyncOwner() || !gameIsPlayOn())
        return 0;
    // A goalkeeper gathers a ball at his feet with his own catch.
    if (p.st.slot == 1 || p.st.slot == 12)
        return 0;
    // Nobody may have it, save himself as its controller without a holder:
    // a standing player who traps a still ball wide of his facing is made
    // its controller with the ball left where it lay, and the press he was
    // sent on plays a controlled ball only once he faces it, which a ball
    // this close never turns him to. Nobody else takes a controlled ball,
    // so he would stand beside it for good.
    const bool ownControl = s->ballControllerId == p.st.playerId && !gameIsPlayerId(&s->ballHolderId);
    if (!ownControl && (gameIsPlayerId(&s->ballControllerId) || gameIsPlayerId(&s->ballHolderId)))
        return 0;
    // Still (or all but) on the grass, and he no longer runs.
    if (b->speed > 1024 || std::fabs(b->vspeed) >= 1504.0f || p.st.speed >= 2048)
        return 0;
    // At his feet, as the next-action decision has it.
    if (plact::ballHeightAt(0) <= static_cast<float>(plact::reachLevel(p, 96)) || plact::stillBallSpins(*b) ||
        p.st.ballDist >= 160)
        return 0;
    b->takeByPlayer(&p);
    p.setAction(19, 24);
    p.postBallSyncEvent(7);
    p.postSyncEvent(2);
    return 1;
}

}  // namespace game
