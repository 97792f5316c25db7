// The short touch of a ball lying at the player's feet, asked by the
// go-for-ball and touch decisions before they plan a longer reach.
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
std::int32_t Player::tryNearBallTouch(std::int32_t footSide, std::uint16_t facing)
{
    if (anime == nullptr || plcBall() == nullptr)
        return 0;
    const std::int32_t i = plMotionFrameCount(6, motionSpeedFactor());
    const plBallPathPoint p = plBallPathAt(i);
    if (distSqToPoint(p.x, p.z) >= 82945)
        return 0;
    return selectReceiveTechniqueB(955, facing, st.ballAngle, footSide != 0 ? 1 : 0, i);
}

}  // namespace game
