// The meeting-point planner of the pass run: it flies the ball ahead of time
// from where it is with the direction, pace and vertical speed given, and
// stops at the first point that suits the runner himself, as the pass
// point search of the pass helpers does for a receiver. That point becomes
// the manager's result point and the steps to it the ball's pass-flight
// countdown, which the run reads as the frames left.
#include "prg/game/player/actions/gamePlayerPassRunCommon.h"
#include "prg/game/player/contact/gamePlayerBlockFields.h"

namespace game {

// The planner is the pass point search with the runner as its reference
// player: (x, z), his position ahead, is the point whose distance from the
// ball the flight must pass before a low point may end it; the second
// direction is the aim the point must lie near as he sees it; the modes are
// the search's (4: a point close to him counts; 5: the re-approach, which
// looks two steps short of the old count and lets him arrive 160 short).
void Player::meetPointPlanner(std::uint16_t ballDir, std::uint16_t secondDir, std::int32_t speed, float x, float z,
                              float vspeed, std::int32_t mode)
{
    if (passrun::theBall() == nullptr)
        return;
    searchPassPoint(ballDir, secondDir, speed, plcTrunc(x), plcTrunc(z), plcTrunc(vspeed), st.slot, mode);
    float* rp = passrun::resultPoint();
    rp[0] = gameTargetPoint[0];
    rp[1] = gameTargetPoint[1];
    rp[2] = gameTargetPoint[2];
}

}  // namespace game
