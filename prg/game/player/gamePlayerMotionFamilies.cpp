// The later families of the motion state machine: aims, braking, airborne,
// dribbling and control motions and the single-motion steps. The rows that
// are in play so far are stepped here; the others go to their own step.
#include <cstdlib>

#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

namespace game {

std::int32_t Player::stepMotionLaterFamily(std::int32_t motion)
{
    switch (motion) {
    case 1150:
    case 419: {
        // The keeper's stance and rush motions keep turning toward the
        // facing they were given: the stance by a fixed 4,096, the rush by
        // the rate its starter worked out.
        const std::uint16_t step = motion == 1150 ? 4096 : static_cast<std::uint16_t>(std::abs(st.turnRate));
        st.facing = plTurnTowardScaled(step, st.facing, st.targetFacing);
        updateMotionSpeed();
        return 1;
    }
    default:
        return stepAimFlightControlMotion(motion);
    }
}

}  // namespace game
