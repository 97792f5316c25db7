// Whether a play of the ball at the goal line is due for the player: the
// ball on the line in the goal mouth (|x| at least 13209, |z| at most 1195),
// moving on over that goal line, and within his reach (a ball distance
// below 641). A ball rolling along or away from the line is left to the
// ordinary play (a defender's clearance of it must not be cut short by a
// stretch at it). The caller plays the ball itself; the arguments name the
// play it has in mind and do not change the answer.
#include <cmath>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameManager.h"
#include "prg/game/player/gamePlayer.h"

namespace game {

std::int32_t Player::evalGoalLineBall(std::int32_t, std::uint16_t, std::int32_t, std::int32_t, std::int32_t,
                                      std::int32_t)
{
    const Manager* m = Manager::current();
    const Ball* b = m != nullptr ? m->ball : nullptr;
    if (b == nullptr || st.ballDist >= 641 || b->speed <= 0)
        return 0;
    if (std::fabs(b->pos[0]) < 13209.0f || std::fabs(b->pos[2]) > 1195.0f)
        return 0;
    // Angle 0 runs toward +x: a direction within a quarter turn of it heads
    // for the +x goal line, within a quarter turn of 0x8000 for the -x one.
    const bool towardPlusX = b->dir < 0x4000 || b->dir > 0xC000;
    const bool towardMinusX = b->dir > 0x4000 && b->dir < 0xC000;
    return (b->pos[0] > 0.0f ? towardPlusX : towardMinusX) ? 1 : 0;
}

}  // namespace game
