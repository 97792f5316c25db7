// The body direction with which a kicker meets the ball: the kick starters
// measure the turn between it and the kick's direction and choose their
// technique by that turn (straight, side-foot, turning or back-heel kicks).
#include <algorithm>

#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plMotionTiming.h"

namespace game {

std::uint16_t Player::trajectoryFrameSearch(std::uint16_t, std::int32_t frames)
{
    // He runs straight onto the ball, so he meets it facing the point of
    // its path at that frame. A ball already on that point (closer than a
    // stud's length) gives no line: the body keeps its facing.
    const plBallPathPoint b = plBallPathAt(std::clamp(frames, 0, 223));
    const float dx = b.x - st.pos[0];
    const float dz = b.z - st.pos[2];
    if (dx * dx + dz * dz < 16.0f * 16.0f)
        return st.facing;
    return plAngleBetween(st.pos[0], st.pos[2], b.x, b.z);
}

}  // namespace game
