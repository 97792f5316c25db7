// The direction a person's pass keeps at a restart: while the restart's aim
// flag is set, the direction the restart's set-up stored for its taker.
#include <cstdint>

#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/pass/gamePlayerPassCommon.h"
#include "prg/game/restart/gameRestartServices.h"

namespace game {

bool restartStoredAim(Player& p, std::uint16_t& aim)
{
    const MatchState* s = gameMatch();
    if (s == nullptr || gameRestartAimFlag() == 0)
        return false;
    // The set-ups keep the free kick's, the corner's and the goal kick's
    // direction in the low 16 bits of the target point's z, the throw-in's
    // in the kick direction.
    const auto storedInTargetZ = [&p] {
        const float z = p.st.targetZ;
        if (!(z > -2147483648.0f && z < 2147483648.0f))
            return std::uint16_t{0};
        return static_cast<std::uint16_t>(static_cast<std::int32_t>(z));
    };
    switch (s->restartKind) {
    case 1:
        if (s->restart.object.stateFlag == 3)
            return false;
        aim = storedInTargetZ();
        return true;
    case 2:
        aim = p.st.workWordA;
        return true;
    case 3:
    case 6:
        aim = storedInTargetZ();
        return true;
    default:
        return false;
    }
}

}  // namespace game
