// What the clearance's wait asks of the contact decisions before it picks
// a kick: a first-time reach at the ball, aimed where a first-time kick
// goes from deep in the own half, and the test of whether the player still
// has time to turn for his kick.
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"

namespace game {

// A ball the player can meet first time with one committed motion is
// reached for (actions 36/37 through the reach planner), and the reach
// plays it on along the aim set here: the first-time aim, then the deep
// clearance aim of the own half. A clearance has no receiver: the strike
// at the contact reads one as a pass, so a receiver left over from an
// earlier action is dropped when the reach starts. When no reach starts
// the player keeps his aim as it was.
std::int32_t Player::tryReachBall()
{
    const Ball* ball = plMatchBall();
    if (ball == nullptr || anime == nullptr || plcIsHolder(*this))
        return 0;
    const std::uint32_t kept = st.kickAim;
    st.kickAim = clearanceAim(chooseOneTouchAim());
    if (startBallReach(gameFrameFactor()) != 0) {
        st.targetSlot = 0;
        return 1;
    }
    st.kickAim = kept;
    return 0;
}

// The turn for a kick is blocked when the ball is met within `limit` of
// the player and in front of him (within a quarter turn of `facing`): the
// ball is on him before he could come round to play it behind him. A ball
// met behind him needs the turn anyway, and a ball met farther away leaves
// him the time.
bool Player::turnBlocked(std::int32_t limit, std::uint16_t facing, float x, float z)
{
    if (limit <= 0)
        return false;
    const float dx = x - st.pos[0], dz = z - st.pos[2];
    const float reach = static_cast<float>(limit);
    if (dx * dx + dz * dz >= reach * reach)
        return false;
    return plAngleDiff8(angleToPoint(x, z), facing) <= 64;
}

}  // namespace game
