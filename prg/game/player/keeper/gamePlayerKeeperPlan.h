#pragma once
// The run plan a keeper decision fills before it starts a save: the speed
// to run at, the motion, the direction from the motion's contact point to
// the ball point, the facing to plan and the mirror flag. The callers pass
// it zeroed (as a void* through the player's interface) and copy it into
// the keeper only when the plan succeeds.
#include <cstdint>

#include "prg/game/player/gamePlayer.h"

namespace gameKeeper {

struct KeeperPlan {
    std::int32_t speed = 0;
    std::uint16_t motion = 0;
    std::uint16_t moveDir = 0;
    std::uint16_t facing = 0;
    std::uint8_t mirror = 0;
};

// keeperMeetFlag: 1 while the keeper's plan belongs to the meeting action
// (the shot reaction and that action's handler set it, the covering
// decision clears it).
inline std::int32_t& meetFlag(game::Player* k) { return k->st.actionWork[7]; }

// Copies a found plan into the keeper: speed, planned motion, move
// direction, planned facing and mirror.
void applyPlan(game::Player* k, const KeeperPlan& plan);

}  // namespace gameKeeper
