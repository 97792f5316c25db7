// The short touch of a ball lying at the player's feet, asked by the
// go-for-ball and touch decisions before they plan a longer reach.
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/sync/gameSync.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/reception/gamePlayerReceiveCommon.h"

namespace game {

// Only the least this service is known to do is built: it starts a short
// touch when the ball is at the player's feet, and nothing else. The ball
// counts as at his feet when its path point at the touch's contact frame
// lies within 1.125 m of him: there the dribble touch keeps its short
// motion 955 rather than reaching out with 378. The touch itself is the
// dribble touch selector's, on the given foot (as the mirror) and turned
// toward the given facing, so it keeps every refusal that selector has.
//
// That selector plays a ball that runs across the player's feet and never
// one that lies still at them (it wants the ball's line to pass him by, and
// a run or a stick). A ball at rest at his feet that nobody holds or
// controls would lie there for good, its last toucher beside it (the
// ball's own contact never gives a ball back to its last toucher): he
// takes it as the standing player takes a slow ball at his feet, into the
// dribble's stopping step, the ball his.
std::int32_t Player::tryNearBallTouch(std::int32_t footSide, std::uint16_t facing)
{
    Ball* b = plcBall();
    if (anime == nullptr || b == nullptr)
        return 0;
    const std::int32_t i = plMotionFrameCount(6, motionSpeedFactor());
    const plBallPathPoint p = plBallPathAt(i);
    if (distSqToPoint(p.x, p.z) >= 82945)
        return 0;
    if (selectReceiveTechniqueB(955, facing, st.ballAngle, footSide != 0 ? 1 : 0, i) != 0)
        return 1;
    // Not in a linked match: the two copies do not yet agree on a ball
    // taken this way, and there the touch stays the selector's alone.
    MatchState* s = gameMatch();
    if (s == nullptr || ::gameIsNetworkMatch() || gameIsPlayerId(&s->ballHolderId) || st.savedAction != 255)
        return 0;
    if (plact::controllerIsPlayer())
        return 0;
    // At rest, not merely slow: a ball still rolling is the dribble's and
    // the receptions' to play.
    const bool still = b->state == 0 && b->speed == 0 && b->vspeed == 0.0f;
    const bool atFeet = plact::ballHeightAt(0) > static_cast<float>(plact::reachLevel(*this, 96)) &&
                        std::abs(b->spin) < 3760 && st.ballDist < 160;
    if (!still || !atFeet)
        return 0;
    b->takeByPlayer(this);
    setAction(19, 24);
    postBallSyncEvent(7);
    postSyncEvent(2);
    return 1;
}

}  // namespace game
