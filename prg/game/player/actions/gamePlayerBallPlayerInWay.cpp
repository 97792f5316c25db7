// Whether the opposing ball player stands between a player and the ball:
// a press toward his own goal is given up when he does.
#include "prg/game/player/actions/gamePlayerPressCommon.h"

namespace game {

// In the way: the other side's first ball player is within 48/256 of a turn
// of the line to the ball, and nearer than the ball or within 288 (1.125 m).
bool Player::isBallPlayerInWay()
{
    const Player* o = pldef::opposingLead(*this);
    if (o == nullptr || o == this || o->st.slot >= kGameSlots)
        return false;
    if (plAngleDiff8(st.angleTo[o->st.slot], st.ballAngle) >= 48)
        return false;
    const std::int32_t d = static_cast<std::int32_t>(st.distSqTo[o->st.slot]);
    return d < st.ballDistSq || d < 82944;
}

}  // namespace game
