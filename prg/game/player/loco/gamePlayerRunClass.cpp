// The run class a positioning player's free run is given, and whether a
// walking free runner walks on. The player AI asks no more of them than
// their answers, so they keep to the plainest rule those answers allow:
// a slow player whose point is near walks in and stops, everyone else
// runs. The side steps (classes 1, 2 and 5) and the sprint (4) are never
// chosen here; the free run still plays them when a class asks for them.
#include "prg/game/player/loco/gamePlayerRunServices.h"

namespace plrun {

namespace {

// 3 m, squared: within it a point is walked to rather than run to.
constexpr std::int32_t kWalkInDistSq = 0x90000;

}  // namespace

std::int32_t runSituation(game::Player& p, std::uint16_t runDirection, std::int32_t targetDistSq,
                          std::int32_t ballDistSq, std::int32_t fallback)
{
    (void)runDirection;
    (void)ballDistSq;
    // Only the machine that steers the player classes his run; the others
    // keep the caller's class.
    if (!p.isSyncOwner())
        return fallback;
    // Walk in and stop (0): the point lies within 3 m and he is slower
    // than a jog (2048), so a run would only overshoot it.
    if (targetDistSq >= 0 && targetDistSq < kWalkInDistSq && p.st.speed < 2048)
        return 0;
    return 3;
}

bool keepWalking(game::Player& p, std::int32_t distanceValue)
{
    (void)p;
    // The value is 5/4 of the squared distance to the point: he walks on
    // while that lies within 3 m squared; farther, the free run decides a
    // new run.
    return distanceValue >= 0 && distanceValue < kWalkInDistSq;
}

}  // namespace plrun
