// Whether the ball is placed for a kick: the wait of the pass, the carry
// before a cross, the lofted pass and the set-piece ground pass start
// their kick only once the ball will lie at the kicker's feet soon.
#include "prg/game/player/actions/gamePlayerIdleCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plMotionTiming.h"

namespace game {

namespace {

// The ball lies at a player's feet within this distance (1/256 m), the
// same reach at which the next-action decision lets him take a slow ball.
constexpr float kFeet = 160.0f;

}  // namespace

// Non-zero when, at some step i of the ball's predicted path from now up
// to the given number of frames, the ball is low (below the player's knee
// reach) and lies at the feet of the player carried on by his present
// velocity for those i frames. A ball he controls but has pushed too far
// ahead, one still in the air, or one still on its way from afar is not
// placed yet, and the kick waits for it.
std::int32_t Player::ballPlayHelperD(std::int32_t frames)
{
    if (plMatchBall() == nullptr || frames < 0)
        return 0;
    const std::int32_t last = frames < 223 ? frames : 223;
    const float knee = static_cast<float>(plact::reachLevel(*this, 144));
    for (std::int32_t i = 0; i <= last; ++i) {
        const plBallPathPoint b = plBallPathAt(i);
        if (!(b.y > knee))
            continue;
        const float dx = b.x - (st.pos[0] + st.vel[0] * static_cast<float>(i));
        const float dz = b.z - (st.pos[2] + st.vel[2] * static_cast<float>(i));
        if (dx * dx + dz * dz <= kFeet * kFeet)
            return 1;
    }
    return 0;
}

}  // namespace game
