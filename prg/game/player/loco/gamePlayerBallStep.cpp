// The ball-control step: one frame of running toward the match's result
// point (where the caller has put the point to run to) at the given speed.
#include <algorithm>
#include <cmath>

#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"

namespace game {

// sprint non-zero lets a speed above the full run (6400) stand. The
// heading word of the callers does not change the step: the player looks
// where he runs.
void Player::ballStepA(std::int32_t speed, std::int32_t sprint, std::int32_t heading)
{
    (void)heading;
    Manager* m = Manager::current();
    if (m == nullptr)
        return;
    const float* rp = m->actors.ballResultPoint;
    const std::uint16_t a = angleToPoint(rp[0], rp[2]);
    const auto d = static_cast<std::int32_t>(distToPoint(rp[0], rp[2]));
    const std::int32_t v = sprint != 0 ? speed : std::min(speed, 6400);
    // From a stand the run-start motions take him off first.
    if (runAlongside(a, std::min(v, 6400)) == 0)
        updateLocomotion(a, a, v, d);
}

}  // namespace game
