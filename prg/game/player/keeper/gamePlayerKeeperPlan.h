#pragma once
// The run plan a keeper decision fills before it starts a save (speed,
// motion, the direction from the motion's contact point to the ball point,
// the facing to plan and the mirror flag): the decision steps' record,
// passed as a void* through the player's interface and copied into the
// keeper only when the plan succeeds.
#include "prg/game/player/keeper/gamePlayerKeeperStepPlan.h"

namespace gameKeeper {

using KeeperPlan = steps::PlanRecord;
using steps::applyPlan;
using steps::meetFlag;

}  // namespace gameKeeper
